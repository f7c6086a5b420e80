// actions.h - a player carrying out an action name, and picking a defender.
//
// Controllers name an action in P1Action / P2Action and signal their team's
// kind; every player of that team runs player_input_execution with it. Most
// actions concern only the carrier (passes, kicks, the armed moves) or the
// kicker (position 0 of the side with `goal`); the defensive ones pick one
// player through player_charge, whose choice does not depend on which team
// mate runs it, so seven calls come to the outcome of one.
#pragma once
#include "game/action.h"
#include "runtime/kind.h"

namespace rt {
class World;
}

namespace players {

struct par_RugbyPlayer;

using game::Action;

// Runs one action on `self`. Nil, Blitz and the ball's own actions do nothing here.
void player_input_execution(par_RugbyPlayer& self, Action action);

// Which defenders a charge may pick, by the side of the ball they are on.
enum class ChargeFrom {
    Forward,   // the ball is ahead of him; the charge ends 5 sp past it
    Backward,  // the ball has passed him; 10 sp past it
    Both,      // either side, 5 sp past it
};

// Sends one player of `kind` near `row` to charge, stand or shoulder
// (action Charge, Standing or Shoulder).
// The full-back, when free, wins against a qualifier no nearer the ball and
// is taken even when he did not qualify. Returns the chosen player or null.
par_RugbyPlayer* player_charge(rt::World& w, double row, const rt::Kind& kind, Action action = Action::Charge,
                               ChargeFrom direction = ChargeFrom::Forward);

// Counts a beaten tackle: the first sets LineBreak and the ball's 3 s timer 1,
// one more while it runs sets SecondBreak.
void toggle_LineBreak(rt::World& w);

// The ball row the defensive actions aim at: the ball's y while it is held,
// its landing row while it flies.
double ball_row(rt::World& w);

}  // namespace players
