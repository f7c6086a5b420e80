// ball.h - the ball: the logical ball on the ground, the ball as drawn in
// the air, and the landing marker.
//
// obj_Ball is a point on the field plane. A carrier drags it along; when
// loose it runs in a straight line at BallSpeed to (TargetX, TargetY) and
// stops exactly there. It knows where it stands against the field lines and
// runs the match rules that hang on that: catches, tries, balls out, kicks
// over the bar, and the restarts of its timer 0.
//
// obj_ImageBall is the same ball drawn at its height (GameState::z, 0 on the
// ground, negative up). A pass or kick launches it upward with exactly the
// vertical speed that brings it down when the logical ball reaches its
// target, so "where it lands" and "when it lands" are the ground ball's.
//
// The ball creates the visual ball, which creates the camera (one per
// scene, however many balls a drill makes in turn); in rm_Match
// the ball also stands at the centre and draws which team kicks off.
//
// Timers of obj_Ball other Parts set:
//   0  restarts of the match states (ball_rules.cpp)
//   1  ends a line break (LineBreak, SecondBreak = 0)
//   10 ends a rebound (Bounced, Converted, DropGoal = 0)
// Signals: 1 runs ball_input_execution(P1Action), 2 with P2Action.
#pragma once
#include <string>

#include "game/action.h"
#include "runtime/color.h"
#include "runtime/entity.h"
#include "runtime/trail.h"
#include "runtime/world.h"

namespace rt {
class World;
}
namespace match {
struct par_Player;
}

namespace match {

struct obj_ImageBall;
struct obj_Target;

struct obj_Ball : rt::Entity {
    RT_KIND(obj_Ball, rt::Entity)

    static constexpr int kTimerRestart = 0;
    static constexpr int kTimerLineBreak = 1;
    static constexpr int kTimerRebound = 10;

    // Signals the ball answers: a player (or the keyboard) releases it with
    // his team's action.
    static constexpr int kSignalTeam1Release = 1;  // run P1Action
    static constexpr int kSignalTeam2Release = 2;  // run P2Action
    static constexpr int release_signal(int team) { return team == 1 ? kSignalTeam1Release : kSignalTeam2Release; }

    double TargetX = 0, TargetY = 0;
    double BallSpeed = 0;      // units per second; 0 jumps to the target at once
    double Vx = 0, Vy = 0;     // last loose step, units per frame
    double RunSpeed = 300;     // reference speed of passes and kicks
    double Kicking = 1;        // rating of the last kicker
    double InputAngle = 0;     // radians, counterclockwise, screen y down
    double InputDuration = 0;  // seconds of the kicking swipe
    double TargetDistance = 0;
    double KickX = 0;  // where the last kick was taken, or where play restarts
    int InField = 1;
    int InLeftGoal = 0, InRightGoal = 0;
    int KickedOut = 0;
    int Bounced = 0;
    int GoalKick = 0;
    int Converted = 0;
    int DropGoal = 0;
    double xLDB = 0, xRDB = 0, xLGL = 0, xRGL = 0, x22L = 0, x22R = 0;

    // Locals of the last ball_input_execution, kept for tests and the trace.
    double TimeToLand = 0;
    int ShowTrail = 0;

    // The held ball's ring under the carrier swells once when the person's
    // input opens: frames of the pulse still to show. Drawing only.
    static constexpr int kInputCueFrames = 24;
    int InputCue = 0;
    void cue_input_open() { InputCue = kInputCueFrames; }
    // The ring's drawn scale this frame: 1, or up to 1.6 mid-pulse.
    double cue_scale() const;

    obj_ImageBall* image = nullptr;  // the visual ball it made (may be gone)
    obj_Target* target = nullptr;    // the landing marker it made

    void on_create() override;
    void on_destroy() override;  // takes its visual ball and marker with it
    void on_scene_start() override;
    void on_begin_update() override;
    void on_update() override;
    const std::vector<const rt::Kind*>& contact_kinds() const override;
    void on_contact(rt::Entity& other) override;
    bool open_to_contact() const override;
    void on_end_update() override;
    void on_timer(int n) override;
    void on_signal(int n) override;
    void on_draw(rt::Renderer& r) override;

    // Recomputes the six line positions and InField / InLeftGoal / InRightGoal.
    void locate();
    // The two goal-frame tests, run once a frame after the contacts.
    void goal_frame_tests();

private:
    long contact_frame_ = -1;  // the frame whose first player contact was taken
    rt::SoundId running_sound_ = rt::kNone;
    unsigned long running_sound_version_ = 0;
    par_Player& nearest_reaching(par_Player& first);
};

// How the drawn ball turns: at rest, on the kicking tee, wobbling through a
// pass, end over end backwards, tumbling, or spiralling from a long kick.
enum class BallSpin { Resting, OnTee, Passing, PassBack, Rotating, Spiral };

// The ball as drawn, with its height, spin, bounce and trail.
struct obj_ImageBall : rt::Entity {
    RT_KIND(obj_ImageBall, rt::Entity)

    double Vz = 0;  // units per frame, negative up
    BallSpin ball_animation = BallSpin::Resting;
    int DrawTrail = 0;
    rt::Color TrailColour = rt::kWhite;
    double angle_deviation = 0, angle_step = 3;  // the wobble's state
    rt::Trail trail;

    obj_Ball* ball = nullptr;  // the logical ball it follows

    void on_create() override;
    void on_destroy() override;
    void on_update() override;
    void on_end_update() override;
    void on_draw_background(rt::Renderer& r) override;
    void on_draw(rt::Renderer& r) override;

    void start_trail(rt::Color c);
    void discard_trail();
};

// The landing marker: sits on the ball's target while the ball is loose.
struct obj_Target : rt::Entity {
    RT_KIND(obj_Target, rt::Entity)
    obj_Ball* ball = nullptr;
    void on_create() override;
    void on_update() override;
};

// Runs a pass or kick named `action` on the ball (signals 1 and 2 land
// here). An unknown name leaves the ball as it was.
void ball_input_execution(obj_Ball& ball, game::Action action);

// The row a pass (up, down, skip up, skip down) from here lands on: the
// snapped row, kept between the outermost home rows.
double pass_row(obj_Ball& ball, game::Action pass);
// A pass toward the near touchline from the outermost row would land on the
// passer's own row and be caught by him: it is not thrown. False for every
// other action.
bool pass_to_oneself(obj_Ball& ball, game::Action action);

// Turns the ball back off the goal frame, once per 0.25 s.
void bounce_off_goalpost(obj_Ball& ball);

// After an out: the other team gains the ball with exactly one carrier.
void reset_on_out(obj_Ball& ball);

// The restart action of timer 0 for the current state.
void ball_restart(obj_Ball& ball);

// The first logical ball of the world, or null.
inline obj_Ball* ball_of(rt::World& w) { return w.first<obj_Ball>(); }

// Flight numbers, in one place for the ball and its tests.
inline constexpr double kCarriedHeight = -20;               // z of a held ball
inline constexpr double kReachHeight = -128;                // a catch needs z above this
inline constexpr double kCatchLeapHeight = -60;             // higher than this, the catcher leaps
inline constexpr double kBarHeight = -200;                  // -2 sp
inline constexpr double kHighBall = -512;                   // rebounds off the uprights above this
inline constexpr double kPostYFar = 575, kPostYNear = 825;  // fixed in the 1400-high scene

}  // namespace match
