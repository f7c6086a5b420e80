#include "platform/sdl/kept_poses.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sdl {

namespace {
// Room for every pose of a match's fourteen shadows, both ways, at 720p.
constexpr size_t kShadowBytes = 8u << 20;
// Room for the poses a match draws at 1440p; a frame bigger than a quarter
// of a megabyte is rarely drawn at one size twice and is stretched each time.
constexpr size_t kSizedBytes = 8u << 20;
constexpr size_t kSizedFrameBytes = 256u << 10;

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

SDL_Texture* PoseKeeper::find(uint64_t key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return nullptr;
    it->second.used = ++clock_;
    return it->second.texture;
}

void PoseKeeper::make_room(size_t more) {
    if (bytes_ + more <= room_) return;
    std::vector<std::pair<uint64_t, uint64_t>> by_use;  // used, key
    by_use.reserve(textures_.size());
    for (const auto& [key, k] : textures_) by_use.emplace_back(k.used, key);
    std::sort(by_use.begin(), by_use.end());
    for (const auto& [used, key] : by_use) {
        if (bytes_ + more <= room_ / 2) break;
        auto it = textures_.find(key);
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        textures_.erase(it);
    }
}

void PoseKeeper::keep(uint64_t key, SDL_Texture* t, size_t bytes) {
    textures_.emplace(key, Kept{t, bytes, ++clock_});
    bytes_ += bytes;
}

void PoseKeeper::drop() {
    for (auto& [key, k] : textures_) SDL_DestroyTexture(k.texture);
    textures_.clear();
    bytes_ = 0;
}

void PoseKeeper::retire(TextureDevice& dev) {
    for (auto& [key, k] : textures_) dev.set_aside(k.texture);
    textures_.clear();
    bytes_ = 0;
}

KeptPoses::KeptPoses(TextureDevice& device, const rt::Assets& assets)
    : dev_(device), assets_(assets), shadows_(kShadowBytes), sized_(kSizedBytes), flipped_(kSizedBytes) {}

void KeptPoses::drop() {
    shadows_.drop();
    sized_.drop();
    flipped_.drop();
}

void KeptPoses::let_go() {
    for (PoseKeeper* k : {&shadows_, &sized_, &flipped_}) k->retire(dev_);
}

uint64_t KeptPoses::pose_key(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h) const {
    const rt::SpriteDef* def = assets_.sprite_def(id);
    if (!def || !dev_.software || !dev_.targets || !fr.texture || w <= 0 || h <= 0 || w >= 4096 || h >= 4096 ||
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
SDL_Texture* KeptPoses::keep_pose(PoseKeeper& kept, uint64_t key, int w, int h, Draw draw) {
    const size_t bytes = size_t(w) * size_t(h) * 4;
    kept.make_room(bytes);
    SDL_Texture* t = dev_.target(w, h);
    if (!t) return nullptr;
    SDL_Texture* was = SDL_GetRenderTarget(dev_.renderer);
    SDL_SetRenderTarget(dev_.renderer, t);
    draw(t);
    SDL_SetRenderTarget(dev_.renderer, was);
    kept.keep(key, t, bytes);
    return t;
}

// The frame and its gutter flipped left to right, unscaled: the very pixels
// a mirrored atlas holds for it, made from the plain atlas once and kept.
SDL_Texture* KeptPoses::flipped(const FrameRef& fr, rt::SpriteId id, int frame) {
    const int w = fr.src.w + 2 * kGutter, h = fr.src.h + 2 * kGutter;
    const uint64_t key = pose_key(fr, id, frame, true, w, h);
    if (!key) return nullptr;
    if (SDL_Texture* t = flipped_.find(key)) return t;
    return keep_pose(flipped_, key, w, h, [&](SDL_Texture* t) {
        const Mods was = Mods::of(fr.texture);
        Mods{SDL_BLENDMODE_NONE}.apply(fr.texture);
        const SDL_Rect with_gutter{fr.src.x - kGutter, fr.src.y - kGutter, w, h};
        SDL_RenderCopyEx(dev_.renderer, fr.texture, &with_gutter, nullptr, 0, nullptr, SDL_FLIP_HORIZONTAL);
        was.apply(fr.texture);
        SDL_SetTextureBlendMode(t, was.mode);
    });
}

bool KeptPoses::unflip(FrameRef& fr, rt::SpriteId id, int frame) {
    if (!fr.flip_x || !dev_.software) return false;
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
void KeptPoses::copy_whole(const FrameRef& fr, rt::SpriteId id, int frame) {
    FrameRef from = fr;
    if (from.flip_x && !unflip(from, id, frame)) {
        SDL_RenderCopyEx(dev_.renderer, fr.texture, &fr.src, nullptr, 0, nullptr, SDL_FLIP_HORIZONTAL);
        return;
    }
    // The flipped copy is drawn as the frame would be: its blend mode, this copy's tint.
    Mods::of(fr.texture).apply(from.texture);
    SDL_RenderCopy(dev_.renderer, from.texture, &from.src, nullptr);
}

SDL_Texture* KeptPoses::at_size(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h) {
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

SDL_Texture* KeptPoses::shadow(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h,
                               Uint8 alpha) {
    uint64_t key = pose_key(fr, id, frame, mirrored, w, h);
    if (!key) return nullptr;
    key |= alpha;
    if (SDL_Texture* t = shadows_.find(key)) return t;
    return keep_pose(shadows_, key, w, h, [&](SDL_Texture* t) {
        // The very stretch and tint a draw would make, onto clear pixels:
        // black at the silhouette's alpha, which blends onto the field as the draw did.
        SDL_SetRenderDrawBlendMode(dev_.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(dev_.renderer, 0, 0, 0, 0);
        SDL_RenderClear(dev_.renderer);
        SDL_SetTextureColorMod(fr.texture, 0, 0, 0);
        SDL_SetTextureAlphaMod(fr.texture, alpha);
        copy_whole(fr, id, frame);
        SDL_SetRenderDrawBlendMode(dev_.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    });
}

}  // namespace sdl
