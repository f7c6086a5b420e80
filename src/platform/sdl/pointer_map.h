// pointer_map.h - where the view sits in the window, and pointer positions
// back to view pixels.
//
// The view keeps its shape on any window: it is scaled by one factor to the
// largest size that fits and centred, with black bars on the two sides the
// window has to spare (a letterbox). A window of the view's own aspect is
// filled exactly. Pointer positions map through the same fit, so a tap lands
// where the thing under it is drawn; one in a bar counts at the nearest edge
// of the picture. Mouse events come in window coordinates (points, not
// drawable pixels on a high-density display); touch events come normalised to
// 0..1 of the window.
#pragma once
#include <algorithm>

#include "runtime/view.h"

namespace sdl {

using rt::fit_view;
using rt::Letterbox;

struct PointerMap {
    float window_w = 1280, window_h = 720;
    float view_w = 1280, view_h = 720;

    float mouse_x(float wx) const { return to_view(wx, fit().x, view_w); }
    float mouse_y(float wy) const { return to_view(wy, fit().y, view_h); }
    float touch_x(float nx) const { return mouse_x(nx * window_w); }
    float touch_y(float ny) const { return mouse_y(ny * window_h); }

private:
    Letterbox fit() const { return fit_view(window_w, window_h, view_w, view_h); }
    float to_view(float w, float offset, float extent) const {
        const float s = fit().scale;
        if (s <= 0) return 0;
        return std::clamp((w - offset) / s, 0.0f, extent);
    }
};

}  // namespace sdl
