// save_notice_test.cpp - a save that fails is told to the player once a run,
// over whatever the screen shows, while play goes on with the old file.
#include <gtest/gtest.h>

#include "game/saves.h"
#include "match/hud.h"
#include "menus_fixture.h"
#include "runtime/renderer.h"
#include "screens/save_notice.h"

namespace {

using menus::Menus;

// The text every test here compares the options file with after a failed save: a write that
// damaged or emptied the file would differ from it.
const std::string kOldOptions = "[Options]\nLanguage=MA==\n";

void keep_old_options(app::HeadlessApp& h) { h.files.written[game::kOptionsFile] = kOldOptions; }

// The notice object may not be in the world at all; that counts as not showing, the same as one
// that is there but hidden.
bool showing(Menus& m) {
    const screens::obj_SaveNotice* n = m.world().first<screens::obj_SaveNotice>();
    return n && n->showing();
}

// Whether this frame draws the words, and draws them last: nothing covers them.
struct Drawn {
    bool drawn = false, on_top = false;
};
// Renders the world once more without a step and takes the first text call equal to the words.
// With 40 calls recorded, the words are on top only at index 39, since 39 + 1 == 40; with no match
// both flags stay false.
Drawn drawn(Menus& m, const std::string& words = "Could not save") {
    rt::RecordingRenderer r;
    m.world().render(r);
    for (size_t i = 0; i < r.calls.size(); ++i)
        if (r.calls[i].op == rt::RecordingRenderer::Op::Text && r.calls[i].t.text == words)
            return {true, i + 1 == r.calls.size()};
    return {};
}

TEST(SaveNotice, AFailedSaveInAMatchIsToldOnceAndTheMatchPlaysOn) {
    Menus m("rm_Match", 0, 5, keep_old_options);
    m.steps(60);
    EXPECT_FALSE(showing(m));
    EXPECT_FALSE(drawn(m).drawn) << "nothing while saves work";

    m.h->files.fail_writes = true;
    EXPECT_FALSE(game::save_options(m.h->app->game));
    // Read before the first step, so the count further down is that one step plus the whole time
    // the notice is shown.
    const long frame = m.world().frame();
    m.steps(1);
    ASSERT_TRUE(showing(m));
    const Drawn d = drawn(m);
    EXPECT_TRUE(d.drawn);
    EXPECT_TRUE(d.on_top);

    const long shown = m.world().seconds(screens::obj_SaveNotice::kShownSeconds);
    m.steps(shown);
    EXPECT_FALSE(showing(m)) << "gone after its time";
    EXPECT_EQ(m.world().frame(), frame + 1 + shown) << "every frame stepped";
    EXPECT_EQ(m.scene(), "rm_Match");
    EXPECT_EQ(m.state().Paused, 0);
    EXPECT_EQ(m.h->files.written[game::kOptionsFile], kOldOptions);

    // Every later failure of the run is logged, not shown again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(game::save_options(m.h->app->game));
        m.steps(20);
        EXPECT_FALSE(showing(m)) << "failure " << i + 2;
    }
    // One failure before the loop and three in it make four: the later ones are still recorded
    // although nothing is shown.
    EXPECT_EQ(m.h->files.failed_saves.size(), 4u);
    EXPECT_EQ(m.h->files.written[game::kOptionsFile], kOldOptions);
}

TEST(SaveNotice, TheOptionsBackButtonsFailedSaveIsToldInTheLanguageAndIntoTheNextScene) {
    Menus m("rm_Options", 0, 5, keep_old_options);
    m.steps(90);
    // The language has to change first, because the back button is then looked up by its French
    // label.
    ASSERT_TRUE(m.tap("English"));  // on to French
    // Switched on only now, so the failure belongs to the back button and not to the scene's start
    // or the language tap.
    m.h->files.fail_writes = true;
    ASSERT_TRUE(m.tap("Retour"));
    m.steps(1);
    EXPECT_TRUE(drawn(m, "Impossible d'enregistrer").drawn);
    // This has to come before the two checks below, which are about the scene it leads to.
    EXPECT_NE(m.next_scene(), "rm_Options") << "the back button still leaves";
    EXPECT_TRUE(showing(m)) << "the new scene shows it on";
    EXPECT_TRUE(drawn(m, "Impossible d'enregistrer").on_top);
    EXPECT_EQ(m.state().language, 1) << "the game goes on with what the player chose";
    EXPECT_EQ(m.h->files.written[game::kOptionsFile], kOldOptions);
}

TEST(SaveNotice, AFailureDuringAPauseIsShownOverItAndLeavesThePauseAlone) {
    Menus m("rm_Match", 0, 5, keep_old_options);
    m.steps(30);
    // The pause comes before the failure, so the notice has to appear while Paused is already 1.
    // The HUD pointer is dereferenced, which needs a running match scene.
    match::pause_game(*match::hud_of(m.world()));
    m.h->files.fail_writes = true;
    EXPECT_FALSE(game::save_options(m.h->app->game));
    m.steps(1);
    ASSERT_TRUE(showing(m));
    EXPECT_TRUE(drawn(m).on_top) << "over the pause's veil and buttons";
    m.steps(m.world().seconds(screens::obj_SaveNotice::kShownSeconds));
    EXPECT_FALSE(showing(m)) << "its time runs in a pause too";
    EXPECT_EQ(m.state().Paused, 1);
}

}  // namespace
