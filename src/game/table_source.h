// table_source.h - the readable sources of the data tables (data/src/*.tsv).
//
// A source is UTF-8 text, one table row per line, cells separated by tabs.
// The first line names the columns. The first column, "row", holds the row
// number and must count 0, 1, 2, ... so a deleted or doubled line is caught
// instead of shifting every row after it. Columns named "notes" are for the
// people editing the file. Both are left out of the encoded table; the
// other columns become the row's cells, in order.
//
// encode_table_source turns a source into the text of a .dat file: each row
// joined by "," and Base64-encoded, one line each. A cell holding a comma
// or a line of the wrong width is an error naming the line. Used by
// tools/encode_table (the build) and by the test that checks the committed
// .dat files against their sources.
#pragma once
#include <string>
#include <string_view>

namespace game {

struct EncodedTable {
    bool ok = false;
    std::string dat;    // the .dat text when ok
    std::string error;  // what is wrong, with its line number, when not
    int rows = 0;
};

EncodedTable encode_table_source(std::string_view tsv);

}  // namespace game
