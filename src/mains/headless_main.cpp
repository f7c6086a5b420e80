// headless_main.cpp - tryline-headless: the game run without a window.
//
// Everything but the PNG screenshots lives in app/headless_run; the
// screenshots render through the real SDL renderer onto an offscreen
// surface, which needs no display (the dummy video driver is enough).
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/headless_run.h"
#include "platform/sdl/offscreen.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool sdl_ready = false;
    app::HeadlessHooks hooks;
    hooks.screenshot = [&sdl_ready](app::App& a, const std::string& path, std::string& error) {
        if (!sdl_ready) {
            // No window is ever opened, so no display is needed either.
            if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            if (SDL_Init(SDL_INIT_VIDEO) != 0) {
                error = SDL_GetError();
                return false;
            }
            sdl_ready = true;
        }
        const rt::View& v = a.game.world.view();
        int w = v.enabled ? int(v.w) : a.config.display_w, h = v.enabled ? int(v.h) : a.config.display_h;
        if (!sdl::render_offscreen(a, w, h, path)) {
            error = "could not render or write the PNG";
            return false;
        }
        return true;
    };
    int code = app::headless_main(args, hooks, std::cout, std::cerr);
    if (sdl_ready) SDL_Quit();
    return code;
}
