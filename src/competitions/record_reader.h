// record_reader.h - reading the team table's record columns.
//
// Columns 6..10 of `teams` hold counts as decimal text (titles, challenge
// wins, unlock marks; game/records.h says what a count is). A record is
// present when its count is above 0. A cell that is not a count (a
// hand-edited or damaged BLXt.dat) counts as absent; the reader collects
// such cells so that whoever reads a batch of records can log them in one
// line.
#pragma once
#include <string>
#include <vector>

#include "game/table.h"

namespace rt {
class Files;
}

namespace competitions {

class RecordReader {
public:
    explicit RecordReader(const game::Table& teams) : teams_(teams) {}

    // Whether row's record in column col is above 0.
    bool present(int row, int col);

    // One log line naming every unreadable cell met so far, if any, prefixed
    // by `who`; then forgets them.
    void log_bad_cells(rt::Files& files, const std::string& who);

private:
    const game::Table& teams_;
    std::vector<std::string> bad_;
};

}  // namespace competitions
