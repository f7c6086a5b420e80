/*
 * Reads what the renderer can do once, at construction, then makes textures with linear scaling
 * and counts those that succeed in `made`. Textures set aside are destroyed later, in slices of
 * time.
 */
#include "platform/sdl/texture_device.h"

#include <algorithm>

namespace sdl {

// If the query fails the defaults stand: software, targets, 4096 each way. A reported size of 0
// also keeps 4096, and 16384 is cut to 8192.
TextureDevice::TextureDevice(SDL_Renderer* r) : renderer(r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) max_w = std::min(info.max_texture_width, 8192);
        if (info.max_texture_height > 0) max_h = std::min(info.max_texture_height, 8192);
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
}

SDL_Texture* TextureDevice::upload(const std::vector<uint32_t>& px, int w, int h, uint32_t format) {
    // Streaming on the software renderer, whose lock hands out the texture's
    // own pixels: a turned frame is read straight from them.
    const int access = software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(renderer, format, access, w, h);
    if (!t) {
        SDL_Log("texture %dx%d: %s", w, h, SDL_GetError());
        return nullptr;
    }
    // Rows are packed at w * 4 bytes, so px must hold w * h pixels and the format must take four
    // bytes each.
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++made;
    return t;
}

SDL_Texture* TextureDevice::target(int w, int h, uint32_t format) {
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        SDL_Log("texture %dx%d: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++made;
    return t;
}

bool TextureDevice::let_dropped_go(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double per_second = double(SDL_GetPerformanceFrequency());
    while (!dropped.empty()) {
        SDL_DestroyTexture(dropped.back());
        dropped.pop_back();
        // Checked after each destroy, so even a budget of 0 frees one and repeated calls finish.
        if (double(SDL_GetPerformanceCounter() - start) / per_second >= seconds) break;
    }
    if (dropped.empty()) dropped.shrink_to_fit();
    return !dropped.empty();
}

// A 100x50 texture counts 20000; a failed query counts 0.
size_t texture_bytes(SDL_Texture* t) {
    int w = 0, h = 0;
    return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? size_t(w) * size_t(h) * 4 : size_t(0);
}

}  // namespace sdl
