// png_file.h - a picture of the art (0xAARRGGBB pixels) written as a PNG, for
// the tools that run without a window. Holds stb's writer itself: include it
// from one file of an executable only (each tool is one file).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace mains {

inline bool write_png(const std::string& path, int w, int h, const std::vector<uint32_t>& px) {
    if (w <= 0 || h <= 0 || px.size() != size_t(w) * size_t(h)) return false;
    std::vector<unsigned char> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        rgba[i * 4] = px[i] >> 16 & 255;
        rgba[i * 4 + 1] = px[i] >> 8 & 255;
        rgba[i * 4 + 2] = px[i] & 255;
        rgba[i * 4 + 3] = px[i] >> 24 & 255;
    }
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace mains
