// The ball and what stands or lies on the pitch: posts, crossbars, corner
// flags, the painted 22s and the line every marking is stretched from.
//
// The field is seen from the side, so a crossbar (which runs across the
// pitch, in depth) is a nearly upright bar on the screen: it joins the tops
// of the near and far posts, 250 pixels apart in depth and 200 up, leaning
// one pixel in x for every twelve in y like the goal lines.
#include <cmath>

#include "art/figure.h"
#include "art/sizes.h"
#include "art/sprite_kit.h"

namespace art {

namespace {

constexpr float kPostXAdjust = 100.0f * 1.25f / 12.0f;  // x shift of a post 1.25 units along a goal line

// Pad colours of the eight goal designs.
struct PostDesign {
    rt::Color main, second;
    int style;  // 0 bands, 1 hoops, 2 ends, 3 chevrons, 4 centre band, 5 stripe, 6 vertical stripes, 7 diamonds
};
constexpr PostDesign kPosts[8] = {
    {0xD7262E, 0xFFFFFF, 0}, {0x1D4FB8, 0xFFFFFF, 1}, {0x0F7A3C, 0xF5C21B, 2}, {0xF5C21B, 0x161616, 3},
    {0xF4F4F4, 0xC8102E, 4}, {0x1A1A1A, 0xBFC5CC, 5}, {0x1B2A5E, 0x74B8EA, 6}, {0xF26B1D, 0xFFFFFF, 7},
};

Paint pole_paint(float x0, float x1) {
    // A round white pole: lit on the left, shaded on the right.
    return [x0, x1](float x, float) {
        float t = std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f);
        float v = 1.0f - 0.28f * std::pow(t, 1.6f) - 0.06f * (1 - t);
        return RGBA{v, v, v, 1};
    };
}

void paint_post(int frame, Canvas& c) {
    const PostDesign& d = kPosts[((frame % 8) + 8) % 8];
    const float cx = kPostW / 2.0f, ground = kPostH - 4.0f, top = 12;
    const float pw = 4.5f;
    // Pennant at the top, in the pad colour.
    c.fill_outlined(polygon({{cx + 3, top + 2}, {cx + 17, top + 8}, {cx + 3, top + 15}}), d.main, 0x202020, 1.0f);
    // Upright.
    c.fill_outlined(rounded_rect(cx - pw, top, cx + pw, ground, 3), pole_paint(cx - pw, cx + pw), 0x3A3A3A, 1.0f);
    // Padding round the foot of the post.
    const float x0 = 6, x1 = kPostW - 6.0f, y0 = ground - 122, y1 = ground;
    Path pad = rounded_rect(x0, y0, x1, y1, 6);
    c.fill_outlined(pad, d.main, 0x1A1A1A, 1.4f);
    c.clip(x0, y0, x1, y1);
    auto hband = [&](float a, float b) { c.fill(rect(x0, a, x1, b), d.second); };
    switch (d.style) {
        case 0:
            hband(y0 + 24, y0 + 34);
            hband(y0 + 84, y0 + 94);
            break;
        case 1:
            for (int i = 0; i < 4; ++i) hband(y0 + 12 + i * 28, y0 + 24 + i * 28);
            break;
        case 2:
            hband(y0, y0 + 22);
            hband(y1 - 22, y1);
            break;
        case 3:
            for (int i = 0; i < 5; ++i) {
                float y = y0 + 14 + i * 24;
                c.fill(stroke({{x0, y}, {cx, y + 10}, {x1, y}}, 5), d.second);
            }
            break;
        case 4:
            hband(y0 + 48, y0 + 72);
            hband(y0, y0 + 6);
            hband(y1 - 6, y1);
            break;
        case 5: c.fill(rect(cx - 3, y0, cx + 3, y1), d.second); break;
        case 6:
            for (int i = 0; i < 4; ++i) c.fill(rect(x0 + 1 + i * 7, y0, x0 + 4.5f + i * 7, y1), d.second);
            break;
        case 7:
            for (int i = 0; i < 5; ++i) {
                float y = y0 + 14 + i * 24;
                c.fill(polygon({{cx, y - 8}, {cx + 7, y}, {cx, y + 8}, {cx - 7, y}}), d.second);
            }
            break;
    }
    // Round padding: light on the left, shadow on the right.
    c.fill(rect(x0, y0, x1, y1), linear({x0, 0}, {1, 1, 1, 0.25f}, {x1, 0}, {0, 0, 0, 0.3f}));
    c.unclip();
}

void paint_crossbar(int, Canvas& c) {
    const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
    Vec2 a{cx - kPostXAdjust, cy - 125}, b{cx + kPostXAdjust, cy + 125};
    Path bar = capsule(a, 4, b, 4);
    c.fill_outlined(bar, pole_paint(cx - 4 - kPostXAdjust, cx + 4 + kPostXAdjust), 0x3A3A3A, 1.0f);
}

void paint_corner_flag(int, Canvas& c) {
    const float px = 6, top = 6, ground = 62;
    c.fill_outlined(polygon({{px + 1, top}, {px + 22, top + 5}, {px + 20, top + 11}, {px + 1, top + 16}}),
                    linear({px, 0}, rgba(0xFF3B2F), {px + 22, 0}, rgba(0xFFD23F)), 0x202020, 1.0f);
    c.fill_outlined(rounded_rect(px - 1.6f, top - 1, px + 1.6f, ground, 1.6f), 0xF4F4F4, 0x303030, 1.0f);
    c.fill(ellipse({px, ground - 1}, 4.5f, 1.6f), 0x000000, 0.35f);
}

// A painted "2", about 30 x 52, for the field letters.
std::vector<Vec2> digit_two(float x, float y) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 14; ++i) {
        float a = (200.0f + 190.0f * i / 14.0f) * 3.14159265f / 180.0f;
        pts.push_back({x + 15 + 11 * std::cos(a), y + 15 + 11 * std::sin(a)});
    }
    pts.push_back({x + 5, y + 46});
    pts.push_back({x + 27, y + 46});
    return pts;
}

void paint_field_letters(int frame, Canvas& c) {
    // Lean the figures with the 22-metre line they stand on.
    const float cy = c.height() / 2.0f;
    const float skew = frame == 1 ? 1.0f / 24.0f : -1.0f / 24.0f;
    Path p;
    p.add(stroke(digit_two(13, 10), 7));
    p.add(stroke(digit_two(51, 10), 7));
    p.transform([&](Vec2 v) { return Vec2{v.x - (v.y - cy) * skew, v.y}; });
    c.fill(p, 0xFFFFFF, 0.88f);
}

void paint_line(int, Canvas& c) { c.fill(rect(0, 0.5f, float(c.width()), c.height() - 0.5f), 0xFFFFFF, 0.92f); }

void paint_ball(int frame, Canvas& c) {
    draw_rugby_ball(c, {c.width() / 2.0f, c.height() / 2.0f}, 0, 1.0f, frame / 8.0f);
}

void paint_soft_ellipse(Canvas& c, float rx, float ry, float alpha) {
    Vec2 m{c.width() / 2.0f, c.height() / 2.0f};
    Path e = ellipse(m, rx, ry);
    c.fill(e, [=](float x, float y) {
        float dx = (x - m.x) / rx, dy = (y - m.y) / ry;
        float t = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        return RGBA{0, 0, 0, alpha * std::min(1.0f, t * 2.2f)};
    });
}

void paint_ground_ball(int frame, Canvas& c) {
    if (frame == 0) {
        paint_soft_ellipse(c, 14, 5.5f, 0.4f);
        return;
    }
    // Held: a ring at the carrier's feet shows who has the ball.
    Vec2 m{c.width() / 2.0f, c.height() / 2.0f};
    c.fill(ellipse(m, 27, 9.5f), 0xFFE14D, 0.18f);
    Path ring = ellipse(m, 28, 10.5f);
    ring.add_hole(ellipse(m, 25, 8).contours[0]);
    c.fill(ring, 0xFFE14D, 0.85f);
}

void paint_target(int, Canvas& c) {
    Vec2 m{c.width() / 2.0f, c.height() / 2.0f};
    auto ring = [&](float rx, float ry, float w, rt::Color col, float a) {
        Path r = ellipse(m, rx + w / 2, ry + w / 2);
        r.add_hole(ellipse(m, rx - w / 2, ry - w / 2).contours[0]);
        c.fill(r, col, a);
    };
    ring(23, 10, 5.5f, 0x000000, 0.35f);
    ring(23, 10, 3, 0xFFFFFF, 0.95f);
    ring(10, 4.5f, 2.5f, 0xFFE14D, 0.95f);
    for (int i = 0; i < 4; ++i) {
        float a = i * 3.14159265f / 2;
        Vec2 d{std::cos(a), std::sin(a) * 0.45f};
        c.fill(stroke({m + d * 14, m + d * 20}, 2.4f), 0xFFFFFF, 0.95f);
    }
}

}  // namespace

void register_field_images(rt::Assets& assets) {
    add_sprite(assets, "spr_RugbyBall", 8, 36, 24, 18, 12, {5, 4, 31, 20}, paint_ball);
    add_centred(assets, "spr_BallShadow", 1, 32, 14, [](int, Canvas& c) { paint_soft_ellipse(c, 15, 6, 0.45f); });
    add_sprite(assets, "spr_Ball", 2, 64, 24, 32, 12, {20, 0, 44, 24}, paint_ground_ball);
    add_centred(assets, "spr_Target", 1, 56, 28, paint_target);
    add_sprite(assets, "spr_GoalPost", 8, kPostW, kPostH, kPostW / 2.0f, kPostH - 4.0f,
               {kPostW / 2.0f - 5, 10, kPostW / 2.0f + 5, kPostH - 4.0f}, paint_post);
    add_centred(assets, "spr_Crossbar", 1, 40, 264, paint_crossbar);
    add_sprite(assets, "spr_CornerFlag", 1, 32, 64, 6, 62, {2, 4, 30, 62}, paint_corner_flag);
    add_centred(assets, "spr_FieldLetters", 2, 104, 72, paint_field_letters);
    add_centred(assets, "spr_Line", 1, kLineW, kLineH, paint_line);
}

}  // namespace art
