/*
 * Geometry becomes pixels in three stages: builders turn shapes into closed point lists,
 * Path::add() and add_hole() fix their direction, and Canvas::fill() reduces them to directed
 * edges, sums coverage row by row and blends the paint into px_. The direction of a contour is
 * what tells solid from hole, so code that pushes into contours directly has to keep it. fill()
 * shares diff_ and part_ between rows and relies on each row leaving them zeroed. Pixels stay
 * premultiplied until to_image() divides the alpha back out. The noise functions are pure and
 * build on hash32(), while Rng carries its own state.
 */
#include "art/raster.h"

#include <algorithm>

namespace art {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSubRows = 5;  // vertical samples per pixel row

// Shoelace sum, halved, where the sign gives the direction. The square (0,0), (1,0), (1,1), (0,1)
// gives +1 and the same points reversed give -1. Summing in double keeps small shapes at large
// coordinates from losing their sign to rounding.
float signed_area(const std::vector<Vec2>& p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % n];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return float(a * 0.5);
}

// The number of chords grows with the radius and with the share of a full turn. For r = 10 a full
// turn counts as 22, so a quarter turn gives 5.5, rounded up to 6.
int segments_for(float r, float sweep_rad) {
    int n = int(std::ceil(std::max(4.0f, r * 1.6f + 6.0f) * sweep_rad / (2 * kPi)));
    return std::clamp(n, 3, 400);
}

// Appends n + 1 points, both ends included, so consecutive arcs in one list are joined by straight
// edges. rounded_rect() and capsule() get their straight sides this way.
void arc(std::vector<Vec2>& out, Vec2 c, float r, float a0, float a1) {
    int n = segments_for(r, std::fabs(a1 - a0));
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * float(i) / float(n);
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}
}  // namespace

// --- colour ----------------------------------------------------------------

RGBA rgba(rt::Color c, float alpha) {
    return {rt::red(c) / 255.0f, rt::green(c) / 255.0f, rt::blue(c) / 255.0f, alpha};
}

rt::Color mix(rt::Color a, rt::Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
    return rt::rgb(ch(rt::red(a), rt::red(b)), ch(rt::green(a), rt::green(b)), ch(rt::blue(a), rt::blue(b)));
}

// The sign of f picks the target and its size the amount: -0.25 goes a quarter of the way to
// black. Sizes above 1 end at the pure target because mix() clamps.
rt::Color shade(rt::Color c, float f) { return f < 0 ? mix(c, rt::kBlack, -f) : mix(c, rt::kWhite, f); }

Paint solid(rt::Color c, float alpha) { return solid(rgba(c, alpha)); }
Paint solid(RGBA c) { return Paint(c); }

Paint linear(Vec2 p0, RGBA c0, Vec2 p1, RGBA c1) {
    Vec2 d = p1 - p0;
    // The floor avoids dividing by zero when p0 and p1 coincide; t is then 0 and the paint is c0
    // everywhere.
    float len2 = std::max(1e-6f, dot(d, d));
    return [=](float x, float y) {
        float t = std::clamp(dot(Vec2{x, y} - p0, d) / len2, 0.0f, 1.0f);
        return mix(c0, c1, t);
    };
}

Paint radial(Vec2 c, float radius, RGBA inner, RGBA outer) {
    float r = std::max(1e-3f, radius);
    return [=](float x, float y) {
        float t = std::clamp(length(Vec2{x, y} - c) / r, 0.0f, 1.0f);
        return mix(inner, outer, t);
    };
}

// --- paths -----------------------------------------------------------------

Path& Path::add(std::vector<Vec2> pts) {
    // Fewer than three points enclose no area, so the call leaves the path unchanged.
    if (pts.size() < 3) return *this;
    // Outer contours are stored with a positive signed area whatever order the caller used. fill()
    // counts windings and grow() derives its outward side from this.
    if (signed_area(pts) < 0) std::reverse(pts.begin(), pts.end());
    contours.push_back(std::move(pts));
    return *this;
}

Path& Path::add_hole(std::vector<Vec2> pts) {
    if (pts.size() < 3) return *this;
    if (signed_area(pts) > 0) std::reverse(pts.begin(), pts.end());
    contours.push_back(std::move(pts));
    return *this;
}

Path& Path::add(const Path& other) {
    // Contours are copied with the direction they have, so holes in the other path stay holes.
    for (const auto& c : other.contours) contours.push_back(c);
    return *this;
}

Path& Path::transform(const std::function<Vec2(Vec2)>& f) {
    for (auto& c : contours)
        for (auto& p : c) p = f(p);
    return *this;
}

Path& Path::translate(float dx, float dy) {
    return transform([=](Vec2 p) { return Vec2{p.x + dx, p.y + dy}; });
}

Path& Path::scale(float sx, float sy, Vec2 about) {
    transform([=](Vec2 p) { return Vec2{about.x + (p.x - about.x) * sx, about.y + (p.y - about.y) * sy}; });
    // Mirroring one axis flips the sign of every contour's area, which would swap outers and
    // holes. Reversing the points restores it; mirroring both axes cancels out and needs nothing.
    if (sx * sy < 0)
        for (auto& c : contours) std::reverse(c.begin(), c.end());
    return *this;
}

Path& Path::rotate(float deg, Vec2 about) {
    return transform([=](Vec2 p) { return about + art::rotate(p - about, deg); });
}

Path circle(Vec2 c, float r) { return ellipse(c, r, r); }

Path ellipse(Vec2 c, float rx, float ry, float rot_deg) {
    std::vector<Vec2> pts;
    int n = segments_for(std::max(rx, ry), 2 * kPi);
    // Stops before a full turn, since the closing edge back to the first point is implied.
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * float(i) / float(n);
        Vec2 p{rx * std::cos(a), ry * std::sin(a)};
        pts.push_back(c + art::rotate(p, rot_deg));
    }
    Path out;
    out.add(std::move(pts));
    return out;
}

Path rect(float x0, float y0, float x1, float y1) {
    Path out;
    out.add({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    return out;
}

Path rounded_rect(float x0, float y0, float x1, float y1, float r) {
    // The radius is limited to half the shorter side so that opposite corners cannot overlap: a 20
    // x 10 box asked for r = 8 gets 5.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    if (r <= 0.01f) return rect(x0, y0, x1, y1);
    std::vector<Vec2> pts;
    arc(pts, {x1 - r, y0 + r}, r, -kPi / 2, 0);
    arc(pts, {x1 - r, y1 - r}, r, 0, kPi / 2);
    arc(pts, {x0 + r, y1 - r}, r, kPi / 2, kPi);
    arc(pts, {x0 + r, y0 + r}, r, kPi, 1.5f * kPi);
    Path out;
    out.add(std::move(pts));
    return out;
}

Path polygon(const std::vector<Vec2>& pts) {
    Path out;
    out.add(pts);
    return out;
}

Path capsule(Vec2 a, float ra, Vec2 b, float rb) {
    Vec2 d = b - a;
    float dist = length(d);
    // When one circle lies inside the other there are no outer tangents, so the larger circle is
    // the whole shape. This also covers a zero-length limb.
    if (dist <= std::fabs(ra - rb) + 1e-3f) return ra >= rb ? circle(a, ra) : circle(b, rb);
    float base = std::atan2(d.y, d.x);
    // phi is the angle between the axis and the radius to each tangent point. With ra = 3, rb = 1
    // and dist = 4 it is acos(0.5) = 60 degrees, so a keeps an arc of 240 degrees and b one of
    // 120. Equal radii give two half circles.
    float phi = std::acos(std::clamp((ra - rb) / dist, -1.0f, 1.0f));
    std::vector<Vec2> pts;
    arc(pts, a, ra, base + phi, base + 2 * kPi - phi);
    arc(pts, b, rb, base - phi, base + phi);
    Path out;
    out.add(std::move(pts));
    return out;
}

Path stroke(const std::vector<Vec2>& pts, float width, bool closed) {
    Path out;
    float r = width / 2;
    if (pts.size() == 1) return circle(pts[0], r);
    size_t n = pts.size();
    size_t segs = closed ? n : n - 1;
    // Each segment is its own capsule; neighbours overlap in a full circle at the shared point,
    // which makes the round joins. The modulo matters for a closed line, whose last segment
    // returns to the first point.
    for (size_t i = 0; i < segs; ++i) out.add(capsule(pts[i], r, pts[(i + 1) % n], r));
    return out;
}

Path stroke_path(const Path& p, float width) {
    Path out;
    for (const auto& c : p.contours) out.add(stroke(c, width, true));
    return out;
}

Path grow(const Path& p, float d) {
    Path out;
    for (const auto& c : p.contours) {
        size_t n = c.size();
        if (n < 3) continue;
        // Outer contours run one way and holes the other, so the same rule
        // pushes outers out and pulls holes in.
        std::vector<Vec2> pts(n);
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = c[(i + n - 1) % n], b = c[i], e = c[(i + 1) % n];
            Vec2 d0 = b - a, d1 = e - b;
            float l0 = std::max(1e-6f, length(d0)), l1 = std::max(1e-6f, length(d1));
            // Edge vectors turned a quarter so that they point out of a positive-area contour: the
            // top edge of a box, running right, gets (0, -1), which is up on screen.
            Vec2 n0{d0.y / l0, -d0.x / l0}, n1{d1.y / l1, -d1.x / l1};
            Vec2 m = n0 + n1;
            float lm = length(m);
            // The two normals cancel where the contour doubles back on itself, leaving no average
            // direction, so one edge's normal is used.
            if (lm < 1e-4f) m = n1;
            else m = m * (1.0f / lm);
            // Keep the offset's width at corners, but not without bound at spikes.
            float k = std::clamp(1.0f / std::max(0.35f, dot(m, n1)), 1.0f, 2.5f);
            // At a square corner dot(m, n1) is about 0.707, so k is about 1.414 and the corner
            // moves far enough along the diagonal for both edges to shift by d.
            pts[i] = b + m * (d * k);
        }
        // Pushed directly instead of through add(), which would turn holes into outer contours.
        out.contours.push_back(std::move(pts));
    }
    return out;
}

Path star(Vec2 c, float ro, float ri, int points, float rot_deg) {
    std::vector<Vec2> pts;
    // Even points lie on the outer radius and odd ones on the inner, 180 / points degrees apart:
    // 36 degrees for a five-pointed star.
    for (int i = 0; i < points * 2; ++i) {
        float a = (rot_deg + 180.0f * float(i) / float(points)) * kPi / 180.0f;
        float r = (i % 2 == 0) ? ro : ri;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Path out;
    out.add(std::move(pts));
    return out;
}

Path ring_sector(Vec2 c, float r0, float r1, float a0_deg, float a1_deg) {
    // Clockwise from 12 o'clock in screen terms is the maths angle a - 90.
    float a0 = (a0_deg - 90.0f) * kPi / 180.0f, a1 = (a1_deg - 90.0f) * kPi / 180.0f;
    std::vector<Vec2> pts;
    arc(pts, c, r1, a0, a1);
    // The inner arc is appended backwards so that the outline goes out along one radius and back
    // along the other. Without an inner radius the centre closes the shape into a pie slice.
    if (r0 > 0.01f) {
        std::vector<Vec2> inner;
        arc(inner, c, r0, a0, a1);
        pts.insert(pts.end(), inner.rbegin(), inner.rend());
    } else {
        pts.push_back(c);
    }
    Path out;
    out.add(std::move(pts));
    return out;
}

// Each round replaces every corner by points a quarter and three quarters along each edge, so the
// count doubles: 4 points become 16 after two rounds.
std::vector<Vec2> smooth(const std::vector<Vec2>& in, int iterations) {
    std::vector<Vec2> pts = in;
    for (int it = 0; it < iterations; ++it) {
        std::vector<Vec2> next;
        size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = pts[i], b = pts[(i + 1) % n];
            next.push_back(lerp(a, b, 0.25f));
            next.push_back(lerp(a, b, 0.75f));
        }
        pts.swap(next);
    }
    return pts;
}

// --- canvas ----------------------------------------------------------------

Canvas::Canvas(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)), px_(size_t(w_) * h_, P{0, 0, 0, 0}) { unclip(); }

// Replaces the previous rectangle rather than intersecting with it. The bounds may be fractional;
// fill() weights the border pixels accordingly.
void Canvas::clip(float x0, float y0, float x1, float y1) {
    cx0_ = std::max(0.0f, x0);
    cy0_ = std::max(0.0f, y0);
    cx1_ = std::min(float(w_), x1);
    cy1_ = std::min(float(h_), y1);
}

void Canvas::unclip() {
    cx0_ = 0;
    cy0_ = 0;
    cx1_ = float(w_);
    cy1_ = float(h_);
}

RGBA Canvas::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    const P& p = px_[size_t(y) * w_ + x];
    // Guards the division that turns premultiplied colour back into straight colour.
    if (p.a <= 0) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::set(int x, int y, RGBA c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // Overwrites the pixel without blending, premultiplying to match the rest of px_.
    px_[size_t(y) * w_ + x] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Canvas::fill(const Path& path, const Paint& paint) {
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (const auto& c : path.contours) {
        for (size_t i = 0, n = c.size(); i < n; ++i) {
            Vec2 a = c[i], b = c[(i + 1) % n];
            minx = std::min(minx, a.x);
            maxx = std::max(maxx, a.x);
            miny = std::min(miny, a.y);
            maxy = std::max(maxy, a.y);
            // Level edges cross no sample row, and their zero height would divide by zero when the
            // crossing is computed. The others are stored top to bottom, with dir remembering the
            // original direction for the winding count.
            if (a.y == b.y) continue;
            if (a.y < b.y) edges.push_back({a.x, a.y, b.x, b.y, 1});
            else edges.push_back({b.x, b.y, a.x, a.y, -1});
        }
    }
    if (edges.empty()) return;
    int x0 = std::max(int(std::floor(std::max(minx, cx0_))), 0);
    int x1 = std::min(int(std::ceil(std::min(maxx, cx1_))), w_);
    int y0 = std::max(int(std::floor(std::max(miny, cy0_))), 0);
    int y1 = std::min(int(std::ceil(std::min(maxy, cy1_))), h_);
    if (x0 >= x1 || y0 >= y1) return;
    // The extra cells are needed because a span ending exactly at x1 writes at index x1 - x0, one
    // past the last pixel.
    diff_.assign(size_t(x1 - x0) + 2, 0.0f);
    part_.assign(size_t(x1 - x0) + 2, 0.0f);
    // Edges sorted by their top; a row only looks at the edges spanning it.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    size_t next = 0;
    std::vector<const Edge*> row_edges;
    std::vector<std::pair<float, int>> xs;
    for (int py = y0; py < y1; ++py) {
        while (next < edges.size() && edges[next].y0 < py + 1) row_edges.push_back(&edges[next++]);
        // row_edges holds pointers into edges, so edges must not grow or be reordered once this
        // loop has begun.
        row_edges.erase(std::remove_if(row_edges.begin(), row_edges.end(), [py](const Edge* e) { return e->y1 <= py; }),
                        row_edges.end());
        if (row_edges.empty()) continue;
        // Spans go into a difference array (whole pixels) plus the two part
        // pixels at their ends, so a long span costs as little as a short one.
        int lo = x1, hi = x0 - 1;
        constexpr float wgt = 1.0f / kSubRows;
        for (int s = 0; s < kSubRows; ++s) {
            // Samples sit at the middle of each sub-row: 0.1, 0.3, 0.5, 0.7 and 0.9 below the top
            // of the pixel row.
            float sy = py + (s + 0.5f) / kSubRows;
            xs.clear();
            for (const Edge* e : row_edges) {
                // The top end counts and the bottom end does not, so a vertex shared by two
                // stacked edges is crossed once. Counting it twice would upset the winding for the
                // rest of the sub-row.
                if (sy < e->y0 || sy >= e->y1) continue;
                float t = (sy - e->y0) / (e->y1 - e->y0);
                xs.push_back({e->x0 + (e->x1 - e->x0) * t, e->dir});
            }
            if (xs.size() < 2) continue;
            // Few crossings per row: insertion sort beats the general one here.
            for (size_t i = 1; i < xs.size(); ++i) {
                auto v = xs[i];
                size_t j = i;
                for (; j > 0 && xs[j - 1].first > v.first; --j) xs[j] = xs[j - 1];
                xs[j] = v;
            }
            int wind = 0;
            float start = 0;
            for (auto& [x, d] : xs) {
                // A span runs from where the winding leaves zero to where it returns. Overlapping
                // outers go 0, 1, 2, 1, 0 and give one span, while a hole brings the count back to
                // 0 and splits it.
                int before = wind;
                wind += d;
                if (before == 0 && wind != 0) start = x;
                else if (before != 0 && wind == 0) {
                    float a = std::max(start, float(x0)), b = std::min(x, float(x1));
                    if (b <= a) continue;
                    int ia = int(std::floor(a)), ib = int(std::floor(b));
                    lo = std::min(lo, ia);
                    hi = std::max(hi, std::min(ib, x1 - 1));
                    if (ia == ib) {
                        part_[ia - x0] += (b - a) * wgt;
                    } else {
                        // A span from 2.25 to 5.5 with x0 = 0 adds 0.75 of a sub-row's weight to
                        // part 2 and 0.5 to part 5. The difference entries at 3 and 5 switch full
                        // weight on for pixels 3 and 4.
                        part_[ia - x0] += (ia + 1 - a) * wgt;
                        diff_[ia + 1 - x0] += wgt;
                        diff_[ib - x0] -= wgt;
                        part_[ib - x0] += (b - ib) * wgt;
                    }
                }
            }
        }
        if (hi < lo) continue;
        // Share of this row's height inside the clip rectangle: a clip starting at y = 2.5 lets
        // row 2 through at half strength.
        float fy = std::clamp(std::min(py + 1.0f, cy1_) - std::max(float(py), cy0_), 0.0f, 1.0f);
        const bool clipped_x = cx0_ > x0 || cx1_ < x1;
        const bool solid = paint.is_solid();
        const RGBA one = solid ? paint(0, 0) : RGBA{};
        float run = 0;
        for (int px = lo; px <= hi; ++px) {
            run += diff_[px - x0];
            float cov = std::min(1.0f, run + part_[px - x0]);
            // Cleared before the low-coverage skip below, because the next row starts adding to
            // these same cells.
            diff_[px - x0] = 0;
            part_[px - x0] = 0;
            if (cov <= 1e-4f) continue;
            float fx = clipped_x ? std::clamp(std::min(px + 1.0f, cx1_) - std::max(float(px), cx0_), 0.0f, 1.0f) : 1.0f;
            blend(px, py, solid ? one : paint(px + 0.5f, py + 0.5f), cov * fx * fy);
        }
        // A span that reaches x1 leaves its closing entry one cell beyond hi, where the loop above
        // does not clear it.
        diff_[hi + 1 - x0] = 0;
    }
}

void Canvas::fill_outlined(const Path& p, const Paint& paint, rt::Color outline, float width) {
    // The outline colour is laid under the whole shape, not just the band, so no gap shows at the
    // soft inner edge. A translucent paint will therefore show the outline colour through it.
    Path grown = grow(p, width);
    grown.add(p);
    fill(grown, outline);
    fill(p, paint);
}

void Canvas::multiply_alpha(const std::function<float(int, int)>& f) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            P& p = px_[size_t(y) * w_ + x];
            float k = std::clamp(f(x, y), 0.0f, 1.0f);
            p.r *= k;
            p.g *= k;
            p.b *= k;
            p.a *= k;
        }
}

void Canvas::draw(const Canvas& src, int dx, int dy, float alpha) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
            const P& s = src.px_[size_t(y) * src.w_ + x];
            float a = s.a * alpha;
            if (a <= 0) continue;
            P& d = px_[size_t(ty) * w_ + tx];
            float k = 1 - a;
            // The source colour is already premultiplied, so it is scaled by the layer's alpha and
            // not by a, which would apply the pixel's own opacity twice.
            d.r = s.r * alpha + d.r * k;
            d.g = s.g * alpha + d.g * k;
            d.b = s.b * alpha + d.b * k;
            d.a = a + d.a * k;
        }
}

void Canvas::drop_shadow(float dx, float dy, float blur, float alpha) {
    // Works on a copy of the opacity, so writing the shadow back cannot feed into it. tmp lets
    // each box pass read values it has not yet changed; a blur of 3 averages 7 pixels, repeating
    // the border pixel past the edge.
    std::vector<float> a(px_.size()), tmp(px_.size());
    for (size_t i = 0; i < px_.size(); ++i) a[i] = px_[i].a;
    int r = std::max(1, int(blur));
    // Two box passes each way approximate a soft Gaussian.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) s += a[size_t(y) * w_ + std::clamp(x + k, 0, w_ - 1)];
                tmp[size_t(y) * w_ + x] = s / float(2 * r + 1);
            }
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float s = 0;
                for (int k = -r; k <= r; ++k) s += tmp[size_t(std::clamp(y + k, 0, h_ - 1)) * w_ + x];
                a[size_t(y) * w_ + x] = s / float(2 * r + 1);
            }
    }
    int ox = int(std::lround(dx)), oy = int(std::lround(dy));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int sx = x - ox, sy = y - oy;
            float s = (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) ? 0 : a[size_t(sy) * w_ + sx] * alpha;
            P& d = px_[size_t(y) * w_ + x];
            // An opaque pixel stays as it is, and an empty one takes the full shadow strength s.
            d.a = d.a + s * (1 - d.a);  // black under: colour sums stay
        }
}

void Canvas::to_image(rt::Image& out) const {
    out.resize(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i) {
        const P& p = px_[i];
        float a = std::clamp(p.a, 0.0f, 1.0f);
        uint32_t A = uint32_t(a * 255 + 0.5f);
        // Returns plain zero for pixels that round to fully transparent, which also keeps the
        // division by a below away from zero.
        if (A == 0) {
            out.px[i] = 0;
            continue;
        }
        float k = 255.0f / a;
        auto ch = [k](float v) { return uint32_t(std::clamp(v * k + 0.5f, 0.0f, 255.0f)); };
        out.px[i] = A << 24 | ch(p.r) << 16 | ch(p.g) << 8 | ch(p.b);
    }
}

// --- noise -----------------------------------------------------------------

uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

uint32_t hash2(int x, int y, uint32_t seed) {
    return hash32(uint32_t(x) * 0x9E3779B1U ^ hash32(uint32_t(y) * 0x85EBCA77U ^ seed));
}

// The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
float hash01(int x, int y, uint32_t seed) { return float(hash2(x, y, seed) >> 8) / float(1 << 24); }

float value_noise(float x, float y, float cell, uint32_t seed, int period_x) {
    float fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    // Eases the blend so that its slope is zero at the lattice points; straight interpolation
    // would show creases along cell borders.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // With period_x = 256 and cell = 32 there are 8 columns, and column 8 reads column 0 again.
    // The seam is exact when the period is a whole number of cells. The double modulo in wrap
    // keeps negative columns in range.
    int cells = period_x > 0 ? std::max(1, int(std::lround(period_x / cell))) : 0;
    auto wrap = [cells](int i) { return cells ? ((i % cells) + cells) % cells : i; };
    float a = hash01(wrap(ix), iy, seed), b = hash01(wrap(ix + 1), iy, seed);
    float c = hash01(wrap(ix), iy + 1, seed), d = hash01(wrap(ix + 1), iy + 1, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float fbm(float x, float y, float cell, int octaves, uint32_t seed, int period_x) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, so the finer layers are not shrunken copies of the first.
        sum += amp * value_noise(x, y, cell, seed + uint32_t(o) * 7919U, period_x);
        norm += amp;
        amp *= 0.5f;
        cell *= 0.5f;
    }
    // Dividing by the summed weights, 0.875 for three octaves, keeps the result in 0..1. octaves
    // must be at least 1, or this is 0 / 0.
    return sum / norm;
}

// The state advances by a fixed step and the mixing touches only the returned value. uniform()
// takes one step per call, so an added or removed draw changes every value after it.
uint64_t Rng::next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float Rng::uniform(float lo, float hi) { return lo + (hi - lo) * float(next() >> 40) / float(1 << 24); }

// A non-positive n returns 0 without advancing the sequence.
int Rng::below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }

}  // namespace art
