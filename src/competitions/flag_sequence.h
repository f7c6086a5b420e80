// flag_sequence.h - secret teams taken by pressing four flags in order.
//
// Every flag press appends the three-letter code of the team it leaves
// chosen to the menu controller's selection string; on every release the
// string is cut to its last four codes and compared with the sequences:
//
//   WAL JPN ITA FRA  ->  16 ZIM   always
//   TON JPN SAM CAN  ->  17 WAR   once unlocked (column 10 of row 17 > 0)
//   FRA ITA IRL ENG  ->  18 LIO   once unlocked
//   ARG NZL AUS SAF  ->  19 BAR   once unlocked
//   FIJ NZL USA TON  ->  20 VAS   once unlocked
//
// A spelled sequence leaves only its team's code in the string, locked or
// not, so the next presses start a new sequence. A team found goes to the
// side the flags are choosing, unless the other side already has it.
#pragma once
#include <span>
#include <string>

#include "game/state.h"

namespace rt {
class Files;
}

namespace competitions {

// The team a complete sequence names, or -1. Trims `selection_string` to its
// last four codes and, on a match, replaces it with the team's code. Locked
// teams are not found; an unreadable unlock mark counts as locked (logged).
int check_flag_sequence(std::string& selection_string, const game::Table& teams, rt::Files& files);

// Gives `team` to the side `status` names ("SelectP1" team 1, "SelectP2"
// team 2). Returns the side changed (1 or 2), or 0 when refused because the
// other side holds that team (or `team` is -1).
int take_secret_team(game::GameState& s, const std::string& status, int team);

// Whether a screen showing these flags can give `team` by its sequence: a
// secret team whose four codes are all on the screen, unlocked if it must be.
bool secret_team_reachable(int team, std::span<const int> flags, const game::Table& teams);

}  // namespace competitions
