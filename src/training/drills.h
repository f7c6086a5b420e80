// drills.h - the sixteen drills: captions, set-ups and the rules that judge them.
//
// Drills 0-3 pass, 4-7 kick, 8-11 defend, 12-15 attack. Each has its
// opening (team, direction, first P1Action, start state), a set-up of the
// ball, the bounds and both teams, and rules run every judged frame that
// may set the trainer's Success or Failure and may act for team 2.
#pragma once
#include <string>
#include <vector>

#include "game/action.h"
#include "game/match_state.h"

namespace rt {
class World;
}

namespace training {

struct obj_Trainer;

inline constexpr int kDrillCount = 16;

struct DrillInfo {
    int button_row;  // menu text of its block in the drill menu
    int p1_team;
    int goal;  // +1 team 1 attacks, -1 team 1 defends
    bool possession;
    game::Action first_action;
    game::MatchState start_state;
    // P1Action values that keep the drill going; empty: any.
    std::vector<game::Action> allowed;
};

// The drill of a level, 0..15 (out-of-range levels clamp).
const DrillInfo& drill_info(int level);

// Field, ball, bounds and players of drill `level`; runs init_field first.
void set_up_drill(obj_Trainer& t, int level);
// The drill's own rules for one judged frame (allowed actions included).
void drill_rules(obj_Trainer& t, int level);

}  // namespace training
