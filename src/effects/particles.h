// particles.h - a fixed pool of simple particles and an elliptic emitter.
//
// One type per system: every new particle draws its size, speed and life
// uniformly from the type's ranges. The pool never grows: when it is full,
// a new particle takes the slot of the oldest one, so a system that streams
// forever costs the same memory on its first frame and its millionth.
#pragma once
#include <array>
#include <cmath>

#include "runtime/color.h"
#include "runtime/mathx.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace effects {

struct Particle {
    double x = 0, y = 0;
    double speed = 0;
    double direction = 270;  // degrees, counterclockwise
    double size = 1;
    double angle = 0;
    double phase = 0;  // where in its wiggle the particle starts
    int life = 0, age = 0;
    bool alive = false;
};

struct ParticleType {
    double size_min = 1, size_max = 1;
    double speed_min = 1, speed_max = 1, speed_incr = 0;
    double direction = 270, wiggle = 0;  // the direction swings +-wiggle
    bool oriented = false;               // the angle follows the motion
    int life_min = 60, life_max = 60;
    rt::Color color = rt::kWhite;
    float alpha = 1;
    const char* sprite = "spr_Snowflake";
    // Drawn as a short line of this length when > 0 (rain), else the sprite.
    double streak = 0;
};

template <int N>
class ParticleSystem {
public:
    ParticleType type;
    double ex1 = 0, ey1 = 0, ex2 = 0, ey2 = 0;  // emitter box; particles start inside its ellipse

    // Adds n particles inside the emitter ellipse, spread evenly over its area.
    void stream(rt::World& w, int n) {
        for (int i = 0; i < n; ++i) {
            Particle& p = pool_[next_];
            next_ = (next_ + 1) % N;
            if (!p.alive) ++live_;
            // An even spread over an ellipse: radius by the square root.
            double r = std::sqrt(w.random.real(1.0)), t = w.random.real(2 * rt::kPi);
            p.x = (ex1 + ex2) / 2 + (ex2 - ex1) / 2 * r * std::cos(t);
            p.y = (ey1 + ey2) / 2 + (ey2 - ey1) / 2 * r * std::sin(t);
            p.size = w.random.range_real(type.size_min, type.size_max + 1e-12);
            p.speed = w.random.range_real(type.speed_min, type.speed_max + 1e-12);
            p.direction = type.direction;
            p.phase = w.random.real(2 * rt::kPi);
            p.life = w.random.range(type.life_min, type.life_max);
            p.age = 0;
            p.angle = type.oriented ? p.direction : 0;
            p.alive = true;
        }
    }

    void step() {
        for (Particle& p : pool_) {
            if (!p.alive) continue;
            if (++p.age >= p.life) {
                p.alive = false;
                --live_;
                continue;
            }
            p.direction = type.direction + type.wiggle * std::sin(p.phase + p.age * 0.2);
            p.x += rt::dir_x(p.speed, p.direction);
            p.y += rt::dir_y(p.speed, p.direction);
            p.speed += type.speed_incr;
            if (type.oriented) p.angle = p.direction;
        }
    }

    void draw(rt::World& w, rt::Renderer& r) const {
        rt::SpriteId spr = w.assets.sprite(type.sprite);
        for (const Particle& p : pool_) {
            if (!p.alive) continue;
            if (type.streak > 0) {
                r.line(float(p.x), float(p.y), float(p.x + rt::dir_x(type.streak, p.direction)),
                       float(p.y + rt::dir_y(type.streak, p.direction)), float(p.size), type.color, type.alpha);
            } else if (spr != rt::kNone) {
                rt::SpriteDraw d;
                d.sprite = spr;
                d.x = float(p.x);
                d.y = float(p.y);
                d.xscale = d.yscale = float(p.size);
                // The flake's resting pose points down; turn it with its motion.
                d.angle = float(p.angle - 270);
                d.color = type.color;
                d.alpha = type.alpha;
                r.sprite(d);
            } else {
                r.circle(float(p.x), float(p.y), float(std::max(1.0, 16 * p.size)), type.color, type.alpha, false);
            }
        }
    }

    void clear() {
        for (Particle& p : pool_) p.alive = false;
        live_ = 0;
    }
    int live() const { return live_; }
    const std::array<Particle, N>& particles() const { return pool_; }

private:
    std::array<Particle, N> pool_{};
    int live_ = 0;
    int next_ = 0;
};

}  // namespace effects
