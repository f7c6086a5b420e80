// backgrounds.h - each background as one opaque texture and, on the software
// renderer, a copy already at the output's scale.
//
// Owns both textures of every background, made in the output's own pixel
// format where it shares the art's colour bytes (copied as memory, not
// converted pixel by pixel). The scaled copy is one pixel larger each way,
// so neighbours placed on whole pixels overlap instead of leaving a seam;
// with it a frame copies the field instead of stretching it. Lets go at
// flush() of all but those installed ahead, in let_undrawn_go() of those not
// drawn and the plain texture of one drawn from its scaled copy (painted
// again only if another scale asks). The renderer's thread; the worker
// painting ahead calls only paint_background() and stretches into a texture
// locked for it.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/sdl/texture_device.h"
#include "runtime/assets.h"

namespace sdl {

// The background painted at its size (at least a pixel), on any thread.
void paint_background(const rt::BackgroundDef& def, rt::Image& img);

class Backgrounds {
public:
    Backgrounds(TextureDevice& device, const rt::Assets& assets) : dev_(device), assets_(assets) {}
    Backgrounds(const Backgrounds&) = delete;
    Backgrounds& operator=(const Backgrounds&) = delete;

    SDL_Texture* background(rt::BackgroundId id, int& w, int& h);
    bool background_size(rt::BackgroundId id, int& w, int& h);
    SDL_Texture* background_at(rt::BackgroundId id, float sx, float sy, int& w, int& h, bool* scaled);
    // The size a background is kept at sx, sy, or false where it is not.
    bool scaled_size(int w, int h, float sx, float sy, int& sw, int& sh) const;

    bool needs_making(rt::BackgroundId id) const;
    // A warm-up's painting made a texture.
    void install(rt::BackgroundId id, rt::Image& img);
    // What was painted ahead, where not made already: `locked`, where there
    // is one, is the copy at sx, sy (sw x sh), stretched into by the worker
    // if `stretched`. Kept by the next flush().
    void install_ahead(rt::BackgroundId id, rt::Image& img, SDL_Texture* locked, bool stretched, float sx, float sy,
                       int sw, int sh);

    void let_undrawn_go(const std::vector<WarmItem>& drawn);
    // Sets aside everything but what was installed ahead (which is kept
    // once) where keep_ahead.
    void flush(bool keep_ahead = true);
    void add_usage(TextureUsage& u) const;

private:
    struct Entry {
        bool tried = false;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        SDL_Texture* scaled = nullptr;
        float sx = 0, sy = 0;
        int sw = 0, sh = 0;
        bool ahead = false;       // installed ahead for the coming scene: the next flush() keeps it
        bool plain_gone = false;  // texture let go while `scaled` stands; w, h still its size
    };
    Entry& entry(rt::BackgroundId id);
    void install(rt::Image& img, Entry& b);
    void retire(Entry& b);  // both textures set aside

    TextureDevice& dev_;
    const rt::Assets& assets_;
    std::vector<Entry> backgrounds_;
};

}  // namespace sdl
