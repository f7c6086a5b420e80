/*
 * Installs an animated title screen into one scene by wrapping that scene's place callback. The
 * entity looks up its fonts and ball sprite once, moves the ball one step per update, and draws
 * from those fields without changing them. Every position is worked out from the visible
 * rectangle, so the picture follows the view.
 */
#include "app/placeholder.h"

#include <cmath>

#include "runtime/renderer.h"

namespace app {

namespace {
constexpr rt::Color kGrassDark = 0x1C5226;
constexpr rt::Color kGrassLight = 0x23602E;
constexpr const char* kAccents = "\xC3\x89\xC3\xAA\xC3\xA8\xC3\xA0\xC3\xA7 \xC3\xB1 \xC2\xA1\xC2\xBF \xC3\xAB\xC3\xAF \xC3\xB4";

// With the view disabled, the whole scene counts as the visible area.
rt::ViewRect shown(rt::World& w) {
    const rt::View& v = w.view();
    if (v.enabled) return {v.x, v.y, v.w, v.h};
    return {0, 0, float(w.scene_width()), float(w.scene_height())};
}
}  // namespace

void obj_Placeholder::on_create() {
    title_font = world->assets.font("fnt_Noisy");
    caption_font = world->assets.font("fnt_Bebas");
    ball = world->assets.sprite("spr_RugbyBall");
    rt::ViewRect v = shown(*world);
    ball_x = v.x + 80;
    ball_y = v.y + v.h * 0.45;
}

// Motion is counted in updates, not seconds. After a bounce the ball climbs for 24 updates, about
// 129 pixels, before 0.45 a step turns it round.
void obj_Placeholder::on_update() {
    ++age;
    rt::ViewRect v = shown(*world);
    // A ball bouncing on the grass line under the title.
    double floor_y = v.y + v.h * 0.52;
    ball_vy += 0.45;
    ball_x += ball_vx;
    ball_y += ball_vy;
    if (ball_y > floor_y) {
        ball_y = floor_y;
        ball_vy = -11;
    }
    // The ball overshoots the 40-pixel margin by at most one 5-pixel step, so the next step brings
    // it back to the limit and the direction flips once.
    if (ball_x < v.x + 40 || ball_x > v.x + v.w - 40) ball_vx = -ball_vx;
    // Travelling right at 5 turns the ball by -10 degrees a step; fmod keeps the angle within one
    // turn either way.
    ball_angle = std::fmod(ball_angle - ball_vx * 2.0, 360.0);
}

void obj_Placeholder::on_draw_background(rt::Renderer& r) {
    rt::ViewRect v = shown(*world);
    r.rect(v.x, v.y, v.x + v.w, v.y + v.h, kGrassDark, 1, false);
    const float stripe = 80;
    // Light stripes start one width in and advance by two, leaving the dark base visible between
    // them.
    for (float sx = v.x + stripe; sx < v.x + v.w; sx += 2 * stripe)
        r.rect(sx, v.y, sx + stripe, v.y + v.h, kGrassLight, 1, false);
    r.line(v.x + v.w / 2, v.y, v.x + v.w / 2, v.y + v.h, 6, rt::kWhite, 0.6f);
}

void obj_Placeholder::on_draw(rt::Renderer& r) {
    rt::ViewRect v = shown(*world);
    float cx = v.x + v.w / 2;

    rt::TextDraw title;
    title.font = title_font;
    title.x = cx;
    title.y = v.y + v.h * 0.25f;
    title.text = "TRYLINE SEVENS";
    title.halign = rt::HAlign::Center;
    title.valign = rt::VAlign::Middle;
    title.scale = 1.6f;
    r.text(title);

    // Without the sprite, a plain ellipse with a lace line stands in; it moves but does not spin.
    if (ball != rt::kNone) {
        rt::SpriteDraw b;
        b.sprite = ball;
        b.x = float(ball_x);
        b.y = float(ball_y);
        b.angle = float(ball_angle);
        b.xscale = b.yscale = 1.5f;
        r.sprite(b);
    } else {
        r.ellipse(float(ball_x) - 22, float(ball_y) - 14, float(ball_x) + 22, float(ball_y) + 14, 0x8B4A1C, 1, false);
        r.line(float(ball_x) - 10, float(ball_y), float(ball_x) + 10, float(ball_y), 3, rt::kWhite, 1);
    }

    rt::TextDraw touch;
    touch.font = caption_font;
    touch.x = cx;
    touch.y = v.y + v.h * 0.68f;
    touch.text = "Touch to play";
    touch.halign = rt::HAlign::Center;
    touch.valign = rt::VAlign::Middle;
    touch.scale = 1.5f;
    // Alpha swings between 0.3 and 1.0, one pulse in about 79 updates.
    touch.alpha = 0.65f + 0.35f * float(std::sin(double(age) * 0.08));
    r.text(touch);

    // The copy keeps the caption's font and centring; scale and alpha are reset so this line does
    // not pulse.
    rt::TextDraw accents = touch;
    accents.y = v.y + v.h * 0.8f;
    accents.text = kAccents;
    accents.scale = 1;
    accents.alpha = 1;
    accents.color = rt::kYellow;
    r.text(accents);
}

void add_placeholder(rt::World& world, int scene_index) {
    if (scene_index < 0 || scene_index >= world.scene_count()) return;
    rt::SceneDef& def = world.scene_def(scene_index);
    // The earlier callback is copied before being replaced, so its entities are still created,
    // ahead of the placeholder. A second call for the same scene would add a second placeholder.
    auto before = def.place;
    def.place = [before](rt::World& w) {
        if (before) before(w);
        w.create<obj_Placeholder>(0, 0);
    };
}

}  // namespace app
