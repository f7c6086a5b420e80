// controller.h - how a team is driven: one action name at a time.
//
// A controller turns touches, keys or the computer's choices into an action
// name, writes it into its team's slot (P1Action for team 1, P2Action for
// team 2) and signals its team's players (1 to obj_P1RugbyPlayer, 2 to
// obj_P2RugbyPlayer), who carry it out. The ball reads the same slot again
// when a player's timeline releases it, so one written name serves twice.
//
// The match opens and closes input with two signals of match::par_TeamDriver,
// the rules' view of a controller, which reach every controller of both teams:
//   0  input closed  (a tackle, a knock-on, the ball out)  InputReady = 0
//   1  input open    (a restart, a catch, the end of a tackle)  InputReady = 1
// After each action a controller closes itself, so one opening yields one
// action (a kick's press is the exception: it leaves input open for the
// release that completes it).
//
// Sending an action, in this order (send_action does steps 3 to 5):
//   1. check InputReady             (each controller knows which inputs need it)
//   2. for a kick, set the ball's InputAngle and InputDuration
//   3. write the name into the team's slot
//   4. signal the team's players
//   5. InputReady = 0
// A pass that would land on the passer's own row (toward the near touchline
// from the outermost row) is not thrown: nothing is sent and input stays
// open, whoever asks for it.
//
// Cgoal is the direction along x in which the controller's team attacks:
// +1 for team 1, -1 for team 2. The team attacks while Cgoal == goal.
#pragma once
#include <string>
#include <string_view>

#include "game/action.h"
#include "match/signals.h"
#include "runtime/entity.h"

namespace rt {
class World;
}
namespace game {
struct GameState;
}

namespace controllers {

using game::Action;

// The rules open and close input through match::par_TeamDriver's signals.
struct par_Controller : match::par_TeamDriver {
    RT_KIND(par_Controller, match::par_TeamDriver)

    int InputReady = 0;  // 1 while the controller may send an action
    int Cgoal = 1;       // +1 team 1, -1 team 2

    void on_create() override;
    void on_signal(int n) override;
    // The computer's mind (ai.cpp) takes the catcher as its current player.
    void follow_catcher(int player_id) override;

    int team() const { return Cgoal == 1 ? 1 : 2; }
    // The team has the ball (or is about to kick): Cgoal == goal.
    bool attacking();
    // Steps 3 to 5: the team's slot, its players' signal, input closed.
    // False, and nothing done, for a pass to oneself.
    bool send_action(Action action);
};

// Team 1's controllers: the touch device, the tutorial's guide, a computer.
struct par_P1Controller : par_Controller {
    RT_KIND(par_P1Controller, par_Controller)
    par_P1Controller() { Cgoal = 1; }
};

// Team 2's controllers: the computer, the keyboard, the drill trainer.
struct par_P2Controller : par_Controller {
    RT_KIND(par_P2Controller, par_Controller)
    par_P2Controller() { Cgoal = -1; }
};

// --- helpers any controller (or the tutorial and drills) can use -------------

// The team's action slot: P1Action for team 1, P2Action otherwise.
Action& action_slot(game::GameState& s, int team);
// Writes `name` into the team's slot and signals the team's players
// (signal 1 to obj_P1RugbyPlayer, or 2 to obj_P2RugbyPlayer). False, and
// nothing done, for a pass to oneself.
bool send_to_team(rt::World& w, int team, Action action);
// Whether the action would be a pass caught by its own passer.
bool pass_to_oneself(rt::World& w, Action action);
// Signals the team's players with whatever their slot holds.
void signal_team(rt::World& w, int team);

// The game clock in milliseconds, counted in frames so a replay with the
// same input measures the same hold times.
double clock_ms(const rt::World& w);

}  // namespace controllers
