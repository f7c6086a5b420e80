// keyboard.h - team 2 driven from the keyboard: the arrows and Q.
//
// While team 2 attacks, an arrow released within 0.25 s passes one row up or
// down, a longer hold skip-passes, and Q kicks, in a direction drawn at the
// press from straight up the screen to straight at the far end and with the
// hold time (at most 1 s) as the kick's length. While team 2 defends the
// arrows shift the defensive line two rows up or down.
//
// The controller hands its action to the ball itself (signal 2), so passes
// and kicks leave at once, without a player animation. It then tells team
// 2's players too, because the shift only works through them. That cannot
// make the ball leave twice: a pass or kick has already left the hand when
// the players hear it, and only a carrier starts a pass or kick timeline.
// If the ball did not leave (no ball, or a kick name the ball ignores with
// the ball still held), the players are not told a pass or kick at all.
//
// Open input is the only gate; the keys are not tied to a match state.
#pragma once
#include "controllers/controller.h"

namespace controllers {

namespace keys {
inline constexpr double kShortPress = 0.25;  // s; at most this passes one row
inline constexpr double kHoldCap = 1.0;      // s
}  // namespace keys

struct obj_P2Keyboard : par_P2Controller {
    RT_KIND(obj_P2Keyboard, par_P2Controller)

    double TouchTime = 0;      // clock time of the last key press, ms
    double TouchDuration = 0;  // hold time of the last released key, s, at most 1
    double TouchAngle = 0;     // direction of the next kick, radians

    void on_create() override;
    void on_key_down(rt::Key k) override;
    void on_key_up(rt::Key k) override;

    // Hands `name` to the ball (signal 2), then to team 2's players, and
    // closes input.
    void hand_to_ball(Action action);
};

}  // namespace controllers
