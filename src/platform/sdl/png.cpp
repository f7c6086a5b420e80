#include "platform/sdl/png.h"

#include <vector>

// Kept private to this file, so no other library's copy can clash with ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace sdl {

bool save_png_rgba(const unsigned char* rgba, int w, int h, const std::string& path) {
    if (!rgba || w <= 0 || h <= 0) return false;
    return stbi_write_png(path.c_str(), w, h, 4, rgba, w * 4) != 0;
}

bool save_png(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    std::vector<unsigned char> px(size_t(w) * h * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) {
        SDL_Log("screenshot: %s", SDL_GetError());
        return false;
    }
    // What was drawn is opaque; keep the file so whatever the alpha channel holds.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return save_png_rgba(px.data(), w, h, path);
}

}  // namespace sdl
