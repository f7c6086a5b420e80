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

TEST(MenuFit, EveryMenuTextLiesOnTheDisplay) {
    if (!have_fonts()) GTEST_SKIP() << "the game's font packages are not installed";
    for (const game::SceneInfo& scene : game::kScenes) {
        if (scene.field) continue;
        int texts = 0;
        for (const Display& d : kDisplays)
            for (int language = 0; language <= 4; ++language) {
                SCOPED_TRACE(std::string(scene.name) + " on " + d.name + ", language " + std::to_string(language));
                app::AppConfig cfg;
                cfg.seed = 3;
                cfg.start_scene = scene.name;
                cfg.display_w = d.w;
                cfg.display_h = d.h;
                std::unique_ptr<sdl::TextMeasure> measure;
                cfg.after_startup = [&](game::Game& g) { g.state.language = language; };
                app::HeadlessApp h(cfg, [&](app::HeadlessApp& a) {
                    measure = std::make_unique<sdl::TextMeasure>(a.assets);
                });
                rt::RecordingRenderer frame;
                // Past every slide-in, and on both sides of the title's blink; the
                // measure is the window's, as the layout asks it between frames.
                for (int i = 1; i <= 180; ++i) {
                    h.world().measurer = measure->renderer();
                    h.app->step();
                    if (i != 150 && i != 180) continue;
                    h.app->render(frame);
                    for (const app::TextBox& b : app::text_boxes(frame, *measure->renderer(), d.w, d.h)) {
                        ++texts;
                        EXPECT_GE(b.x, -1) << b.text << " at frame " << i;
                        EXPECT_GE(b.y, -1) << b.text << " at frame " << i;
                        EXPECT_LE(b.x + b.w, d.w + 1) << b.text << " at frame " << i;
                        EXPECT_LE(b.y + b.h, d.h + 1) << b.text << " at frame " << i;
                    }
                }
            }
        // A scene that showed nothing would pass for nothing.
        if (scene.number != game::scene::kRoleCall) {
            EXPECT_GT(texts, 0) << scene.name;
        }
    }
}

}  // namespace
