// The completion score as a table of team-table situations, and damaged
// record cells.
#include <gtest/gtest.h>

#include <functional>

#include "competitions/score.h"
#include "comps_fixture.h"

namespace {

using compstest::set_records;

// Checks the completion percentage that check_score works out from the team table, and the one log
// line written for cells that hold no usable number. The constants are the columns of a team's row
// where its wins are kept, one per tournament and one for the challenges. The cases fix the
// weights: a team's title counts 4 in the World, 3 in the South, 2 in the North and 1 in the
// Pacific, and each unlocked special team adds 1.
constexpr int kWorld = 6, kPacific = 7, kNorth = 8, kSouth = 9, kMarks = 10;

struct ScoreCase {
    const char* name;
    std::function<void(game::GameState&)> records;
    int score;
};

TEST(CompletionScore, WeightedCountOfTitlesAndUnlocks) {
    const ScoreCase cases[] = {
        {"fresh table", [](game::GameState&) {}, 0},
        {"one World title", [](game::GameState& s) { set_records(s, {5}, kWorld); }, 4},
        {"the same World title won twice", [](game::GameState& s) { set_records(s, {5}, kWorld, "2"); }, 4},
        {"South with ARG", [](game::GameState& s) { set_records(s, {0}, kSouth); }, 3},
        {"South with a special team taken by its sequence", [](game::GameState& s) { set_records(s, {19}, kSouth); },
         0},
        {"North with ITA", [](game::GameState& s) { set_records(s, {7}, kNorth); }, 2},
        {"Pacific with TON", [](game::GameState& s) { set_records(s, {13}, kPacific); }, 1},
        {"Pacific with a team outside it", [](game::GameState& s) { set_records(s, {3}, kPacific); }, 0},
        {"World with the hidden team", [](game::GameState& s) { set_records(s, {16}, kWorld); }, 4},
        {"challenge wins of flag teams",
         [](game::GameState& s) {
             // Challenge wins count just for teams 17 to 20, so three wins by each of these add
             // nothing.
             set_records(s, {0, 5, 16}, kMarks, "3");
         },
         0},
        {"four unlocks",
         [](game::GameState& s) {
             set_records(s, {17, 18, 19, 20}, kMarks);
         },
         4},
        {"everything play can reach",
         [](game::GameState& s) {
             // Sixteen teams at 4 make 64, however often each has won; 8 from the Pacific, 12 from
             // the North, 12 from the South and 4 unlocks bring the sum to exactly 100.
             set_records(s, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, kWorld, "3");
             set_records(s, {1, 2, 4, 8, 9, 10, 13, 14}, kPacific);
             set_records(s, {3, 5, 6, 7, 11, 15}, kNorth);
             set_records(s, {0, 1, 9, 12}, kSouth);
             set_records(s, {17, 18, 19, 20}, kMarks, "5");
         },
         100},
    };
    for (const ScoreCase& c : cases) {
        game::GameState s = compstest::fresh_state();
        c.records(s);
        rt::MemoryFiles files;
        EXPECT_EQ(competitions::check_score(s.teams, files), c.score) << c.name;
        EXPECT_TRUE(files.lines.empty()) << c.name;
    }
}

TEST(CompletionScore, RecordsThatAreNotNumbersCountZeroWithOneLogLine) {
    game::GameState s = compstest::fresh_state();
    // The one good record, worth 4; the bad cells below must not disturb it.
    set_records(s, {1}, kWorld);
    s.teams.set(2, kWorld, "won");
    s.teams.set(12, kSouth, "");
    s.teams.set(0, kSouth, "-1");
    // Leaves columns 0 to 5, so column 10 is missing and must be reported as [18,10], not read
    // past the end of the row.
    s.teams.rows[18].resize(6);  // a row cut short before its records
    rt::MemoryFiles files;
    EXPECT_EQ(competitions::score_text(s.teams, files), "4%");
    ASSERT_EQ(files.lines.size(), 1u);
    for (const char* cell : {"[2,6]", "[12,9]", "[0,9]", "[18,10]"})
        EXPECT_NE(files.lines[0].find(cell), std::string::npos) << cell << " in: " << files.lines[0];
}

}  // namespace
