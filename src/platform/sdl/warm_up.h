// warm_up.h - painting a scene's art before its first frame.
#pragma once
#include <vector>

#include "app/app.h"
#include "platform/sdl/renderer.h"

namespace sdl {

// Paints, on every core, what the scene's next frame will draw: a probe
// render lists the sprites and backgrounds without drawing anything.
void warm_up(app::App& game, Renderer& renderer);
// What that probe lists, for a caller that paints it a little at a time.
std::vector<TextureCache::WarmItem> warm_items(app::App& game);

}  // namespace sdl
