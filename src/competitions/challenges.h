// challenges.h - the four challenge matches and what their blocks show.
//
// Each special team is tied to a tournament. Its challenge block shows a
// ball emblem for every team of that tournament, lit once the team has
// won it; the AllStars block shows the World emblem (lit when all sixteen
// flag teams hold a World title) and the three other special teams (lit
// once unlocked). The lights are read once, when the block is made, so an
// emblem changes only when the screen is entered again.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "game/competition.h"
#include "game/table.h"

namespace rt {
class Files;
}

namespace competitions {

inline constexpr int kWorldEmblem = 21;  // spr_TeamBalls frame of the World emblem

struct EmblemSlot {
    int frame;   // spr_TeamBalls frame: a team row, or kWorldEmblem
    int column;  // 0..3 from the left
    bool top;    // top row, else bottom row
};

struct Challenge {
    game::Competition id;
    int special_team;   // its team row
    int record_column;  // the tied tournament's title column
    std::span<const EmblemSlot> emblems;
};

const std::array<Challenge, 4>& challenges();
// The challenge's blocks and emblems, or nullptr for a quick match or a tournament.
const Challenge* find_challenge(game::Competition c);

// An emblem as a block of the given height draws it: its centre relative to
// the block's top-left corner, and whether it is lit.
struct Emblem {
    int frame;
    float dx, dy;
    bool lit;
};

// Reads the lights from the team table; logs one line when record cells
// are not numbers (they count as not won).
std::vector<Emblem> read_emblems(const Challenge& c, const game::Table& teams, float block_height, rt::Files& files);

}  // namespace competitions
