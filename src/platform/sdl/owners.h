// owners.h - what the window's loop holds from SDL, each released on every
// way out: the window, its renderer, SDL itself, and SDL's log routed to the
// game's. The loop's thread only.
#pragma once
#include <SDL.h>

#include <memory>

#include "platform/sdl/paths.h"
#include "runtime/files.h"

namespace sdl {

struct SdlRelease {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using WindowOwner = std::unique_ptr<SDL_Window, SdlRelease>;
using RendererOwner = std::unique_ptr<SDL_Renderer, SdlRelease>;

struct SdlSession {
    bool started = false;
    ~SdlSession() {
        if (started) SDL_Quit();
    }
};

// SDL's messages go to the game's log while the game runs, and back after.
struct LogRoute {
    SDL_LogOutputFunction old = nullptr;
    void* old_data = nullptr;
    bool routed = false;
    void route(rt::Files& files) {
        SDL_LogGetOutputFunction(&old, &old_data);
        route_sdl_log(files);
        routed = true;
    }
    ~LogRoute() {
        if (routed) SDL_LogSetOutputFunction(old, old_data);
    }
};

}  // namespace sdl
