// focus_test.cpp - the window losing focus: a running match pauses and falls
// silent; nothing else is disturbed.
#include <gtest/gtest.h>

#include "app/app.h"
#include "match/hud.h"
#include "match/state_rules.h"
#include "runtime/headless.h"

namespace {

// Each test builds a whole application over recording audio, in-memory files and a headless
// platform, starts it in a chosen scene, runs frames by hand and then tells it that focus went or
// came back. The audio double turns suspension into a flag the tests can read, while pause and
// match state are read straight from the running game. start() has to come first, since neither
// the audio nor the application exists before it.
struct SilencedAudio : rt::RecordingAudio {
    using rt::RecordingAudio::RecordingAudio;
    void set_suspended(bool s) override {
        suspended = s;
        ++changes;
    }
    bool suspended = false;
    int changes = 0;
};

struct FocusGame : ::testing::Test {
    rt::Assets assets;
    // Declared before app, which is built on it: members are destroyed in reverse order, so the
    // application goes first.
    std::unique_ptr<SilencedAudio> audio;
    rt::MemoryFiles files;
    game::HeadlessPlatform platform;
    std::unique_ptr<app::App> app;

    void start(const std::string& scene) {
        app::register_assets(assets);
        audio = std::make_unique<SilencedAudio>(assets);
        files.quiet = true;
        app::AppConfig cfg;
        cfg.seed = 11;
        cfg.start_scene = scene;
        cfg.after_startup = [](game::Game& g) { g.state.Tournament = game::Competition::QuickMatch; };
        app = std::make_unique<app::App>(assets, *audio, files, platform, cfg);
        app->start();
    }
    rt::World& world() { return app->game.world; }
    game::GameState& state() { return app->game.state; }
};

TEST_F(FocusGame, ARunningMatchOpensItsPauseScreenAndFallsSilent) {
    start("rm_Match");
    ASSERT_EQ(world().scene().name, "rm_Match");
    EXPECT_EQ(state().Tournament, game::Competition::QuickMatch);
    rt::run_frames(world(), 30);
    app->focus_lost();
    EXPECT_EQ(state().Paused, 1);
    EXPECT_TRUE(audio->suspended);
    match::obj_HUD* hud = match::hud_of(world());
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->suspended);
    // Each bool adds 0 or 1, so one more entity left running would make the sum 2.
    int running = 0;
    // A notice to the player stands over any pause; nothing of the play runs.
    for (rt::Entity* e : world().all_of(rt::Entity::static_kind())) running += !e->suspended && !e->on_top;
    EXPECT_EQ(running, 1) << "only the overlay runs";

    // Coming back leaves the pause screen up; many frames later nothing has moved.
    app->focus_gained();
    EXPECT_FALSE(audio->suspended);
    // Sampled before the long run, so the comparison shows that the match did not move on behind
    // the pause screen.
    const match::MatchState state_before = state().MatchState;
    rt::run_frames(world(), 600);
    EXPECT_EQ(state().Paused, 1);
    EXPECT_EQ(state().MatchState, state_before);

    // A second loss while paused changes nothing.
    app->focus_lost();
    EXPECT_EQ(state().Paused, 1);
}

TEST_F(FocusGame, AnEndedMatchIsLeftToItsResultScreen) {
    start("rm_Match");
    rt::run_frames(world(), 5);
    // Set by hand, not played to, so Paused is still 0 and the check shows that losing focus does
    // not raise it.
    state().MatchState = match::MatchState::MatchEnded;
    app->focus_lost();
    EXPECT_EQ(state().Paused, 0) << "the ball's timer pauses it for the result";
    EXPECT_TRUE(audio->suspended);
}

TEST_F(FocusGame, OutsideAMatchOnlyTheSoundStops) {
    start("rm_Teams");
    rt::run_frames(world(), 5);
    app->focus_lost();
    EXPECT_EQ(state().Paused, 0);
    EXPECT_TRUE(audio->suspended);
    app->focus_gained();
    EXPECT_FALSE(audio->suspended);
}

TEST_F(FocusGame, AFingerHeldWhenFocusGoesIsLetGoWithoutPressingAButton) {
    start("rm_Match");
    rt::run_frames(world(), 5);
    match::obj_HUD* hud = match::hud_of(world());
    ASSERT_NE(hud, nullptr);
    // The layout is in room coordinates; taking off the view's origin gives the view pixels that
    // press() takes.
    match::obj_HUD::Layout l = hud->layout();
    const rt::View& v = world().view();
    // Held over where "go to menu" appears on the pause screen.
    world().input.press(float(l.button_x - v.x), float(l.button_y[1] - v.y));
    rt::run_frames(world(), 1);
    app->focus_lost();
    // Gives a stray release time to act: a pressed menu button would have led out of rm_Match.
    rt::run_frames(world(), 3);
    EXPECT_EQ(world().scene().name, "rm_Match");
    EXPECT_EQ(state().Paused, 1);
    EXPECT_FALSE(world().input.pointer_held());
}

}  // namespace
