// entity.h - the base of everything placed in a scene.
//
// An entity has a position, a drawing state (sprite, frame, scale, angle,
// colour, opacity, depth), twelve frame timers and at most one running
// timeline. Behaviour comes from overriding the handlers; the world calls
// them in its fixed frame order (see world.h). A child kind that overrides a
// handler calls its parent's version first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/assets.h"
#include "runtime/color.h"
#include "runtime/input.h"
#include "runtime/kind.h"
#include "runtime/mathx.h"

namespace rt {

class World;
class Renderer;
struct Timeline;

class Entity {
public:
    virtual ~Entity() = default;
    static const Kind& static_kind() {
        static const Kind k{"Entity", nullptr};
        return k;
    }
    virtual const Kind& kind() const { return static_kind(); }
    bool is(const Kind& k) const { return kind().is_a(k); }
    template <class T>
    bool is() const {
        return is(T::static_kind());
    }

    // --- state ---------------------------------------------------------
    World* world = nullptr;
    long id = 0;  // unique, in creation order
    double x = 0, y = 0;
    double xstart = 0, ystart = 0;
    double xprevious = 0, yprevious = 0;
    double depth = 0;  // larger depths are drawn first
    SpriteId sprite = kNone;
    double frame = 0;        // sprite frame, wraps at the sprite's frame count
    double frame_speed = 1;  // frames added per logic frame
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees counterclockwise
    Color color = kWhite;
    double alpha = 1;
    bool visible = true;
    bool persistent = false;  // survives scene changes
    bool suspended = false;   // set by World::suspend_all_except
    bool dead = false;        // destroyed, or its scene left; never undone
    // A word to the player over whatever the scene shows: never suspended,
    // and its overlay is drawn after every other entity's (veils, panels).
    bool on_top = false;
    // Nothing of its own happens frame by frame (a painted line, a post): the
    // update phases, its timers, timeline and animation pass it over; it is
    // still drawn, touched and signalled. Set as the entity is made (it is
    // read again only when entities come or go).
    bool still = false;
    int timer[12] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // The running timeline; position counts frames from its start.
    const Timeline* timeline = nullptr;
    int timeline_position = 0;
    bool timeline_running = false;
    bool timeline_loop = false;
    void timeline_start(const Timeline* tl, bool loop = false);
    void timeline_stop() { timeline_running = false; }

    // Collision box in scene coordinates, from the sprite's box, scale and angle.
    struct Bounds {
        double left, top, right, bottom;
        bool valid;
    };
    Bounds bounds() const {
        // Compared bit for bit: a box worked out again from equal numbers
        // is the same box, so this is exact and cheaper than ==.
        const BoundsMemo& m = memo_;
        if (((bits_of(m.x) ^ bits_of(x)) | (bits_of(m.y) ^ bits_of(y)) | (bits_of(m.xscale) ^ bits_of(xscale)) |
             (bits_of(m.yscale) ^ bits_of(yscale)) | (bits_of(m.angle) ^ bits_of(angle))) == 0 &&
            m.sprite == sprite && m.world == world && m.world)
            return m.b;
        return remember_bounds();
    }
    bool contains(double px, double py) const;
    bool overlaps(const Entity& other) const;
    int frame_count() const;
    // Helpers over the world's random generator and assets.
    void destroy();

    // --- handlers ------------------------------------------------------
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_game_start() {}
    virtual void on_scene_start() {}
    virtual void on_scene_end() {}
    virtual void on_begin_update() {}
    virtual void on_timer(int /*n*/) {}
    virtual void on_pointer_press(double /*sx*/, double /*sy*/) {}  // anywhere; scene coords
    virtual void on_pointer_release(double /*sx*/, double /*sy*/) {}
    virtual void on_pointer_press_over() {}  // over this entity
    virtual void on_pointer_release_over() {}
    virtual void on_key_down(Key /*k*/) {}
    virtual void on_key_up(Key /*k*/) {}
    virtual void on_update() {}
    // Kinds this entity wants contacts with; on_contact runs once per
    // overlapping entity of those kinds each frame. Read only when entities
    // come or go, so fixed for its life once it is made.
    virtual const std::vector<const Kind*>& contact_kinds() const;
    virtual void on_contact(Entity& /*other*/) {}
    // False when on_contact, called now with anything, would change nothing
    // (once a frame is enough, or the state rules it out): asked at its turn
    // in the contact phase and after each of its contacts, and a no ends its
    // turn there, with no more boxes tested.
    virtual bool open_to_contact() const { return true; }
    virtual void on_end_update() {}
    virtual void on_signal(int /*n*/) {}
    virtual void on_animation_end() {}
    virtual void on_draw_background(Renderer&) {}
    // Default draw: the sprite with the entity's drawing state.
    virtual void on_draw(Renderer& r);
    virtual void on_draw_overlay(Renderer&) {}
    // A convenience for on_draw overrides.
    void draw_self(Renderer& r) const;

private:
    // The last box worked out and what it was worked out from: the field's
    // lines never move, and every frame tests them against each mover.
    struct BoundsMemo {
        double x, y, xscale, yscale, angle;
        SpriteId sprite;
        const World* world;
        Bounds b;
    };
    mutable BoundsMemo memo_{0, 0, 0, 0, 0, kNone, nullptr, {0, 0, 0, 0, false}};
    Bounds remember_bounds() const;
    Bounds work_out_bounds() const;
};

}  // namespace rt
