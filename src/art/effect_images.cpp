// Effect sprites: smoke and dust puffs (white or pale, so that the colour an
// effect is drawn with tints them), weather, a soft ground shadow and the
// one white pixel that stretched fills are drawn with.
#include <cmath>

#include "art/sprite_kit.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;

// A cloud of soft blobs; the edges fade so a scaled puff never shows a rim.
void puff(Canvas& c, uint64_t seed, RGBA tone, int blobs) {
    Rng rng(seed);
    Vec2 m{c.width() / 2.0f, c.height() / 2.0f};
    float R = c.width() * 0.5f;
    for (int i = 0; i < blobs; ++i) {
        float a = rng.uniform(0, 2 * kPi), d = rng.uniform(0, R * 0.38f);
        Vec2 p = m + Vec2{std::cos(a), std::sin(a)} * d;
        float r = rng.uniform(R * 0.3f, R * 0.55f);
        RGBA inner = tone;
        inner.a = tone.a * rng.uniform(0.45f, 0.8f);
        RGBA outer = tone;
        outer.a = 0;
        c.fill(circle(p, r), radial(p, r, inner, outer));
    }
}

void paint_snowflake(int, Canvas& c) {
    Vec2 m{32, 32};
    c.fill(circle(m, 26), radial(m, 26, {0.85f, 0.92f, 1, 0.35f}, {0.85f, 0.92f, 1, 0}));
    for (int i = 0; i < 6; ++i) {
        float a = i * 60.0f;
        auto P = [&](float x, float y) { return m + rotate({x, y}, a); };
        c.fill(stroke({P(0, 0), P(0, -24)}, 3.2f), 0xFFFFFF);
        c.fill(stroke({P(0, -12), P(-7, -18)}, 2.4f), 0xFFFFFF);
        c.fill(stroke({P(0, -12), P(7, -18)}, 2.4f), 0xFFFFFF);
        c.fill(stroke({P(0, -19), P(-4, -23)}, 2.0f), 0xFFFFFF);
        c.fill(stroke({P(0, -19), P(4, -23)}, 2.0f), 0xFFFFFF);
    }
    c.fill(circle(m, 4.5f), 0xFFFFFF);
}

void paint_raindrop(int, Canvas& c) {
    float w = c.width(), h = c.height();
    c.fill(capsule({w / 2, 2}, 0.6f, {w / 2, h - 3}, 1.6f),
           linear({0, 0}, {0.85f, 0.9f, 1, 0}, {0, h}, {0.9f, 0.95f, 1, 0.85f}));
}

void paint_shadow(int, Canvas& c) {
    Vec2 m{c.width() / 2.0f, c.height() / 2.0f};
    float rx = c.width() / 2.0f - 1, ry = c.height() / 2.0f - 1;
    c.fill(ellipse(m, rx, ry), [=](float x, float y) {
        float dx = (x - m.x) / rx, dy = (y - m.y) / ry;
        float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        return RGBA{0, 0, 0, 0.5f * std::min(1.0f, t * 2.5f)};
    });
}

}  // namespace

void register_effect_images(rt::Assets& assets) {
    add_centred(assets, "spr_Smoke", 1, 64, 64, [](int, Canvas& c) { puff(c, 11, {1, 1, 1, 0.9f}, 9); });
    add_centred(assets, "spr_Dust", 1, 48, 48, [](int, Canvas& c) {
        puff(c, 23, {0.80f, 0.72f, 0.58f, 0.85f}, 8);
        Rng rng(5);
        for (int i = 0; i < 7; ++i)
            c.fill(circle({rng.uniform(10, 38), rng.uniform(12, 40)}, rng.uniform(1, 2.2f)), 0x8A7658, 0.8f);
    });
    add_centred(assets, "spr_Snowflake", 1, 64, 64, paint_snowflake);
    add_centred(assets, "spr_Raindrop", 1, 8, 48, paint_raindrop);
    add_centred(assets, "spr_Shadow", 1, 80, 28, paint_shadow);
    add_sprite(assets, "spr_Pixel", 1, 1, 1, 0, 0, {0, 0, 1, 1}, [](int, Canvas& c) { c.set(0, 0, {1, 1, 1, 1}); });
}

}  // namespace art
