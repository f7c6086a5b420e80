#include "game/records.h"

#include <algorithm>

#include "game/competition.h"
#include "game/csv.h"
#include "game/data_files.h"

namespace game {

std::optional<long> parse_record(std::string_view cell) {
    // At most six digits: no sign, no exponent, no hex, nothing to overflow.
    if (cell.empty() || cell.size() > 6) return std::nullopt;
    long v = 0;
    for (char c : cell) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

long record_count(const Table& t, int row, int col) { return parse_record(t.cell(row, col)).value_or(0); }

void add_record(Table& t, int row, int col) {
    long v = record_count(t, row, col);
    if (v < kMaxRecord) ++v;
    t.set(row, col, std::to_string(v));
}

namespace {

bool is_record_column(int col) { return col >= kFirstRecordColumn && col <= kLastRecordColumn; }

// Why a row of a team table cannot be a team's, or "": a team has exactly
// the columns the game reads, so a stray comma in a text shows as a cell
// too many.
std::string row_fault(const Table& t) {
    constexpr size_t kCells = kLastRecordColumn + 1;
    for (int r = 0; r < std::min(t.row_count(), kTeamRows); ++r)
        if (t.rows[r].size() != kCells)
            return "row " + std::to_string(r) + " has " + std::to_string(t.rows[r].size()) +
                   " cells where a team has " + std::to_string(kCells);
    return "";
}

// Why a team table is not the game's whole table on its own, or "".
std::string whole_fault(const Table& t) {
    if (t.row_count() < kTeamRows)
        return std::to_string(t.row_count()) + " rows where the game has " + std::to_string(kTeamRows);
    return row_fault(t);
}

// Where the copy differs from the shipped table in shape, or "" when it does not.
std::string shape_fault(const Table& copy, const Table& shipped) {
    if (copy.row_count() != shipped.row_count())
        return std::to_string(copy.row_count()) + " rows where the shipped table has " +
               std::to_string(shipped.row_count());
    for (int r = 0; r < shipped.row_count(); ++r) {
        const auto& a = copy.rows[r];
        const auto& b = shipped.rows[r];
        if (a.size() != b.size())
            return "row " + std::to_string(r) + " has " + std::to_string(a.size()) +
                   " cells where the shipped one has " + std::to_string(b.size());
        for (size_t c = 0; c < b.size(); ++c)
            if (!is_record_column(int(c)) && a[c] != b[c])
                return "row " + std::to_string(r) + " column " + std::to_string(c) + " reads \"" + a[c] +
                       "\" where the shipped table has \"" + b[c] + "\"";
    }
    return "";
}

// Copies the record cells that hold counts from the copy's row with the same
// team code; returns how many were taken.
int recover_records(const Table& copy, Table& into) {
    int taken = 0;
    for (int r = 0; r < into.row_count(); ++r) {
        const std::string& code = into.cell(r, kColCode);
        if (code.empty()) continue;
        int from = -1;
        for (int k = 0; k < copy.row_count(); ++k)
            if (copy.cell(k, kColCode) == code) {
                // Two rows claiming one team: neither can be trusted.
                if (from >= 0) {
                    from = -2;
                    break;
                }
                from = k;
            }
        if (from < 0) continue;
        for (int c = kFirstRecordColumn; c <= kLastRecordColumn && c < int(into.rows[r].size()); ++c) {
            std::optional<long> v = parse_record(copy.cell(from, c));
            if (!v) continue;
            if (into.cell(r, c) != copy.cell(from, c)) ++taken;
            into.set(r, c, std::to_string(*v));
        }
    }
    return taken;
}

// Moves the damaged copy aside under the first free name.
std::string keep_aside(rt::Files& files, const std::string& name) {
    for (int n = 1; n <= 99; ++n) {
        std::string aside = name + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (files.exists(aside)) continue;
        if (files.rename(name, aside)) return aside;
        break;
    }
    return "";
}

// Rows already told as misshapen are left out: their cells are shifted, and
// one line has said so.
void log_bad_records(rt::Files& files, const Table& t, bool skip_misshapen = false) {
    for (int r = 0; r < t.row_count(); ++r) {
        if (skip_misshapen && r < kTeamRows && t.rows[r].size() != size_t(kLastRecordColumn + 1)) continue;
        for (int c = kFirstRecordColumn; c <= kLastRecordColumn && c < int(t.rows[r].size()); ++c)
            if (!parse_record(t.rows[r][c]))
                files.log(std::string(kTeamsFile) + ": row " + std::to_string(r) + " column " + std::to_string(c) +
                          " holds \"" + t.rows[r][c] + "\", not a record count; it counts as 0");
    }
}

}  // namespace

Table load_teams(rt::Files& files) {
    const std::string name = kTeamsFile;
    rt::Files::Found written = files.read_bounded(name, kMaxTableBytes, rt::Files::Layer::Written);
    Table shipped = csv_load_enc(files, name, ",", rt::Files::Layer::Shipped);
    const bool has_copy = written.text || !written.refused.empty();
    // A broken shipped row is told, whatever copy there is.
    const std::string shipped_row_fault = row_fault(shipped);
    auto tell_shipped = [&] {
        if (!shipped_row_fault.empty()) files.log(name + ": the shipped table is damaged (" + shipped_row_fault + ")");
    };
    if (!has_copy) {
        tell_shipped();
        log_bad_records(files, shipped, true);
        return shipped;
    }
    Table copy = written.text ? csv_parse_enc(files, name, *written.text) : Table{};
    // With nothing shipped to compare against, the copy is all there is.
    if (shipped.row_count() == 0 && written.text) {
        log_bad_records(files, copy);
        return copy;
    }
    // A shipped table that cannot be the game's own is no model for the
    // copy: a whole copy is judged on its own and stands.
    const std::string shipped_fault = whole_fault(shipped);
    if (!shipped_fault.empty() && written.text && whole_fault(copy).empty()) {
        files.log(name + ": the shipped table is damaged (" + shipped_fault + "); using the saved copy");
        log_bad_records(files, copy);
        return copy;
    }
    std::string fault = written.text ? shape_fault(copy, shipped) : "the saved copy is " + written.refused;
    if (fault.empty()) {
        tell_shipped();
        log_bad_records(files, copy, true);
        return copy;
    }
    int recovered = recover_records(copy, shipped);
    std::string aside = keep_aside(files, name);
    files.log(
        name + ": the saved copy does not match the shipped table (" + fault + "); using the shipped table with " +
        std::to_string(recovered) + " records recovered from the copy, " +
        (aside.empty() ? std::string("and the copy could not be moved aside") : "and keeping the copy as " + aside));
    tell_shipped();
    log_bad_records(files, shipped, true);
    return shipped;
}

}  // namespace game
