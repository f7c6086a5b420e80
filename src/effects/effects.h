// effects.h - the small visual effects the field and the menus share.
//
//   spawn_text     one floating text at a time: a new one takes over the
//                  old, in place and wording, and rises its full height
//   pulsing        a scale that swings around 1 (title logo)
//   wobble         an angle that rocks around a middle (the ball in a pass)
//   dust_landing   four grey puffs at an entity's feet
//   smoke_puff     one puff: grows, drifts up, fades
//   vfx_fade*      a black veil over the view, fading out, in, or out and back
//   vfx_blink      its own sprite, opacity swinging 1 -> 0 -> 1 each second
//   weather        rain and snow over the view, and a drifting snow system
//
// Particles live in fixed pools owned by their entity, so a streaming
// emitter allocates nothing per frame and goes away with its entity.
// Every sprite is looked up by name; a missing one draws a plain shape.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "effects/particles.h"
#include "runtime/color.h"
#include "runtime/entity.h"

namespace game {
struct GameState;
}
namespace rt {
class World;
class Renderer;
}  // namespace rt

namespace effects {

// --- sound, by name (missing names play nothing) --------------------------------
void play_sound(rt::World& w, std::string_view name, int priority = 1, bool loop = false);
void stop_sound(rt::World& w, std::string_view name);
bool sound_playing(rt::World& w, std::string_view name);

// --- floating text -----------------------------------------------------------------

// Floating texts are drawn this much larger than the headline font's size.
inline constexpr double kFloatingTextScale = 1.5;

struct vfx_SpawnText : rt::Entity {
    RT_KIND(vfx_SpawnText, rt::Entity)
    std::string text;
    double height = 100;  // how far it rises before it is gone
    double Vy = 0.75;     // rise per frame
    double start_x = 0, start_y = 0;

    void on_create() override;
    void on_update() override;
    void on_draw_overlay(rt::Renderer& r) override;
    // Starts over at (x, y) as if just created there.
    void restart(double x, double y, std::string t, double h);
    double risen() const { return start_y - y; }
    double opacity() const;
};

// The text of menu row `row` in the current language, then a space and
// `extra` when given.
std::string floating_text(const game::GameState& s, int row, const std::optional<std::string>& extra);

vfx_SpawnText* spawn_text(rt::World& w, double x, double y, int row, std::optional<std::string> extra = std::nullopt,
                          double height = 100);
vfx_SpawnText* spawn_text(rt::World& w, double x, double y, int row, int extra, double height = 100);

// --- pulse and wobble ------------------------------------------------------------------

// One frame of pulse on e's scale. TargetS and size_step are the caller's.
void pulsing(rt::Entity& e, double& TargetS, double& size_step);

// One frame of rocking: returns mid + angle_deviation as it was before the step.
double wobble(double& angle_deviation, double& angle_step, double mid, double change);

// --- smoke and dust ------------------------------------------------------------------------

enum class PuffSize { Small, Medium, Large };

struct vfx_Smoke : rt::Entity {
    RT_KIND(vfx_Smoke, rt::Entity)
    rt::Color tint = rt::kGrey;
    PuffSize size = PuffSize::Medium;
    int life = 0, age = 0;
    double base_scale = 1;

    void on_create() override;
    void on_update() override;
    void on_draw(rt::Renderer& r) override;
};

vfx_Smoke* smoke_puff(rt::World& w, double x, double y, rt::Color c = rt::kGrey, PuffSize size = PuffSize::Medium);

// Four medium grey puffs at (x - 30 .. x + 60, y - 10) of the entity.
void dust_landing(rt::Entity& e);

// --- fades and blink -------------------------------------------------------------------------
// They step once a logic frame (so a headless run ends them on time). A fade
// draws its veil in the overlay pass, over everything the scene shows; the
// blink draws its own sprite in the world draw.

// Opaque -> clear over 1 s, then back over 1 s; then gone.
struct vfx_fade : rt::Entity {
    RT_KIND(vfx_fade, rt::Entity)
    double a = 1;
    int fade = -1;
    void on_update() override;
    void on_draw(rt::Renderer&) override {}
    void on_draw_overlay(rt::Renderer& r) override;
};
// To clear in 0.5 s, then gone.
struct vfx_fade_out : rt::Entity {
    RT_KIND(vfx_fade_out, rt::Entity)
    double a = 1;
    int fade = -1;
    void on_update() override;
    void on_draw(rt::Renderer&) override {}
    void on_draw_overlay(rt::Renderer& r) override;
};
// To opaque in 2 s, then gone; gives way at once to a fade-out.
struct vfx_fade_in : rt::Entity {
    RT_KIND(vfx_fade_in, rt::Entity)
    double a = 0;
    int fade = 1;
    void on_update() override;
    void on_draw(rt::Renderer&) override {}
    void on_draw_overlay(rt::Renderer& r) override;
};
// The veil a fade entity draws for its opacity a: black at 1 - a over the view.
void draw_fade_veil(rt::Entity& e, rt::Renderer& r, double a);

// Its own sprite, opacity swinging between 1 and 0 by 2 / fps a frame.
struct vfx_blink : rt::Entity {
    RT_KIND(vfx_blink, rt::Entity)
    double a = 1;
    int fade = -1;
    void on_update() override;
    void on_draw(rt::Renderer& r) override;
};

// --- weather ----------------------------------------------------------------------------------
// Drifting snowflakes from just above the top edge of the scene, one a frame.
struct particles_snow : rt::Entity {
    RT_KIND(particles_snow, rt::Entity)
    ParticleSystem<160> system;
    void on_create() override;
    void on_update() override;
    void on_draw(rt::Renderer& r) override;
    void on_destroy() override;
};

// Large white rain (or snow) over the view, added every frame.
struct particle_simple_rain : rt::Entity {
    RT_KIND(particle_simple_rain, rt::Entity)
    ParticleSystem<256> drops;
    void on_create() override;
    void on_update() override;
    void on_draw(rt::Renderer& r) override;
    void on_destroy() override;
};
struct particle_simple_snow : rt::Entity {
    RT_KIND(particle_simple_snow, rt::Entity)
    ParticleSystem<256> flakes;
    void on_create() override;
    void on_update() override;
    void on_draw(rt::Renderer& r) override;
    void on_destroy() override;
};

}  // namespace effects
