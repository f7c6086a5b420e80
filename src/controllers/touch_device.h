// touch_device.h - team 1 driven by one finger (the mouse on the desktop).
//
// A press and its release make one gesture. The press records where it
// started (relative to the view, so a camera gliding during the gesture
// neither lengthens nor bends it) and, ahead of the ball while attacking,
// starts a kick: "ShowMeter" at a kick-off or conversion, the wind-up
// "Kicking" in open play. Input stays open after that press so that the
// release can complete the kick.
//
// The release classifies the gesture, first rule that applies:
//   longer than 100 px:  up    sin(angle) >  0.7071
//                        down  sin(angle) < -0.7071
//                        forward  the release lies on the side team 1 attacks
//                        back     otherwise
//   100 px or less:      tap ahead   the release lies ahead of the ball (goal)
//                        tap behind  otherwise
// and the match state and whether team 1 attacks give the action:
//
//   gesture      attacking                          defending
//   up           "Sidestep"  PlayOn                 "Shoulder"    PlayOn
//   down         "Sidestep"  PlayOn                 "Standing"    PlayOn
//   forward      "HandOff"   PlayOn                 "Charge"      PlayOn
//   back         "PassBack"  PlayOn, TackleReset    "ChargeBack"  PlayOn
//   tap ahead    "PlacedKick" KickOff, Conversion;  blitz PlayOn
//                "Kick" PlayOn (hold time first)
//   tap behind   PlayOn, TackleReset: "PassUp"/     blitz PlayOn
//                "PassDown" by the release against
//                the ball's y, "SkipPass..." when
//                held longer than 0.25 s
//
// A blitz first sends the free defender of the row under the finger (64 px
// lower, snapped to the home rows) at the ball, then names "Blitz".
//
// Presses within 100 px of the match clock belong to the clock (it pauses
// the game); they record nothing, and their release is not a gesture.
#pragma once
#include <optional>
#include <string>

#include "controllers/controller.h"
#include "match/state_rules.h"

namespace controllers {

enum class Gesture { SwipeUp, SwipeDown, SwipeForward, SwipeBack, TapAhead, TapBehind };

const char* gesture_name(Gesture g);

namespace touch {
inline constexpr double kSwipeThreshold = 100;  // px; exactly 100 is still a tap
inline constexpr double kVertical = 0.7071;     // |sin| must exceed this
inline constexpr double kShortTap = 0.25;       // s; at most this passes one row
inline constexpr double kHoldCap = 1.25;        // s
inline constexpr double kClockDeadZone = 100;   // px around the clock
inline constexpr double kClockRight = 182;      // clock: right of the view's middle
inline constexpr double kClockDown = 50;        //        below the view's top
inline constexpr double kBlitzRowOffset = 64;   // px below the release
}  // namespace touch

// The gesture of a press and release (both relative to the view), against
// the ball (relative to the view at the release). cgoal is the attacking
// direction of the controller's team, goal the global one.
Gesture classify_gesture(double press_x, double press_y, double release_x, double release_y, double ball_x, int cgoal,
                         int goal);

// The action a gesture means; nullopt when the state gives nothing (input
// then stays open). A blitz comes back as "Blitz".
std::optional<Action> gesture_action(Gesture g, bool attacking, match::MatchState state, double hold_seconds,
                                     bool release_above_ball);

struct obj_P1TouchDevice : par_P1Controller {
    RT_KIND(obj_P1TouchDevice, par_P1Controller)

    double StartX = 0, StartY = 0;  // press point, relative to the view
    double TouchAngle = 0;          // ball -> press point, radians
    double TouchTime = 0;           // clock time of the press, ms
    double TouchDuration = 0;       // hold time of the last gesture, s, at most 1.25
    double SwipeDistance = 0;       // press -> release, px
    double SwipeAngle = 0;          // press -> release, radians

    void on_create() override;
    // Input opening for team 1's carrier is shown on the ball under him.
    void on_signal(int n) override;
    void on_pointer_press(double sx, double sy) override;
    void on_pointer_release(double sx, double sy) override;

    // The clock's centre in scene coordinates, with the view of this instant.
    double clock_x() const;
    double clock_y() const;
    bool in_clock_zone(double sx, double sy) const;

    // What the last release did: the gesture and the action sent (none if
    // it sent nothing). For the trace and the drills' judging.
    Gesture last_gesture = Gesture::TapBehind;
    std::optional<Action> last_sent;

private:
    bool press_on_clock_ = false;  // the last press went to the clock
    // The last recorded press was ahead of the ball and began a kick (the
    // wind-up or the meter), so it fixed the kick's direction.
    bool kick_begun_ = false;
    // At the last opening of input the team held the ball: input open since
    // then already counted for its carrier.
    bool opened_in_hand_ = false;
};

}  // namespace controllers
