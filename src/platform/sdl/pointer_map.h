// pointer_map.h - window and touch positions to view pixels.
//
// The view is stretched over the whole window, so a pointer position maps by
// the ratio of the view's size to the window's on each axis. Mouse events
// come in window coordinates (points, not drawable pixels on a high-density
// display); touch events come normalised to 0..1 of the window.
#pragma once

namespace sdl {

struct PointerMap {
    float window_w = 1280, window_h = 720;
    float view_w = 1280, view_h = 720;

    float mouse_x(float wx) const { return window_w > 0 ? wx * view_w / window_w : 0; }
    float mouse_y(float wy) const { return window_h > 0 ? wy * view_h / window_h : 0; }
    float touch_x(float nx) const { return nx * view_w; }
    float touch_y(float ny) const { return ny * view_h; }
};

}  // namespace sdl
