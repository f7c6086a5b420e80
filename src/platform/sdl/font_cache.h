// font_cache.h - text in the registered fonts, through a glyph atlas.
//
// Font files are read with stb_truetype the first time a font is used. Each
// glyph is rasterised when first drawn, at a size bucket close to the size it
// appears on the output (so scaled text and a stretched view stay sharp), and
// packed into 1024x1024 atlas pages with stb_rect_pack. The black outline is
// a second, dilated raster of the same glyph in the same atlas; a text draws
// every outline quad before any fill, so one letter's outline never covers
// its neighbour.
//
// A character the font lacks comes from its fallback font (and that font's
// fallback, and so on); failing all of them, an accented letter shows its
// base letter and anything else a '?', so nothing is ever drawn blank.
// '#' and '\n' start a new line. Widths and heights are in scene pixels at
// scale 1, from the font's own advances, kerning and line metrics.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/geometry.h"
#include "runtime/assets.h"
#include "runtime/renderer.h"

namespace sdl {

class FontCache {
public:
    FontCache(SDL_Renderer* renderer, const rt::Assets& assets, std::string data_dir);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    float width(rt::FontId font, std::string_view text);
    float height(rt::FontId font, std::string_view text);
    // out_scale: output pixels per scene pixel, to choose the raster size.
    void draw(const rt::TextDraw& d, const Transform& t);
    // Drops the atlas textures; the font files stay loaded.
    void clear();

    std::function<void(const std::string&)> log;

    // The letter an accented one is built on (é -> e), or 0.
    static uint32_t base_letter(uint32_t cp);
    int pages() const { return int(pages_.size()); }
    size_t bytes() const;

private:
    struct Face;
    struct Resolved {
        int face = -1;  // font id whose file has the glyph; -1: nothing to draw
        int glyph = 0;
        float scale = 0;    // stb scale giving the requested font's pixel height
        float advance = 0;  // scene pixels at scale 1
    };
    struct Raster {
        int page = -1;
        SDL_Rect src{0, 0, 0, 0};
        float x0 = 0, y0 = 0;  // top-left from the pen on the baseline, raster pixels
    };
    struct LineMetrics {
        float ascent = 0, line_height = 0, advance = 0;
        bool ok = false;
    };
    struct Page;

    Face* face(rt::FontId id);
    LineMetrics metrics(rt::FontId id);
    const Resolved& resolve(rt::FontId id, uint32_t cp);
    Resolved find(rt::FontId id, uint32_t cp);
    const Raster& raster(rt::FontId id, uint32_t cp, int bucket, int outline, bool black);
    bool pack(int w, int h, Raster& out);
    float kern(const Resolved& a, const Resolved& b);
    void decode(std::string_view text);
    void layout_lines(rt::FontId id);

    SDL_Renderer* renderer_;
    const rt::Assets& assets_;
    std::string data_dir_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<uint64_t, Resolved> resolved_;
    std::unordered_map<uint64_t, Raster> rasters_;
    std::vector<std::unique_ptr<Page>> pages_;

    // Reused between calls, so drawing text allocates nothing once warm.
    std::vector<uint32_t> cps_;
    std::vector<float> line_widths_;
    std::vector<uint8_t> bitmap_, dilated_;
    std::vector<uint32_t> upload_;
    std::vector<float> dist_a_, dist_b_;
    std::vector<int> env_v_;
    std::vector<float> env_z_;
    std::vector<Mesh> meshes_;  // [page * 2 + pass]: outline 0, fill 1
};

}  // namespace sdl
