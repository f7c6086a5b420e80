// warm_up.h - painting a scene's art before its first frame.
#pragma once
#include <vector>

#include "app/app.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/draw_list.h"

namespace sdl {

// Paints, on every core, what the frame in `drawn` draws, in every variant
// the scene may draw it in later (turned the other way, flashed), so no frame
// of the scene stops to paint.
void warm_up(const rt::DrawList& drawn, Renderer& renderer);
// The same, and in a menu scene every menu image too: the warm-up lets go of
// large images a scene does not draw, and moving from one menu scene to the
// next must not let go of what the one after paints again.
void warm_up(app::App& game, const rt::DrawList& drawn, Renderer& renderer);
// What the frame in `drawn` draws, and no more: all a page's first frame waits for.
std::vector<TextureCache::WarmItem> drawn_items(const rt::DrawList& drawn);
// What that warm-up paints, for a caller that paints it a little at a time
// (a page without threads) and then calls TextureCache::warm and
// Renderer::prepare_backgrounds with it (drawn_items first, then the menus'
// art in a menu scene); and what warm_menu_art paints.
std::vector<TextureCache::WarmItem> warm_items(app::App& game, const rt::DrawList& drawn, Renderer& renderer);
std::vector<TextureCache::WarmItem> menu_art_items(app::App& game, Renderer& renderer);
// The same for the scene's next frame, listed by a probe render that draws nothing.
void warm_up(app::App& game, Renderer& renderer);
// Every image the menu scenes show, painted at once (a menu scene's warm-up
// paints them too).
void warm_menu_art(app::App& game, Renderer& renderer);
// Once a match has ended, starts painting the menus' art on a worker
// (TextureCache::paint_ahead): the match let it go, and the scene after the
// result would otherwise paint it before its first frame. Room is made
// first: what the last frame, `drawn`, does not draw of the match's art
// goes. True once started.
bool paint_menus_after_match(app::App& game, Renderer& renderer, const rt::DrawList& drawn);

}  // namespace sdl
