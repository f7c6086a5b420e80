#include "platform/sdl/painting_ahead.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/sdl/memory.h"

namespace sdl {

void PaintingAhead::list(const std::vector<WarmItem>& items, float sx, float sy) {
    if (thread_.joinable() || waiting_) return;
    ahead_.clear();
    next_ = 0;
    // Even what is made now: the game lets every texture go at a match's
    // end, just before the scene that draws these.
    for (const WarmItem& it : items) {
        if (it.background ? !assets_.background_def(it.id) : !assets_.sprite_def(it.id)) continue;
        bool dup = false;
        for (const Painted& o : ahead_) dup |= o.item.background == it.background && o.item.id == it.id;
        if (!dup) ahead_.push_back(Painted{it, {}, {}, {}});
    }
    if (ahead_.empty()) return;
    mirrored_ = atlases_.mirror_atlas(true);
    sx_ = sx;
    sy_ = sy;
    painted_ = 0;
    locks_ready_ = false;
    wants_locks_ = false;
    // Started after a present, once what the match let go for it is gone.
    waiting_ = true;
}

void PaintingAhead::start() {
    waiting_ = false;
    // Painters are pure functions of their frame; the worker reads the
    // registered art and writes only its own list. SDL's stretch of one
    // surface into another is as pure: the very call the software renderer
    // makes to copy a texture at another size with nothing blended.
    thread_ = std::thread([this] {
        for (Painted& p : ahead_) {
            paint(p);
            painted_.fetch_add(1, std::memory_order_release);
        }
    });
}

void PaintingAhead::paint(Painted& p) {
    if (!p.item.background) {
        p.atlas = atlases_.paint(*assets_.sprite_def(p.item.id));
        if (mirrored_) p.mirrored = mirrored_atlas(p.atlas);
        for (const PaintedAtlas* a : {&p.atlas, &p.mirrored})
            for (const PaintedPage& pg : a->pages) prefault(pg.px.size() * 4);
        return;
    }
    const rt::BackgroundDef& def = *assets_.background_def(p.item.id);
    paint_background(def, p.image);
    // Its scaled copy's texture is made now that the painter's
    // canvas is gone, not beside it.
    int sw = 0, sh = 0;
    // Whichever texture it becomes is touched here, so making it
    // costs the frame no page faults.
    if (backgrounds_.scaled_size(std::max(1, def.w), std::max(1, def.h), sx_, sy_, sw, sh)) {
        prefault(size_t(sw) * size_t(sh) * 4);
        wants_locks_.store(true, std::memory_order_release);
        while (!locks_ready_.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else {
        prefault(p.image.px.size() * 4);
    }
    if (!p.locked) return;
    // Painted at its size, else it is drawn as painted.
    // The painted pixels read as the texture's format: the
    // colour bytes are where they are in both.
    const uint32_t format = dev_.opaque_format;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(p.image.px.data(), p.image.w, p.image.h, 32, p.image.w * 4,
                                                           format);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(p.into, p.sw, p.sh, 32, p.pitch, format);
    p.stretched = from && to && p.image.w == std::max(1, def.w) && p.image.h == std::max(1, def.h) &&
                  SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
}

// A background's scaled copy is stretched by the worker straight into the
// texture it will be: no second copy of its pixels is ever held.
void PaintingAhead::lock() {
    for (Painted& p : ahead_) {
        if (!p.item.background) continue;
        const rt::BackgroundDef& def = *assets_.background_def(p.item.id);
        int sw = 0, sh = 0;
        if (!backgrounds_.scaled_size(std::max(1, def.w), std::max(1, def.h), sx_, sy_, sw, sh)) continue;
        SDL_Texture* t = SDL_CreateTexture(dev_.renderer, dev_.opaque_format, SDL_TEXTUREACCESS_STREAMING, sw, sh);
        if (t && SDL_LockTexture(t, nullptr, &p.into, &p.pitch) == 0) {
            p.locked = t;
            p.sw = sw;
            p.sh = sh;
            ++dev_.made;
        } else if (t) {
            SDL_DestroyTexture(t);
        }
    }
    locks_ready_.store(true, std::memory_order_release);
}

// Made already, it is kept as it is; else the painted one goes in, and its
// pixels with it as it becomes a texture.
void PaintingAhead::install(Painted& p) {
    if (p.item.background) {
        if (p.locked) SDL_UnlockTexture(p.locked);
        backgrounds_.install_ahead(p.item.id, p.image, p.locked, p.stretched, sx_, sy_, p.sw, p.sh);
    } else {
        atlases_.install_ahead(p.item.id, std::move(p.atlas), std::move(p.mirrored), mirrored_);
    }
    p = Painted{};
}

// Each as soon as it is painted: pixels waiting to be installed are held
// beside the textures, so the fewer of them at once the lower the peak.
bool PaintingAhead::install_some(double seconds) {
    if (waiting_) {
        start();
        return true;
    }
    if (!thread_.joinable()) return false;
    // Only this thread sets the locks ready: a relaxed look is enough here.
    if (!locks_ready_.load(std::memory_order_relaxed) && wants_locks_.load(std::memory_order_acquire)) {
        lock();
        return true;
    }
    const Uint64 deadline = SDL_GetPerformanceCounter() + Uint64(seconds * double(SDL_GetPerformanceFrequency()));
    while (next_ < painted_.load(std::memory_order_acquire)) {
        install(ahead_[next_++]);
        if (SDL_GetPerformanceCounter() >= deadline) break;
    }
    if (next_ < ahead_.size()) return true;
    install_all();
    return false;
}

void PaintingAhead::install_all() {
    if (waiting_) start();
    if (!thread_.joinable()) return;
    if (!locks_ready_.load(std::memory_order_relaxed)) lock();
    thread_.join();
    // Each one's pixels go as soon as they are textures: never all of both at once.
    for (; next_ < ahead_.size(); ++next_) install(ahead_[next_]);
    ahead_.clear();
    ahead_.shrink_to_fit();
    next_ = 0;
    drop_prefaulted();  // any a texture of another size left
}

void PaintingAhead::stop() {
    locks_ready_ = true;  // a worker waiting for them stretches nothing
    if (thread_.joinable()) thread_.join();
    drop_prefaulted();
    for (Painted& p : ahead_) {
        if (p.locked) {
            SDL_UnlockTexture(p.locked);
            SDL_DestroyTexture(p.locked);
        }
    }
    ahead_.clear();
    waiting_ = false;
    next_ = 0;
}

}  // namespace sdl
