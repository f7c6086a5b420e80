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

#include "app/app.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/warm_up.h"
#include "runtime/audio.h"
#include "runtime/files.h"

namespace {

void ensure_font(rt::Assets& a, const char* name, const char* file, float px) {
    if (a.font(name) != rt::kNone) return;
    rt::FontDef f;
    f.name = name;
    f.files = {file};
    f.pixel_height = px;
    a.add_font(f);
}

rt::SpriteId player_sprite(rt::Assets& a) {
    for (const char* name : {"spr_Player0", "spr_P1Player"})
        if (a.sprite(name) != rt::kNone) return a.sprite(name);
    rt::SpriteDef d;
    d.name = "spr_BenchPlayer";
    d.frames = 32;
    d.w = 96;
    d.h = 128;
    d.ox = 48;
    d.oy = 120;
    d.paint = [](int frame, rt::Image& img) {
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                int dx = x - 48, dy = y - 64;
                bool body = dx * dx * 4 + dy * dy < 2000 + frame * 20;
                img.at(x, y) = body ? (y < 50 ? 0xFFE0B090 : 0xFF1040C0) : 0;
            }
    };
    return a.add_sprite(d);
}

// A headless game and a 1280 x 720 software canvas to draw it on.
struct Bench {
    rt::Assets assets;
    rt::RecordingAudio audio{assets};
    rt::MemoryFiles files;
    game::HeadlessPlatform platform;
    std::unique_ptr<app::App> app;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sr = nullptr;

    explicit Bench(app::AppConfig cfg, void (*extra_assets)(rt::Assets&) = nullptr) {
        app::register_assets(assets);
        if (extra_assets) extra_assets(assets);
        files.quiet = true;
        app = std::make_unique<app::App>(assets, audio, files, platform, cfg);
        app->start();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        sr = SDL_CreateSoftwareRenderer(surface);
    }
    ~Bench() {
        app->game.world.measurer = nullptr;
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(surface);
    }
    void steps(int n) { for (int i = 0; i < n; ++i) app->step(); }
};

void bench_fonts(rt::Assets& assets) {
    ensure_font(assets, "fnt_Bebas", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf", 32);
    ensure_font(assets, "fnt_Noisy", "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf", 48);
}

void BM_RenderFrame(benchmark::State& state) {
    app::AppConfig cfg;
    cfg.seed = 1;
    cfg.placeholder = true;
    Bench b(cfg, bench_fonts);
    b.steps(30);
    rt::SpriteId player = player_sprite(b.assets);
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
