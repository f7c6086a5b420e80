/*
 * Turns text cells of the team table into yes-or-no answers and gathers the cells that do not
 * parse until log_bad_cells writes them out.
 */
#include "competitions/record_reader.h"

#include "game/records.h"
#include "runtime/files.h"

namespace competitions {

bool RecordReader::present(int row, int col) {
    const std::optional<long> v = game::parse_record(teams_.cell(row, col));
    if (!v) {
        std::string cell = "[" + std::to_string(row) + "," + std::to_string(col) + "]";
        const std::string& text = teams_.cell(row, col);
        // A bad cell asked for twice before the log is written is listed twice.
        bad_.push_back(cell + (text.empty() ? " is empty" : " = \"" + text + "\""));
        return false;
    }
    return *v > 0;
}

void RecordReader::log_bad_cells(rt::Files& files, const std::string& who) {
    if (bad_.empty()) return;
    std::string line = who + ": team records that are not numbers count as 0:";
    for (const std::string& b : bad_) line += " " + b;
    files.log(line);
    bad_.clear();
}

}  // namespace competitions
