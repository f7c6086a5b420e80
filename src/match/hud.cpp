// hud.cpp - the match overlay's clock, pause screen and result screen.
//
// The clock face is worked out in the update as well as in the draw: the
// siren and the computer's sense of time must not depend on anything being
// drawn, so a headless match ends exactly like a shown one.
#include "match/hud.h"

#include <algorithm>
#include <cmath>

#include "art/sound_names.h"
#include "game/game.h"
#include "game/scenes.h"
#include "game/text_fill.h"
#include "match/ball.h"
#include "match/result.h"
#include "match/state_rules.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace match {

namespace {

constexpr const char* kMatchScene = game::scene_name(game::scene::kMatch);
constexpr const char* kPracticeScene = game::scene_name(game::scene::kPractice);
constexpr const char* kHowToScene = game::scene_name(game::scene::kHowTo);

const std::string& team_name(const game::GameState& s, int team) { return s.teams.cell(team, s.language_column()); }

using rt::draw_centred;

void draw_label(rt::Renderer& r, rt::FontId font, const std::string& text, double x, double y, rt::Color c,
                float outline = 4, float alpha = 1) {
    rt::TextDraw t;
    t.font = font;
    t.x = float(x);
    t.y = float(y);
    t.text = text;
    t.color = c;
    t.halign = rt::HAlign::Center;
    t.valign = rt::VAlign::Middle;
    t.outline = outline;
    t.alpha = alpha;
    r.text(t);
}

std::string score_line(const obj_HUD& h, const game::GameState& s) {
    return h.P1Abbr + " " + std::to_string(s.P1TeamScore) + " - " + std::to_string(s.P2TeamScore) + " " + h.P2Abbr;
}

}  // namespace

// --- helpers ---------------------------------------------------------------

int field_background(const std::string& scene_name, int p1_team, int p2_team) {
    static constexpr int kByTeam[21] = {5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    int team = (scene_name == kPracticeScene || scene_name == kHowToScene) ? p1_team : p2_team;
    return team >= 0 && team <= 20 ? kByTeam[team] : 4;
}

int select_field(rt::World& w) {
    const game::GameState& s = game::game_of(w).state;
    return field_background(w.scene().name, s.P1TeamID, s.P2TeamID);
}

void draw_bg(const obj_HUD& hud, rt::Renderer& r) {
    if (!hud.world || hud.bg_Field < 0) return;
    rt::BackgroundId id = hud.world->assets.background("bg_" + std::to_string(hud.bg_Field));
    // The renderer's background call already tiles without blending or smoothing.
    if (id != rt::kNone) r.background(id, 0, 0);
}

void pause_game(rt::Entity& caller) {
    // The flag and the suspension go together: game code tests Paused, while the suspension stops
    // the other entities. The caller stays awake so that it can end the pause.
    game::game_of(caller).state.Paused = 1;
    caller.world->suspend_all_except(&caller);
}

void unpause_game(rt::World& w) {
    game::game_of(w).state.Paused = 0;
    // Lifts every suspension in the world, whoever caused it, so it also ends a pause made by
    // another entity.
    w.resume_all();
}

DrillTexts drill_texts(int level) {
    if (level >= 0 && level <= 3) return {79, 11};
    // The kicking and defending headings alone do not say what to do: their
    // opening caption does (the two kick-length drills share theirs).
    if (level >= 4 && level <= 7) return {19 + (level - 4), level == 4 ? 132 : 132 + (level - 5)};
    if (level >= 8 && level <= 11) return {14, 135 + (level - 8)};
    if (level >= 12 && level <= 15) return {79, 27 + (level - 12)};
    return {-1, -1};
}

HoldRange drill_hold_range(int level) {
    if (level == 4) return {0.8, 1.0};
    if (level == 5) return {0.2, 0.4};
    return {};
}

std::string drill_permissions_text(const game::GameState& s, int level) {
    const DrillTexts dt = drill_texts(level);
    if (dt.permissions < 0) return {};
    const HoldRange h = drill_hold_range(level);
    const int lang = s.language_column();
    return game::fill_text(s.text(dt.permissions), {game::seconds_text(h.lo, lang), game::seconds_text(h.hi, lang)});
}

int drill_menu_scene(int level) {
    namespace sc = game::scene;
    if (level >= 4 && level <= 7) return sc::kKicking;
    if (level >= 8 && level <= 11) return sc::kDefending;
    if (level >= 12 && level <= 15) return sc::kAttacking;
    return sc::kPassing;
}

int menu_scene_for(const std::string& scene_name, int level) {
    return scene_name == kPracticeScene ? drill_menu_scene(level) : game::scene::kModes;
}

obj_HUD* hud_of(rt::World& w) { return w.first<obj_HUD>(); }

int tutorial_scene(rt::World& w) {
    int i = w.scene_index_by_name(kHowToScene);
    if (i < 0) return -1;
    // A scene that places nothing is a black screen with no way back.
    const rt::SceneDef& d = w.scene_def(i);
    // The || binds tighter than the ?:, so either a place function or creation code is enough for
    // the scene to count.
    return d.place || d.creation_code ? i : -1;
}

// --- obj_HUD ----------------------------------------------------------------

int obj_HUD::face_for(long cycles, int fps) {
    // No frame rate or no playing time shows the first face, which also keeps a zero fps out of
    // the division.
    if (fps <= 0 || cycles <= 0) return 0;
    // At 60 fps a face lasts 4 * 60 = 240 frames: 239 still gives face 0, 240 gives face 1, and
    // from 8640 frames (144 s) on the result is held at 36.
    long face = cycles / (long(kSecondsPerFace) * fps);
    return int(std::min<long>(kLastFace, face));
}

obj_HUD::Layout obj_HUD::layout() const {
    Layout l{};
    const rt::View& v = world->view();
    if (v.enabled) {
        l.x0 = v.x;
        l.y0 = v.y;
        l.w = v.w;
        l.h = v.h;
    } else {
        l.x0 = 0;
        l.y0 = 0;
        l.w = world->scene_width();
        l.h = world->scene_height();
    }
    l.cx = l.x0 + l.w / 2;
    l.ty = l.y0 + 50;
    l.clock_x = l.cx + 182;
    l.clock_y = l.ty;
    l.button_x = l.x0 + 3 * l.w / 16;
    for (int i = 0; i < 4; ++i) l.button_y[i] = l.y0 + (i + 1) * l.h / 5;
    return l;
}

obj_HUD::Button obj_HUD::button_at(double sx, double sy) const {
    Layout l = layout();
    // The index becomes the Button value directly, so the enum must keep the order of button_y.
    // Where two circles overlap, in a view less than 480 high, the upper button wins.
    for (int i = 0; i < 4; ++i)
        if (rt::point_distance(sx, sy, l.button_x, l.button_y[i]) <= kButtonReach) return Button(i);
    return Button::None;
}

void obj_HUD::on_create() {
    // Posts and flags sort at -y, which stays above -H on the field, so -2 H puts the overlay in
    // front of them.
    depth = -2.0 * world->scene_height();
    if (game::Platform* p = game::game_of(*this).platform) p->release_textures();
}

void obj_HUD::on_scene_start() {
    game::GameState& s = game::state_of(*this);
    s.Paused = 0;
    s.LineBreak = 0;
    P1Abbr = s.teams.cell(s.P1TeamID, game::kColCode);
    P2Abbr = s.teams.cell(s.P2TeamID, game::kColCode);
    DrillTexts dt = drill_texts(s.Level);
    task = dt.task >= 0 ? s.text(dt.task) : std::string();
    permissions = drill_permissions_text(s, s.Level);
}

void obj_HUD::on_scene_end() {
    world->audio.stop_all();
    // Leaving from the pause or result screen: whatever is persistent (the menu
    // controller) must not carry its suspension into the next scene.
    game::GameState& s = game::state_of(*this);
    if (s.Paused) unpause_game(*world);
}

void obj_HUD::on_update() {
    const game::GameState& s = game::state_of(*this);
    // The overlay is not suspended by its own pause, so its update keeps running and the Paused
    // test is what stops the clock. Cycles are counted in drills too, but only the match scene
    // turns them into a face and a siren.
    if (is_open_play(s.MatchState) && !s.Paused) ++MatchCycles;
    if (world->scene().name != kMatchScene) return;
    index = face_for(MatchCycles, world->fps());
    // index stays at the last face from here on, so Siren acts as a latch that lets the sound
    // start just once.
    if (Siren == 0 && index >= kLastFace) {
        world->audio.play(world->assets.sound(art::snd_siren), 5, false);
        Siren = 1;
    }
}

void obj_HUD::on_timer(int n) {
    switch (n) {
        case kTimerPause:
            pause_game(*this);
            if (game::state_of(*this).MatchState == MatchState::MatchEnded) timer[kTimerResult] = world->seconds(3.5);
            break;
        case kTimerResume: unpause_game(*world); break;
        case kTimerResult: apply_match_result(game::game_of(*this)); break;
        case kTimerSixTackles: SixTackles = 0; break;
        default: break;
    }
}

void obj_HUD::on_pointer_press(double sx, double sy) {
    const game::GameState& s = game::state_of(*this);
    // Noted before any early return, so each press overwrites the answer of the one before it.
    press_on_pause_screen = s.Paused != 0;
    if (s.Paused) return;
    const std::string& scene = world->scene().name;
    if (scene != kMatchScene && scene != kPracticeScene) return;
    Layout l = layout();
    if (rt::point_distance(sx, sy, l.clock_x, l.clock_y) <= kButtonReach) timer[kTimerPause] = 2;
}

void obj_HUD::on_pointer_release(double sx, double sy) {
    const game::GameState& s = game::state_of(*this);
    // After the match the paused screen has no buttons; timer 3 alone leads on from it.
    if (!s.Paused || s.MatchState == MatchState::MatchEnded) return;
    // A finger already down when the screen came up (a focus loss, the press
    // on the clock) was not aimed at a button.
    if (!press_on_pause_screen) return;
    // Cleared so that one press can trigger one button at most.
    press_on_pause_screen = false;
    // A pause made by the drill trainer suspends this overlay too, so only
    // its own pause screen reaches here.
    press_button(button_at(sx, sy));
}

void obj_HUD::press_button(Button b) {
    game::GameState& s = game::state_of(*this);
    switch (b) {
        case Button::Resume: timer[kTimerResume] = 1; break;
        case Button::Restart: world->restart_scene(); break;
        case Button::Menu: {
            world->goto_scene(game::scene_index(*world, menu_scene_for(world->scene().name, s.Level)));
            break;
        }
        case Button::Help: {
            int i = tutorial_scene(*world);
            if (i >= 0) world->goto_scene(i);
            break;
        }
        case Button::None: break;
    }
}

void obj_HUD::on_draw_background(rt::Renderer& r) {
    // Chosen at the first background pass and then kept, so a later change of teams does not alter
    // the field while this overlay lives.
    if (bg_Field < 0) bg_Field = select_field(*world);
    draw_bg(*this, r);
}

void obj_HUD::draw_result(rt::Renderer& r, const Layout& l) const {
    const game::GameState& s = game::state_of(const_cast<obj_HUD&>(*this));
    const rt::Assets& a = world->assets;
    const rt::FontId bebas = a.font("fnt_Bebas");
    // A card over the dimmed field: each side's flag and name, the score
    // between them, the verdict beneath; sized from the view, so a phone's
    // shallow view shows it as large as it can.
    const double cw = std::min(0.84 * l.w, 1.9 * l.h), ch = 0.7 * l.h;
    const double left = l.cx - cw / 2, top = l.y0 + (l.h - ch) / 2;
    r.rect(float(left), float(top), float(left + cw), float(top + ch), 0x141418, 0.92f, false);
    r.rect(float(left), float(top), float(left + cw), float(top + 6), rt::kOrange, 1.0f, false);
    r.rect(float(left), float(top + ch - 6), float(left + cw), float(top + ch), rt::kOrange, 1.0f, false);
    auto label = [&](rt::FontId font, const std::string& text, double x, double y, rt::Color c, double scale,
                     double room) {
        rt::TextDraw t;
        t.font = font;
        t.text = text;
        t.x = float(x);
        t.y = float(y);
        t.color = c;
        t.halign = rt::HAlign::Center;
        t.valign = rt::VAlign::Middle;
        t.outline = 4;
        const float width = r.text_width(font, text);
        t.scale = float(width * scale > room && width > 0 ? room / width : scale);
        r.text(t);
    };
    const double side = 0.3 * cw, flag_y = top + 0.3 * ch, name_y = top + 0.56 * ch;
    for (int i = 0; i < 2; ++i) {
        const int team = i == 0 ? s.P1TeamID : s.P2TeamID;
        const double x = l.cx + (i == 0 ? -side : side);
        // The nations fly their flag; the invitation sides show their emblem.
        const bool nation = team >= 0 && team < 16;
        rt::draw_centred(r, a, nation ? "spr_Flags" : "spr_TeamBalls", team, x, flag_y, 1, 1, 0.3 * cw, 0.36 * ch);
        label(bebas, team_name(s, team), x, name_y, rt::kWhite, 1.3, 0.36 * cw);
    }
    label(bebas, std::to_string(s.P1TeamScore) + " - " + std::to_string(s.P2TeamScore), l.cx, flag_y, rt::kWhite, 2.4,
          0.26 * cw);
    std::string verdict;
    if (s.P1TeamScore == s.P2TeamScore) verdict = s.text(78);
    else verdict = team_name(s, s.P1TeamScore > s.P2TeamScore ? s.P1TeamID : s.P2TeamID) + " " + s.text(77);
    label(a.font("fnt_Noisy"), verdict, l.cx, top + 0.8 * ch, rt::kOrange, 1.5, 0.9 * cw);
}

void obj_HUD::on_draw(rt::Renderer& r) {
    const game::GameState& s = game::state_of(*this);
    const rt::Assets& a = world->assets;
    const rt::FontId bebas = a.font("fnt_Bebas");
    const std::string& scene = world->scene().name;
    Layout l = layout();

    // Suspended, the pause is the drill trainer's: the overlay stays as it
    // stood beneath the trainer's own veil and panel.
    if (s.Paused && !suspended) {
        r.rect(float(l.x0), float(l.y0), float(l.x0 + l.w), float(l.y0 + l.h), rt::kBlack, 0.6f, false);
        if (s.MatchState == MatchState::MatchEnded) {
            draw_result(r, l);
            return;
        }
        r.rect(float(l.x0), float(l.y0), float(l.button_x), float(l.y0 + l.h), rt::kOrange, 1.0f, false);
        static constexpr const char* kButtons[4] = {"spr_Restart", "spr_GoToMenu", "spr_Right", "spr_Help"};
        // Help is shown only while there is a tutorial to go to.
        const int shown = tutorial_scene(*world) >= 0 ? 4 : 3;
        for (int i = 0; i < shown; ++i) draw_centred(r, a, kButtons[i], 0, l.button_x, l.button_y[i]);
        return;
    }

    if (scene != kMatchScene && scene != kPracticeScene) return;
    // Play near the top touchline runs under the panel: it steps back to a
    // ghost of itself there, quickly but without flicker.
    panel_alpha += ((covers_play() ? kPanelGhost : 1.0f) - panel_alpha) * 0.25f;
    const float pa = panel_alpha;
    r.rect(float(l.cx - 170), float(l.ty - 32), float(l.cx + 182), float(l.ty + 32), rt::kBlack, 0.3f * pa, false);
    int face = 0;
    if (scene == kMatchScene) {
        draw_label(r, bebas, score_line(*this, s), l.cx - 20, l.ty, rt::kWhite, 4, pa);
        index = face_for(MatchCycles, world->fps());
        face = index;
    } else {
        draw_label(r, bebas, task, l.cx - 20, l.ty, rt::kWhite, 4, pa);
        if (s.MatchState == MatchState::StartChallenge)
            draw_label(r, bebas, permissions, l.cx - 20, l.ty + 100, rt::kYellow);
    }
    draw_centred(r, a, "spr_Clock", face, l.clock_x, l.clock_y, pa);
    int tackles = SixTackles ? 6 : std::clamp(s.TackleCount, 0, 6);
    draw_centred(r, a, "spr_TackleCount", tackles, l.cx - 20, l.ty + 32, pa);
}

obj_HUD::Box obj_HUD::panel_box(const Layout& l) {
    // The box and the clock face beside it, and the tackle counter under the score.
    return {l.cx - 170, l.ty - 48, l.clock_x + 48, l.ty + 48};
}

bool obj_HUD::covers_play() const {
    const Box b = panel_box(layout());
    auto overlaps = [&](double x1, double y1, double x2, double y2) {
        return x1 < b.x2 && x2 > b.x1 && y1 < b.y2 && y2 > b.y1;
    };
    const obj_Ball* ball = ball_of(*world);
    if (ball && ball->image &&
        overlaps(ball->image->x - 20, ball->image->y - 20, ball->image->x + 20, ball->image->y + 20))
        return true;
    // A carried ball is at the carrier's feet, and his figure reaches about
    // a spacing above them.
    const game::GameState& s = game::state_of(*const_cast<obj_HUD*>(this));
    if (ball && s.InPossession) {
        const double sp = s.spacing;
        return overlaps(ball->x - 0.4 * sp, ball->y - 1.1 * sp, ball->x + 0.4 * sp, ball->y);
    }
    return false;
}

// --- obj_DebugText -------------------------------------------------------------

void obj_DebugText::on_create() { depth = -1.0 * world->scene_height(); }

std::string obj_DebugText::text_for(const game::GameState& s) {
    // Any goal value other than 1 or -1 shows as question marks, so an unset direction stands out.
    std::string side = s.goal == 1 ? "Attacking" : s.goal == -1 ? "Defending" : "???";
    return std::string(state_name(s.MatchState)) + "#" + (s.InPossession ? "Ball Held" : "Ball Loose") + "#" + side +
           "#P1: " + game::action_name(s.P1Action) + "#P2: " + game::action_name(s.P2Action);
}

void obj_DebugText::on_draw_overlay(rt::Renderer& r) {
    const auto [x0, y0, w, h] = world->visible_box();
    rt::TextDraw t;
    t.font = world->assets.font("fnt_Bebas");
    t.x = float(x0 + w - 100);
    t.y = float(y0 + h / 20);
    t.text = text_for(game::state_of(*this));
    t.halign = rt::HAlign::Right;
    t.valign = rt::VAlign::Top;
    r.text(t);
}

}  // namespace match
