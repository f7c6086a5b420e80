/*
 * Loads the players table and makes its rating cells usable before a match reads them.
 * load_players reads the table and mend_player_ratings rewrites bad cells in place. player_rating
 * holds the number to its range again on reading, so a table that never went through load_players
 * still gives a usable rating.
 */
#include "game/ratings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "game/csv.h"
#include "game/data_files.h"

namespace game {

const RatingRange* rating_range(int column) {
    for (const RatingRange& r : kRatingRanges)
        if (r.column == column) return &r;
    return nullptr;
}

namespace {

// NAN serves as the mark for "no number", which turns the table's fallback into an empty optional.
std::optional<double> number_in(const Table& t, int row, int col) {
    if (t.cell(row, col).empty()) return std::nullopt;
    // Table::number gives the fallback for anything that is not a finite number.
    double v = t.number(row, col, NAN);
    if (std::isnan(v)) return std::nullopt;
    return v;
}

// Ten digits keep short values as they were typed: 2.2 is written as "2.2" and 380 as "380".
std::string text_of(double v) {
    std::ostringstream os;
    os.precision(10);
    os << v;
    return os.str();
}

}  // namespace

double player_rating(const Table& t, int row, int col, double fallback) {
    std::optional<double> v = number_in(t, row, col);
    if (!v) return fallback;
    const RatingRange* r = rating_range(col);
    return r ? std::clamp(*v, r->lo, r->hi) : *v;
}

void mend_player_ratings(Table& t, const Table& shipped, rt::Files& files, const char* file) {
    for (int row = 0; row < t.row_count(); ++row) {
        for (const RatingRange& r : kRatingRanges) {
            // A short row has no such cell, and indexing it below would run past its end.
            if (r.column >= int(t.rows[row].size())) continue;
            std::optional<double> v = number_in(t, row, r.column);
            if (v && *v >= r.lo && *v <= r.hi) continue;
            // When both tables are the same one, this reads the bad cell again and the range test
            // rejects it. A Kicking cell of "12" then becomes 9, and "abc" becomes 4.
            std::optional<double> ship = number_in(shipped, row, r.column);
            double mended;
            if (ship && *ship >= r.lo && *ship <= r.hi) mended = *ship;
            else if (v) mended = std::clamp(*v, r.lo, r.hi);
            else mended = r.usual;
            // Logged before the write below, because the message quotes the old text.
            files.log(std::string(file) + ": row " + std::to_string(row) + " column " + std::to_string(r.column) +
                      " (" + r.name + ") holds \"" + t.rows[row][r.column] + "\", " +
                      (v ? "outside " + text_of(r.lo) + " to " + text_of(r.hi) : std::string("not a number")) +
                      "; using " + text_of(mended));
            t.rows[row][r.column] = text_of(mended);
        }
    }
}

Table load_players(rt::Files& files) {
    Table players = csv_load_enc(files, kPlayersFile);
    // The shipped copy is only worth a second read when a written one shadows it.
    rt::Files::Found written = files.read_bounded(kPlayersFile, kMaxTableBytes, rt::Files::Layer::Written);
    // The earlier value is put back after the read, so a caller that had set the flag keeps it.
    const bool quiet = files.quiet;
    files.quiet = true;
    Table shipped = written.text ? csv_load_enc(files, kPlayersFile, ",", rt::Files::Layer::Shipped) : Table{};
    files.quiet = quiet;
    mend_player_ratings(players, written.text ? shipped : players, files, kPlayersFile);
    return players;
}

}  // namespace game
