// The table sources: what is kept, and the mistakes the encoder refuses.
#include <gtest/gtest.h>

#include "game/base64.h"
#include "game/table_source.h"

namespace {

using game::encode_table_source;

// The columns are dropped by their header names, and rows counts data lines without the header. An
// empty notes cell is no mistake.
TEST(TableSource, DropsRowAndNotesColumns) {
    auto t = encode_table_source("row\ten\tnotes\tcode\n0\tArgentina\tfirst team\tARG\n1\tAustralia\t\tAUS\n");
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_EQ(t.rows, 2);
    EXPECT_EQ(t.dat, game::base64_encode("Argentina,ARG") + "\n" + game::base64_encode("Australia,AUS") + "\n");
}

TEST(TableSource, AcceptsWindowsLineEndsAndEmptyCells) {
    // If the carriage return stayed, the last cell would end in it and the encoded text would
    // differ. The empty first cell keeps its comma.
    auto t = encode_table_source("row\ta\tb\r\n0\t\tx\r\n");
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_EQ(t.dat, game::base64_encode(",x") + "\n");
}

TEST(TableSource, RefusesMistakes) {
    struct Case {
        const char* what;
        const char* tsv;
        const char* error_mentions;
    };
    const Case cases[] = {
        {"empty source", "", "header"},
        {"no row column", "name\tcode\nA\tB\n", "row"},
        {"a missing row", "row\ta\n0\tx\n2\ty\n", "line 3"},
        {"a doubled row", "row\ta\n0\tx\n0\ty\n", "line 3"},
        {"a comma in a cell", "row\ta\tb\n0\tx,y\tz\n", "comma"},
        {"a short line", "row\ta\tb\n0\tx\n", "line 2"},
        {"a blank line", "row\ta\n0\tx\n\n1\ty\n", "line 3"},
    };
    for (const Case& c : cases) {
        auto t = encode_table_source(c.tsv);
        EXPECT_FALSE(t.ok) << c.what;
        // Only a key word is looked for, so the messages can be reworded around it.
        EXPECT_NE(t.error.find(c.error_mentions), std::string::npos) << c.what << ": " << t.error;
    }
}

}  // namespace
