#include "platform/sdl/textures.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {
constexpr int kGutter = 1;
}

void bleed_edges(std::vector<uint32_t>& px, int w, int h) {
    std::vector<uint32_t> src = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (src[size_t(y) * w + x] >> 24) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    uint32_t p = src[size_t(ny) * w + nx];
                    if (!(p >> 24)) continue;
                    r += (p >> 16) & 255;
                    g += (p >> 8) & 255;
                    b += p & 255;
                    ++n;
                }
            if (n) px[size_t(y) * w + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
}

TextureCache::TextureCache(SDL_Renderer* renderer, const rt::Assets& assets)
    : renderer_(renderer), assets_(assets) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) max_w_ = std::min(info.max_texture_width, 8192);
        if (info.max_texture_height > 0) max_h_ = std::min(info.max_texture_height, 8192);
        preflip_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (SpriteEntry& s : sprites_)
        for (Atlas& a : s.variant)
            for (SDL_Texture* t : a.pages) SDL_DestroyTexture(t);
    for (BackgroundEntry& b : backgrounds_)
        if (b.texture) SDL_DestroyTexture(b.texture);
    sprites_.clear();
    backgrounds_.clear();
}

SDL_Texture* TextureCache::upload(const std::vector<uint32_t>& px, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        SDL_Log("texture %dx%d: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++made_;
    return t;
}

void TextureCache::build(const rt::SpriteDef& def, bool white, bool mirrored, Atlas& a) {
    a.tried = true;
    int frames = std::max(1, def.frames);
    a.cell_w = std::max(1, def.w) + 2 * kGutter;
    a.cell_h = std::max(1, def.h) + 2 * kGutter;
    int fit_cols = std::max(1, max_w_ / a.cell_w);
    int fit_rows = std::max(1, max_h_ / a.cell_h);
    a.cols = std::min({frames, fit_cols, int(std::ceil(std::sqrt(double(frames))))});
    int rows_wanted = (frames + a.cols - 1) / a.cols;
    // A long strip that doesn't fit tall widens first, then pages.
    if (rows_wanted > fit_rows) a.cols = std::min(frames, fit_cols);
    a.per_page = a.cols * fit_rows;

    rt::Image img;
    for (int first = 0; first < frames; first += a.per_page) {
        int count = std::min(a.per_page, frames - first);
        int pw = a.cell_w * std::min(count, a.cols);
        int ph = a.cell_h * ((count + a.cols - 1) / a.cols);
        std::vector<uint32_t> px(size_t(pw) * ph, 0);
        for (int k = 0; k < count; ++k) {
            img.resize(def.w, def.h);
            if (def.paint) def.paint(first + k, img);
            int ox = (k % a.cols) * a.cell_w + kGutter, oy = (k / a.cols) * a.cell_h + kGutter;
            // A painter that resized its image still fits its cell.
            int iw = std::min(img.w, def.w), ih = std::min(img.h, def.h);
            if (img.px.size() < size_t(img.w) * img.h) iw = ih = 0;
            for (int y = 0; y < ih; ++y)
                for (int x = 0; x < iw; ++x) {
                    uint32_t p = img.at(mirrored ? iw - 1 - x : x, y);
                    if (white) p = (p & 0xFF000000u) | 0x00FFFFFFu;
                    px[size_t(oy + y) * pw + ox + x] = p;
                }
        }
        if (!white) bleed_edges(px, pw, ph);
        SDL_Texture* t = upload(px, pw, ph);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        a.pages.push_back(t);
    }
}

bool TextureCache::frame(rt::SpriteId id, int frame, bool silhouette, bool mirrored, FrameRef& out) {
    const rt::SpriteDef* def = assets_.sprite_def(id);
    if (!def) return false;
    if (int(sprites_.size()) <= id) sprites_.resize(size_t(id) + 1);
    const bool mirror_atlas = mirrored && preflip_;
    Atlas& a = sprites_[id].variant[(silhouette ? 1 : 0) | (mirror_atlas ? 2 : 0)];
    if (!a.tried) build(*def, silhouette, mirror_atlas, a);
    out.flip_x = mirrored && !mirror_atlas;
    int frames = std::max(1, def->frames);
    int f = ((frame % frames) + frames) % frames;
    int page = f / a.per_page, k = f % a.per_page;
    if (page >= int(a.pages.size()) || !a.pages[page]) return false;
    out.texture = a.pages[page];
    out.src = SDL_Rect{(k % a.cols) * a.cell_w + kGutter, (k / a.cols) * a.cell_h + kGutter,
                       std::max(1, def->w), std::max(1, def->h)};
    return true;
}

SDL_Texture* TextureCache::background(rt::BackgroundId id, int& w, int& h) {
    const rt::BackgroundDef* def = assets_.background_def(id);
    if (!def) return nullptr;
    if (int(backgrounds_.size()) <= id) backgrounds_.resize(size_t(id) + 1);
    BackgroundEntry& b = backgrounds_[id];
    if (!b.tried) {
        b.tried = true;
        rt::Image img;
        img.resize(std::max(1, def->w), std::max(1, def->h));
        if (def->paint) def->paint(img);
        if (img.w < 1 || img.h < 1 || img.px.size() < size_t(img.w) * img.h) img.resize(1, 1);
        b.texture = upload(img.px, img.w, img.h);
        if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
        b.w = img.w;
        b.h = img.h;
    }
    w = b.w;
    h = b.h;
    return b.texture;
}

}  // namespace sdl
