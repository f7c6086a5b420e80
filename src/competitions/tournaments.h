// tournaments.h - the draw of a tournament's opponents and the intro's texts.
//
// A schedule holds eight team rows; entry i is the opponent of the match
// played after i wins. Each entry is drawn from its pool until a team is
// found that is neither the player's nor one the tournament's exclusion rule
// names, so no draw loops for ever. The North final (entry 5) is the last
// drawn opponent again: the draw itself fills only entries 0 to 4.
#pragma once
#include <array>
#include <string>

#include "game/state.h"
#include "runtime/random.h"

namespace competitions {

using Schedule = std::array<int, 8>;

// Sets Level to 0 and returns the new schedule; all zeros for a name that is
// not a tournament.
Schedule get_schedule(game::GameState& s, rt::Random& rnd, const std::string& tournament);

int get_World_Match(int i, const Schedule& so_far, int p1, rt::Random& rnd);
int get_Pacific_Match(int i, const Schedule& so_far, int p1, rt::Random& rnd);
int get_North_Match(int i, const Schedule& so_far, int p1, rt::Random& rnd);
int get_South_Match(int i, const Schedule& so_far, int p1, rt::Random& rnd);

struct TournamentText {
    std::string headline;   // TournamentText
    std::string round;      // RoundText
};

// The match intro's headline and round line for Tournament and Level, in
// the current language.
TournamentText get_tournament_text(const game::GameState& s);

}  // namespace competitions
