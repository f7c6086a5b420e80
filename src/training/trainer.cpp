// trainer.cpp - opening a drill, judging it, and the result panel.
//
// The trainer pauses the game itself, which also suspends the overlay and
// any persistent entity (the menu controller). Every way out of the panel
// therefore resumes everything at scene end, or the next scene would start
// with its controller frozen.
#include "training/trainer.h"

#include "art/sound_names.h"
#include "controllers/touch_device.h"
#include "effects/effects.h"
#include "game/game.h"
#include "game/scenes.h"
#include "game/text_fill.h"
#include "match/ball.h"
#include "match/hud.h"
#include "match/state_rules.h"
#include "players/rugby_player.h"
#include "runtime/mathx.h"
#include "runtime/world.h"
#include "training/draw_kit.h"
#include "training/drills.h"

namespace training {

namespace {

// Runs one drill from set-up to result panel, as team 2's controller. Scene start sets up the
// drill that the game state's Level names and arms the opening timer; when that fires, the match
// state leaves StartChallenge and the judging done on every update takes effect. The first result
// plays its sound and arms the pause timer, which raises the panel. A press and release there
// picks a control, which restarts, moves Level on or leaves the scene. Success is tested before
// Failure throughout, so sound, text, icon and control agree when both are set.
void goto_scene(rt::World& w, int number) { w.goto_scene(game::scene_index(w, number)); }

struct WhyText {
    Why why;
    const char* name;
    int row;
};
// None must stay first, because why_text falls back on entry 0 for a reason without an entry. A
// new Why therefore needs a line here, or traces would call it None and the panel would find row
// -1.
constexpr WhyText kWhyTexts[] = {
    {Why::None, "None", -1},
    {Why::Tackled, "Tackled", 111},
    {Why::BallLost, "BallLost", 112},
    {Why::KnockedOn, "KnockedOn", 113},
    {Why::OutOfLane, "OutOfLane", 114},
    {Why::TooFarBack, "TooFarBack", 115},
    {Why::BallOut, "BallOut", 116},
    {Why::NotAllowed, "NotAllowed", 117},
    {Why::KickTooShort, "KickTooShort", 118},
    {Why::KickTooLong, "KickTooLong", 119},
    {Why::KickMissed, "KickMissed", 120},
    {Why::HitPost, "HitPost", 121},
    {Why::TryConceded, "TryConceded", 122},
    {Why::DropGoalConceded, "DropGoalConceded", 123},
    {Why::PlayStopped, "PlayStopped", 124},
};
constexpr int kPlayStoppedRow = 124, kHeldRow = 125, kDoneInRow = 126;

const WhyText& why_text(Why w) {
    for (const WhyText& t : kWhyTexts)
        if (t.why == w) return t;
    return kWhyTexts[0];
}

// The name a player knows a move by (menu text row); -1 for none.
int move_row(game::Action a) {
    using game::Action;
    // Variants a player knows as one move share a row: PassUp and PassDown both give 127, so a
    // forbidden pass reads the same in either direction.
    switch (a) {
        case Action::PassUp:
        case Action::PassDown: return 127;
        case Action::SkipPassUp:
        case Action::SkipPassDown: return 128;
        case Action::PassBack: return 129;
        case Action::Kicking:
        case Action::Kick:
        case Action::ShowMeter: return 130;
        case Action::DropKick: return 22;
        case Action::PlacedKick: return 21;
        case Action::Sidestep: return 61;
        case Action::HandOff: return 62;
        case Action::Charge:
        case Action::ChargeBack:
        case Action::Standing:
        case Action::Blitz: return 63;
        case Action::Shoulder: return 89;
        case Action::ShiftUp:
        case Action::ShiftDown: return 131;
        case Action::KnockOn: return 60;
        // With no row to name them, result_line shows the general play-stopped text for these.
        case Action::Nil:
        case Action::Try:
        case Action::ResetOnOut: return -1;
    }
    return -1;
}

}  // namespace

const char* why_name(Why w) { return why_text(w).name; }

obj_Trainer* trainer_of(rt::World& w) { return w.first<obj_Trainer>(); }

void setup_practice_scene(rt::SceneDef& def) {
    def.place = [](rt::World& w) {
        w.create<match::obj_HUD>(0, 0);
        w.create<controllers::obj_P1TouchDevice>(0, 0);
        w.create<obj_Trainer>(0, 0);
    };
    def.creation_code = [](rt::World& w) {
        game::GameState& s = game::game_of(w).state;
        s.InPossession = 0;
        s.TackleCount = 0;
        // Keeps judge from ruling until the opening timer puts the drill's own start state here.
        s.MatchState = game::MatchState::StartChallenge;
    };
}

// Starts with wide bounds: twice the scene's width and its full height, which judge does not count
// as a lane. A drill gets a lane only if yMin or yMax is narrowed afterwards.
void obj_Trainer::on_create() {
    par_P2Controller::on_create();
    depth = -2.0 * world->scene_height();
    xMin = 0;
    xMax = 2.0 * world->scene_width();
    yMin = 0;
    yMax = world->scene_height();
}

void obj_Trainer::on_scene_start() {
    game::GameState& s = game::state_of(*this);
    // The camera made with the drill's ball comes too late for its own scene
    // start, which silences a field scene (the menu music among the rest).
    world->audio.stop_all();
    timer[kTimerOpen] = world->seconds(1.5);
    s.P2TeamID = 16;
    s.LineBreak = 0;
    // Comes after the resets above, so that they cannot overwrite what the drill sets up.
    set_up_drill(*this, s.Level);
}

void obj_Trainer::on_scene_end() {
    world->audio.stop_all();
    if (game::state_of(*this).Paused) match::unpause_game(*world);
}

void obj_Trainer::on_timer(int n) {
    game::GameState& s = game::state_of(*this);
    switch (n) {
        case kTimerOpen:
            // Zero point for the time shown on success; while it is still -1, result_line has no
            // time to give.
            opened_at = world->frame();
            s.MatchState = drill_info(s.Level).start_state;
            match::open_input(*world);
            effects::play_sound(*world, art::snd_whistle_long);
            break;
        case kTimerPause:
            match::pause_game(*this);
            panel = true;
            // Forgets any press made before the panel, so its release cannot pick a control.
            press_on_panel = false;
            break;
        case kTimerSend:
            // The move was chosen earlier, so play or possession may have changed by now and both
            // are checked again. InputReady is cleared afterwards except for Kicking, because the
            // Kick that ends the wind-up is sent by kTimerKick only while InputReady is still 1.
            if (s.MatchState == game::MatchState::PlayOn && s.InPossession == 1) {
                controllers::signal_team(*world, 2);
                if (s.P2Action != game::Action::Kicking) InputReady = 0;
            }
            break;
        case kTimerKick:
            if (s.MatchState == game::MatchState::PlayOn && InputReady == 1 && s.InPossession == 1) {
                send_action(game::Action::Kick);
            }
            break;
        default: break;
    }
}

void obj_Trainer::on_update() { judge(); }

void obj_Trainer::judge() {
    game::GameState& s = game::state_of(*this);
    // One result per scene: once either flag is set the sound and the pause timer cannot be
    // started again.
    if (Success || Failure || s.MatchState == game::MatchState::StartChallenge) return;
    drill_rules(*this, s.Level);
    if (match::obj_Ball* b = match::ball_of(*world)) {
        // The x limits count only in PlayOn, the y limits in any state after the opening. Since
        // fail keeps the first reason, one given by drill_rules outranks these, and an x reason
        // outranks a y one.
        if (s.MatchState == game::MatchState::PlayOn && (b->x < xMin || b->x > xMax))
            fail(b->x < xMin ? Why::TooFarBack : Why::BallOut);
        // A band narrower than the field is the drill's lane; the field's own edges are touch.
        const bool lane = yMin > 0 || yMax < world->scene_height();
        if (b->y < yMin || b->y > yMax) fail(lane ? Why::OutOfLane : Why::BallOut);
    }
    if (!Success && !Failure) return;
    result_at = world->frame();
    // A try also writes "Try" into P1Action, which most drills forbid: the
    // success that came with it wins.
    effects::play_sound(*world, Success ? art::snd_stadium_applause : art::snd_stadium_disappointment, 2);
    // Play runs on for a second before the panel, though nothing is judged any more.
    timer[kTimerPause] = world->seconds(1);
}

void obj_Trainer::fail(Why w) {
    Failure = 1;
    if (why == Why::None) why = w;
}

std::string obj_Trainer::result_line() const {
    // The cast only satisfies state_of; the state is read here, not changed.
    const game::GameState& s = game::state_of(const_cast<obj_Trainer&>(*this));
    const int lang = s.language_column();
    auto secs = [lang](double v, int decimals = 1) { return game::seconds_text(v, lang, decimals); };
    if (Success) {
        // A held of 0 or more means a kick-length drill judged a press, so its length is shown
        // instead of the time taken.
        if (held >= 0) return game::fill_text(s.text(kHeldRow), {secs(held, 2)});
        // Covers a success judged without an opening, as when judge is called directly on a
        // prepared scene.
        if (opened_at < 0 || result_at < opened_at) return {};
        // Frames become seconds: 180 frames at 60 a second give 3 s.
        return game::fill_text(s.text(kDoneInRow), {secs(double(result_at - opened_at) / world->fps())});
    }
    if (!Failure) return {};
    const WhyText& t = why_text(why);
    switch (why) {
        case Why::None: return {};
        case Why::NotAllowed: {
            const int row = move_row(forbidden);
            if (row < 0) return s.text(kPlayStoppedRow);
            return game::fill_text(s.text(t.row), {s.text(row)});
        }
        case Why::KickTooShort:
        case Why::KickTooLong: {
            const match::HoldRange r = match::drill_hold_range(s.Level);
            // The press gets two decimals and the limits one, so a press of 0.96 s against a lower
            // limit of 1.0 does not round to the limit it missed.
            return game::fill_text(s.text(t.row), {secs(held, 2), secs(r.lo), secs(r.hi)});
        }
        default: return s.text(t.row);
    }
}

// --- the result panel ------------------------------------------------------------

obj_Trainer::Layout obj_Trainer::layout() const {
    // Worked out afresh from the visible box at each call, and shared by drawing and hit testing
    // so the two match. A 1280 by 720 view at the origin gives a panel from (384, 195) to (896,
    // 645), with controls at x 384 and y 265, 420 and 575.
    const auto [x0, y0, w, h] = world->visible_box();
    Layout l{};
    const double pw = 0.4 * w, ph = 5.0 * h / 8;
    l.cx = x0 + w / 2;
    l.cy = y0 + 7.0 * h / 12;
    l.left = l.cx - pw / 2;
    l.right = l.cx + pw / 2;
    l.top = l.cy - ph / 2;
    l.bottom = l.cy + ph / 2;
    l.control_x = l.left;
    l.control_y[0] = l.top + 70;
    l.control_y[1] = l.cy;
    l.control_y[2] = l.bottom - 70;
    return l;
}

obj_Trainer::Control obj_Trainer::control_at(double sx, double sy) const {
    Layout l = layout();
    // The index is cast straight to Control, so control_y must keep the enum's order. Controls sit
    // on the panel's left edge, so a touch up to 48 outside the panel still counts; where reaches
    // overlap, the upper control wins.
    for (int i = 0; i < 3; ++i)
        if (rt::point_distance(sx, sy, l.control_x, l.control_y[i]) <= kControlReach) return Control(i);
    return Control::None;
}

void obj_Trainer::press_control(Control c) {
    game::GameState& s = game::state_of(*this);
    switch (c) {
        case Control::Restart: world->restart_scene(); break;
        case Control::NextOrHelp:
            if (Success) {
                // Level lives in the game state, so the restarted scene sets up the next drill.
                // Past the last one it returns to 0 before leaving, as no drill has the number
                // kDrillCount.
                s.Level += 1;
                if (s.Level < kDrillCount) {
                    world->restart_scene();
                } else {
                    s.Level = 0;
                    goto_scene(*world, game::scene::kChallengeMatches);
                }
            } else if (Failure) {
                goto_scene(*world, game::scene::kHowTo);
            }
            break;
        case Control::Menu: goto_scene(*world, match::drill_menu_scene(s.Level)); break;
        case Control::None: break;
    }
}

void obj_Trainer::on_pointer_press(double, double) { press_on_panel = panel; }

void obj_Trainer::on_pointer_release(double sx, double sy) {
    // A finger already down when the panel came up was not aimed at it.
    if (!panel || !press_on_panel || world->scene_change_pending()) return;
    // Each press is used up by one release, even when it hits no control.
    press_on_panel = false;
    press_control(control_at(sx, sy));
}

void obj_Trainer::on_draw(rt::Renderer& r) {
    const game::GameState& s = game::state_of(*this);
    if (!panel || !s.Paused) return;
    const rt::Assets& a = world->assets;
    const auto [x0, y0, w, h] = world->visible_box();
    Layout l = layout();
    r.rect(float(x0), float(y0), float(x0 + w), float(y0 + h), rt::kBlack, 0.6f, false);
    r.rect(float(l.left), float(l.top), float(l.right), float(l.bottom), rt::kOrange, 1.0f, false);

    const rt::FontId bebas = a.font("fnt_Bebas");
    struct Shown {
        const char* icon;
        int row;
    };
    // Same order as Control, since the position drawn at is the position tested; the middle entry
    // follows the choice press_control makes.
    const Shown controls[3] = {
        {"spr_Restart", 72},
        Success ? Shown{"spr_Right", 41} : Shown{"spr_Help", 5},
        {"spr_GoToMenu", 74},
    };
    for (int i = 0; i < 3; ++i) {
        draw_centred(r, a, controls[i].icon, 0, l.control_x, l.control_y[i]);
        draw_caption(r, bebas, s.text(controls[i].row), l.control_x + 70, l.control_y[i], rt::kWhite, rt::HAlign::Left,
                     rt::VAlign::Middle);
    }
    // Frame 3 of the hand is the thumbs up.
    if (Success) draw_centred(r, a, "spr_GuideHand", 3, l.cx + 128, l.cy + 117);
    // Why, or how well, on its own line over the panel, clear of its controls.
    const std::string line = result_line();
    if (!line.empty()) {
        rt::TextDraw t;
        t.font = bebas;
        t.text = line;
        t.x = float(l.cx);
        t.y = float(l.top - 40);
        t.color = rt::kYellow;
        t.halign = rt::HAlign::Center;
        t.valign = rt::VAlign::Middle;
        t.outline = 4;
        const float room = float(0.9 * w), width = r.text_width(bebas, line);
        t.scale = width > room && width > 0 ? room / width : 1.0f;
        r.text(t);
    }
}

}  // namespace training
