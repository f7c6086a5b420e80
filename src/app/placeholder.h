// placeholder.h - something to look at in the opening scene until the menus exist.
//
// A field-green backdrop with mown stripes, the title, "Touch to play", a
// line of accented letters (so every font's fallback shows at a glance) and
// a ball bouncing across. It does nothing when touched. App places it when
// AppConfig::placeholder is set; nothing else depends on it.
#pragma once
#include "runtime/entity.h"
#include "runtime/world.h"

namespace app {

struct obj_Placeholder : rt::Entity {
    RT_KIND(obj_Placeholder, rt::Entity)

    void on_create() override;
    void on_update() override;
    void on_draw_background(rt::Renderer& r) override;
    void on_draw(rt::Renderer& r) override;

    rt::FontId title_font = rt::kNone, caption_font = rt::kNone;
    rt::SpriteId ball = rt::kNone;
    double ball_x = 0, ball_y = 0, ball_vx = 5, ball_vy = 0, ball_angle = 0;
    long age = 0;
};

// Adds obj_Placeholder to what the scene at this index places.
void add_placeholder(rt::World& world, int scene_index);

}  // namespace app
