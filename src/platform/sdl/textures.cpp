#include "platform/sdl/textures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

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

TextureCache::PaintedAtlas TextureCache::paint(const rt::SpriteDef& def, bool white, bool mirrored) const {
    PaintedAtlas a;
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
        PaintedPage page;
        page.w = a.cell_w * std::min(count, a.cols);
        page.h = a.cell_h * ((count + a.cols - 1) / a.cols);
        std::vector<uint32_t>& px = page.px;
        px.assign(size_t(page.w) * page.h, 0);
        const int pw = page.w;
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
        if (!white) bleed_edges(px, page.w, page.h);
        a.pages.push_back(std::move(page));
    }
    return a;
}

void TextureCache::install(PaintedAtlas&& painted, Atlas& a) {
    a.tried = true;
    a.cols = painted.cols;
    a.per_page = painted.per_page;
    a.cell_w = painted.cell_w;
    a.cell_h = painted.cell_h;
    for (PaintedPage& page : painted.pages) {
        SDL_Texture* t = upload(page.px, page.w, page.h);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        a.pages.push_back(t);
    }
}

void TextureCache::build(const rt::SpriteDef& def, bool white, bool mirrored, Atlas& a) {
    install(paint(def, white, mirrored), a);
}

TextureCache::Atlas& TextureCache::atlas_for(rt::SpriteId id, bool silhouette, bool mirrored, bool& mirror_atlas) {
    if (int(sprites_.size()) <= id) sprites_.resize(size_t(id) + 1);
    mirror_atlas = mirrored && preflip_;
    return sprites_[id].variant[(silhouette ? 1 : 0) | (mirror_atlas ? 2 : 0)];
}

bool TextureCache::frame(rt::SpriteId id, int frame, bool silhouette, bool mirrored, FrameRef& out) {
    const rt::SpriteDef* def = assets_.sprite_def(id);
    if (!def) return false;
    bool mirror_atlas = false;
    Atlas& a = atlas_for(id, silhouette, mirrored, mirror_atlas);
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

void TextureCache::paint_background(const rt::BackgroundDef& def, rt::Image& img) {
    img.resize(std::max(1, def.w), std::max(1, def.h));
    if (def.paint) def.paint(img);
    if (img.w < 1 || img.h < 1 || img.px.size() < size_t(img.w) * img.h) img.resize(1, 1);
}

void TextureCache::install_background(rt::Image& img, BackgroundEntry& b) {
    b.tried = true;
    b.texture = upload(img.px, img.w, img.h);
    if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    b.w = img.w;
    b.h = img.h;
}

SDL_Texture* TextureCache::background(rt::BackgroundId id, int& w, int& h) {
    const rt::BackgroundDef* def = assets_.background_def(id);
    if (!def) return nullptr;
    if (int(backgrounds_.size()) <= id) backgrounds_.resize(size_t(id) + 1);
    BackgroundEntry& b = backgrounds_[id];
    if (!b.tried) {
        rt::Image img;
        paint_background(*def, img);
        install_background(img, b);
    }
    w = b.w;
    h = b.h;
    return b.texture;
}

void TextureCache::warm(const std::vector<WarmItem>& items) {
    struct Job {
        WarmItem item;
        bool mirror_atlas = false;
        PaintedAtlas atlas;
        rt::Image image;
    };
    std::vector<Job> jobs;
    for (const WarmItem& it : items) {
        Job j;
        j.item = it;
        if (it.background) {
            if (!assets_.background_def(it.id)) continue;
            if (int(backgrounds_.size()) > it.id && backgrounds_[it.id].tried) continue;
        } else {
            if (!assets_.sprite_def(it.id)) continue;
            if (atlas_for(it.id, it.silhouette, it.mirrored, j.mirror_atlas).tried) continue;
        }
        bool dup = false;
        for (const Job& o : jobs)
            dup |= o.item.background == it.background && o.item.id == it.id &&
                   (it.background || (o.item.silhouette == it.silhouette && o.mirror_atlas == j.mirror_atlas));
        if (!dup) jobs.push_back(std::move(j));
    }
    if (jobs.empty()) return;

    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            Job& j = jobs[i];
            if (j.item.background) paint_background(*assets_.background_def(j.item.id), j.image);
            else j.atlas = paint(*assets_.sprite_def(j.item.id), j.item.silhouette, j.mirror_atlas);
        }
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    unsigned n = 1;   // a page without threads paints on its own thread
#else
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
#endif
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < n; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();

    for (Job& j : jobs) {
        if (j.item.background) {
            if (int(backgrounds_.size()) <= j.item.id) backgrounds_.resize(size_t(j.item.id) + 1);
            install_background(j.image, backgrounds_[j.item.id]);
        } else {
            bool mirror_atlas = false;
            install(std::move(j.atlas), atlas_for(j.item.id, j.item.silhouette, j.item.mirrored, mirror_atlas));
        }
    }
}

}  // namespace sdl
