// touch_device.cpp - classifying one finger's press and release.
//
// Positions are taken relative to the view at each instant, so a gesture's
// length and direction are what the finger did on the glass, not what the
// camera did meanwhile. Only the kick's direction (ball -> press) and the
// blitz row are field positions.
#include "controllers/touch_device.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "match/ball.h"
#include "match/state_rules.h"
#include "players/actions.h"
#include "players/rugby_player.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace controllers {

const char* gesture_name(Gesture g) {
    switch (g) {
        case Gesture::SwipeUp: return "swipe up";
        case Gesture::SwipeDown: return "swipe down";
        case Gesture::SwipeForward: return "swipe forward";
        case Gesture::SwipeBack: return "swipe back";
        case Gesture::TapAhead: return "tap ahead";
        case Gesture::TapBehind: return "tap behind";
    }
    return "?";
}

Gesture classify_gesture(double px, double py, double rx, double ry, double ball_x, int cgoal, int goal) {
    const double dist = std::hypot(rx - px, ry - py);
    if (dist > touch::kSwipeThreshold) {
        // Screen y grows downward, so "up" is a negative dy.
        const double s = -(ry - py) / dist;
        if (s > touch::kVertical) return Gesture::SwipeUp;
        if (s < -touch::kVertical) return Gesture::SwipeDown;
        if (rt::sign(rx - px) == rt::sign(cgoal)) return Gesture::SwipeForward;
        return Gesture::SwipeBack;
    }
    if (rt::sign(rx - ball_x) == goal) return Gesture::TapAhead;
    return Gesture::TapBehind;
}

std::optional<Action> gesture_action(Gesture g, bool attacking, match::MatchState state, double hold, bool above) {
    const bool play_on = state == match::MatchState::PlayOn;
    const bool reset = state == match::MatchState::TackleReset;
    if (!attacking) {
        if (!play_on) return std::nullopt;
        switch (g) {
            case Gesture::SwipeUp: return Action::Shoulder;
            case Gesture::SwipeDown: return Action::Standing;
            case Gesture::SwipeForward: return Action::Charge;
            case Gesture::SwipeBack: return Action::ChargeBack;
            case Gesture::TapAhead:
            case Gesture::TapBehind: return Action::Blitz;
        }
        return std::nullopt;
    }
    switch (g) {
        case Gesture::SwipeUp:
        case Gesture::SwipeDown:
            if (play_on) return Action::Sidestep;
            break;
        case Gesture::SwipeForward:
            if (play_on) return Action::HandOff;
            break;
        case Gesture::SwipeBack:
            if (play_on || reset) return Action::PassBack;
            break;
        case Gesture::TapAhead:
            if (state == match::MatchState::KickOff || state == match::MatchState::Conversion)
                return Action::PlacedKick;
            if (play_on) return Action::Kick;
            break;
        case Gesture::TapBehind:
            if (play_on || reset) {
                if (hold <= touch::kShortTap) return above ? Action::PassUp : Action::PassDown;
                return above ? Action::SkipPassUp : Action::SkipPassDown;
            }
            break;
    }
    return std::nullopt;
}

void obj_P1TouchDevice::on_create() {
    par_P1Controller::on_create();
    StartX = StartY = TouchAngle = TouchTime = TouchDuration = SwipeDistance = SwipeAngle = 0;
    visible = false;
}

void obj_P1TouchDevice::on_signal(int n) {
    const int was = InputReady;
    par_P1Controller::on_signal(n);
    if (n != kSignalOpen) return;
    // A press while a pass is in the air is ignored; the player must be able
    // to see the moment his carrier will answer again. Input left open while
    // the other side kicked counted for no carrier until the catch.
    const bool in_hand = attacking() && game::state_of(*this).InPossession;
    const bool counted_already = was == 1 && opened_in_hand_;
    opened_in_hand_ = in_hand;
    if (!in_hand || counted_already) return;
    if (match::obj_Ball* ball = match::ball_of(*world)) ball->cue_input_open();
}

double obj_P1TouchDevice::clock_x() const {
    const rt::View& v = world->view();
    return v.x + v.w / 2 + touch::kClockRight;
}
double obj_P1TouchDevice::clock_y() const { return world->view().y + touch::kClockDown; }

bool obj_P1TouchDevice::in_clock_zone(double sx, double sy) const {
    return rt::point_distance(sx, sy, clock_x(), clock_y()) <= touch::kClockDeadZone;
}

void obj_P1TouchDevice::on_pointer_press(double sx, double sy) {
    par_P1Controller::on_pointer_press(sx, sy);
    // The clock pauses the game; its press is no gesture, and neither is the
    // release that ends it.
    press_on_clock_ = in_clock_zone(sx, sy);
    if (press_on_clock_) return;
    if (InputReady != 1) return;

    auto& st = game::state_of(*this);
    const rt::View& v = world->view();
    StartX = sx - v.x;
    StartY = sy - v.y;
    TouchTime = clock_ms(*world);
    kick_begun_ = false;
    match::obj_Ball* ball = match::ball_of(*world);
    if (!ball) return;
    TouchAngle = std::atan2(-(sy - ball->y), sx - ball->x);

    if (!attacking() || rt::sign(sx - ball->x) != Cgoal) return;
    std::optional<Action> a;
    if (st.MatchState == match::MatchState::KickOff || st.MatchState == match::MatchState::Conversion)
        a = Action::ShowMeter;
    else if (st.MatchState == match::MatchState::PlayOn) a = Action::Kicking;
    if (!a) return;
    ball->InputAngle = TouchAngle;
    kick_begun_ = true;
    // The release completes the kick, so input stays open.
    send_to_team(*world, team(), *a);
}

void obj_P1TouchDevice::on_pointer_release(double sx, double sy) {
    par_P1Controller::on_pointer_release(sx, sy);
    if (press_on_clock_) {
        press_on_clock_ = false;
        return;
    }
    if (InputReady != 1) return;

    auto& st = game::state_of(*this);
    const rt::View& v = world->view();
    const double rx = sx - v.x, ry = sy - v.y;
    match::obj_Ball* ball = match::ball_of(*world);
    const double bx = ball ? ball->x - v.x : 0;
    const double by = ball ? ball->y - v.y : 0;

    SwipeDistance = std::hypot(rx - StartX, ry - StartY);
    SwipeAngle = std::atan2(-(ry - StartY), rx - StartX);
    TouchDuration = std::min(touch::kHoldCap, (clock_ms(*world) - TouchTime) / 1000.0);

    const bool att = attacking();
    last_gesture = classify_gesture(StartX, StartY, rx, ry, bx, Cgoal, st.goal);
    last_sent.reset();
    auto a = gesture_action(last_gesture, att, st.MatchState, TouchDuration, ry < by);
    if (!a) return;
    // A tap that only ends ahead of the ball (a short flick forward from
    // just behind it) began no kick and gave it no direction: it sends
    // nothing, and input stays open rather than closing on a kick that
    // cannot happen.
    if ((*a == Action::Kick || *a == Action::PlacedKick) && !kick_begun_) return;

    if (*a == Action::PlacedKick || *a == Action::Kick) {
        if (ball) ball->InputDuration = TouchDuration;
    } else if (*a == Action::Blitz) {
        players::player_charge(*world, sy + touch::kBlitzRowOffset, players::obj_P1RugbyPlayer::static_kind(),
                               Action::Charge, players::ChargeFrom::Both);
    }
    if (send_action(*a)) last_sent = *a;
}

}  // namespace controllers
