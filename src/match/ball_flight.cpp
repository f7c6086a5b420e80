// ball_flight.cpp - passes and kicks: where the ball goes and how fast.
//
// Every action sets the ground target and ground speed, then throws the
// visual ball up with Vz = -(g * TimeToLand / 2): gravity adds g / fps a
// frame, so it is back on the ground after TimeToLand seconds, just as the
// ground ball arrives. Passes take a fixed time whatever their length
// (1/3 s, skip passes 1 s, the knock-on 2/3 s); kicks fly at a speed set by
// the swipe and land on the home-row grid.
//
// Guards the table alone would not give: a target is kept inside the scene
// (a long kick from near a dead-ball line would otherwise fly on past the
// edge while play waits to restart), a pass lands between the outermost home
// rows, every new pass or kick ends an earlier goal kick, and a zero
// distance or speed gives a flight time of 0 instead of a division by zero.
#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "game/game.h"
#include "match/ball.h"
#include "match/field.h"
#include "match/signals.h"
#include "match/state_rules.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace match {

namespace {

double kick_speed(double run_speed, double d) { return run_speed * (1 + 4 * std::max(0.0, d - 0.5)); }

bool is_pass(game::Action a) {
    using game::Action;
    return a == Action::PassUp || a == Action::PassDown || a == Action::SkipPassUp || a == Action::SkipPassDown;
}

}  // namespace

double pass_row(obj_Ball& b, game::Action action) {
    using game::Action;
    const double sp = game::state_of(b).spacing;
    const double H = b.world->scene_height();
    const bool skip = action == Action::SkipPassUp || action == Action::SkipPassDown;
    const bool up = action == Action::PassUp || action == Action::SkipPassUp;
    // Passes land on a home row, so never beyond the outermost ones: from an
    // edge row a pass outward stays on that row instead of going into touch.
    const double top_row = 2 * sp, bottom_row = std::max(top_row, 2 * sp * std::floor((H - 2 * sp) / (2 * sp)));
    return rt::clamp(snap_row(b.y + (up ? -1 : 1) * (skip ? 4 : 2) * sp, sp), top_row, bottom_row);
}

bool pass_to_oneself(obj_Ball& b, game::Action action) {
    return is_pass(action) && pass_row(b, action) == snap_row(b.y, game::state_of(b).spacing);
}

void ball_input_execution(obj_Ball& b, game::Action action) {
    using game::Action;
    rt::World& w = *b.world;
    game::GameState& s = game::state_of(b);
    const double sp = s.spacing;
    const double W = w.scene_width(), H = w.scene_height();
    const int goal = s.goal;
    const double d = b.InputDuration, th = b.InputAngle;
    // The fixed flight time of a pass, in seconds per spacing of RunSpeed.
    const double pass_time = sp / b.RunSpeed;

    BallSpin spin = BallSpin::Rotating;
    double tx = b.x, ty = b.y;
    enum class Speed { Pass, SkipPass, KnockOn, Given } speed_rule = Speed::Given;
    double speed = b.BallSpeed;
    bool kick = false;
    rt::Color trail = 0;
    bool show_trail = false;
    double smoke_dx = 15;

    auto kick_target = [&](double L) {
        tx = b.x + L * std::cos(th);
        ty = snap_row(b.y - L * std::sin(th), sp);
    };

    // Only the kick made now may score over the bar (a conversion or a drop
    // kick sets GoalKick again below): any pass or kick ends an earlier one.
    const int earlier_goal_kick = b.GoalKick;
    b.GoalKick = 0;

    if (is_pass(action)) {
        const bool skip = action == Action::SkipPassUp || action == Action::SkipPassDown;
        tx = b.x - goal * sp;
        ty = pass_row(b, action);
        speed_rule = skip ? Speed::SkipPass : Speed::Pass;
        spin = BallSpin::Passing;
    } else if (action == Action::PassBack) {
        tx = rt::clamp(b.x - goal * 6 * sp, field_point(w, FieldLine::xLDB, b.y) + sp,
                       field_point(w, FieldLine::xRDB, b.y) - sp);
        ty = b.y;
        speed_rule = Speed::Pass;
        spin = BallSpin::PassBack;
    } else if (action == Action::KnockOn) {
        tx = b.x + goal * sp;
        ty = b.y;
        speed_rule = Speed::KnockOn;
        s.goal = -goal;
    } else if (action == Action::PlacedKick) {
        kick = true;
        b.KickX = b.x;
        kick_target((4 + b.Kicking * 1.25 * d) * sp);
        if (s.MatchState == MatchState::KickOff) {
            s.MatchState = MatchState::CatchPositions;
            speed = kick_speed(b.RunSpeed, d);
        } else if (s.MatchState == MatchState::Conversion) {
            b.GoalKick = 1;
            s.MatchState = MatchState::ConversionAttempt;
            speed = 2 * b.RunSpeed;
        } else {
            // A placed kick outside a kick-off or conversion (a drill, the
            // tutorial) flies like a kick-off instead of keeping a stale speed.
            speed = kick_speed(b.RunSpeed, d);
        }
        s.CatcherReady = 0;
    } else if (action == Action::Kick) {
        kick = true;
        b.KickX = b.x;
        kick_target((4 + b.Kicking * 2 * d) * sp);
        s.MatchState = MatchState::CatchPositions;
        speed = kick_speed(b.RunSpeed, d);
        if (0.2 <= d && d <= 0.4) {
            show_trail = true;
            trail = rt::kWhite;
        } else if (d > 0.7) spin = BallSpin::Spiral;
        s.CatcherReady = 0;
    } else if (action == Action::DropKick) {
        kick = true;
        b.KickX = b.x;
        kick_target((4 + b.Kicking * 2) * sp);
        s.MatchState = MatchState::CatchPositions;
        speed = 3 * b.RunSpeed;
        show_trail = true;
        trail = rt::kOrange;
        smoke_dx = 70;
        s.CatcherReady = 0;
        b.GoalKick = 1;
    } else {
        b.GoalKick = earlier_goal_kick;
        return;  // not a pass or kick: the ball is left as it was
    }

    tx = rt::clamp(tx, 0, W);
    ty = rt::clamp(ty, 0, H);
    b.TargetX = tx;
    b.TargetY = ty;
    const double D = std::hypot(tx - b.x, ty - b.y);
    b.TargetDistance = D;
    switch (speed_rule) {
        case Speed::Pass: speed = D / pass_time; break;
        case Speed::SkipPass: speed = D / (3 * pass_time); break;
        case Speed::KnockOn: speed = 0.5 * D / pass_time; break;
        case Speed::Given: break;
    }
    b.BallSpeed = speed;
    b.TimeToLand = (speed > 0 && D > 0) ? D / speed : 0;
    b.ShowTrail = show_trail ? 1 : 0;
    s.InPossession = 0;

    if (obj_ImageBall* img = b.image) {
        img->Vz = -(0.5 * s.g * b.TimeToLand);
        img->ball_animation = spin;
        if (show_trail) img->start_trail(trail);
    }

    if (kick) {
        const double vy = b.image ? b.image->y : b.y - 10 + s.z;
        effects::smoke_puff(w, b.x + goal * smoke_dx, vy, rt::kGrey, effects::PuffSize::Medium);
        if (action != Action::PlacedKick) w.signal_all<par_Player>(par_Player::kSignalOffsideCheck);
    }
}

}  // namespace match
