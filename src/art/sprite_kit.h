// sprite_kit.h - registering a painted sprite or background in one line.
//
// The painter draws on a Canvas of the sprite's size; the lambda stored in
// the registry makes that canvas and converts it only when the renderer asks
// for the pixels, so registering hundreds of sprites costs next to nothing.
// Painters must only capture small values: they outlive the registration.
#pragma once
#include <functional>
#include <string>

#include "art/raster.h"
#include "runtime/assets.h"

namespace art {

using FramePainter = std::function<void(int frame, Canvas& c)>;
using ScenePainter = std::function<void(Canvas& c)>;

inline void add_sprite(rt::Assets& assets, std::string name, int frames, int w, int h, float ox, float oy, rt::Box box,
                       FramePainter painter) {
    rt::SpriteDef d;
    d.name = std::move(name);
    d.frames = frames;
    d.w = w;
    d.h = h;
    d.ox = ox;
    d.oy = oy;
    d.box = box;
    d.paint = [w, h, painter = std::move(painter)](int frame, rt::Image& out) {
        Canvas c(w, h);
        painter(frame, c);
        c.to_image(out);
    };
    assets.add_sprite(std::move(d));
}

// A sprite whose origin is its centre and whose box is the whole image.
inline void add_centred(rt::Assets& assets, std::string name, int frames, int w, int h, FramePainter painter) {
    add_sprite(assets, std::move(name), frames, w, h, w / 2.0f, h / 2.0f, {0, 0, float(w), float(h)},
               std::move(painter));
}

inline void add_background(rt::Assets& assets, std::string name, int w, int h, ScenePainter painter) {
    rt::BackgroundDef d;
    d.name = std::move(name);
    d.w = w;
    d.h = h;
    d.paint = [w, h, painter = std::move(painter)](rt::Image& out) {
        Canvas c(w, h);
        painter(c);
        c.to_image(out);
    };
    assets.add_background(std::move(d));
}

// The image groups, each in its own file.
void register_player_images(rt::Assets& assets);
void register_field_images(rt::Assets& assets);
void register_hud_images(rt::Assets& assets);
void register_menu_images(rt::Assets& assets);
void register_flag_images(rt::Assets& assets);
void register_effect_images(rt::Assets& assets);
void register_backgrounds(rt::Assets& assets);
void register_map_image(rt::Assets& assets);
void register_logo_image(rt::Assets& assets);
void register_block_pictures(rt::Assets& assets);

}  // namespace art
