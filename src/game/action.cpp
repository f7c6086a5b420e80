// action.cpp - printing an action by its name.
#include "game/action.h"

#include <ostream>

namespace game {

std::ostream& operator<<(std::ostream& os, Action a) { return os << action_name(a); }

}  // namespace game
