#include "screens/save_notice.h"

#include <algorithm>

#include "game/game.h"
#include "runtime/renderer.h"
#include "runtime/world.h"
#include "screens/menu.h"

namespace screens {

void obj_SaveNotice::on_create() {
    persistent = true;
    on_top = true;
    visible = false;  // drawn in the overlay pass alone
}

void obj_SaveNotice::on_begin_update() {
    if (showing() && ++shown >= world->seconds(kShownSeconds)) shown = -1;
    if (!told && !world->files.failed_saves.empty()) {
        told = true;
        shown = 0;
    }
}

double obj_SaveNotice::opacity() const {
    if (!showing()) return 0;
    const double fps = world->fps();
    const double in = (shown + 1) / (0.25 * fps), out = (world->seconds(kShownSeconds) - shown) / (0.5 * fps);
    return std::clamp(std::min(in, out), 0.0, 1.0);
}

std::string obj_SaveNotice::words() const {
    const std::string& t = game::game_of(*world).state.text(kCouldNotSaveText);
    // Texts from before this line existed still say it.
    return t.empty() ? "Could not save" : t;
}

void obj_SaveNotice::on_draw_overlay(rt::Renderer& r) {
    const float a = float(opacity());
    if (a <= 0) return;
    const auto [x0, y0, w, h] = world->visible_box();
    rt::TextDraw t;
    t.font = world->assets.font("fnt_Bebas");
    t.text = words();
    t.x = float(x0 + w / 2);
    t.y = float(y0 + 0.16 * h);
    t.color = rt::kWhite;
    t.alpha = a;
    t.outline = 4;
    t.halign = rt::HAlign::Center;
    t.valign = rt::VAlign::Middle;
    const float room = float(0.8 * w), width = r.text_width(t.font, t.text);
    if (width > room && width > 0) t.scale = room / width;
    const float half_w = width * t.scale / 2 + 36, half_h = 38;
    // The menus' dark panel, framed in the drill panel's orange: it reads
    // over grass, over the menus' orange stripes and over a pause's veil.
    const Rect plate{t.x - half_w, t.y - half_h, 2.0 * half_w, 2.0 * half_h};
    panel(r, plate.x, plate.y, plate.x + plate.w, plate.y + plate.h, a);
    frame_around(r, plate, 3, rt::kOrange, a);
    r.text(t);
}

obj_SaveNotice& ensure_save_notice(rt::World& w) {
    if (obj_SaveNotice* n = w.first<obj_SaveNotice>()) return *n;
    return *w.create<obj_SaveNotice>(0, 0);
}

}  // namespace screens
