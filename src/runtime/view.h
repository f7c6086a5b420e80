// view.h - the part of a scene that is shown, and how it follows.
#pragma once
#include "runtime/kind.h"

namespace rt {

struct View {
    bool enabled = false;
    bool visible = true;
    float x = 0, y = 0, w = 1280, h = 720;                  // in the scene
    float port_x = 0, port_y = 0, port_w = 1280, port_h = 720;  // on the display
    float hborder = 0, vborder = 0;   // follow margins
    float hspeed = -1, vspeed = -1;   // follow speed limit per frame, -1 none
    const Kind* follow = nullptr;     // first entity of this kind is followed
};

}  // namespace rt
