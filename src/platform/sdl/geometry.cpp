/*
 * Builds triangles for ellipses, outlines, lines and trails and appends them to a Mesh. Shapes are
 * given in scene coordinates and pass through Transform::map, while colours are stored per vertex.
 * Nothing is drawn here, and the functions keep no state, so several shapes can share one mesh as
 * long as indices start from the vertex count at the time.
 */
#include "platform/sdl/geometry.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
constexpr float kTau = 6.28318530718f;

Uint8 to_byte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SDL_Color sdl_color(rt::Color c, float alpha) {
    return SDL_Color{rt::red(c), rt::green(c), rt::blue(c), to_byte(alpha)};
}

// An output radius of 10 gives 8 + 8 = 16 segments; small circles get 12, and from about 160 up
// the count stays at 128.
int circle_segments(float radius_out) { return std::clamp(int(std::ceil(radius_out * 0.75f)) + 8, 12, 128); }

void fill_ellipse(Mesh& m, const Transform& t, float cx, float cy, float rx, float ry, SDL_Color c) {
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    int n = circle_segments(std::max(rx * t.sx, ry * t.sy));
    int centre = m.add(t.map(cx, cy), c);
    int first = int(m.vertices.size());
    for (int k = 0; k < n; ++k) {
        float a = kTau * float(k) / float(n);
        m.add(t.map(cx + rx * std::cos(a), cy + ry * std::sin(a)), c);
    }
    // The modulo joins the last rim point back to the first.
    for (int k = 0; k < n; ++k) m.tri(centre, first + k, first + (k + 1) % n);
}

void ring_ellipse(Mesh& m, const Transform& t, float cx, float cy, float rx, float ry, SDL_Color c) {
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // Half a scene pixel either side of the edge, but never thinner than an output pixel.
    float hx = std::max(0.5f, 0.5f / std::max(t.sx, 1e-6f));
    float hy = std::max(0.5f, 0.5f / std::max(t.sy, 1e-6f));
    int n = circle_segments(std::max(rx * t.sx, ry * t.sy));
    int first = int(m.vertices.size());
    for (int k = 0; k < n; ++k) {
        float a = kTau * float(k) / float(n);
        float ca = std::cos(a), sa = std::sin(a);
        m.add(t.map(cx + (rx + hx) * ca, cy + (ry + hy) * sa), c);
        // When the radius is under half the ring's thickness, the inner edge collapses to the
        // centre instead of turning inside out.
        m.add(t.map(cx + std::max(0.0f, rx - hx) * ca, cy + std::max(0.0f, ry - hy) * sa), c);
    }
    for (int k = 0; k < n; ++k) {
        int a = first + 2 * k, b = first + 2 * ((k + 1) % n);
        m.quad(a, b, b + 1, a + 1);
    }
}

void rect_outline(Mesh& m, const Transform& t, float x1, float y1, float x2, float y2, SDL_Color c) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    SDL_FPoint a = t.map(x1, y1), b = t.map(x2, y2);
    // Corners are already mapped, so this is in output pixels: one scene pixel, but at least one
    // output pixel.
    float wx = std::max(1.0f, t.sx), wy = std::max(1.0f, t.sy);
    auto box = [&](float l, float tp, float r, float bt) {
        int i = m.add({l, tp}, c);
        m.add({r, tp}, c);
        m.add({r, bt}, c);
        m.add({l, bt}, c);
        m.quad(i, i + 1, i + 2, i + 3);
    };
    box(a.x, a.y, b.x, a.y + wy);            // top
    box(a.x, b.y - wy, b.x, b.y);            // bottom
    // The sides fit between top and bottom, so a translucent colour isn't blended twice at the
    // corners.
    box(a.x, a.y + wy, a.x + wx, b.y - wy);  // left
    box(b.x - wx, a.y + wy, b.x, b.y - wy);  // right
}

void thick_line(Mesh& m, const Transform& t, float x1, float y1, float x2, float y2, float width, SDL_Color c) {
    float dx = x2 - x1, dy = y2 - y1;
    float len = std::sqrt(dx * dx + dy * dy);
    // A line without length has no normal, and dividing by len would fail.
    if (len <= 0) return;
    float h = std::max(width, 1.0f) * 0.5f;
    float nx = -dy / len * h, ny = dx / len * h;
    int i = m.add(t.map(x1 + nx, y1 + ny), c);
    m.add(t.map(x2 + nx, y2 + ny), c);
    m.add(t.map(x2 - nx, y2 - ny), c);
    m.add(t.map(x1 - nx, y1 - ny), c);
    m.quad(i, i + 1, i + 2, i + 3);
}

void trail_strip(Mesh& m, const Transform& t, const std::vector<rt::TrailPoint>& pts, float width, rt::Color c,
                 float alpha) {
    int n = int(pts.size());
    if (n < 2) return;
    float nx = 0, ny = -1;  // kept from the last segment that had a length
    int first = int(m.vertices.size());
    for (int k = 0; k < n; ++k) {
        // The direction at a point runs from its predecessor to its successor, which smooths the
        // bends; the end points use themselves in place of the missing neighbour.
        const rt::TrailPoint& a = pts[std::max(0, k - 1)];
        const rt::TrailPoint& b = pts[std::min(n - 1, k + 1)];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        if (len > 1e-4f) {
            nx = -dy / len;
            ny = dx / len;
        }
        // n is at least 2 here, so the divisor isn't zero. For the middle of five points along is
        // 0.5, giving half the width and half the alpha.
        float along = float(k) / float(n - 1);  // 0 oldest, 1 newest
        float h = width * 0.5f * along;
        SDL_Color col = sdl_color(c, alpha * along);
        m.add(t.map(pts[k].x + nx * h, pts[k].y + ny * h), col);
        m.add(t.map(pts[k].x - nx * h, pts[k].y - ny * h), col);
    }
    for (int k = 0; k + 1 < n; ++k) {
        // Each point added two vertices, so a and a + 1 are its two sides and a + 2 and a + 3
        // those of the next.
        int a = first + 2 * k;
        m.quad(a, a + 2, a + 3, a + 1);
    }
}

}  // namespace sdl
