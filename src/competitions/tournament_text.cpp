/*
 * Builds the headline and round caption for the current tournament or challenge; any other name
 * returns a TournamentText as first constructed.
 */
#include "competitions/tournament_text.h"

#include "competitions/challenges.h"
#include "match/result.h"

namespace competitions {

namespace {

constexpr int kMatchRow = 1;        // "Match", numbered rounds
constexpr int kChallengeRow = 86;   // "Challenge", under a special team's name

}  // namespace

int title_row(const std::string& t) {
    if (t == "World") return 8;
    if (t == "North") return 7;
    if (t == "South") return 9;
    if (t == "Pacific") return 10;
    return -1;
}

// Counts back from the final. In World, with eight matches, level 7 gives row 92, level 5 gives 92
// - 2 = 90, and level 4 gives -1, so its caption is numbered.
int round_name_row(const std::string& t, int level) {
    // The named rounds are the last ones: 92 the final, 91 and 90 before it.
    const int to_final = match::tournament_length(t) - 1 - level;
    if (level < 0 || to_final < 0) return -1;
    const int named = t == "World" || t == "North" ? 3 : t == "South" || t == "Pacific" ? 1 : 0;
    return to_final < named ? 92 - to_final : -1;
}

TournamentText get_tournament_text(const game::GameState& s) {
    TournamentText out;
    if (int row = title_row(s.Tournament); row >= 0) {
        out.headline = s.text(row);
        // Only the first # becomes a space.
        if (size_t hash = out.headline.find('#'); hash != std::string::npos) out.headline[hash] = ' ';
        int named = round_name_row(s.Tournament, s.Level);
        // Levels count from 0, so level 0 is shown as 1.
        out.round = named >= 0 ? s.text(named) : s.text(kMatchRow) + " " + std::to_string(s.Level + 1);
    } else if (const Challenge* c = find_challenge(s.Tournament)) {
        // A challenge headline keeps its #, unlike a tournament's.
        out.headline = s.teams.cell(c->special_team, s.language == 9 ? 0 : s.language) + "#" +
                              s.text(kChallengeRow);
    }
    return out;
}

}  // namespace competitions
