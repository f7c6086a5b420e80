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

namespace sdl {

// Blends r, g, b at alpha a over the part of `rect` inside `clip`, on an
// ARGB8888 or RGB888 surface; false, drawing nothing, on any other.
bool blend_fill(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color c);

}  // namespace sdl
