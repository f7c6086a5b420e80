#include "competitions/tournament_text.h"

#include "competitions/challenges.h"

namespace competitions {

namespace {

constexpr int kMatchRow = 1;       // "Match", numbered rounds
constexpr int kChallengeRow = 86;  // "Challenge", under a special team's name

}  // namespace

int round_name_row(game::Competition t, int level) {
    // The named rounds are the last ones: 92 the final, 91 and 90 before it.
    const game::CompetitionInfo& c = game::info(t);
    const int to_final = c.rounds - 1 - level;
    if (level < 0 || to_final < 0) return -1;
    return to_final < c.named_rounds ? 92 - to_final : -1;
}

TournamentText get_tournament_text(const game::GameState& s) {
    TournamentText out;
    if (int row = game::info(s.Tournament).title_row; row >= 0) {
        out.headline = s.text(row);
        if (size_t hash = out.headline.find('#'); hash != std::string::npos) out.headline[hash] = ' ';
        int named = round_name_row(s.Tournament, s.Level);
        out.round = named >= 0 ? s.text(named) : s.text(kMatchRow) + " " + std::to_string(s.Level + 1);
    } else if (const Challenge* c = find_challenge(s.Tournament)) {
        out.headline = s.teams.cell(c->special_team, s.language_column()) + "#" + s.text(kChallengeRow);
    }
    return out;
}

}  // namespace competitions
