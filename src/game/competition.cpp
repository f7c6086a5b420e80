// competition.cpp - printing a competition by its name.
#include "game/competition.h"

#include <ostream>

namespace game {

std::ostream& operator<<(std::ostream& os, Competition c) { return os << competition_name(c); }

}  // namespace game
