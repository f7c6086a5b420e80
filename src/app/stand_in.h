// stand_in.h - what the scenes without their own screens show for now.
//
// A match result leads to team selection, the next round, a role call or the
// challenge list; until those screens exist, each shows the menu background,
// the score of the last match and a play button, and any tap starts the next
// quick match. Nobody is left on a black screen.
#pragma once
#include "runtime/entity.h"
#include "runtime/world.h"

namespace app {

struct obj_StandIn : rt::Entity {
    RT_KIND(obj_StandIn, rt::Entity)

    void on_create() override;
    void on_update() override { ++age; }
    void on_pointer_release(double sx, double sy) override;
    void on_draw_background(rt::Renderer& r) override;
    void on_draw(rt::Renderer& r) override;

    long age = 0;
    bool leaving = false;
};

// Places obj_StandIn in every scene that has nothing of its own to place.
void add_stand_ins(rt::World& world);

}  // namespace app
