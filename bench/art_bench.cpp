// art_bench.cpp - what the procedural art costs.
//
// Registering every image, sound and font must be far below the 0.5 s the
// game has to start in (nothing is painted then). Painting happens when the
// renderer first asks; BM_PaintMatchTextures paints everything one match
// scene draws (14 players in their kits, ball, field items, overlay, effects,
// the field and the menu background) and reports the texture bytes, which
// must stay under 64 MB.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "art/art.h"
#include "art/kits.h"
#include "runtime/assets.h"

namespace {

struct Textures {
    std::vector<std::string> sprites, backgrounds;
};

int field_background(int team) {
    static const int kField[art::kTeamCount] = {5,  6,  7,  8,  9,  10, 11, 13, 12, 14, 15,
                                                16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    return team >= 0 && team < art::kTeamCount ? kField[team] : 4;
}

Textures match_textures(int team1, int team2) {
    Textures t;
    bool away = art::kits_clash(team1, team2);
    for (int p = 0; p < 7; ++p) {
        t.sprites.push_back("spr_Player" + std::to_string(team1 * 7 + p));
        t.sprites.push_back((away ? "spr_PlayerAway" : "spr_Player") + std::to_string(team2 * 7 + p));
    }
    for (const char* s :
         {"spr_RugbyBall",  "spr_BallShadow",   "spr_Ball",      "spr_Target",  "spr_GoalPost",    "spr_Crossbar",
          "spr_CornerFlag", "spr_FieldLetters", "spr_Line",      "spr_Clock",   "spr_TackleCount", "spr_Meter",
          "spr_Restart",    "spr_GoToMenu",     "spr_Right",     "spr_Help",    "spr_Smoke",       "spr_Dust",
          "spr_Shadow",     "spr_Pixel",        "spr_Snowflake", "spr_Raindrop"})
        t.sprites.push_back(s);
    t.backgrounds.push_back("bg_" + std::to_string(field_background(team2)));
    t.backgrounds.push_back("bg_0");  // the menu background is drawn under the field too
    return t;
}

// Paints every frame; returns the bytes the textures take (4 per pixel).
size_t paint(const rt::Assets& a, const Textures& t) {
    size_t bytes = 0;
    rt::Image img;
    for (const std::string& name : t.sprites) {
        const rt::SpriteDef* d = a.sprite_def(a.sprite(name));
        if (!d) continue;
        for (int f = 0; f < d->frames; ++f) {
            img.resize(d->w, d->h);
            d->paint(f, img);
            bytes += img.px.size() * 4;
        }
    }
    for (const std::string& name : t.backgrounds) {
        const rt::BackgroundDef* d = a.background_def(a.background(name));
        if (!d) continue;
        img.resize(d->w, d->h);
        d->paint(img);
        bytes += img.px.size() * 4;
    }
    return bytes;
}

void BM_RegisterEverything(benchmark::State& state) {
    for (auto _ : state) {
        rt::Assets a;
        art::register_all(a);
        benchmark::DoNotOptimize(a.sprite_count());
    }
}
BENCHMARK(BM_RegisterEverything)->Unit(benchmark::kMillisecond);

void BM_PaintMatchTextures(benchmark::State& state) {
    rt::Assets a;
    art::register_images(a);
    Textures t = match_textures(3, 9);  // England v New Zealand
    size_t bytes = 0;
    for (auto _ : state) bytes = paint(a, t);
    state.counters["texture_MB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["textures"] = double(t.sprites.size() + t.backgrounds.size());
}
BENCHMARK(BM_PaintMatchTextures)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaintOnePlayer(benchmark::State& state) {
    rt::Assets a;
    art::register_images(a);
    Textures t;
    t.sprites = {"spr_Player21"};
    for (auto _ : state) benchmark::DoNotOptimize(paint(a, t));
}
BENCHMARK(BM_PaintOnePlayer)->Unit(benchmark::kMillisecond);

void BM_PaintFieldBackground(benchmark::State& state) {
    rt::Assets a;
    art::register_images(a);
    Textures t;
    t.backgrounds = {"bg_14"};
    for (auto _ : state) benchmark::DoNotOptimize(paint(a, t));
}
BENCHMARK(BM_PaintFieldBackground)->Unit(benchmark::kMillisecond);

}  // namespace
