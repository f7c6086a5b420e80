/*
 * Handles and draws the widgets that pick a team for each side, with the map and the difficulty
 * entry that go with them. A press on a team block puts "SelectP1" or "SelectP2" in the menu's
 * status; a flag press later reads that status and passes its row to choose_team, which writes the
 * id into the game state. Flags, blocks and map read the two ids again at every draw, so a choice
 * shows without any message. The name in a block is a stored text instead, and choose_team has to
 * push it there.
 */
#include "screens/teams.h"

#include "art/map.h"
#include "game/game.h"
#include "game/saves.h"
#include "game/scenes.h"
#include "screens/options.h"

namespace screens {

namespace {

// The label is centred on the ring, so x, y must be the middle of the flag, as it is in
// obj_FlagButton::area().
void marker(rt::World& w, rt::Renderer& r, double x, double y, const char* label) {
    r.circle(float(x), float(y), 34, 0xFFFF00, 1, false);
    r.text(caption(w, label, float(x), float(y), rt::HAlign::Center, rt::VAlign::Middle));
}

}  // namespace

// Any side but 1 counts as 2. Only the other side's id is compared, so choosing the team a side
// already has succeeds.
bool choose_team(rt::World& w, int side, int team) {
    game::GameState& s = game::game_of(w).state;
    int& mine = side == 1 ? s.P1TeamID : s.P2TeamID;
    const int other = side == 1 ? s.P2TeamID : s.P1TeamID;
    const bool free = team != other;
    if (free) {
        mine = team;
        const std::string name = s.teams.cell(team, s.language_column());
        if (side == 1) {
            if (auto* b = w.first<obj_P1TeamBlock>()) b->text = name;
        } else if (auto* b = w.first<obj_P2TeamBlock>()) {
            b->text = name;
        }
    }
    // mine is a reference, so this reads the id after the change. After a refusal it is the old
    // one: with side 1 on row 3 and side 2 on row 5, pressing flag 5 appends the code of row 3.
    if (obj_Menu* m = menu_of(w)) m->selection_string += s.teams.cell(mine, game::kColCode);
    return free;
}

// --- flags ---------------------------------------------------------------------------

void obj_FlagButton::on_create() {
    sprite = world->assets.sprite("spr_Flags");
    frame_speed = 0;
}

void obj_FlagButton::on_item_press() {
    obj_Menu* m = menu();
    // Without a menu, or with any status but "SelectP2", the press chooses for side 1.
    choose_team(*world, m && m->status == "SelectP2" ? 2 : 1, team);
}

std::string obj_FlagButton::short_code() const {
    return game::state_of(const_cast<obj_FlagButton&>(*this)).teams.cell(team, game::kColCode);
}

void obj_FlagButton::on_draw(rt::Renderer& r) {
    // Set at each draw, so a team assigned after on_create still shows its own flag.
    frame = team;
    draw_self(r);
    const game::GameState& s = state();
    if (team == s.P1TeamID) marker(*world, r, x, y, "P1");
    else if (team == s.P2TeamID) marker(*world, r, x, y, "P2");
}

// --- team blocks --------------------------------------------------------------------------

void par_TeamBlock::on_item_press() {
    obj_Menu* m = menu();
    if (!m) return;
    // These strings must match the ones compared in the flag's on_item_press and in on_draw below.
    m->status = side() == 1 ? "SelectP1" : "SelectP2";
    m->selection_string.clear();
}

void par_TeamBlock::on_draw(rt::Renderer& r) {
    const Rect a = area();
    panel(r, a.x, a.y, a.x + a.w, a.y + a.h);
    obj_Menu* m = menu();
    // The match intro has nothing to choose, so there both blocks get the highlighted frame.
    const bool intro = current_scene_number(*world) == game::scene::kMatchIntro;
    const bool choosing = m && m->status == (side() == 1 ? "SelectP1" : "SelectP2");
    frame_around(r, {a.x - 1, a.y - 1, a.w + 2, a.h + 2}, 3, intro || choosing ? rt::Color(0xFFFF00) : rt::kBlack);
    const game::GameState& s = state();
    rt::SpriteDraw star;
    star.sprite = world->assets.sprite("spr_StarPlayer");
    star.frame = side() == 1 ? s.P1TeamID : s.P2TeamID;
    // 322 is 450 - 128, so the second side's star mirrors the first within the default block
    // width.
    star.x = float(a.x + (side() == 1 ? 128 : 322));
    star.y = float(a.y);
    star.xscale = side() == 1 ? 1 : -1;
    if (star.sprite != rt::kNone) r.sprite(star);
    rt::TextDraw t = side() == 1
                         ? caption(*world, text, float(a.x + 440), float(a.y + 10), rt::HAlign::Right, rt::VAlign::Top)
                         : caption(*world, text, float(a.x + 10), float(a.y + 10), rt::HAlign::Left, rt::VAlign::Top);
    // 430 is the default width of 450 less the 10 left free at either edge; it does not follow a
    // changed width.
    fit(*world, t, 430);
    r.text(t);
}

// --- labels ---------------------------------------------------------------------------------

void obj_TeamShort::on_draw(rt::Renderer& r) {
    panel(r, x - 56, y - 40, x + 56, y + 76);
    r.text(caption(*world, text, float(x), float(y + 58), rt::HAlign::Center, rt::VAlign::Middle));
}

void obj_TeamText::on_draw(rt::Renderer& r) {
    panel(r, x - 56, y - 40, x + 400, y + 40);
    rt::TextDraw t = caption(*world, text, float(x + 75), float(y), rt::HAlign::Left, rt::VAlign::Middle);
    fit(*world, t, 315);
    r.text(t);
}

// --- the difficulty -------------------------------------------------------------------------

std::string obj_MatchDifficulty::shown_caption() const {
    const game::GameState& s = game::state_of(const_cast<obj_MatchDifficulty&>(*this));
    std::string t = s.text(obj_Difficulty::kDifficultyRow + game::difficulty_of(s));
    // "Difficulty: Easy" reads as a heading over its value in half a slot.
    if (const size_t colon = t.find(':'); colon != std::string::npos) {
        // For "Difficulty: Easy" the colon is at 10 and value moves from 11 past the space to 12,
        // which gives "Difficulty:#Easy". If nothing follows the colon, substr at the very end
        // yields an empty second line.
        size_t value = colon + 1;
        while (value < t.size() && t[value] == ' ') ++value;
        t = t.substr(0, colon + 1) + "#" + t.substr(value);
    }
    return t;
}

void obj_MatchDifficulty::on_item_press() {
    game::Game& g = game::game_of(*this);
    game::toggle_difficulty(g.state);
    game::save_options(g);
}

void obj_MatchDifficulty::on_draw(rt::Renderer& r) {
    const Rect a = area();
    panel(r, a.x, a.y, a.x + a.w, a.y + a.h);
    const bool easy = state().difficulty == game::kDifficultyEasy;
    rt::SpriteDraw icon;
    icon.sprite = world->assets.sprite("spr_OptionIcons");
    icon.frame = 4 + (easy ? game::kDifficultyEasy : game::kDifficultyNormal);
    icon.x = float(a.x + 48);
    icon.y = float(a.y + a.h / 2);
    icon.xscale = icon.yscale = 0.7f;
    if (icon.sprite != rt::kNone) r.sprite(icon);
    rt::TextDraw t = caption(*world, shown_caption(), float(a.x + 92), float(a.y + a.h / 2), rt::HAlign::Left,
                             rt::VAlign::Middle);
    // The text starts at 92 and may take 225 - 100 = 125, so it ends at least 8 short of the right
    // edge.
    fit(*world, t, float(a.w - 100));
    r.text(t);
}

// --- the map ------------------------------------------------------------------------------------

void obj_TournamentBlock::on_create() {
    sprite = world->assets.sprite("spr_Map");
    frame_speed = 0;
}

void obj_TournamentBlock::on_scene_start() {
    par_MenuItems::on_scene_start();
    depth = -2.0 * world->scene().height;
}

void obj_TournamentBlock::on_draw(rt::Renderer& r) {
    draw_self(r);
    const game::GameState& s = state();
    auto pin = [&](int team, int pointer_frame) {
        art::MapPoint p = art::map_home(team);
        rt::SpriteDraw d;
        d.sprite = world->assets.sprite("spr_Pointer");
        d.frame = pointer_frame;
        d.x = float(x + p.x);
        d.y = float(y + p.y);
        if (d.sprite != rt::kNone) r.sprite(d);
        d.sprite = world->assets.sprite("spr_TeamBalls");
        d.frame = team;
        // The pointer is already drawn, so the same draw can be lifted by 76 to put the emblem
        // above it.
        d.y -= 76;
        if (d.sprite != rt::kNone) r.sprite(d);
    };
    // Team 1 is pinned last, so its pin lies on top where two homes are close.
    if (current_scene_number(*world) == game::scene::kChallengeSelect) pin(s.P2TeamID, 1);
    pin(s.P1TeamID, 0);
}

}  // namespace screens
