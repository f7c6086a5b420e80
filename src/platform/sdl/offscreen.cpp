/*
 * Draws through an SDL software renderer onto a surface in memory, to measure text or to save one
 * frame as a PNG. Both uses stack a surface, an SDL renderer and a Renderer, each built on the one
 * before and released in reverse order.
 */
#include "platform/sdl/offscreen.h"

#include <SDL.h>

#include "platform/sdl/png.h"
#include "platform/sdl/sdl_renderer.h"

namespace sdl {

namespace {

std::string data_dir_of(app::App& app) {
    // Font files named relative to the data folder are found there.
    auto* disk = dynamic_cast<rt::DiskFiles*>(&app.game.world.files);
    return disk ? disk->data_dir() : std::string();
}

}  // namespace

// If either SDL call fails, r_ stays empty and renderer() returns null.
TextMeasure::TextMeasure(rt::Assets& assets, const std::string& data_dir) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sr_ = SDL_CreateSoftwareRenderer(surface_);
    if (sr_) r_ = std::make_unique<Renderer>(sr_, assets, data_dir);
}

TextMeasure::~TextMeasure() {
    // Reset by hand: as a member, r_ would otherwise be destroyed only after this body had
    // destroyed sr_.
    r_.reset();
    if (sr_) SDL_DestroyRenderer(sr_);
    if (surface_) SDL_FreeSurface(surface_);
}

rt::Renderer* TextMeasure::renderer() { return r_.get(); }

bool render_offscreen(app::App& app, int w, int h, const std::string& png_path) {
    if (w <= 0 || h <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surface);
    bool ok = false;
    if (sr) {
        rt::World& world = app.game.world;
        // The world keeps the last renderer for text measuring; this one dies here.
        rt::Renderer* before = world.measurer;
        {
            // The inner braces end r while sr still exists, and the PNG is saved before either
            // goes.
            Renderer r(sr, app.assets, data_dir_of(app));
            r.set_output(surface);
            app.render(r);
            r.end_frame();
            ok = save_png(sr, png_path);
        }
        world.measurer = before;
        SDL_DestroyRenderer(sr);
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace sdl
