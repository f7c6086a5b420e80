// ratings.h - the players' ratings, each kept inside a range the match can play with.
//
//   column  rating         range      shipped
//   1       MaxSpeed       200..600   311..450  units per second
//   3       Breaking       0..100     46..98
//   4       Tackling       0..100     44..99
//   5       Handling       0..100     47..97
//   6       Sidestepping   0..100     35..99
//   7       Kicking        1..9       2.2..6.6  kick length factor
//
// A rating of 0 or below for speed freezes a match in "CatchPositions", a
// huge one puts the ball off its carrier: so load_players mends every cell
// outside its range, or not a number, once at start. It takes the shipped
// table's value for that player and column when that one is sound, else
// the nearest bound (the column's usual value for a cell that is no number
// at all), and logs one line naming the file, row and column. Rows and
// cells that are missing are left missing: the player keeps his defaults.
#pragma once
#include "game/table.h"
#include "runtime/files.h"

namespace game {

struct RatingRange {
    int column;
    const char* name;
    double lo, hi, usual;
};
inline constexpr RatingRange kRatingRanges[] = {
    {1, "MaxSpeed", 200, 600, 380}, {3, "Breaking", 0, 100, 70},     {4, "Tackling", 0, 100, 70},
    {5, "Handling", 0, 100, 70},    {6, "Sidestepping", 0, 100, 70}, {7, "Kicking", 1, 9, 4},
};

// The range of a rating column, or null for a column that is not a rating.
const RatingRange* rating_range(int column);

// A rating as the match uses it: the cell's number held to its range,
// `fallback` when the cell is missing or not a number. Never logs.
double player_rating(const Table& players, int row, int column, double fallback);

Table load_players(rt::Files& files);

// Mends the cells of `players` as load_players does, `shipped` giving the
// fallback values (it may be the same table, or empty). Logs under `file`.
void mend_player_ratings(Table& players, const Table& shipped, rt::Files& files, const char* file);

}  // namespace game
