// attack_sign.cpp - the arrow of team 1's attack at a kick-off.
#include "match/attack_sign.h"

#include <algorithm>

#include "game/game.h"
#include "match/state_rules.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace match {

void obj_AttackSign::on_create() {
    // Under every player (their depth is minus their height on the field)
    // and the ball, over the field's lines.
    depth = 5;
}

void obj_AttackSign::on_update() {
    const bool kick_off = game::state_of(*this).MatchState == MatchState::KickOff;
    if (kick_off && !was_kick_off) shown_from = world->frame();
    was_kick_off = kick_off;
}

double obj_AttackSign::opacity() const {
    if (shown_from < 0) return 0;
    const double t = double(world->frame() - shown_from) / std::max(1, world->fps());
    if (t < 0 || t >= kSeconds) return 0;
    return std::clamp(std::min(t / 0.15, (kSeconds - t) / (kSeconds / 3)), 0.0, 1.0);
}

void obj_AttackSign::on_draw(rt::Renderer& r) {
    const float a = float(opacity());
    if (a <= 0) return;
    const game::GameState& s = game::state_of(*this);
    const auto [vx, vy, vw, vh] = world->visible_box();
    // Team 1 always attacks toward the right-hand end.
    const double cx = vx + vw / 2, cy = vy + 0.62 * vh;
    const double half = std::min(0.22 * vw, 260.0), head = 70;
    const double tip = cx + half, tail = cx - half;
    auto arrow = [&](float width, rt::Color c) {
        r.line(float(tail), float(cy), float(tip - 8), float(cy), width, c, a);
        r.line(float(tip), float(cy), float(tip - head), float(cy - head), width, c, a);
        r.line(float(tip), float(cy), float(tip - head), float(cy + head), width, c, a);
    };
    arrow(34, rt::kBlack);
    arrow(22, rt::kOrange);
    rt::TextDraw t;
    t.font = world->assets.font("fnt_Bebas");
    t.text = s.teams.cell(s.P1TeamID, game::kColCode);
    t.x = float(cx - head / 2);
    t.y = float(cy - 24);
    t.halign = rt::HAlign::Center;
    t.valign = rt::VAlign::Bottom;
    t.color = rt::kWhite;
    t.outline = 4;
    t.outline_color = rt::kBlack;
    t.alpha = a;
    r.text(t);
}

}  // namespace match
