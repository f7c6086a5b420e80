// draw_kit.h - the two drawing moves the tutorial and the drill panel share.
#pragma once
#include <algorithm>
#include <string>

#include "runtime/assets.h"
#include "runtime/renderer.h"

namespace training {

// A sprite frame with its middle on (x, y), whatever the sprite's origin.
inline void draw_centred(rt::Renderer& r, const rt::Assets& assets, const char* name, int frame, double x,
                         double y) {
    rt::SpriteId id = assets.sprite(name);
    const rt::SpriteDef* def = assets.sprite_def(id);
    if (!def) return;
    rt::SpriteDraw d;
    d.sprite = id;
    d.frame = std::clamp(frame, 0, std::max(0, def->frames - 1));
    d.x = float(x - (def->w / 2.0 - def->ox));
    d.y = float(y - (def->h / 2.0 - def->oy));
    r.sprite(d);
}

// Outlined caption text (4-pixel black outline).
inline void draw_caption(rt::Renderer& r, rt::FontId font, const std::string& text, double x, double y,
                         rt::Color c, rt::HAlign h, rt::VAlign v) {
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
