// timelines.h - the player animations, 0 tl_stand .. 20 tl_sidestep.
//
// An animation number is the timeline itself: running animation n runs
// player_timeline(n). A request (par_RugbyPlayer::request_animation) restarts
// the timeline at the end update of the same frame; its moment 0 then runs in
// the timeline phase of the next frame, and one position passes per frame.
//
// Each action timeline takes the player over in its first moment
// (MoveToPosition 0) and hands him back in its last (MoveToPosition 1), after
// which the end update switches him to stand or run. tl_kick and
// tl_drop_kick follow the wind-up tl_kicking, which has taken him over.
//
// Fixed timings other code relies on (frames at 60 fps, counted from the
// timeline's moment 0):
//   passes        release at moment 2, kPassRelease frames in
//   tl_kicking    its last moment (the drop kick request) kKickingLength in:
//                 more than 1.0 s and less than 1.1 s
//   tl_drop_kick  release kDropKickRelease frames after its moment 0
#pragma once
#include "runtime/timeline.h"

namespace players {

struct par_RugbyPlayer;

enum Animation : int {
    kAnimStand = 0,
    kAnimRun = 1,
    kAnimTry = 2,
    kAnimPassUp = 3,
    kAnimPassDown = 4,
    kAnimPassBack = 5,
    kAnimPlacedKick = 6,
    kAnimKicking = 7,
    kAnimKick = 8,
    kAnimDropKick = 9,
    kAnimCatch = 10,
    kAnimGather = 11,
    kAnimTackling = 12,
    kAnimShoulderTackling = 13,
    kAnimShoulderKnockOn = 14,
    kAnimKnockOnTackling = 15,
    kAnimTackled = 16,
    kAnimKnockOn = 17,
    kAnimTackleBroken = 18,
    kAnimHandOff = 19,
    kAnimSidestep = 20,
    kPlayerAnimations = 21,
};

inline constexpr int kPassRelease = 8;      // moment 2 of the three passes
inline constexpr int kKickingLength = 61;   // moment 0 to moment 6 of tl_kicking
inline constexpr int kDropKickRelease = 1;  // moment 1 of tl_drop_kick

const rt::Timeline& tl_stand();
const rt::Timeline& tl_run();
const rt::Timeline& tl_try();
const rt::Timeline& tl_pass_up();
const rt::Timeline& tl_pass_down();
const rt::Timeline& tl_pass_back();
const rt::Timeline& tl_placed_kick();
const rt::Timeline& tl_kicking();
const rt::Timeline& tl_kick();
const rt::Timeline& tl_drop_kick();
const rt::Timeline& tl_catch();
const rt::Timeline& tl_gather();
const rt::Timeline& tl_tackling();
const rt::Timeline& tl_shoulder_tackling();
const rt::Timeline& tl_shoulder_knock_on();
const rt::Timeline& tl_knock_on_tackling();
const rt::Timeline& tl_tackled();
const rt::Timeline& tl_knock_on();
const rt::Timeline& tl_tackle_broken();
const rt::Timeline& tl_hand_off();
const rt::Timeline& tl_sidestep();

// Timeline of animation n, or null outside 0..20.
const rt::Timeline* player_timeline(int n);

// Starts animation n when it is not the one running, or always when restart
// is set; clears animation_change either way. Players always loop.
void set_animation(par_RugbyPlayer& p, int n, bool restart = true, bool loop = true);

}  // namespace players
