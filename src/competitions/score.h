// score.h - the completion score on the mode screen's tournaments block.
//
// A weighted count of the titles the offered teams hold and of the special
// teams unlocked, each record counted once however often it was won:
//
//   World    rows 0-16                     x4  (row 16 never plays one)
//   Pacific  rows 1 2 4 8 9 10 13 14       x1
//   North    rows 3 5 6 7 11 15            x2
//   South    rows 0 1 9 12                 x3
//   unlocks  rows 17-20 (column 10)        x1
//
// Everything play can reach makes 100. Computed anew on every call.
#pragma once
#include <string>

#include "game/table.h"

namespace rt {
class Files;
}

namespace competitions {

// The score; logs one line when record cells are not numbers (they count 0).
int check_score(const game::Table& teams, rt::Files& files);

// What the tournaments block draws in its corner: the score and "%".
std::string score_text(const game::Table& teams, rt::Files& files);

}  // namespace competitions
