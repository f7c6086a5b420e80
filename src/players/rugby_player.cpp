// rugby_player.cpp - the player's frame: lines, height, possession, the ball
// he drags, his step, the offside check, the animation choice and the draw.
// Target choice is player_targets.cpp; actions, timelines and tackles have
// their own files.
#include "players/rugby_player.h"

#include <cmath>
#include <cstdint>

#include "effects/effects.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "match/field.h"
#include "match/state_rules.h"
#include "players/actions.h"
#include "players/links.h"
#include "players/player_sprite.h"
#include "players/tackle.h"
#include "players/timelines.h"
#include "runtime/mathx.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace players {

using rt::round_half;
using rt::sign;

void par_RugbyPlayer::show_catch() {
    if (animation != kAnimCatch) request_animation(kAnimCatch);
}

const rt::Kind& par_RugbyPlayer::team_kind() const {
    return Pgoal == 1 ? obj_P1RugbyPlayer::static_kind() : obj_P2RugbyPlayer::static_kind();
}

const rt::Kind& par_RugbyPlayer::opponent_kind() const {
    return Pgoal == 1 ? obj_P2RugbyPlayer::static_kind() : obj_P1RugbyPlayer::static_kind();
}

bool par_RugbyPlayer::carrying() const {
    return HasBall && game::state_of(*const_cast<par_RugbyPlayer*>(this)).InPossession;
}

void par_RugbyPlayer::choose_sprite() {
    auto& s = game::state_of(*this);
    rt::SpriteId id = player_sprite(world->assets, team(), PlayerID, s.P1TeamID, s.P2TeamID);
    if (id != rt::kNone) sprite = id;
}

par_RugbyPlayer* ball_carrier(rt::World& w) {
    for (auto* p : w.all<par_RugbyPlayer>())
        if (p->HasBall) return p;
    return nullptr;
}

// --- create and the small handlers ---------------------------------------------

void par_RugbyPlayer::on_create() {
    auto& s = game::state_of(*this);
    Pgoal = is<obj_P1RugbyPlayer>() ? 1 : -1;
    TeamID = Pgoal == 1 ? s.P1TeamID : s.P2TeamID;
    ChargeTargetX = x;
    ChargeTargetY = y;
    OnsideX = x;
    TargetX = x;
    TargetY = Py;
    Rspeed = match::get_running_speed();
    Pspeed = Rspeed;
    on_begin_update();
    xDBL = Pgoal == 1 ? xRDB : xLDB;
    frame_speed = 0;
    frame = 0;
    // The kind's sheet until spawn_player knows who he is (choose_sprite).
    sprite = world->assets.sprite(Pgoal == 1 ? "spr_P1Player" : "spr_P2Player");
}

void par_RugbyPlayer::on_begin_update() {
    if (world->current_scene() < 0) return;  // made before any scene: no field yet
    // The lines depend on his row and the scene's size only, and he changes
    // rows now and then: the same numbers give the same lines.
    const int W = world->scene_width(), H = world->scene_height();
    if (rt::bits_of(Py) == lines_at_.row && W == lines_at_.w && H == lines_at_.h) return;
    lines_at_ = {rt::bits_of(Py), W, H};
    xLGL = match::field_point(*world, match::FieldLine::xLGL, Py);
    xRGL = match::field_point(*world, match::FieldLine::xRGL, Py);
    xLDB = match::field_point(*world, match::FieldLine::xLDB, Py);
    xRDB = match::field_point(*world, match::FieldLine::xRDB, Py);
}

void par_RugbyPlayer::on_timer(int n) {
    switch (n) {
        case kTimerHold:
            Standing = 0;
            Shoulder = 0;
            break;
        case kTimerFlash:
            Flash = 0;
            Red = 0;
            break;
        case kTimerOffside: Offside = 0; break;
        default: break;
    }
}

void par_RugbyPlayer::on_signal(int n) {
    auto& s = game::state_of(*this);
    // Copies: an action may rewrite the slot it came from (the knock-on does).
    if (n == kSignalTeam1Action) player_input_execution(*this, s.P1Action);
    else if (n == kSignalTeam2Action) player_input_execution(*this, s.P2Action);
    else if (n == kSignalOffsideCheck) offside_check();
}

const std::vector<const rt::Kind*>& par_RugbyPlayer::contact_kinds() const {
    static const std::vector<const rt::Kind*> kinds{&par_RugbyPlayer::static_kind()};
    return kinds;
}

void par_RugbyPlayer::on_contact(rt::Entity&) {
    // The contact phase calls once per overlapping player; the tackle rules
    // look for the tackler themselves, so once a frame is enough.
    if (world->frame() == last_contact_frame_) return;
    last_contact_frame_ = world->frame();
    resolve_contact(*this);
}

bool par_RugbyPlayer::open_to_contact() const { return world->frame() != last_contact_frame_ && may_be_tackled(*this); }

// --- update ----------------------------------------------------------------------

void par_RugbyPlayer::on_update() {
    update_height();
    update_possession();
    if (MoveToPosition == 1) choose_target();
    drag_ball();
    move_step();
}

void par_RugbyPlayer::update_height() {
    const auto& s = game::state_of(*this);
    Pz += Vz;
    if (Pz < -1) Vz += s.g / world->fps();
    // Also lands on reaching the ground itself: the row may have moved under
    // the drawn y while he was in the air, and he never sinks below it.
    if (Vz > 0 && (y + Vz > Py || Pz >= 0)) {
        Pz = 0;
        Vz = 0;
        int f = int(frame);
        if (f == frames::kFalling || f == frames::kGround) effects::dust_landing(*this);
    }
}

void par_RugbyPlayer::update_possession() {
    const auto& s = game::state_of(*this);
    if (!s.InPossession) {
        HasBall = 0;
        HandOff = 0;
        Sidestep = 0;
    }
    if (Pgoal != s.goal) HasBall = 0;
}

void par_RugbyPlayer::drag_ball() {
    // No target leads off the scene: a dive or a charge near a dead-ball line
    // ends at the edge.
    TargetX = rt::clamp(round_half(TargetX), 0, world->scene_width());
    TargetY = round_half(TargetY);
    x = round_half(x);
    y = round_half(Py + Pz);
    if (carrying()) {
        if (auto* b = the_ball(*world)) {
            b->x = x;
            b->y = y;
        }
    }
}

double par_RugbyPlayer::slowed(double step, double pace, double& owed) {
    if (pace >= 1 || step == 0) return step;
    owed += std::abs(step) * (1 - pace);
    if (owed < 1) return step;
    owed -= 1;
    return step - sign(step);
}

void par_RugbyPlayer::move_step() {
    const auto& s = game::state_of(*this);
    Pspeed = (HandOff || Charge || s.MatchState == match::MatchState::CatchPositions) ? MaxSpeed : Rspeed;
    const double fps = world->fps();

    double dx = TargetX - x;
    double step = slowed(round_half(sign(dx) * Pspeed / fps), pace, pace_owed);
    if (std::abs(step) < std::abs(dx)) {
        x += step;
        Vx = step;
    } else {
        x = TargetX;
        Vx = dx;
    }

    // Across the field at half the pace.
    double dy = TargetY - Py;
    double stepy = 0.5 * slowed(round_half(sign(dy) * Pspeed / fps), pace, pace_owed_y);
    if (std::abs(stepy) < std::abs(dy)) {
        Py += stepy;
        Vy = stepy;
    } else {
        Py = TargetY;
        Vy = dy;
    }
}

// --- offside (signal 4) --------------------------------------------------------------

void par_RugbyPlayer::offside_check() {
    if (HasBall) {
        Offside = 0;
        return;
    }
    auto& s = game::state_of(*this);
    auto* b = the_ball(*world);
    if (!b) return;
    const double sp = s.spacing;
    const bool ahead = sign(x - b->x) == Pgoal;
    const bool close = std::abs(x - b->x) < 3.5 * sp;
    NotInGoal = (xLGL + 0.5 * sp < x && x < xRGL - 0.5 * sp) ? 1 : 0;

    if (s.MatchState == match::MatchState::TackleReset) {
        if (Pgoal != s.goal && (ahead || close) && NotInGoal) Offside = 1;
    } else if (s.MatchState == match::MatchState::CatchPositions) {
        if (Pgoal == s.goal && ahead && NotInGoal) {
            Offside = 1;
            // The kick sets no onside line; the kicker's spot is the one every
            // chaser can see, and the retreat's timer is measured to it.
            OnsideX = round_half(b->KickX);
            double secs = std::min(std::abs(x - b->KickX) / Rspeed, 1.5);
            timer[kTimerOffside] = std::max(1, world->seconds(secs));
        }
    }
}

// --- end update: the animation ---------------------------------------------------------

namespace {
template <class... Set>
bool one_of(int a, Set... set) {
    return ((a == set) || ...);
}
}  // namespace

void par_RugbyPlayer::on_end_update() { choose_animation(); }

void par_RugbyPlayer::choose_animation() {
    const auto& s = game::state_of(*this);
    const match::MatchState st = s.MatchState;
    if (animation_change) {
        set_animation(*this, animation, true);
    } else if (MoveToPosition == 1) {
        const bool set_piece = st == match::MatchState::KickOff || st == match::MatchState::TackleReset ||
                               st == match::MatchState::Conversion || st == match::MatchState::StartChallenge;
        int want = (set_piece && on_target()) ? kAnimStand : kAnimRun;
        if (running != want) set_animation(*this, want, false);
    }

    if (one_of(animation, kAnimPassUp, kAnimPassDown, kAnimPassBack, kAnimTackled, kAnimKnockOn)) ShowMeter = 0;
    if (one_of(animation, kAnimStand, kAnimRun, kAnimHandOff, kAnimSidestep)) DrawBall = 0;
    if (!HasBall) DrawBall = 0;
    if (st == match::MatchState::TackleReset) ShowMeter = 0;
}

// --- draw -------------------------------------------------------------------------------

namespace {
rt::SpriteDraw sprite_at(rt::SpriteId id, int frame, double x, double y, int facing) {
    rt::SpriteDraw d;
    d.sprite = id;
    d.frame = frame;
    d.x = float(x);
    d.y = float(y);
    d.xscale = float(facing);
    return d;
}
}  // namespace

void par_RugbyPlayer::on_draw(rt::Renderer& r) {
    auto& s = game::state_of(*this);
    if (MoveToPosition == 1) {
        depth = -y;
        if (HasBall) face(Pgoal);
        else if (Vx != 0) face(sign(Vx));
        else if (TargetX != x) face(sign(TargetX - x));
        else face(Pgoal);
    }
    const int f = facing();
    const int fr = int(std::floor(frame));

    if (sprite != rt::kNone) {
        rt::SpriteDraw shadow = sprite_at(sprite, fr, x, Py - 4, f);
        shadow.yscale = 0.5f;
        shadow.alpha = 0.5f;
        r.silhouette(shadow, rt::kBlack);
    }

    const rt::SpriteId ball = world->assets.sprite("spr_RugbyBall");
    const double ball_angle = 90 + f * (Bo - 90);
    if (DrawBall && B4 == 0) {
        const double bx = x + Bx * f;
        const double by = std::min(y - 16, y - By);
        if (animation == kAnimKicking) {
            // The ball drops toward the foot faster as the meter fills.
            rt::SpriteId shadow = world->assets.sprite("spr_BallShadow");
            if (shadow != rt::kNone) r.sprite(sprite_at(shadow, 0, bx, y, 1));
            if (!suspended) {
                By -= Meter / 7;
                Bo += 0.2;
            }
        }
        if (ball != rt::kNone) {
            rt::SpriteDraw d = sprite_at(ball, 0, bx, by, f);
            d.angle = float(ball_angle);
            r.sprite(d);
        }
    }

    if (ShowMeter) {
        Meter = rt::clamp(Meter, 0, 30);
        rt::SpriteId meter = world->assets.sprite("spr_Meter");
        if (meter != rt::kNone) r.sprite(sprite_at(meter, int(Meter), x, y - 128, 1));
        const auto& in = world->input;
        const double touch_x = world->to_scene_x(in.pointer_x());
        const bool touch_ahead = in.pointer_held() && sign(touch_x - x) == Pgoal && Pgoal == s.goal;
        const bool team2 = team() == 2;
        const bool fills =
            touch_ahead || game::in_scene(*world, game::scene::kHowTo) ||
            (s.MatchState == match::MatchState::PlayOn && team2 && animation == kAnimKicking) ||
            ((s.MatchState == match::MatchState::KickOff || s.MatchState == match::MatchState::Conversion) && team2);
        // A paused player is drawn as he stood: his meter does not fill.
        if (fills && !suspended) Meter += 0.5;
    } else {
        Meter = 0;
    }

    if (sprite != rt::kNone) {
        rt::SpriteDraw body = sprite_at(sprite, fr, x, y, f);
        body.alpha = float(alpha);
        if (Flash) r.silhouette(body, rt::kWhite);
        else if (Red) r.silhouette(body, rt::kRed);
        else r.sprite(body);
    }

    if (DrawBall && B4 == 1 && ball != rt::kNone) {
        rt::SpriteDraw d = sprite_at(ball, 0, x + Bx * f, y - By, f);
        d.angle = float(ball_angle);
        r.sprite(d);
    }
}

}  // namespace players
