// keyboard.cpp - the arrows and Q for team 2.
#include "controllers/keyboard.h"

#include <algorithm>
#include <string_view>

#include "game/game.h"
#include "match/ball.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace controllers {

namespace {
// Of the actions this controller sends, only the two shifts give false here, so the players are
// told of a shift whoever holds the ball.
bool leaves_the_hand(Action a) {
    return a == Action::PassUp || a == Action::PassDown || a == Action::SkipPassUp || a == Action::SkipPassDown ||
           a == Action::Kick;
}
}  // namespace

void obj_P2Keyboard::on_create() {
    par_P2Controller::on_create();
    TouchTime = TouchDuration = TouchAngle = 0;
    visible = false;
}

void obj_P2Keyboard::on_key_down(rt::Key k) {
    par_P2Controller::on_key_down(k);
    if (InputReady != 1) return;
    if (k == rt::Key::Q) {
        if (!attacking()) return;
        const double r = world->random.real(1.0);
        // Angles run anticlockwise from the right, so 90 is straight up. With Cgoal -1 and r 0.5
        // this gives 90 + 45 = 135 degrees, up and to the left.
        TouchAngle = rt::rad(90.0 - Cgoal * 90.0 * r);
        TouchTime = clock_ms(*world);
    } else if (k == rt::Key::Up || k == rt::Key::Down) {
        TouchTime = clock_ms(*world);
    }
}

void obj_P2Keyboard::on_key_up(rt::Key k) {
    par_P2Controller::on_key_up(k);
    if (InputReady != 1) return;
    const bool up = k == rt::Key::Up;
    if (k == rt::Key::Q) {
        // Checked again because possession can change while Q is held; the release then sends
        // nothing and input stays open.
        if (!attacking()) return;
        TouchDuration = std::min(keys::kHoldCap, (clock_ms(*world) - TouchTime) / 1000.0);
        if (auto* ball = match::ball_of(*world)) {
            // Both values must be on the ball before hand_to_ball signals it.
            ball->InputDuration = TouchDuration;
            ball->InputAngle = TouchAngle;
        }
        hand_to_ball(Action::Kick);
    } else if (up || k == rt::Key::Down) {
        // Milliseconds to seconds: 250 ms gives 0.25, still a short press, and 1700 ms is capped
        // at 1.0.
        TouchDuration = std::min(keys::kHoldCap, (clock_ms(*world) - TouchTime) / 1000.0);
        Action a;
        // The side is judged at the release, so an arrow pressed in attack and let go in defence
        // shifts the line, whatever the hold time.
        if (attacking()) {
            const bool short_press = TouchDuration <= keys::kShortPress;
            a = up ? (short_press ? Action::PassUp : Action::SkipPassUp)
                   : (short_press ? Action::PassDown : Action::SkipPassDown);
        } else {
            a = up ? Action::ShiftUp : Action::ShiftDown;
        }
        hand_to_ball(a);
    }
}

void obj_P2Keyboard::hand_to_ball(Action action) {
    // Returning here leaves the action slot unwritten and input open.
    if (pass_to_oneself(*world, action)) return;
    auto& st = game::state_of(*this);
    action_slot(st, team()) = action;
    if (auto* ball = match::ball_of(*world)) world->signal(*ball, match::obj_Ball::release_signal(team()));
    // A pass or kick still in the hand would start the carrier's timeline,
    // which releases the ball again; only tell the players once it is gone.
    if (!leaves_the_hand(action) || st.InPossession == 0) signal_team(*world, team());
    InputReady = 0;
}

}  // namespace controllers
