// quad.h - a turned sprite blended into a 32-bit surface, by hand.
//
// The software renderer draws textured triangles through its most general
// path: every pixel of the triangle's bounding box is tested, and every
// pixel inside divides to find its texel and blends through a per-pixel
// macro. A field line turned near upright costs it half a millisecond at
// 1440p. This walks only the rows and spans the quad covers, steps its
// texel by addition, and blends with the sums SDL's blend uses.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace sdl {

// The source: ARGB8888 texels, `pitch` bytes a row, and the rectangle of
// them the quad shows.
struct Texels {
    const uint32_t* px = nullptr;
    int pitch = 0;
    SDL_Rect rect{};
};

// A parallelogram in output pixels: `corner` is where the rectangle's
// top-left texel lands, `across` and `down` where its top and left edges run
// (flipped sources simply have them reversed). Tinted by `mod` (its alpha
// times the texels'), blended over the part inside `clip` of an ARGB8888 or
// RGB888 surface; false, drawing nothing, on any other.
struct Quad {
    SDL_FPoint corner{}, across{}, down{};
};
bool blit_quad(SDL_Surface* surface, const SDL_Rect& clip, const Texels& src, const Quad& q, SDL_Color mod);

}  // namespace sdl
