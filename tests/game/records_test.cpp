// The team table's records: cells read as counts, and a damaged saved copy
// that never replaces the shipped table nor survives the next save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/base64.h"
#include "game/csv.h"
#include "game/records.h"

namespace {

using game::Table;

// Unlike a table save this takes whole lines as they are, so a test can write rows with too few or
// too many cells.
std::string encode(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& r : rows) out += game::base64_encode(r) + "\n";
    return out;
}

// Four teams are enough to show every fault: two nations and two special teams.
const std::vector<std::string> kShipped = {
    "Argentina,Argentine,Argentina,Argentina,Argentinie,ARG,0,0,0,0,0",
    "Australia,Australie,Australia,Australia,Australie,AUS,0,0,0,0,0",
    "Warriors,Guerriers,Guerrieri,Guerreros,Krygers,WAR,0,0,0,0,0",
    "Lions,Lions,Leoni,Leones,Leeus,LIO,0,0,0,0,0",
};

int lines_with(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    // The comparison adds 1 or 0, so a line that holds the part twice still counts once.
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

// A count is made of digits alone and goes up to 999999. A sign, a space, a decimal point, hex or
// a larger number makes the cell read as 0, not as its nearest valid value.
TEST(RecordCells, OnlyPlainCountsCount) {
    struct Case {
        const char* cell;
        long count;
    };
    const Case cases[] = {
        {"0", 0},    {"7", 7},  {"999999", 999999}, {"", 0},        {"-3", 0}, {"1e308", 0}, {"9223372036854775807", 0},
        {"0x1A", 0}, {" 5", 0}, {"5.0", 0},         {"1000000", 0}, {"+2", 0},
    };
    for (const Case& c : cases) {
        Table t;
        // Setting a cell far out in an empty table makes the row and the cells before it.
        t.set(0, 10, c.cell);
        EXPECT_EQ(game::record_count(t, 0, 10), c.count) << '"' << c.cell << '"';
        // A win counts up from what the cell holds, a broken cell from 0.
        game::add_record(t, 0, 10);
        // The count stops at the top: one more would be 1000000, which reads back as 0 and would
        // wipe out the record. Otherwise "7" becomes "8", and "1e308" becomes "1".
        EXPECT_EQ(t.cell(0, 10), std::to_string(c.count == 999999 ? 999999 : c.count + 1)) << '"' << c.cell << '"';
    }
    Table t;
    EXPECT_EQ(game::record_count(t, 3, 6), 0) << "a missing cell";
}

struct TeamFiles : ::testing::Test {
    rt::MemoryFiles files;
    void SetUp() override {
        // Four rows, where a full team table has 21. Copies of four rows are measured against this
        // one, and a full copy of 21 rows outranks it.
        files.shipped["BLXt.dat"] = encode(kShipped);
        files.quiet = true;  // warnings only, not the per-cell trace
    }
};

// The copy has the right names, codes and row lengths, so it is kept as a whole and only single
// cells are at fault.
TEST_F(TeamFiles, BrokenRecordCellsAreLoggedAndNeverRewrittenUnlessWon) {
    files.written["BLXt.dat"] = encode({
        "Argentina,Argentine,Argentina,Argentina,Argentinie,ARG,0x1A,0,0,0,1e308",
        "Australia,Australie,Australia,Australia,Australie,AUS,2,0,0,0,9223372036854775807",
        "Warriors,Guerriers,Guerrieri,Guerreros,Krygers,WAR,0,0,0,0,3",
        "Lions,Lions,Leoni,Leones,Leeus,LIO,0,0,0,0,0",
    });
    Table t = game::load_teams(files);
    // The three are 0x1A, 1e308 and 9223372036854775807.
    EXPECT_EQ(lines_with(files.lines, "not a record count"), 3);
    EXPECT_EQ(lines_with(files.lines, "row 0 column 6 holds \"0x1A\""), 1);
    EXPECT_EQ(game::record_count(t, 0, 6), 0);
    EXPECT_EQ(game::record_count(t, 1, 6), 2);
    EXPECT_EQ(game::record_count(t, 2, 10), 3);

    // Australia wins a challenge; Argentina's cells stay as they were.
    game::add_record(t, 1, 10);
    ASSERT_TRUE(game::csv_save_enc(files, "BLXt.dat", t));
    files.lines.clear();
    Table back = game::load_teams(files);
    // A broken cell reads as 0 but keeps its text, and the save writes that text back. Saving the
    // counts as read would replace "0x1A" with "0" for good.
    EXPECT_EQ(back.cell(0, 6), "0x1A");
    EXPECT_EQ(back.cell(0, 10), "1e308");
    EXPECT_EQ(back.cell(1, 10), "1");
    EXPECT_EQ(back.cell(1, 6), "2");
}

// The result is the shipped table with the readable counts of the copy put in. Rows are matched by
// the code in column 5, not by place or name: with Australia's row lost, Warriors stand in row 1
// of the copy, yet their 4 lands in row 2.
TEST_F(TeamFiles, ADamagedCopyGivesWayToTheShippedTableWithItsRecords) {
    struct Case {
        const char* what;
        std::vector<std::string> copy;
        // `world` is checked against column 6 and `challenge` against column 10.
        std::vector<long> world, challenge;  // by row, after loading
    };
    const Case cases[] = {
        {"empty", {}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"rows lost at the end",
         {"Argentina,Argentine,Argentina,Argentina,Argentinie,ARG,2,0,0,0,1"},
         {2, 0, 0, 0},
         {1, 0, 0, 0}},
        {"a row lost in the middle: the rest found by code",
         {"Argentina,Argentine,Argentina,Argentina,Argentinie,ARG,1,0,0,0,0",
          "Warriors,Guerriers,Guerrieri,Guerreros,Krygers,WAR,0,0,0,0,4",
          "Lions,Lions,Leoni,Leones,Leeus,LIO,0,0,0,0,1"},
         {1, 0, 0, 0},
         {0, 0, 4, 1}},
        {"a name changed",
         {"Argentina,Argentine,Argentina,Argentina,Argentinie,ARG,0,0,0,0,0",
          "Oz,Australie,Australia,Australia,Australie,AUS,3,0,0,0,0",
          "Warriors,Guerriers,Guerrieri,Guerreros,Krygers,WAR,0,0,0,0,1",
          "Lions,Lions,Leoni,Leones,Leeus,LIO,0,0,0,0,0"},
         {0, 3, 0, 0},
         {0, 0, 1, 0}},
        {"a row cut short, its broken cells left behind",
         {"Argentina,Argentine,Argentina,Argentina,Argentinie,ARG,5,x",
          "Australia,Australie,Australia,Australia,Australie,AUS,0,0,0,0,0",
          "Warriors,Guerriers,Guerrieri,Guerreros,Krygers,WAR,0,0,0,0,2",
          "Lions,Lions,Leoni,Leones,Leeus,LIO,0,0,0,0,0"},
         {5, 0, 0, 0},
         {0, 0, 2, 0}},
        {"two rows claim one team: neither is trusted",
         {"Argentina,Argentine,Argentina,Argentina,Argentinie,ARG,5,0,0,0,0",
          "Argentina,Argentine,Argentina,Argentina,Argentinie,ARG,9,0,0,0,0",
          "Lions,Lions,Leoni,Leones,Leeus,LIO,0,0,0,0,2"},
         {0, 0, 0, 0},
         {0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A .damaged file left over from the case before would push this one to another name, so
        // each case starts with no written files.
        files.written.clear();
        files.lines.clear();
        const std::string damaged = encode(c.copy);
        files.written["BLXt.dat"] = damaged;
        Table t = game::load_teams(files);
        ASSERT_EQ(t.row_count(), 4);
        for (int r = 0; r < 4; ++r) {
            // A short row comes back at full width: Argentina's row of 8 cells keeps its 5 in
            // column 6 and gets the shipped cells for the rest.
            EXPECT_EQ(t.rows[r].size(), 11u) << r;
            // Names come from the shipped table: "Oz" turns back into Australia and still keeps
            // its 3.
            EXPECT_EQ(t.cell(r, 0), game::csv_split(kShipped[r])[0]) << r;
            EXPECT_EQ(game::record_count(t, r, 6), c.world[r]) << r;
            EXPECT_EQ(game::record_count(t, r, 10), c.challenge[r]) << r;
        }
        // Kept aside, and the next start reads the shipped table with no complaint.
        EXPECT_EQ(files.written.count("BLXt.dat"), 0u);
        EXPECT_EQ(files.written["BLXt.dat.damaged"], damaged);
        EXPECT_EQ(lines_with(files.lines, "does not match the shipped table"), 1) << files.lines.size();
        EXPECT_EQ(lines_with(files.lines, "BLXt.dat.damaged"), 1);
    }
}

// The first damaged copy takes the name .damaged; when that name is in use the next one becomes
// .damaged-2, so no earlier copy is overwritten.
TEST_F(TeamFiles, TheNextSaveWritesTheWholeTableAndKeepsEveryDamagedCopy) {
    files.written["BLXt.dat.damaged"] = "an older damaged copy\n";
    // A file without content is still a saved copy, and a damaged one, so it is set aside too. A
    // file that does not exist would cause no complaint.
    files.written["BLXt.dat"] = "";
    Table t = game::load_teams(files);
    EXPECT_EQ(files.written["BLXt.dat.damaged"], "an older damaged copy\n");
    EXPECT_EQ(files.written["BLXt.dat.damaged-2"], "");
    // A challenge win after the damage: every row is written, the unlock rows with them.
    game::add_record(t, 0, 10);
    game::add_record(t, 2, 10);
    ASSERT_TRUE(game::csv_save_enc(files, "BLXt.dat", t));
    files.lines.clear();
    Table back = game::load_teams(files);
    // Silence means that the saved table agrees with the shipped one again, row by row.
    EXPECT_TRUE(files.lines.empty()) << files.lines[0];
    ASSERT_EQ(back.row_count(), 4);
    EXPECT_EQ(back.cell(0, 10), "1");
    EXPECT_EQ(back.cell(2, 10), "1");
    EXPECT_EQ(back.cell(3, 5), "LIO");
}

// Not one code of this copy occurs in the shipped table, yet it is kept: it is whole by its own
// measure, and the shipped table with 4 rows is not.
TEST_F(TeamFiles, AWholeSavedCopyStandsWhenTheShippedTableIsBroken) {
    std::vector<std::string> whole;
    // One name, four empty names, the code and five counts make the 11 cells of a team.
    for (int r = 0; r < 21; ++r)
        whole.push_back("Team " + std::to_string(r) + ",,,,,T" + std::to_string(r) + ",1,0,0,0,0");
    files.written["BLXt.dat"] = encode(whole);
    Table t = game::load_teams(files);  // the shipped table here has 4 rows
    EXPECT_EQ(t.row_count(), 21);
    EXPECT_EQ(game::record_count(t, 20, 6), 1);
    EXPECT_EQ(files.written.count("BLXt.dat.damaged"), 0u);
    EXPECT_EQ(lines_with(files.lines, "the shipped table is damaged"), 1);
}

// A stray comma in one shipped row gave that row a cell too many, so every
// sound saved copy looked damaged: it was set aside with its titles and the
// next save carried the broken row. The copy is judged on its own now, and
// the shipped table is the one reported.
TEST_F(TeamFiles, AStrayCommaInTheShippedTableLeavesASoundCopyStanding) {
    std::vector<std::string> shipped, copy;
    for (int r = 0; r < 21; ++r) {
        const std::string code = "T" + std::to_string(r);
        // The comma in "Fi,ji" splits the name into two cells, which gives row 4 its 12 cells and
        // moves its code from column 5 to 6.
        shipped.push_back((r == 4 ? std::string("Fi,ji") : "Team " + std::to_string(r)) + ",,,,," + code +
                          ",0,0,0,0,0");
        // Only row 9 has titles, in columns 6, 7 and 10, so their loss would show.
        copy.push_back((r == 4 ? std::string("Fiji") : "Team " + std::to_string(r)) + ",,,,," + code +
                       (r == 9 ? ",2,1,0,0,3" : ",0,0,0,0,0"));
    }
    files.shipped["BLXt.dat"] = encode(shipped);
    // The message is the same with and without a saved copy; with one, a few words are added at
    // its end.
    const std::string said = "BLXt.dat: the shipped table is damaged (row 4 has 12 cells where a team has 11)";

    // No copy yet: the shipped table is all there is, and it is reported.
    Table alone = game::load_teams(files);
    // Even a damaged shipped table is used with all its rows when there is nothing better.
    EXPECT_EQ(alone.row_count(), 21);
    ASSERT_EQ(files.lines.size(), 1u);
    EXPECT_EQ(files.lines[0], said);

    files.lines.clear();
    files.written["BLXt.dat"] = encode(copy);
    Table t = game::load_teams(files);
    EXPECT_EQ(t.cell(4, 0), "Fiji");
    EXPECT_EQ(t.rows[4].size(), 11u);
    EXPECT_EQ(game::record_count(t, 9, 6), 2);
    EXPECT_EQ(game::record_count(t, 9, 10), 3);
    EXPECT_EQ(files.written.count("BLXt.dat.damaged"), 0u);
    ASSERT_EQ(files.lines.size(), 1u);
    EXPECT_EQ(files.lines[0], said + "; using the saved copy");

    // The next save writes the sound row.
    game::add_record(t, 9, 7);
    ASSERT_TRUE(game::csv_save_enc(files, "BLXt.dat", t));
    // Parses the written text directly, past the choice between copies that load_teams makes, so
    // these checks see exactly what was saved.
    Table back = game::csv_parse_enc(files, "BLXt.dat", files.written["BLXt.dat"]);
    EXPECT_EQ(back.rows[4].size(), 11u);
    EXPECT_EQ(back.cell(4, 0), "Fiji");
    // The copy held 1 in this column before the win.
    EXPECT_EQ(back.cell(9, 7), "2");
}

TEST(TeamFilesOnDisk, AFolderNamedLikeTheTableIsMovedAsideAndSavesWorkAgain) {
    namespace fs = std::filesystem;
    // The process number in the name keeps test runs at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("tryline_records_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    // The folder stands exactly where the saved table belongs, so until it is moved no file of
    // that name can be put there.
    fs::create_directories(root / "save" / "BLXt.dat");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the load reads it.
    std::ofstream(root / "data" / "BLXt.dat") << encode(kShipped);
    {
        // This object ends with the block, as at the end of a run, before a second one takes over
        // the same folders.
        rt::DiskFiles files((root / "data").string(), (root / "save").string(), (root / "log.txt").string());
        files.quiet = true;
        Table t = game::load_teams(files);
        EXPECT_EQ(t.row_count(), 4);
        EXPECT_EQ(t.cell(1, 5), "AUS");
        // A folder is set aside under the same name a damaged file would get.
        EXPECT_TRUE(fs::is_directory(root / "save" / "BLXt.dat.damaged"));
        game::add_record(t, 1, 6);
        EXPECT_TRUE(game::csv_save_enc(files, "BLXt.dat", t));
    }
    // Stands for the next start. Its own log file keeps its messages apart from those of the
    // first.
    rt::DiskFiles files((root / "data").string(), (root / "save").string(), (root / "log2.txt").string());
    files.quiet = true;
    EXPECT_EQ(game::record_count(game::load_teams(files), 1, 6), 1);
    std::ifstream log(root / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("a folder or device, not a file"), std::string::npos) << text;
    // The log file comes into being with its first line, so its absence shows that nothing was
    // logged.
    EXPECT_FALSE(fs::exists(root / "log2.txt")) << "nothing to complain about on the next start";
    fs::remove_all(root);
}

}  // namespace
