// Every menu scene's texts lie on the display, at every landscape shape a
// player is likely to hold, measured in the game's own fonts.
#include <gtest/gtest.h>

#include <string>

#include "app/headless_app.h"
#include "app/headless_run.h"
#include "canvas.h"
#include "game/scenes.h"
#include "platform/sdl/offscreen.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace {

struct Display {
    int w, h;
    const char* name;
};

constexpr Display kDisplays[] = {
    {1024, 768, "4:3"},   {1920, 1080, "16:9"},           {2532, 1170, "19.5:9 phone"},
    {2520, 1080, "21:9"}, {844, 390, "19.5:9 in points"},
};

bool have_fonts() {
    for (const char* f : {sdltest::kBebas, sdltest::kCabin}) {
        SDL_RWops* rw = SDL_RWFromFile(f, "rb");
        if (!rw) return false;
        SDL_RWclose(rw);
    }
    return true;
}

// Runs a menu scene on a display and hands the text boxes of two frames to
// `seen`; by default 150 and 180: past every slide-in, and on both sides of
// the title's blink. The measure is the window's, as the layout asks it
// between frames.
template <class Seen>
void run_menu(const char* scene, const Display& d, int language, Seen seen, int first = 150, int last = 180) {
    app::AppConfig cfg;
    cfg.seed = 3;
    cfg.start_scene = scene;
    cfg.display_w = d.w;
    cfg.display_h = d.h;
    std::unique_ptr<sdl::TextMeasure> measure;
    cfg.after_startup = [&](game::Game& g) { g.state.language = language; };
    app::HeadlessApp h(cfg, [&](app::HeadlessApp& a) { measure = std::make_unique<sdl::TextMeasure>(a.assets); });
    rt::RecordingRenderer frame;
    for (int i = 1; i <= last; ++i) {
        h.world().measurer = measure->renderer();
        h.app->step();
        if (i != first && i != last) continue;
        h.app->render(frame);
        for (const app::TextBox& b : app::text_boxes(frame, *measure->renderer(), d.w, d.h)) seen(b, i);
    }
}

TEST(MenuFit, EveryMenuTextLiesOnTheDisplay) {
    if (!have_fonts()) GTEST_SKIP() << "the game's font packages are not installed";
    for (const game::SceneInfo& scene : game::kScenes) {
        if (scene.field) continue;
        int texts = 0;
        for (const Display& d : kDisplays)
            for (int language = 0; language <= 4; ++language) {
                SCOPED_TRACE(std::string(scene.name) + " on " + d.name + ", language " + std::to_string(language));
                run_menu(scene.name, d, language, [&](const app::TextBox& b, int i) {
                    ++texts;
                    EXPECT_GE(b.x, -1) << b.text << " at frame " << i;
                    EXPECT_GE(b.y, -1) << b.text << " at frame " << i;
                    EXPECT_LE(b.x + b.w, d.w + 1) << b.text << " at frame " << i;
                    EXPECT_LE(b.y + b.h, d.h + 1) << b.text << " at frame " << i;
                });
            }
        // A scene that showed nothing would pass for nothing.
        if (scene.number != game::scene::kRoleCall) {
            EXPECT_GT(texts, 0) << scene.name;
        }
    }
}

// The opening's name stands about the middle of any display, not where a
// 1280-wide view would put it on a wider one.
TEST(MenuFit, TheOpeningsNameStandsAboutTheMiddle) {
    if (!have_fonts()) GTEST_SKIP() << "the game's font packages are not installed";
    for (const Display& d : kDisplays) {
        SCOPED_TRACE(d.name);
        int seen = 0;
        run_menu(
            "rm_Logo", d, 0,
            [&](const app::TextBox& b, int) {
                if (b.text != "TRYLINE SEVENS") return;
                ++seen;
                EXPECT_NEAR(b.x + b.w / 2, d.w / 2.0, 0.05 * d.w);
            },
            30, 60);  // the opening lasts 2 s
        EXPECT_GT(seen, 0);
    }
}

}  // namespace
