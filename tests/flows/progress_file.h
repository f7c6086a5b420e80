// progress_file.h - a progress file written by the game's own save, for
// tests that damage or replay one.
#pragma once
#include <string>

#include "competitions/schedule.h"
#include "game/saves.h"
#include "game/state.h"
#include "runtime/files.h"

namespace flows_test {

inline std::string progress_file(game::Competition tournament, int level, int team, const competitions::Schedule& sch) {
    game::GameState s;
    s.Tournament = tournament;
    s.Level = level;
    s.P1TeamID = team;
    s.Schedule = sch;
    rt::MemoryFiles f;
    game::save_game(s, f);
    return f.written[game::kProgressFile];
}

}  // namespace flows_test
