// The challenge blocks' emblems: which are lit by which records, where they
// stand, and damaged record cells.
#include <gtest/gtest.h>

#include <map>

#include "competitions/challenges.h"
#include "comps_fixture.h"

namespace {

using competitions::Emblem;

// Keyed by frame, so a test can list its emblems in whatever order it likes. Comparing whole maps
// also fails on an emblem too many or too few. Positions are dropped here, and if a frame came
// twice the later emblem would win.
std::map<int, bool> lights(const std::vector<Emblem>& emblems) {
    std::map<int, bool> out;
    for (const Emblem& e : emblems) out[e.frame] = e.lit;
    return out;
}

// Each block has its own column of records. Rows 1 and 9 hold a title in column 7, which lights
// frames 1 and 9 for Warriors, while the same two frames stay dark for Barbarians. AllStars looks
// at the marks in column 10 instead, so row 18 lights frame 18.
TEST(ChallengeBlocks, EmblemsLightForTheTiedTournamentsTitlesOnly) {
    game::GameState s = compstest::fresh_state();
    compstest::set_records(s, {1, 9}, 7);  // Pacific titles of AUS and NZL
    compstest::set_records(s, {3}, 8);     // a North title of ENG
    compstest::set_records(s, {0}, 6);     // a World title: lights no Barbarians emblem
    compstest::set_records(s, {18}, 10);   // Lions unlocked
    rt::MemoryFiles files;
    auto warriors = lights(
        competitions::read_emblems(*competitions::find_challenge(game::Competition::Warriors), s.teams, 250, files));
    EXPECT_EQ(warriors,
              (std::map<int, bool>{
                  {1, true}, {2, false}, {4, false}, {8, false}, {9, true}, {10, false}, {13, false}, {14, false}}));
    auto lions = lights(
        competitions::read_emblems(*competitions::find_challenge(game::Competition::Lions), s.teams, 250, files));
    EXPECT_EQ(lions, (std::map<int, bool>{{3, true}, {5, false}, {6, false}, {7, false}, {11, false}, {15, false}}));
    auto barbarians = lights(
        competitions::read_emblems(*competitions::find_challenge(game::Competition::Barbarians), s.teams, 250, files));
    EXPECT_EQ(barbarians, (std::map<int, bool>{{0, false}, {1, false}, {9, false}, {12, false}}));
    auto allstars = lights(
        competitions::read_emblems(*competitions::find_challenge(game::Competition::AllStars), s.teams, 250, files));
    EXPECT_EQ(allstars, (std::map<int, bool>{{21, false}, {17, false}, {18, true}, {19, false}}));
    // Rows without a record are the normal case, so reading them must not log anything.
    EXPECT_TRUE(files.lines.empty());
}

// The first pass, with `missing` at -1, skips no row, so all of rows 0 to 15 hold the title and
// frame 21 lights. The other sixteen passes leave out one row each, and a single gap must keep it
// dark. The state is made anew each time so that no title carries over.
TEST(ChallengeBlocks, TheWorldEmblemNeedsAWorldTitleForEveryFlagTeam) {
    for (int missing = -1; missing <= 15; ++missing) {
        game::GameState s = compstest::fresh_state();
        for (int r = 0; r <= 15; ++r)
            if (r != missing) s.teams.set(r, 6, "1");
        rt::MemoryFiles files;
        auto allstars = lights(competitions::read_emblems(*competitions::find_challenge(game::Competition::AllStars),
                                                          s.teams, 250, files));
        EXPECT_EQ(allstars[21], missing < 0) << "missing " << missing;
    }
}

// With 250 passed in, the rows stand at 160 and 220, that is 90 and 30 above it. The order of the
// vector matters here: it runs along the top row first, so index 0 and index 7 are opposite
// corners.
TEST(ChallengeBlocks, EmblemsStandInTwoRowsAboveTheBlocksBottom) {
    game::GameState s = compstest::fresh_state();
    rt::MemoryFiles files;
    auto w = competitions::read_emblems(*competitions::find_challenge(game::Competition::Warriors), s.teams, 250,
                                        files);
    ASSERT_EQ(w.size(), 8u);
    EXPECT_EQ(w[0].frame, 1);  // top row, first column
    EXPECT_FLOAT_EQ(w[0].dx, 30);
    EXPECT_FLOAT_EQ(w[0].dy, 160);
    EXPECT_EQ(w[7].frame, 14);  // bottom row, last column
    EXPECT_FLOAT_EQ(w[7].dx, 210);
    EXPECT_FLOAT_EQ(w[7].dy, 220);
    auto b = competitions::read_emblems(*competitions::find_challenge(game::Competition::Barbarians), s.teams, 250,
                                        files);
    // Four emblems fill a single row, and that is the bottom one, not the top.
    for (const Emblem& e : b) EXPECT_FLOAT_EQ(e.dy, 220) << e.frame;
}

// Two cells are bad, yet one read logs one line for both. Row 5 lies between them and still
// lights, so a bad cell does not end the read. "1.0e" starts like a number, which shows that the
// whole cell has to parse.
TEST(ChallengeBlocks, RecordsThatAreNotNumbersStayDarkWithOneLogLine) {
    game::GameState s = compstest::fresh_state();
    s.teams.set(3, 8, "x");
    s.teams.set(5, 8, "1");
    s.teams.set(6, 8, "1.0e");
    rt::MemoryFiles files;
    auto lions = lights(
        competitions::read_emblems(*competitions::find_challenge(game::Competition::Lions), s.teams, 250, files));
    EXPECT_FALSE(lions[3]);
    EXPECT_TRUE(lions[5]);
    EXPECT_FALSE(lions[6]);
    EXPECT_EQ(files.lines.size(), 1u);
}

// For other competitions the result is null, so a caller must test it before use. The tests here
// dereference it directly only for the four challenges.
TEST(ChallengeBlocks, OnlyTheFourChallengesAreKnown) {
    EXPECT_EQ(competitions::find_challenge(game::Competition::Warriors)->special_team, 17);
    EXPECT_EQ(competitions::find_challenge(game::Competition::AllStars)->special_team, 20);
    EXPECT_EQ(competitions::find_challenge(game::Competition::World), nullptr);
    EXPECT_EQ(competitions::find_challenge(game::Competition::QuickMatch), nullptr);
    // The lower-case spelling finds no competition.
    EXPECT_FALSE(game::competition_named("warriors"));
}

}  // namespace
