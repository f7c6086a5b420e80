// timeline.h - scripted moments at frame offsets.
//
// A timeline is an ordered list of moments. An entity runs at most one: each
// frame its position runs every moment at that offset and then advances by
// one. Starting a timeline (also from inside a moment) replaces the running
// one at once; the rest of the old moment list is not run.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rt {

class Entity;

struct Moment {
    int frame;
    std::function<void(Entity&)> run;
};

struct Timeline {
    std::string name;
    std::vector<Moment> moments;  // kept sorted by frame

    Timeline& at(int frame, std::function<void(Entity&)> fn);
    int last_frame() const { return moments.empty() ? 0 : moments.back().frame; }
};

}  // namespace rt
