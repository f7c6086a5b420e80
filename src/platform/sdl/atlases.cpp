/*
 * Hands out sprite frames as textures, making an atlas when it is first asked for and keeping it
 * by sprite id. A draw enters through frame(), which settles the facing and the variant, has
 * plain() or make_white() fill that variant if it is untried, and returns a page, a source
 * rectangle and an offset. A flash goes to white_frame() first, which whitens a single cell and
 * caches it in whites_. `tried` is set even where an upload fails, so a failure is not painted
 * again at each draw. Textures leave through drop(), which destroys them, or are set aside with
 * the device by retire() and let_flashes_go().
 */
#include "platform/sdl/atlases.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sdl {

namespace {
// Atlases up to this size stay when a scene no longer draws them: they cost
// little to keep and would cost a pause to paint again mid-scene.
constexpr size_t kKeepBytes = 512 * 1024;

// `from` of src copied into the whole of `to`, then white added, which
// leaves alpha alone: white where the sprite shows, at its own alpha.
void whiten_into(SDL_Renderer* renderer, SDL_Texture* src, const SDL_Rect* from, SDL_Texture* to) {
    // The target in use is put back at the end: a flash can be whitened in the middle of a scene,
    // and later draws must not land in the small texture.
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, to);
    // Without blending the copy replaces what the new texture holds, alpha included. The mods are
    // reset because a tint left by an earlier draw would carry into the copy, and alpha would come
    // out too low.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    SDL_RenderCopy(renderer, src, from, nullptr);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
    // Each colour sum stops at 255, so 0x80C82800 becomes 0x80FFFFFF; clear pixels turn white too,
    // still at alpha 0.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer, was);
    SDL_SetTextureBlendMode(to, SDL_BLENDMODE_BLEND);
}
}  // namespace

// Expects an id of zero or more. Growing may move the entries, so a reference from here holds only
// until a call with a higher id.
Atlases::SpriteEntry& Atlases::entry(rt::SpriteId id) {
    if (int(sprites_.size()) <= id) sprites_.resize(size_t(id) + 1);
    return sprites_[size_t(id)];
}

bool Atlases::needs_making(rt::SpriteId id) {
    // Both facings on the software renderer: a player turns any time.
    const SpriteEntry& e = entry(id);
    // Asks what was tried, not what succeeded: a sprite whose upload failed counts as made. Where
    // no mirrored atlases are kept, the plain one alone decides.
    return !(e.variant[0].tried && (!mirror_atlas(true) || e.variant[1].tried));
}

void Atlases::install(PaintedAtlas&& painted, Atlas& a) {
    // Frees the pages of an atlas being replaced, which would otherwise leak.
    drop(a);
    a.tried = true;
    a.cells = std::move(painted.cells);
    for (PaintedPage& page : painted.pages) {
        SDL_Texture* t = dev_.upload(page.px, page.w, page.h);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // A failed upload goes in as null, because cells name their page by index: left out, page
        // 1 would slide into the place of page 0. frame() tests for the null.
        a.pages.push_back(t);
        a.page_w.push_back(page.w);
    }
}

void Atlases::install(rt::SpriteId id, PaintedAtlas&& plain, PaintedAtlas&& mirrored) {
    SpriteEntry& e = entry(id);
    install(std::move(plain), e.variant[0]);
    if (mirror_atlas(true)) install(std::move(mirrored), e.variant[1]);
}

// Made already, it is kept as it is.
void Atlases::install_ahead(rt::SpriteId id, PaintedAtlas&& plain, PaintedAtlas&& mirrored, bool mirrored_painted) {
    SpriteEntry& e = entry(id);
    if (!e.variant[0].tried) install(std::move(plain), e.variant[0]);
    // Where the mirrored pixels were not painted the variant stays untried, so plain() makes it on
    // first use; installing the empty atlas would mark it done with no frames.
    if (mirrored_painted && mirror_atlas(true) && !e.variant[1].tried) install(std::move(mirrored), e.variant[1]);
    // Set even when nothing was installed, so an atlas that stood already also outlives the next
    // flush().
    e.ahead = true;
}

Atlases::Atlas& Atlases::plain(const rt::SpriteDef& def, SpriteEntry& e, bool mirrored) {
    Atlas& a = e.variant[mirrored ? 1 : 0];
    if (!a.tried) {
        PaintedAtlas painted = paint(def);
        if (mirrored) install(mirrored_atlas(painted), a);
        else install(std::move(painted), a);
    }
    return a;
}

// White where the sprite shows, its own alpha: whitened from the plain pages
// on the renderer, or painted where the renderer cannot draw into a texture.
void Atlases::make_white(const rt::SpriteDef& def, SpriteEntry& e, bool mirrored) {
    Atlas& out = e.variant[mirrored ? 3 : 2];
    out.tried = true;
    // Paints the plain atlas first if need be. `out` stays valid meanwhile, being another element
    // of the same fixed array.
    Atlas& from = plain(def, e, mirrored);
    // The cells serve unchanged, since each white page has the size and layout of its source.
    out.cells = from.cells;
    out.page_w = from.page_w;
    bool ok = dev_.targets;
    for (SDL_Texture* src : from.pages) {
        int w = 0, h = 0;
        SDL_Texture* t = ok && src && SDL_QueryTexture(src, nullptr, nullptr, &w, &h) == 0 ? dev_.target(w, h)
                                                                                           : nullptr;
        // One page that cannot be made gives up the whole set; drop() below frees those already
        // whitened, and all are painted instead.
        if (!t) {
            ok = false;
            break;
        }
        whiten_into(dev_.renderer, src, nullptr, t);
        out.pages.push_back(t);
    }
    if (ok) return;
    drop(out);
    out.tried = true;
    PaintedAtlas white = paint(def);
    for (PaintedPage& pg : white.pages)
        for (uint32_t& p : pg.px) p = (p & 0xFF000000u) | 0x00FFFFFFu;
    if (mirrored) white = mirrored_atlas(white);
    install(std::move(white), out);
}

void Atlases::make_white_atlases(const std::vector<WarmItem>& items) {
    for (const WarmItem& it : items) {
        if (it.background || !it.silhouette) continue;
        const rt::SpriteDef* def = assets_.sprite_def(it.id);
        if (!def) continue;
        SpriteEntry& e = entry(it.id);
        // Where mirrored atlases are not kept, a mirrored flash reads the unmirrored white atlas
        // and is flipped when drawn.
        const bool m = mirror_atlas(it.mirrored);
        if (!e.variant[m ? 3 : 2].tried) make_white(*def, e, m);
    }
}

bool Atlases::frame(rt::SpriteId id, int frame, bool silhouette, bool mirrored, FrameRef& out) {
    const rt::SpriteDef* def = assets_.sprite_def(id);
    if (!def) return false;
    SpriteEntry& e = entry(id);
    const bool mirror_atlas = this->mirror_atlas(mirrored);
    out.white = silhouette;
    // On failure this falls through to the whole white atlas. white_frame() looks up the same id
    // again, so `e` is not moved.
    if (silhouette && dev_.targets && white_frame(id, *def, frame, mirrored, out)) {
        out.flip_x = mirrored && !mirror_atlas;
        return true;
    }
    // Matches the order of SpriteEntry::variant: a silhouette with an atlas of its own facing
    // gives 2 | 1 = 3, an ordinary draw 0.
    const int v = (silhouette ? 2 : 0) | (mirror_atlas ? 1 : 0);
    Atlas& a = e.variant[v];
    if (!a.tried) {
        if (silhouette) make_white(*def, e, mirror_atlas);
        else plain(*def, e, mirror_atlas);
    }
    out.flip_x = mirrored && !mirror_atlas;
    if (a.cells.empty()) return false;
    const int frames = int(a.cells.size());
    // Wraps both ways: of 4 frames, 9 reads frame 1, and -1 gives (-1 + 4) % 4 = 3, the last.
    const AtlasCell& c = a.cells[size_t(((frame % frames) + frames) % frames)];
    if (c.src.w <= 0 || c.page >= int(a.pages.size()) || !a.pages[size_t(c.page)]) return false;
    out.texture = a.pages[size_t(c.page)];
    out.src = c.src;
    // dx belongs to the unmirrored frame in either atlas, so one sum serves a flipped draw and a
    // mirrored page: in a frame 32 wide, a cell 10 wide at 5 lands at 32 - 5 - 10 = 17.
    out.left = mirrored ? def->w - c.dx - c.src.w : c.dx;
    out.top = c.dy;
    return true;
}

// One frame's white silhouette: the plain frame and its gutter whitened into
// a small texture.
bool Atlases::white_frame(rt::SpriteId id, const rt::SpriteDef& def, int frame, bool mirrored, FrameRef& out) {
    const bool mirror_atlas = this->mirror_atlas(mirrored);
    Atlas& from = plain(def, entry(id), mirror_atlas);
    if (from.cells.empty()) return false;
    const int frames = int(from.cells.size());
    const int f = ((frame % frames) + frames) % frames;
    const AtlasCell& c = from.cells[size_t(f)];
    if (c.src.w <= 0 || c.page >= int(from.pages.size()) || !from.pages[size_t(c.page)]) return false;
    // The facing is in bit 0, the frame from bit 1, the sprite from bit 24: sprite 3, frame 5,
    // mirrored is 0x0300000B. Frames must stay below 2^23 to keep clear of the id, which
    // drop_big_unlisted() reads back.
    const uint64_t key = (uint64_t(uint32_t(id)) << 24) | (uint64_t(f) << 1) | (mirror_atlas ? 1 : 0);
    auto it = whites_.find(key);
    if (it == whites_.end()) {
        WhiteFrame w;
        // The gutter comes along so that filtering at the cell's edge fades into clear white. This
        // relies on the painter leaving kGutter pixels round each cell.
        const int tw = c.src.w + 2 * kGutter, th = c.src.h + 2 * kGutter;
        w.texture = dev_.target(tw, th);
        // Nothing is cached on failure, so the next flash tries again.
        if (!w.texture) return false;
        const SDL_Rect from_rect{c.src.x - kGutter, c.src.y - kGutter, tw, th};
        whiten_into(dev_.renderer, from.pages[size_t(c.page)], &from_rect, w.texture);
        w.src = SDL_Rect{kGutter, kGutter, c.src.w, c.src.h};
        it = whites_.emplace(key, w).first;
    }
    out.texture = it->second.texture;
    out.src = it->second.src;
    out.left = mirrored ? def.w - c.dx - c.src.w : c.dx;
    out.top = c.dy;
    return true;
}

void Atlases::drop_big_unlisted(const std::vector<WarmItem>& items) {
    std::vector<bool> listed(sprites_.size(), false);
    for (const WarmItem& it : items)
        if (!it.background && it.id >= 0 && size_t(it.id) < listed.size()) listed[size_t(it.id)] = true;
    for (size_t id = 0; id < sprites_.size(); ++id) {
        if (listed[id]) continue;
        // The four variants are weighed together, so four of 200 KB go although each is under the
        // limit; let_undrawn_go() weighs each atlas alone.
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
}

void Atlases::let_undrawn_go(const std::vector<WarmItem>& drawn) {
    // Which atlas each draw reads: a mirrored draw its own where there are
    // mirrored atlases, else the plain one, flipped.
    std::vector<std::array<bool, 2>> used(sprites_.size(), {false, false});
    for (const WarmItem& it : drawn)
        if (!it.background && it.id >= 0 && size_t(it.id) < used.size())
            used[size_t(it.id)][mirror_atlas(it.mirrored) ? 1 : 0] = true;
    for (size_t id = 0; id < sprites_.size(); ++id)
        for (int v = 0; v < 2; ++v) {
            // Only the two plain facings are looked at; white atlases stay. One retired is untried
            // again, and a later draw repaints it.
            Atlas& a = sprites_[id].variant[v];
            if (!used[id][size_t(v)] && atlas_bytes(a) > kKeepBytes) retire(a);
        }
}

void Atlases::flush(bool keep_ahead) {
    for (SpriteEntry& s : sprites_) {
        // The mark is cleared whether or not it is honoured, so it protects a sprite through one
        // flush() only.
        const bool ahead = s.ahead;
        s.ahead = false;
        if (ahead && keep_ahead) continue;
        for (Atlas& a : s.variant) retire(a);
    }
    // Flashes go even for sprites that are kept; white_frame() makes them again from the plain
    // pages.
    let_flashes_go();
    // Nothing kept: the vector goes too.
    if (std::none_of(sprites_.begin(), sprites_.end(), [](const SpriteEntry& e) { return e.variant[0].tried; }))
        sprites_.clear();
}

void Atlases::let_flashes_go() {
    for (auto& [key, w] : whites_) dev_.set_aside(w.texture);
    whites_.clear();
}

void Atlases::drop(Atlas& a) {
    for (SDL_Texture* t : a.pages)
        if (t) SDL_DestroyTexture(t);
    // Clears `tried` as well, so the next use makes the atlas anew.
    a = Atlas{};
}

void Atlases::retire(Atlas& a) {
    for (SDL_Texture* t : a.pages) dev_.set_aside(t);
    a = Atlas{};
}

size_t Atlases::atlas_bytes(const Atlas& a) {
    size_t n = 0;
    for (SDL_Texture* t : a.pages) n += texture_bytes(t);
    return n;
}

void Atlases::add_usage(TextureUsage& u) const {
    for (const SpriteEntry& s : sprites_) {
        u.plain += atlas_bytes(s.variant[0]);
        u.mirrored += atlas_bytes(s.variant[1]);
        u.white += atlas_bytes(s.variant[2]) + atlas_bytes(s.variant[3]);
    }
    // src leaves the gutter out, so it is added back on both sides, at four bytes a pixel.
    for (const auto& [key, w] : whites_) u.white += size_t(w.src.w + 2 * kGutter) * size_t(w.src.h + 2 * kGutter) * 4;
}

}  // namespace sdl
