// window_renderer.h - which SDL renderer the window draws with.
//
// A GPU's where there is one; without one, SDL's software renderer rather
// than an OpenGL that is itself drawn in software, at several times the
// game's own software path's work and some 50 MB that stay even if it is let
// go. A renderer asked for by name (SDL_RENDER_DRIVER) is kept.
#pragma once
#include <SDL.h>

#include <string>

namespace sdl {

// Null when the window cannot be drawn in at all; software_gl names the
// software rasteriser passed over, if one was.
SDL_Renderer* make_window_renderer(SDL_Window* window, std::string& software_gl);

// Whether an OpenGL driver's renderer string names a software rasteriser
// (Mesa's llvmpipe and softpipe, and the like): on a machine without a GPU
// the game's own software path draws the same picture for a fraction of
// the work and memory.
bool is_software_rasteriser(const std::string& gl_renderer);

}  // namespace sdl
