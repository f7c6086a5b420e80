// blend.h - a translucent fill of an ARGB8888 surface, by hand.
//
// The software renderer blends a filled rectangle one pixel at a time
// through a general macro; a veil over the whole picture (a pause, the
// result, a menu block) costs it several milliseconds at 1440p. This is the
// same sum, written so the compiler can do many pixels at once: every
// channel, alpha too, becomes c * a / 255 + d * (255 - a) / 255, each
// quotient rounded down, the very values SDL writes.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace sdl {

// The 32-bit layouts a window's surface comes in with their colour bytes
// where ARGB8888 has them, the layout the art is painted in; RGB888 leaves
// its fourth byte 0 where ARGB8888 keeps alpha.
inline bool argb_layout(Uint32 format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// x / 255 rounded down, exact for every x up to 255 * 255, in both 16-bit
// halves of a word at once: no half's sum reaches the other.
inline uint32_t div255_pair(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// Blends r, g, b at alpha a over the part of `rect` inside `clip`, on an
// ARGB8888 or RGB888 surface; false, drawing nothing, on any other.
bool blend_fill(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color c);

}  // namespace sdl
