// offscreen.h - one frame of the game drawn without a window.
//
// A software renderer on a plain SDL surface: works with the dummy video
// driver and no display at all, so tools and tests can look at what a player
// would see.
#pragma once
#include <string>

#include "app/app.h"

namespace sdl {

// Renders the app's current frame at w x h and writes it to png_path.
bool render_offscreen(app::App& app, int w, int h, const std::string& png_path);

}  // namespace sdl
