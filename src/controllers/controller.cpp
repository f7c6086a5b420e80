// controller.cpp - the protocol every controller shares.
#include "controllers/controller.h"

#include <cmath>

#include "game/game.h"
#include "match/ball.h"
#include "match/signals.h"
#include "players/rugby_player.h"
#include "runtime/world.h"

namespace controllers {

void par_Controller::on_create() { InputReady = 0; }

void par_Controller::on_signal(int n) {
    // Any other signal number leaves InputReady as it was.
    if (n == kSignalClose) InputReady = 0;
    else if (n == kSignalOpen) InputReady = 1;
}

// Reads the match's goal afresh on each call, so the answer flips with it: with goal at -1, team 2
// (Cgoal -1) attacks.
bool par_Controller::attacking() { return Cgoal == game::state_of(*this).goal; }

bool par_Controller::send_action(Action action) {
    // InputReady is not tested here; callers must check it first.
    if (!send_to_team(*world, team(), action)) return false;
    InputReady = 0;
    return true;
}

Action& action_slot(game::GameState& s, int team) { return team == 1 ? s.P1Action : s.P2Action; }

void signal_team(rt::World& w, int team) { match::signal_team_players(w, team); }

bool pass_to_oneself(rt::World& w, Action action) {
    match::obj_Ball* ball = match::ball_of(w);
    // With no ball in the world this is false, so the action still goes out.
    return ball && match::pass_to_oneself(*ball, action);
}

bool send_to_team(rt::World& w, int team, Action action) {
    // Tested before the write, so a refused pass leaves the slot's previous action intact.
    if (pass_to_oneself(w, action)) return false;
    action_slot(game::game_of(w).state, team) = action;
    signal_team(w, team);
    return true;
}

// Whole milliseconds, like a real clock: a hold of 15 frames then measures
// exactly 250 ms wherever it starts.
double clock_ms(const rt::World& w) { return std::round(double(w.frame()) * 1000.0 / double(w.fps())); }

}  // namespace controllers
