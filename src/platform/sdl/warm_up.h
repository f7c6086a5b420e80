// warm_up.h - painting a scene's art before its first frame.
#pragma once
#include "app/app.h"
#include "platform/sdl/renderer.h"
#include "runtime/draw_list.h"

namespace sdl {

// Paints, on every core, what the frame in `drawn` draws, in every variant
// the scene may draw it in later (turned the other way, flashed), so no frame
// of the scene stops to paint.
void warm_up(const rt::DrawList& drawn, Renderer& renderer);
// What warm_up paints for `drawn`, for a caller that paints it a little at a
// time (a page without threads); then prepare_backgrounds finishes the job.
std::vector<TextureCache::WarmItem> warm_items(const rt::DrawList& drawn);
// The same for the scene's next frame, listed by a probe render that draws nothing.
void warm_up(app::App& game, Renderer& renderer);
// Every image the menu scenes show, painted at once: the window does it
// behind its start-up splash.
void warm_menu_art(app::App& game, Renderer& renderer);

}  // namespace sdl
