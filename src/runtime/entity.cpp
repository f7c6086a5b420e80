/*
 * Works out an entity's collision box, starts its timeline and draws it by default. The inline
 * bounds() in the header answers from a memo and comes here only when position, scale, angle,
 * sprite or world differ from those remembered; contains and overlaps both go through it. Without
 * a world or a known sprite the box is marked invalid, and both tests then answer no.
 */
#include "runtime/entity.h"

#include <algorithm>
#include <cmath>

#include "runtime/mathx.h"
#include "runtime/renderer.h"
#include "runtime/timeline.h"
#include "runtime/world.h"

namespace rt {

// Starts over from position 0 even if the same timeline was already running; a null one leaves
// nothing running.
void Entity::timeline_start(const Timeline* tl, bool loop) {
    timeline = tl;
    timeline_position = 0;
    timeline_running = tl != nullptr;
    timeline_loop = loop;
}

int Entity::frame_count() const {
    const SpriteDef* def = world ? world->assets.sprite_def(sprite) : nullptr;
    return def ? def->frames : 1;
}

Entity::Bounds Entity::remember_bounds() const {
    // The memo must hold each entity field the box is worked out from. One more input to
    // work_out_bounds needs a place here and in the comparison in bounds().
    memo_ = BoundsMemo{x, y, xscale, yscale, angle, sprite, world, work_out_bounds()};
    return memo_.b;
}

Entity::Bounds Entity::work_out_bounds() const {
    const SpriteDef* def = world ? world->assets.sprite_def(sprite) : nullptr;
    if (!def) return {x, y, x, y, false};
    if (angle == 0) {
        // Most boxes are never turned: the sums below with cos 0 = 1 and
        // sin 0 = 0 written in, term for term, give the very same numbers
        // without the trigonometry.
        const double ox = def->ox, oy = def->oy;  // in double, as below
        // A negative scale swaps the sides: box left 2 and right 18, origin 10, xscale -1 and x
        // 100 give l = 8 and r = -8, so the min and max below are what put 92 on the left and 108
        // on the right.
        const double l = (double(def->box.left) - ox) * xscale, r = (double(def->box.right) - ox) * xscale;
        const double t = (double(def->box.top) - oy) * yscale, u = (double(def->box.bottom) - oy) * yscale;
        // Corners in the order below: (l, t), (r, t), (r, u), (l, u).
        const double x0 = x + l + t * 0.0, x1 = x + r + t * 0.0, x2 = x + r + u * 0.0, x3 = x + l + u * 0.0;
        const double y0 = y - l * 0.0 + t, y1 = y - r * 0.0 + t, y2 = y - r * 0.0 + u, y3 = y - l * 0.0 + u;
        using std::max, std::min;
        return {min(min(min(min(1e300, x0), x1), x2), x3), min(min(min(min(1e300, y0), y1), y2), y3),
                max(max(max(max(-1e300, x0), x1), x2), x3), max(max(max(max(-1e300, y0), y1), y2), y3), true};
    }
    const double cx[4] = {def->box.left, def->box.right, def->box.right, def->box.left};
    const double cy[4] = {def->box.top, def->box.top, def->box.bottom, def->box.bottom};
    const double c = std::cos(rad(angle)), s = std::sin(rad(angle));
    // Starts inside out, so the first corner sets all four sides.
    Bounds b{1e300, 1e300, -1e300, -1e300, true};
    for (int i = 0; i < 4; ++i) {
        double lx = (cx[i] - def->ox) * xscale, ly = (cy[i] - def->oy) * yscale;
        // Counterclockwise on a screen whose y grows downward.
        double wx = x + lx * c + ly * s, wy = y - lx * s + ly * c;
        b.left = std::min(b.left, wx);
        b.right = std::max(b.right, wx);
        b.top = std::min(b.top, wy);
        b.bottom = std::max(b.bottom, wy);
    }
    return b;
}

bool Entity::contains(double px, double py) const {
    Bounds b = bounds();
    return b.valid && px >= b.left && px <= b.right && py >= b.top && py <= b.bottom;
}

bool Entity::overlaps(const Entity& o) const {
    Bounds a = bounds(), b = o.bounds();
    // Boxes that only share an edge count as overlapping.
    return a.valid && b.valid && a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void Entity::destroy() {
    if (world) world->destroy(this);
}

const std::vector<const Kind*>& Entity::contact_kinds() const {
    // Static, because callers get a reference that must outlive the call.
    static const std::vector<const Kind*> none;
    return none;
}

void Entity::draw_self(Renderer& r) const {
    if (sprite == kNone) return;
    SpriteDraw d;
    d.sprite = sprite;
    // Frame 2.9 still draws image 2; floor also takes -0.5 to -1, where a plain cast would give 0.
    d.frame = int(std::floor(frame));
    d.x = float(x);
    d.y = float(y);
    d.xscale = float(xscale);
    d.yscale = float(yscale);
    d.angle = float(angle);
    d.color = color;
    d.alpha = float(alpha);
    r.sprite(d);
}

void Entity::on_draw(Renderer& r) { draw_self(r); }

}  // namespace rt
