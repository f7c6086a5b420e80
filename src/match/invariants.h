// invariants.h - what must hold in every frame of a match, checked from outside.
//
// Used by the match tests after every step of long runs and by the headless
// tool's --check. Each broken rule comes back as one readable line; an empty
// list means the frame is sound. The checks:
//   - MatchState is one of the known states;
//   - at most one player has the ball, and only on the side with `goal`;
//   - a carried ball stands on its carrier;
//   - no entity of the field stands outside the scene, and nothing is NaN.
#pragma once
#include <string>
#include <vector>

namespace game {
class Game;
}

namespace match {

std::vector<std::string> check_invariants(game::Game& g);

}  // namespace match
