// match_state.cpp - printing a match state by its name.
#include "game/match_state.h"

#include <ostream>

namespace game {

std::ostream& operator<<(std::ostream& os, MatchState s) { return os << state_name(s); }

}  // namespace game
