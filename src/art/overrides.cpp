#include "art/overrides.h"

#include <filesystem>
#include <memory>
#include <mutex>

#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace art {

namespace {

// Decoded once, on the first frame asked for, and shared by every frame.
struct PngFile {
    std::string path;
    std::once_flag once;
    std::vector<uint32_t> px;  // 0xAARRGGBB
    int w = 0, h = 0;

    const std::vector<uint32_t>& pixels() {
        std::call_once(once, [this] {
            int n = 0;
            unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
            if (!data) {
                w = h = 0;
                return;
            }
            px.resize(size_t(w) * h);
            for (size_t i = 0; i < px.size(); ++i) {
                const unsigned char* p = data + i * 4;
                px[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            }
            stbi_image_free(data);
        });
        return px;
    }
};

bool png_size(const std::string& path, int& w, int& h) {
    int n = 0;
    return stbi_info(path.c_str(), &w, &h, &n) != 0;
}

}  // namespace

int register_image_overrides(rt::Assets& assets, const std::string& dir,
                             const std::function<void(const std::string&)>& log) {
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return 0;
    auto say = [&](const std::string& s) {
        if (log) log(s);
    };
    int replaced = 0;
    for (rt::SpriteId id = 0; id < assets.sprite_count(); ++id) {
        rt::SpriteDef def = *assets.sprite_def(id);
        std::string path = (std::filesystem::path(dir) / (def.name + ".png")).string();
        int w = 0, h = 0;
        if (!std::filesystem::exists(path, ec) || !png_size(path, w, h)) continue;
        if (w != def.w * def.frames || h != def.h) {
            say(path + ": expected " + std::to_string(def.w * def.frames) + " x " + std::to_string(def.h) + " (" +
                std::to_string(def.frames) + " frames), found " + std::to_string(w) + " x " + std::to_string(h) +
                "; kept the drawn art");
            continue;
        }
        auto file = std::make_shared<PngFile>();
        file->path = path;
        const int fw = def.w;
        def.paint = [file, fw](int frame, rt::Image& out) {
            const auto& px = file->pixels();
            if (px.empty()) return;
            for (int y = 0; y < out.h && y < file->h; ++y)
                for (int x = 0; x < out.w && x < fw; ++x) out.at(x, y) = px[size_t(y) * file->w + frame * fw + x];
        };
        assets.add_sprite(std::move(def));
        ++replaced;
    }
    for (rt::BackgroundId id = 0; id < assets.background_count(); ++id) {
        rt::BackgroundDef def = *assets.background_def(id);
        std::string path = (std::filesystem::path(dir) / (def.name + ".png")).string();
        int w = 0, h = 0;
        if (!std::filesystem::exists(path, ec) || !png_size(path, w, h)) continue;
        auto file = std::make_shared<PngFile>();
        file->path = path;
        def.w = w;
        def.h = h;
        def.paint = [file](rt::Image& out) {
            const auto& px = file->pixels();
            if (px.size() == out.px.size()) out.px = px;
        };
        assets.add_background(std::move(def));
        ++replaced;
    }
    return replaced;
}

}  // namespace art
