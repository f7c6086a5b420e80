// view.h - the part of a scene that is shown, and how it follows.
#pragma once
#include <algorithm>

#include "runtime/kind.h"

namespace rt {

// Where a view of view_w x view_h sits in an output of out_w x out_h: one
// scale, the shape kept, centred (bars on the two sides left over).
struct Letterbox {
    float x = 0, y = 0, scale = 1;
};

inline Letterbox fit_view(float out_w, float out_h, float view_w, float view_h) {
    if (out_w <= 0 || out_h <= 0 || view_w <= 0 || view_h <= 0) return {0, 0, 0};
    const float s = std::min(out_w / view_w, out_h / view_h);
    return {(out_w - view_w * s) / 2, (out_h - view_h * s) / 2, s};
}

struct View {
    bool enabled = false;
    bool visible = true;
    float x = 0, y = 0, w = 1280, h = 720;                      // in the scene
    float port_x = 0, port_y = 0, port_w = 1280, port_h = 720;  // on the display
    float hborder = 0, vborder = 0;                             // follow margins
    float hspeed = -1, vspeed = -1;                             // follow speed limit per frame, -1 none
    const Kind* follow = nullptr;                               // first entity of this kind is followed
};

}  // namespace rt
