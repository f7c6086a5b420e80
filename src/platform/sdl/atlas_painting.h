// atlas_painting.h - a sprite's frames painted into atlas pages, as pixels.
//
// Each frame is cut to the box round its visible pixels with a transparent
// gutter and packed on shelves, a new page only where the device's size
// limit demands one. Owns nothing past a call: pure functions of the
// sprite's painter, run on any thread (the warm-up's helpers, the worker
// that paints ahead); the pixels go when they become textures.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "runtime/assets.h"

namespace sdl {

struct AtlasCell {
    SDL_Rect src{0, 0, 0, 0};  // in its page, gutter excluded; empty for a clear frame
    int dx = 0, dy = 0;        // its place in the unmirrored frame
    int page = 0;
};

struct PaintedPage {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
};

struct PaintedAtlas {
    std::vector<AtlasCell> cells;  // one per frame
    std::vector<PaintedPage> pages;
};

// Pages at most max_w x max_h (and no wider than a few rows of a player's frames).
PaintedAtlas paint_atlas(const rt::SpriteDef& def, int max_w, int max_h);

// The same pages turned left to right: every cell lands mirrored in place.
PaintedAtlas mirrored_atlas(const PaintedAtlas& plain);

// Gives fully transparent pixels the colour of their opaque neighbours, so
// filtered edges fade to the sprite's own colour instead of to black.
void bleed_edges(std::vector<uint32_t>& px, int w, int h);

}  // namespace sdl
