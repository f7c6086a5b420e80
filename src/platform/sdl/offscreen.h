// offscreen.h - one frame of the game drawn without a window.
//
// A software renderer on a plain SDL surface: works with the dummy video
// driver and no display at all, so tools and tests can look at what a player
// would see.
#pragma once
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Renderer;

#include "app/app.h"

namespace sdl {

class Renderer;

// Text measured in the game's fonts with no window: a software renderer on
// a one-pixel surface, which only ever measures.
class TextMeasure {
public:
    explicit TextMeasure(rt::Assets& assets, const std::string& data_dir = "");
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;
    rt::Renderer* renderer();

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sr_ = nullptr;
    std::unique_ptr<Renderer> r_;
};

// Renders the app's current frame at w x h and writes it to png_path.
bool render_offscreen(app::App& app, int w, int h, const std::string& png_path);

}  // namespace sdl
