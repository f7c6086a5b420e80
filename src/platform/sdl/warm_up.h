// warm_up.h - painting a scene's art before its first frame.
#pragma once
#include "app/app.h"
#include "platform/sdl/renderer.h"

namespace sdl {

// Paints, on every core, what the scene's next frame will draw: a probe
// render lists the sprites and backgrounds without drawing anything.
void warm_up(app::App& game, Renderer& renderer);

}  // namespace sdl
