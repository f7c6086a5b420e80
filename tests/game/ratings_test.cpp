// Players' ratings: every cell the match reads is held to a range it can play with.
#include <gtest/gtest.h>

#include "game/base64.h"
#include "game/csv.h"
#include "game/ratings.h"

namespace {

using game::Table;

// One player: name, speed, weight, breaking, tackling, handling, sidestepping, kicking.
const char* kSound = "Ana,380,90,70,71,72,73,4.5";

// All but one cell is sound, so a complaint can only concern `column`. It must lie within the row
// (0 to 7), because the cell is written by direct index.
Table one_player(int column, const std::string& value) {
    Table t;
    t.rows.push_back(game::csv_split(kSound));
    t.rows[0][column] = value;
    return t;
}

// There are two kinds of repair. A number out of range moves to the nearest bound, so 1e308
// becomes 600. A cell that gives no finite number takes its column's default, so "fast" becomes
// 380 and "inf" 70. Kicking shows that the default is fixed and not the row's usual value: "\r"
// gives 4, not 4.5.
TEST(PlayerRatings, CellsOutsideTheirRangeAreMendedWithOneLineEach) {
    struct Case {
        int column;
        const char* cell;
        const char* mended;
    };
    const Case cases[] = {
        {1, "0", "200"},
        {1, "-5", "200"},
        {1, "-1e308", "200"},
        {1, "1e308", "600"},
        {1, "fast", "380"},
        {1, "nan", "380"},
        {1, "0x1A", "380"},
        {1, "", "380"},
        {3, "-1", "0"},
        {4, "250", "100"},
        {5, "inf", "70"},
        {6, "1e999", "70"},
        {7, "0", "1"},
        {7, "-3.5", "1"},
        {7, "40", "9"},
        // Whitespace alone is no number (it read as 0: a tackling of 0, silently).
        {4, " ", "70"},
        {1, "\t", "380"},
        {7, "\r", "4"},
        {3, " \t ", "70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " \"" + c.cell + "\"");
        rt::MemoryFiles files;
        Table t = one_player(c.column, c.cell);
        // The same table is passed twice, so no separate shipped table offers a sound value to
        // fall back on.
        game::mend_player_ratings(t, t, files, "BLXp.dat");
        EXPECT_EQ(t.cell(0, c.column), c.mended);
        ASSERT_EQ(files.lines.size(), 1u);
        EXPECT_NE(files.lines[0].find("BLXp.dat: row 0 column " + std::to_string(c.column)), std::string::npos)
            << files.lines[0];
        // The rest of the row is untouched.
        for (int col : {1, 3, 4, 5, 6, 7})
            if (col != c.column) {
                EXPECT_EQ(t.cell(0, col), game::csv_split(kSound)[size_t(col)]);
            }
    }
}

// The range includes its bounds. Cells that are missing are not filled in: the short row keeps its
// two cells and the empty row stays empty.
TEST(PlayerRatings, SoundCellsAndMissingOnesAreLeftAlone) {
    rt::MemoryFiles files;
    Table t;
    t.rows.push_back(game::csv_split(kSound));
    t.rows.push_back(game::csv_split("Bea,200,90,0,100,0,100,9"));  // on the bounds
    t.rows.push_back({"Cy", "400"});                                // a short row
    t.rows.emplace_back();
    // The call changes the table in place, so a full copy is needed to compare with.
    const Table before = t;
    game::mend_player_ratings(t, t, files, "BLXp.dat");
    EXPECT_EQ(t.rows, before.rows);
    EXPECT_TRUE(files.lines.empty());
}

// When the shipped cell is sound it is preferred to the nearest bound: -5 becomes 380 and not 200,
// and 99 becomes 4.5 and not 9.
TEST(PlayerRatings, ABadSavedCopyFallsBackToTheShippedValue) {
    rt::MemoryFiles files;
    files.quiet = true;
    files.shipped["BLXp.dat"] = game::base64_encode(kSound) + "\n";
    files.written["BLXp.dat"] = game::base64_encode("Ana,-5,90,70,71,72,73,99") + "\n";
    Table t = game::load_players(files);
    EXPECT_EQ(t.cell(0, 1), "380");
    EXPECT_EQ(t.cell(0, 7), "4.5");
    // One line for each of the two mended cells; quiet holds back only the cell trace.
    EXPECT_EQ(files.lines.size(), 2u);
}

// player_rating applies the ranges while reading. Text gives the caller's default as it stands,
// here -1, although that lies outside the range. Column 2 has no range, so 5000 passes through.
TEST(PlayerRatings, TheMatchReadsThemHeldToTheirRange) {
    struct Case {
        int column;
        const char* cell;
        double value;
    };
    const Case cases[] = {
        {1, "-5", 200}, {1, "1e308", 600}, {1, "444", 444}, {7, "0", 1}, {4, "x", -1}, {2, "5000", 5000},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(game::player_rating(one_player(c.column, c.cell), 0, c.column, -1), c.value)
            << c.column << " " << c.cell;
    EXPECT_DOUBLE_EQ(game::player_rating(Table{}, 4, 1, 300), 300) << "a missing row keeps the default";
}

}  // namespace
