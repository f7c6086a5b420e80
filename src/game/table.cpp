/*
 * Bounds-checked access to rows of uneven length: number parses what cell returns, so a missing
 * cell and an empty one both give the fallback, while set grows the table to fit.
 */
#include "game/table.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace game {

const std::string& Table::cell(int row, int col) const {
    // Static, so the reference returned for a miss outlives the call.
    static const std::string empty;
    if (row < 0 || row >= int(rows.size())) return empty;
    const auto& r = rows[row];
    if (col < 0 || col >= int(r.size())) return empty;
    return r[col];
}

double Table::number(int row, int col, double fallback) const {
    const std::string& s = cell(row, col);
    if (s.empty()) return fallback;
    // Decimal only: strtod would also take "0x1A", "inf" and "nan".
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E' || c == ' ' ||
              c == '\r' || c == '\t'))
            return fallback;
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(begin, &end);
    // Nothing converted (whitespace alone) is no number, not 0.
    if (end == begin) return fallback;
    while (*end == ' ' || *end == '\r' || *end == '\t') ++end;
    // Leftover text, as in "1-2", or overflow, as in "1e999", gives the fallback.
    if (*end || errno == ERANGE || !std::isfinite(v)) return fallback;
    return v;
}

void Table::set(int row, int col, const std::string& value) {
    if (row < 0 || col < 0) return;
    // On an empty table, set(3, 0, v) leaves rows 0 to 2 without cells.
    if (row >= int(rows.size())) rows.resize(row + 1);
    auto& r = rows[row];
    if (col >= int(r.size())) r.resize(col + 1);
    r[col] = value;
}

}  // namespace game
