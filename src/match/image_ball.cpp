// image_ball.cpp - the ball as drawn: height, bounce, spin, trail; and the
// landing marker.
//
// The height lives in GameState::z because players and controllers read it
// (a catch needs z above -128). The visual ball owns the vertical speed Vz.
//
// Landing: a falling ball within ~10 units of the ground lands. It bounces
// back up at half its speed when it came down faster than 10 units a frame,
// else it stops. Each landing of a conversion or drop-goal ball restarts the
// ball's 0.5 s wait for the kick-off restart.
//
// The trail is kept only while a kick is in the air ("CatchPositions",
// "DropGoal"): it is discarded at the landing, at a catch, or as soon as the
// state moves on. That is decided in the end update, not in the draw, so a
// headless run keeps the same trail as a drawn one.
#include <cmath>

#include "effects/effects.h"
#include "game/game.h"
#include "match/ball.h"
#include "match/camera.h"
#include "match/field.h"
#include "match/state_rules.h"
#include "runtime/mathx.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace match {

namespace {
bool trail_state(MatchState st) { return st == MatchState::CatchPositions || st == MatchState::DropGoal; }
}  // namespace

void obj_ImageBall::on_create() {
    // The height is a global and outlives scenes: a ball carried when the
    // last scene ended would otherwise fall onto the new tee with a thud.
    game::state_of(*this).z = 0;
    sprite = world->assets.sprite("spr_RugbyBall");
    frame_speed = 0;
    if (world->count<obj_Camera>() == 0) world->create<obj_Camera>(x, y);
}

void obj_ImageBall::on_destroy() {
    if (ball && ball->image == this) ball->image = nullptr;
}

void obj_ImageBall::start_trail(rt::Color c) {
    trail.clear();
    DrawTrail = 1;
    TrailColour = c;
}

void obj_ImageBall::discard_trail() {
    trail.clear();
    DrawTrail = 0;
}

void obj_ImageBall::on_update() {
    if (!ball) return;
    game::GameState& s = game::state_of(*this);
    s.z += Vz;
    if (s.InPossession == 1) s.z = kCarriedHeight;
    else if (s.z < -1) Vz += s.g / world->fps();

    if (Vz > 0 && y + Vz > ball->y - 20) {
        s.z = 0;
        discard_trail();
        ball->GoalKick = 0;
        effects::smoke_puff(*world, ball->x, ball->y, rt::kGrey, effects::PuffSize::Medium);
        if (s.MatchState == MatchState::ConversionAttempt || s.MatchState == MatchState::DropGoal)
            ball->timer[obj_Ball::kTimerRestart] = world->seconds(0.5);
        if (Vz > 10) {
            Vz = -0.5 * Vz;
            ball_animation = BallSpin::Rotating;
        } else {
            Vz = 0;
            ball_animation = BallSpin::Resting;
        }
        if (s.InPossession == 0) effects::play_sound(*world, "snd_ball_grass");
    }
}

void obj_ImageBall::on_end_update() {
    if (!ball) return;
    game::GameState& s = game::state_of(*this);
    x = ball->x;
    y = ball->y - 10 + s.z;
    visible = s.InPossession == 0;

    const match::MatchState st = s.MatchState;
    if (st == MatchState::KickOff || st == MatchState::Conversion || st == MatchState::StartChallenge) {
        if (Vz == 0) ball_animation = BallSpin::OnTee;
    } else if (st != MatchState::ConversionAttempt) {
        if (s.z >= 0 && Vz == 0) ball_animation = BallSpin::Resting;
    }

    const double flight = ball->Vx != 0 ? rt::deg(std::atan(-ball->Vy / ball->Vx)) : 0;
    if (ball_animation == BallSpin::OnTee) {
        frame_speed = 0;
        frame = 0;
        angle = 90 - s.goal * 50;
    } else if (ball_animation == BallSpin::Passing) {
        frame_speed = 0.5;
        angle = effects::wobble(angle_deviation, angle_step, flight, 20);
    } else if (ball_animation == BallSpin::PassBack) {
        frame_speed = 0.5;
        angle = 90 + s.goal * 55;
    } else if (ball_animation == BallSpin::Rotating) {
        frame_speed = 0;
        frame = 0;
        angle = std::fmod(angle + s.goal * std::max(18.0, std::fabs(ball->Vx)), 360.0);
    } else if (ball_animation == BallSpin::Spiral) {
        frame_speed = 0.5;
        angle = effects::wobble(angle_deviation, angle_step, flight, 10);
    } else {  // Resting
        frame_speed = 0;
        frame = 0;
        angle = 0;
    }

    if (DrawTrail && !trail_state(st)) discard_trail();
    if (DrawTrail) trail.add(float(x), float(y));
}

void obj_ImageBall::on_draw_background(rt::Renderer&) {
    if (!ball) return;
    depth = -ball->y;
    // Under the bar it passes behind it, over the bar in front.
    if (world->contact_with(*this, obj_Crossbar::static_kind()))
        depth += game::state_of(*this).z > kBarHeight - 5 ? 19 : -19;
}

void obj_ImageBall::on_draw(rt::Renderer& r) {
    if (DrawTrail && trail_state(game::state_of(*this).MatchState)) trail.draw(r, 16, TrailColour, 0.5f);
    draw_self(r);
}

void obj_Target::on_create() {
    sprite = world->assets.sprite("spr_Target");
    frame_speed = 0;
    depth = 2;
}

void obj_Target::on_update() {
    if (!ball) ball = ball_of(*world);
    if (!ball) return;
    x = ball->TargetX;
    y = ball->TargetY;
    visible = game::state_of(*this).InPossession == 0;
}

}  // namespace match
