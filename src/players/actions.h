// actions.h - a player carrying out an action name, and picking a defender.
//
// Controllers name an action in P1Action / P2Action and signal their team's
// kind; every player of that team runs player_input_execution with it. Most
// actions concern only the carrier (passes, kicks, the armed moves) or the
// kicker (position 0 of the side with `goal`); the defensive ones pick one
// player through player_charge, whose choice does not depend on which team
// mate runs it, so seven calls come to the outcome of one.
#pragma once
#include <string>
#include <string_view>

#include "runtime/kind.h"

namespace rt { class World; }

namespace players {

struct par_RugbyPlayer;

// Runs one action name on `self`. Unknown names (and "Nil", "Blitz") do nothing.
void player_input_execution(par_RugbyPlayer& self, std::string_view action);

// Sends one player of `kind` near `row` to charge, stand or shoulder.
//   action:    "Charge", "Standing" or "Shoulder"
//   direction: "Forward" (the ball is ahead of him; the charge ends 5 sp past
//              it), "Backward" (the ball has passed him; 10 sp past it) or
//              "Both" (either side, 5 sp past it).
// The full-back, when free, wins against a qualifier no nearer the ball and
// is taken even when he did not qualify. Returns the chosen player or null.
par_RugbyPlayer* player_charge(rt::World& w, double row, const rt::Kind& kind,
                               std::string_view action = "Charge",
                               std::string_view direction = "Forward");

// Counts a beaten tackle: the first sets LineBreak and the ball's 3 s timer 1,
// one more while it runs sets SecondBreak.
void toggle_LineBreak(rt::World& w);

// The ball row the defensive actions aim at: the ball's y while it is held,
// its landing row while it flies.
double ball_row(rt::World& w);

}  // namespace players
