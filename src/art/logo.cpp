// The title logo: "TRYLINE" in big slanted capitals, hot yellow to orange
// with a heavy dark outline, over a tilted ball, and "SEVENS" in white on a
// red ribbon below. It pulses on the title screen, so it stays bold at any
// scale between 0.95 and 1.05.
#include <cmath>
#include <string>

#include "art/figure.h"
#include "art/sprite_kit.h"
#include "art/text.h"

namespace art {

namespace {

constexpr int kLogoW = 760, kLogoH = 300;
constexpr rt::Color kInk = 0x141418;

// Letters placed one by one, spread by `tracking` pixels.
Path spaced(const std::string& word, float cap, float centre_x, float baseline, float tracking) {
    float total = 0;
    for (char ch : word) total += text_width(Face::Bebas, std::string(1, ch), cap) + tracking;
    total -= tracking;
    float x = centre_x - total / 2;
    Path out;
    for (char ch : word) {
        std::string s(1, ch);
        out.add(text_path(Face::Bebas, s, cap, x, baseline));
        x += text_width(Face::Bebas, s, cap) + tracking;
    }
    return out;
}

void italic(Path& p, float baseline, float slant) {
    p.transform([=](Vec2 v) { return Vec2{v.x - (v.y - baseline) * slant, v.y}; });
}

void paint_logo(int, Canvas& c) {
    // Speed lines trailing to the left.
    for (int i = 0; i < 3; ++i) {
        float y = 92 + i * 30.0f;
        c.fill(capsule({40.0f + i * 18, y}, 2.5f, {150.0f + i * 10, y}, 5), 0xFFFFFF, 0.55f - i * 0.12f);
    }
    draw_rugby_ball(c, {628, 92}, 28, 7.0f, 0.1f);

    const float base = 182;
    Path word = spaced("TRYLINE", 136, kLogoW / 2.0f, base, 6);
    italic(word, base, 0.16f);
    Path thick = word;
    thick.add(stroke_path(word, 22));
    Path shadow = thick;
    shadow.translate(5, 7);
    c.fill(shadow, 0x000000, 0.45f);
    c.fill(thick, kInk);
    Path rim = word;
    rim.add(stroke_path(word, 6));
    c.fill(rim, 0xFFFFFF);
    c.fill(word, linear({0, base - 136}, rgba(0xFFF06A), {0, base}, rgba(0xFF6A00)));
    // A shine across the top half of the letters.
    c.clip(0, 0, float(kLogoW), base - 92);
    c.fill(word, 0xFFFFFF, 0.25f);
    c.unclip();

    // The ribbon with its folded ends.
    const float y0 = 204, y1 = 262, x0 = 200, x1 = 560;
    c.fill(polygon(
               {{x0 - 40, y0 + 12}, {x0 + 10, y0 + 12}, {x0 + 10, y1 + 12}, {x0 - 40, y1 + 12}, {x0 - 22, y0 + 42}}),
           0x8E0B1F);
    c.fill(polygon(
               {{x1 + 40, y0 + 12}, {x1 - 10, y0 + 12}, {x1 - 10, y1 + 12}, {x1 + 40, y1 + 12}, {x1 + 22, y0 + 42}}),
           0x8E0B1F);
    Path ribbon = polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    c.fill_outlined(ribbon, linear({0, y0}, rgba(0xE8283C), {0, y1}, rgba(0xB3102A)), kInk, 4);
    Path sevens = spaced("SEVENS", 40, kLogoW / 2.0f, y1 - 9, 14);
    italic(sevens, y1 - 9, 0.16f);
    c.fill(stroke_path(sevens, 5), kInk);
    c.fill(sevens, 0xFFFFFF);
}

}  // namespace

void register_logo_image(rt::Assets& assets) { add_centred(assets, "spr_Logo", 1, kLogoW, kLogoH, paint_logo); }

}  // namespace art
