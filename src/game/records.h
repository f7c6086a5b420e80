// records.h - the team table's record cells, and loading the team table.
//
// Columns 6..9 of `teams` count the World, Pacific, North and South titles
// won with a team, column 10 its challenge wins (teams 0..16) or, for the
// special teams 17..20, the unlock mark. A record cell holds plain decimal
// digits, 0 to kMaxRecord; anything else ("", "-3", "1e308", "0x1A",
// "9223372036854775807") counts as 0 and is left in the table untouched, so
// it is only ever written back changed when the game itself changes that
// cell. Counting up stops at kMaxRecord.
//
// The team table is the one file the game writes back. load_teams reads the
// written copy when it has the shipped table's shape (the same rows, the
// same number of cells in each, the same names and codes); otherwise it
// takes the shipped table, carries over every record it can recover from
// the copy (rows matched by their team code), moves the copy aside as
// "BLXt.dat.damaged" (or "...damaged-2" and so on, never over an older one)
// and logs one line saying so. Only when the shipped table is itself broken
// (fewer than 21 rows, or a row without its record cells) and the copy is
// whole does the copy stand, with a line saying so. Every record cell that is not a count is
// logged once, naming the file, row and column.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/table.h"
#include "runtime/files.h"

namespace game {

inline constexpr long kMaxRecord = 999999;
inline constexpr int kFirstRecordColumn = 6;
inline constexpr int kLastRecordColumn = 10;
inline constexpr int kTeamRows = 21;  // teams 0..20

// The count a record cell holds, or nullopt when it is not one.
std::optional<long> parse_record(std::string_view cell);
// The count, 0 for anything that is not one.
long record_count(const Table& teams, int row, int col);
// Adds one to a record (a broken cell starts from 0), stopping at kMaxRecord.
void add_record(Table& teams, int row, int col);

Table load_teams(rt::Files& files);

}  // namespace game
