// atlases.h - every sprite's frames as textures, and the white copies a flash draws.
//
// Owns each sprite's atlas pages in up to four variants: plain; mirrored
// (the software renderer at an unscaled output, flipped from the painted
// pixels, where flipping at draw time would cost a temporary surface per
// sprite); and white and white mirrored, only where the renderer cannot draw
// into a texture. Elsewhere a flash copies the frames it draws, one at a
// time, into small white textures (kept here too). Lets go at flush() of all
// but what was installed ahead for the coming scene, at a warm-up of the big
// atlases its frame does not draw, of a still picture's unused facings
// (let_undrawn_go), and of the flashes with the kept poses. The renderer's
// thread only; the pixels are painted by atlas_painting, on any thread.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/atlas_painting.h"
#include "platform/sdl/texture_device.h"
#include "runtime/assets.h"

namespace sdl {

struct FrameRef {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    // Where src sits in the frame as it is drawn (mirrored, when it is).
    int left = 0, top = 0;
    bool flip_x = false;  // draw flipped left to right
    bool white = false;   // a white silhouette of the frame, to tint
};

class Atlases {
public:
    Atlases(TextureDevice& device, const rt::Assets& assets) : dev_(device), assets_(assets) {}
    Atlases(const Atlases&) = delete;
    Atlases& operator=(const Atlases&) = delete;

    // False when the sprite is unknown, could not be made, or the frame is empty.
    bool frame(rt::SpriteId id, int frame, bool silhouette, bool mirrored, FrameRef& out);
    // Whether a mirrored draw reads an atlas of its own.
    bool mirror_atlas(bool mirrored) const { return mirrored && dev_.software && mirrors_; }
    void keep_mirrored(bool on) { mirrors_ = on; }

    // Painting, on any thread.
    PaintedAtlas paint(const rt::SpriteDef& def) const { return paint_atlas(def, dev_.max_w, dev_.max_h); }
    // Whether the sprite lacks an atlas a warm-up makes (both facings where mirrored atlases are kept).
    bool needs_making(rt::SpriteId id);
    // A warm-up's painting made textures; `mirrored` is taken where mirrored atlases are kept.
    void install(rt::SpriteId id, PaintedAtlas&& plain, PaintedAtlas&& mirrored);
    // What was painted ahead, where not made already; kept by the next flush().
    void install_ahead(rt::SpriteId id, PaintedAtlas&& plain, PaintedAtlas&& mirrored, bool mirrored_painted);
    // Without drawing into textures a flash needs the whole white atlas: made for each listed flash.
    void make_white_atlases(const std::vector<WarmItem>& items);

    // Destroys the atlases over the size worth keeping that `items` does not list.
    void drop_big_unlisted(const std::vector<WarmItem>& items);
    // Sets aside each big atlas in each facing `drawn` does not draw.
    void let_undrawn_go(const std::vector<WarmItem>& drawn);
    // Sets aside everything, and the flashes, but what was installed ahead
    // (which is kept once) where keep_ahead.
    void flush(bool keep_ahead = true);
    void let_flashes_go();
    void add_usage(TextureUsage& u) const;

private:
    struct Atlas {
        bool tried = false;
        std::vector<SDL_Texture*> pages;
        std::vector<int> page_w;
        std::vector<AtlasCell> cells;  // one per frame
    };
    // Plain, mirrored, white, white mirrored.
    struct SpriteEntry {
        Atlas variant[4];
        bool ahead = false;  // installed ahead for the coming scene: the next flush() keeps it
    };
    struct WhiteFrame {
        SDL_Texture* texture = nullptr;
        SDL_Rect src{0, 0, 0, 0};
    };
    SpriteEntry& entry(rt::SpriteId id);
    void install(PaintedAtlas&& painted, Atlas& out);
    // The plain atlas in the facing asked, painted if it is not made.
    Atlas& plain(const rt::SpriteDef& def, SpriteEntry& e, bool mirrored);
    void make_white(const rt::SpriteDef& def, SpriteEntry& e, bool mirrored);
    bool white_frame(rt::SpriteId id, const rt::SpriteDef& def, int frame, bool mirrored, FrameRef& out);
    static size_t atlas_bytes(const Atlas& a);
    static void drop(Atlas& a);
    void retire(Atlas& a);  // its pages set aside

    TextureDevice& dev_;
    const rt::Assets& assets_;
    bool mirrors_ = true;  // mirrored atlases, on the software renderer
    std::vector<SpriteEntry> sprites_;
    std::unordered_map<uint64_t, WhiteFrame> whites_;  // sprite, frame, mirrored
};

}  // namespace sdl
