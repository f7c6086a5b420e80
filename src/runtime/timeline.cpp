/*
 * Keeps moments sorted by frame as they are added; upper_bound places equal frames in order of
 * adding.
 */
#include "runtime/timeline.h"

#include <algorithm>

namespace rt {

Timeline& Timeline::at(int frame, std::function<void(Entity&)> fn) {
    auto it = std::upper_bound(moments.begin(), moments.end(), frame,
                               [](int f, const Moment& m) { return f < m.frame; });
    moments.insert(it, Moment{frame, std::move(fn)});
    return *this;
}

}  // namespace rt
