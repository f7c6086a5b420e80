// spawn_text.cpp - the one floating text of a scene.
//
// A second text while the first still rises takes the first one over: it
// jumps to the new point, shows the new words and starts its rise again, so
// two events in quick succession never stack unreadable texts.
#include <algorithm>

#include "effects/effects.h"
#include "game/game.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace effects {

void vfx_SpawnText::on_create() {
    start_x = x;
    start_y = y;
    depth = -(start_y + height);
}

void vfx_SpawnText::restart(double nx, double ny, std::string t, double h) {
    x = start_x = nx;
    y = start_y = ny;
    text = std::move(t);
    height = h;
    depth = -(start_y + height);
}

double vfx_SpawnText::opacity() const {
    if (height <= 0) return 0;
    return std::clamp((height - risen()) / height, 0.0, 1.0);
}

void vfx_SpawnText::on_update() {
    y -= Vy;
    if (risen() >= height) destroy();
}

// In the overlay pass, over the match's score panel and clock (which it
// would otherwise pass behind near the top of the view), and gone while a
// pause or a drill's result veils the field.
void vfx_SpawnText::on_draw_overlay(rt::Renderer& r) {
    rt::TextDraw d;
    d.font = world->assets.font("fnt_Noisy");
    d.x = float(x);
    d.y = float(y);
    d.text = text;
    d.color = rt::kOrange;
    d.alpha = float(opacity());
    // The rough orange face straight on grass or crowd reads only with the
    // labels' dark outline, and only this large on a phone at arm's length.
    d.outline = 4;
    d.outline_color = rt::kBlack;
    d.scale = float(kFloatingTextScale);
    d.halign = rt::HAlign::Center;
    d.valign = rt::VAlign::Bottom;
    r.text(d);
}

std::string floating_text(const game::GameState& s, int row, const std::optional<std::string>& extra) {
    std::string t = s.text(row);
    if (extra) t += " " + *extra;
    return t;
}

vfx_SpawnText* spawn_text(rt::World& w, double x, double y, int row, std::optional<std::string> extra, double height) {
    std::string t = floating_text(game::game_of(w).state, row, extra);
    if (auto* old = w.first<vfx_SpawnText>()) {
        old->restart(x, y, std::move(t), height);
        return old;
    }
    auto* e = w.create<vfx_SpawnText>(x, y);
    e->restart(x, y, std::move(t), height);
    return e;
}

vfx_SpawnText* spawn_text(rt::World& w, double x, double y, int row, int extra, double height) {
    return spawn_text(w, x, y, row, std::optional<std::string>(std::to_string(extra)), height);
}

}  // namespace effects
