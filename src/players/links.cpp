#include "players/links.h"

#include <string>

#include "effects/effects.h"
#include "game/game.h"
#include "match/ball.h"
#include "match/camera.h"
#include "players/rugby_player.h"
#include "runtime/world.h"

// The controllers' parent kind is found by name while its header is not
// there yet, so players compile and run before the controllers do.
#if __has_include("controllers/controller.h")
#include "controllers/controller.h"
#define TRYLINE_HAVE_CONTROLLERS 1
#endif

namespace players {

match::obj_Ball* the_ball(rt::World& w) { return match::ball_of(w); }

void signal_controllers(rt::World& w, int n) {
#ifdef TRYLINE_HAVE_CONTROLLERS
    w.signal_all<controllers::par_Controller>(n);
#else
    for (rt::Entity* e : w.all_of(rt::Entity::static_kind())) {
        for (const rt::Kind* k = &e->kind(); k; k = k->parent)
            if (std::string_view(k->name) == "par_Controller") { w.signal(*e, n); break; }
    }
#endif
}

void release_ball(par_RugbyPlayer& p) {
    if (auto* b = the_ball(*p.world)) p.world->signal(*b, p.team());
}

void ball_kicking(par_RugbyPlayer& p) {
    if (auto* b = the_ball(*p.world)) b->Kicking = p.Kicking;
}

void take_ball(par_RugbyPlayer& p) {
    auto& s = game::state_of(p);
    p.HasBall = 1;
    s.InPossession = 1;
    // Possession follows the ball: the knocked-on ball has already turned
    // `goal` over, and this keeps the carrier on the side with `goal` even if
    // it did not.
    s.goal = p.Pgoal;
    if (auto* b = the_ball(*p.world)) {
        b->x = b->TargetX = p.x;
        b->y = b->TargetY = p.y;
    }
}

void shake(rt::World& w, double amount) { match::shake_cameras(w, amount); }

void play(rt::World& w, std::string_view sound, int priority) { effects::play_sound(w, sound, priority); }

bool in_scene(rt::World& w, std::string_view name) {
    return w.current_scene() >= 0 && w.scene().name == name;
}

void set_team_action(par_RugbyPlayer& p, game::Action action) {
    auto& s = game::state_of(p);
    (p.team() == 1 ? s.P1Action : s.P2Action) = action;
}

}  // namespace players
