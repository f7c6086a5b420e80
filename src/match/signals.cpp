// signals.cpp - the rules' signals to the players and the team drivers.
#include "match/signals.h"

#include "runtime/world.h"

namespace match {

void open_input(rt::World& w) { w.signal_all<par_TeamDriver>(par_TeamDriver::kSignalOpen); }
void close_input(rt::World& w) { w.signal_all<par_TeamDriver>(par_TeamDriver::kSignalClose); }

void note_catcher(rt::World& w, const par_Player& catcher) {
    for (par_TeamDriver* d : w.all<par_TeamDriver>()) d->follow_catcher(catcher.id);
}

// Any number but 1 picks the team 2 signal, yet the side test in the loop then matches nobody
// unless the number is exactly 2, because team() returns only 1 or 2.
void signal_team_players(rt::World& w, int team) {
    const int n = team == 1 ? par_Player::kSignalTeam1Action : par_Player::kSignalTeam2Action;
    for (par_Player* p : w.all<par_Player>())
        if (p->team() == team) w.signal(*p, n);
}

}  // namespace match
