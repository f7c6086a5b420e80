// smoke.cpp - puffs of smoke and dust.
//
// A puff grows, drifts up a little and fades over its life; it sorts with
// the players by its depth on the field, so dust kicked up behind a player
// stays behind him.
#include <algorithm>

#include "effects/effects.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace effects {

namespace {
struct PuffLook {
    double scale;
    int life;
};
PuffLook look(PuffSize s) {
    switch (s) {
        case PuffSize::Small: return {0.5, 20};
        case PuffSize::Large: return {1.6, 45};
        case PuffSize::Medium: break;
    }
    return {1.0, 30};
}
}  // namespace

void vfx_Smoke::on_create() {
    sprite = world->assets.sprite("spr_Smoke");
    frame_speed = 0;
    depth = -y - 1;
}

void vfx_Smoke::on_update() {
    if (++age >= life) {
        destroy();
        return;
    }
    double t = double(age) / life;
    xscale = yscale = base_scale * (0.6 + 0.8 * t);
    alpha = 0.8 * (1 - t);
    y -= 0.3;
}

void vfx_Smoke::on_draw(rt::Renderer& r) {
    if (sprite != rt::kNone) {
        rt::SpriteDraw d;
        d.sprite = sprite;
        d.x = float(x);
        d.y = float(y);
        d.xscale = d.yscale = float(xscale);
        d.color = tint;
        d.alpha = float(alpha);
        r.sprite(d);
    } else {
        r.circle(float(x), float(y), float(20 * xscale), tint, float(alpha), false);
    }
}

vfx_Smoke* smoke_puff(rt::World& w, double x, double y, rt::Color c, PuffSize size) {
    auto* s = w.create<vfx_Smoke>(x, y);
    PuffLook l = look(size);
    s->tint = c;
    s->size = size;
    s->life = l.life;
    s->base_scale = l.scale;
    s->xscale = s->yscale = 0.6 * l.scale;
    s->alpha = 0.8;
    return s;
}

void dust_landing(rt::Entity& e) {
    for (double dx : {-30.0, 0.0, 30.0, 60.0}) smoke_puff(*e.world, e.x + dx, e.y - 10, rt::kGrey, PuffSize::Medium);
}

}  // namespace effects
