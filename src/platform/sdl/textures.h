// textures.h - GPU textures made from the painted art, on first use.
//
// A sprite's frames are painted once into one atlas texture (split into
// pages only when the device's size limit demands it), with a transparent
// gutter round each frame so filtering never bleeds a neighbour in. The flat
// silhouette of a sprite is a second, white atlas made only if some draw
// asks for it; colour modulation then tints it to any fill. On the software
// renderer a mirrored atlas is likewise made on first use: half the players
// face the other way, and a pre-flipped frame is a plain copy where flipping
// at draw time would cost a temporary surface per sprite. A GPU flips for
// free, so there the mirrored draw uses the one atlas (FrameRef::flip_x) and
// a match's textures stay within their memory budget. Backgrounds are
// one opaque texture each. clear() drops everything (the game asks when it
// wants memory back); the next draw simply paints again.
#pragma once
#include <SDL.h>

#include <vector>

#include "runtime/assets.h"

namespace sdl {

struct FrameRef {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    bool flip_x = false;   // draw flipped left to right
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const rt::Assets& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // False when the sprite is unknown or could not be made.
    bool frame(rt::SpriteId id, int frame, bool silhouette, bool mirrored, FrameRef& out);
    SDL_Texture* background(rt::BackgroundId id, int& w, int& h);
    void clear();

    // What a frame is about to draw. warm() paints whatever of it is not made
    // yet on worker threads (painters are pure functions of their frame) and
    // uploads it here, so a new scene doesn't stall its first frame for the
    // second or so that painting a match's art takes on one core.
    struct WarmItem {
        bool background = false;
        int id = rt::kNone;
        bool silhouette = false, mirrored = false;
    };
    void warm(const std::vector<WarmItem>& items);
    int textures_made() const { return made_; }
    // What the textures really take: 4 bytes a pixel of every page made.
    size_t bytes() const;

private:
    struct Atlas {
        bool tried = false;
        std::vector<SDL_Texture*> pages;
        int cols = 1, per_page = 1, cell_w = 0, cell_h = 0;
    };
    struct SpriteEntry { Atlas variant[4]; };  // [silhouette | mirrored << 1]
    struct BackgroundEntry { bool tried = false; SDL_Texture* texture = nullptr; int w = 0, h = 0; };

    // Painting (any thread) and uploading (the renderer's thread) of an atlas.
    struct PaintedPage { std::vector<uint32_t> px; int w = 0, h = 0; };
    struct PaintedAtlas { int cols = 1, per_page = 1, cell_w = 0, cell_h = 0; std::vector<PaintedPage> pages; };
    PaintedAtlas paint(const rt::SpriteDef& def, bool white, bool mirrored) const;
    void install(PaintedAtlas&& painted, Atlas& out);
    void build(const rt::SpriteDef& def, bool white, bool mirrored, Atlas& out);
    static void paint_background(const rt::BackgroundDef& def, rt::Image& img);
    void install_background(rt::Image& img, BackgroundEntry& b);
    Atlas& atlas_for(rt::SpriteId id, bool silhouette, bool mirrored, bool& mirror_atlas);
    SDL_Texture* upload(const std::vector<uint32_t>& px, int w, int h);

    SDL_Renderer* renderer_;
    const rt::Assets& assets_;
    int max_w_ = 4096, max_h_ = 4096;
    bool preflip_ = true;   // keep mirrored copies (software renderer only)
    std::vector<SpriteEntry> sprites_;
    std::vector<BackgroundEntry> backgrounds_;
    int made_ = 0;
};

// Gives fully transparent pixels the colour of their opaque neighbours, so
// filtered edges fade to the sprite's own colour instead of to black.
void bleed_edges(std::vector<uint32_t>& px, int w, int h);

}  // namespace sdl
