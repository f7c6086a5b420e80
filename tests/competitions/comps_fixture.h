// comps_fixture.h - the shipped tables in memory, for the competition tests.
//
// The real team and text tables are used on purpose: the flag sequences are
// built from the codes in the team table, and the intro texts are the
// shipped wording, so a data fault shows here too.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

#include "game/csv.h"
#include "game/data_files.h"
#include "game/state.h"
#include "runtime/files.h"

namespace compstest {

inline const std::map<std::string, std::string>& shipped() {
    static const std::map<std::string, std::string> files = game::shipped_files();
    return files;
}

// A state with the shipped team and text tables and no records.
inline game::GameState fresh_state(int language = 0) {
    rt::MemoryFiles files;
    files.quiet = true;
    files.shipped = shipped();
    game::GameState s;
    s.teams = game::csv_load_enc(files, game::kTeamsFile);
    s.menu_text = game::csv_load_enc(files, game::kTextsFile);
    s.language = language;
    return s;
}

// Sets one record column of several rows.
inline void set_records(game::GameState& s, std::initializer_list<int> rows, int col, const char* value = "1") {
    for (int r : rows) s.teams.set(r, col, value);
}

}  // namespace compstest
