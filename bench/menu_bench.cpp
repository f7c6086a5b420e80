// menu_bench.cpp - the menus as the window draws them, through their transitions.
//
// A player taps through the menus: title, mode screen, quick-match
// selection, back, tournaments, a tournament selection, its match intro.
// Every logic frame is stepped and drawn on the software renderer at
// 1280 x 720, warming art as the window does. What a player would feel:
//
//   over_budget      frames (logic, warm-up and drawing) over 16.7 ms
//   worst_ms         the slowest frame
//   first_frame_ms   the slowest first frame of a new scene
//   sliding_worst_ms the slowest frame while items slide in or out
//   menu_art_ms      painting every menu image behind the start-up splash
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/headless_app.h"
#include "app/input_script.h"
#include "game/scenes.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/warm_up.h"
#include "screens/menu.h"

namespace {

struct MenuWindow : app::HeadlessApp {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surface);
    sdl::Renderer r{sr, assets};
    int warmed = -1;

    MenuWindow() : HeadlessApp(config()) { r.set_output(surface); }
    ~MenuWindow() {
        app->game.world.measurer = nullptr;
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(surface);
    }
    static app::AppConfig config() {
        app::AppConfig cfg;
        cfg.seed = 3;
        cfg.after_startup = [](game::Game& g) { g.state.language = 0; };
        return cfg;
    }
    bool new_scene() const { return app->game.world.current_scene() != warmed; }
    void frame() {
        app->step();
        if (new_scene()) {
            sdl::warm_up(*app, r);
            warmed = app->game.world.current_scene();
        }
        app->render(r);
        r.end_frame();
        SDL_RenderFlush(sr);
    }
    bool sliding() {
        bool any = false;
        world().each<screens::par_MenuItems>([&](screens::par_MenuItems& i) { any = any || i.x != i.TargetX; });
        return any;
    }
};

void BM_MenuTransitions(benchmark::State& st) {
    const char* taps[] = {"logo", "Match", "Back", "Tournaments", "World Cup", "Play"};
    double worst = 0, first = 0, sliding = 0, art = 0;
    long over = 0, frames = 0;
    for (auto _ : st) {
        MenuWindow w;
        // As the window does behind its splash.
        const auto a0 = std::chrono::steady_clock::now();
        sdl::warm_menu_art(*w.app, w.r);
        art = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a0).count();
        sdl::warm_up(*w.app, w.r);
        w.warmed = w.app->game.world.current_scene();
        auto timed = [&]() {
            const auto t0 = std::chrono::steady_clock::now();
            w.frame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            return ms;
        };
        // Through the opening into the title.
        for (int i = 0; i < 240; ++i) timed();
        for (const char* t : taps) {
            rt::Entity* item = nullptr;
            for (int i = 0; i < 240 && !(item = app::find_tap_item(w.world(), t)); ++i) timed();
            if (!item) {
                st.SkipWithError("an item to tap never showed");
                return;
            }
            w.world().input.push(app::tap_event(w.world(), *item, rt::InputEvent::Type::Press));
            w.world().input.push(app::tap_event(w.world(), *item, rt::InputEvent::Type::Release));
            // The slide out, the change and the slide in.
            for (int i = 0; i < 180; ++i) {
                const int scene = w.app->game.world.current_scene();
                const double ms = timed();
                const bool changed = w.app->game.world.current_scene() != scene;
                worst = std::max(worst, ms);
                if (changed) first = std::max(first, ms);
                if (w.sliding()) sliding = std::max(sliding, ms);
                over += ms > 1000.0 / 60;
                if (ms > 1000.0 / 60 && std::getenv("MENU_BENCH_VERBOSE"))
                    std::fprintf(stderr, "%.1f ms entering %s\n", ms, w.world().scene().name.c_str());
                ++frames;
            }
        }
    }
    st.counters["frames"] = double(frames);
    st.counters["over_budget"] = double(over);
    st.counters["worst_ms"] = worst;
    st.counters["first_frame_ms"] = first;
    st.counters["sliding_worst_ms"] = sliding;
    st.counters["menu_art_ms"] = art;
}
BENCHMARK(BM_MenuTransitions)->Unit(benchmark::kSecond)->Iterations(1);

// The role call as a title's winner sees it: seven players, each shown in
// turn, then the credits' ten cards.
void BM_RoleCallAndCredits(benchmark::State& st) {
    double worst = 0;
    long over = 0, frames = 0;
    for (auto _ : st) {
        MenuWindow w;
        sdl::warm_menu_art(*w.app, w.r);
        w.state().Tournament = game::Competition::World;
        w.state().P1TeamID = 9;
        w.state().rated = 1;
        screens::go_to_scene(w.world(), game::scene::kRoleCall);
        for (int i = 0; i < 62 * 60; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            w.frame();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, ms);
            over += ms > 1000.0 / 60;
            if (ms > 1000.0 / 60 && std::getenv("MENU_BENCH_VERBOSE"))
                std::fprintf(stderr, "%.1f ms at frame %d in %s\n", ms, i, w.world().scene().name.c_str());
            ++frames;
        }
    }
    st.counters["frames"] = double(frames);
    st.counters["over_budget"] = double(over);
    st.counters["worst_ms"] = worst;
}
BENCHMARK(BM_RoleCallAndCredits)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
