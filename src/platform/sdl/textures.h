// textures.h - GPU textures made from the painted art, on first use.
//
// A sprite's frames are painted once into an atlas texture (split into pages
// only when the device's size limit demands it). Each frame is cut to the
// box round its visible pixels, with a transparent gutter so filtering never
// bleeds a neighbour in: most of a 160 x 160 player frame is empty, and what
// is not stored is neither kept in memory nor blended. On the software
// renderer a mirrored atlas is kept beside the plain one, flipped from the
// painted pixels (never painted again): half the players face the other way,
// and flipping at draw time costs that renderer a temporary surface per
// sprite. A GPU flips for free, so there the mirrored draw uses the one atlas
// (FrameRef::flip_x); so does the software renderer when the output is
// scaled (keep_mirrored(false)), where a sprite is stretched once a pose and
// size anyway (at_size(), shadow()) and that one stretch can flip it too. A black silhouette (a shadow) is the plain atlas with
// its colour taken away; the white silhouette that tints to any other fill
// (a flash) is copied from the plain frame on the renderer, one frame at a
// time as a flash draws it: a player flashes for a moment in a few poses.
// On the software renderer a shadow, once drawn at its size, is kept and
// copied (shadow()).
// Backgrounds are one opaque texture each; on the software renderer a copy
// already at the output's scale is kept too, so a frame copies the field
// instead of stretching it with filtering. flush() drops everything the
// coming scene was not readied with (the game asks when it wants memory
// back), clear() everything; the next draw simply paints again.
#pragma once
#include <SDL.h>

#include <atomic>
#include <thread>
#include <unordered_map>
#include <vector>

#include "runtime/assets.h"

namespace sdl {

struct FrameRef {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    // Where src sits in the frame as it is drawn (mirrored, when it is).
    int left = 0, top = 0;
    bool flip_x = false;   // draw flipped left to right
    bool white = false;    // a white silhouette of the frame, to tint
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const rt::Assets& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // False when the sprite is unknown, could not be made, or the frame is empty.
    bool frame(rt::SpriteId id, int frame, bool silhouette, bool mirrored, FrameRef& out);
    // On the software renderer, the frame already drawn black at alpha and
    // w x h output pixels, to copy pixel for pixel: a player's shadow is a
    // squashed, half-clear silhouette, and stretching and tinting it at
    // every draw costs that renderer four times a plain copy. Null where
    // there is nothing to gain (a GPU) or it cannot be made.
    SDL_Texture* shadow(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h, Uint8 alpha);
    // On the software renderer, the frame already stretched to w x h output
    // pixels, untinted, to copy pixel for pixel with the draw's tint: the
    // very stretch SDL makes into a scratch surface at every scaled draw.
    // Null where there is nothing to gain or it would not pay to keep.
    SDL_Texture* at_size(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h);
    // Where there is no mirrored atlas, a frame drawn mirrored but copied as
    // it is (too big to keep at its size) is copied from a flipped copy of
    // that frame alone, kept like the poses; fr is then unflipped. False
    // where there is nothing to do or it cannot be made.
    bool unflip(FrameRef& fr, rt::SpriteId id, int frame);
    SDL_Texture* background(rt::BackgroundId id, int& w, int& h);
    // The background's size in scene pixels, made if never tried; false
    // where it cannot be had.
    bool background_size(rt::BackgroundId id, int& w, int& h);
    // The background at sx, sy output pixels per scene pixel, as a w x h
    // texture to copy pixel for pixel (*scaled true); the plain one where
    // scaling is free. A plain texture let go beside its scaled copy is
    // painted again only when another scale asks for it.
    SDL_Texture* background_at(rt::BackgroundId id, float sx, float sy, int& w, int& h, bool* scaled = nullptr);
    void clear();

    // What a frame is about to draw. warm() paints whatever of it is not made
    // yet on worker threads (painters are pure functions of their frame), in
    // both facings on the software renderer, and uploads it here, so a new
    // scene doesn't stall its first frame (or a later one, when a player
    // turns) for the second or so that painting a match's art takes on one
    // core. Large atlases the frame does not draw are let go: the teams of
    // the last match are not kept for ever.
    struct WarmItem {
        bool background = false;
        int id = rt::kNone;
        bool silhouette = false, mirrored = false;
    };
    void warm(const std::vector<WarmItem>& items);
    // The painting half of warm(), dropping nothing: a caller without threads
    // makes a frame's list a few items at a time.
    void make(const std::vector<WarmItem>& items);
    // Paints items on one worker while frames go on (a match's last seconds,
    // with the menus' art coming next), made already or not, and on the
    // software renderer stretches the backgrounds to sx, sy output pixels per
    // scene pixel as background_at() keeps them. Ignored while an earlier
    // call runs. What it painted becomes textures through install_ahead_some()
    // or, for whatever is left, the next make(), so the next scene's first
    // frame does not wait on it.
    void paint_ahead(const std::vector<WarmItem>& items, float sx = 1, float sy = 1);
    // Turns what the worker has painted so far into textures until
    // `seconds` have gone (one at least, if any is painted): meant for the
    // idle time after a present. What is installed so, or found made already, outlives the next
    // flush(). True while some of it is left.
    bool install_ahead_some(double seconds);
    // The game's own letting go of its textures: everything but what was
    // installed ahead for the scene to come, which that scene draws first
    // thing. clear() lets everything go (a lost device).
    void flush();
    // What flush() let go is destroyed here, until `seconds` have gone (one
    // at least): meant for the idle time after a present. True while some
    // is left.
    bool let_dropped_go(double seconds);
    // Lets go of each large atlas in each facing that `drawn` (a frame's
    // images) does not draw: a still picture (a match under its result)
    // needs the facing each player stands in, not both. Backgrounds it does
    // not draw go, and the plain copy of one drawn from its scaled copy.
    void let_undrawn_go(const std::vector<WarmItem>& drawn);
    // Lets every kept pose and flash go (they are made again as drawn):
    // room for what paint_ahead holds while the scene still draws.
    // What goes is set aside for let_dropped_go(), as flush() does.
    void let_kept_poses_go();
    int textures_made() const { return made_; }
    // Drawing in software (mirrored and scaled copies are worth keeping).
    bool software() const { return software_; }
    // The output's pixel format, told once it is known: backgrounds are
    // opaque, and made in the output's own format they are copied as memory
    // instead of converted pixel by pixel. Only the 32-bit formats that share
    // ARGB8888's colour bytes are taken; the art is painted in that layout.
    void set_output_format(uint32_t format);
    // Whether mirrored draws on the software renderer get an atlas of their
    // own: worth it only where frames are copied as they are (an unscaled
    // output); at any other scale the kept poses flip as they stretch.
    void keep_mirrored(bool on) { mirrors_ = on; }
    // What the textures really take: 4 bytes a pixel of every page made.
    size_t bytes() const;
    // The same, by what they hold.
    struct Usage {
        size_t plain = 0, mirrored = 0, white = 0, kept = 0, backgrounds = 0, scaled_backgrounds = 0;
        size_t dropped = 0;   // let go by flush(), not destroyed yet
    };
    Usage usage() const;

private:
    struct Cell {
        SDL_Rect src{0, 0, 0, 0};   // in its page, gutter excluded; empty for a clear frame
        int dx = 0, dy = 0;         // its place in the unmirrored frame
        int page = 0;
    };
    struct Atlas {
        bool tried = false;
        std::vector<SDL_Texture*> pages;
        std::vector<int> page_w;
        std::vector<Cell> cells;    // one per frame
    };
    // Plain, mirrored (software only), white, white mirrored; the white
    // atlases only where the renderer cannot copy a frame into a texture.
    struct SpriteEntry {
        Atlas variant[4];
        bool ahead = false;   // installed ahead for the coming scene: the next flush() keeps it
    };
    struct WhiteFrame { SDL_Texture* texture = nullptr; SDL_Rect src{0, 0, 0, 0}; };
    struct BackgroundEntry {
        bool tried = false;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        SDL_Texture* scaled = nullptr;
        float sx = 0, sy = 0;
        int sw = 0, sh = 0;
        bool ahead = false;   // as SpriteEntry::ahead
        bool plain_gone = false;   // texture let go while `scaled` stands; w, h still its size
    };

    // Painting (any thread) and uploading (the renderer's thread) of an atlas.
    struct PaintedPage { std::vector<uint32_t> px; int w = 0, h = 0; };
    struct PaintedAtlas { std::vector<Cell> cells; std::vector<PaintedPage> pages; };
    PaintedAtlas paint(const rt::SpriteDef& def) const;
    // Whether make() has anything to paint for the item.
    bool needs_making(const WarmItem& it);
    struct Painted {
        WarmItem item;
        PaintedAtlas atlas, mirrored;
        rt::Image image;
        // A background's copy at the scale asked, where it pays: its own
        // texture, locked for the worker to stretch into (`into`, `pitch`;
        // sw x sh), and whether it did.
        SDL_Texture* locked = nullptr;
        void* into = nullptr;
        int pitch = 0, sw = 0, sh = 0;
        bool stretched = false;
    };
    void install_ahead();
    void install_painted(Painted& p);
    // The size a background is kept at sx, sy, or false where it is not.
    bool scaled_size(int w, int h, float sx, float sy, int& sw, int& sh) const;
    static PaintedAtlas mirror(const PaintedAtlas& plain);
    void install(PaintedAtlas&& painted, Atlas& out);
    void make_white(const rt::SpriteDef& def, SpriteEntry& e, bool mirrored);
    bool white_frame(rt::SpriteId id, const rt::SpriteDef& def, int frame, bool mirrored, FrameRef& out);
    static void paint_background(const rt::BackgroundDef& def, rt::Image& img);
    void install_background(rt::Image& img, BackgroundEntry& b);
    SpriteEntry& entry(rt::SpriteId id);
    SDL_Texture* upload(const std::vector<uint32_t>& px, int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* target(int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888);
    void copy_whole(const FrameRef& fr, rt::SpriteId id, int frame);
    SDL_Texture* flipped(const FrameRef& fr, rt::SpriteId id, int frame);
    static size_t atlas_bytes(const Atlas& a);
    static void drop(Atlas& a);
    void retire(Atlas& a);   // its pages to dropped_
    std::vector<SDL_Texture*> dropped_;

    SDL_Renderer* renderer_;
    const rt::Assets& assets_;
    int max_w_ = 4096, max_h_ = 4096;
    bool software_ = true;   // keep mirrored and scaled copies
    bool targets_ = true;    // the renderer can draw into a texture
    uint32_t opaque_format_ = SDL_PIXELFORMAT_ARGB8888;   // backgrounds' textures; same colour bytes as ARGB8888
    bool mirrors_ = true;    // mirrored atlases, where software_
    bool mirror_atlas(bool mirrored) const { return mirrored && software_ && mirrors_; }
    std::vector<SpriteEntry> sprites_;
    std::vector<BackgroundEntry> backgrounds_;
    std::unordered_map<uint64_t, WhiteFrame> whites_;   // sprite, frame, mirrored
    // Poses drawn once at an output size, by sprite, frame, facing and size;
    // each kind is let go at a new scene, and when one passes its room the
    // least lately drawn half goes: letting all go at once made the next
    // frames make every pose on screen again together.
    struct KeptPoses {
        struct Kept { SDL_Texture* texture = nullptr; size_t bytes = 0; uint64_t used = 0; };
        std::unordered_map<uint64_t, Kept> textures;
        size_t bytes = 0;
        size_t room = 0;
        uint64_t clock = 0;   // counts finds: a pose's `used` is when it was last drawn
        SDL_Texture* find(uint64_t key);
        void make_room(size_t more);
        void drop();
        void retire(std::vector<SDL_Texture*>& to);   // drop(), the textures set aside
    };
    KeptPoses shadows_;   // black at an alpha (the key holds it too)
    KeptPoses sized_;     // stretched, untinted
    KeptPoses flipped_;   // a frame and its gutter flipped, unscaled
    void drop_shadows();
    // The key of a pose worth keeping at w x h, or 0 when it is not.
    uint64_t pose_key(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h) const;
    // A new w x h texture in `kept`, drawn into by `draw` on the renderer.
    template <class Draw>
    SDL_Texture* keep_pose(KeptPoses& kept, uint64_t key, int w, int h, Draw draw);
    int made_ = 0;
    std::vector<Painted> ahead_;   // the worker's until it is joined
    std::thread ahead_thread_;
    std::atomic<size_t> ahead_painted_{0};  // how many of ahead_ the worker has painted, in order
    // The backgrounds' locked textures are made after a present, once the
    // worker has painted a plain one to stretch (and its canvas is gone);
    // it waits for them, and stretches into them only then.
    std::atomic<bool> ahead_locks_ready_{false};
    std::atomic<bool> ahead_wants_locks_{false};   // the worker has painted a plain one to stretch
    void lock_ahead();
    bool ahead_waiting_ = false;   // listed, the worker not started yet
    void start_ahead();
    size_t ahead_next_ = 0;        // the first of ahead_ not installed yet
    bool ahead_mirrored_ = false;  // it painted the mirrored atlases too
    float ahead_sx_ = 1, ahead_sy_ = 1;
};

// Gives fully transparent pixels the colour of their opaque neighbours, so
// filtered edges fade to the sprite's own colour instead of to black.
void bleed_edges(std::vector<uint32_t>& px, int w, int h);

}  // namespace sdl
