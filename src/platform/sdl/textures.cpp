#include "platform/sdl/textures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/sdl/blend.h"
#include "platform/sdl/memory.h"

namespace sdl {

namespace {
constexpr int kGutter = 1;
// Room for every pose of a match's fourteen shadows, both ways, at 720p.
constexpr size_t kShadowBytes = 8u << 20;
// Room for the poses a match draws at 1440p; a frame bigger than a quarter
// of a megabyte is rarely drawn at one size twice and is stretched each time.
constexpr size_t kSizedBytes = 8u << 20;
constexpr size_t kSizedFrameBytes = 256u << 10;
// Widest atlas page: wide enough for a player's frames in a few rows.
constexpr int kPageWidth = 2048;
// Atlases up to this size stay when a scene no longer draws them: they cost
// little to keep and would cost a pause to paint again mid-scene.
constexpr size_t kKeepBytes = 512 * 1024;
}  // namespace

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
    shadows_.room = kShadowBytes;
    sized_.room = kSizedBytes;
    flipped_.room = kSizedBytes;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.max_texture_width > 0) max_w_ = std::min(info.max_texture_width, 8192);
        if (info.max_texture_height > 0) max_h_ = std::min(info.max_texture_height, 8192);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        targets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
}

TextureCache::~TextureCache() {
    ahead_locks_ready_ = true;   // a worker waiting for them stretches nothing
    if (ahead_thread_.joinable()) ahead_thread_.join();
    drop_prefaulted();
    for (Painted& p : ahead_) {
        if (p.locked) {
            SDL_UnlockTexture(p.locked);
            SDL_DestroyTexture(p.locked);
        }
    }
    clear();
}

bool TextureCache::needs_making(const WarmItem& it) {
    if (it.background) {
        if (!assets_.background_def(it.id)) return false;
        return !(int(backgrounds_.size()) > it.id && backgrounds_[size_t(it.id)].tried);
    }
    if (!assets_.sprite_def(it.id)) return false;
    // Both facings on the software renderer: a player turns any time.
    const SpriteEntry& e = entry(it.id);
    return !(e.variant[0].tried && (!mirror_atlas(true) || e.variant[1].tried));
}

void TextureCache::paint_ahead(const std::vector<WarmItem>& items, float sx, float sy) {
    if (ahead_thread_.joinable() || ahead_waiting_) return;
    ahead_.clear();
    ahead_next_ = 0;
    // Even what is made now: the game lets every texture go at a match's
    // end, just before the scene that draws these.
    for (const WarmItem& it : items) {
        if (it.background ? !assets_.background_def(it.id) : !assets_.sprite_def(it.id)) continue;
        bool dup = false;
        for (const Painted& o : ahead_) dup |= o.item.background == it.background && o.item.id == it.id;
        if (!dup) ahead_.push_back(Painted{it, {}, {}, {}, {}});
    }
    if (ahead_.empty()) return;
    ahead_mirrored_ = mirror_atlas(true);
    ahead_sx_ = sx;
    ahead_sy_ = sy;
    ahead_painted_ = 0;
    ahead_locks_ready_ = false;
    ahead_wants_locks_ = false;
    // Started after a present, once what the match let go for it is gone.
    ahead_waiting_ = true;
}

void TextureCache::start_ahead() {
    ahead_waiting_ = false;
    // Painters are pure functions of their frame; the worker reads the
    // registered art and writes only its own list. SDL's stretch of one
    // surface into another is as pure: the very call the software renderer
    // makes to copy a texture at another size with nothing blended.
    ahead_thread_ = std::thread([this] {
        for (Painted& p : ahead_) {
            if (p.item.background) {
                const rt::BackgroundDef& def = *assets_.background_def(p.item.id);
                paint_background(def, p.image);
                // Its scaled copy's texture is made now that the painter's
                // canvas is gone, not beside it.
                int sw = 0, sh = 0;
                // Whichever texture it becomes is touched here, so making it
                // costs the frame no page faults.
                if (scaled_size(std::max(1, def.w), std::max(1, def.h), ahead_sx_, ahead_sy_, sw, sh)) {
                    prefault(size_t(sw) * size_t(sh) * 4);
                    ahead_wants_locks_.store(true, std::memory_order_release);
                    while (!ahead_locks_ready_.load(std::memory_order_acquire))
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                } else {
                    prefault(p.image.px.size() * 4);
                }
                if (p.locked) {
                    // Painted at its size, else it is drawn as painted.
                    // The painted pixels read as the texture's format: the
                    // colour bytes are where they are in both.
                    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(p.image.px.data(), p.image.w, p.image.h,
                                                                           32, p.image.w * 4, opaque_format_);
                    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(p.into, p.sw, p.sh, 32, p.pitch, opaque_format_);
                    p.stretched = from && to && p.image.w == std::max(1, def.w) && p.image.h == std::max(1, def.h) &&
                                  SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
                    SDL_FreeSurface(from);
                    SDL_FreeSurface(to);
                }
            } else {
                p.atlas = paint(*assets_.sprite_def(p.item.id));
                if (ahead_mirrored_) p.mirrored = mirror(p.atlas);
                for (const PaintedAtlas* a : {&p.atlas, &p.mirrored})
                    for (const PaintedPage& pg : a->pages) prefault(pg.px.size() * 4);
            }
            ahead_painted_.fetch_add(1, std::memory_order_release);
        }
    });
}

// A background's scaled copy is stretched by the worker straight into the
// texture it will be: no second copy of its pixels is ever held.
void TextureCache::lock_ahead() {
    for (Painted& p : ahead_) {
        if (!p.item.background) continue;
        const rt::BackgroundDef& def = *assets_.background_def(p.item.id);
        int sw = 0, sh = 0;
        if (!scaled_size(std::max(1, def.w), std::max(1, def.h), ahead_sx_, ahead_sy_, sw, sh)) continue;
        SDL_Texture* t = SDL_CreateTexture(renderer_, opaque_format_, SDL_TEXTUREACCESS_STREAMING, sw, sh);
        if (t && SDL_LockTexture(t, nullptr, &p.into, &p.pitch) == 0) {
            p.locked = t;
            p.sw = sw;
            p.sh = sh;
            ++made_;
        } else if (t) {
            SDL_DestroyTexture(t);
        }
    }
    ahead_locks_ready_.store(true, std::memory_order_release);
}

bool TextureCache::scaled_size(int w, int h, float sx, float sy, int& sw, int& sh) const {
    if (!software_ || !targets_ || (sx == 1 && sy == 1) || sx <= 0 || sy <= 0) return false;
    // One pixel more than the scaled tile: neighbours placed on whole pixels
    // overlap by a pixel instead of leaving a seam.
    sw = int(std::ceil(float(w) * sx)) + 1;
    sh = int(std::ceil(float(h) * sy)) + 1;
    return sw <= max_w_ && sh <= max_h_;
}

// Made already, it is kept as it is; else the painted one goes in, and its
// pixels with it as it becomes a texture.
void TextureCache::install_painted(Painted& p) {
    if (p.item.background) {
        if (int(backgrounds_.size()) <= p.item.id) backgrounds_.resize(size_t(p.item.id) + 1);
        BackgroundEntry& b = backgrounds_[size_t(p.item.id)];
        if (p.locked) {
            SDL_UnlockTexture(p.locked);
            if (p.stretched && !(b.scaled && b.sx == ahead_sx_ && b.sy == ahead_sy_)) {
                if (!b.tried) {
                    b.tried = b.plain_gone = true;   // drawn at this scale, only the scaled copy is needed
                    b.w = p.image.w;
                    b.h = p.image.h;
                }
                if (b.scaled) SDL_DestroyTexture(b.scaled);
                SDL_SetTextureScaleMode(p.locked, SDL_ScaleModeLinear);
                SDL_SetTextureBlendMode(p.locked, SDL_BLENDMODE_NONE);
                b.scaled = p.locked;
                b.sx = ahead_sx_;
                b.sy = ahead_sy_;
                b.sw = p.sw;
                b.sh = p.sh;
            } else {
                SDL_DestroyTexture(p.locked);
                if (!b.tried) install_background(p.image, b);
            }
            b.ahead = true;
            p = Painted{};
            return;
        }
        if (!b.tried) install_background(p.image, b);
        b.ahead = true;
    } else {
        SpriteEntry& e = entry(p.item.id);
        if (!e.variant[0].tried) install(std::move(p.atlas), e.variant[0]);
        if (ahead_mirrored_ && mirror_atlas(true) && !e.variant[1].tried) install(std::move(p.mirrored), e.variant[1]);
        e.ahead = true;
    }
    p = Painted{};
}

// Each as soon as it is painted: pixels waiting to be installed are held
// beside the textures, so the fewer of them at once the lower the peak.
bool TextureCache::install_ahead_some(double seconds) {
    if (ahead_waiting_) {
        start_ahead();
        return true;
    }
    if (!ahead_thread_.joinable()) return false;
    // Only this thread sets the locks ready: a relaxed look is enough here.
    if (!ahead_locks_ready_.load(std::memory_order_relaxed) && ahead_wants_locks_.load(std::memory_order_acquire)) {
        lock_ahead();
        return true;
    }
    const Uint64 deadline = SDL_GetPerformanceCounter() + Uint64(seconds * double(SDL_GetPerformanceFrequency()));
    while (ahead_next_ < ahead_painted_.load(std::memory_order_acquire)) {
        install_painted(ahead_[ahead_next_++]);
        if (SDL_GetPerformanceCounter() >= deadline) break;
    }
    if (ahead_next_ < ahead_.size()) return true;
    install_ahead();
    return false;
}

void TextureCache::install_ahead() {
    if (ahead_waiting_) start_ahead();
    if (!ahead_thread_.joinable()) return;
    if (!ahead_locks_ready_.load(std::memory_order_relaxed)) lock_ahead();
    ahead_thread_.join();
    // Each one's pixels go as soon as they are textures: never all of both at once.
    for (; ahead_next_ < ahead_.size(); ++ahead_next_) install_painted(ahead_[ahead_next_]);
    ahead_.clear();
    ahead_.shrink_to_fit();
    ahead_next_ = 0;
    drop_prefaulted();   // any a texture of another size left
}

void TextureCache::drop(Atlas& a) {
    for (SDL_Texture* t : a.pages)
        if (t) SDL_DestroyTexture(t);
    a = Atlas{};
}

void TextureCache::retire(Atlas& a) {
    for (SDL_Texture* t : a.pages)
        if (t) dropped_.push_back(t);
    a = Atlas{};
}

// What is being painted ahead is kept: those are pixels, not textures, and
// the game lets its textures go at a match's end just before the scene that
// needs them.
void TextureCache::clear() {
    for (SpriteEntry& s : sprites_) s.ahead = false;
    for (BackgroundEntry& b : backgrounds_) b.ahead = false;
    flush();
    while (let_dropped_go(1e9)) {}
}

// What goes is only set aside: destroying a match's textures (tens of
// megabytes given back to the system) is work for the frames after.
void TextureCache::flush() {
    for (SpriteEntry& s : sprites_) {
        if (s.ahead) {
            s.ahead = false;
            continue;
        }
        for (Atlas& a : s.variant) retire(a);
    }
    for (BackgroundEntry& b : backgrounds_) {
        if (b.ahead) {
            b.ahead = false;
            continue;
        }
        if (b.texture) dropped_.push_back(b.texture);
        if (b.scaled) dropped_.push_back(b.scaled);
        b = BackgroundEntry{};
    }
    for (auto& [key, w] : whites_)
        if (w.texture) dropped_.push_back(w.texture);
    whites_.clear();
    drop_shadows();
    // Nothing kept: the vectors go too.
    if (std::none_of(sprites_.begin(), sprites_.end(), [](const SpriteEntry& e) { return e.variant[0].tried; }))
        sprites_.clear();
    if (std::none_of(backgrounds_.begin(), backgrounds_.end(), [](const BackgroundEntry& b) { return b.tried; }))
        backgrounds_.clear();
}

bool TextureCache::let_dropped_go(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double per_second = double(SDL_GetPerformanceFrequency());
    while (!dropped_.empty()) {
        SDL_DestroyTexture(dropped_.back());
        dropped_.pop_back();
        if (double(SDL_GetPerformanceCounter() - start) / per_second >= seconds) break;
    }
    if (dropped_.empty()) dropped_.shrink_to_fit();
    return !dropped_.empty();
}

void TextureCache::KeptPoses::drop() {
    for (auto& [key, k] : textures) SDL_DestroyTexture(k.texture);
    textures.clear();
    bytes = 0;
}

void TextureCache::KeptPoses::retire(std::vector<SDL_Texture*>& to) {
    for (auto& [key, k] : textures) to.push_back(k.texture);
    textures.clear();
    bytes = 0;
}

void TextureCache::let_kept_poses_go() {
    for (KeptPoses* k : {&shadows_, &sized_, &flipped_}) k->retire(dropped_);
    for (auto& [key, w] : whites_)
        if (w.texture) dropped_.push_back(w.texture);
    whites_.clear();
}

SDL_Texture* TextureCache::KeptPoses::find(uint64_t key) {
    auto it = textures.find(key);
    if (it == textures.end()) return nullptr;
    it->second.used = ++clock;
    return it->second.texture;
}

void TextureCache::KeptPoses::make_room(size_t more) {
    if (bytes + more <= room) return;
    std::vector<std::pair<uint64_t, uint64_t>> by_use;   // used, key
    by_use.reserve(textures.size());
    for (const auto& [key, k] : textures) by_use.emplace_back(k.used, key);
    std::sort(by_use.begin(), by_use.end());
    for (const auto& [used, key] : by_use) {
        if (bytes + more <= room / 2) break;
        auto it = textures.find(key);
        SDL_DestroyTexture(it->second.texture);
        bytes -= it->second.bytes;
        textures.erase(it);
    }
}

void TextureCache::drop_shadows() {
    shadows_.drop();
    sized_.drop();
    flipped_.drop();
}

uint64_t TextureCache::pose_key(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h) const {
    const rt::SpriteDef* def = assets_.sprite_def(id);
    if (!def || !software_ || !targets_ || !fr.texture || w <= 0 || h <= 0 || w >= 4096 || h >= 4096 ||
        id >= (1 << 16))
        return 0;
    const int frames = std::max(1, def->frames);
    frame = ((frame % frames) + frames) % frames;
    if (frame >= (1 << 10)) return 0;
    // Never 0: w is at least 1. A white silhouette is not its frame; the
    // low 12 bits are left for the caller.
    return (uint64_t(id) << 48) | (uint64_t(frame) << 38) | (uint64_t(mirrored) << 37) | (uint64_t(w) << 25) |
           (uint64_t(h) << 13) | (uint64_t(fr.white) << 12);
}

template <class Draw>
SDL_Texture* TextureCache::keep_pose(KeptPoses& kept, uint64_t key, int w, int h, Draw draw) {
    const size_t bytes = size_t(w) * size_t(h) * 4;
    kept.make_room(bytes);
    SDL_Texture* t = target(w, h);
    if (!t) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    draw(t);
    SDL_SetRenderTarget(renderer_, was);
    kept.textures.emplace(key, KeptPoses::Kept{t, bytes, ++kept.clock});
    kept.bytes += bytes;
    return t;
}

namespace {

// A texture's blend mode and tint, to copy onto another or put back after a
// draw that needs it plain.
struct Mods {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    static Mods of(SDL_Texture* t) {
        Mods m;
        SDL_GetTextureBlendMode(t, &m.mode);
        SDL_GetTextureColorMod(t, &m.r, &m.g, &m.b);
        SDL_GetTextureAlphaMod(t, &m.a);
        return m;
    }
    void apply(SDL_Texture* t) const {
        SDL_SetTextureBlendMode(t, mode);
        SDL_SetTextureColorMod(t, r, g, b);
        SDL_SetTextureAlphaMod(t, a);
    }
};

}  // namespace

// The frame and its gutter flipped left to right, unscaled: the very pixels
// a mirrored atlas holds for it, made from the plain atlas once and kept.
SDL_Texture* TextureCache::flipped(const FrameRef& fr, rt::SpriteId id, int frame) {
    const int w = fr.src.w + 2 * kGutter, h = fr.src.h + 2 * kGutter;
    const uint64_t key = pose_key(fr, id, frame, true, w, h);
    if (!key) return nullptr;
    if (SDL_Texture* t = flipped_.find(key)) return t;
    return keep_pose(flipped_, key, w, h, [&](SDL_Texture* t) {
        const Mods was = Mods::of(fr.texture);
        Mods{SDL_BLENDMODE_NONE}.apply(fr.texture);
        const SDL_Rect with_gutter{fr.src.x - kGutter, fr.src.y - kGutter, w, h};
        SDL_RenderCopyEx(renderer_, fr.texture, &with_gutter, nullptr, 0, nullptr, SDL_FLIP_HORIZONTAL);
        was.apply(fr.texture);
        SDL_SetTextureBlendMode(t, was.mode);
    });
}

bool TextureCache::unflip(FrameRef& fr, rt::SpriteId id, int frame) {
    if (!fr.flip_x || !software_) return false;
    SDL_Texture* t = flipped(fr, id, frame);
    if (!t) return false;
    fr.texture = t;
    fr.src = SDL_Rect{kGutter, kGutter, fr.src.w, fr.src.h};
    fr.flip_x = false;
    return true;
}

// The frame stretched over the whole target, flipped if it is drawn so:
// stretched from its flipped copy, as a frame of a mirrored atlas would be
// (SDL's flipping copy makes a temporary surface, and filters otherwise).
void TextureCache::copy_whole(const FrameRef& fr, rt::SpriteId id, int frame) {
    FrameRef from = fr;
    if (from.flip_x && !unflip(from, id, frame)) {
        SDL_RenderCopyEx(renderer_, fr.texture, &fr.src, nullptr, 0, nullptr, SDL_FLIP_HORIZONTAL);
        return;
    }
    // The flipped copy is drawn as the frame would be: its blend mode, this copy's tint.
    Mods::of(fr.texture).apply(from.texture);
    SDL_RenderCopy(renderer_, from.texture, &from.src, nullptr);
}

SDL_Texture* TextureCache::at_size(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h) {
    const uint64_t key = pose_key(fr, id, frame, mirrored, w, h);
    if (!key || size_t(w) * size_t(h) * 4 > kSizedFrameBytes) return nullptr;
    if (SDL_Texture* t = sized_.find(key)) return t;
    return keep_pose(sized_, key, w, h, [&](SDL_Texture* t) {
        // Unblended and untinted, SDL's own linear stretch writes every pixel
        // of the target: the same pixels as its scratch surface, tinted at the copy.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(fr.texture, &mode);
        SDL_SetTextureBlendMode(fr.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(fr.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(fr.texture, 255);
        copy_whole(fr, id, frame);
        SDL_SetTextureBlendMode(fr.texture, mode);
        SDL_SetTextureBlendMode(t, mode);
    });
}

SDL_Texture* TextureCache::shadow(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h,
                                  Uint8 alpha) {
    uint64_t key = pose_key(fr, id, frame, mirrored, w, h);
    if (!key) return nullptr;
    key |= alpha;
    if (SDL_Texture* t = shadows_.find(key)) return t;
    return keep_pose(shadows_, key, w, h, [&](SDL_Texture* t) {
        // The very stretch and tint a draw would make, onto clear pixels:
        // black at the silhouette's alpha, which blends onto the field as the draw did.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureColorMod(fr.texture, 0, 0, 0);
        SDL_SetTextureAlphaMod(fr.texture, alpha);
        copy_whole(fr, id, frame);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    });
}

size_t TextureCache::atlas_bytes(const Atlas& a) {
    size_t n = 0;
    for (SDL_Texture* t : a.pages) {
        int w = 0, h = 0;
        if (t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0) n += size_t(w) * size_t(h) * 4;
    }
    return n;
}

size_t TextureCache::bytes() const {
    const Usage u = usage();
    return u.plain + u.mirrored + u.white + u.kept + u.backgrounds + u.scaled_backgrounds + u.dropped;
}

TextureCache::Usage TextureCache::usage() const {
    Usage u;
    for (const SpriteEntry& s : sprites_) {
        u.plain += atlas_bytes(s.variant[0]);
        u.mirrored += atlas_bytes(s.variant[1]);
        u.white += atlas_bytes(s.variant[2]) + atlas_bytes(s.variant[3]);
    }
    for (const auto& [key, w] : whites_) u.white += size_t(w.src.w + 2 * kGutter) * size_t(w.src.h + 2 * kGutter) * 4;
    u.kept = shadows_.bytes + sized_.bytes + flipped_.bytes;
    auto texture_bytes = [](SDL_Texture* t) {
        int w = 0, h = 0;
        return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? size_t(w) * size_t(h) * 4 : size_t(0);
    };
    for (const BackgroundEntry& b : backgrounds_) {
        u.backgrounds += texture_bytes(b.texture);
        u.scaled_backgrounds += texture_bytes(b.scaled);
    }
    for (SDL_Texture* t : dropped_) u.dropped += texture_bytes(t);
    return u;
}

void TextureCache::set_output_format(uint32_t format) {
    opaque_format_ = software_ && argb_layout(format) ? format : uint32_t(SDL_PIXELFORMAT_ARGB8888);
}

SDL_Texture* TextureCache::upload(const std::vector<uint32_t>& px, int w, int h, uint32_t format) {
    // Streaming on the software renderer, whose lock hands out the texture's
    // own pixels: a turned frame is read straight from them.
    const int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, access, w, h);
    if (!t) {
        SDL_Log("texture %dx%d: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++made_;
    return t;
}

SDL_Texture* TextureCache::target(int w, int h, uint32_t format) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        SDL_Log("texture %dx%d: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++made_;
    return t;
}

TextureCache::PaintedAtlas TextureCache::paint(const rt::SpriteDef& def) const {
    PaintedAtlas a;
    const int frames = std::max(1, def.frames);
    const int page_limit_w = std::min(max_w_, kPageWidth);
    a.cells.resize(size_t(frames));

    // Each frame painted and cut to its visible box.
    struct Cut { std::vector<uint32_t> px; int w = 0, h = 0; };
    std::vector<Cut> cuts(static_cast<size_t>(frames));
    rt::Image img;
    for (int f = 0; f < frames; ++f) {
        img.resize(def.w, def.h);
        if (def.paint) def.paint(f, img);
        // A painter that resized its image still fits its frame.
        int iw = std::min(img.w, def.w), ih = std::min(img.h, def.h);
        if (img.px.size() < size_t(img.w) * img.h) iw = ih = 0;
        int x0 = iw, y0 = ih, x1 = -1, y1 = -1;
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x)
                if (img.at(x, y) >> 24) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        Cell& c = a.cells[size_t(f)];
        if (x1 < 0) continue;   // nothing to see in this frame
        Cut& cut = cuts[size_t(f)];
        cut.w = std::min(x1 - x0 + 1, page_limit_w - 2 * kGutter);
        cut.h = std::min(y1 - y0 + 1, max_h_ - 2 * kGutter);
        cut.px.resize(size_t(cut.w) * cut.h);
        for (int y = 0; y < cut.h; ++y)
            for (int x = 0; x < cut.w; ++x) cut.px[size_t(y) * cut.w + x] = img.at(x0 + x, y0 + y);
        c.dx = x0;
        c.dy = y0;
        c.src.w = cut.w;
        c.src.h = cut.h;
    }

    // Shelves, left to right and top to bottom; a new page when one is full.
    int page = 0, x = 0, y = 0, shelf = 0, used_w = 0;
    std::vector<std::pair<int, int>> sizes;   // per page: width, height used
    auto close_page = [&] { sizes.emplace_back(std::max(used_w, 1), std::max(y + shelf, 1)); };
    for (int f = 0; f < frames; ++f) {
        Cell& c = a.cells[size_t(f)];
        if (c.src.w <= 0) continue;
        const int cw = c.src.w + 2 * kGutter, ch = c.src.h + 2 * kGutter;
        if (x + cw > page_limit_w) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + ch > max_h_) {
            close_page();
            ++page;
            x = y = shelf = used_w = 0;
        }
        c.page = page;
        c.src.x = x + kGutter;
        c.src.y = y + kGutter;
        x += cw;
        shelf = std::max(shelf, ch);
        used_w = std::max(used_w, x);
    }
    close_page();

    a.pages.resize(sizes.size());
    for (size_t p = 0; p < sizes.size(); ++p) {
        a.pages[p].w = sizes[p].first;
        a.pages[p].h = sizes[p].second;
        a.pages[p].px.assign(size_t(a.pages[p].w) * a.pages[p].h, 0);
    }
    for (int f = 0; f < frames; ++f) {
        const Cell& c = a.cells[size_t(f)];
        if (c.src.w <= 0) continue;
        PaintedPage& pg = a.pages[size_t(c.page)];
        const Cut& cut = cuts[size_t(f)];
        for (int yy = 0; yy < cut.h; ++yy)
            std::copy_n(&cut.px[size_t(yy) * cut.w], cut.w, &pg.px[size_t(c.src.y + yy) * pg.w + c.src.x]);
    }
    for (PaintedPage& pg : a.pages) bleed_edges(pg.px, pg.w, pg.h);
    return a;
}

// The same pages turned left to right: every cell lands mirrored in place.
TextureCache::PaintedAtlas TextureCache::mirror(const PaintedAtlas& plain) {
    PaintedAtlas m = plain;
    for (PaintedPage& pg : m.pages)
        for (int y = 0; y < pg.h; ++y) std::reverse(pg.px.begin() + ptrdiff_t(y) * pg.w, pg.px.begin() + ptrdiff_t(y + 1) * pg.w);
    for (Cell& c : m.cells)
        if (c.src.w > 0) c.src.x = m.pages[size_t(c.page)].w - c.src.x - c.src.w;
    return m;
}

void TextureCache::install(PaintedAtlas&& painted, Atlas& a) {
    drop(a);
    a.tried = true;
    a.cells = std::move(painted.cells);
    for (PaintedPage& page : painted.pages) {
        SDL_Texture* t = upload(page.px, page.w, page.h);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        a.pages.push_back(t);
        a.page_w.push_back(page.w);
    }
}

// White where the sprite shows, its own alpha: copied from the plain pages on
// the renderer (a copy, then white added, which leaves alpha alone), or
// painted where the renderer cannot draw into a texture.
void TextureCache::make_white(const rt::SpriteDef& def, SpriteEntry& e, bool mirrored) {
    Atlas& from = e.variant[mirrored ? 1 : 0];
    Atlas& out = e.variant[mirrored ? 3 : 2];
    out.tried = true;
    if (!from.tried) {
        PaintedAtlas plain = paint(def);
        if (mirrored) install(mirror(plain), from);
        else install(std::move(plain), from);
    }
    out.cells = from.cells;
    out.page_w = from.page_w;
    bool ok = targets_;
    for (SDL_Texture* src : from.pages) {
        int w = 0, h = 0;
        SDL_Texture* t = ok && src && SDL_QueryTexture(src, nullptr, nullptr, &w, &h) == 0 ? target(w, h) : nullptr;
        if (!t) {
            ok = false;
            break;
        }
        SDL_Texture* was = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(src, 255, 255, 255);
        SDL_SetTextureAlphaMod(src, 255);
        SDL_RenderCopy(renderer_, src, nullptr, nullptr);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, was);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        out.pages.push_back(t);
    }
    if (ok) return;
    drop(out);
    out.tried = true;
    PaintedAtlas white = paint(def);
    for (PaintedPage& pg : white.pages)
        for (uint32_t& p : pg.px) p = (p & 0xFF000000u) | 0x00FFFFFFu;
    if (mirrored) white = mirror(white);
    install(std::move(white), out);
}

TextureCache::SpriteEntry& TextureCache::entry(rt::SpriteId id) {
    if (int(sprites_.size()) <= id) sprites_.resize(size_t(id) + 1);
    return sprites_[size_t(id)];
}

bool TextureCache::frame(rt::SpriteId id, int frame, bool silhouette, bool mirrored, FrameRef& out) {
    const rt::SpriteDef* def = assets_.sprite_def(id);
    if (!def) return false;
    SpriteEntry& e = entry(id);
    const bool mirror_atlas = this->mirror_atlas(mirrored);
    out.white = silhouette;
    if (silhouette && targets_ && white_frame(id, *def, frame, mirrored, out)) {
        out.flip_x = mirrored && !mirror_atlas;
        return true;
    }
    const int v = (silhouette ? 2 : 0) | (mirror_atlas ? 1 : 0);
    Atlas& a = e.variant[v];
    if (!a.tried) {
        if (silhouette) {
            make_white(*def, e, mirror_atlas);
        } else {
            PaintedAtlas plain = paint(*def);
            if (mirror_atlas) install(mirror(plain), a);
            else install(std::move(plain), a);
        }
    }
    out.flip_x = mirrored && !mirror_atlas;
    if (a.cells.empty()) return false;
    const int frames = int(a.cells.size());
    const Cell& c = a.cells[size_t(((frame % frames) + frames) % frames)];
    if (c.src.w <= 0 || c.page >= int(a.pages.size()) || !a.pages[size_t(c.page)]) return false;
    out.texture = a.pages[size_t(c.page)];
    out.src = c.src;
    out.left = mirrored ? def->w - c.dx - c.src.w : c.dx;
    out.top = c.dy;
    return true;
}

// One frame's white silhouette: the plain frame and its gutter copied into a
// small texture, then white added, which leaves alpha alone.
bool TextureCache::white_frame(rt::SpriteId id, const rt::SpriteDef& def, int frame, bool mirrored, FrameRef& out) {
    const bool mirror_atlas = this->mirror_atlas(mirrored);
    SpriteEntry& e = entry(id);
    Atlas& from = e.variant[mirror_atlas ? 1 : 0];
    if (!from.tried) {
        PaintedAtlas plain = paint(def);
        if (mirror_atlas) install(mirror(plain), from);
        else install(std::move(plain), from);
    }
    if (from.cells.empty()) return false;
    const int frames = int(from.cells.size());
    const int f = ((frame % frames) + frames) % frames;
    const Cell& c = from.cells[size_t(f)];
    if (c.src.w <= 0 || c.page >= int(from.pages.size()) || !from.pages[size_t(c.page)]) return false;
    const uint64_t key = (uint64_t(uint32_t(id)) << 24) | (uint64_t(f) << 1) | (mirror_atlas ? 1 : 0);
    auto it = whites_.find(key);
    if (it == whites_.end()) {
        WhiteFrame w;
        const int tw = c.src.w + 2 * kGutter, th = c.src.h + 2 * kGutter;
        w.texture = target(tw, th);
        if (!w.texture) return false;
        SDL_Texture* src = from.pages[size_t(c.page)];
        SDL_Texture* was = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, w.texture);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(src, 255, 255, 255);
        SDL_SetTextureAlphaMod(src, 255);
        const SDL_Rect from_rect{c.src.x - kGutter, c.src.y - kGutter, tw, th};
        SDL_RenderCopy(renderer_, src, &from_rect, nullptr);
        SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(renderer_, was);
        SDL_SetTextureBlendMode(w.texture, SDL_BLENDMODE_BLEND);
        w.src = SDL_Rect{kGutter, kGutter, c.src.w, c.src.h};
        it = whites_.emplace(key, w).first;
    }
    out.texture = it->second.texture;
    out.src = it->second.src;
    out.left = mirrored ? def.w - c.dx - c.src.w : c.dx;
    out.top = c.dy;
    return true;
}

void TextureCache::paint_background(const rt::BackgroundDef& def, rt::Image& img) {
    img.resize(std::max(1, def.w), std::max(1, def.h));
    if (def.paint) def.paint(img);
    if (img.w < 1 || img.h < 1 || img.px.size() < size_t(img.w) * img.h) img.resize(1, 1);
}

void TextureCache::install_background(rt::Image& img, BackgroundEntry& b) {
    b.tried = true;
    b.texture = upload(img.px, img.w, img.h, opaque_format_);
    if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    b.w = img.w;
    b.h = img.h;
}

SDL_Texture* TextureCache::background(rt::BackgroundId id, int& w, int& h) {
    const rt::BackgroundDef* def = assets_.background_def(id);
    if (!def) return nullptr;
    if (int(backgrounds_.size()) <= id) backgrounds_.resize(size_t(id) + 1);
    BackgroundEntry& b = backgrounds_[size_t(id)];
    // Let go while its scaled copy stood; another scale needs it again.
    if (!b.tried || b.plain_gone) {
        rt::Image img;
        paint_background(*def, img);
        install_background(img, b);
        b.plain_gone = false;
    }
    w = b.w;
    h = b.h;
    return b.texture;
}

bool TextureCache::background_size(rt::BackgroundId id, int& w, int& h) {
    if (int(backgrounds_.size()) > id && id >= 0 && backgrounds_[size_t(id)].plain_gone) {
        w = backgrounds_[size_t(id)].w;
        h = backgrounds_[size_t(id)].h;
        return true;
    }
    return background(id, w, h) != nullptr;
}

SDL_Texture* TextureCache::background_at(rt::BackgroundId id, float sx, float sy, int& w, int& h, bool* scaled) {
    if (scaled) *scaled = false;
    const bool scales = software_ && targets_ && !(sx == 1 && sy == 1) && sx > 0 && sy > 0;
    if (scales && int(backgrounds_.size()) > id && id >= 0) {
        BackgroundEntry& b = backgrounds_[size_t(id)];
        if (b.tried && b.scaled && b.sx == sx && b.sy == sy) {
            w = b.sw;
            h = b.sh;
            if (scaled) *scaled = true;
            return b.scaled;
        }
    }
    SDL_Texture* plain = background(id, w, h);
    if (!plain || !scales) return plain;
    BackgroundEntry& b = backgrounds_[size_t(id)];
    if (b.scaled) SDL_DestroyTexture(b.scaled);
    b.scaled = nullptr;
    int sw = 0, sh = 0;
    if (!scaled_size(b.w, b.h, sx, sy, sw, sh)) return plain;
    SDL_Texture* t = target(sw, sh, opaque_format_);
    if (!t) return plain;
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetTextureColorMod(plain, 255, 255, 255);
    SDL_SetTextureAlphaMod(plain, 255);
    SDL_RenderCopy(renderer_, plain, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, was);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    b.scaled = t;
    b.sx = sx;
    b.sy = sy;
    b.sw = w = sw;
    b.sh = h = sh;
    if (scaled) *scaled = true;
    return t;
}

void TextureCache::warm(const std::vector<WarmItem>& items) {
    drop_shadows();   // the last scene's players
    // What this frame draws stays; large atlases it does not are let go.
    std::vector<bool> listed(sprites_.size(), false);
    for (const WarmItem& it : items)
        if (!it.background && it.id >= 0 && size_t(it.id) < listed.size()) listed[size_t(it.id)] = true;
    for (size_t id = 0; id < sprites_.size(); ++id) {
        if (listed[id]) continue;
        size_t n = 0;
        for (const Atlas& a : sprites_[id].variant) n += atlas_bytes(a);
        if (n <= kKeepBytes) continue;
        for (Atlas& a : sprites_[id].variant) drop(a);
        for (auto it = whites_.begin(); it != whites_.end();) {
            if ((it->first >> 24) == id) {
                SDL_DestroyTexture(it->second.texture);
                it = whites_.erase(it);
            } else {
                ++it;
            }
        }
    }
    make(items);
}

void TextureCache::let_undrawn_go(const std::vector<WarmItem>& drawn) {
    // Which atlas each draw reads: a mirrored draw its own where there are
    // mirrored atlases, else the plain one, flipped.
    std::vector<std::array<bool, 2>> used(sprites_.size(), {false, false});
    for (const WarmItem& it : drawn)
        if (!it.background && it.id >= 0 && size_t(it.id) < used.size())
            used[size_t(it.id)][mirror_atlas(it.mirrored) ? 1 : 0] = true;
    for (size_t id = 0; id < sprites_.size(); ++id)
        for (int v = 0; v < 2; ++v) {
            Atlas& a = sprites_[id].variant[v];
            if (!used[id][size_t(v)] && atlas_bytes(a) > kKeepBytes) retire(a);
        }
    // A background drawn from its scaled copy needs no plain one; one not drawn, neither.
    std::vector<bool> drawn_bg(backgrounds_.size(), false);
    for (const WarmItem& it : drawn)
        if (it.background && it.id >= 0 && size_t(it.id) < drawn_bg.size()) drawn_bg[size_t(it.id)] = true;
    for (size_t id = 0; id < backgrounds_.size(); ++id) {
        BackgroundEntry& b = backgrounds_[id];
        if (!drawn_bg[id]) {
            if (b.texture) dropped_.push_back(b.texture);
            if (b.scaled) dropped_.push_back(b.scaled);
            b = BackgroundEntry{};
        } else if (b.scaled && b.texture) {
            dropped_.push_back(b.texture);
            b.texture = nullptr;
            b.plain_gone = true;
        }
    }
}

void TextureCache::make(const std::vector<WarmItem>& items) {
    struct Job {
        WarmItem item;
        PaintedAtlas atlas, mirrored;
        rt::Image image;
    };
    install_ahead();
    std::vector<Job> jobs;
    for (const WarmItem& it : items) {
        if (!needs_making(it)) continue;
        bool dup = false;
        for (const Job& o : jobs) dup |= o.item.background == it.background && o.item.id == it.id;
        if (!dup) jobs.push_back(Job{it, {}, {}, {}});
    }

    if (!jobs.empty()) {
        // Helpers paint; this thread uploads each job as soon as it is done
        // and lets its pixels go, painting too when nothing is ready: only a
        // few painted atlases are ever held at once.
        std::vector<std::atomic<bool>> done(jobs.size());
        std::atomic<size_t> next{0};
        auto paint_job = [&](size_t i) {
            Job& j = jobs[i];
            if (j.item.background) {
                paint_background(*assets_.background_def(j.item.id), j.image);
            } else {
                j.atlas = paint(*assets_.sprite_def(j.item.id));
                if (mirror_atlas(true)) j.mirrored = mirror(j.atlas);
            }
            done[i].store(true, std::memory_order_release);
        };
        auto work = [&] {
            for (size_t i; (i = next++) < jobs.size();) paint_job(i);
        };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        unsigned n = 1;   // a page without threads paints on its own thread
#else
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
#endif
        std::vector<std::thread> helpers;
        for (unsigned t = 1; t < n; ++t) helpers.emplace_back(work);
        std::vector<bool> installed(jobs.size(), false);
        for (size_t left = jobs.size(); left > 0;) {
            bool any = false;
            for (size_t i = 0; i < jobs.size(); ++i) {
                if (installed[i] || !done[i].load(std::memory_order_acquire)) continue;
                Job& j = jobs[i];
                if (j.item.background) {
                    if (int(backgrounds_.size()) <= j.item.id) backgrounds_.resize(size_t(j.item.id) + 1);
                    install_background(j.image, backgrounds_[size_t(j.item.id)]);
                    j.image = rt::Image{};
                } else {
                    SpriteEntry& e = entry(j.item.id);
                    install(std::move(j.atlas), e.variant[0]);
                    if (mirror_atlas(true)) install(std::move(j.mirrored), e.variant[1]);
                    j.atlas = PaintedAtlas{};
                    j.mirrored = PaintedAtlas{};
                }
                installed[i] = true;
                --left;
                any = true;
            }
            if (any) continue;
            size_t i = next++;
            if (i < jobs.size()) paint_job(i);
            else std::this_thread::yield();
        }
        for (std::thread& t : helpers) t.join();
    }
    // Without drawing into textures a flash needs the whole white atlas: made now.
    if (targets_) return;
    for (const WarmItem& it : items) {
        if (it.background || !it.silhouette) continue;
        const rt::SpriteDef* def = assets_.sprite_def(it.id);
        if (!def) continue;
        SpriteEntry& e = entry(it.id);
        const bool m = mirror_atlas(it.mirrored);
        if (!e.variant[m ? 3 : 2].tried) make_white(*def, e, m);
    }
}

}  // namespace sdl
