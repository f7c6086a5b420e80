// result.cpp - titles, challenge wins, unlocks and the scene after a match.
//
// Until the menus exist, the scenes named here are the plain scenes of the
// scene list; the choice itself is what matters and what the tests pin.
#include "match/result.h"

#include "game/csv.h"
#include "game/data_files.h"
#include "game/game.h"
#include "game/records.h"
#include "game/scenes.h"
#include "runtime/random.h"

namespace match {

namespace {

namespace sc = game::scene;

bool has_record(const game::Table& t, int row, int col) { return game::record_count(t, row, col) > 0; }

void add_one(game::Table& t, int row, int col) { game::add_record(t, row, col); }

// The special team a completed tournament may unlock, and whether it does:
// every flag team of the tournament holds its title, and for the World the
// three other special teams were unlocked before. `marks_before` holds the
// unlock marks of teams 17..19 as they stood before this result touched the
// table.
int unlock_for(const game::CompetitionInfo& c, const game::Table& t, const bool marks_before[3]) {
    for (int team : c.teams)
        if (!has_record(t, team, c.title_column)) return -1;
    if (c.id == game::Competition::World && !(marks_before[0] && marks_before[1] && marks_before[2])) return -1;
    return c.special_team;
}

}  // namespace

ResultDecision decide_match_result(game::GameState& s, rt::Random& rnd) {
    ResultDecision d;
    const bool won = s.P1TeamScore > s.P2TeamScore;
    if (won) ++s.Level;
    const game::CompetitionInfo& c = game::info(s.Tournament);

    if (c.kind == game::CompetitionKind::QuickMatch) {
        d.next_scene = won && s.rated == 0 && rnd.below(2) == 1 ? sc::kRequestRating : sc::kTeams;
    } else if (c.kind == game::CompetitionKind::Tournament) {
        // Only a win completes a tournament: a loss at a level already at the
        // end (a damaged progress file) must not hand out a title.
        if (won && s.Level >= c.rounds) {
            const bool marks_before[3] = {has_record(s.teams, 17, kColChallenge),
                                          has_record(s.teams, 18, kColChallenge),
                                          has_record(s.teams, 19, kColChallenge)};
            add_one(s.teams, s.P1TeamID, c.title_column);
            int special = unlock_for(c, s.teams, marks_before);
            // A team already unlocked keeps its count of challenge defeats.
            if (special >= 0 && !has_record(s.teams, special, kColChallenge)) {
                s.teams.set(special, kColChallenge, "1");
                d.unlocked = special;
            }
            d.completed = true;
            d.save_teams = true;
            d.next_scene = sc::kRoleCall;
        } else {
            d.next_scene = won ? sc::kMatchIntro : sc::kTournaments;
            if (!won && s.Level == 0) s.LostFirstMatch = true;
        }
    } else {
        if (won) {
            add_one(s.teams, s.P1TeamID, kColChallenge);
            add_one(s.teams, s.P2TeamID, kColChallenge);
            d.save_teams = true;
            d.next_scene = sc::kRoleCall;
        } else {
            d.next_scene = sc::kChallengeMatches;
        }
    }
    return d;
}

ResultDecision apply_match_result(game::Game& g) {
    ResultDecision d = decide_match_result(g.state, g.world.random);
    if (d.save_teams) game::csv_save_enc(g.world.files, game::kTeamsFile, g.state.teams);
    if (g.platform) g.platform->release_textures();
    g.world.goto_scene(game::scene_index(g.world, d.next_scene));
    return d;
}

}  // namespace match
