// National flags (frames = team rows 0..15) and the five language flags.
//
// Each flag is drawn flat into a 96 x 64 field in the middle of its image
// and then given a gentle wave of light and shade, a thin dark edge and a
// soft shadow, so it sits on the menu panels like a printed card. Flags keep
// one shape (3:2) so they line up in the selection grids; those that are
// really 2:1 are squeezed a little rather than cut.
#include <cmath>

#include "art/sprite_kit.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kFlagImgW = 104, kFlagImgH = 72;

// A rectangle in canvas pixels. at() does not clamp, and south_africa relies on that to start its
// arms outside the flag at u = -0.05.
struct Area {
    float x, y, w, h;
    Vec2 at(float u, float v) const { return {x + u * w, y + v * h}; }  // u, v in 0..1
};

constexpr rt::Color kUkBlue = 0x012169, kUkRed = 0xC8102E;

// The second number of each band is a relative weight, divided by the total. Spain's 1, 2, 1 on a
// 64-pixel flag gives bands of 16, 32 and 16 pixels.
void hstripes(Canvas& c, const Area& a, std::initializer_list<std::pair<rt::Color, float>> bands) {
    float total = 0;
    for (auto& b : bands) total += b.second;
    float y = a.y;
    for (auto& b : bands) {
        float h = a.h * b.second / total;
        // The extra 0.01 makes each band reach slightly under the next, which is painted over it,
        // so no seam shows between them.
        c.fill(rect(a.x, y, a.x + a.w, y + h + 0.01f), b.first);
        y += h;
    }
}

// Equal columns from the hoist rightward, three colours on a 96-pixel flag being 32 pixels each,
// with the same tiny overlap as hstripes.
void vstripes(Canvas& c, const Area& a, std::initializer_list<rt::Color> cols) {
    float w = a.w / float(cols.size());
    float x = a.x;
    for (rt::Color col : cols) {
        c.fill(rect(x, a.y, x + w + 0.01f, a.y + a.h), col);
        x += w;
    }
}

// The Union Flag, with its counterchanged red saltire: on the hoist half the
// red runs below each diagonal, on the fly half above it.
void union_jack(Canvas& c, const Area& a) {
    // The diagonal strokes are wide and end on the corners, so they would spill past the area
    // without this clip. That matters in an ensign, where the area is only a quarter of the flag.
    c.clip(a.x, a.y, a.x + a.w, a.y + a.h);
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), kUkBlue);
    Vec2 tl = a.at(0, 0), tr = a.at(1, 0), bl = a.at(0, 1), br = a.at(1, 1), m = a.at(0.5f, 0.5f);
    float ws = a.h * 0.2f, wr = a.h * 0.0667f;
    c.fill(stroke({tl, br}, ws), 0xFFFFFF);
    c.fill(stroke({bl, tr}, ws), 0xFFFFFF);
    // Fills a strip of width wr lying wholly on one side of the line p to q. The normal n is
    // flipped until its y agrees with side; y grows downward, so 1 means below and -1 above. For
    // tl to m on a 96 x 64 flag, d is (48, 32) and n already points down, so side 1 keeps it. Both
    // ends run on 2 pixels, leaving the clip to cut them cleanly.
    auto red_band = [&](Vec2 p, Vec2 q, float side) {
        Vec2 d = q - p;
        float len = length(d);
        Vec2 n{-d.y / len, d.x / len};
        if (n.y * side < 0) n = n * -1.0f;
        Vec2 ext = d * (2.0f / len);
        c.fill(polygon({p - ext, q + ext, q + ext + n * wr, p - ext + n * wr}), kUkRed);
    };
    // Each half gets its own clip so that the overrun ends of the red bands stop at the centre
    // line. The code counts on a new clip replacing the previous one: the left and right halves
    // have no area in common.
    c.clip(a.x, a.y, m.x, a.y + a.h);
    red_band(tl, m, 1);
    red_band(bl, m, 1);
    c.clip(m.x, a.y, a.x + a.w, a.y + a.h);
    red_band(m, tr, -1);
    red_band(m, br, -1);
    c.clip(a.x, a.y, a.x + a.w, a.y + a.h);
    // The upright cross goes on after the saltire to cover its middle. At height 64 the white is
    // 21.3 wide and the red 12.8, leaving a white border of about 4.3 on each side.
    float wc = a.h / 3.0f, rc = a.h * 0.2f;
    c.fill(rect(m.x - wc / 2, a.y, m.x + wc / 2, a.y + a.h), 0xFFFFFF);
    c.fill(rect(a.x, m.y - wc / 2, a.x + a.w, m.y + wc / 2), 0xFFFFFF);
    c.fill(rect(m.x - rc / 2, a.y, m.x + rc / 2, a.y + a.h), kUkRed);
    c.fill(rect(a.x, m.y - rc / 2, a.x + a.w, m.y + rc / 2), kUkRed);
    c.unclip();
}

// inner is the inner radius as a fraction of r, so a larger value gives a fatter star.
void star(Canvas& c, Vec2 p, float r, int points, rt::Color col, float inner = 0.38f) {
    c.fill(art::star(p, r, r * inner, points), col);
}

// A blue ensign: the Union Flag in the upper hoist quarter.
void ensign(Canvas& c, const Area& a, rt::Color field) {
    // The field covers the whole area, so it must come first; callers add their stars or shield
    // afterwards. Halving both sides keeps the Union Flag at the proportions of the full flag.
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), field);
    union_jack(c, {a.x, a.y, a.w / 2, a.h / 2});
}

void argentina(Canvas& c, const Area& a) {
    hstripes(c, a, {{0x74ACDF, 1}, {0xFFFFFF, 1}, {0x74ACDF, 1}});
    Vec2 m = a.at(0.5f, 0.5f);
    float r = a.h * 0.1f;
    // Sixteen triangular rays, alternately 1.75 and 1.55 radii long. Their bases sit at 0.8 of the
    // radius, inside the disc, which is painted last and hides them.
    for (int i = 0; i < 16; ++i) {
        float t = i * 2 * kPi / 16;
        Vec2 d{std::cos(t), std::sin(t)}, n{-d.y, d.x};
        float len = i % 2 ? 1.55f : 1.75f;
        c.fill(polygon({m + d * (r * 0.8f) + n * (r * 0.22f), m + d * (r * len), m + d * (r * 0.8f) - n * (r * 0.22f)}),
               0xF6B40E);
    }
    c.fill_outlined(circle(m, r), 0xF6B40E, 0x85340A, 0.5f);
}

void australia(Canvas& c, const Area& a) {
    ensign(c, a, 0x00008B);
    star(c, a.at(0.25f, 0.75f), a.h * 0.15f, 7, 0xFFFFFF, 0.44f);
    star(c, a.at(0.75f, 0.84f), a.h * 0.075f, 7, 0xFFFFFF, 0.44f);
    star(c, a.at(0.62f, 0.46f), a.h * 0.07f, 7, 0xFFFFFF, 0.44f);
    star(c, a.at(0.75f, 0.17f), a.h * 0.07f, 7, 0xFFFFFF, 0.44f);
    star(c, a.at(0.87f, 0.39f), a.h * 0.07f, 7, 0xFFFFFF, 0.44f);
    star(c, a.at(0.81f, 0.56f), a.h * 0.04f, 5, 0xFFFFFF, 0.42f);
}

void canada(Canvas& c, const Area& a) {
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), 0xFFFFFF);
    c.fill(rect(a.x, a.y, a.x + a.w * 0.25f, a.y + a.h), 0xD80621);
    c.fill(rect(a.x + a.w * 0.75f, a.y, a.x + a.w, a.y + a.h), 0xD80621);
    // The maple leaf, right half, mirrored for the left.
    const Vec2 half[] = {{0, -1.0f},      {0.14f, -0.74f}, {0.3f, -0.8f},   {0.23f, -0.34f}, {0.5f, -0.62f},
                         {0.56f, -0.46f}, {0.84f, -0.52f}, {0.74f, -0.26f}, {0.9f, -0.16f},  {0.5f, 0.16f},
                         {0.58f, 0.32f},  {0.07f, 0.26f},  {0.08f, 0.72f}};
    // The right half runs from the top tip down to the stem, then the loop walks the same points
    // backwards with x negated, so the outline is one continuous ring. The 12 is the last index of
    // half and must change if points are added or removed.
    std::vector<Vec2> leaf;
    Vec2 m = a.at(0.5f, 0.5f);
    float s = a.h * 0.36f;
    for (const Vec2& p : half) leaf.push_back(m + Vec2{p.x, p.y} * s);
    for (int i = 12; i >= 0; --i) leaf.push_back(m + Vec2{-half[i].x, half[i].y} * s);
    c.fill(polygon(leaf), 0xD80621);
}

void england(Canvas& c, const Area& a) {
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), 0xFFFFFF);
    Vec2 m = a.at(0.5f, 0.5f);
    float w = a.h * 0.2f;
    c.fill(rect(m.x - w / 2, a.y, m.x + w / 2, a.y + a.h), 0xCE1124);
    c.fill(rect(a.x, m.y - w / 2, a.x + a.w, m.y + w / 2), 0xCE1124);
}

void fiji(Canvas& c, const Area& a) {
    ensign(c, a, 0x68BFE5);
    // The shield: a red chief with a golden lion, a white field quartered by a red cross.
    Vec2 t = a.at(0.64f, 0.27f);
    float w = a.w * 0.22f, h = a.h * 0.5f;
    std::vector<Vec2> shield = {t, t + Vec2{w, 0}, t + Vec2{w, h * 0.62f}, t + Vec2{w / 2, h}, t + Vec2{0, h * 0.62f}};
    // Smoothing happens before the path is built, so the fill and its outline share the same
    // rounded shape.
    shield = smooth(shield, 1);
    Path sh = polygon(shield);
    c.fill_outlined(sh, 0xFFFFFF, 0x1A1A1A, 0.5f);
    c.clip(t.x, t.y, t.x + w, t.y + h);
    c.fill(rect(t.x, t.y, t.x + w, t.y + h * 0.24f), 0xCE1126);
    c.fill(ellipse(t + Vec2{w / 2, h * 0.12f}, w * 0.25f, h * 0.07f), 0xFFD100);
    c.fill(rect(t.x + w * 0.45f, t.y + h * 0.24f, t.x + w * 0.55f, t.y + h), 0xCE1126);
    c.fill(rect(t.x, t.y + h * 0.5f, t.x + w, t.y + h * 0.58f), 0xCE1126);
    c.unclip();
}

void japan(Canvas& c, const Area& a) {
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), 0xFFFFFF);
    c.fill(circle(a.at(0.5f, 0.5f), a.h * 0.3f), 0xBC002D);
}

void new_zealand(Canvas& c, const Area& a) {
    ensign(c, a, 0x00247D);
    // A white star 1.3 times as large goes under each red one, and what still shows around it
    // forms the rim. For r = 0.065 at height 64 the radii are about 5.4 and 4.2.
    auto red_star = [&](float u, float v, float r) {
        star(c, a.at(u, v), a.h * r * 1.3f, 5, 0xFFFFFF, 0.42f);
        star(c, a.at(u, v), a.h * r, 5, 0xCC142B, 0.42f);
    };
    red_star(0.75f, 0.8f, 0.065f);
    red_star(0.64f, 0.44f, 0.055f);
    red_star(0.75f, 0.2f, 0.055f);
    red_star(0.86f, 0.39f, 0.045f);
}

void samoa(Canvas& c, const Area& a) {
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), 0xCE1126);
    // The stars are placed and sized in fractions of this blue quarter, not of the whole flag, so
    // they move and scale with it.
    Area k{a.x, a.y, a.w / 2, a.h / 2};
    c.fill(rect(k.x, k.y, k.x + k.w, k.y + k.h), 0x002B7F);
    star(c, k.at(0.5f, 0.8f), k.h * 0.13f, 5, 0xFFFFFF, 0.42f);
    star(c, k.at(0.28f, 0.46f), k.h * 0.11f, 5, 0xFFFFFF, 0.42f);
    star(c, k.at(0.5f, 0.2f), k.h * 0.11f, 5, 0xFFFFFF, 0.42f);
    star(c, k.at(0.72f, 0.36f), k.h * 0.1f, 5, 0xFFFFFF, 0.42f);
    star(c, k.at(0.6f, 0.56f), k.h * 0.06f, 5, 0xFFFFFF, 0.42f);
}

void scotland(Canvas& c, const Area& a) {
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), 0x005EB8);
    // As in the Union Flag, the wide strokes end on the corners and need the clip to trim them.
    c.clip(a.x, a.y, a.x + a.w, a.y + a.h);
    c.fill(stroke({a.at(0, 0), a.at(1, 1)}, a.h * 0.2f), 0xFFFFFF);
    c.fill(stroke({a.at(0, 1), a.at(1, 0)}, a.h * 0.2f), 0xFFFFFF);
    c.unclip();
}

void south_africa(Canvas& c, const Area& a) {
    c.clip(a.x, a.y, a.x + a.w, a.y + a.h);
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h / 2), 0xE03C31);
    c.fill(rect(a.x, a.y + a.h / 2, a.x + a.w, a.y + a.h), 0x001489);
    Vec2 fork = a.at(0.37f, 0.5f);
    // The upper line bends at the fork and carries on to the fly, while the lower one only joins
    // it there, so the two together form a sideways Y. All outer ends lie beyond the flag and are
    // cut off by the clip.
    std::vector<Vec2> upper = {a.at(-0.05f, -0.08f), fork, a.at(1.05f, 0.5f)};
    std::vector<Vec2> lower = {a.at(-0.05f, 1.08f), fork};
    // Both arms go into one path, so each colour is laid in a single fill. The wide white pass
    // must come before the narrower green one, which leaves white borders of about 4.3 pixels at
    // height 64.
    auto pall = [&](float width, rt::Color col) {
        Path p = stroke(upper, width);
        p.add(stroke(lower, width));
        c.fill(p, col);
    };
    pall(a.h / 3.0f, 0xFFFFFF);
    pall(a.h / 5.0f, 0x007749);
    // Painted over the arms; the smaller black triangle then covers the middle of the gold one,
    // leaving a gold border along its slanting sides.
    c.fill(polygon({a.at(0, 0.13f), a.at(0.29f, 0.5f), a.at(0, 0.87f)}), 0xFFB81C);
    c.fill(polygon({a.at(0, 0.22f), a.at(0.22f, 0.5f), a.at(0, 0.78f)}), 0x000000);
    c.unclip();
}

void tonga(Canvas& c, const Area& a) {
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), 0xC10000);
    Area k{a.x, a.y, a.w * 0.42f, a.h * 0.5f};
    c.fill(rect(k.x, k.y, k.x + k.w, k.y + k.h), 0xFFFFFF);
    Vec2 m = k.at(0.5f, 0.5f);
    // Half-extents measured from the centre: each bar of the cross is 2 * arm long and 2 * wid
    // thick.
    float arm = k.h * 0.32f, wid = k.h * 0.11f;
    c.fill(rect(m.x - wid, m.y - arm, m.x + wid, m.y + arm), 0xC10000);
    c.fill(rect(m.x - arm, m.y - wid, m.x + arm, m.y + wid), 0xC10000);
}

void usa(Canvas& c, const Area& a) {
    for (int i = 0; i < 13; ++i)
        c.fill(rect(a.x, a.y + a.h * i / 13, a.x + a.w, a.y + a.h * (i + 1) / 13 + 0.01f), i % 2 ? 0xFFFFFF : 0xB22234);
    // Seven of the thirteen stripes high, so the lower edge of the blue meets a stripe boundary.
    Area k{a.x, a.y, a.w * 0.4f, a.h * 7 / 13};
    c.fill(rect(k.x, k.y, k.x + k.w, k.y + k.h), 0x3C3B6E);
    for (int row = 0; row < 9; ++row) {
        // Five rows of six and four rows of five make 50 stars.
        int n = row % 2 ? 5 : 6;
        for (int i = 0; i < n; ++i) {
            // Stars sit on a grid of twelfths, two steps apart. Even rows run from 1/12 to 11/12
            // and odd rows from 2/12 to 10/12, which staggers them.
            float u = (row % 2 ? 2.0f : 1.0f + 0.0f) / 12 + i * 2.0f / 12;
            star(c, k.at(u, (row + 1) / 10.0f), k.h * 0.045f, 5, 0xFFFFFF, 0.42f);
        }
    }
}

void wales(Canvas& c, const Area& a) {
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h / 2), 0xFFFFFF);
    c.fill(rect(a.x, a.y + a.h / 2, a.x + a.w, a.y + a.h), 0x00B140);
    // The red dragon, passant, facing the hoist. Points in units of the flag's height.
    auto P = [&](float u, float v) { return Vec2{a.x + u * a.h, a.y + v * a.h}; };
    const rt::Color red = 0xD30731;
    // Body, neck, head, wing, legs and tail are collected in this one path and filled together in
    // a single red.
    Path d;
    d.add(ellipse(P(0.8f, 0.52f), a.h * 0.24f, a.h * 0.11f, -8));
    d.add(capsule(P(0.6f, 0.5f), a.h * 0.075f, P(0.46f, 0.33f), a.h * 0.045f));
    d.add(ellipse(P(0.4f, 0.29f), a.h * 0.075f, a.h * 0.042f, 10));
    d.add(polygon({P(0.34f, 0.3f), P(0.27f, 0.33f), P(0.35f, 0.34f)}));   // open jaw
    d.add(polygon({P(0.42f, 0.25f), P(0.47f, 0.17f), P(0.46f, 0.27f)}));  // ear
    d.add(polygon({P(0.68f, 0.45f), P(0.6f, 0.15f), P(0.72f, 0.24f), P(0.8f, 0.1f), P(0.86f, 0.25f), P(0.96f, 0.15f),
                   P(0.97f, 0.4f), P(0.88f, 0.46f)}));  // wing
    // Three joints from the body down to the foot, drawn as a bent stroke, with a small triangle
    // at the last joint pointing toward the hoist as the claw.
    auto leg = [&](float x0, float y0, float x1, float y1, float x2, float y2) {
        d.add(stroke({P(x0, y0), P(x1, y1), P(x2, y2)}, a.h * 0.055f));
        d.add(polygon({P(x2 - 0.04f, y2), P(x2 + 0.02f, y2 - 0.02f), P(x2 + 0.01f, y2 + 0.03f)}));
    };
    leg(0.62f, 0.56f, 0.52f, 0.6f, 0.48f, 0.68f);  // raised fore leg
    leg(0.68f, 0.58f, 0.67f, 0.7f, 0.63f, 0.79f);
    leg(0.92f, 0.57f, 0.99f, 0.68f, 0.95f, 0.79f);
    leg(0.86f, 0.6f, 0.86f, 0.7f, 0.82f, 0.8f);
    std::vector<Vec2> tail = {P(1.02f, 0.52f), P(1.11f, 0.45f), P(1.16f, 0.33f), P(1.12f, 0.24f), P(1.06f, 0.27f)};
    d.add(stroke(smooth(tail, 0), a.h * 0.035f));
    d.add(polygon({P(1.03f, 0.23f), P(1.09f, 0.26f), P(1.03f, 0.31f)}));
    d.add(stroke({P(0.33f, 0.31f), P(0.25f, 0.28f)}, a.h * 0.012f));  // tongue
    c.fill(d, red);
    // The eye has to follow the red fill, or the head would cover it.
    c.fill(circle(P(0.41f, 0.28f), a.h * 0.01f), 0xFFFFFF);
}

void france(Canvas& c, const Area& a) { vstripes(c, a, {0x0055A4, 0xFFFFFF, 0xEF4135}); }
void ireland(Canvas& c, const Area& a) { vstripes(c, a, {0x169B62, 0xFFFFFF, 0xFF883E}); }
void italy(Canvas& c, const Area& a) { vstripes(c, a, {0x009246, 0xFFFFFF, 0xCE2B37}); }

void spain(Canvas& c, const Area& a) {
    hstripes(c, a, {{0xAA151B, 1}, {0xF1BF00, 2}, {0xAA151B, 1}});
    // The arms, simplified: a crowned shield between two pillars.
    Vec2 m = a.at(0.33f, 0.5f);
    // Every part of the arms is measured in s from the centre m, so changing s resizes the whole
    // emblem; at height 64 it is about 11.5 pixels.
    float s = a.h * 0.18f;
    c.fill(rect(m.x - s * 1.2f, m.y - s * 0.7f, m.x - s * 0.9f, m.y + s * 0.9f), 0xC0C0C0);
    c.fill(rect(m.x + s * 0.9f, m.y - s * 0.7f, m.x + s * 1.2f, m.y + s * 0.9f), 0xC0C0C0);
    std::vector<Vec2> shield = {m + Vec2{-s * 0.7f, -s * 0.6f}, m + Vec2{s * 0.7f, -s * 0.6f},
                                m + Vec2{s * 0.7f, s * 0.4f}, m + Vec2{0, s * 0.95f}, m + Vec2{-s * 0.7f, s * 0.4f}};
    c.fill_outlined(polygon(smooth(shield, 1)), 0xC8102E, 0x7A5A00, 0.5f);
    c.fill(rect(m.x - s * 0.05f, m.y - s * 0.6f, m.x + s * 0.7f, m.y + s * 0.1f), 0xF1BF00, 0.9f);
    c.fill(polygon({m + Vec2{-s * 0.6f, -s * 0.7f}, m + Vec2{-s * 0.5f, -s * 1.15f}, m + Vec2{0, -s * 0.95f},
                    m + Vec2{s * 0.5f, -s * 1.15f}, m + Vec2{s * 0.6f, -s * 0.7f}}),
           0xE8B000);
}

using FlagPainter = void (*)(Canvas&, const Area&);
// The position in this table is the frame number, so reordering it changes which flag a frame
// shows.
constexpr FlagPainter kNations[16] = {argentina, australia,   canada, england,  fiji,         france, ireland, italy,
                                      japan,     new_zealand, samoa,  scotland, south_africa, tonga,  usa,     wales};
// Also indexed by frame. union_jack paints its own background, so it can serve as a full flag here
// as well as inside an ensign.
constexpr FlagPainter kLanguages[5] = {union_jack, france, italy, spain, south_africa};

// Flat flag, then the cloth's wave of light, an edge and a shadow.
void paint_flag(Canvas& c, FlagPainter painter) {
    // Inside the 104 x 72 image this leaves 4 pixels left and right, 3 above and 5 below; the
    // larger margin below gives room for the shadow, which is shifted downward.
    Area a{4, 3, 96, 64};
    painter(c, a);
    // The sine passes through 1.3 cycles across the flag. Positive values lay on white up to 0.13
    // opacity and negative ones black up to 0.16, the minus sign turning t back into a positive
    // alpha. At the hoist sin(0.6) is about 0.56, giving white at about 0.07.
    c.fill(rect(a.x, a.y, a.x + a.w, a.y + a.h), [a](float x, float) {
        float t = std::sin((x - a.x) / a.w * 2.6f * kPi + 0.6f);
        return t > 0 ? RGBA{1, 1, 1, 0.13f * t} : RGBA{0, 0, 0, -0.16f * t};
    });
    Path edge = rect(a.x, a.y, a.x + a.w, a.y + a.h);
    Path inner = rect(a.x + 1, a.y + 1, a.x + a.w - 1, a.y + a.h - 1);
    // Cutting the inset rectangle out of the outer one leaves a frame 1 pixel wide, so the
    // darkening touches only the border.
    edge.add_hole(inner.contours[0]);
    c.fill(edge, 0x000000, 0.45f);
    // Comes last because it is given no shape of its own and has to follow the finished flag.
    c.drop_shadow(1.5f, 2.0f, 2, 0.5f);
}

}  // namespace

void register_flag_images(rt::Assets& assets) {
    // The double modulo brings any frame number into the table's range, negative ones included: -1
    // becomes 15. The frame count and the modulus must both match the table's size.
    add_centred(assets, "spr_Flags", 16, kFlagImgW, kFlagImgH,
                [](int f, Canvas& c) { paint_flag(c, kNations[((f % 16) + 16) % 16]); });
    // Same wrapping over five frames, so -1 gives the last language flag, 4.
    add_centred(assets, "spr_LanguageFlags", 5, kFlagImgW, kFlagImgH,
                [](int f, Canvas& c) { paint_flag(c, kLanguages[((f % 5) + 5) % 5]); });
}

}  // namespace art
