// fades.cpp - veils that fade a scene to black and back, and a blinking sprite.
//
// The opacity `a` is that of the scene under the veil: 1 shows it fully,
// 0 hides it behind black.
#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace effects {

namespace {
// Sixtieths do not add up to exactly 1; snapping keeps each fade to its
// frame count instead of a frame more now and then.
double settle(double a) {
    if (std::fabs(a) < 1e-9) return 0;
    if (std::fabs(a - 1) < 1e-9) return 1;
    return a;
}
}  // namespace

void draw_fade_veil(rt::Entity& e, rt::Renderer& r, double a) {
    rt::World& w = *e.world;
    const auto [x0, y0, vw, vh] = w.visible_box();
    double veil = std::clamp(1 - a, 0.0, 1.0);
    if (veil > 0) r.rect(float(x0), float(y0), float(x0 + vw), float(y0 + vh), rt::kBlack, float(veil), false);
}

void vfx_fade::on_update() {
    if (a <= 0 && fade < 0) fade = 1;
    else if (a >= 1 && fade > 0) {
        destroy();
        return;
    }
    a = settle(std::clamp(a + fade / double(world->fps()), 0.0, 1.0));
}
void vfx_fade::on_draw_overlay(rt::Renderer& r) { draw_fade_veil(*this, r, a); }

void vfx_fade_out::on_update() {
    if (a <= 0) {
        destroy();
        return;
    }
    a = settle(std::max(0.0, a - 1 / (0.5 * world->fps())));
}
void vfx_fade_out::on_draw_overlay(rt::Renderer& r) { draw_fade_veil(*this, r, a); }

void vfx_fade_in::on_update() {
    // A fade-out that starts overrides a fade-in still under way.
    if (world->count<vfx_fade_out>() > 0) {
        destroy();
        return;
    }
    if (a >= 1) {
        destroy();
        return;
    }
    a = settle(std::min(1.0, a + 1 / (2.0 * world->fps())));
}
void vfx_fade_in::on_draw_overlay(rt::Renderer& r) { draw_fade_veil(*this, r, a); }

void vfx_blink::on_update() {
    a = settle(a + fade * 2.0 / world->fps());
    if (a <= 0) {
        a = 0;
        fade = 1;
    } else if (a >= 1) {
        a = 1;
        fade = -1;
    }
}

void vfx_blink::on_draw(rt::Renderer& r) {
    double keep = alpha;
    alpha = a;
    draw_self(r);
    alpha = keep;
}

}  // namespace effects
