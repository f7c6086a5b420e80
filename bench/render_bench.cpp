// render_bench.cpp - one drawn frame on the software renderer at 1280 x 720.
//
// The slowest renderer the game runs on, so a frame that fits here fits
// everywhere. BM_RenderFrame is a stress frame: the placeholder scene plus 60
// player-size sprites (mirrored half the time, as the two teams face each
// other) and 10 outlined texts; BM_RenderMatchFrame is a real match frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/headless_app.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/warm_up.h"

namespace {

// A headless game and a 1280 x 720 software canvas to draw it on.
struct Bench : app::HeadlessApp {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surface);

    explicit Bench(app::AppConfig cfg) : HeadlessApp(std::move(cfg)) {}
    ~Bench() {
        app->game.world.measurer = nullptr;
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(surface);
    }
};

void BM_RenderFrame(benchmark::State& state) {
    app::AppConfig cfg;
    cfg.seed = 1;
    cfg.placeholder = true;
    Bench b(cfg);
    b.steps(30);
    rt::SpriteId player = b.assets.sprite("spr_Player0");
    rt::FontId bebas = b.assets.font("fnt_Bebas");
    sdl::Renderer r(b.sr, b.assets);
    const std::string labels[10] = {"TRY!", "TACKLE 3", "KNOCK ON", "CONVERSION", "DROP GOAL",
                                    "LINE BREAK", "SIDESTEP", "HAND OFF", "\xC3\x89" "QUIPE", "\xC2\xA1" "BIEN!"};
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
// by the computer, the overlay on top. Target: < 4 ms.
void BM_RenderMatchFrame(benchmark::State& state) {
    app::AppConfig cfg;
    cfg.seed = 3;
    cfg.p1_computer = true;
    Bench b(cfg);
    b.steps(600);
    sdl::Renderer r(b.sr, b.assets);
    auto frame = [&] {
        b.app->render(r);
        r.end_frame();
        SDL_RenderFlush(b.sr);
    };
    frame();  // textures and glyphs are made once, not per frame
    for (auto _ : state) frame();
}
BENCHMARK(BM_RenderMatchFrame)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn match frame on the software renderer:
// registering the art, starting the game, painting the scene's art on every
// core and drawing it. The window shows a splash before the painting starts.
void BM_StartToFirstMatchFrame(benchmark::State& state) {
    for (auto _ : state) {
        app::AppConfig cfg;
        cfg.seed = 3;
        Bench b(cfg);
        sdl::Renderer r(b.sr, b.assets);
        sdl::warm_up(*b.app, r);
        b.app->render(r);
        r.end_frame();
        SDL_RenderFlush(b.sr);
    }
}
BENCHMARK(BM_StartToFirstMatchFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
