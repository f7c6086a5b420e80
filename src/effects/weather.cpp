// weather.cpp - snow drifting in from the top of the scene, and rain or
// snow over the view.
//
// The view-wide kinds add a handful of drops over the view every frame; the
// drops fall out of sight and their slots are reused, so the pool is all the
// memory they ever take. Destroying the entity clears every drop.
#include "effects/effects.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace effects {

namespace {
// Over the HUD's field entities, under the overlay's own depth.
constexpr double kWeatherDepth = -2000;
}  // namespace

void particles_snow::on_create() {
    depth = 0;
    visible = true;
    ParticleType& t = system.type;
    t.size_min = 0.05;
    t.size_max = 0.25;
    t.speed_min = 1;
    t.speed_max = 1.5;
    t.speed_incr = 0.05;
    t.direction = 270;
    t.wiggle = 4;
    t.oriented = true;
    t.life_min = 100;
    t.life_max = 150;
    t.sprite = "spr_Snowflake";
    system.ex1 = -100;
    system.ex2 = world->scene_width() + 100;
    system.ey1 = -10;
    system.ey2 = -5;
}

void particles_snow::on_update() {
    system.step();
    system.stream(*world, 1);
}

void particles_snow::on_draw(rt::Renderer& r) { system.draw(*world, r); }
void particles_snow::on_destroy() { system.clear(); }

void particle_simple_rain::on_create() {
    depth = kWeatherDepth;
    ParticleType& t = drops.type;
    t.size_min = 2;
    t.size_max = 3;
    t.speed_min = 14;
    t.speed_max = 18;
    t.direction = 255;
    t.life_min = 40;
    t.life_max = 60;
    t.streak = 28;
    t.alpha = 0.6f;
    t.sprite = "spr_Raindrop";
}

void particle_simple_rain::on_update() {
    const auto [x0, y0, vw, vh] = world->visible_box();
    drops.step();
    drops.ex1 = x0 - 100;
    drops.ex2 = x0 + vw + 100;
    drops.ey1 = y0 - 40;
    drops.ey2 = y0 + vh * 0.5;
    drops.stream(*world, 5);
}

void particle_simple_rain::on_draw(rt::Renderer& r) { drops.draw(*world, r); }
void particle_simple_rain::on_destroy() { drops.clear(); }

void particle_simple_snow::on_create() {
    depth = kWeatherDepth;
    ParticleType& t = flakes.type;
    t.size_min = 0.2;
    t.size_max = 0.5;
    t.speed_min = 1.5;
    t.speed_max = 3;
    t.direction = 265;
    t.wiggle = 10;
    t.oriented = true;
    t.life_min = 120;
    t.life_max = 200;
    t.alpha = 0.9f;
    t.sprite = "spr_Snowflake";
}

void particle_simple_snow::on_update() {
    const auto [x0, y0, vw, vh] = world->visible_box();
    flakes.step();
    flakes.ex1 = x0 - 50;
    flakes.ex2 = x0 + vw + 50;
    flakes.ey1 = y0 - 20;
    flakes.ey2 = y0 + vh;
    flakes.stream(*world, 2);
}

void particle_simple_snow::on_draw(rt::Renderer& r) { flakes.draw(*world, r); }
void particle_simple_snow::on_destroy() { flakes.clear(); }

}  // namespace effects
