/*
 * Turns each background into an opaque texture on demand and, on a software renderer that can draw
 * into textures, keeps one copy stretched to the last scale asked. background_at() returns that
 * copy when the scale matches; otherwise it gets the plain texture from background() and stretches
 * it. install() and install_ahead() fill the same entries from pixels painted beforehand. An entry
 * with plain_gone set counts as made though its plain texture is absent, and background() repaints
 * it when needed.
 */
#include "platform/sdl/backgrounds.h"

#include <algorithm>
#include <cmath>

namespace sdl {

void paint_background(const rt::BackgroundDef& def, rt::Image& img) {
    img.resize(std::max(1, def.w), std::max(1, def.h));
    if (def.paint) def.paint(img);
    // The painter gets the image by reference and may change its size, so it is checked again: an
    // upload of w by h pixels must not read past a short buffer.
    if (img.w < 1 || img.h < 1 || img.px.size() < size_t(img.w) * img.h) img.resize(1, 1);
}

Backgrounds::Entry& Backgrounds::entry(rt::BackgroundId id) {
    if (int(backgrounds_.size()) <= id) backgrounds_.resize(size_t(id) + 1);
    return backgrounds_[size_t(id)];
}

bool Backgrounds::needs_making(rt::BackgroundId id) const {
    // An entry with plain_gone set is still `tried`, so a warm-up does not repaint what its scaled
    // copy covers.
    return !(int(backgrounds_.size()) > id && backgrounds_[size_t(id)].tried);
}

bool Backgrounds::scaled_size(int w, int h, float sx, float sy, int& sw, int& sh) const {
    if (!dev_.software || !dev_.targets || (sx == 1 && sy == 1) || sx <= 0 || sy <= 0) return false;
    // One pixel more than the scaled tile: neighbours placed on whole pixels
    // overlap by a pixel instead of leaving a seam.
    sw = int(std::ceil(float(w) * sx)) + 1;
    sh = int(std::ceil(float(h) * sy)) + 1;
    // At 1.5 a tile 320 wide needs 480 + 1 = 481. Where the device's limit refuses the size, sw
    // and sh have been written all the same.
    return sw <= dev_.max_w && sh <= dev_.max_h;
}

void Backgrounds::install(rt::Image& img, Entry& b) {
    // Set before the upload is known to work: a null texture is then returned at each draw instead
    // of being painted again.
    b.tried = true;
    b.texture = dev_.upload(img.px, img.w, img.h, dev_.opaque_format);
    if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    b.w = img.w;
    b.h = img.h;
}

void Backgrounds::install(rt::BackgroundId id, rt::Image& img) { install(img, entry(id)); }

void Backgrounds::install_ahead(rt::BackgroundId id, rt::Image& img, SDL_Texture* locked, bool stretched, float sx,
                                float sy, int sw, int sh) {
    Entry& b = entry(id);
    // `locked` is taken over in either branch, kept as the scaled copy or destroyed, so the caller
    // must not use it afterwards. It is turned down if the worker did not finish stretching or a
    // copy at exactly this scale stands.
    if (locked && stretched && !(b.scaled && b.sx == sx && b.sy == sy)) {
        if (!b.tried) {
            b.tried = b.plain_gone = true;  // drawn at this scale, only the scaled copy is needed
            b.w = img.w;
            b.h = img.h;
        }
        if (b.scaled) SDL_DestroyTexture(b.scaled);
        SDL_SetTextureScaleMode(locked, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(locked, SDL_BLENDMODE_NONE);
        b.scaled = locked;
        b.sx = sx;
        b.sy = sy;
        b.sw = sw;
        b.sh = sh;
    } else {
        if (locked) SDL_DestroyTexture(locked);
        if (!b.tried) install(img, b);
    }
    b.ahead = true;
}

SDL_Texture* Backgrounds::background(rt::BackgroundId id, int& w, int& h) {
    const rt::BackgroundDef* def = assets_.background_def(id);
    if (!def) return nullptr;
    Entry& b = entry(id);
    // Let go while its scaled copy stood; another scale needs it again.
    if (!b.tried || b.plain_gone) {
        rt::Image img;
        paint_background(*def, img);
        install(img, b);
        // install() leaves this flag alone; still set, it would have the background painted at
        // every call.
        b.plain_gone = false;
    }
    w = b.w;
    h = b.h;
    return b.texture;
}

bool Backgrounds::background_size(rt::BackgroundId id, int& w, int& h) {
    // Answers from the stored size, since background() would repaint the whole picture just to
    // measure it.
    if (int(backgrounds_.size()) > id && id >= 0 && backgrounds_[size_t(id)].plain_gone) {
        w = backgrounds_[size_t(id)].w;
        h = backgrounds_[size_t(id)].h;
        return true;
    }
    return background(id, w, h) != nullptr;
}

SDL_Texture* Backgrounds::background_at(rt::BackgroundId id, float sx, float sy, int& w, int& h, bool* scaled) {
    if (scaled) *scaled = false;
    const bool scales = dev_.software && dev_.targets && !(sx == 1 && sy == 1) && sx > 0 && sy > 0;
    if (scales && int(backgrounds_.size()) > id && id >= 0) {
        Entry& b = backgrounds_[size_t(id)];
        // The scales are compared exactly, so the slightest change makes a new copy. w and h then
        // give the copy's size, not the art's, and `scaled` tells the caller which it got.
        if (b.tried && b.scaled && b.sx == sx && b.sy == sy) {
            w = b.sw;
            h = b.sh;
            if (scaled) *scaled = true;
            return b.scaled;
        }
    }
    SDL_Texture* plain = background(id, w, h);
    if (!plain || !scales) return plain;
    // Looked up only now, because background() may have grown the vector and moved its entries.
    Entry& b = backgrounds_[size_t(id)];
    // The copy at the old scale goes before the new size is checked; if no new one can be made,
    // the plain texture is returned with its own size.
    if (b.scaled) SDL_DestroyTexture(b.scaled);
    b.scaled = nullptr;
    int sw = 0, sh = 0;
    if (!scaled_size(b.w, b.h, sx, sy, sw, sh)) return plain;
    SDL_Texture* t = dev_.target(sw, sh, dev_.opaque_format);
    if (!t) return plain;
    SDL_Renderer* renderer = dev_.renderer;
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, t);
    // A tint left on the plain texture would otherwise be fixed into the copy.
    SDL_SetTextureColorMod(plain, 255, 255, 255);
    SDL_SetTextureAlphaMod(plain, 255);
    SDL_RenderCopy(renderer, plain, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, was);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    b.scaled = t;
    b.sx = sx;
    b.sy = sy;
    b.sw = w = sw;
    b.sh = h = sh;
    if (scaled) *scaled = true;
    return t;
}

void Backgrounds::retire(Entry& b) {
    dev_.set_aside(b.texture);
    dev_.set_aside(b.scaled);
    b = Entry{};
}

// A background drawn from its scaled copy needs no plain one; one not drawn, neither.
void Backgrounds::let_undrawn_go(const std::vector<WarmItem>& drawn) {
    std::vector<bool> drawn_bg(backgrounds_.size(), false);
    for (const WarmItem& it : drawn)
        if (it.background && it.id >= 0 && size_t(it.id) < drawn_bg.size()) drawn_bg[size_t(it.id)] = true;
    for (size_t id = 0; id < backgrounds_.size(); ++id) {
        Entry& b = backgrounds_[id];
        if (!drawn_bg[id]) {
            retire(b);
        } else if (b.scaled && b.texture) {
            dev_.set_aside(b.texture);
            b.texture = nullptr;
            b.plain_gone = true;
        }
    }
}

void Backgrounds::flush(bool keep_ahead) {
    for (Entry& b : backgrounds_) {
        const bool ahead = b.ahead;
        // Cleared even when honoured, so being installed ahead saves a background from a single
        // flush().
        b.ahead = false;
        if (ahead && keep_ahead) continue;
        retire(b);
    }
    // Nothing kept: the vector goes too.
    if (std::none_of(backgrounds_.begin(), backgrounds_.end(), [](const Entry& b) { return b.tried; }))
        backgrounds_.clear();
}

void Backgrounds::add_usage(TextureUsage& u) const {
    for (const Entry& b : backgrounds_) {
        u.backgrounds += texture_bytes(b.texture);
        u.scaled_backgrounds += texture_bytes(b.scaled);
    }
}

}  // namespace sdl
