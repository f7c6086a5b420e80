#include "players/links.h"

#include <string>

#include "effects/effects.h"
#include "game/game.h"
#include "match/ball.h"
#include "match/camera.h"
#include "players/rugby_player.h"
#include "runtime/world.h"

namespace players {

match::obj_Ball* the_ball(rt::World& w) { return match::ball_of(w); }

void release_ball(par_RugbyPlayer& p) {
    if (auto* b = the_ball(*p.world)) p.world->signal(*b, match::obj_Ball::release_signal(p.team()));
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

void set_team_action(par_RugbyPlayer& p, game::Action action) {
    auto& s = game::state_of(p);
    (p.team() == 1 ? s.P1Action : s.P2Action) = action;
}

}  // namespace players
