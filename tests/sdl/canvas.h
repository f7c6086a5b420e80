// canvas.h - a software renderer on a memory surface, for pixel checks.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_renderer.h"
#include "runtime/assets.h"

namespace sdltest {

inline const char* kBebas = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";
inline const char* kCabin = "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf";

struct Canvas {
    explicit Canvas(int w = 64, int h = 64, Uint32 format = SDL_PIXELFORMAT_ARGB8888) : w(w), h(h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        sr = SDL_CreateSoftwareRenderer(surface);
    }
    ~Canvas() {
        r.reset();
        if (sr) SDL_DestroyRenderer(sr);
        if (surface) SDL_FreeSurface(surface);
    }
    sdl::Renderer& renderer() {
        if (!r) r = std::make_unique<sdl::Renderer>(sr, assets);
        return *r;
    }
    void begin(float vw = 0, float vh = 0) { renderer().begin_frame({0, 0, vw ? vw : float(w), vh ? vh : float(h)}); }
    // Finishes the frame and keeps its pixels as 0xRRGGBB.
    void finish() {
        renderer().end_frame();
        px.assign(size_t(w) * h, 0);
        SDL_RenderReadPixels(sr, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
        for (uint32_t& p : px) p &= 0xFFFFFF;
    }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    static int red(uint32_t p) { return int(p >> 16 & 255); }
    static int green(uint32_t p) { return int(p >> 8 & 255); }
    static int blue(uint32_t p) { return int(p & 255); }

    int w, h;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sr = nullptr;
    rt::Assets assets;
    std::unique_ptr<sdl::Renderer> r;
    std::vector<uint32_t> px;
};

// A sprite of one colour per column block: the left `split` columns in `left`, the rest in `right`.
inline rt::SpriteId add_two_tone(rt::Assets& a, const char* name, int w, int h, int split, uint32_t left,
                                 uint32_t right, float ox = 0, float oy = 0) {
    rt::SpriteDef d;
    d.name = name;
    d.w = w;
    d.h = h;
    d.ox = ox;
    d.oy = oy;
    d.paint = [=](int, rt::Image& img) {
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) img.at(x, y) = x < split ? left : right;
    };
    return a.add_sprite(d);
}

// A background of w x h opaque pixels of every colour, from `seed`: any
// pixel that lands wrong shows.
inline rt::BackgroundDef noise_background(const char* name, int w, int h, uint32_t seed) {
    rt::BackgroundDef bg;
    bg.name = name;
    bg.w = w;
    bg.h = h;
    bg.paint = [seed](rt::Image& img) {
        uint32_t v = seed;
        for (uint32_t& p : img.px) p = 0xFF000000u | ((v = v * 1103515245u + 12345u) >> 8 & 0xFFFFFFu);
    };
    return bg;
}

}  // namespace sdltest
