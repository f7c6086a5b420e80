// texture_device.h - what every part of the texture cache shares: the
// renderer, what it can do, the textures made, and those set aside.
//
// Owns the textures let go but not destroyed yet: destroying a match's worth
// (tens of megabytes given back to the system) is work for the idle time
// after a present, a few at a time (let_dropped_go). The renderer's thread
// only; the worker painting ahead reads the limits and the output format,
// which are set before it starts.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/assets.h"

namespace sdl {

// Transparent pixels round each atlas frame, so filtering never bleeds a
// neighbour in.
constexpr int kGutter = 1;

// What a frame is about to draw: a background or a sprite in one facing.
struct WarmItem {
    bool background = false;
    int id = rt::kNone;
    bool silhouette = false, mirrored = false;
};

// What the textures take, by what they hold: 4 bytes a pixel of every page made.
struct TextureUsage {
    size_t plain = 0, mirrored = 0, white = 0, kept = 0, backgrounds = 0, scaled_backgrounds = 0;
    size_t dropped = 0;  // let go, not destroyed yet
};

struct TextureDevice {
    explicit TextureDevice(SDL_Renderer* renderer);

    SDL_Renderer* renderer;
    int max_w = 4096, max_h = 4096;
    bool software = true;                               // keep mirrored and scaled copies
    bool targets = true;                                // the renderer can draw into a texture
    uint32_t opaque_format = SDL_PIXELFORMAT_ARGB8888;  // backgrounds' textures; same colour bytes as ARGB8888
    int made = 0;
    std::vector<SDL_Texture*> dropped;

    SDL_Texture* upload(const std::vector<uint32_t>& px, int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* target(int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888);
    void set_aside(SDL_Texture* t) {
        if (t) dropped.push_back(t);
    }
    // Destroys what was set aside until `seconds` have gone (one at least);
    // true while some is left.
    bool let_dropped_go(double seconds);
};

// 4 bytes a pixel of the texture, 0 for none.
size_t texture_bytes(SDL_Texture* t);

}  // namespace sdl
