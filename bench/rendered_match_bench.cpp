// rendered_match_bench.cpp - whole matches drawn as the window draws them.
//
// The computer plays both sides; every logic frame is drawn on the software
// renderer at 1280 x 720 and at 2560 x 1440, and a new scene is warmed up
// before its first frame, as the window does. What a player would feel over a whole match, timed on
// the thread's own clock so other work on a busy machine does not count:
//
//   over_budget    frames (logic and drawing) over 16.7 ms after the first
//   painting       how many of those made a texture (the rest lost the core)
//   worst_ms       the slowest of them
//   mean_ms        the mean frame in the match
//   texture_MB     bytes really held in textures at the end of the match
//   glyphs_MB      of which glyph pages; plain_MB, mirrored_MB, white_MB,
//                  kept_MB (poses kept at their size), field_MB (backgrounds
//                  as painted and at the output's scale) the rest
//   rss_mb         resident memory at the end
//
// BM_MatchToResult plays a match without drawing it, then times what the
// window does when the scene after the result comes: its warm-up (the art
// it paints before its first frame) and that first frame; with a third
// argument of 1 the menus' art is painted ahead while the result shows, as
// the window does, and without as before.
//
// BM_TenMatches plays ten matches in a row, tapping through the screens
// between them, and reports resident memory after the first and the tenth
// (aim: within 10%). It draws every fourth frame, which makes the same
// textures as drawing them all.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>

#include "app/headless_app.h"
#include "app/input_script.h"
#include "match/state_rules.h"
#include "match_frame.h"
#include "memory.h"
#include "platform/sdl/memory.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/warm_up.h"
#include "runtime/draw_list.h"

namespace {

template <class F>
double timed_ms(F f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Window : app::HeadlessApp {
    SDL_Surface* surface;
    SDL_Renderer* sr;
    std::unique_ptr<sdl::Renderer> own;
    sdl::Renderer& r;
    int warmed = -1;

    explicit Window(uint64_t seed, int w = 1280, int h = 720)
        : HeadlessApp(config(seed, w, h)),
          surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sr(SDL_CreateSoftwareRenderer(surface)),
          own(std::make_unique<sdl::Renderer>(sr, assets)),
          r(*own) {
        r.set_output(surface);
    }
    ~Window() {
        app->game.world.measurer = nullptr;
        own.reset();  // its textures go before SDL's renderer
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(surface);
    }
    static app::AppConfig config(uint64_t seed, int w, int h) { return bench::match_config(w, h, seed); }
    bool in_match() const { return app->game.world.scene().name == "rm_Match"; }
    bool ended() const { return app->game.state.MatchState == match::MatchState::MatchEnded; }
    void warm() {
        if (app->game.world.current_scene() == warmed) return;
        sdl::warm_up(*app, r);
        warmed = app->game.world.current_scene();
    }
    void draw() {
        app->render(r);
        r.end_frame();
        SDL_RenderFlush(sr);
    }
    // The screens between matches go on: play again from the team selection,
    // else a tap in the middle of the view.
    void tap() {
        rt::InputEvent press, release;
        if (rt::Entity* play = app::find_tap_item(world(), "Play")) {
            press = app::tap_event(world(), *play, rt::InputEvent::Type::Press);
            release = app::tap_event(world(), *play, rt::InputEvent::Type::Release);
        } else {
            press.type = rt::InputEvent::Type::Press;
            press.x = 640;
            press.y = 360;
            release = press;
            release.type = rt::InputEvent::Type::Release;
        }
        world().input.push(press);
        world().input.push(release);
    }
};

constexpr long kCap = 30L * 60 * 60;

double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void BM_RenderedMatch(benchmark::State& st) {
    uint64_t seed = 1;
    long over = 0, frames = 0, painting = 0;
    double worst = 0, total = 0, bytes = 0, glyphs = 0, rss = 0;
    sdl::TextureCache::Usage use;
    for (auto _ : st) {
        Window w(seed++, int(st.range(0)), int(st.range(1)));
        w.warm();
        w.draw();  // the first drawn frame may make what the warm-up missed
        for (long n = 0; !w.ended() && n < kCap; ++n) {
            const int made = w.r.textures().textures_made() + w.r.fonts().pages();
            const double t0 = thread_ms();
            w.app->step();
            w.warm();
            w.draw();
            const double ms = thread_ms() - t0;
            worst = std::max(worst, ms);
            total += ms;
            if (ms > 1000.0 / 60) {
                ++over;
                painting += made != w.r.textures().textures_made() + w.r.fonts().pages();
            }
            ++frames;
        }
        bytes = double(w.r.texture_bytes());
        glyphs = double(w.r.fonts().bytes());
        use = w.r.textures().usage();
        rss = bench::resident_mb();
    }
    st.counters["frames"] = double(frames) / double(st.iterations());
    st.counters["over_budget"] = double(over) / double(st.iterations());
    st.counters["painting"] = double(painting) / double(st.iterations());
    st.counters["worst_ms"] = worst;
    st.counters["mean_ms"] = frames ? total / double(frames) : 0;
    st.counters["glyphs_MB"] = glyphs / (1024.0 * 1024.0);
    st.counters["texture_MB"] = bytes / (1024.0 * 1024.0);
    const double mb = 1024.0 * 1024.0;
    st.counters["plain_MB"] = double(use.plain) / mb;
    st.counters["mirrored_MB"] = double(use.mirrored) / mb;
    st.counters["white_MB"] = double(use.white) / mb;
    st.counters["kept_MB"] = double(use.kept) / mb;
    st.counters["field_MB"] = double(use.backgrounds + use.scaled_backgrounds) / mb;
    st.counters["rss_mb"] = rss;
}
BENCHMARK(BM_RenderedMatch)->Args({1280, 720})->Args({2560, 1440})->Unit(benchmark::kSecond)->Iterations(1);

void BM_MatchToResult(benchmark::State& st) {
    double warm_ms = 0, first_ms = 0, painted_mb = 0, trim_ms = 0;
    double result_mean = 0, result_worst = 0, menu_mean = 0, menu_worst = 0, handover_ms = 0, result_mb = 0,
           rise_mb = 0;
    std::array<double, 6> result_use{};
    sdl::tune_memory();
    sdl::take_prefaulted_blocks();  // as the window does
    std::string scene;
    for (auto _ : st) {
        Window w(3, int(st.range(0)), int(st.range(1)));
        w.warm();  // a window opened into a match paints only the match's art
        for (long n = 0; !w.ended() && n < kCap; ++n) w.app->step();
        w.draw();
        const int match = w.app->game.world.current_scene();
        w.r.textures().let_dropped_go(1e9);
        // As the window does, and at its pace: the menus' art is painted
        // while the result is on screen, a 60th of a second a frame.
        rt::DrawList last(&w.r);
        w.app->render(last);
        const bool ahead = st.range(2) && sdl::paint_menus_after_match(*w.app, w.r, last);
        const auto shown = std::chrono::steady_clock::now();
        // Resident memory from the match's end to a second into the next
        // scene, sampled every 2 ms, against what it was when the match ended.
        const double at_end = bench::resident_mb();
        std::atomic<bool> sampling{true};
        std::atomic<double> highest{at_end};
        std::thread sampler([&] {
            while (sampling) {
                const double now = sdl::resident_mb();
                if (now > highest) highest = now;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        long frames = 0;
        // After each present the window installs some of what was painted.
        double result_total = 0;
        result_worst = 0;
        for (; w.app->game.world.current_scene() == match && frames < 60L * 60; ++frames) {
            const int was = w.platform.textures_released;
            if (frames == 150) {  // the menus' art installed, the result still up
                const sdl::TextureCache::Usage u = w.r.textures().usage();
                const double mb = 1024.0 * 1024.0;
                result_mb = double(w.r.texture_bytes()) / mb;
                result_use = {double(u.plain) / mb, double(u.mirrored) / mb,    double(u.white) / mb,
                              double(u.kept) / mb,  double(u.backgrounds) / mb, double(u.scaled_backgrounds) / mb};
            }
            handover_ms = timed_ms([&] {
                w.app->step();
                // The result lets the textures go, as the game asks the window to.
                if (w.platform.textures_released != was) w.r.flush_textures();
            });
            if (w.app->game.world.current_scene() != match) break;
            const double ms = timed_ms([&] { w.draw(); });
            result_total += ms;
            result_worst = std::max(result_worst, ms);
            result_mean = result_total / double(frames + 1);
            if (!ahead) continue;
            std::this_thread::sleep_until(shown + std::chrono::microseconds(frames * 16667));
            if (!w.r.textures().let_dropped_go(0.004)) w.r.textures().install_ahead_some(0.004);
        }
        scene = w.app->game.world.scene().name;
        const double before = double(w.r.texture_bytes());
        const auto t0 = std::chrono::steady_clock::now();
        w.warm();
        const auto t1 = std::chrono::steady_clock::now();
        painted_mb = (double(w.r.texture_bytes()) - before) / (1024.0 * 1024.0);
        sdl::release_free_memory();  // as the window does after a warm-up
        const auto t1b = std::chrono::steady_clock::now();
        w.draw();
        const auto t2 = std::chrono::steady_clock::now();
        trim_ms = std::chrono::duration<double, std::milli>(t1b - t1).count();
        warm_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        first_ms = std::chrono::duration<double, std::milli>(t2 - t1b).count();
        // A second of the scene after it.
        double total = 0;
        menu_worst = 0;
        for (int n = 0; n < 60; ++n) {
            w.app->step();
            const double ms = timed_ms([&] {
                w.draw();
                w.r.textures().let_dropped_go(0.004);  // after the present, as the window does
            });
            total += ms;
            menu_worst = std::max(menu_worst, ms);
        }
        menu_mean = total / 60;
        sampling = false;
        sampler.join();
        rise_mb = highest - at_end;
    }
    st.SetLabel(scene);
    st.counters["warm_ms"] = warm_ms;
    st.counters["first_frame_ms"] = first_ms;
    st.counters["painted_MB"] = painted_mb;
    st.counters["trim_ms"] = trim_ms;
    st.counters["handover_step_ms"] = handover_ms;
    st.counters["rss_rise_mb"] = rise_mb;
    st.counters["result_texture_MB"] = result_mb;
    const char* kinds[6] = {"r_plain", "r_mirrored", "r_white", "r_kept", "r_bg", "r_scaled_bg"};
    for (int k = 0; k < 6; ++k) st.counters[kinds[k]] = result_use[size_t(k)];
    st.counters["result_frame_ms"] = result_mean;
    st.counters["result_worst_ms"] = result_worst;
    st.counters["next_frame_ms"] = menu_mean;
    st.counters["next_worst_ms"] = menu_worst;
}
BENCHMARK(BM_MatchToResult)
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({2560, 1440, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_TenMatches(benchmark::State& st) {
    double first = 0, tenth = 0, tex_first = 0, tex_tenth = 0;
    for (auto _ : st) {
        Window w(7);
        w.warm();
        for (int m = 1; m <= 10; ++m) {
            for (long n = 0; !w.ended() && n < kCap; ++n) {
                w.app->step();
                w.warm();
                if (n % 4 == 0) w.draw();
            }
            // Through the result and whatever follows it, into the next match.
            for (long n = 0; (w.ended() || !w.in_match()) && n < 60L * 60; ++n) {
                if (n % 30 == 29) w.tap();
                w.app->step();
                w.warm();
                if (n % 4 == 0) w.draw();
            }
            if (m == 1) first = bench::resident_mb(), tex_first = double(w.r.texture_bytes());
            if (m == 10) tenth = bench::resident_mb(), tex_tenth = double(w.r.texture_bytes());
        }
    }
    st.counters["rss_after_1_mb"] = first;
    st.counters["rss_after_10_mb"] = tenth;
    st.counters["growth"] = first > 0 ? tenth / first - 1 : 0;
    st.counters["texture_after_1_MB"] = tex_first / (1024.0 * 1024.0);
    st.counters["texture_after_10_MB"] = tex_tenth / (1024.0 * 1024.0);
}
BENCHMARK(BM_TenMatches)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
