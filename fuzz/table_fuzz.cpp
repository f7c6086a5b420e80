// table_fuzz.cpp - any bytes as a data file: the table reader, the team and
// player loaders that mend it, and the writer. Nothing may crash, and a table
// written and read back reads the same the second time round.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/csv.h"
#include "game/ratings.h"
#include "game/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rt::MemoryFiles files;
    files.quiet = true;
    game::Table t = game::csv_parse_enc(files, "T.dat", text);

    // Saved and read back twice: the second read is the first one exactly.
    if (!game::csv_save_enc(files, "T.dat", t)) std::abort();
    game::Table once = game::csv_load_enc(files, "T.dat");
    if (!game::csv_save_enc(files, "T.dat", once)) std::abort();
    if (game::csv_load_enc(files, "T.dat").rows != once.rows) std::abort();

    // The same bytes as a saved team table over a small shipped one.
    files.shipped["BLXt.dat"] = game::csv_save_enc(files, "S.dat", t) ? files.written["S.dat"] : "";
    files.written["BLXt.dat"] = text;
    game::Table teams = game::load_teams(files);
    for (int r = 0; r < teams.row_count(); ++r)
        for (int c = game::kFirstRecordColumn; c <= game::kLastRecordColumn; ++c) {
            long n = game::record_count(teams, r, c);
            if (n < 0 || n > game::kMaxRecord) std::abort();
            game::add_record(teams, r, c);
            if (game::record_count(teams, r, c) < 1) std::abort();
        }

    // And as a player table: every rating the match reads lies in its range.
    game::Table players = t;
    game::mend_player_ratings(players, once, files, "BLXp.dat");
    for (int r = 0; r < players.row_count(); ++r)
        for (const game::RatingRange& range : game::kRatingRanges) {
            if (range.column >= int(players.rows[r].size())) continue;
            double v = game::player_rating(players, r, range.column, -1);
            if (!(v >= range.lo && v <= range.hi)) std::abort();
        }
    return 0;
}
