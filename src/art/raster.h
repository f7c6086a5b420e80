// raster.h - the small vector painter every image of the game is drawn with.
//
// Shapes are built as paths (closed contours of points) and filled with a
// paint: one colour, a gradient, or any function of the pixel position.
// Filling is anti-aliased: each pixel row is sampled on several sub-rows and
// each sub-row's span is measured exactly, so edges come out smooth at any
// angle. Contours are filled by the non-zero rule and every builder makes its
// contours counterclockwise, so overlapping shapes in one path unite (a limb
// is several capsules in one path) and a hole is added reversed.
//
// The canvas keeps premultiplied float colour so that stacking translucent
// layers does not darken edges; to_image() hands back the straight 0xAARRGGBB
// pixels the runtime wants. Everything is deterministic: no global state, no
// library randomness, the same calls give the same bytes.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "runtime/assets.h"
#include "runtime/color.h"

namespace art {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
inline Vec2 rotate(Vec2 p, float deg) {
    float r = deg * 3.14159265f / 180.0f, c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Straight (not premultiplied) colour, 0..1.
struct RGBA {
    float r = 0, g = 0, b = 0, a = 0;
};
RGBA rgba(rt::Color c, float alpha = 1.0f);
inline RGBA mix(RGBA a, RGBA b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
rt::Color mix(rt::Color a, rt::Color b, float t);
rt::Color shade(rt::Color c, float f);  // f < 0 darkens toward black, f > 0 lightens toward white

// A paint gives the colour of the shape at a pixel centre: one colour, or
// any function of the position (gradients, patterns, noise).
class Paint {
public:
    Paint() : solid_(true) {}
    Paint(RGBA c) : solid_(true), colour_(c) {}
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<RGBA, const F&, float, float>>>
    Paint(F f) : fn_(std::move(f)) {}
    RGBA operator()(float x, float y) const { return solid_ ? colour_ : fn_(x, y); }
    bool is_solid() const { return solid_; }

private:
    std::function<RGBA(float, float)> fn_;
    bool solid_ = false;
    RGBA colour_{};
};
Paint solid(rt::Color c, float alpha = 1.0f);
Paint solid(RGBA c);
Paint linear(Vec2 p0, RGBA c0, Vec2 p1, RGBA c1);
Paint radial(Vec2 centre, float radius, RGBA inner, RGBA outer);

struct Path {
    std::vector<std::vector<Vec2>> contours;
    Path& add(std::vector<Vec2> pts);       // made counterclockwise
    Path& add_hole(std::vector<Vec2> pts);  // made clockwise: cut out of what it overlaps
    Path& add(const Path& other);
    // Maps every point; a mirroring map must go through scale() to keep
    // outer contours and holes apart.
    Path& transform(const std::function<Vec2(Vec2)>& f);
    Path& translate(float dx, float dy);
    Path& scale(float sx, float sy, Vec2 about = {});
    Path& rotate(float deg, Vec2 about = {});
    bool empty() const { return contours.empty(); }
};

// --- shape builders (y grows downward, like the image) ---------------------
Path circle(Vec2 c, float r);
Path ellipse(Vec2 c, float rx, float ry, float rot_deg = 0);
Path rect(float x0, float y0, float x1, float y1);
Path rounded_rect(float x0, float y0, float x1, float y1, float r);
Path polygon(const std::vector<Vec2>& pts);
// A limb: two circles joined by their outer tangents.
Path capsule(Vec2 a, float ra, Vec2 b, float rb);
// A thick line along points, round joins and caps.
Path stroke(const std::vector<Vec2>& pts, float width, bool closed = false);
// Every contour of a path traced as a thick line (for outlines).
Path stroke_path(const Path& p, float width);
// Every outer contour pushed out by d along its normals (holes pulled in):
// a cheap outline for smooth shapes, with far fewer edges than a stroke.
Path grow(const Path& p, float d);
// An n-pointed star.
Path star(Vec2 c, float r_outer, float r_inner, int points, float rot_deg = -90);
// An arc band between two radii, angles in degrees clockwise from 12 o'clock.
Path ring_sector(Vec2 c, float r0, float r1, float a0_deg, float a1_deg);
// Smooths a closed polygon by corner cutting.
std::vector<Vec2> smooth(const std::vector<Vec2>& pts, int iterations = 2);

class Canvas {
public:
    Canvas(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }

    void fill(const Path& p, const Paint& paint);
    void fill(const Path& p, rt::Color c, float alpha = 1.0f) { fill(p, solid(c, alpha)); }
    // The shape with a band of outline colour around it.
    void fill_outlined(const Path& p, const Paint& paint, rt::Color outline, float width);
    void fill_outlined(const Path& p, rt::Color c, rt::Color outline, float width) {
        fill_outlined(p, solid(c), outline, width);
    }
    // Blends one pixel (premultiplied maths inside).
    void blend(int x, int y, RGBA c, float coverage = 1.0f) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float a = c.a * coverage;
        a = a < 0 ? 0 : a > 1 ? 1 : a;
        if (a <= 0) return;
        P& d = px_[size_t(y) * w_ + x];
        float k = 1 - a;
        d.r = c.r * a + d.r * k;
        d.g = c.g * a + d.g * k;
        d.b = c.b * a + d.b * k;
        d.a = a + d.a * k;
    }
    RGBA get(int x, int y) const;
    void set(int x, int y, RGBA c);

    // Limits drawing to a rectangle until reset.
    void clip(float x0, float y0, float x1, float y1);
    void unclip();

    // Every pixel's opacity times f (fades a layer).
    void multiply_alpha(const std::function<float(int x, int y)>& f);
    // Draws another canvas over this one at an offset.
    void draw(const Canvas& src, int dx, int dy, float alpha = 1.0f);
    // A soft dark copy of the canvas's shape underneath it.
    void drop_shadow(float dx, float dy, float blur, float alpha);

    void to_image(rt::Image& out) const;  // out is resized

private:
    struct P {
        float r, g, b, a;
    };  // premultiplied
    int w_, h_;
    std::vector<P> px_;
    float cx0_, cy0_, cx1_, cy1_;
    std::vector<float> diff_, part_;  // one row of coverage, reused
};

// --- deterministic noise -----------------------------------------------------
uint32_t hash32(uint32_t x);
uint32_t hash2(int x, int y, uint32_t seed);
float hash01(int x, int y, uint32_t seed);  // 0..1
// Smooth value noise 0..1; a positive period makes it tile along x.
float value_noise(float x, float y, float cell, uint32_t seed, int period_x = 0);
float fbm(float x, float y, float cell, int octaves, uint32_t seed, int period_x = 0);

// A small random sequence (splitmix), the same on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next();
    float uniform(float lo = 0, float hi = 1);
    int below(int n);

private:
    uint64_t s_;
};

}  // namespace art
