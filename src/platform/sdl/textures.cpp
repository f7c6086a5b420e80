#include "platform/sdl/textures.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/sdl/blend.h"

namespace sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, const rt::Assets& assets)
    : assets_(assets),
      dev_(renderer),
      atlases_(dev_, assets),
      backgrounds_(dev_, assets),
      poses_(dev_, assets),
      ahead_(dev_, assets, atlases_, backgrounds_) {}

TextureCache::~TextureCache() {
    ahead_.stop();
    clear();
}

// What is being painted ahead is kept: those are pixels, not textures, and
// the game lets its textures go at a match's end just before the scene that
// needs them.
void TextureCache::clear() {
    atlases_.flush(false);
    backgrounds_.flush(false);
    poses_.drop();
    while (let_dropped_go(1e9)) {}
}

// What goes is only set aside: destroying a match's textures is work for
// the frames after.
void TextureCache::flush() {
    atlases_.flush();
    backgrounds_.flush();
    poses_.drop();
}

void TextureCache::let_kept_poses_go() {
    poses_.let_go();
    atlases_.let_flashes_go();
}

void TextureCache::let_undrawn_go(const std::vector<WarmItem>& drawn) {
    atlases_.let_undrawn_go(drawn);
    backgrounds_.let_undrawn_go(drawn);
}

void TextureCache::warm(const std::vector<WarmItem>& items) {
    poses_.drop();  // the last scene's players
    // What this frame draws stays; large atlases it does not are let go.
    atlases_.drop_big_unlisted(items);
    make(items);
}

void TextureCache::make(const std::vector<WarmItem>& items) {
    struct Job {
        WarmItem item;
        PaintedAtlas atlas, mirrored;
        rt::Image image;
    };
    ahead_.install_all();
    std::vector<Job> jobs;
    for (const WarmItem& it : items) {
        if (it.background ? !assets_.background_def(it.id) || !backgrounds_.needs_making(it.id)
                          : !assets_.sprite_def(it.id) || !atlases_.needs_making(it.id))
            continue;
        bool dup = false;
        for (const Job& o : jobs) dup |= o.item.background == it.background && o.item.id == it.id;
        if (!dup) jobs.push_back(Job{it, {}, {}, {}});
    }

    if (!jobs.empty()) {
        // Helpers paint; this thread uploads each job as soon as it is done
        // and lets its pixels go, painting too when nothing is ready: only a
        // few painted atlases are ever held at once.
        const bool mirrored = atlases_.mirror_atlas(true);
        std::vector<std::atomic<bool>> done(jobs.size());
        std::atomic<size_t> next{0};
        auto paint_job = [&](size_t i) {
            Job& j = jobs[i];
            if (j.item.background) {
                paint_background(*assets_.background_def(j.item.id), j.image);
            } else {
                j.atlas = atlases_.paint(*assets_.sprite_def(j.item.id));
                if (mirrored) j.mirrored = mirrored_atlas(j.atlas);
            }
            done[i].store(true, std::memory_order_release);
        };
        auto work = [&] {
            for (size_t i; (i = next++) < jobs.size();) paint_job(i);
        };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        unsigned n = 1;  // a page without threads paints on its own thread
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
                    backgrounds_.install(j.item.id, j.image);
                    j.image = rt::Image{};
                } else {
                    atlases_.install(j.item.id, std::move(j.atlas), std::move(j.mirrored));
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
    if (!dev_.targets) atlases_.make_white_atlases(items);
}

void TextureCache::set_output_format(uint32_t format) {
    dev_.opaque_format = dev_.software && argb_layout(format) ? format : uint32_t(SDL_PIXELFORMAT_ARGB8888);
}

size_t TextureCache::bytes() const {
    const Usage u = usage();
    return u.plain + u.mirrored + u.white + u.kept + u.backgrounds + u.scaled_backgrounds + u.dropped;
}

TextureCache::Usage TextureCache::usage() const {
    Usage u;
    atlases_.add_usage(u);
    backgrounds_.add_usage(u);
    u.kept = poses_.bytes();
    for (SDL_Texture* t : dev_.dropped) u.dropped += texture_bytes(t);
    return u;
}

}  // namespace sdl
