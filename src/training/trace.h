// trace.h - what the tutorial and the drills add to the headless trace.
#pragma once
#include <string>

namespace rt {
class World;
}

namespace training {

// ",\"Success\":0,\"Failure\":0" while a trainer exists, and
// ",\"demo\":{\"name\":...,\"step\":N}" while a guide exists; "" otherwise.
std::string trace_fields(rt::World& w);

}  // namespace training
