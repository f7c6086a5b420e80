// rugby_player.h - one of the fourteen players on the field.
//
// Both teams' players are par_RugbyPlayer; obj_P1RugbyPlayer (team 1, attacks
// toward larger x) and obj_P2RugbyPlayer (team 2) add nothing but their kind,
// so code that means "every player" addresses the parent and code that means
// "one team" addresses the team's kind.
//
// A player is in one of two modes:
//   free   (MoveToPosition 1): every update he picks a target from the match
//          state, the ball and his side (player_targets.cpp), and the end
//          update runs the stand or run timeline;
//   owned  (MoveToPosition 0): an action timeline (timelines.h) poses him and
//          sets his targets; he still moves toward them and still falls.
//
// The field plane: x along the field, Py across it (the home rows), Pz the
// height (negative is up). The entity's own y, where it is drawn and where
// contacts are tested, is round(Py + Pz).
//
// Frame of a player, in the world's phase order:
//   begin update  field lines at his row
//   timers        2: Standing/Shoulder off, 3: Flash/Red off, 4: Offside off
//   timeline      the running animation's moments
//   update        height, possession, target (free only), ball drag, step
//   contacts      a carrier touched by an opponent: the tackle rules (tackle.h)
//   end update    animation choice (an action's request, or stand/run)
//   draw          shadow, ball behind, meter, body, ball in front
//
// Signals: 1 runs P1Action, 2 runs P2Action (each only reaches its own team's
// kind), 4 is the offside check. Timers other code sets: 2 (player_charge),
// 3 (the flashes), 4 (the offside retreat).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "match/signals.h"
#include "runtime/entity.h"

namespace rt {
class World;
}

namespace players {

// What the rules see of him (position, side, ball, targets, depth, speeds)
// and the signals he answers live in match::par_Player.
struct par_RugbyPlayer : match::par_Player {
    RT_KIND(par_RugbyPlayer, match::par_Player)

    static constexpr int kTimerHold = 2;     // Standing, Shoulder off
    static constexpr int kTimerFlash = 3;    // Flash, Red off
    static constexpr int kTimerOffside = 4;  // Offside off

    // --- identity, set by spawn_player ---------------------------------------
    int PlayerID = 0;  // row of the players table: TeamID * 7 + Position
    int Pchannel = 0;  // 0 for the full-back, -5 -3 -1 1 3 5 for 1..6
    double Breaking = 0, Tackling = 0, Handling = 0, Sidestepping = 0, Kicking = 1;

    // --- the player's own state ------------------------------------------------
    int TeamID = 0;
    int Catcher = 0;   // once under a kick's landing point; never cleared
    int HandOff = 0;   // armed hand-off: sprints, meets a tackler with it
    int Sidestep = 0;  // armed sidestep
    int Charge = 0;    // defender charging to (ChargeTargetX, ChargeTargetY)
    int Standing = 0;  // holding his ground (timer 2)
    int Shoulder = 0;  // shoulder tackle ready (timer 2)
    double ChargeTargetX = 0, ChargeTargetY = 0;
    int SignX = 0;  // side of the ball, from player_charge
    int Shift = 0;  // the defensive line's shift across, -2..2 spacings
    double OnsideX = 0;
    int NotInGoal = 0;              // outside both in-goals at the last offside check
    int MoveToPosition = 1;         // 1 free, 0 owned by an action timeline
    int animation = 0;              // number of the timeline to run (timelines.h)
    int animation_change = 0;       // restart `animation` at this end update
    double Pz = 0;                  // height above the field plane (Py is with the rules)
    double Vx = 0, Vy = 0, Vz = 0;  // last steps along and across, vertical speed
    double Pspeed = 300;            // speed in use this frame
    // Share of his pace a player runs at: below 1 only for the computer's
    // players on Easy, set by their controller. The whole-pixel steps keep
    // their size; the pixels held back are owed and dropped one at a time.
    double pace = 1;
    double pace_owed = 0;  // pixels along, then across, still to hold back
    double pace_owed_y = 0;
    double xLGL = 0, xRGL = 0, xLDB = 0, xRDB = 0;  // at row Py
    double xDBL = 0;                                // dead-ball line attacked; taken once at creation
    int DrawBall = 0;                               // draw the ball in his hands
    double Bx = 0, By = 0, Bo = 0;                  // ball offset toward the facing side, height, angle
    int B4 = 0;                                     // 0 ball behind the body, 1 in front
    int ShowMeter = 0;
    double Meter = 0;        // 0..30, a display only
    int Flash = 0, Red = 0;  // flat white / red silhouette

    // The number of the timeline running now (-1 none): `animation` is the
    // request, this is what set_animation last started.
    int running = -1;

    // --- helpers -----------------------------------------------------------------
    // The team's kind: obj_P1RugbyPlayer or obj_P2RugbyPlayer.
    const rt::Kind& team_kind() const;
    const rt::Kind& opponent_kind() const;
    // Asks for animation n: it restarts from its first moment at this frame's
    // end update, even when n is already running.
    void request_animation(int n) {
        animation = n;
        animation_change = 1;
    }
    void show_catch() override;
    // The facing (+1 right, -1 left) the draw uses, from xscale.
    int facing() const { return xscale < 0 ? -1 : 1; }
    void face(double dir) { xscale = dir < 0 ? -1 : 1; }
    // The player carries the ball right now.
    bool carrying() const;
    // The player stands on his target.
    bool on_target() const { return x == TargetX && Py == TargetY; }
    // The shirt the draw and the contacts use; also called again by
    // spawn_player after it has set PlayerID.
    void choose_sprite();

    // --- handlers ----------------------------------------------------------------
    void on_create() override;
    void on_begin_update() override;
    void on_timer(int n) override;
    void on_update() override;
    const std::vector<const rt::Kind*>& contact_kinds() const override;
    void on_contact(rt::Entity& other) override;
    bool open_to_contact() const override;
    void on_end_update() override;
    void on_signal(int n) override;
    void on_draw(rt::Renderer& r) override;

    // Pieces of the update, public so the tests can run one at a time.
    void update_height();
    void update_possession();
    void choose_target();  // player_targets.cpp
    void drag_ball();
    void move_step();
    // A step of whole pixels less one pixel whenever `pace` has owed a whole one.
    static double slowed(double step, double pace, double& owed);
    void offside_check();     // signal 4
    void choose_animation();  // end update

private:
    long last_contact_frame_ = -1;
    struct LinesAt {
        uint64_t row;
        int w, h;
    };
    LinesAt lines_at_{0, -1, -1};  // what xLGL..xRDB were worked out for
};

struct obj_P1RugbyPlayer : par_RugbyPlayer {
    RT_KIND(obj_P1RugbyPlayer, par_RugbyPlayer)
};

struct obj_P2RugbyPlayer : par_RugbyPlayer {
    RT_KIND(obj_P2RugbyPlayer, par_RugbyPlayer)
};

// The player holding the ball, or null.
par_RugbyPlayer* ball_carrier(rt::World& w);

// A player of `kind` (obj_P1RugbyPlayer or obj_P2RugbyPlayer) at position
// 0..6, at x, on its home row (position 0 on the ball's depth), with its
// ratings from the players table (a rating the table lacks keeps the
// player's default). Null for a kind that is not a team's player kind.
par_RugbyPlayer* spawn_player(rt::World& w, double x, const rt::Kind& kind, int position);
// Positions 0..6 of a kind, all at x = 0.
void spawn_team(rt::World& w, const rt::Kind& kind);

// Sprite frames of the 32-pose player sheet.
namespace frames {
inline constexpr int kStand = 0;
inline constexpr int kDiveTakeOff = 9, kDiveFlight = 10, kDiveLand = 11;
inline constexpr int kHit = 12, kFalling = 13, kGround = 14;
inline constexpr int kPassUp = 15, kPassDown = 16, kCrouch = 17, kStandBall = 18;
inline constexpr int kHandOff = 22, kKickWindUp = 26;
inline constexpr int kKickLineUp = 27, kKickSwing = 28, kKickStrike = 29, kKickFollow = 30;
inline constexpr int kCatch = 31;
inline constexpr int kCount = 32;
}  // namespace frames

}  // namespace players
