// The secret flag sequences: which presses find which team, what the
// selection string holds afterwards, and which side may take the team.
#include <gtest/gtest.h>

#include <initializer_list>

#include "competitions/flag_sequence.h"
#include "comps_fixture.h"

namespace {

// The team table's column of unlock marks, one for each secret team's row.
constexpr int kMarks = 10;

// The string flag presses of these team rows leave, with the shipped codes.
std::string presses(const game::GameState& s, std::initializer_list<int> rows) {
    // Codes are joined with no separator, three letters to a press: rows 8, 7 and 5 give
    // "JPNITAFRA". The order of the rows is therefore part of the result.
    std::string out;
    for (int r : rows) out += s.teams.cell(r, 5);
    return out;
}

// The two lists only point at arrays that live as long as the table holding the row, so a copied
// row must not outlive that table.
struct SequenceCase {
    const char* name;
    std::initializer_list<int> rows;  // flags pressed, oldest first
    std::initializer_list<int> unlocked;
    int found;
    const char* string_after;
};

// The call also rewrites `sel`. Without a match it keeps the last twelve letters, four presses:
// rows 15, 8, 7, 5, 5 make fifteen letters and "WAL" falls off the front. With a match the string
// becomes the team's own code, even when the team is locked and the result is -1.
TEST(FlagSequence, FourPressesFindATeamOnlyOnceItIsUnlocked) {
    const SequenceCase cases[] = {
        {"hidden team needs nothing", {15, 8, 7, 5}, {}, 16, "ZIM"},
        {"Warriors unlocked", {13, 8, 10, 2}, {17}, 17, "WAR"},
        {"Lions unlocked", {5, 7, 6, 3}, {18}, 18, "LIO"},
        {"Barbarians unlocked", {0, 9, 1, 12}, {19}, 19, "BAR"},
        {"AllStars unlocked", {4, 9, 14, 13}, {20}, 20, "VAS"},
        {"Lions locked", {5, 7, 6, 3}, {17, 19, 20}, -1, "LIO"},
        {"AllStars locked", {4, 9, 14, 13}, {}, -1, "VAS"},
        {"three presses", {8, 7, 5}, {}, -1, "JPNITAFRA"},
        {"four presses, no sequence", {15, 8, 7, 6}, {}, -1, "WALJPNITAIRL"},
        {"the last four of five count", {0, 15, 8, 7, 5}, {}, 16, "ZIM"},
        {"the oldest of five is dropped", {15, 8, 7, 5, 5}, {}, -1, "JPNITAFRAFRA"},
        {"two presses before one release", {3, 0, 15, 8, 7, 5}, {}, 16, "ZIM"},
        {"the order matters", {8, 15, 7, 5}, {}, -1, "JPNWALITAFRA"},
    };
    for (const SequenceCase& c : cases) {
        game::GameState s = compstest::fresh_state();
        compstest::set_records(s, c.unlocked, kMarks);
        std::string sel = presses(s, c.rows);
        rt::MemoryFiles files;
        EXPECT_EQ(competitions::check_flag_sequence(sel, s.teams, files), c.found) << c.name;
        EXPECT_EQ(sel, c.string_after) << c.name;
        // A missing mark just means locked and is not logged, unlike an unreadable one.
        EXPECT_TRUE(files.lines.empty()) << c.name;
    }
}

// The locked match leaves "WAR" in the string. Four more presses bring it to fifteen letters, and
// the cut to twelve drops just those three, so the leftover cannot spoil the next sequence.
TEST(FlagSequence, AfterALockedSequenceTheNextFourPressesStartAfresh) {
    game::GameState s = compstest::fresh_state();
    std::string sel = presses(s, {13, 8, 10, 2});  // Warriors, locked
    rt::MemoryFiles files;
    ASSERT_EQ(competitions::check_flag_sequence(sel, s.teams, files), -1);
    sel += presses(s, {15, 8, 7, 5});
    EXPECT_EQ(competitions::check_flag_sequence(sel, s.teams, files), 16);
}

// The mark is read only after the presses have matched, so the string still turns into "BAR"
// although the team is refused.
TEST(FlagSequence, AnUnreadableUnlockMarkIsLockedWithOneLogLine) {
    game::GameState s = compstest::fresh_state();
    s.teams.set(19, kMarks, "yes");
    std::string sel = presses(s, {0, 9, 1, 12});
    rt::MemoryFiles files;
    EXPECT_EQ(competitions::check_flag_sequence(sel, s.teams, files), -1);
    EXPECT_EQ(sel, "BAR");
    EXPECT_EQ(files.lines.size(), 1u);
}

struct TakeCase {
    const char* status;
    int p1, p2, team;
    int side;  // changed side, 0 refused
    int p1_after, p2_after;
};

// The status picks the side that changes, and the other side's team decides whether it may. With
// "SelectP2" and team 16 already on side 1, the result is 0 and both sides keep their teams. A
// team of -1, as the sequence check returns for no find, and an empty status are refused the same
// way.
TEST(FlagSequence, ASecretTeamGoesToTheSideBeingChosenUnlessTheOtherHasIt) {
    const TakeCase cases[] = {
        {"SelectP1", 0, 1, 16, 1, 16, 1},  {"SelectP2", 0, 1, 16, 2, 0, 16},
        {"SelectP1", 0, 16, 16, 0, 0, 16},  // a tournament selection: team 2 is row 16
        {"SelectP2", 16, 1, 16, 0, 16, 1}, {"SelectP1", 4, 18, 17, 1, 17, 18},  // a challenge selection
        {"SelectP1", 4, 18, 18, 0, 4, 18}, {"SelectP1", 4, 1, -1, 0, 4, 1},     // nothing found
        {"", 4, 1, 16, 0, 4, 1},
    };
    for (const TakeCase& c : cases) {
        // No tables are loaded: the choice rests on the two team ids, the status and the team
        // alone.
        game::GameState s;
        s.P1TeamID = c.p1;
        s.P2TeamID = c.p2;
        EXPECT_EQ(competitions::take_secret_team(s, c.status, c.team), c.side) << c.status << " " << c.team;
        EXPECT_EQ(s.P1TeamID, c.p1_after);
        EXPECT_EQ(s.P2TeamID, c.p2_after);
    }
}

}  // namespace
