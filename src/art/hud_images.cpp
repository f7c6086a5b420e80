// The match overlay: the clock that fills over 36 steps, the six-pip tackle
// counter, the kick meter above a kicker's head and the four round buttons
// of the pause panel. They sit on the dark score box or the orange pause
// panel, so each carries its own dark ground and a white rim.
#include <cmath>

#include "art/sprite_kit.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;
constexpr rt::Color kInk = 0x1B1B1F;

void paint_clock(int frame, Canvas& c) {
    Vec2 m{44, 44};
    int steps = std::clamp(frame, 0, 36);
    c.fill_outlined(circle(m, 40), radial({36, 34}, 48, rgba(0x3A3A42), rgba(0x141418)), 0x000000, 1.5f);
    c.fill(circle(m, 34), 0xF4F1E8);
    if (steps > 0) {
        rt::Color fill = steps == 36 ? 0xE0301E : 0xFF7300;
        c.fill(ring_sector(m, 0, 32, 0, 360.0f * steps / 36.0f), fill);
    }
    for (int i = 0; i < 12; ++i) {
        float a = i * 30.0f * kPi / 180.0f;
        Vec2 d{std::sin(a), -std::cos(a)};
        float r0 = i % 3 == 0 ? 25.0f : 28.0f;
        c.fill(stroke({m + d * r0, m + d * 33.0f}, i % 3 == 0 ? 2.6f : 1.6f), kInk, 0.85f);
    }
    float a = 360.0f * steps / 36.0f * kPi / 180.0f;
    Vec2 d{std::sin(a), -std::cos(a)};
    c.fill(stroke({m, m + d * 30.0f}, 3.2f), kInk);
    c.fill(circle(m, 4.2f), kInk);
    c.fill(circle(m, 1.6f), 0xFF7300);
}

void paint_tackles(int frame, Canvas& c) {
    int lit = std::clamp(frame, 0, 6);
    for (int i = 0; i < 6; ++i) {
        Vec2 m{c.width() / 2.0f + (i - 2.5f) * 27.0f, c.height() / 2.0f};
        Path ball = ellipse(m, 10.5f, 7.0f, -20);
        if (i < lit) {
            rt::Color col = lit == 6 ? 0xFF3B2F : 0xFFD23F;
            c.fill_outlined(ball, linear(m - Vec2{0, 7}, rgba(shade(col, 0.3f)), m + Vec2{0, 7}, rgba(col)), 0x101010,
                            1.6f);
            c.fill(stroke({m - rotate({6, 0}, -20), m + rotate({6, 0}, -20)}, 1.4f), 0x101010, 0.6f);
        } else {
            c.fill_outlined(ball, solid(0x000000, 0.45f), 0xFFFFFF, 1.2f);
            c.fill(ball, 0x000000, 0.45f);
        }
    }
}

void paint_meter(int frame, Canvas& c) {
    float f = std::clamp(frame, 0, 30) / 30.0f;
    const float x0 = 4, x1 = 88, y0 = 4, y1 = 20;
    c.fill_outlined(rounded_rect(x0, y0, x1, y1, 5), solid(0x101010, 0.78f), 0xFFFFFF, 1.6f);
    if (f > 0) {
        float fx = x0 + 2 + (x1 - x0 - 4) * f;
        Paint heat = [=](float x, float) {
            float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
            RGBA green = rgba(0x3DDC4A), yellow = rgba(0xFFD23F), red = rgba(0xFF3B2F);
            return t < 0.5f ? mix(green, yellow, t * 2) : mix(yellow, red, (t - 0.5f) * 2);
        };
        c.fill(rounded_rect(x0 + 2, y0 + 2, fx, y1 - 2, 3.5f), heat);
        c.fill(rounded_rect(x0 + 2, y0 + 2, fx, y0 + 6, 2), 0xFFFFFF, 0.35f);
    }
    for (int i = 1; i < 4; ++i) {
        float x = x0 + (x1 - x0) * i / 4.0f;
        c.fill(rect(x - 0.6f, y0 + 2, x + 0.6f, y1 - 2), 0xFFFFFF, 0.4f);
    }
    // A small pointer down toward the kicker.
    c.fill_outlined(polygon({{40, 22}, {52, 22}, {46, 29}}), 0xFFFFFF, 0x101010, 1.0f);
}

// A round button: dark disc, white rim, the glyph drawn by the caller in white.
void button_base(Canvas& c) {
    Vec2 m{48, 48};
    c.fill(circle(m + Vec2{0, 2.5f}, 44), 0x000000, 0.35f);
    c.fill(circle(m, 44), 0xFFFFFF);
    c.fill(circle(m, 39), radial({40, 34}, 52, rgba(0x3C3C46), rgba(0x15151A)));
}

void paint_restart(int, Canvas& c) {
    button_base(c);
    Vec2 m{48, 48};
    c.fill(ring_sector(m, 15, 23, 70, 360), 0xFFFFFF);
    // Arrow head at the top of the arc, pointing on round the circle.
    c.fill(polygon({{46, 16}, {46, 42}, {61, 29}}), 0xFFFFFF);
}

void paint_home(int, Canvas& c) {
    button_base(c);
    c.fill(polygon({{48, 22}, {73, 46}, {66, 46}, {66, 70}, {30, 70}, {30, 46}, {23, 46}}), 0xFFFFFF);
    c.fill(rounded_rect(43, 54, 53, 70, 2), 0x23232A);
}

void paint_right(int, Canvas& c) {
    button_base(c);
    std::vector<Vec2> tri = {{39, 28}, {70, 48}, {39, 68}};
    Path p = polygon(tri);
    p.add(stroke(tri, 6, true));  // rounded corners
    c.fill(p, 0xFFFFFF);
}

void paint_help(int, Canvas& c) {
    button_base(c);
    Vec2 m{48, 38};
    c.fill(ring_sector(m, 8, 15.5f, 270, 360 + 150), 0xFFFFFF);
    c.fill(polygon({{51.5f, 49}, {57, 53}, {52, 60}, {44.5f, 60}, {44.5f, 52}}), 0xFFFFFF);
    c.fill(circle({48, 70}, 5), 0xFFFFFF);
}

}  // namespace

void register_hud_images(rt::Assets& assets) {
    add_centred(assets, "spr_Clock", 37, 88, 88, paint_clock);
    add_centred(assets, "spr_TackleCount", 7, 168, 30, paint_tackles);
    add_sprite(assets, "spr_Meter", 31, 92, 44, 46, 44, {0, 0, 92, 44}, paint_meter);
    add_centred(assets, "spr_Restart", 1, 96, 96, paint_restart);
    add_centred(assets, "spr_GoToMenu", 1, 96, 96, paint_home);
    add_centred(assets, "spr_Right", 1, 96, 96, paint_right);
    add_centred(assets, "spr_Help", 1, 96, 96, paint_help);
}

}  // namespace art
