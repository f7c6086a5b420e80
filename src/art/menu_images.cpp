// Menu images: star player portraits, team ball emblems, map pointers, the
// option and social icons, the guide's hand and the credits pictures.
//
// The icons share one look (a coloured disc or tile with a white rim and a
// white glyph) so that they read as one family on the dark menu panels.
#include <cmath>

#include "art/figure.h"
#include "art/sizes.h"
#include "art/sprite_kit.h"
#include "art/text.h"

namespace art {

namespace {

constexpr rt::Color kInk = 0x141418;

// --- star players ------------------------------------------------------------

// The special teams (rows 17 to 20) are invitation sides: their star players
// stand in a gold glow and wear a gold star, so a challenge's opponent never
// passes for a national team.
constexpr int kFirstSpecialTeam = 17;
constexpr rt::Color kGold = 0xF2C230;

void paint_star(int team, Canvas& c) {
    Kit kit = home_kit(team);
    const bool special = team >= kFirstSpecialTeam;
    // A glow in the team's second colour behind the portrait.
    rt::Color glow = special ? kGold : kit.trim != kit.jersey ? kit.trim : shade(kit.jersey, 0.4f);
    Vec2 m{128, 120};
    RGBA g = rgba(glow, special ? 0.65f : 0.5f), g0 = rgba(glow, 0);
    c.fill(circle(m, 120), radial(m, 120, g, g0));
    // Breaking through: the ball tucked away, the free arm up to fend.
    Pose pose = player_pose(22);
    pose.lean = 8;
    pose.head = -8;
    pose.near_arm = {112, 128};
    pose.far_arm = {-8, 84};
    pose.lift = 0;
    draw_figure(c, {kit, home_pattern(team), player_look(team * 7)}, pose, {104, 352}, 2.35f);
    if (special) c.fill_outlined(star({100, 116}, 11, 4.6f, 5), kGold, kInk, 1.8f);  // the invitation badge
    // The legs run off the card; fade them into the panel.
    c.multiply_alpha([](int, int y) { return y < 196 ? 1.0f : (250.0f - y) / 54.0f; });
}

// --- team ball emblems ---------------------------------------------------------

void paint_team_ball(int frame, Canvas& c) {
    const Vec2 m{32, 24};
    const float rx = 27, ry = 17, tilt = 20;
    Path ball = ellipse(m, rx, ry, -tilt);
    auto local = [=](float x, float y) { return rotate(Vec2{x, y} - m, tilt); };  // ball coordinates
    Paint paint;
    if (frame == 21) {
        // The World emblem: a globe of a ball.
        paint = [=](float x, float y) {
            float n = fbm(x, y, 10, 3, 31);
            return n > 0.55f ? rgba(0x5DAA4C) : rgba(0x2A74C8);
        };
    } else {
        int team = std::clamp(frame, 0, kTeamCount - 1);
        Kit kit = home_kit(team);
        Pattern p = home_pattern(team);
        RGBA j = rgba(kit.jersey), t = rgba(kit.trim);
        paint = [=](float x, float y) {
            Vec2 l = local(x, y);
            bool trim = false;
            switch (p) {
                case Pattern::Hoops: trim = int(std::floor((l.x + rx) / 9)) % 2 == 1; break;
                case Pattern::Band: trim = std::fabs(l.x) < 5; break;
                case Pattern::Sash: trim = std::fabs(l.y - l.x * 0.55f) < 4; break;
                case Pattern::Vee: trim = std::fabs(l.y + std::fabs(l.x) * 0.5f - 5) < 2.6f; break;
                case Pattern::Plain: trim = std::fabs(l.x) > 20; break;
            }
            return trim ? t : j;
        };
    }
    c.fill_outlined(ball, paint, kInk, 2.0f);
    // A seam along the ball and a shine.
    std::vector<Vec2> seam;
    for (int i = 0; i <= 10; ++i) {
        float x = -0.8f * rx + 1.6f * rx * i / 10;
        seam.push_back(m + rotate({x, -2.5f * std::sqrt(std::max(0.0f, 1 - x * x / (rx * rx)))}, -tilt));
    }
    c.fill(stroke(seam, 1.2f), frame == 21 ? 0xF2C230 : 0xFFFFFF, 0.7f);
    c.fill(ellipse(m + rotate({-6, -8}, -tilt), 10, 3.5f, -tilt), 0xFFFFFF, 0.35f);
    if (frame >= kFirstSpecialTeam && frame < kTeamCount) c.fill_outlined(star({11, 13}, 7, 3, 5), kGold, kInk, 1.4f);
    // The code, small, so emblems are told apart in a row.
    std::string code = frame == 21 ? "WORLD" : team_code(std::clamp(frame, 0, kTeamCount - 1));
    float cap = frame == 21 ? 9.0f : 11.0f;
    Path txt = text_path(Face::Bebas, code, cap, m.x, m.y + cap / 2, 0.5f);
    c.fill(stroke_path(txt, 3.0f), kInk, 0.9f);
    c.fill(txt, 0xFFFFFF);
}

// --- map pointers --------------------------------------------------------------

void paint_pointer(int frame, Canvas& c) {
    rt::Color col = frame == 0 ? 0xFFD23F : 0xFF3B2F;
    Vec2 head{16, 14};
    Path pin = circle(head, 12);
    pin.add(polygon({{6, 21}, {26, 21}, {16, 42}}));
    c.fill(ellipse({16, 42}, 6, 2), 0x000000, 0.35f);
    c.fill_outlined(pin, linear({4, 2}, rgba(shade(col, 0.3f)), {28, 40}, rgba(shade(col, -0.2f))), kInk, 1.6f);
    c.fill(circle(head, 5), 0xFFFFFF);
}

// --- round icons ----------------------------------------------------------------

void disc(Canvas& c, Vec2 m, float r, rt::Color col) {
    c.fill(circle(m + Vec2{0, 2}, r + 2), 0x000000, 0.35f);
    c.fill(circle(m, r + 2), 0xFFFFFF);
    c.fill(circle(m, r - 2),
           radial(m - Vec2{r * 0.3f, r * 0.4f}, r * 1.6f, rgba(shade(col, 0.25f)), rgba(shade(col, -0.25f))));
}

void paint_option_icon(int frame, Canvas& c) {
    Vec2 m{48, 48};
    switch (frame) {
        case 0:  // credits: a star
            disc(c, m, 42, 0x7B4DD8);
            c.fill(star(m + Vec2{0, 2}, 26, 11, 5), 0xFFFFFF);
            break;
        case 1: {  // language: a globe
            disc(c, m, 42, 0x2F6FD6);
            Path g = circle(m, 24);
            g.add_hole(circle(m, 20).contours[0]);
            c.fill(g, 0xFFFFFF);
            Path meridian = ellipse(m, 10, 22);
            meridian.add_hole(ellipse(m, 7, 21).contours[0]);
            c.fill(meridian, 0xFFFFFF);
            c.fill(rect(m.x - 22, m.y - 1.5f, m.x + 22, m.y + 1.5f), 0xFFFFFF);
            c.fill(rect(m.x - 19, m.y - 12.5f, m.x + 19, m.y - 9.5f), 0xFFFFFF);
            c.fill(rect(m.x - 19, m.y + 9.5f, m.x + 19, m.y + 12.5f), 0xFFFFFF);
            break;
        }
        case 2:  // quit: the power sign
            disc(c, m, 42, 0xD83A2E);
            c.fill(ring_sector(m + Vec2{0, 3}, 16, 23, 35, 325), 0xFFFFFF);
            c.fill(rounded_rect(m.x - 3.5f, m.y - 26, m.x + 3.5f, m.y + 2, 3.5f), 0xFFFFFF);
            break;
        case 4:    // difficulty, easy: a gauge turned low
        case 5: {  // difficulty, normal: the same gauge turned high
            const bool easy = frame == 4;
            disc(c, m, 42, easy ? 0x2A9D8F : 0xE8892B);
            const Vec2 hub = m + Vec2{0, 8};
            c.fill(ring_sector(hub, 20, 27, 270, 450), 0xFFFFFF);
            const float a = (easy ? -55.0f : 50.0f) * 3.14159265f / 180.0f;
            c.fill(capsule(hub, 5, hub + Vec2{std::sin(a) * 22, -std::cos(a) * 22}, 2.5f), 0xFFFFFF);
            break;
        }
        case 3:    // sounds on: a speaker and its waves
        case 8: {  // sounds off: the speaker, struck out
            const bool off = frame == 8;
            disc(c, m, 42, off ? 0x6B6B73 : 0x3AA655);
            c.fill(polygon({{28, 40}, {38, 40}, {52, 28}, {52, 68}, {38, 56}, {28, 56}}), 0xFFFFFF);
            if (off) {
                c.fill(capsule({58, 38}, 3, {72, 58}, 3), 0xFFFFFF);
                c.fill(capsule({72, 38}, 3, {58, 58}, 3), 0xFFFFFF);
            } else {
                c.fill(ring_sector({52, 48}, 8, 12, 45, 135), 0xFFFFFF);
                c.fill(ring_sector({52, 48}, 16, 20, 45, 135), 0xFFFFFF);
            }
            break;
        }
        default: {  // 6 music on, 7 music off: two quavers, struck through when off
            const bool off = frame == 7;
            disc(c, m, 42, off ? 0x6B6B73 : 0xD8479B);
            c.fill(ellipse({36, 62}, 8, 6, -20), 0xFFFFFF);
            c.fill(ellipse({62, 56}, 8, 6, -20), 0xFFFFFF);
            c.fill(rect(41, 28, 45, 62), 0xFFFFFF);
            c.fill(rect(67, 22, 71, 56), 0xFFFFFF);
            c.fill(polygon({{41, 28}, {71, 22}, {71, 30}, {41, 36}}), 0xFFFFFF);
            if (off) {
                const RGBA ring = rgba(0x6B6B73);
                c.fill(capsule({24, 24}, 5.5f, {72, 72}, 5.5f), solid(ring));
                c.fill(capsule({24, 24}, 3, {72, 72}, 3), 0xFFFFFF);
            }
            break;
        }
    }
}

void tile(Canvas& c, float x0, float y0, float x1, float y1, const Paint& p) {
    c.fill(rounded_rect(x0, y0 + 2, x1, y1 + 2, 20), 0x000000, 0.35f);
    c.fill(rounded_rect(x0 - 2, y0 - 2, x1 + 2, y1 + 2, 22), 0xFFFFFF);
    c.fill(rounded_rect(x0, y0, x1, y1, 20), p);
}

void paint_social_icon(int frame, Canvas& c) {
    switch (frame) {
        case 0: {  // Facebook: an f on blue
            tile(c, 8, 8, 88, 88, solid(0x1877F2));
            c.fill(ring_sector({62, 40}, 7, 16, 270, 360), 0xFFFFFF);
            c.fill(rect(46, 39, 55, 86), 0xFFFFFF);
            c.fill(rect(62, 24, 70, 33), 0xFFFFFF);
            c.fill(rect(37, 49, 66, 58), 0xFFFFFF);
            break;
        }
        case 1: {  // Instagram: a camera on a warm gradient
            tile(c, 8, 8, 88, 88, linear({8, 88}, rgba(0xF9A03F), {88, 8}, rgba(0x8134AF)));
            Path body = rounded_rect(24, 24, 72, 72, 14);
            body.add_hole(rounded_rect(29, 29, 67, 67, 10).contours[0]);
            c.fill(body, 0xFFFFFF);
            Path lens = circle({48, 48}, 12);
            lens.add_hole(circle({48, 48}, 7.5f).contours[0]);
            c.fill(lens, 0xFFFFFF);
            c.fill(circle({61, 35}, 3), 0xFFFFFF);
            break;
        }
        case 2: {  // a general share sign
            tile(c, 8, 8, 88, 88, solid(0x3AA655));
            c.fill(stroke({{62, 30}, {34, 48}, {62, 66}}, 5), 0xFFFFFF);
            for (Vec2 p : {Vec2{62, 30}, Vec2{34, 48}, Vec2{62, 66}}) c.fill(circle(p, 9), 0xFFFFFF);
            break;
        }
        case 3: {  // Twitter: a little bird on sky blue
            tile(c, 8, 8, 88, 88, solid(0x1DA1F2));
            Path bird = ellipse({46, 54}, 19, 12, -15);
            bird.add(circle({62, 40}, 9));
            bird.add(polygon({{68, 36}, {78, 33}, {71, 42}}));  // beak
            bird.add(polygon({{30, 52}, {20, 40}, {34, 46}}));  // tail
            bird.add(polygon({{34, 50}, {30, 30}, {50, 46}}));  // wing
            c.fill(bird, 0xFFFFFF);
            break;
        }
        default: {  // YouTube: a play button on red
            tile(c, 6, 20, 90, 76, solid(0xFF0000));
            c.fill(polygon({{40, 34}, {62, 48}, {40, 62}}), 0xFFFFFF);
            break;
        }
    }
}

// --- the guide's hand -------------------------------------------------------------

constexpr rt::Color kHandSkin = 0xF3C9A6;
constexpr rt::Color kCuff = 0x2F6FD6;

void hand_part(Canvas& c, Path p, rt::Color col) { c.fill_outlined(p, col, kInk, 1.8f); }

void paint_guide_hand(int frame, Canvas& c) {
    const Vec2 tip{40, 14};
    const float lean = frame == 3 ? -8.0f : -16.0f;
    const float s = frame == 0 ? 1.06f : 1.0f;
    auto X = [&](float x, float y) { return tip + rotate(Vec2{x, y} * s, lean); };
    auto cap = [&](float x0, float y0, float r0, float x1, float y1, float r1) {
        return capsule(X(x0, y0), r0 * s, X(x1, y1), r1 * s);
    };
    auto poly = [&](std::initializer_list<Vec2> pts) {
        std::vector<Vec2> v;
        for (Vec2 p : pts) v.push_back(X(p.x, p.y));
        return polygon(smooth(v, 2));
    };
    if (frame == 3) {
        // Thumbs up: the thumb's tip is the hand's point.
        hand_part(c, poly({{2, 74}, {40, 74}, {40, 104}, {2, 104}}), kCuff);
        c.fill(poly({{2, 76}, {40, 76}, {40, 82}, {2, 82}}), 0xFFFFFF);
        hand_part(c, poly({{-4, 30}, {40, 28}, {44, 56}, {40, 80}, {0, 80}, {-6, 56}}), kHandSkin);
        for (int i = 0; i < 4; ++i) hand_part(c, cap(10, 36 + i * 11.5f, 6, 38, 36 + i * 11.5f, 5.6f), kHandSkin);
        hand_part(c, cap(0, 7, 7.5f, 4, 36, 8.5f), kHandSkin);
    } else {
        float finger = frame == 2 ? 5.0f : 0.0f;  // pressing shortens the finger a little
        hand_part(c, poly({{-6, 92}, {36, 90}, {38, 122}, {-4, 124}}), kCuff);
        c.fill(poly({{-6, 93}, {36, 91}, {36.5f, 99}, {-5.5f, 101}}), 0xFFFFFF);
        hand_part(c, poly({{-9, 40}, {30, 34}, {37, 62}, {33, 94}, {0, 96}, {-11, 70}}), kHandSkin);
        hand_part(c, cap(10, 44, 7, 25, 47, 7), kHandSkin);
        hand_part(c, cap(12, 58, 6.8f, 29, 59, 6.8f), kHandSkin);
        hand_part(c, cap(13, 72, 6.2f, 28, 72, 6.2f), kHandSkin);
        hand_part(c, cap(-10, 76, 7, -15, 56, 6), kHandSkin);
        hand_part(c, cap(0, 7 + finger, 7, 1, 42, 7.8f), kHandSkin);
        c.fill(ellipse(X(0, 9 + finger), 3.5f * s, 2.4f * s, lean), 0xFFFFFF, 0.6f);  // the nail
        if (frame == 2)
            for (int k = 0; k < 2; ++k)
                c.fill(ring_sector(tip, 13 + k * 7, 15 + k * 7, 300, 350), 0xFFFFFF, 0.9f - k * 0.3f);
    }
    // The higher the hand, the farther its shadow falls.
    float lift = frame == 0 ? 12.0f : frame == 1 ? 6.0f : 3.0f;
    c.drop_shadow(lift * 0.8f, lift, 3, 0.35f);
}

// --- credits pictures ------------------------------------------------------------------

void paint_credits(int frame, Canvas& c) {
    Vec2 m{64, 64};
    disc(c, m, 54, 0xFF7300);
    switch (frame) {
        case 0: {  // thanks: a heart
            Path h = circle({52, 54}, 14);
            h.add(circle({76, 54}, 14));
            h.add(polygon({{39.5f, 60}, {88.5f, 60}, {64, 88}}));
            c.fill(h, 0xFFFFFF);
            break;
        }
        case 1:  // the author: code
            c.fill(stroke({{48, 44}, {32, 64}, {48, 84}}, 7), 0xFFFFFF);
            c.fill(stroke({{80, 44}, {96, 64}, {80, 84}}, 7), 0xFFFFFF);
            c.fill(stroke({{70, 40}, {58, 88}}, 6), 0xFFFFFF);
            break;
        case 2: {  // the illustrator: a pencil
            Vec2 a{40, 88}, b{86, 42};
            Vec2 d = (b - a) * (1.0f / length(b - a)), n{-d.y, d.x};
            c.fill(polygon({a + n * 8, b + n * 8, b - n * 8, a - n * 8}), 0xFFFFFF);
            c.fill(polygon({b + n * 8, b + d * 10 + n * 8, b + d * 10 - n * 8, b - n * 8}), 0xFFD0C0);
            c.fill(polygon({a + n * 8, a - n * 8, a - d * 16}), 0xFFE2B8);
            c.fill(polygon({a - d * 11 + n * 2.6f, a - d * 11 - n * 2.6f, a - d * 16}), 0x303030);
            break;
        }
        default: {  // the tool: a gear
            Path g = circle(m, 24);
            for (int i = 0; i < 8; ++i) {
                float a = i * 45.0f;
                g.add(polygon({m + rotate({-6, -22}, a), m + rotate({6, -22}, a), m + rotate({5, -32}, a),
                               m + rotate({-5, -32}, a)}));
            }
            g.add_hole(circle(m, 10).contours[0]);
            c.fill(g, 0xFFFFFF);
            break;
        }
    }
}

// --- the lit menu block ---------------------------------------------------------

// Shown under a block button's caption once it has been released: the
// game's orange, darker toward the bottom, with a pale sweep across it.
void paint_menu_block(int, Canvas& c) {
    c.fill(rect(0, 0, 450, 250), linear({0, 0}, rgba(0xFF8A1F, 0.92f), {0, 250}, rgba(0xB03A00, 0.92f)));
    c.fill(polygon({{250, 0}, {330, 0}, {170, 250}, {90, 250}}), 0xFFFFFF, 0.10f);
    c.fill(polygon({{350, 0}, {380, 0}, {220, 250}, {190, 250}}), 0xFFFFFF, 0.08f);
}

}  // namespace

void register_menu_images(rt::Assets& assets) {
    add_sprite(assets, "spr_StarPlayer", kTeamCount, kStarW, kStarH, kStarW / 2.0f, 0,
               {0, 0, float(kStarW), float(kStarH)}, [](int f, Canvas& c) { paint_star(std::clamp(f, 0, 20), c); });
    add_centred(assets, "spr_TeamBalls", kTeamCount + 1, 64, 48, paint_team_ball);
    add_sprite(assets, "spr_Pointer", 2, 32, 44, 16, 43, {4, 2, 28, 43}, paint_pointer);
    add_centred(assets, "spr_OptionIcons", 9, 96, 96, paint_option_icon);
    add_centred(assets, "spr_SocialIcons", 5, 96, 96, paint_social_icon);
    add_sprite(assets, "spr_GuideHand", 4, 120, 144, 40, 14, {0, 0, 120, 144}, paint_guide_hand);
    add_sprite(assets, "spr_Credits", 4, 128, 128, 128, 64, {0, 0, 128, 128}, paint_credits);
    add_sprite(assets, "spr_MenuBlock", 1, 450, 250, 0, 0, {0, 0, 450, 250}, paint_menu_block);
    register_map_image(assets);
    register_logo_image(assets);
    register_block_pictures(assets);
}

}  // namespace art
