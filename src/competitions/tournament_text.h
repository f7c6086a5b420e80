// tournament_text.h - the headline and the round line of the match intro.
//
// A tournament's headline is its title on one line (the first "#" of the
// title becomes a space); its round line names the last rounds (quarter-,
// semi-final, final) and numbers the others ("Match 1"). A challenge's
// headline is the special team's name over the word for a challenge, with
// no round line.
#pragma once
#include <string>

#include "game/state.h"

namespace competitions {

struct TournamentText {
    std::string headline;  // TournamentText of the menu controller
    std::string round;     // RoundText
};

// Menu text row naming round `level` of the tournament, or -1 while the
// rounds are still numbered.
int round_name_row(game::Competition tournament, int level);

// The two texts for Tournament and Level in the current language.
TournamentText get_tournament_text(const game::GameState& s);

}  // namespace competitions
