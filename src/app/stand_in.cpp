/*
 * Gives scenes that have no place callback a simple screen whose tap leads into a quick match.
 * Scene setup installs the callback, the entity counts its updates, and a release writes the
 * shared game state before changing scene. Drawing only reads that state.
 */
#include "app/stand_in.h"

#include <cmath>
#include <string>

#include "game/game.h"
#include "match/match_state.h"
#include "runtime/renderer.h"

namespace app {

void obj_StandIn::on_create() {
    sprite = world->assets.sprite("spr_Right");
    frame_speed = 0;
    depth = -100;
}

void obj_StandIn::on_pointer_release(double, double) {
    // Ignore a release left over from the tap that ended the last scene.
    if (leaving || age < 20) return;
    // If the scene is not found, leaving stays false and a later tap can try again. Once it is
    // set, further releases are ignored.
    int match = world->scene_index_by_name("rm_Match");
    if (match < 0) return;
    leaving = true;
    game::state_of(*this).Tournament = "QuickMatch";
    world->goto_scene(match);
}

void obj_StandIn::on_draw_background(rt::Renderer& r) {
    const game::GameState& s = game::state_of(*this);
    float w = float(world->scene_width()), h = float(world->scene_height());
    rt::BackgroundId bg = world->assets.background("bg_" + std::to_string(s.menu_bg));
    if (bg != rt::kNone) r.background(bg, 0, 0);
    else r.rect(0, 0, w, h, 0x1C5226, 1, false);
}

void obj_StandIn::on_draw(rt::Renderer& r) {
    const game::GameState& s = game::state_of(*this);
    float cx = float(world->scene_width()) / 2, cy = float(world->scene_height()) / 2;
    // Language 9 reads its team names from column 0.
    int lang = s.language == 9 ? 0 : s.language;
    std::string p1 = s.teams.cell(s.P1TeamID, lang), p2 = s.teams.cell(s.P2TeamID, lang);
    // The score needs both team names and a finished match; otherwise only the button is drawn.
    if (!p1.empty() && !p2.empty() && s.MatchState == match::MatchState::MatchEnded) {
        rt::TextDraw t;
        t.font = world->assets.font("fnt_Bebas");
        t.x = cx;
        t.y = cy - 160;
        t.halign = rt::HAlign::Center;
        t.valign = rt::VAlign::Middle;
        t.scale = 1.4f;
        t.text = p1 + "  " + std::to_string(s.P1TeamScore) + " - " + std::to_string(s.P2TeamScore) + "  " + p2;
        r.text(t);
    }
    if (sprite == rt::kNone) return;
    rt::SpriteDraw d;
    d.sprite = sprite;
    d.x = cx;
    d.y = cy + 40;
    // A slow pulse says "tap me".
    d.xscale = d.yscale = float(1.6 + 0.08 * std::sin(age / 10.0));
    r.sprite(d);
}

void add_stand_ins(rt::World& world) {
    for (int i = 0; i < world.scene_count(); ++i) {
        rt::SceneDef& def = world.scene_def(i);
        // An existing callback is kept, so run this after the code that sets them. If
        // add_placeholder ran later on the same scene, both entities would be placed.
        if (def.place || def.name == "rm_Match" || def.name == "rm_Practice" || def.name == "rm_HowTo") continue;
        def.place = [](rt::World& w) { w.create<obj_StandIn>(0, 0); };
    }
}

}  // namespace app
