// result_test.cpp - what a finished match records and where it leads.
//
// The rules as one table of situations; then the unlock rules against team
// tables built for each; then the saving of the team table through the
// overlay's timer.
#include <algorithm>
#include <set>

#include "game/csv.h"
#include "game/scenes.h"
#include "hud_fixture.h"
#include "match/result.h"
#include "match/state_rules.h"
#include "runtime/random.h"

using match::MatchState;

using hudtest::HudGame;
using match::decide_match_result;

namespace {

// The next scene by name, as the tables give it.
std::string scene_of(const match::ResultDecision& d) {
    const char* name = game::scene_name(d.next_scene);
    // A null name would be undefined behaviour in std::string, so an id without a name turns into
    // "?", which matches none of the expected scenes and shows up as a failed comparison.
    return name ? name : "?";
}

struct ResultCase {
    const char* name;
    game::Competition tournament;
    int level;  // before the match
    int p1_score, p2_score;
    int rated;
    const char* next;  // "" when random (quick match won while unrated)
    int level_after;
    bool saves;
    int title_col;  // column of team 1 raised by one, or -1
};

// Each row builds its own state, runs decide_match_result once and checks the scene, the level,
// the save flag and the title cells. A draw is treated as no win, so the 3-3 world final leads to
// rm_Tournaments and stays at level 7 just as the 0-10 one does.
TEST(MatchResult, RulesByCompetition) {
    // Level counts from zero, so the last match of a tournament is at level 7 for World, 5 for
    // North and 3 for South and Pacific. A win one level earlier still leads to rm_MatchIntro, as
    // South shows at level 2 and World at 6.
    const ResultCase cases[] = {
        {"quick loss", game::Competition::QuickMatch, 0, 0, 5, 0, "rm_Teams", 0, false, -1},
        {"quick draw", game::Competition::QuickMatch, 0, 5, 5, 0, "rm_Teams", 0, false, -1},
        {"quick win, rated", game::Competition::QuickMatch, 0, 7, 5, 1, "rm_Teams", 1, false, -1},
        {"world round 1 won", game::Competition::World, 0, 10, 0, 0, "rm_MatchIntro", 1, false, -1},
        {"world semi won", game::Competition::World, 6, 10, 0, 0, "rm_MatchIntro", 7, false, -1},
        {"world final won", game::Competition::World, 7, 10, 0, 0, "rm_RoleCall", 8, true, match::kColWorld},
        {"world final lost", game::Competition::World, 7, 0, 10, 0, "rm_Tournaments", 7, false, -1},
        {"world final drawn", game::Competition::World, 7, 3, 3, 0, "rm_Tournaments", 7, false, -1},
        {"south final won", game::Competition::South, 3, 5, 0, 0, "rm_RoleCall", 4, true, match::kColSouth},
        {"south round 3 won", game::Competition::South, 2, 5, 0, 0, "rm_MatchIntro", 3, false, -1},
        {"north final won", game::Competition::North, 5, 5, 0, 0, "rm_RoleCall", 6, true, match::kColNorth},
        {"north round 5 won", game::Competition::North, 4, 5, 0, 0, "rm_MatchIntro", 5, false, -1},
        {"pacific final won", game::Competition::Pacific, 3, 5, 0, 0, "rm_RoleCall", 4, true, match::kColPacific},
        {"pacific drawn", game::Competition::Pacific, 1, 0, 0, 0, "rm_Tournaments", 1, false, -1},
        {"challenge lost", game::Competition::Lions, 0, 0, 5, 0, "rm_ChallengeMatches", 0, false, -1},
        {"challenge drawn", game::Competition::AllStars, 0, 12, 12, 0, "rm_ChallengeMatches", 0, false, -1},
        // A damaged progress file at the end of a tournament: a loss gives no title.
        {"lost beyond the final", game::Competition::South, 4, 0, 5, 0, "rm_Tournaments", 4, false, -1},
    };
    for (const ResultCase& c : cases) {
        game::GameState s;
        hudtest::fill_tables(s);
        s.Tournament = c.tournament;
        s.Level = c.level;
        s.P1TeamID = 1;
        s.P2TeamID = 9;
        s.P1TeamScore = c.p1_score;
        s.P2TeamScore = c.p2_score;
        s.rated = c.rated;
        // Taken before the decision because decide_match_result writes the new title straight into
        // s.teams; without this copy there would be nothing to compare the other cells with.
        const game::Table before = s.teams;
        // The seed has no influence on these rows: chance decides only after a quick match won
        // while unrated, and the quick match won here has rated set to 1.
        rt::Random rnd(3);
        match::ResultDecision d = decide_match_result(s, rnd);
        EXPECT_EQ(scene_of(d), c.next) << c.name;
        EXPECT_EQ(s.Level, c.level_after) << c.name;
        EXPECT_EQ(d.save_teams, c.saves) << c.name;
        for (int r = 0; r <= 20; ++r)
            for (int col = 6; col <= 10; ++col) {
                // Only row 1 at title_col may differ. A title_col of -1 matches no column, so then
                // the whole block must be untouched.
                const std::string want = r == 1 && col == c.title_col ? "1" : before.cell(r, col);
                EXPECT_EQ(s.teams.cell(r, col), want) << c.name << " row " << r << " col " << col;
            }
    }
}

TEST(MatchResult, WonQuickMatchWhileUnratedAsksForARatingAboutHalfTheTime) {
    std::set<std::string> seen;
    int rating = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        game::GameState s;
        hudtest::fill_tables(s);
        s.Tournament = game::Competition::QuickMatch;
        // The opponent's score and the rating flag keep their starting values; the case needs them
        // below 5 and unrated, or the random choice would not come up.
        s.P1TeamScore = 5;
        rt::Random rnd(seed);
        match::ResultDecision d = decide_match_result(s, rnd);
        seen.insert(scene_of(d));
        rating += d.next_scene == game::scene::kRequestRating;
        EXPECT_FALSE(d.save_teams);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"rm_RequestRating", "rm_Teams"}));
    // With an even chance 200 tries give 100 on average with a standard deviation of about 7, so
    // the accepted 71 to 129 reach four deviations to either side. The seeds are fixed, so the
    // count does not vary from run to run.
    EXPECT_GT(rating, 70);
    EXPECT_LT(rating, 130);
}

TEST(MatchResult, ChallengeWinRaisesBothTeamsChallengeColumn) {
    game::GameState s;
    hudtest::fill_tables(s);
    s.Tournament = game::Competition::Warriors;
    s.P1TeamID = 4;
    s.P2TeamID = 17;
    // The two cells start at different values to tell adding from overwriting: the winner's goes
    // from 2 to 3 and the challenged team's from 0 to 1.
    s.teams.set(4, match::kColChallenge, "2");
    s.teams.set(17, match::kColChallenge, "0");
    s.P1TeamScore = 15;
    s.P2TeamScore = 10;
    rt::Random rnd(1);
    match::ResultDecision d = decide_match_result(s, rnd);
    EXPECT_EQ(scene_of(d), "rm_RoleCall");
    EXPECT_TRUE(d.save_teams);
    EXPECT_EQ(s.teams.cell(4, match::kColChallenge), "3");
    EXPECT_EQ(s.teams.cell(17, match::kColChallenge), "1");
    EXPECT_EQ(s.Level, 1);
}

struct UnlockCase {
    const char* name;
    game::Competition tournament;
    int winner;                        // team 1, who wins the final
    std::vector<int> holders;          // teams that already hold the tournament's title
    std::vector<int> unlocked_before;  // special teams already unlocked
    int unlocks;                       // special team unlocked now, or -1
};

// In the complete Pacific, North and South rows the winner is absent from holders, so the unlock
// must be judged after the new title is written: Pacific has seven holders and team 1 supplies the
// eighth. When team 5 wins instead, team 1 is still missing and nothing unlocks.
TEST(MatchResult, UnlockRules) {
    const std::vector<int> all16 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const UnlockCase cases[] = {
        {"pacific, the last one missing", game::Competition::Pacific, 1, {2, 4, 8, 9, 10, 13, 14}, {}, 17},
        {"pacific, one still missing", game::Competition::Pacific, 1, {2, 4, 8, 9, 10, 13}, {}, -1},
        {"pacific, won by a team outside the pool", game::Competition::Pacific, 5, {2, 4, 8, 9, 10, 13, 14}, {}, -1},
        {"north complete", game::Competition::North, 15, {3, 5, 6, 7, 11}, {}, 18},
        {"north, one missing", game::Competition::North, 15, {3, 5, 6, 7}, {}, -1},
        {"south complete", game::Competition::South, 12, {0, 1, 9}, {}, 19},
        {"south, one missing", game::Competition::South, 12, {0, 9}, {}, -1},
        {"world complete with all three", game::Competition::World, 0, all16, {17, 18, 19}, 20},
        {"world, barbarians locked", game::Competition::World, 0, all16, {17, 18}, -1},
        {"world, one title missing",
         game::Competition::World,
         0,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {17, 18, 19},
         -1},
        {"world titles do not unlock the lions", game::Competition::World, 3, {0, 1, 5, 6, 7, 11, 15}, {}, -1},
    };
    for (const UnlockCase& c : cases) {
        game::GameState s;
        hudtest::fill_tables(s);
        const int col = game::info(c.tournament).title_column;
        for (int t : c.holders) s.teams.set(t, col, "1");
        // A special team has no separate unlock flag here: a number above zero in its challenge
        // column means unlocked, and the same cell counts its defeats.
        for (int t : c.unlocked_before) s.teams.set(t, match::kColChallenge, "1");
        s.Tournament = c.tournament;
        s.Level = game::info(c.tournament).rounds - 1;
        s.P1TeamID = c.winner;
        s.P2TeamID = 16;
        s.P1TeamScore = 20;
        // Read after the holders are written, because the winner can be one of them: in the world
        // rows using all16, team 0 already has 1 and must reach 2.
        const std::string title_before = s.teams.cell(c.winner, col);
        rt::Random rnd(1);
        match::ResultDecision d = decide_match_result(s, rnd);
        EXPECT_TRUE(d.completed) << c.name;
        EXPECT_TRUE(d.save_teams) << c.name << ": the title is saved with or without an unlock";
        EXPECT_EQ(scene_of(d), "rm_RoleCall") << c.name;
        EXPECT_EQ(s.teams.number(c.winner, col), std::stoi(title_before) + 1) << c.name;
        EXPECT_EQ(d.unlocked, c.unlocks) << c.name;
        // All four special teams are checked, so an unlock must neither open a second team nor
        // lock one again. In the complete world row 17, 18 and 19 were open before and 20 equals
        // unlocks, so all four must be above zero.
        for (int special = 17; special <= 20; ++special) {
            bool was = std::find(c.unlocked_before.begin(), c.unlocked_before.end(), special) !=
                       c.unlocked_before.end();
            EXPECT_EQ(s.teams.number(special, match::kColChallenge) > 0, was || special == c.unlocks)
                << c.name << " team " << special;
        }
    }
}

TEST(MatchResult, UnlockingKeepsAnUnlockedTeamsDefeatCount) {
    game::GameState s;
    hudtest::fill_tables(s);
    // Seven holders plus the win of team 14 complete the Pacific set, so the unlock rule for team
    // 17 applies although that team is already unlocked.
    for (int t : {1, 2, 4, 8, 9, 10, 13}) s.teams.set(t, match::kColPacific, "1");
    s.teams.set(17, match::kColChallenge, "3");  // beaten three times in its challenge
    s.Tournament = game::Competition::Pacific;
    s.Level = 3;
    s.P1TeamID = 14;
    s.P1TeamScore = 1;
    rt::Random rnd(1);
    decide_match_result(s, rnd);
    EXPECT_EQ(s.teams.cell(17, match::kColChallenge), "3");
    // Shows that the win was really recorded, so the unchanged 3 above does not come from a
    // decision that did nothing.
    EXPECT_EQ(s.teams.cell(14, match::kColPacific), "1");
}

TEST(MatchResult, RecordsAreWholeCountsEvenFromUnreadableCells) {
    game::GameState s;
    hudtest::fill_tables(s);
    s.teams.set(0, match::kColWorld, "x");  // damaged cell
    // Five cells end at index 4, so recording the title has to lengthen the row first. An
    // unreadable or absent count is taken as zero, and the first title makes it 1.
    s.teams.rows[2].resize(5);              // a row too short to hold records
    for (int winner : {0, 2}) {
        s.Tournament = game::Competition::World;
        // Set again for each winner because both passes share the state and the first win moves
        // the level on from 7.
        s.Level = 7;
        s.P1TeamID = winner;
        s.P1TeamScore = 3;
        s.P2TeamScore = 0;
        rt::Random rnd(1);
        decide_match_result(s, rnd);
        EXPECT_EQ(s.teams.cell(winner, match::kColWorld), "1") << winner;
    }
}

TEST_F(HudGame, EndOfTournamentSavesTheTeamTableThatTheNextStartReads) {
    state().Tournament = game::Competition::South;
    state().Level = 3;
    state().P1TeamID = 0;
    state().P2TeamID = 12;
    start("rm_Match", MatchState::PlayOn);
    state().P1TeamScore = 8;
    state().MatchState = MatchState::MatchEnded;
    hud()->timer[match::obj_HUD::kTimerPause] = 5;
    // The pause timer set above takes the first 5 steps and the 215 cover the rest of the way to
    // the scene change; the two tests below use a timer of 1 and so run 1 + 215.
    run(5 + 215);
    EXPECT_EQ(world().scene().name, "rm_RoleCall");
    // Stops the test when nothing was written, since the load below would have no file to read.
    ASSERT_EQ(files.written.count("BLXt.dat"), 1u);
    game::Table reread = game::csv_load_enc(files, "BLXt.dat");
    EXPECT_EQ(reread.rows, state().teams.rows);
    EXPECT_EQ(reread.cell(0, match::kColSouth), "1");
}

TEST_F(HudGame, AFailedSaveStillLeavesTheMatchAndKeepsTheRecordInMemory) {
    files.fail_writes = true;
    state().Tournament = game::Competition::Barbarians;
    state().P1TeamID = 6;
    state().P2TeamID = 19;
    start("rm_Match", MatchState::PlayOn);
    state().P1TeamScore = 8;
    state().MatchState = MatchState::MatchEnded;
    hud()->timer[match::obj_HUD::kTimerPause] = 1;
    run(1 + 215);
    EXPECT_EQ(world().scene().name, "rm_RoleCall");
    // The counts are raised in the team table itself, apart from the file, so a failed write loses
    // neither of them.
    EXPECT_EQ(state().teams.cell(6, match::kColChallenge), "1");
    EXPECT_EQ(state().teams.cell(19, match::kColChallenge), "1");
}

TEST_F(HudGame, NoSaveWhenNothingChanged) {
    state().Tournament = game::Competition::World;
    state().Level = 2;
    start("rm_Match", MatchState::PlayOn);
    // A loss raises neither a title nor the level, so there is nothing to save and the table file
    // must not be written.
    state().P2TeamScore = 8;
    state().MatchState = MatchState::MatchEnded;
    hud()->timer[match::obj_HUD::kTimerPause] = 1;
    run(1 + 215);
    EXPECT_EQ(world().scene().name, "rm_Tournaments");
    EXPECT_EQ(files.written.count("BLXt.dat"), 0u);
    EXPECT_EQ(state().Level, 2) << "the same match can be played again";
}

}  // namespace
