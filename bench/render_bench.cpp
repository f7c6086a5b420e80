// render_bench.cpp - drawn frames on the software renderer.
//
// The slowest renderer the game runs on, so a frame that fits here fits
// everywhere. BM_RenderFrame is a stress frame at 1280 x 720: the title
// scene plus 60 player-size sprites (mirrored half the time, as the two teams
// face each other) and 10 outlined texts. BM_RenderMatchFrame is a real match
// frame at three window sizes; its vs_720p counter is the frame's cost over
// the 720p frame's, timed in the same run, the quickest of eight turns each
// (aim: at most 3 at 1080p and 5 at 1440p, and under the 16.7 ms budget
// everywhere).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "app/headless_app.h"
#include "match_frame.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/warm_up.h"

namespace {

// A headless game and a software canvas of the display's size to draw it on.
struct Bench : app::HeadlessApp {
    SDL_Surface* surface;
    SDL_Renderer* sr;

    explicit Bench(app::AppConfig cfg)
        : HeadlessApp(cfg),
          surface(SDL_CreateRGBSurfaceWithFormat(0, cfg.display_w, cfg.display_h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sr(SDL_CreateSoftwareRenderer(surface)) {}
    ~Bench() {
        app->game.world.measurer = nullptr;
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(surface);
    }
};

void BM_RenderFrame(benchmark::State& state) {
    app::AppConfig cfg;
    cfg.seed = 1;
    cfg.start_scene = "rm_StartScreen";
    Bench b(cfg);
    b.steps(30);
    rt::SpriteId player = b.assets.sprite("spr_Player0");
    rt::FontId bebas = b.assets.font("fnt_Bebas");
    sdl::Renderer r(b.sr, b.assets);
    r.set_output(b.surface);
    const std::string labels[10] = {"TRY!",
                                    "TACKLE 3",
                                    "KNOCK ON",
                                    "CONVERSION",
                                    "DROP GOAL",
                                    "LINE BREAK",
                                    "SIDESTEP",
                                    "HAND OFF",
                                    "\xC3\x89"
                                    "QUIPE",
                                    "\xC2\xA1"
                                    "BIEN!"};
    auto frame = [&] {
        b.app->render(r);
        for (int k = 0; k < 60; ++k) {
            rt::SpriteDraw d;
            d.sprite = player;
            d.frame = k % 32;
            d.x = float(60 + (k % 12) * 100);
            d.y = float(180 + (k / 12) * 110);
            d.xscale = k % 2 ? -1.0f : 1.0f;
            r.sprite(d);
        }
        for (int k = 0; k < 10; ++k) {
            rt::TextDraw t;
            t.font = bebas;
            t.x = float(120 + (k % 5) * 240);
            t.y = float(120 + (k / 5) * 480);
            t.text = labels[k];
            t.halign = rt::HAlign::Center;
            r.text(t);
        }
        r.end_frame();
        SDL_RenderFlush(b.sr);
    };
    frame();  // textures and glyphs are made once, not per frame
    for (auto _ : state) frame();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// A real match frame: open play ten seconds after kick-off, both sides run
// by the computer, the overlay on top, on a display of w x h.
struct MatchFrame {
    Bench b;
    sdl::Renderer r;
    MatchFrame(int w, int h) : b(config(w, h)), r(b.sr, b.assets) {
        r.set_output(b.surface);
        b.steps(600);
        draw();  // textures and glyphs are made once, not per frame
    }
    static app::AppConfig config(int w, int h) { return bench::match_config(w, h); }
    void draw() {
        b.app->render(r);
        r.end_frame();
        SDL_RenderFlush(b.sr);
    }
};

double seconds_per_frame(MatchFrame& m, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < frames; ++k) m.draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_RenderMatchFrame(benchmark::State& state) {
    MatchFrame m(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) m.draw();
    // The same frame at 720p and at this size, timed back to back in turns;
    // the quickest turn of each, as other work on the machine only slows one.
    MatchFrame small(1280, 720);
    double base = 1e9, here = 1e9;
    for (int turn = 0; turn < 8; ++turn) {
        base = std::min(base, seconds_per_frame(small, 25));
        here = std::min(here, seconds_per_frame(m, 25));
    }
    state.counters["vs_720p"] = base > 0 ? here / base : 0;
    state.counters["texture_MB"] = double(m.r.texture_bytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RenderMatchFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond);

// The fourteen player shadows of the match frame alone: flattened, half-clear
// black silhouettes of the players' frames.
void BM_RenderPlayerShadows(benchmark::State& state) {
    MatchFrame m(1280, 720);
    rt::SpriteId players[14];
    for (int k = 0; k < 14; ++k)
        players[k] = m.b.assets.sprite("spr_Player" + std::to_string(k < 7 ? 21 + k : 63 + k - 7));
    auto shadows = [&] {
        m.r.begin_frame(rt::ViewRect{0, 0, 1280, 720});
        for (int k = 0; k < 14; ++k) {
            rt::SpriteDraw d;
            d.sprite = players[k];
            d.frame = k * 2;
            d.x = float(80 + k * 85);
            d.y = 400;
            d.xscale = k < 7 ? 1.0f : -1.0f;
            d.yscale = 0.5f;
            d.alpha = 0.5f;
            m.r.silhouette(d, rt::kBlack);
        }
        SDL_RenderFlush(m.b.sr);
    };
    shadows();
    for (auto _ : state) shadows();
}
BENCHMARK(BM_RenderPlayerShadows)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn match frame on the software renderer:
// registering the art, starting the game, painting the scene's art on every
// core and drawing it. The window shows a splash before the painting starts.
void BM_StartToFirstMatchFrame(benchmark::State& state) {
    for (auto _ : state) {
        Bench b(bench::match_config(1280, 720));
        sdl::Renderer r(b.sr, b.assets);
        r.set_output(b.surface);
        sdl::warm_up(*b.app, r);
        b.app->render(r);
        r.end_frame();
        SDL_RenderFlush(b.sr);
    }
}
BENCHMARK(BM_StartToFirstMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
