// csv.h - the encoded data tables: reading and writing BLX*.dat.
//
// A file is a text of lines; line n holds row n as the Base64 encoding of the
// row's cells joined by a separator ("," unless named). There is no quoting:
// a cell cannot hold the separator. Splitting follows the game's own rule:
//
//   "a,,b"  -> "a", "", "b"     two separators make an empty cell between
//   ",a"    -> "", "a"          a leading separator makes an empty first cell
//   "a,b,"  -> "a", "b"         a trailing separator adds no empty last cell
//   ""      -> (no cells)       an empty line is a row without cells
//
// Reading never fails: a missing file is an empty table, and a line that is
// not valid Base64 becomes an empty row that keeps its row number, with one
// log line saying so. A trailing "\r" (a file saved on Windows) is dropped.
// A file over kMaxTableBytes (a thousand times the largest real table) or
// a folder named like one is refused with a log line; a refused copy in the
// save folder gives way to the shipped one.
// Every cell read is traced as "Array[i,j] = text" unless files.quiet is set.
//
// Writing builds the whole text and hands it to rt::save_file, which
// replaces the file atomically (a crash mid-save leaves the old table whole)
// and logs and records a save that failed.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/table.h"
#include "runtime/files.h"

namespace game {

// The split and join the file format uses; exposed for the table encoder and tests.
std::vector<std::string> csv_split(std::string_view text, std::string_view sep = ",");
std::string csv_join(const std::vector<std::string>& cells, std::string_view sep = ",");

inline constexpr std::size_t kMaxTableBytes = 1 << 20;

Table csv_load_enc(rt::Files& files, const std::string& name, const std::string& sep = ",",
                   rt::Files::Layer layer = rt::Files::Layer::Any);
// The rows of a file's text already read; `name` is for the log lines.
Table csv_parse_enc(rt::Files& files, const std::string& name, std::string_view content, const std::string& sep = ",");
// False (and one log line) when the file could not be written; the old one is kept.
bool csv_save_enc(rt::Files& files, const std::string& name, const Table& table, const std::string& sep = ",");

// One line of the debug log (respects files.quiet).
void trace(rt::Files& files, const std::string& value);

}  // namespace game
