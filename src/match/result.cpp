// result.cpp - titles, challenge wins, unlocks and the scene after a match.
//
// Until the menus exist, the scenes named here are the plain scenes of the
// scene list; the choice itself is what matters and what the tests pin.
#include "match/result.h"

#include <initializer_list>

#include "game/csv.h"
#include "game/data_files.h"
#include "game/game.h"
#include "game/records.h"
#include "runtime/random.h"

namespace match {

namespace {

bool has_record(const game::Table& t, int row, int col) { return game::record_count(t, row, col) > 0; }

bool all_have(const game::Table& t, std::initializer_list<int> rows, int col) {
    for (int r : rows)
        if (!has_record(t, r, col)) return false;
    return true;
}

void add_one(game::Table& t, int row, int col) { game::add_record(t, row, col); }

// The special team a completed tournament may unlock, and whether it does.
// `marks_before` holds the unlock marks of teams 17..19 as they stood before
// this result touched the table.
int unlock_for(const std::string& tournament, const game::Table& t, const bool marks_before[3]) {
    if (tournament == "Pacific")
        return all_have(t, {1, 2, 4, 8, 9, 10, 13, 14}, kColPacific) ? 17 : -1;
    if (tournament == "North") return all_have(t, {3, 5, 6, 7, 11, 15}, kColNorth) ? 18 : -1;
    if (tournament == "South") return all_have(t, {0, 1, 9, 12}, kColSouth) ? 19 : -1;
    if (tournament == "World") {
        for (int r = 0; r <= 15; ++r)
            if (!has_record(t, r, kColWorld)) return -1;
        return marks_before[0] && marks_before[1] && marks_before[2] ? 20 : -1;
    }
    return -1;
}

}  // namespace

int tournament_length(const std::string& t) {
    if (t == "World") return 8;
    if (t == "North") return 6;
    if (t == "South" || t == "Pacific") return 4;
    return 0;
}

int title_column(const std::string& t) {
    if (t == "World") return kColWorld;
    if (t == "Pacific") return kColPacific;
    if (t == "North") return kColNorth;
    if (t == "South") return kColSouth;
    return -1;
}

bool is_tournament(const std::string& name) { return tournament_length(name) > 0; }

bool is_challenge(const std::string& name) {
    return name == "Warriors" || name == "Lions" || name == "Barbarians" || name == "AllStars";
}

ResultDecision decide_match_result(game::GameState& s, rt::Random& rnd) {
    ResultDecision d;
    const bool won = s.P1TeamScore > s.P2TeamScore;
    if (won) ++s.Level;
    const std::string& t = s.Tournament;

    if (t == "QuickMatch") {
        d.next_scene = won && s.rated == 0 && rnd.below(2) == 1 ? "rm_RequestRating" : "rm_Teams";
    } else if (is_tournament(t)) {
        // Only a win completes a tournament: a loss at a level already at the
        // end (a damaged progress file) must not hand out a title.
        if (won && s.Level >= tournament_length(t)) {
            const bool marks_before[3] = {has_record(s.teams, 17, kColChallenge),
                                          has_record(s.teams, 18, kColChallenge),
                                          has_record(s.teams, 19, kColChallenge)};
            add_one(s.teams, s.P1TeamID, title_column(t));
            int special = unlock_for(t, s.teams, marks_before);
            // A team already unlocked keeps its count of challenge defeats.
            if (special >= 0 && !has_record(s.teams, special, kColChallenge)) {
                s.teams.set(special, kColChallenge, "1");
                d.unlocked = special;
            }
            d.completed = true;
            d.save_teams = true;
            d.next_scene = "rm_RoleCall";
        } else {
            d.next_scene = won ? "rm_MatchIntro" : "rm_Tournaments";
            if (!won && s.Level == 0) s.LostFirstMatch = true;
        }
    } else if (is_challenge(t)) {
        if (won) {
            add_one(s.teams, s.P1TeamID, kColChallenge);
            add_one(s.teams, s.P2TeamID, kColChallenge);
            d.save_teams = true;
            d.next_scene = "rm_RoleCall";
        } else {
            d.next_scene = "rm_ChallengeMatches";
        }
    } else {
        d.next_scene = "rm_StartScreen";
    }
    return d;
}

ResultDecision apply_match_result(game::Game& g) {
    ResultDecision d = decide_match_result(g.state, g.world.random);
    if (d.save_teams) game::csv_save_enc(g.world.files, game::kTeamsFile, g.state.teams);
    if (g.platform) g.platform->release_textures();
    int next = g.world.scene_index_by_name(d.next_scene);
    if (next < 0) next = g.world.scene_index_by_name("rm_StartScreen");
    if (next >= 0) g.world.goto_scene(next);
    return d;
}

}  // namespace match
