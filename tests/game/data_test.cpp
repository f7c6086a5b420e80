// The shipped data: every row and column the game indexes is there, numbers
// parse, and the committed .dat files are exactly what their sources encode to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "game/csv.h"
#include "game/data_files.h"
#include "game/saves.h"
#include "game/table_source.h"

namespace {

const std::string kSource = TRYLINE_SOURCE_DATA_DIR;

// Binary mode keeps the line ends as they are on disk, which a comparison byte by byte needs. A
// file that cannot be opened comes back as an empty string, not as an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped folder alone, read the way the game reads it.
struct Shipped : ::testing::Test {
    rt::DiskFiles files{kSource, ""};
    game::Table load(const char* name) { return game::csv_load_enc(files, name); }
    // Set before any load, or the players alone would trace 147 x 8 = 1176 cells.
    void SetUp() override { files.quiet = true; }
};

// number() hands back the given default for a cell that does not parse. NaN as the default cannot
// be mistaken for a real value, while 0 could.
bool is_number(const game::Table& t, int row, int col) { return !std::isnan(t.number(row, col, NAN)); }

// The row number is the team's number, so the order of the codes matters as much as their
// presence. Columns 0 to 4 hold the names, 5 the code and 6 to 10 the record counts, which must
// ship as a plain "0".
TEST_F(Shipped, TeamsHoldNamesCodesAndZeroRecords) {
    game::Table t = load(game::kTeamsFile);
    ASSERT_EQ(t.row_count(), 21);
    const char* codes[] = {"ARG", "AUS", "CAN", "ENG", "FIJ", "FRA", "IRL", "ITA", "JPN", "NZL", "SAM",
                           "SCO", "SAF", "TON", "USA", "WAL", "ZIM", "WAR", "LIO", "BAR", "VAS"};
    for (int r = 0; r < 21; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(t.rows[r].size(), 11u);
        for (int c = 0; c < 5; ++c) EXPECT_FALSE(t.cell(r, c).empty());
        EXPECT_EQ(t.cell(r, 5), codes[r]);
        for (int c = 6; c <= 10; ++c) EXPECT_EQ(t.cell(r, c), "0");
    }
}

TEST_F(Shipped, FlagSequencesAreSpelledFromTeamCodes) {
    game::Table t = load(game::kTeamsFile);
    std::set<std::string> national;
    // Row 16 (ZIM) and the special teams in rows 17 to 20 stay out of the set, so a sequence that
    // used their codes would fail.
    for (int r = 0; r < 16; ++r) national.insert(t.cell(r, 5));
    // Codes of three letters run together: WALJPNITAFRA is cut at 0, 3, 6 and 9 into WAL, JPN, ITA
    // and FRA. A length that is no multiple of 3 leaves a short piece that matches no code.
    for (std::string seq : {"WALJPNITAFRA", "TONJPNSAMCAN", "FRAITAIRLENG", "ARGNZLAUSSAF", "FIJNZLUSATON"})
        for (size_t i = 0; i < seq.size(); i += 3) EXPECT_TRUE(national.count(seq.substr(i, 3))) << seq;
}

// 21 teams of 7 players, one after the other: row 66 is position 66 % 7 = 3 of team 66 / 7 = 9.
TEST_F(Shipped, PlayersHoldNamesAndRatings) {
    game::Table t = load(game::kPlayersFile);
    ASSERT_EQ(t.row_count(), 147);
    std::set<std::string> names;
    for (int r = 0; r < 147; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(t.rows[r].size(), 8u);
        EXPECT_FALSE(t.cell(r, 0).empty());
        names.insert(t.cell(r, 0));
        for (int c = 1; c <= 7; ++c) EXPECT_TRUE(is_number(t, r, c)) << "column " << c;
        // The bounds on speed, on columns 3 to 6 and on kicking all lie inside the ranges that
        // loading enforces (200 to 600, 0 to 100, 1 to 9), so loading leaves these shipped ratings
        // unchanged.
        EXPECT_GE(t.number(r, 1), 300);
        EXPECT_LE(t.number(r, 1), 450);
        for (int c = 3; c <= 6; ++c) {
            EXPECT_GE(t.number(r, c), 1);
            EXPECT_LE(t.number(r, c), 99);
        }
        EXPECT_GE(t.number(r, 7), 2);
        EXPECT_LE(t.number(r, 7), 7.5);
        // Position 0 takes every placed kick. A conversion from the 22 lands
        // 4 + 1.25 x Kicking x hold spacings away and clears the bar 7
        // spacings on only past about 8.8: with a full 1.25 s hold that asks
        // for Kicking above 3.05, and the computer's 1 s hold for 4.8.
        if (r % 7 == 0) {
            EXPECT_GE(t.number(r, 7), 4.5) << "team " << r / 7 << " could never convert";
        }
    }
    // A name used twice enters the set once, so a single duplicate would leave 146.
    EXPECT_EQ(names.size(), 147u);
}

TEST_F(Shipped, StrongTeamsRateAboveModestOnes) {
    game::Table t = load(game::kPlayersFile);
    // Adds 28 cells, four ratings for each of seven players. Speed, weight and kicking do not
    // count towards it.
    auto strength = [&](int team) {
        double sum = 0;
        for (int p = 0; p < 7; ++p)
            for (int c = 3; c <= 6; ++c) sum += t.number(team * 7 + p, c);
        return sum;
    };
    // Rows 9 and 12 are NZL and SAF. They are not compared with each other, so either may be the
    // stronger one.
    for (int strong : {9, 12}) {
        for (int other = 0; other <= 16; ++other) {
            if (other == 9 || other == 12) continue;
            EXPECT_GT(strength(strong), strength(other)) << strong << " vs " << other;
        }
    }
    // The special teams must beat all 17 nations, rows 9 and 12 included. The comparisons are
    // strict, so a tie fails.
    for (int special = 17; special <= 20; ++special)
        for (int other = 0; other <= 16; ++other) EXPECT_GT(strength(special), strength(other)) << special;
    // Row 16 must be the weakest nation outright.
    for (int other = 0; other < 16; ++other) EXPECT_GT(strength(other), strength(16)) << other;
}

TEST_F(Shipped, EveryInterfaceTextExistsInFiveLanguages) {
    game::Table t = load(game::kTextsFile);
    // An exact count: a text added to the table or taken out fails here until this number follows.
    ASSERT_EQ(t.row_count(), 144);
    for (int r = 0; r < t.row_count(); ++r) {
        ASSERT_EQ(t.rows[r].size(), 5u) << r;
        for (int c = 0; c < 5; ++c) EXPECT_FALSE(t.cell(r, c).empty()) << r << "," << c;
    }
}

TEST_F(Shipped, FilledTextsCarryTheSameMarksInEveryLanguage) {
    // A translation that drops "{1}" would show a range with a hole in it.
    game::Table t = load(game::kTextsFile);
    auto marks = [](const std::string& text) {
        std::string m;
        // Written as i + 2 < size() because size() - 2 would wrap round to a huge number for a
        // text shorter than two characters.
        for (size_t i = 0; i + 2 < text.size(); ++i)
            if (text[i] == '{' && text[i + 2] == '}') m += text.substr(i, 3);
        // Word order differs between languages, so the order of the marks must not count. The sort
        // works on single characters: "{0} of {1}" and "{1}: {0}" both end as "01{{}}". A mark
        // used twice stays in twice.
        std::sort(m.begin(), m.end());
        return m;
    };
    int filled = 0;
    for (int r = 0; r < t.row_count(); ++r) {
        const std::string english = marks(t.cell(r, 0));
        if (!english.empty()) ++filled;
        for (int c = 1; c < 5; ++c) EXPECT_EQ(marks(t.cell(r, c)), english) << "row " << r << ", language " << c;
    }
    // Without this floor the test would also pass on a table in which every language had lost its
    // marks.
    EXPECT_GE(filled, 5) << "the drill results and the kick drills' caption";
}

TEST_F(Shipped, TournamentTitlesHaveTheirLineBreak) {
    game::Table t = load(game::kTextsFile);
    // The table stores the line break as '#'. Where it stands in the title is left to each
    // language.
    for (int r : {7, 8, 9, 10})
        for (int c = 0; c < 5; ++c) EXPECT_NE(t.cell(r, c).find('#'), std::string::npos) << r << "," << c;
}

TEST_F(Shipped, MarkingsLieOnTheField) {
    game::Table t = load(game::kMarkingsFile);
    ASSERT_EQ(t.row_count(), 50);
    for (int r = 0; r < 50; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(t.rows[r].size(), 4u);
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(is_number(t, r, c));
        // Strict bounds: a marking exactly on a goal line or touch line fails.
        EXPECT_GT(t.number(r, 0), 4);  // between the goal lines
        EXPECT_LT(t.number(r, 0), 32);
        EXPECT_GT(t.number(r, 1), 1);  // between the touch lines
        EXPECT_LT(t.number(r, 1), 13);
        EXPECT_GT(t.number(r, 2), 0);
        EXPECT_LE(std::abs(t.number(r, 3)), 90);
    }
}

TEST_F(Shipped, DefaultOptionsAskForALanguage) {
    game::GameState s;
    // Set to something other than the expected result, so a load that left the fields alone would
    // be noticed.
    s.language = 0;
    s.rated = 1;
    game::load_options(s, files);
    EXPECT_EQ(s.language, 9);
    EXPECT_EQ(s.commentary, 0);
    EXPECT_EQ(s.rated, 0);
}

TEST(ShippedSources, CommittedDatFilesMatchTheirSources) {
    const char* pairs[][2] = {{"teams", "BLXt"}, {"players", "BLXp"}, {"menu_text", "BLXm"}, {"markings", "BLXf"}};
    for (auto& p : pairs) {
        SCOPED_TRACE(p[0]);
        // Encoding the source afresh catches a change on either side: a .tsv edited without a new
        // build, or a .dat edited by hand.
        game::EncodedTable t = game::encode_table_source(slurp(kSource + "/src/" + p[0] + ".tsv"));
        ASSERT_TRUE(t.ok) << t.error;
        EXPECT_EQ(t.dat, slurp(kSource + "/" + p[1] + ".dat"))
            << "data/" << p[1] << ".dat is stale: build the target tryline_data_commit";
    }
}

// Looks in the folder the program picks for itself, not in kSource, and asks only whether the
// files exist.
TEST(ShippedSources, DefaultDataDirHoldsTheTables) {
    std::string dir = game::default_data_dir();
    for (const char* name : {game::kTeamsFile, game::kPlayersFile, game::kTextsFile, game::kMarkingsFile})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / name)) << dir << "/" << name;
}

}  // namespace
