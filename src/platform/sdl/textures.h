// textures.h - the textures the renderer draws, made from the painted art on
// first use or ahead of it.
//
// The face the renderer talks to; the parts behind it keep the textures:
// atlases.h (each sprite's frames, in each facing, and a flash's white
// frames), kept_poses.h (poses drawn once at their output size: shadows,
// stretched sprites, flipped frames), backgrounds.h (each background, and
// its copy at the output's scale), painting_ahead.h (the next scene's art,
// painted on a worker) and texture_device.h (what the renderer can do, and
// the textures let go but not destroyed yet). Here a scene's warm-up paints
// its list on every core, and the game's letting go reaches every part. The
// renderer's thread only; why each part keeps what it keeps is in
// docs/decisions-perf.md.
#pragma once
#include <SDL.h>

#include <vector>

#include "platform/sdl/atlas_painting.h"
#include "platform/sdl/atlases.h"
#include "platform/sdl/backgrounds.h"
#include "platform/sdl/kept_poses.h"
#include "platform/sdl/painting_ahead.h"
#include "platform/sdl/texture_device.h"
#include "runtime/assets.h"

namespace sdl {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, const rt::Assets& assets);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // False when the sprite is unknown, could not be made, or the frame is empty.
    bool frame(rt::SpriteId id, int frame, bool silhouette, bool mirrored, FrameRef& out) {
        return atlases_.frame(id, frame, silhouette, mirrored, out);
    }
    // On the software renderer, the frame already drawn black at alpha and
    // w x h output pixels, to copy pixel for pixel: a player's shadow is a
    // squashed, half-clear silhouette, and stretching and tinting it at
    // every draw costs that renderer four times a plain copy. Null where
    // there is nothing to gain (a GPU) or it cannot be made.
    SDL_Texture* shadow(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h, Uint8 alpha) {
        return poses_.shadow(fr, id, frame, mirrored, w, h, alpha);
    }
    // On the software renderer, the frame already stretched to w x h output
    // pixels, untinted, to copy pixel for pixel with the draw's tint: the
    // very stretch SDL makes into a scratch surface at every scaled draw.
    // Null where there is nothing to gain or it would not pay to keep.
    SDL_Texture* at_size(const FrameRef& fr, rt::SpriteId id, int frame, bool mirrored, int w, int h) {
        return poses_.at_size(fr, id, frame, mirrored, w, h);
    }
    // Where there is no mirrored atlas, a frame drawn mirrored but copied as
    // it is (too big to keep at its size) is copied from a flipped copy of
    // that frame alone, kept like the poses; fr is then unflipped. False
    // where there is nothing to do or it cannot be made.
    bool unflip(FrameRef& fr, rt::SpriteId id, int frame) { return poses_.unflip(fr, id, frame); }
    SDL_Texture* background(rt::BackgroundId id, int& w, int& h) { return backgrounds_.background(id, w, h); }
    // The background's size in scene pixels, made if never tried; false
    // where it cannot be had.
    bool background_size(rt::BackgroundId id, int& w, int& h) { return backgrounds_.background_size(id, w, h); }
    // The background at sx, sy output pixels per scene pixel, as a w x h
    // texture to copy pixel for pixel (*scaled true); the plain one where
    // scaling is free. A plain texture let go beside its scaled copy is
    // painted again only when another scale asks for it.
    SDL_Texture* background_at(rt::BackgroundId id, float sx, float sy, int& w, int& h, bool* scaled = nullptr) {
        return backgrounds_.background_at(id, sx, sy, w, h, scaled);
    }
    void clear();

    // What a frame is about to draw. warm() paints whatever of it is not made
    // yet on worker threads (painters are pure functions of their frame), in
    // both facings on the software renderer, and uploads it here, so a new
    // scene doesn't stall its first frame (or a later one, when a player
    // turns) for the second or so that painting a match's art takes on one
    // core. Large atlases the frame does not draw are let go: the teams of
    // the last match are not kept for ever.
    using WarmItem = sdl::WarmItem;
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
    void paint_ahead(const std::vector<WarmItem>& items, float sx = 1, float sy = 1) { ahead_.list(items, sx, sy); }
    // Turns what the worker has painted so far into textures until
    // `seconds` have gone (one at least, if any is painted): meant for the
    // idle time after a present. What is installed so, or found made
    // already, outlives the next flush(). True while some of it is left.
    bool install_ahead_some(double seconds) { return ahead_.install_some(seconds); }
    // The game's own letting go of its textures: everything but what was
    // installed ahead for the scene to come, which that scene draws first
    // thing. clear() lets everything go (a lost device).
    void flush();
    // What flush() let go is destroyed here, until `seconds` have gone (one
    // at least): meant for the idle time after a present. True while some
    // is left.
    bool let_dropped_go(double seconds) { return dev_.let_dropped_go(seconds); }
    // Lets go of each large atlas in each facing that `drawn` (a frame's
    // images) does not draw: a still picture (a match under its result)
    // needs the facing each player stands in, not both. Backgrounds it does
    // not draw go, and the plain copy of one drawn from its scaled copy.
    void let_undrawn_go(const std::vector<WarmItem>& drawn);
    // Lets every kept pose and flash go (they are made again as drawn):
    // room for what paint_ahead holds while the scene still draws.
    // What goes is set aside for let_dropped_go(), as flush() does.
    void let_kept_poses_go();
    int textures_made() const { return dev_.made; }
    // Drawing in software (mirrored and scaled copies are worth keeping).
    bool software() const { return dev_.software; }
    // The output's pixel format, told once it is known: backgrounds are
    // opaque, and made in the output's own format they are copied as memory
    // instead of converted pixel by pixel. Only the 32-bit formats that share
    // ARGB8888's colour bytes are taken; the art is painted in that layout.
    void set_output_format(uint32_t format);
    // Whether mirrored draws on the software renderer get an atlas of their
    // own: worth it only where frames are copied as they are (an unscaled
    // output); at any other scale the kept poses flip as they stretch.
    void keep_mirrored(bool on) { atlases_.keep_mirrored(on); }
    // What the textures really take: 4 bytes a pixel of every page made.
    size_t bytes() const;
    // The same, by what they hold.
    using Usage = TextureUsage;
    Usage usage() const;

private:
    const rt::Assets& assets_;
    TextureDevice dev_;
    Atlases atlases_;
    Backgrounds backgrounds_;
    KeptPoses poses_;
    PaintingAhead ahead_;  // last: its worker is joined before the rest goes
};

}  // namespace sdl
