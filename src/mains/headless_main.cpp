// headless_main.cpp - tryline-headless: the game run without a window.
//
// Everything but the PNG screenshots lives in app/headless_run; the
// screenshots render through the real SDL renderer onto an offscreen
// surface, which needs no display (the dummy video driver is enough).
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/headless_run.h"
#include "platform/sdl/offscreen.h"
#include "runtime/files.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool sdl_ready = false;
    std::string sdl_error;
    auto start_sdl = [&]() {
        if (sdl_ready) return true;
        // No window is ever opened, so no display is needed either.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            sdl_error = SDL_GetError();
            return false;
        }
        sdl_ready = true;
        return true;
    };
    app::HeadlessHooks hooks;
    hooks.measurer = [&](app::App& a) -> std::shared_ptr<rt::Renderer> {
        if (!start_sdl()) return nullptr;
        auto* disk = dynamic_cast<rt::DiskFiles*>(&a.game.world.files);
        auto m = std::make_shared<sdl::TextMeasure>(a.assets, disk ? disk->data_dir() : std::string());
        return std::shared_ptr<rt::Renderer>(m, m->renderer());
    };
    hooks.screenshot = [&](app::App& a, const std::string& path, std::string& error) {
        if (!start_sdl()) {
            error = sdl_error;
            return false;
        }
        // The picture a display of the run's size shows.
        if (!sdl::render_offscreen(a, a.game.world.display_w, a.game.world.display_h, path)) {
            error = "could not render or write the PNG";
            return false;
        }
        return true;
    };
    int code = app::headless_main(args, hooks, std::cout, std::cerr);
    if (sdl_ready) SDL_Quit();
    return code;
}
