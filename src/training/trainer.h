// trainer.h - the drill scene and its judge, obj_Trainer.
//
// rm_Practice holds the match overlay, the touch controller for team 1 and
// the trainer, which is team 2's controller. At scene start the trainer sets
// the drill numbered Level up (drills.h); 1.5 s later its timer 0 opens play
// in the drill's start state. From then on every update judges the drill:
// the drill's own rules, then the bounds on the ball. The first result
// stands; 1 s after it (timer 1) the trainer pauses everything but itself
// and draws the result panel, whose three controls restart, go on or ask for
// help, and go back to the drill menu.
//
// Timers: 0 opening, 1 the pause after the result, 3 and 4 the scripted
// team 2's delayed moves (a pass or kick chosen earlier, the "Kick" that
// ends a wind-up).
#pragma once
#include <string>

#include "controllers/controller.h"
#include "game/action.h"
#include "runtime/scene.h"

namespace training {

// Why a drill ended, for the result panel's line and for traces.
enum class Why {
    None,
    Tackled,   // the carrier was tackled
    BallLost,  // the other side has the ball
    KnockedOn,
    OutOfLane,     // the ball left the drill's depth band
    TooFarBack,    // the ball went behind the drill's back limit
    BallOut,       // out of play
    NotAllowed,    // `forbidden` names the move
    KickTooShort,  // `held` against the drill's range
    KickTooLong,
    KickMissed,
    HitPost,
    TryConceded,
    DropGoalConceded,
    PlayStopped,  // any other way play stopped
};
const char* why_name(Why w);

struct obj_Trainer : controllers::par_P2Controller {
    RT_KIND(obj_Trainer, controllers::par_P2Controller)

    static constexpr int kTimerOpen = 0;
    static constexpr int kTimerPause = 1;
    static constexpr int kTimerSend = 3;
    static constexpr int kTimerKick = 4;
    static constexpr double kControlReach = 48;

    int Success = 0;
    int Failure = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    Why why = Why::None;  // the first reason for a failure
    game::Action forbidden = game::Action::Nil;
    double held = -1;                     // the press a kick-length drill judged, seconds
    long opened_at = -1, result_at = -1;  // frames: play opened, the result came
    bool panel = false;                   // the result panel is up (this trainer paused the game)
    bool press_on_panel = false;          // the pointer went down while the panel was up

    void on_create() override;
    void on_scene_start() override;
    void on_scene_end() override;
    void on_timer(int n) override;
    void on_update() override;
    void on_pointer_press(double sx, double sy) override;
    void on_pointer_release(double sx, double sy) override;
    void on_draw(rt::Renderer& r) override;

    // One frame of judging; public so tests can run it on a scene they built.
    void judge();
    // Sets Failure; the first reason given stands.
    void fail(Why w);
    // The panel's line in the player's language: why it failed, or how well it went.
    std::string result_line() const;

    // Where the panel and its three controls stand in the view of this instant.
    struct Layout {
        double left, top, right, bottom, cx, cy;
        double control_x, control_y[3];  // restart, next or help, menu
    };
    Layout layout() const;
    enum class Control { None = -1, Restart = 0, NextOrHelp = 1, Menu = 2 };
    Control control_at(double sx, double sy) const;
    void press_control(Control c);
};

// Places the overlay, the touch controller and the trainer; the creation
// code opens the scene in "StartChallenge".
void setup_practice_scene(rt::SceneDef& def);

// The running trainer of a world, or null.
obj_Trainer* trainer_of(rt::World& w);

}  // namespace training
