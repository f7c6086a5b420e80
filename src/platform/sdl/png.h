// png.h - what the renderer shows, saved as a PNG (screenshots, tests, tools).
#pragma once
#include <SDL.h>

#include <string>

namespace sdl {

// Reads back the renderer's whole output before it is presented.
bool save_png(SDL_Renderer* renderer, const std::string& path);
bool save_png_rgba(const unsigned char* rgba, int w, int h, const std::string& path);

}  // namespace sdl
