#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/blend.h"
#include "platform/sdl/pointer_map.h"
#include "platform/sdl/quad.h"

namespace sdl {

namespace {
Uint8 alpha_byte(float a) { return Uint8(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const rt::Assets& assets, std::string data_dir)
    : renderer_(renderer), assets_(assets), textures_(renderer, assets), fonts_(renderer, assets, std::move(data_dir)) {
    if (SDL_Surface* out = output_pixels()) textures_.set_output_format(out->format->format);
}

void Renderer::set_output(SDL_Surface* surface) {
    output_ = surface;
    if (surface) textures_.set_output_format(surface->format->format);
}

Transform Renderer::transform_for(const rt::ViewRect& view) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Transform t;
    t.vx = view.x;
    t.vy = view.y;
    // One scale both ways: the view keeps its shape, letterboxed if need be.
    const Letterbox box = fit_view(float(w), float(h), view.w, view.h);
    t.sx = t.sy = box.scale > 0 ? box.scale : 1;
    return t;
}

SDL_Surface* Renderer::output_pixels() {
    if (!textures_.software() || SDL_GetRenderTarget(renderer_)) return nullptr;
    if (output_) return output_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

void Renderer::prepare_backgrounds(const rt::ViewRect& view, const std::vector<TextureCache::WarmItem>& items) {
    const Transform t = transform_for(view);
    int w = 0, h = 0;
    for (const TextureCache::WarmItem& it : items)
        if (it.background) textures_.background_at(it.id, t.sx, t.sy, w, h);
}

void Renderer::paint_ahead(const std::vector<TextureCache::WarmItem>& items, const rt::ViewRect& view) {
    plan_for(view);
    const Transform t = transform_for(view);
    textures_.paint_ahead(items, t.sx, t.sy);
}

void Renderer::plan_for(const rt::ViewRect& view) {
    if (view.w <= 0 || view.h <= 0) return;  // a list drawn without a view says nothing
    const Transform t = transform_for(view);
    // Mirrored atlases pay only where frames are copied unscaled.
    textures_.keep_mirrored(t.sx == 1 && t.sy == 1);
}

void Renderer::begin_frame(const rt::ViewRect& view) {
    view_ = view;
    t_ = transform_for(view);
    plan_for(view);
    SDL_RenderSetViewport(renderer_, nullptr);
    // Cleared by the first call that draws: a field covering the whole
    // output overwrites every pixel, and clearing it first is a whole
    // frame's worth of writing for nothing.
    clear_pending_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Whole pixels, so the bars never bleed a seam into the picture; the
    // viewport also clips whatever reaches past the view.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Letterbox box = fit_view(float(w), float(h), view.w, view.h);
    const int x0 = int(std::lround(box.x)), y0 = int(std::lround(box.y));
    barred_ = x0 > 0 || y0 > 0;
    if (barred_) {
        SDL_Rect port{x0, y0, w - 2 * x0, h - 2 * y0};
        SDL_RenderSetViewport(renderer_, &port);
    }
}

bool Renderer::crosses_port(const SDL_FRect& dst) const {
    if (!barred_) return false;
    SDL_Rect port;
    SDL_RenderGetViewport(renderer_, &port);
    const int x = int(dst.x), y = int(dst.y), w = int(dst.w), h = int(dst.h);
    return x < 0 || y < 0 || x + w > port.w || y + h > port.h;
}

void Renderer::settle() {
    if (!clear_pending_) return;
    clear_pending_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::draw_frame(const rt::SpriteDraw& d, bool silhouette, rt::Color tint) {
    settle();
    if (d.xscale == 0 || d.yscale == 0 || d.alpha <= 0) return;
    const rt::SpriteDef* def = assets_.sprite_def(d.sprite);
    if (!def) return;
    const float ax = std::fabs(d.xscale), ay = std::fabs(d.yscale);
    // Skip what lies wholly outside the view: the field's fifty-odd turned
    // lines would each cost the software renderer a rotated copy.
    const float reach = std::hypot(std::max(def->ox, float(def->w) - def->ox) * ax,
                                   std::max(def->oy, float(def->h) - def->oy) * ay);
    if (d.x + reach < view_.x || d.x - reach > view_.x + view_.w || d.y + reach < view_.y ||
        d.y - reach > view_.y + view_.h)
        return;
    FrameRef fr;
    const bool mirrored = d.xscale < 0;
    // A black silhouette (a shadow) is the sprite itself with its colour taken away.
    if (silhouette && tint == rt::kBlack) silhouette = false;
    if (!textures_.frame(d.sprite, d.frame, silhouette, mirrored, fr)) return;
    // A mirrored frame keeps its origin where the unmirrored one had it.
    const float ox = d.xscale < 0 ? float(def->w) - def->ox : def->ox;
    const float oy = d.yscale < 0 ? float(def->h) - def->oy : def->oy;
    // Only the frame's visible box is stored; place it where it sits in the frame.
    const float left = float(fr.left);
    const float top = d.yscale < 0 ? float(def->h - fr.top - fr.src.h) : float(fr.top);
    SDL_FRect dst{(d.x - t_.vx - (ox - left) * ax) * t_.sx, (d.y - t_.vy - (oy - top) * ay) * t_.sy,
                  float(fr.src.w) * ax * t_.sx, float(fr.src.h) * ay * t_.sy};
    SDL_FPoint centre{(ox - left) * ax * t_.sx, (oy - top) * ay * t_.sy};
    // A mirrored atlas is already flipped left to right; otherwise SDL flips.
    int flip = (d.yscale < 0 ? SDL_FLIP_VERTICAL : 0) | (fr.flip_x ? SDL_FLIP_HORIZONTAL : 0);
    if (d.angle != 0) {
        draw_turned(fr, dst, centre, flip, d.angle, tint, d.alpha);
        return;
    }
    // A shadow, already drawn at its size, is copied pixel for pixel.
    const int w = int(dst.w), h = int(dst.h);
    // A kept pose is stretched (and flipped left to right, if it is) once.
    const bool upright = (flip & SDL_FLIP_VERTICAL) == 0;
    if (tint == rt::kBlack && upright && (w != fr.src.w || h != fr.src.h)) {
        if (SDL_Texture* shadow = textures_.shadow(fr, d.sprite, d.frame, mirrored, w, h, alpha_byte(d.alpha))) {
            SDL_SetTextureColorMod(shadow, 255, 255, 255);
            SDL_SetTextureAlphaMod(shadow, 255);
            SDL_RenderCopyF(renderer_, shadow, nullptr, &dst);
            return;
        }
    }
    // Any other stretch, kept at its size and copied with the draw's tint.
    // Not across a bar's edge, where SDL would clip the stretch itself.
    if (upright && (w != fr.src.w || h != fr.src.h) && !crosses_port(dst)) {
        if (SDL_Texture* sized = textures_.at_size(fr, d.sprite, d.frame, mirrored, w, h)) {
            SDL_SetTextureColorMod(sized, rt::red(tint), rt::green(tint), rt::blue(tint));
            SDL_SetTextureAlphaMod(sized, alpha_byte(d.alpha));
            SDL_RenderCopyF(renderer_, sized, nullptr, &dst);
            return;
        }
    }
    // Without a mirrored atlas, from the frame's own flipped copy.
    if (textures_.unflip(fr, d.sprite, d.frame)) flip &= ~SDL_FLIP_HORIZONTAL;
    SDL_SetTextureColorMod(fr.texture, rt::red(tint), rt::green(tint), rt::blue(tint));
    SDL_SetTextureAlphaMod(fr.texture, alpha_byte(d.alpha));
    // Unflipped, the plain copy: the software renderer's flipping copy makes
    // a temporary surface on every call, even for nothing to flip.
    if (flip == 0) SDL_RenderCopyF(renderer_, fr.texture, &fr.src, &dst);
    else SDL_RenderCopyExF(renderer_, fr.texture, &fr.src, &dst, 0, &centre, SDL_RendererFlip(flip));
}

// A turned sprite: on the software renderer's own output, blended by hand
// (quad.h); elsewhere as two textured triangles, since the software
// renderer's rotation makes a rotated copy of the image on every call.
void Renderer::draw_turned(const FrameRef& fr, const SDL_FRect& dst, SDL_FPoint centre, int flip, float angle,
                           rt::Color tint, float alpha) {
    const float px = dst.x + centre.x, py = dst.y + centre.y;
    const float c = std::cos(angle * float(M_PI) / 180.0f), s = std::sin(angle * float(M_PI) / 180.0f);
    // A corner of the drawn box, left or right and top or bottom, turned
    // counterclockwise on a screen whose y grows downward.
    auto at = [&](bool right, bool bottom) {
        const float lx = (right ? dst.w : 0) - centre.x, ly = (bottom ? dst.h : 0) - centre.y;
        return SDL_FPoint{px + lx * c + ly * s, py - lx * s + ly * c};
    };
    const SDL_Color col{rt::red(tint), rt::green(tint), rt::blue(tint), alpha_byte(alpha)};
    // The frame's first texel lands at the corner it is flipped to.
    const bool fx = (flip & SDL_FLIP_HORIZONTAL) != 0, fy = (flip & SDL_FLIP_VERTICAL) != 0;
    const SDL_FPoint o = at(fx, fy), across = at(!fx, fy), down = at(fx, !fy);
    if (turn_by_hand(fr, Quad{o, {across.x - o.x, across.y - o.y}, {down.x - o.x, down.y - o.y}}, col)) return;
    int tw = 1, th = 1;
    SDL_QueryTexture(fr.texture, nullptr, nullptr, &tw, &th);
    float u0 = float(fr.src.x) / tw, u1 = float(fr.src.x + fr.src.w) / tw;
    float v0 = float(fr.src.y) / th, v1 = float(fr.src.y + fr.src.h) / th;
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    const SDL_FPoint corner[4] = {at(false, false), at(true, false), at(true, true), at(false, true)};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corner[i], col, {us[i], vs[i]}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(fr.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(fr.texture, 255);
    SDL_RenderGeometry(renderer_, fr.texture, v, 4, idx, 6);
}

bool Renderer::turn_by_hand(const FrameRef& fr, Quad q, SDL_Color col) {
    SDL_Surface* out = output_pixels();
    Uint32 format = 0;
    if (!out || SDL_QueryTexture(fr.texture, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // What SDL's queue holds goes first; locking a texture it draws from
    // would flush it too.
    SDL_RenderFlush(renderer_);
    void* px = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(fr.texture, nullptr, &px, &pitch) != 0) return false;  // a static or target texture
    SDL_Rect port;
    SDL_RenderGetViewport(renderer_, &port);
    q.corner.x += float(port.x);
    q.corner.y += float(port.y);
    const bool drawn = blit_quad(out, port, Texels{static_cast<const uint32_t*>(px), pitch, fr.src}, q, col);
    SDL_UnlockTexture(fr.texture);
    return drawn;
}

void Renderer::sprite(const rt::SpriteDraw& d) { draw_frame(d, false, d.color); }

void Renderer::silhouette(const rt::SpriteDraw& d, rt::Color fill) { draw_frame(d, true, fill); }

void Renderer::background(rt::BackgroundId bg, float x, float y) {
    int w = 0, h = 0;
    if (!textures_.background_size(bg, w, h) || w <= 0 || h <= 0) {
        settle();
        return;
    }
    // Tiles already at the output's scale are copied pixel for pixel.
    int tw = 0, th = 0;
    bool scaled = false;
    SDL_Texture* tex = textures_.background_at(bg, t_.sx, t_.sy, tw, th, &scaled);
    if (!tex) {
        settle();
        return;
    }
    // Opaque tiles over the whole view; with no bars to black out, they
    // leave nothing of the clear. A GPU clears for nothing, and a tiled one
    // would rather clear than load the last frame.
    if (barred_ || !textures_.software()) settle();
    else clear_pending_ = false;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    // Tiles start on the grid through (x, y) and cover the whole view; whole
    // output pixels on both edges leave no seam between neighbours.
    float tx0 = x + std::floor((view_.x - x) / float(w)) * float(w);
    float ty0 = y + std::floor((view_.y - y) / float(h)) * float(h);
    for (float ty = ty0; ty < view_.y + view_.h; ty += float(h)) {
        const SDL_FPoint a0 = t_.map(0, ty), a1 = t_.map(0, ty + float(h));
        const int top = int(std::lround(a0.y)), bottom = int(std::lround(a1.y));
        for (float tx = tx0; tx < view_.x + view_.w; tx += float(w)) {
            const SDL_FPoint b0 = t_.map(tx, 0), b1 = t_.map(tx + float(w), 0);
            const int left = int(std::lround(b0.x)), right = int(std::lround(b1.x));
            SDL_Rect dst{left, top, scaled ? tw : right - left, scaled ? th : bottom - top};
            SDL_RenderCopy(renderer_, tex, nullptr, &dst);
        }
    }
}

void Renderer::flush_shape(bool opaque) {
    // Opaque shapes need no blending, and skipping it is several times faster
    // on the software renderer (a full-screen fill drops from ~4 ms to ~0.3).
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (!shape_.empty())
        SDL_RenderGeometry(renderer_, nullptr, shape_.vertices.data(), int(shape_.vertices.size()),
                           shape_.indices.data(), int(shape_.indices.size()));
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    shape_.clear();
}

void Renderer::rect(float x1, float y1, float x2, float y2, rt::Color c, float alpha, bool outline) {
    settle();
    if (alpha <= 0) return;
    SDL_Color col = sdl_color(c, alpha);
    if (outline) {
        shape_.clear();
        rect_outline(shape_, t_, x1, y1, x2, y2, col);
        flush_shape(col.a == 255);
        return;
    }
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    SDL_FPoint a = t_.map(x1, y1), b = t_.map(x2, y2);
    SDL_FRect r{a.x, a.y, b.x - a.x, b.y - a.y};
    if (col.a < 255) {
        if (SDL_Surface* out = output_pixels()) {
            // What SDL's queue holds goes first; then the rectangle SDL
            // would fill (its corner and size cut to whole pixels, at least
            // one each way), moved into the viewport and clipped by it.
            SDL_RenderFlush(renderer_);
            SDL_Rect port;
            SDL_RenderGetViewport(renderer_, &port);
            const SDL_Rect fill{int(r.x) + port.x, int(r.y) + port.y, std::max(int(r.w), 1), std::max(int(r.h), 1)};
            if (blend_fill(out, fill, port, col)) return;
        }
    }
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::circle(float x, float y, float r, rt::Color c, float alpha, bool outline) {
    ellipse(x - r, y - r, x + r, y + r, c, alpha, outline);
}

void Renderer::ellipse(float x1, float y1, float x2, float y2, rt::Color c, float alpha, bool outline) {
    settle();
    if (alpha <= 0) return;
    SDL_Color col = sdl_color(c, alpha);
    float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
    shape_.clear();
    if (outline) ring_ellipse(shape_, t_, cx, cy, rx, ry, col);
    else fill_ellipse(shape_, t_, cx, cy, rx, ry, col);
    flush_shape(col.a == 255);
}

void Renderer::line(float x1, float y1, float x2, float y2, float width, rt::Color c, float alpha) {
    settle();
    if (alpha <= 0) return;
    shape_.clear();
    SDL_Color col = sdl_color(c, alpha);
    thick_line(shape_, t_, x1, y1, x2, y2, width, col);
    flush_shape(col.a == 255);
}

void Renderer::trail(const std::vector<rt::TrailPoint>& pts, float width, rt::Color c, float alpha) {
    settle();
    if (alpha <= 0 || pts.size() < 2) return;
    shape_.clear();
    trail_strip(shape_, t_, pts, width, c, alpha);
    flush_shape(false);
}

void Renderer::text(const rt::TextDraw& d) {
    settle();
    fonts_.draw(d, t_);
}

float Renderer::text_width(rt::FontId font, const std::string& text) { return fonts_.width(font, text); }

float Renderer::text_height(rt::FontId font, const std::string& text) { return fonts_.height(font, text); }

void Renderer::release_textures() {
    textures_.clear();
    fonts_.clear();
}

}  // namespace sdl
