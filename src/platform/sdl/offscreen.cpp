#include "platform/sdl/offscreen.h"

#include <SDL.h>

#include "platform/sdl/png.h"
#include "platform/sdl/sdl_renderer.h"

namespace sdl {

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
            // Font files named relative to the data folder are found there.
            auto* disk = dynamic_cast<rt::DiskFiles*>(&world.files);
            Renderer r(sr, app.assets, disk ? disk->data_dir() : std::string());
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
