// links.h - the few things a player reaches outside his own kind.
//
// Kept in one place so the timelines and the tackle rules say "open the
// controllers" or "release to the ball" in one word each, and so a piece of
// the match that is missing (no ball in a bare test scene, no camera, no
// overlay) costs nothing instead of a crash.
#pragma once
#include <string_view>

#include "game/action.h"

namespace rt {
class World;
class Entity;
}  // namespace rt
namespace match {
struct obj_Ball;
}

namespace players {

struct par_RugbyPlayer;

match::obj_Ball* the_ball(rt::World& w);

// Hands the team's action to the ball: signal 1 for team 1, 2 for team 2.
void release_ball(par_RugbyPlayer& p);
// The ball takes the kicker's rating before a kick leaves.
void ball_kicking(par_RugbyPlayer& p);
// Puts the ball on the player and gives it to him.
void take_ball(par_RugbyPlayer& p);

void shake(rt::World& w, double amount);
void play(rt::World& w, std::string_view sound, int priority = 1);

// The team's action slot (P1Action for team 1, P2Action for team 2).
void set_team_action(par_RugbyPlayer& p, game::Action action);

}  // namespace players
