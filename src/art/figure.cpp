// The player is built like a jointed puppet: the pose gives angles, the
// skeleton turns them into joint points (y up, hip at the origin), and the
// drawing wraps each limb in capsules of skin and kit. Each body part is a
// group drawn outline-first, so the dark line runs round the group but not
// across its own joints, while a part drawn later (the near arm over the
// chest) still gets a line where it crosses the one behind it. Parts on the
// far side of the body are a shade darker, which is most of what makes the
// figure read as turned a little toward the viewer.
#include <algorithm>
#include <cmath>

#include "art/figure.h"

namespace art {

namespace {

constexpr float kPi = 3.14159265f;
constexpr rt::Color kOutline = 0x141418;
constexpr float kFarShade = -0.24f;

// Body measures at scale 1, in pixels.
constexpr float kThigh = 32, kShin = 31, kTorso = 42, kUpperArm = 24, kForearm = 21, kHeadR = 12.3f;

float rad(float d) { return d * kPi / 180.0f; }
Vec2 limb_dir(float a) { return {std::sin(rad(a)), -std::cos(rad(a))}; }
// Turns a y-up point forward (clockwise on the screen) by d degrees.
Vec2 pitch(Vec2 p, float d) {
    float c = std::cos(rad(d)), s = std::sin(rad(d));
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

struct Skeleton {
    Vec2 hip, hips[2], shoulder, shoulders[2], neck, head;
    Vec2 knee[2], ankle[2], heel[2], toe[2], elbow[2], wrist[2], hand[2];
    Vec2 spine, fwd;         // trunk axes (unit, y up)
    Vec2 head_up, head_fwd;  // head axes
    Vec2 ball;
    float ball_angle = 0;  // degrees counterclockwise on screen
    bool has_ball = false;
};

Skeleton build(const Pose& p) {
    Skeleton k;
    Vec2 spine{std::sin(rad(p.lean)), std::cos(rad(p.lean))};
    Vec2 fwd{std::cos(rad(p.lean)), -std::sin(rad(p.lean))};
    auto T = [&](float v, float u) { return spine * u + fwd * v; };
    k.hip = {0, 0};
    k.hips[0] = T(1.5f, 0);
    k.hips[1] = T(-2, 1);
    k.shoulder = T(0, kTorso);
    k.shoulders[0] = T(1.5f, kTorso - 1.5f);
    k.shoulders[1] = T(-3.5f, kTorso);
    k.neck = T(0.5f, kTorso + 2);
    float h = p.lean + p.head;
    k.head_up = {std::sin(rad(h)), std::cos(rad(h))};
    k.head_fwd = {k.head_up.y, -k.head_up.x};
    k.head = k.neck + k.head_up * 15.5f;
    const Limb legs[2] = {p.near_leg, p.far_leg};
    const float feet[2] = {p.near_foot, p.far_foot};
    const Limb arms[2] = {p.near_arm, p.far_arm};
    for (int i = 0; i < 2; ++i) {
        k.knee[i] = k.hips[i] + limb_dir(legs[i].upper) * kThigh;
        k.ankle[i] = k.knee[i] + limb_dir(legs[i].lower) * kShin;
        Vec2 f{std::cos(rad(feet[i])), -std::sin(rad(feet[i]))};
        Vec2 n{f.y, -f.x};
        k.heel[i] = k.ankle[i] - f * 3.5f + n * 3.5f;
        k.toe[i] = k.ankle[i] + f * 12.0f + n * 2.5f;
        k.elbow[i] = k.shoulders[i] + limb_dir(arms[i].upper) * kUpperArm;
        k.wrist[i] = k.elbow[i] + limb_dir(arms[i].lower) * kForearm;
        k.hand[i] = k.wrist[i] + limb_dir(arms[i].lower) * 2.5f;
    }
    k.spine = spine;
    k.fwd = fwd;
    switch (p.ball) {
        case BallHold::Chest:
            k.has_ball = true;
            k.ball = T(16, 26);
            k.ball_angle = 18 - p.lean;
            break;
        case BallHold::Hands:
            k.has_ball = true;
            k.ball = (k.hand[0] + k.hand[1]) * 0.5f + Vec2{3, 2};
            k.ball_angle = 10 - p.lean * 0.5f;
            break;
        case BallHold::Tucked:
            k.has_ball = true;
            k.ball = T(9, 22);
            k.ball_angle = 32 - p.lean;
            break;
        case BallHold::None: break;
    }
    // The whole-body pitch turns everything about the hip.
    auto P = [&](Vec2& v) { v = pitch(v, p.pitch); };
    P(k.hips[0]);
    P(k.hips[1]);
    P(k.shoulder);
    P(k.shoulders[0]);
    P(k.shoulders[1]);
    P(k.neck);
    P(k.head);
    P(k.spine);
    P(k.fwd);
    P(k.head_up);
    P(k.head_fwd);
    P(k.ball);
    for (int i = 0; i < 2; ++i) {
        P(k.knee[i]);
        P(k.ankle[i]);
        P(k.heel[i]);
        P(k.toe[i]);
        P(k.elbow[i]);
        P(k.wrist[i]);
        P(k.hand[i]);
    }
    k.ball_angle -= p.pitch;
    return k;
}

// Extent of the drawn figure around the ground point, in pixels at scale 1
// (x right, y up), outline included.
struct Extent {
    float left, right, bottom, top;
};

Extent extent_of(const Skeleton& k) {
    Extent e{1e9f, -1e9f, 1e9f, -1e9f};
    auto add = [&](Vec2 c, float r) {
        r += 1.6f;
        e.left = std::min(e.left, c.x - r);
        e.right = std::max(e.right, c.x + r);
        e.bottom = std::min(e.bottom, c.y - r);
        e.top = std::max(e.top, c.y + r);
    };
    add(k.hip, 13);
    add(k.shoulders[0], 9);
    add(k.shoulders[1], 9);
    add(k.head, kHeadR + 2.5f);
    add(k.head + k.head_fwd * 12.0f, 2);  // nose
    for (int i = 0; i < 2; ++i) {
        add(k.knee[i], 7.0f);
        add(k.ankle[i], 4.5f);
        add(k.heel[i], 4.3f);
        add(k.toe[i], 3.3f);
        add(k.elbow[i], 4.8f);
        add(k.hand[i], 4.8f);
    }
    if (k.has_ball) add(k.ball, 13);
    return e;
}

// One group of shapes: all outlined together, then filled in order.
struct Group {
    Path outline;
    std::vector<std::pair<Path, Paint>> fills;
    // A capsule whose outline is the same capsule grown, cheaper than tracing it.
    void capsule(Vec2 a, float ra, Vec2 b, float rb, Paint paint, float ow, bool outlined = true) {
        if (outlined) outline.add(art::capsule(a, ra + ow, b, rb + ow));
        fills.push_back({art::capsule(a, ra, b, rb), std::move(paint)});
    }
    void circle(Vec2 c, float r, Paint paint, float ow) {
        outline.add(art::circle(c, r + ow));
        fills.push_back({art::circle(c, r), std::move(paint)});
    }
    void shape(Path p, Paint paint, float ow, bool outlined = true) {
        if (outlined) outline.add(grow(p, ow));
        fills.push_back({std::move(p), std::move(paint)});
    }
    void draw(Canvas& c) const {
        if (!outline.empty()) c.fill(outline, kOutline);
        for (const auto& [p, paint] : fills) c.fill(p, paint);
    }
};

// A stripe across a limb between two fractions of its length: a cuff or a
// sock hoop. The limb's own radius keeps it inside the limb's outline.
Path band(Vec2 a, float ra, Vec2 b, float rb, float t0, float t1) {
    Vec2 d = b - a;
    float len = std::max(1e-3f, length(d));
    Vec2 n{-d.y / len, d.x / len};
    Vec2 p0 = lerp(a, b, t0), p1 = lerp(a, b, t1);
    float r0 = (ra + (rb - ra) * t0) * 0.98f, r1 = (ra + (rb - ra) * t1) * 0.98f;
    return polygon({p0 + n * r0, p1 + n * r1, p1 - n * r1, p0 - n * r0});
}

// A limb colour with a soft light from the upper front.
Paint lit(rt::Color base, Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    Vec2 n{-d.y, d.x};
    float len = std::max(1e-3f, length(n));
    n = n * (1.0f / len);
    if (n.y > 0) n = n * -1.0f;  // toward the top of the screen
    RGBA c = rgba(base), hi = rgba(shade(base, 0.14f)), lo = rgba(shade(base, -0.12f));
    return [=](float x, float y) {
        Vec2 m = (a + b) * 0.5f;
        float t = dot(Vec2{x, y} - m, n) / 6.0f;  // -1 shadow side .. +1 lit side
        t = std::clamp(t, -1.0f, 1.0f);
        return t > 0 ? mix(c, hi, t) : mix(c, lo, -t);
    };
}

// Scrum caps come in the jersey's colour, a shade deeper.
rt::Color headgear_colour(const Kit& kit) { return shade(kit.jersey, -0.12f); }

}  // namespace

void draw_rugby_ball(Canvas& c, Vec2 centre, float angle_deg, float s, float phase, rt::Color outline) {
    const float rx = 12.5f * s, ry = 7.5f * s;
    auto X = [&](Vec2 p) { return centre + rotate(p, -angle_deg); };
    auto local_path = [&](std::vector<Vec2> pts) {
        for (auto& p : pts) p = X(p);
        return polygon(pts);
    };
    // The body: outline, then a cream leather with a light on top.
    std::vector<Vec2> body;
    for (int i = 0; i < 48; ++i) {
        float a = 2 * kPi * float(i) / 48.0f;
        // Slightly pointed ends: the rugby ball is not an ellipse.
        float ca = std::cos(a), sa = std::sin(a);
        float pinch = 1.0f - 0.12f * std::pow(std::fabs(ca), 6.0f);
        body.push_back({rx * ca, ry * sa * pinch});
    }
    Path shape = local_path(body);
    c.fill(grow(shape, std::max(1.6f, 1.4f * s)), outline);
    Vec2 up = rotate({0, -ry}, -angle_deg);
    c.fill(shape, linear(centre + up, rgba(0xFFFBF0), centre - up, rgba(0xD8CFBE)));
    // Two coloured bands round the ball near its tips.
    auto band = [&](float x0, float x1) {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 8; ++i) {
            float x = x0 + (x1 - x0) * i / 8.0f;
            float t = std::clamp(x / rx, -1.0f, 1.0f);
            pts.push_back({x, -ry * std::sqrt(std::max(0.0f, 1 - t * t)) * 0.98f});
        }
        for (int i = 8; i >= 0; --i) {
            float x = x0 + (x1 - x0) * i / 8.0f;
            float t = std::clamp(x / rx, -1.0f, 1.0f);
            pts.push_back({x, ry * std::sqrt(std::max(0.0f, 1 - t * t)) * 0.98f});
        }
        c.fill(local_path(pts), 0xD8402A);
    };
    band(0.50f * rx, 0.66f * rx);
    band(-0.66f * rx, -0.50f * rx);
    // Seams are meridians of the ball; as it spins about its long axis they
    // sweep across, and only those on the near half show.
    for (int k = 0; k < 4; ++k) {
        float th = 2 * kPi * (phase + k * 0.25f);
        if (std::sin(th) <= 0.05f) continue;
        std::vector<Vec2> seam;
        for (int i = 0; i <= 12; ++i) {
            float x = -0.9f * rx + 1.8f * rx * i / 12.0f;
            float t = x / rx;
            seam.push_back(X({x, ry * std::cos(th) * std::sqrt(std::max(0.0f, 1 - t * t))}));
        }
        float alpha = std::clamp(std::sin(th) * 1.5f, 0.0f, 1.0f);
        c.fill(stroke(seam, std::max(0.9f, 0.8f * s)), 0x6B5E4E, alpha);
    }
    // A shine.
    c.fill(ellipse(X({-0.2f * rx, -0.45f * ry}), 0.4f * rx, 0.16f * ry, -angle_deg), 0xFFFFFF, 0.55f);
}

void draw_figure(Canvas& c, const FigureStyle& st, const Pose& pose, Vec2 origin, float s) {
    Skeleton k = build(pose);
    Extent e = extent_of(k);
    Vec2 off{pose.centre ? -(e.left + e.right) * 0.5f : 0.0f, -e.bottom + 1.6f + pose.lift};
    auto M = [&](Vec2 v) { return Vec2{origin.x + (v.x + off.x) * s, origin.y - (v.y + off.y) * s}; };
    const float ow = std::max(1.3f, 1.5f * s);
    const Kit& kit = st.kit;
    const Look& lk = st.look;
    const rt::Color skin[2] = {lk.skin, shade(lk.skin, kFarShade * 0.8f)};
    auto side = [](rt::Color col, int i) { return i == 0 ? col : shade(col, kFarShade); };

    auto draw_arm = [&](int i) {
        Group g;
        Vec2 sh = M(k.shoulders[i]), el = M(k.elbow[i]), wr = M(k.wrist[i]), hd = M(k.hand[i]);
        g.capsule(sh, 6.4f * s, el, 5.0f * s, lit(skin[i], sh, el), ow);
        g.capsule(el, 5.0f * s, wr, 4.0f * s, lit(skin[i], el, wr), ow);
        g.circle(hd, 4.8f * s, solid(shade(skin[i], -0.05f)), ow);
        Vec2 sleeve_end = lerp(sh, el, 0.58f);
        g.capsule(sh, 8.2f * s, sleeve_end, 6.9f * s, lit(side(kit.jersey, i), sh, sleeve_end), ow);
        g.draw(c);
        c.fill(band(sh, 8.2f * s, sleeve_end, 6.9f * s, 0.78f, 0.92f), side(kit.trim, i));
    };

    auto draw_leg = [&](int i) {
        Group g;
        Vec2 hp = M(k.hips[i]), kn = M(k.knee[i]), an = M(k.ankle[i]), he = M(k.heel[i]), to = M(k.toe[i]);
        g.capsule(hp, 9.4f * s, kn, 6.8f * s, lit(skin[i], hp, kn), ow);
        g.capsule(kn, 6.6f * s, an, 4.5f * s, lit(side(kit.socks, i), kn, an), ow);
        g.capsule(kn, 6.7f * s, lerp(kn, an, 0.2f), 6.2f * s, lit(skin[i], kn, an), ow, false);
        Vec2 shorts_end = lerp(hp, kn, 0.55f);
        g.capsule(hp, 11.0f * s, shorts_end, 9.2f * s, lit(side(kit.shorts, i), hp, shorts_end), ow);
        rt::Color boot = side(lk.boots, i);
        g.capsule(an, 4.4f * s, he, 4.3f * s, solid(boot), ow);
        g.capsule(he, 4.3f * s, to, 3.2f * s, solid(boot), ow);
        g.draw(c);
        c.fill(band(kn, 6.6f * s, an, 4.5f * s, 0.24f, 0.34f), side(kit.trim, i));
        // Studs and a sole line give the boot its weight.
        Vec2 dir = to - he;
        float len = std::max(1e-3f, length(dir));
        Vec2 n{dir.y / len, -dir.x / len};
        if (n.y < 0) n = n * -1.0f;
        c.fill(stroke({he + n * (3.4f * s), to + n * (2.4f * s)}, 1.4f * s),
               shade(boot, boot == 0x161616 ? 0.25f : -0.35f));
    };

    auto draw_pelvis = [&]() {
        Group g;
        std::vector<Vec2> pts;
        const Vec2 local[] = {{-12.5f, 10}, {12, 10}, {12.5f, -3}, {4, -10}, {-6, -10}, {-13.5f, -2}};
        for (Vec2 v : local) pts.push_back(M(k.spine * v.y + k.fwd * v.x));
        Vec2 front = M(k.fwd * 11.0f), back = M(k.fwd * -11.0f);
        g.shape(polygon(smooth(pts, 2)), linear(back, rgba(shade(kit.shorts, -0.2f)), front, rgba(kit.shorts)), ow);
        g.draw(c);
    };

    auto draw_torso = [&]() {
        Group g;
        const Vec2 local[] = {{-12, -1},  {-14.5f, 8}, {-13, 20}, {-15, 33}, {-12.5f, 41}, {-6, 45.5f}, {0, 46},
                              {6, 45.5f}, {12.5f, 42}, {16, 34},  {15, 24},  {13, 12},     {12, 1},     {0, -2}};
        std::vector<Vec2> pts;
        for (Vec2 v : local) pts.push_back(M(k.spine * v.y + k.fwd * v.x));
        Vec2 hip = M(k.hip);
        Vec2 up_c = (M(k.spine) - M({0, 0})) * (1.0f / s), fwd_c = (M(k.fwd) - M({0, 0})) * (1.0f / s);
        RGBA jersey = rgba(kit.jersey), trim = rgba(kit.trim);
        Pattern pat = st.pattern;
        Paint paint = [=](float x, float y) {
            Vec2 d = Vec2{x, y} - hip;
            float u = dot(d, up_c) / s, v = dot(d, fwd_c) / s;
            bool t = false;
            switch (pat) {
                case Pattern::Hoops: t = int(std::floor((u + 4) / 9.0f)) % 2 == 1; break;
                case Pattern::Band: t = u > 24 && u < 32; break;
                case Pattern::Sash: t = std::fabs(u - (0.95f * v + 21)) < 4.2f; break;
                case Pattern::Vee: t = std::fabs(u - (40 - std::fabs(v - 4) * 1.1f)) < 2.4f && u > 24; break;
                case Pattern::Plain: break;
            }
            RGBA col = t ? trim : jersey;
            // Light from the front and the top, shadow down the back.
            float f = std::clamp((v + 12) / 25.0f, 0.0f, 1.0f) * 0.7f + std::clamp(u / 45.0f, 0.0f, 1.0f) * 0.3f;
            RGBA dark = mix(col, RGBA{0, 0, 0, 1}, 0.22f), light = mix(col, RGBA{1, 1, 1, 1}, 0.10f);
            return f < 0.6f ? mix(dark, col, f / 0.6f) : mix(col, light, (f - 0.6f) / 0.4f);
        };
        g.shape(polygon(smooth(pts, 2)), paint, ow);
        g.draw(c);
        // The collar.
        std::vector<Vec2> collar;
        const Vec2 cl[] = {{-4, 44.6f}, {5, 44.4f}, {7.5f, 41.8f}, {3.5f, 40.5f}, {-3.5f, 42.2f}};
        for (Vec2 v : cl) collar.push_back(M(k.spine * v.y + k.fwd * v.x));
        c.fill(polygon(collar), kit.trim);
    };

    auto draw_head = [&]() {
        Group g;
        Vec2 hc = M(k.head);
        Vec2 hu = (M(k.head_up) - M({0, 0})) * (1.0f / s), hf = (M(k.head_fwd) - M({0, 0})) * (1.0f / s);
        auto H = [&](float f, float u) { return hc + hf * (f * s) + hu * (u * s); };
        const float R = kHeadR;
        // Neck first, inside the same outline.
        g.capsule(M(k.neck - k.spine * 2.0f), 6.2f * s, M(k.neck + k.head_up * 7.0f), 5.6f * s,
                  solid(shade(lk.skin, -0.12f)), ow);
        Path skull = circle(hc, R * s);
        Path jaw = ellipse(H(3.5f, -5), 8.6f * s, 7.6f * s, 0);
        std::vector<Vec2> nose = {H(10.8f, 2.5f), H(13.6f, -1.8f), H(10.6f, -3.4f)};
        Path head;
        head.add(skull).add(jaw).add(polygon(nose));
        Vec2 light = H(4, 6), dark = H(-8, -6);
        g.shape(head, linear(dark, rgba(shade(lk.skin, -0.14f)), light, rgba(shade(lk.skin, 0.06f))), ow);
        g.draw(c);
        // Ear.
        c.fill_outlined(ellipse(H(-1.5f, -1), 2.6f * s, 3.6f * s, 0), shade(lk.skin, -0.1f), shade(lk.skin, -0.45f),
                        0.6f * s);
        // Beard along the jaw.
        if (lk.beard && !lk.headgear) {
            std::vector<Vec2> beard = {H(-1, -3.5f), H(2.5f, -9.5f), H(8.5f, -11.2f), H(11.2f, -8),
                                       H(9, -6.6f),  H(5, -5.2f),    H(1.5f, -1)};
            c.fill(polygon(smooth(beard, 1)), shade(lk.hair, 0.05f), 0.92f);
        }
        // Eye, brow, mouth.
        c.fill(ellipse(H(6.6f, 1.4f), 1.35f * s, 1.75f * s, 0), 0x1A1210);
        c.fill(stroke({H(4.6f, 4.4f), H(8.8f, 4.1f)}, 1.3f * s), shade(lk.hair, -0.2f));
        c.fill(stroke({H(8.4f, -6.2f), H(10.3f, -5.8f)}, 1.1f * s), shade(lk.skin, -0.4f));
        // Hair or a scrum cap.
        auto cap = [&](float r_out, float a0, float a1) {
            std::vector<Vec2> pts;
            for (int i = 0; i <= 20; ++i) {
                float a = rad(a0 + (a1 - a0) * i / 20.0f);
                pts.push_back(H(r_out * std::cos(a), r_out * std::sin(a)));
            }
            return pts;
        };
        if (lk.headgear) {
            std::vector<Vec2> pts = cap(R + 2.2f, 18, 212);
            pts.push_back(H(-R * 0.55f, -R * 0.75f));
            pts.push_back(H(R * 0.2f, -R * 0.5f));
            pts.push_back(H(R * 0.35f, R * 0.35f));
            pts.push_back(H(R * 0.75f, R * 0.55f));
            rt::Color hg = headgear_colour(kit);
            c.fill_outlined(polygon(smooth(pts, 1)), hg, kOutline, 0.9f * s);
            c.fill(stroke(cap(R - 2, 60, 190), 0.9f * s), shade(hg, -0.3f));
            c.fill(stroke({H(R * 0.2f, -R * 0.5f), H(R * 0.55f, -R * 0.98f)}, 1.3f * s), kOutline);
            return;
        }
        std::vector<Vec2> crop = cap(R + 1.3f, 32, 205);
        crop.push_back(H(-R * 0.45f, -R * 0.15f));
        crop.push_back(H(R * 0.05f, R * 0.38f));
        crop.push_back(H(R * 0.5f, R * 0.52f));
        Path hair = polygon(smooth(crop, 1));
        switch (lk.hair_style) {
            case Hair::Crop: c.fill(hair, lk.hair); break;
            case Hair::Buzz: c.fill(hair, lk.hair, 0.72f); break;
            case Hair::Curls: {
                Path curls = hair;
                for (float a = 28; a <= 214; a += 17)
                    curls.add(circle(H((R - 0.2f) * std::cos(rad(a)), (R - 0.2f) * std::sin(rad(a))), 4.0f * s));
                c.fill_outlined(curls, lk.hair, shade(lk.hair, -0.5f), 0.6f * s);
                break;
            }
            case Hair::Bun:
                c.fill(hair, lk.hair);
                c.fill_outlined(circle(H(-R * 0.8f, R * 0.8f), 4.4f * s), lk.hair, kOutline, 0.8f * s);
                break;
            case Hair::Shaved: c.fill(hair, lk.hair, 0.22f); break;
        }
        // A little sheen on the hair.
        if (lk.hair_style != Hair::Shaved) c.fill(stroke(cap(R - 1.5f, 70, 130), 1.4f * s), shade(lk.hair, 0.3f), 0.5f);
    };

    auto draw_ball = [&]() {
        if (!k.has_ball) return;
        draw_rugby_ball(c, M(k.ball), k.ball_angle, s);
    };

    draw_arm(1);
    draw_leg(1);
    draw_pelvis();
    draw_leg(0);
    if (pose.ball == BallHold::Tucked) {
        draw_torso();
        draw_head();
        draw_ball();
        // The far hand holds the tucked ball.
        c.fill_outlined(circle(M(k.hand[1]), 4.5f * s), skin[1], kOutline, ow);
    } else {
        draw_torso();
        draw_head();
        draw_ball();
    }
    draw_arm(0);
}

}  // namespace art
