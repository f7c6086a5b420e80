// draw_kit.h - the two drawing moves the tutorial and the drill panel share.
#pragma once
#include <string>

#include "runtime/assets.h"
#include "runtime/renderer.h"

namespace training {

// A sprite frame with its middle on (x, y), as the HUD draws its own.
using rt::draw_centred;

// Outlined caption text (4-pixel black outline).
inline void draw_caption(rt::Renderer& r, rt::FontId font, const std::string& text, double x, double y, rt::Color c,
                         rt::HAlign h, rt::VAlign v) {
    rt::TextDraw t;
    t.font = font;
    t.x = float(x);
    t.y = float(y);
    t.text = text;
    t.color = c;
    t.halign = h;
    t.valign = v;
    t.outline = 4;
    r.text(t);
}

}  // namespace training
