// score.h - how much of the game has been completed, as the mode screen shows it.
//
// A weighted count of titles won and special teams unlocked; a record counts
// once however often it was won, and a cell that is not a number counts as none.
#pragma once
#include "game/table.h"

namespace competitions {

int check_score(const game::Table& teams);

}  // namespace competitions
