// Backgrounds: the 22 field backgrounds (bg_4 .. bg_25) and the three menu
// backgrounds (bg_0 .. bg_2).
//
// A field background is one 1200 x 1400 tile, the full height of the field
// scene, repeated along x from the scene origin (three tiles cover the
// 3600-wide pitch; 6.7 MB of texture instead of 20 MB for one image). It is
// seamless along x: stripe widths divide the tile, the noise wraps, and
// anything drawn near an edge is drawn again one tile over. The top 100
// pixels, above the far touch line, are the stadium: sky or roof, a stand
// full of fans in the home team's colours, and a row of advertising boards.
// Each team's ground differs in light (roof, day, dusk, night), in the
// mowing pattern, in how sun-dried the grass is and in its colours.
#include <cmath>
#include <string>

#include "art/figure.h"
#include "art/kits.h"
#include "art/sizes.h"
#include "art/sprite_kit.h"
#include "art/text.h"

namespace art {

namespace {

constexpr int kTileW = kFieldTileW, kTileH = kFieldTileH;

enum class Sky { Roof, Day, Dusk, Night };
enum class Mowing { Stripes, Checks, Diagonal };

struct Ground {
    rt::Color grass;
    int stripe;  // divides half the tile, so stripes repeat seamlessly
    Mowing mowing;
    Sky sky;
    float dry;    // 0 lush .. 1 sun-dried
    float crowd;  // share of seats taken
};

// By team row; the last entry is the neutral ground (bg_4).
constexpr Ground kGrounds[kTeamCount + 1] = {
    {0x4E9A3A, 100, Mowing::Stripes, Sky::Day, 0.35f, 0.85f},   // ARG
    {0x5AA03C, 150, Mowing::Diagonal, Sky::Day, 0.5f, 0.8f},    // AUS
    {0x4C8C3A, 100, Mowing::Checks, Sky::Roof, 0.1f, 0.75f},    // CAN
    {0x3F8A35, 120, Mowing::Stripes, Sky::Roof, 0.0f, 0.95f},   // ENG
    {0x5AAA3E, 100, Mowing::Stripes, Sky::Day, 0.2f, 0.8f},     // FIJ
    {0x43913A, 150, Mowing::Checks, Sky::Night, 0.0f, 0.95f},   // FRA
    {0x2F8A33, 100, Mowing::Stripes, Sky::Dusk, 0.0f, 0.9f},    // IRL
    {0x4F9638, 120, Mowing::Diagonal, Sky::Day, 0.3f, 0.8f},    // ITA
    {0x47943C, 100, Mowing::Checks, Sky::Night, 0.0f, 0.9f},    // JPN
    {0x2E7F32, 150, Mowing::Stripes, Sky::Roof, 0.0f, 0.95f},   // NZL
    {0x56A23E, 100, Mowing::Diagonal, Sky::Day, 0.2f, 0.75f},   // SAM
    {0x3A8535, 100, Mowing::Checks, Sky::Dusk, 0.0f, 0.9f},     // SCO
    {0x5E9A3A, 120, Mowing::Stripes, Sky::Day, 0.6f, 0.9f},     // SAF
    {0x56A03C, 150, Mowing::Diagonal, Sky::Dusk, 0.3f, 0.75f},  // TON
    {0x4A9A3C, 100, Mowing::Checks, Sky::Night, 0.1f, 0.8f},    // USA
    {0x328833, 120, Mowing::Stripes, Sky::Roof, 0.0f, 1.0f},    // WAL
    {0x67A040, 100, Mowing::Diagonal, Sky::Day, 0.7f, 0.7f},    // ZIM
    {0x4E9A3A, 150, Mowing::Checks, Sky::Dusk, 0.2f, 0.85f},    // WAR
    {0x3A8C36, 120, Mowing::Stripes, Sky::Night, 0.0f, 0.95f},  // LIO
    {0x418F38, 100, Mowing::Checks, Sky::Roof, 0.1f, 0.85f},    // BAR
    {0x4B963B, 150, Mowing::Diagonal, Sky::Night, 0.1f, 0.9f},  // VAS
    {0x48923A, 100, Mowing::Stripes, Sky::Day, 0.2f, 0.7f},     // neutral
};

const char* const kAdWords[] = {"TRYLINE SEVENS", "KICK OFF",  "SEVEN A SIDE", "GO FOR THE LINE",
                                "SIDESTEP",       "OFFLOAD",   "BREAKAWAY",    "DROP GOAL",
                                "THE 22 CLUB",    "FULL TIME", "TOUCH LINE",   "GAIN LINE"};

// Stadium band heights.
constexpr float kSkyBottom = 16, kStandBottom = 72, kWallBottom = 76, kBoardBottom = 97;

RGBA shade_rgba(RGBA c, float f) { return f < 0 ? mix(c, RGBA{0, 0, 0, c.a}, -f) : mix(c, RGBA{1, 1, 1, c.a}, f); }

void paint_grass(Canvas& c, const Ground& g, uint32_t seed) {
    // The grass colour drifts toward straw as it dries out.
    RGBA base = mix(rgba(g.grass), rgba(0x9AA04A), g.dry * 0.45f);
    const int w = c.width(), h = c.height();
    for (int y = int(kBoardBottom); y < h; ++y) {
        // Far grass is a touch paler: a little air between the viewer and the far side.
        float haze = 0.06f * (1.0f - float(y) / h);
        for (int x = 0; x < w; ++x) {
            bool light = false;
            switch (g.mowing) {
                case Mowing::Stripes: light = (x / g.stripe) % 2 == 0; break;
                case Mowing::Checks: light = ((x / g.stripe) + (y / 100)) % 2 == 0; break;
                case Mowing::Diagonal: {
                    int d = int(std::floor((x + y * 0.5f) / g.stripe));
                    light = ((d % 2) + 2) % 2 == 0;
                    break;
                }
            }
            float blotch = value_noise(float(x), float(y), 150, seed, w) - 0.5f;
            float patch = value_noise(float(x), float(y), 37.5f, seed + 1, w) - 0.5f;
            float grain = hash01(x, y, seed + 2) - 0.5f;
            float f = (light ? 0.07f : -0.05f) + blotch * 0.10f + patch * 0.05f + grain * 0.06f + haze;
            RGBA col = shade_rgba(base, f);
            // Dry patches where the noise is high.
            if (g.dry > 0) col = mix(col, rgba(0xB8AE62), std::clamp((blotch - 0.18f) * 3, 0.0f, 1.0f) * g.dry * 0.5f);
            col.a = 1;
            c.set(x, y, col);
        }
    }
}

void paint_sky(Canvas& c, const Ground& g, uint32_t seed) {
    const float w = float(c.width());
    switch (g.sky) {
        case Sky::Roof:
            c.fill(rect(0, 0, w, kSkyBottom), linear({0, 0}, rgba(0x1A1D23), {0, kSkyBottom}, rgba(0x343A44)));
            for (int i = 0; i < 20; ++i) c.fill(circle({30.0f + i * 60, 9}, 2.2f), 0xFFF4D0, 0.9f);
            break;
        case Sky::Day: {
            c.fill(rect(0, 0, w, kSkyBottom), linear({0, 0}, rgba(0x7DBCEB), {0, kSkyBottom}, rgba(0xCDE6F7)));
            Rng rng(seed);
            for (int i = 0; i < 6; ++i) {
                float x = rng.uniform(0, w), y = rng.uniform(3, 10);
                for (float dx : {-w, 0.0f, w}) c.fill(ellipse({x + dx, y}, rng.uniform(20, 40), 4), 0xFFFFFF, 0.7f);
            }
            break;
        }
        case Sky::Dusk:
            c.fill(rect(0, 0, w, kSkyBottom), linear({0, 0}, rgba(0x6E58A0), {0, kSkyBottom}, rgba(0xF29A5C)));
            break;
        case Sky::Night:
            c.fill(rect(0, 0, w, kSkyBottom), linear({0, 0}, rgba(0x080C22), {0, kSkyBottom}, rgba(0x1C2A55)));
            break;
    }
}

void paint_stand(Canvas& c, const Ground& g, const Kit& kit, uint32_t seed) {
    const float w = float(c.width());
    rt::Color seat = shade(kit.jersey, -0.45f);
    c.fill(rect(0, kSkyBottom, w, kStandBottom),
           linear({0, kSkyBottom}, rgba(shade(seat, -0.3f)), {0, kStandBottom}, rgba(seat)));
    // Rows of seats and the aisle steps.
    for (float y = kSkyBottom + 4; y < kStandBottom; y += 7) c.fill(rect(0, y, w, y + 1), 0x000000, 0.25f);
    for (float x = 110; x < w; x += 240) c.fill(rect(x, kSkyBottom, x + 9, kStandBottom), 0x9A9EA6, 0.55f);
    // The fans: a body and a head each, most in the home colours.
    Rng rng(seed);
    const rt::Color casual[] = {0x2B2B2B, 0x4A5A7A, 0xD8D8D8, 0x8A3A3A, 0x3A6A4A, 0xC8A040, 0x6A4A8A};
    const rt::Color skins[] = {0xF2D0B0, 0xD9A27C, 0xA86F4C, 0x6E4429};
    for (float y = kSkyBottom + 9; y < kStandBottom - 2; y += 7) {
        for (float x = 2; x < w; x += 6.0f) {
            if (rng.uniform() > g.crowd) {
                rng.next();
                continue;
            }
            float jx = x + rng.uniform(-1.5f, 1.5f), jy = y + rng.uniform(-1, 1);
            float r = rng.uniform();
            rt::Color shirt = r < 0.35f ? kit.jersey : r < 0.55f ? kit.trim : casual[rng.below(7)];
            rt::Color skin = skins[rng.below(4)];
            bool cheering = rng.uniform() < 0.08f;
            for (float dx : {-w, 0.0f, w}) {
                if (jx + dx < -8 || jx + dx > w + 8) continue;
                c.fill(rounded_rect(jx + dx - 2.4f, jy - 3, jx + dx + 2.4f, jy + 3, 1.5f), shirt);
                c.fill(circle({jx + dx, jy - 4.5f}, 1.9f), skin);
                if (cheering) c.fill(stroke({{jx + dx + 2, jy - 2}, {jx + dx + 3.5f, jy - 7.5f}}, 1.2f), skin);
            }
        }
    }
    // A few flags waved in the crowd.
    for (int i = 0; i < 9; ++i) {
        float x = rng.uniform(0, w), y = rng.uniform(kSkyBottom + 6, kStandBottom - 10);
        for (float dx : {-w, 0.0f, w}) {
            c.fill(rect(x + dx, y, x + dx + 1, y + 12), 0x303030);
            c.fill(rect(x + dx + 1, y, x + dx + 12, y + 4), kit.jersey);
            c.fill(rect(x + dx + 1, y + 4, x + dx + 12, y + 8), kit.trim);
        }
    }
    if (g.sky == Sky::Night) {
        // Floodlight glow over the stand.
        for (float x = 150; x < w; x += 300)
            c.fill(circle({x, 0}, 90), radial({x, 0}, 90, {1, 1, 0.9f, 0.35f}, {1, 1, 0.9f, 0}));
    }
    c.fill(rect(0, kStandBottom, w, kWallBottom), 0x15171C);
}

void paint_boards(Canvas& c, const Kit& kit, int variant) {
    const float w = float(c.width());
    const float bw = 200;
    struct Scheme {
        rt::Color bg, fg;
    };
    const Scheme schemes[] = {{kit.jersey, kit.trim}, {0x15171C, 0xFFD23F}, {0xF4F4F4, 0x15171C},
                              {0xFF7300, 0xFFFFFF},   {0x1D4FB8, 0xFFFFFF}, {kit.trim, kit.jersey}};
    c.fill(rect(0, kWallBottom, w, kBoardBottom), 0x0E0F12);  // the gaps between boards
    for (int i = 0; i < int(w / bw); ++i) {
        const Scheme& s = schemes[(i + variant) % 6];
        rt::Color fg = s.fg;
        // A board whose lettering would vanish into its ground gets white or black letters.
        auto luma = [](rt::Color col) { return 0.3f * rt::red(col) + 0.59f * rt::green(col) + 0.11f * rt::blue(col); };
        if (std::fabs(luma(fg) - luma(s.bg)) < 60) fg = luma(s.bg) > 128 ? 0x15171C : 0xFFFFFF;
        float x0 = i * bw + 1, x1 = (i + 1) * bw - 1;
        c.fill(rect(x0, kWallBottom, x1, kBoardBottom),
               linear({0, kWallBottom}, rgba(shade(s.bg, 0.12f)), {0, kBoardBottom}, rgba(shade(s.bg, -0.12f))));
        const char* word = kAdWords[(i * 5 + variant * 3) % (sizeof(kAdWords) / sizeof(kAdWords[0]))];
        c.clip(x0, kWallBottom, x1, kBoardBottom);
        c.fill(text_path(Face::Bebas, word, 12, (x0 + x1) / 2, kBoardBottom - 5, 0.5f), fg);
        c.unclip();
    }
    // The boards' shadow on the grass.
    c.fill(rect(0, kBoardBottom, w, kBoardBottom + 8),
           linear({0, kBoardBottom}, {0, 0, 0, 0.35f}, {0, kBoardBottom + 8}, {0, 0, 0, 0}));
}

void paint_field(Canvas& c, int team) {
    const bool neutral = team < 0 || team >= kTeamCount;
    const Ground& g = kGrounds[neutral ? kTeamCount : team];
    const Kit kit = neutral ? Kit{0x5A6A80, 0x2A2A2A, 0x5A6A80, 0xD0D4DA} : home_kit(team);
    const uint32_t seed = 1000u + uint32_t(neutral ? 99 : team) * 31u;
    paint_grass(c, g, seed);
    paint_sky(c, g, seed);
    paint_stand(c, g, kit, seed + 5);
    paint_boards(c, kit, neutral ? 0 : team);
}

// --- menu backgrounds ----------------------------------------------------------

void vignette(Canvas& c, float strength) {
    const float w = float(c.width()), h = float(c.height());
    c.fill(rect(0, 0, w, h), [=](float x, float y) {
        float dx = (x - w / 2) / (w / 2), dy = (y - h / 2) / (h / 2);
        float d = std::clamp(std::sqrt(dx * dx + dy * dy) - 0.45f, 0.0f, 1.0f);
        return RGBA{0, 0, 0, d * strength};
    });
}

// A floodlit stadium at night, the pitch running away to the posts.
void paint_menu_night(Canvas& c) {
    const float w = float(c.width()), h = float(c.height());
    const float horizon = h * 0.5f;
    c.fill(rect(0, 0, w, h), linear({0, 0}, rgba(0x070A1C), {0, horizon}, rgba(0x2A2456)));
    Rng rng(7);
    for (int i = 0; i < 90; ++i)
        c.fill(circle({rng.uniform(0, w), rng.uniform(0, horizon * 0.6f)}, rng.uniform(0.6f, 1.4f)), 0xFFFFFF,
               rng.uniform(0.3f, 0.9f));
    // Stands: a dark bowl sprinkled with the lights of the crowd.
    c.fill(polygon({{0, horizon - 150},
                    {w * 0.25f, horizon - 70},
                    {w * 0.75f, horizon - 70},
                    {w, horizon - 150},
                    {w, horizon + 40},
                    {0, horizon + 40}}),
           0x121428);
    for (int i = 0; i < 1400; ++i) {
        float x = rng.uniform(0, w), t = rng.uniform();
        float top = horizon - 70 - 80 * std::pow(std::fabs(x / w - 0.5f) * 2, 2.0f);
        float y = top + t * (horizon + 30 - top);
        c.fill(circle({x, y}, 1.1f), rng.uniform() < 0.5f ? 0xFFD9A0 : 0x8FA8FF, rng.uniform(0.2f, 0.7f));
    }
    // Floodlight towers with their glare.
    for (float x : {w * 0.12f, w * 0.88f}) {
        c.fill(rect(x - 4, horizon - 260, x + 4, horizon - 40), 0x0A0B14);
        c.fill(rounded_rect(x - 46, horizon - 300, x + 46, horizon - 250, 6), 0x1A1C28);
        for (int k = 0; k < 8; ++k) c.fill(circle({x - 36 + k * 10.3f, horizon - 275}, 4), 0xFFFBE8);
        c.fill(circle({x, horizon - 275}, 260),
               radial({x, horizon - 275}, 260, {1, 0.97f, 0.85f, 0.45f}, {1, 0.97f, 0.85f, 0}));
    }
    c.fill(rect(0, horizon + 38, w, h), 0x0E1118);
    // The pitch in perspective, mown in bands that run to the far end.
    Path pitch = polygon({{w * 0.3f, horizon + 40}, {w * 0.7f, horizon + 40}, {w * 1.25f, h}, {-w * 0.25f, h}});
    c.fill(pitch, [=](float x, float y) {
        float t = (y - (horizon + 40)) / (h - horizon - 40);
        float span = 0.4f + 1.1f * t;
        float u = (x - w * 0.5f) / (w * span) + 0.5f;
        bool light = int(std::floor(u * 12)) % 2 == 0;
        RGBA g = rgba(light ? 0x3F8F3C : 0x347F33);
        return mix(g, RGBA{0.05f, 0.1f, 0.05f, 1}, 0.45f * (1 - t));
    });
    // Far goal posts.
    float px = w * 0.5f, base = horizon + 44;
    c.fill(rect(px - 46, base - 110, px - 42, base), 0xEDEDED);
    c.fill(rect(px + 42, base - 110, px + 46, base), 0xEDEDED);
    c.fill(rect(px - 46, base - 48, px + 46, base - 44), 0xEDEDED);
    vignette(c, 0.8f);
}

// Close over the grass: mown diagonals, a chalk corner and a ball at rest.
void paint_menu_grass(Canvas& c) {
    const float w = float(c.width()), h = float(c.height());
    for (int y = 0; y < int(h); ++y)
        for (int x = 0; x < int(w); ++x) {
            bool light = int(std::floor((x + y) / 160.0f)) % 2 == 0;
            float n = fbm(float(x), float(y), 120, 3, 91) - 0.5f;
            float grain = hash01(x, y, 92) - 0.5f;
            RGBA g = shade_rgba(rgba(light ? 0x4C9A3E : 0x3F8836), n * 0.16f + grain * 0.08f);
            g.a = 1;
            c.set(x, y, g);
        }
    c.fill(rect(0, h * 0.72f, w, h * 0.72f + 14), 0xF4F4F4, 0.85f);
    c.fill(rect(w * 0.2f, 0, w * 0.2f + 14, h * 0.72f + 14), 0xF4F4F4, 0.85f);
    // The ball and its shadow.
    Canvas ball(520, 360);
    ball.fill(ellipse({270, 260}, 210, 50), 0x000000, 0.35f);
    draw_rugby_ball(ball, {260, 180}, 16, 16.0f, 0.1f);
    c.draw(ball, int(w * 0.58f), int(h * 0.38f));
    vignette(c, 0.85f);
    c.fill(rect(0, 0, w, h), 0x000000, 0.2f);
}

// Bold diagonal slashes in the game's orange over a dark ground, with
// halftone dots and the outline of a set of posts.
void paint_menu_slash(Canvas& c) {
    const float w = float(c.width()), h = float(c.height());
    c.fill(rect(0, 0, w, h), linear({0, 0}, rgba(0x1C1E26), {w, h}, rgba(0x0E0F14)));
    auto slash = [&](float x, float width, rt::Color col, float a) {
        c.fill(polygon({{x, 0}, {x + width, 0}, {x + width - h * 0.5f, h}, {x - h * 0.5f, h}}), col, a);
    };
    slash(w * 0.48f, 220, 0xFF7300, 0.9f);
    slash(w * 0.48f + 250, 40, 0xFF7300, 0.7f);
    slash(w * 0.48f + 320, 14, 0xFFD23F, 0.8f);
    slash(w * 0.1f, 70, 0xD7262E, 0.5f);
    // Halftone dots fading toward the top-left.
    for (float y = 10; y < h; y += 18)
        for (float x = 10; x < w; x += 18) {
            float t = std::clamp((x / w + y / h) * 0.6f - 0.2f, 0.0f, 1.0f);
            if (t > 0.02f) c.fill(circle({x, y}, 4.5f * t), 0xFFFFFF, 0.07f);
        }
    // Posts.
    float px = w * 0.78f, base = h * 0.92f;
    Path posts = rect(px - 90, base - 420, px - 80, base);
    posts.add(rect(px + 80, base - 420, px + 90, base));
    posts.add(rect(px - 90, base - 170, px + 90, base - 160));
    c.fill(stroke_path(posts, 4), 0xFFFFFF, 0.35f);
    vignette(c, 0.7f);
}

}  // namespace

void register_backgrounds(rt::Assets& assets) {
    add_background(assets, "bg_0", kMenuBgW, kMenuBgH, paint_menu_night);
    add_background(assets, "bg_1", kMenuBgW, kMenuBgH, paint_menu_grass);
    add_background(assets, "bg_2", kMenuBgW, kMenuBgH, paint_menu_slash);
    // Background number n shows the ground of the team whose match uses it.
    add_background(assets, "bg_4", kTileW, kTileH, [](Canvas& c) { paint_field(c, -1); });
    for (int n = 5; n <= 25; ++n) {
        int team = n == 12 ? 8 : n == 13 ? 7 : n - 5;
        add_background(assets, "bg_" + std::to_string(n), kTileW, kTileH, [team](Canvas& c) { paint_field(c, team); });
    }
}

}  // namespace art
