// sdl_renderer.h - the game's drawing calls on an SDL_Renderer.
//
// begin_frame fits the given view into the output with its shape kept: the
// game picks a view of the display's own aspect, which fills it, and a window
// resized by hand to another shape shows the view letterboxed between black
// bars (pointer_map.h, which the pointer mapping shares). Everything else is
// scene coordinates mapped through that view. Sprites and backgrounds come from the texture cache,
// text from the font cache; shapes, thick lines and the ribbon trail are
// triangles. Colour modulation, opacity, mirroring and rotation are SDL's;
// SDL turns clockwise, the game counterclockwise, so angles change sign.
#pragma once
#include <SDL.h>

#include <functional>
#include <string>

#include "platform/sdl/font_cache.h"
#include "platform/sdl/geometry.h"
#include "platform/sdl/quad.h"
#include "platform/sdl/textures.h"
#include "runtime/renderer.h"

namespace sdl {

class Renderer : public rt::Renderer {
public:
    Renderer(SDL_Renderer* renderer, const rt::Assets& assets, std::string data_dir = "");

    void begin_frame(const rt::ViewRect& view) override;
    // Back to the whole output, so a read of the pixels (a screenshot) or
    // the next clear covers the bars too.
    void end_frame() override {
        settle();
        SDL_RenderSetViewport(renderer_, nullptr);
    }

    void sprite(const rt::SpriteDraw& d) override;
    void silhouette(const rt::SpriteDraw& d, rt::Color fill) override;
    void background(rt::BackgroundId bg, float x, float y) override;
    void rect(float x1, float y1, float x2, float y2, rt::Color c, float alpha, bool outline) override;
    void circle(float x, float y, float r, rt::Color c, float alpha, bool outline) override;
    void ellipse(float x1, float y1, float x2, float y2, rt::Color c, float alpha, bool outline) override;
    void line(float x1, float y1, float x2, float y2, float width, rt::Color c, float alpha) override;
    void text(const rt::TextDraw& d) override;
    void trail(const std::vector<rt::TrailPoint>& pts, float width, rt::Color c, float alpha) override;
    float text_width(rt::FontId font, const std::string& text) override;
    float text_height(rt::FontId font, const std::string& text) override;

    // Sets the textures up for frames of this view (what begin_frame does),
    // so art made ahead is made in the variants those frames draw.
    void plan_for(const rt::ViewRect& view);
    // Makes the backgrounds in items at the scale a frame of this view draws them.
    void prepare_backgrounds(const rt::ViewRect& view, const std::vector<TextureCache::WarmItem>& items);
    // Drops every texture; they are made again when next drawn.
    void release_textures();
    // The game's own letting go: every texture but the glyphs and what was
    // installed ahead for the coming scene (TextureCache::flush), which that
    // scene draws first thing.
    void flush_textures() { textures_.flush(); }
    // TextureCache::paint_ahead, for frames of this view.
    void paint_ahead(const std::vector<TextureCache::WarmItem>& items, const rt::ViewRect& view);
    void set_log(std::function<void(const std::string&)> log) { fonts_.log = std::move(log); }

    // The surface an offscreen software renderer draws on, so translucent
    // fills can be blended there directly (blend.h) and backgrounds made in
    // its format; a window's renderer finds its window's own.
    void set_output(SDL_Surface* surface);

    SDL_Renderer* sdl() const { return renderer_; }
    const rt::ViewRect& view() const { return view_; }
    const Transform& transform() const { return t_; }
    TextureCache& textures() { return textures_; }
    const rt::Assets& assets() const { return assets_; }
    FontCache& fonts() { return fonts_; }
    // Bytes held in textures: sprites, backgrounds and glyph pages.
    size_t texture_bytes() const { return textures_.bytes() + fonts_.bytes(); }

private:
    void draw_frame(const rt::SpriteDraw& d, bool silhouette, rt::Color tint);
    void draw_turned(const FrameRef& fr, const SDL_FRect& dst, SDL_FPoint centre, int flip, float angle, rt::Color tint,
                     float alpha);
    // The turn drawn straight into the software output, where the frame's
    // texels can be read; false leaves it to SDL. `q` is in the viewport.
    bool turn_by_hand(const FrameRef& fr, Quad q, SDL_Color col);
    void flush_shape(bool opaque);
    // The frame's black clear, made before the first call that needs it.
    void settle();
    Transform transform_for(const rt::ViewRect& view) const;
    // The pixels the next call draws on, where they are ours to blend:
    // software, no texture as the target. Null elsewhere.
    SDL_Surface* output_pixels();

    SDL_Renderer* renderer_;
    const rt::Assets& assets_;
    TextureCache textures_;
    FontCache fonts_;
    rt::ViewRect view_;
    Transform t_;
    Mesh shape_;
    bool clear_pending_ = false;
    bool crosses_port(const SDL_FRect& dst) const;
    bool barred_ = false;  // the view leaves bars at the output's edges
    SDL_Surface* output_ = nullptr;
};

}  // namespace sdl
