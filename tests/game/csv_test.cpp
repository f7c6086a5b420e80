// The encoded tables: the split rule, reading line by line, writing back.
#include <gtest/gtest.h>

#include "game/base64.h"
#include "game/csv.h"

namespace {

using game::csv_join;
using game::csv_load_enc;
using game::csv_save_enc;
using game::csv_split;
using game::Table;

using Cells = std::vector<std::string>;

// The two empty results differ: "" gives no cell at all, while "," gives one empty cell, because
// the separator closes a cell and nothing follows it. A splitter that kept the last piece every
// time would fail on "a,b,", and one that dropped it every time would fail on "abc".
TEST(CsvSplit, FollowsTheGamesRule) {
    struct Case {
        std::string text, sep;
        Cells cells;
    };
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "", "b"}},   // two separators: an empty cell between
        {",a", ",", {"", "a"}},          // leading separator: empty first cell
        {"a,b,", ",", {"a", "b"}},       // trailing separator: no empty last cell
        {"a,b,,", ",", {"a", "b", ""}},  // only the very last separator is silent
        {",", ",", {""}},
        {"", ",", {}},  // empty line: a row without cells
        {"abc", ",", {"abc"}},
        {"a;b,c", ";", {"a", "b,c"}},  // the caller's separator only
        {"a::b::", "::", {"a", "b"}},  // a longer separator
        {"a,b", "", {"a,b"}},          // no separator: one cell, and no endless loop
    };
    for (const Case& c : cases) EXPECT_EQ(csv_split(c.text, c.sep), c.cells) << '"' << c.text << '"';
}

// Joining does not undo every split: {"a", ""} joins to "a,", which splits back to one cell.
TEST(CsvJoin, AddsNoTrailingSeparator) {
    EXPECT_EQ(csv_join({"a", "", "b"}), "a,,b");
    EXPECT_EQ(csv_join({}), "");
    EXPECT_EQ(csv_join({"x", "y"}, "|"), "x|y");
}

// A memory file system with one encoded table file.
struct CsvFiles : ::testing::Test {
    rt::MemoryFiles files;
    // Each text is encoded by itself, so an empty text becomes a bare line end. Only the shipped
    // side is filled; a test that wants a saved copy writes to files.written or saves a table.
    void ship(const std::string& name, const std::vector<std::string>& row_texts, const std::string& eol = "\n") {
        std::string content;
        for (const auto& t : row_texts) content += game::base64_encode(t) + eol;
        files.shipped[name] = content;
    }
};

TEST_F(CsvFiles, ReadsRowsAndTracesEveryCell) {
    ship("T.dat", {"a,b", "c"});
    Table t = csv_load_enc(files, "T.dat");
    ASSERT_EQ(t.row_count(), 2);
    EXPECT_EQ(t.rows[0], (Cells{"a", "b"}));
    EXPECT_EQ(t.rows[1], (Cells{"c"}));
    // The whole log is compared, so an extra line or another order fails as well.
    EXPECT_EQ(files.lines, (std::vector<std::string>{"Array[0,0] = a", "Array[0,1] = b", "Array[1,0] = c"}));
}

TEST_F(CsvFiles, QuietFilesLogNothing) {
    ship("T.dat", {"a,b"});
    files.quiet = true;
    EXPECT_EQ(csv_load_enc(files, "T.dat").row_count(), 1);
    EXPECT_TRUE(files.lines.empty());
}

// Cells are looked up by row number, so a blank line has to take up row 1. If it were skipped, "c"
// would move up to row 1 and a lookup would read its neighbour's data.
TEST_F(CsvFiles, EmptyLineKeepsTheRowNumbersAfterIt) {
    ship("T.dat", {"a", "", "c"});
    Table t = csv_load_enc(files, "T.dat");
    ASSERT_EQ(t.row_count(), 3);
    EXPECT_TRUE(t.rows[1].empty());
    EXPECT_EQ(t.cell(2, 0), "c");
}

// The \r has to go before a line is judged or decoded. Left in place, the blank line would hold
// one character and no longer be an empty row.
TEST_F(CsvFiles, WindowsLineEndsReadTheSame) {
    ship("T.dat", {"a,b", "", "c"}, "\r\n");
    Table t = csv_load_enc(files, "T.dat");
    ASSERT_EQ(t.row_count(), 3);
    EXPECT_EQ(t.rows[0], (Cells{"a", "b"}));
    EXPECT_TRUE(t.rows[1].empty());
    EXPECT_EQ(t.cell(2, 0), "c");
}

// A reader that made a row only on reaching "\n" would return one row here and lose "b,c".
TEST_F(CsvFiles, LastLineWithoutLineEndIsRead) {
    files.shipped["T.dat"] = game::base64_encode("a") + "\n" + game::base64_encode("b,c");
    Table t = csv_load_enc(files, "T.dat");
    ASSERT_EQ(t.row_count(), 2);
    EXPECT_EQ(t.rows[1], (Cells{"b", "c"}));
}

TEST_F(CsvFiles, BrokenLineBecomesAnEmptyRowWithOneLogLine) {
    files.shipped["T.dat"] = game::base64_encode("a") + "\nnot base64!\n" + game::base64_encode("c") + "\n";
    Table t = csv_load_enc(files, "T.dat");
    ASSERT_EQ(t.row_count(), 3);
    EXPECT_TRUE(t.rows[1].empty());
    EXPECT_EQ(t.cell(2, 0), "c");
    int complaints = 0;
    // The cell trace is on and shares this log, so the complaint is picked out by file name and
    // line number.
    for (const auto& l : files.lines)
        if (l.find("T.dat") != std::string::npos && l.find("line 1") != std::string::npos) ++complaints;
    EXPECT_EQ(complaints, 1);
}

TEST_F(CsvFiles, MissingFileIsAnEmptyTable) {
    EXPECT_EQ(csv_load_enc(files, "None.dat").row_count(), 0);
    // A table without rows traces nothing, so this one line is the warning itself.
    ASSERT_EQ(files.lines.size(), 1u);
    EXPECT_NE(files.lines[0].find("None.dat"), std::string::npos);
}

TEST_F(CsvFiles, AFileOverTheLimitIsRefusedWithOneLogLine) {
    // One endless line: read, it would be decoded, split and traced cell by cell.
    const std::string huge(game::kMaxTableBytes + 1, 'Q');
    files.quiet = true;
    ship("T.dat", {"shipped"});
    // The limit is held against each copy in turn: a written copy that is too large gives way to
    // the shipped one.
    files.written["T.dat"] = huge;
    EXPECT_EQ(csv_load_enc(files, "T.dat").cell(0, 0), "shipped");
    files.written.clear();
    // Now there is no other copy to turn to, so the result is a table without rows.
    files.shipped["T.dat"] = huge;
    EXPECT_EQ(csv_load_enc(files, "T.dat").row_count(), 0);
    // One line per load, in order. The number is spelled out in the text below and not taken from
    // kMaxTableBytes, so a new limit needs a new text here.
    ASSERT_EQ(files.lines.size(), 2u);
    EXPECT_NE(files.lines[0].find("T.dat: the written copy is larger than 1048576 bytes; the shipped copy is read"),
              std::string::npos)
        << files.lines[0];
    EXPECT_NE(files.lines[1].find("T.dat: larger than 1048576 bytes; read as an empty table"), std::string::npos)
        << files.lines[1];
}

TEST_F(CsvFiles, ReadsTheSeparatorItIsGiven) {
    ship("T.dat", {"a|b,c|"});
    Table t = csv_load_enc(files, "T.dat", "|");
    EXPECT_EQ(t.rows[0], (Cells{"a", "b,c"}));
}

TEST_F(CsvFiles, WrittenTableReadsBackTheSame) {
    Table t;
    // An empty row, an empty first cell, an empty middle cell and a letter outside ASCII must all
    // survive. No row ends in an empty cell, since the split rule would drop it on the way back.
    t.rows = {{"Argentina", "ARG", "0"}, {}, {"", "x"}, {"Argentinië", "", "2"}};
    ASSERT_TRUE(csv_save_enc(files, "T.dat", t));
    EXPECT_EQ(csv_load_enc(files, "T.dat").rows, t.rows);
    // One Base64 line per row; the empty row is an empty line.
    EXPECT_EQ(files.written["T.dat"], game::base64_encode("Argentina,ARG,0") + "\n\n" + game::base64_encode(",x") +
                                          "\n" + game::base64_encode("Argentinië,,2") + "\n");
}

TEST_F(CsvFiles, WrittenTableWinsOverTheShippedOne) {
    ship("T.dat", {"old"});
    Table t;
    t.rows = {{"new"}};
    ASSERT_TRUE(csv_save_enc(files, "T.dat", t));
    EXPECT_EQ(csv_load_enc(files, "T.dat").cell(0, 0), "new");
}

TEST_F(CsvFiles, FailedWriteKeepsThePreviousTable) {
    Table old;
    old.rows = {{"a", "1"}};
    ASSERT_TRUE(csv_save_enc(files, "T.dat", old));
    // Writes fail only from here on, so that there is an earlier table to keep.
    files.fail_writes = true;
    Table next;
    next.rows = {{"a", "2"}};
    EXPECT_FALSE(csv_save_enc(files, "T.dat", next));
    EXPECT_EQ(csv_load_enc(files, "T.dat").cell(0, 1), "1");
    // The complaint comes first in the log: the good save before it wrote no line, and the trace
    // of the load comes after.
    EXPECT_NE(files.lines.front().find("could not be written"), std::string::npos);
}

}  // namespace
