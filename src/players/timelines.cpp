// timelines.cpp - the twenty-one player animations, moment by moment.
//
// The order and content of every moment are fixed by the game's rules; the
// frame offsets between them are ours. They are chosen so that:
//   - a pass leaves the hand at frame kPassRelease, a beat after the swing
//     starts, quick enough that a tap feels like a pass;
//   - the kick wind-up runs kKickingLength frames (a little over 1 s): a hold
//     of up to 1.0 s still finds it running and kicks from hand, the
//     computer's punts (sent at most 0.9 s in) do too, and its drop goal,
//     which sends "Kick" only at 1.1 s, finds the ball already gone;
//   - a diving tackler and a driven-back carrier are on the ground (frames
//     13 and 14) when their hop ends, so their landing raises dust;
//   - a knock-on tackler picks the ball up only after the knocked-on ball,
//     which flies for 2/3 s, has come down.
// Each timeline is built once; the moments cast the entity back to the
// player they were started on.
#include "players/timelines.h"

#include "effects/effects.h"
#include "game/game.h"
#include "match/ball.h"
#include "match/signals.h"
#include "match/state_rules.h"
#include "players/links.h"
#include "players/rugby_player.h"
#include "players/tackle.h"
#include "runtime/world.h"

// Hand-laid as tables (a step, a row, an outline a line): clang-format would
// break each one over many lines.
// clang-format off

namespace players {

namespace {

struct Builder {
    rt::Timeline tl;
    explicit Builder(const char* name) { tl.name = name; }
    template <class F>
    Builder& at(int frame, F fn) {
        tl.at(frame, [fn](rt::Entity& e) { fn(static_cast<par_RugbyPlayer&>(e)); });
        return *this;
    }
};

game::GameState& gs(par_RugbyPlayer& p) { return game::state_of(p); }
int tackle_sign(par_RugbyPlayer& p) { return gs(p).TackleSign; }
bool ball_in_hand(par_RugbyPlayer& p) { return p.HasBall != 0; }

void take_over(par_RugbyPlayer& p) { p.MoveToPosition = 0; }
void hand_back(par_RugbyPlayer& p) { p.MoveToPosition = 1; }

void hold_ball(par_RugbyPlayer& p, double bx, double by, double bo, int b4) {
    p.Bx = bx;
    p.By = by;
    p.Bo = bo;
    p.B4 = b4;
}

void hop_if_grounded(par_RugbyPlayer& p) {
    if (p.Vz == 0) p.Vz = -2;
}

void sound(par_RugbyPlayer& p, const char* name) { play(*p.world, name); }

// The run cycle's pose for step i (0..3), by what the runner is doing.
void run_pose(par_RugbyPlayer& p, int i) {
    static constexpr int kBall[4] = {20, 21, 20, 19};
    if (ball_in_hand(p)) p.frame = kBall[i];
    else if (p.Charge) p.frame = 5 + i;
    else if ((p.Standing || p.Shoulder) && p.Py == p.TargetY) p.frame = frames::kStand;
    else p.frame = 1 + i;
}

void run_step(par_RugbyPlayer& p, int i) {
    run_pose(p, i);
    if (ball_in_hand(p) && p.HandOff)
        effects::smoke_puff(*p.world, p.x, p.y, rt::rgb(0xC0, 0xC0, 0xC0), effects::PuffSize::Medium);
}

// The wind-up's running frame bouncing between 19, 20 and 21.
void bounce_frame(par_RugbyPlayer& p, int from_a, int to_a, int from_b, int to_b, int from_c, int to_c) {
    int f = int(p.frame);
    if (f == from_a) p.frame = to_a;
    else if (f == from_b) p.frame = to_b;
    else if (f == from_c) p.frame = to_c;
}

void kick_release(par_RugbyPlayer& p) {
    ball_kicking(p);
    release_ball(p);
    sound(p, "snd_kick");
}

// A pass or a kick from hand leaves only from the hands of the carrier. A
// "Kick" taken in just before the drop kick left restarts tl_kick on a
// player who no longer has the ball, and its release would send the flying
// ball off a second time.
bool still_carrying(par_RugbyPlayer& p) { return p.carrying(); }

// --- the timelines --------------------------------------------------------------

rt::Timeline make_stand() {
    Builder b("tl_stand");
    b.at(0, [](par_RugbyPlayer& p) { p.frame = ball_in_hand(p) ? frames::kStandBall : frames::kStand; });
    return b.tl;
}

rt::Timeline make_run() {
    Builder b("tl_run");
    b.at(0, [](par_RugbyPlayer& p) { run_step(p, 0); })
        .at(5, [](par_RugbyPlayer& p) { run_step(p, 1); })
        .at(10, [](par_RugbyPlayer& p) { run_step(p, 2); })
        .at(15, [](par_RugbyPlayer& p) { run_step(p, 3); })
        .at(20, [](par_RugbyPlayer& p) { run_pose(p, 3); });
    return b.tl;
}

rt::Timeline make_try() {
    Builder b("tl_try");
    b.at(0, [](par_RugbyPlayer& p) { p.frame = frames::kCrouch; take_over(p); hop_if_grounded(p); })
        .at(8, [](par_RugbyPlayer& p) {
            p.frame = frames::kDiveFlight;
            p.Vz = -3;
            p.DrawBall = 1;
            hold_ball(p, 40, 50, 20, 0);
        })
        .at(20, [](par_RugbyPlayer& p) {
            p.frame = frames::kDiveLand;
            p.HandOff = 0;
            p.Bx = 50;
            p.By = 15;
            p.Bo = 10;
        })
        .at(40, [](par_RugbyPlayer& p) { p.DrawBall = 0; })
        .at(52, hand_back);
    return b.tl;
}

rt::Timeline make_pass(const char* name, int first, int release) {
    Builder b(name);
    b.at(0, [first](par_RugbyPlayer& p) { p.frame = first; take_over(p); sound(p, "snd_pass"); })
        .at(4, [](par_RugbyPlayer& p) { p.frame = 20; })
        .at(kPassRelease, [release](par_RugbyPlayer& p) {
            p.frame = release;
            if (still_carrying(p)) release_ball(p);
        })
        .at(12, [](par_RugbyPlayer& p) { p.TargetX = p.x; p.TargetY = p.Py; })
        .at(18, [](par_RugbyPlayer& p) { p.frame = frames::kStand; })
        .at(24, hand_back);
    return b.tl;
}

rt::Timeline make_pass_back() {
    Builder b("tl_pass_back");
    b.at(0, [](par_RugbyPlayer& p) { p.frame = frames::kCrouch; take_over(p); })
        .at(4, [](par_RugbyPlayer& p) { p.frame = frames::kCrouch; p.face(-p.Pgoal); })
        .at(kPassRelease, [](par_RugbyPlayer& p) {
            p.frame = frames::kDiveFlight;
            p.TargetX = p.x - p.Pgoal * gs(p).spacing;
            p.TargetY = p.Py;
            if (still_carrying(p)) release_ball(p);
        })
        .at(16, [](par_RugbyPlayer& p) { p.frame = frames::kDiveLand; })
        .at(24, hand_back);
    return b.tl;
}

rt::Timeline make_placed_kick() {
    Builder b("tl_placed_kick");
    // The kicker stands a spacing off the tee; the run-up takes 20 frames.
    b.at(0, [](par_RugbyPlayer& p) {
        p.frame = frames::kStand;
        take_over(p);
        if (auto* ball = the_ball(*p.world)) p.TargetX = ball->x;
    })
        .at(20, [](par_RugbyPlayer& p) { p.frame = frames::kKickLineUp; })
        .at(26, [](par_RugbyPlayer& p) { p.frame = frames::kKickSwing; })
        .at(32, [](par_RugbyPlayer& p) { p.frame = frames::kKickStrike; kick_release(p); })
        .at(38, [](par_RugbyPlayer& p) { p.frame = frames::kKickFollow; })
        .at(46, [](par_RugbyPlayer& p) { p.frame = frames::kStand; })
        .at(54, [](par_RugbyPlayer& p) {
            p.ShowMeter = 0;
            if (gs(p).MatchState == match::MatchState::ConversionAttempt) hand_back(p);
        })
        .at(60, hand_back);
    return b.tl;
}

rt::Timeline make_kicking() {
    Builder b("tl_kicking");
    b.at(0, [](par_RugbyPlayer& p) { take_over(p); p.ShowMeter = 1; })
        .at(8, [](par_RugbyPlayer& p) { bounce_frame(p, 21, 20, 20, 19, 19, 20); })
        .at(16, [](par_RugbyPlayer& p) { bounce_frame(p, 19, 20, 20, 21, 21, 20); })
        .at(24, [](par_RugbyPlayer& p) { p.frame = frames::kKickWindUp; p.TargetX = p.x; })
        .at(32, [](par_RugbyPlayer& p) {
            p.frame = frames::kKickSwing;
            p.DrawBall = 1;
            hold_ball(p, 50, 80, 120, 0);
        })
        .at(44, [](par_RugbyPlayer& p) { p.frame = frames::kKickLineUp; })
        .at(kKickingLength, [](par_RugbyPlayer& p) {
            p.ShowMeter = 0;
            p.request_animation(kAnimDropKick);
        });
    return b.tl;
}

rt::Timeline make_kick() {
    Builder b("tl_kick");
    b.at(0, [](par_RugbyPlayer& p) { p.frame = frames::kKickSwing; p.TargetX = p.x + p.Pgoal * 50; })
        .at(4, [](par_RugbyPlayer& p) {
            p.frame = frames::kKickStrike;
            p.DrawBall = 0;
            if (still_carrying(p)) kick_release(p);
            p.Vz -= 2;
        })
        .at(10, [](par_RugbyPlayer& p) { p.frame = frames::kKickFollow; })
        .at(18, [](par_RugbyPlayer& p) { p.ShowMeter = 0; hand_back(p); });
    return b.tl;
}

rt::Timeline make_drop_kick() {
    Builder b("tl_drop_kick");
    b.at(0, [](par_RugbyPlayer& p) {
        p.frame = frames::kKickSwing;
        p.ShowMeter = 0;
        match::open_input(*p.world);
        p.TargetX = p.x + p.Pgoal * 50;
    })
        .at(kDropKickRelease, [](par_RugbyPlayer& p) {
            p.frame = frames::kKickStrike;
            p.DrawBall = 0;
            if (still_carrying(p)) {
                set_team_action(p, game::Action::DropKick);
                kick_release(p);
            }
            p.Vz -= 2;
        })
        .at(8, [](par_RugbyPlayer& p) {
            p.frame = frames::kKickFollow;
            effects::spawn_text(*p.world, p.x + p.Pgoal * 200, p.y - 100, kTextDropKick);
        })
        .at(16, [](par_RugbyPlayer& p) { p.frame = frames::kStand; })
        .at(24, hand_back);
    return b.tl;
}

rt::Timeline make_catch() {
    Builder b("tl_catch");
    b.at(0, [](par_RugbyPlayer& p) {
        p.frame = frames::kCatch;
        take_over(p);
        p.face(p.Pgoal);
        p.TargetX = p.x + p.Pgoal * 200;
        p.Vz -= 5;
    })
        .at(24, hand_back);
    return b.tl;
}

rt::Timeline make_gather() {
    Builder b("tl_gather");
    b.at(0, [](par_RugbyPlayer& p) { p.frame = frames::kCrouch; take_over(p); }).at(8, hand_back);
    return b.tl;
}

// The end both tackling timelines share: after a knock-on the tackler picks
// the ball up, play resets and input opens a moment later; otherwise he is
// simply handed back.
void finish_tackle(Builder& b, bool wins_ball) {
    if (wins_ball) {
        b.at(50, [](par_RugbyPlayer& p) {
            p.frame = frames::kStandBall;
            take_ball(p);
            gs(p).MatchState = match::MatchState::TackleReset;
        });
        b.at(56, [](par_RugbyPlayer& p) { match::open_input(*p.world); hand_back(p); });
    } else {
        b.at(50, hand_back);
    }
}

// tl_tackling (12) and tl_knock_on_tackling (15): the dive through the carrier.
rt::Timeline make_dive(const char* name, bool wins_ball) {
    Builder b(name);
    b.at(0, [wins_ball](par_RugbyPlayer& p) {
        p.frame = frames::kDiveTakeOff;
        take_over(p);
        p.Charge = 0;
        if (!wins_ball) p.Standing = p.Shoulder = 0;
        p.face(tackle_sign(p));
        p.TargetX = p.x + tackle_sign(p) * 150;
        p.Vz -= 1.5;
    })
        .at(6, [](par_RugbyPlayer& p) { p.frame = frames::kDiveFlight; p.Vz = -3; })
        .at(24, [](par_RugbyPlayer& p) { p.frame = frames::kDiveLand; })
        .at(40, [](par_RugbyPlayer& p) { p.frame = frames::kStand; });
    finish_tackle(b, wins_ball);
    return b.tl;
}

// tl_shoulder_tackling (13) and tl_shoulder_knock_on (14).
rt::Timeline make_shoulder(const char* name, bool wins_ball) {
    Builder b(name);
    b.at(0, [](par_RugbyPlayer& p) {
        p.frame = frames::kPassUp;
        take_over(p);
        p.Charge = p.Standing = p.Shoulder = 0;
        p.face(tackle_sign(p));
        p.TargetX = p.x + tackle_sign(p) * 100;
        p.Vz -= 3;
        p.Red = 1;
    })
        .at(12, [](par_RugbyPlayer& p) { p.Red = 0; })
        .at(30, [](par_RugbyPlayer& p) { p.frame = frames::kStand; });
    finish_tackle(b, wins_ball);
    return b.tl;
}

rt::Timeline make_tackled() {
    Builder b("tl_tackled");
    b.at(0, [](par_RugbyPlayer& p) {
        p.frame = frames::kHit;
        take_over(p);
        p.Sidestep = 0;
        hop_if_grounded(p);
        p.DrawBall = 1;
        hold_ball(p, 50, 70, -10, 0);
        p.depth = 20 - p.y;
        shake(*p.world, 2);
    })
        .at(6, [](par_RugbyPlayer& p) {
            p.frame = frames::kFalling;
            p.face(-tackle_sign(p));
            p.TargetX = p.x + tackle_sign(p) * 100;
            hop_if_grounded(p);
            hold_ball(p, -5, 55, 155, 1);
        })
        .at(16, [](par_RugbyPlayer& p) {
            p.frame = frames::kGround;
            hold_ball(p, 30, 15, 0, 1);
            shake(*p.world, 8);
            sound(p, "snd_body_land");
        })
        .at(30, [](par_RugbyPlayer&) {})
        .at(40, [](par_RugbyPlayer& p) { p.DrawBall = 0; })
        .at(60, [](par_RugbyPlayer& p) { p.frame = frames::kCrouch; })
        .at(75, [](par_RugbyPlayer& p) {
            if (p.Pgoal == gs(p).goal) {
                p.frame = frames::kStandBall;
                p.face(p.Pgoal);
            } else {
                // The sixth tackle turned the ball over: let go, and play
                // resumes with the other side a second later.
                p.HasBall = 0;
                hand_back(p);
                if (auto* ball = the_ball(*p.world))
                    ball->timer[match::obj_Ball::kTimerRestart] = p.world->seconds(1);
            }
        })
        .at(90, [](par_RugbyPlayer& p) { match::open_input(*p.world); hand_back(p); });
    return b.tl;
}

rt::Timeline make_knock_on() {
    Builder b("tl_knock_on");
    b.at(0, [](par_RugbyPlayer& p) {
        p.frame = frames::kHit;
        take_over(p);
        p.Vz -= 3;
        p.depth = 20 - p.y;
        shake(*p.world, 2);
        p.HasBall = 0;
        set_team_action(p, game::Action::KnockOn);
        release_ball(p);
        sound(p, "snd_tackle_knock_on");
        p.HandOff = 0;
    })
        .at(6, [](par_RugbyPlayer& p) {
            p.frame = frames::kFalling;
            p.face(-tackle_sign(p));
            p.TargetX = p.x + tackle_sign(p) * 100;
            p.Vz -= 2;
        })
        .at(30, [](par_RugbyPlayer& p) {
            p.frame = frames::kGround;
            shake(*p.world, 8);
            sound(p, "snd_body_land");
        })
        .at(46, hand_back);
    return b.tl;
}

rt::Timeline make_tackle_broken() {
    Builder b("tl_tackle_broken");
    b.at(0, [](par_RugbyPlayer& p) {
        p.frame = frames::kHit;
        take_over(p);
        p.TargetX = p.x - p.Pgoal * 150;
        p.face(p.Pgoal);
        p.Vz -= 4;
        shake(*p.world, 2);
    })
        .at(6, [](par_RugbyPlayer& p) { p.frame = frames::kFalling; })
        .at(26, [](par_RugbyPlayer& p) {
            p.frame = frames::kGround;
            shake(*p.world, 8);
            sound(p, "snd_body_land");
        })
        .at(44, [](par_RugbyPlayer& p) { p.frame = frames::kFalling; })
        .at(52, [](par_RugbyPlayer& p) { p.frame = frames::kStand; })
        .at(60, [](par_RugbyPlayer& p) { p.Standing = 0; hand_back(p); });
    return b.tl;
}

rt::Timeline make_hand_off() {
    Builder b("tl_hand_off");
    static constexpr int kCycle[8] = {22, 23, 24, 25, 22, 23, 24, 25};
    b.at(0, [](par_RugbyPlayer& p) { p.frame = frames::kHandOff; take_over(p); sound(p, "snd_handoff"); });
    for (int i = 1; i < 8; ++i) b.at(i * 4, [i](par_RugbyPlayer& p) { p.frame = kCycle[i]; });
    b.at(32, [](par_RugbyPlayer& p) {
        p.frame = 25;
        p.HandOff = 0;
        hand_back(p);
        match::open_input(*p.world);
    });
    return b.tl;
}

rt::Timeline make_sidestep() {
    Builder b("tl_sidestep");
    b.at(0, [](par_RugbyPlayer& p) {
        p.frame = frames::kCrouch;
        p.face(-p.Pgoal);
        take_over(p);
        sound(p, "snd_sidestep");
    })
        .at(4, [](par_RugbyPlayer& p) { p.frame = frames::kCrouch; p.face(p.Pgoal); })
        .at(8, [](par_RugbyPlayer& p) { p.frame = 20; p.face(p.Pgoal); })
        .at(12, [](par_RugbyPlayer& p) { p.frame = 21; })
        .at(18, [](par_RugbyPlayer& p) {
            p.Sidestep = 0;
            hand_back(p);
            match::open_input(*p.world);
        });
    return b.tl;
}

}  // namespace

#define TRYLINE_TIMELINE(fn, maker)          \
    const rt::Timeline& fn() {                 \
        static const rt::Timeline tl = maker;  \
        return tl;                             \
    }

TRYLINE_TIMELINE(tl_stand, make_stand())
TRYLINE_TIMELINE(tl_run, make_run())
TRYLINE_TIMELINE(tl_try, make_try())
TRYLINE_TIMELINE(tl_pass_up, make_pass("tl_pass_up", 19, frames::kPassUp))
TRYLINE_TIMELINE(tl_pass_down, make_pass("tl_pass_down", 21, frames::kPassDown))
TRYLINE_TIMELINE(tl_pass_back, make_pass_back())
TRYLINE_TIMELINE(tl_placed_kick, make_placed_kick())
TRYLINE_TIMELINE(tl_kicking, make_kicking())
TRYLINE_TIMELINE(tl_kick, make_kick())
TRYLINE_TIMELINE(tl_drop_kick, make_drop_kick())
TRYLINE_TIMELINE(tl_catch, make_catch())
TRYLINE_TIMELINE(tl_gather, make_gather())
TRYLINE_TIMELINE(tl_tackling, make_dive("tl_tackling", false))
TRYLINE_TIMELINE(tl_shoulder_tackling, make_shoulder("tl_shoulder_tackling", false))
TRYLINE_TIMELINE(tl_shoulder_knock_on, make_shoulder("tl_shoulder_knock_on", true))
TRYLINE_TIMELINE(tl_knock_on_tackling, make_dive("tl_knock_on_tackling", true))
TRYLINE_TIMELINE(tl_tackled, make_tackled())
TRYLINE_TIMELINE(tl_knock_on, make_knock_on())
TRYLINE_TIMELINE(tl_tackle_broken, make_tackle_broken())
TRYLINE_TIMELINE(tl_hand_off, make_hand_off())
TRYLINE_TIMELINE(tl_sidestep, make_sidestep())

#undef TRYLINE_TIMELINE

const rt::Timeline* player_timeline(int n) {
    using Get = const rt::Timeline& (*)();
    static constexpr Get kAll[kPlayerAnimations] = {
        tl_stand,     tl_run,           tl_try,
        tl_pass_up,   tl_pass_down,     tl_pass_back,
        tl_placed_kick, tl_kicking,     tl_kick,
        tl_drop_kick, tl_catch,         tl_gather,
        tl_tackling,  tl_shoulder_tackling, tl_shoulder_knock_on,
        tl_knock_on_tackling, tl_tackled, tl_knock_on,
        tl_tackle_broken, tl_hand_off,  tl_sidestep,
    };
    if (n < 0 || n >= kPlayerAnimations) return nullptr;
    return &kAll[n]();
}

void set_animation(par_RugbyPlayer& p, int n, bool restart, bool loop) {
    p.animation_change = 0;
    const rt::Timeline* tl = player_timeline(n);
    if (!tl) {
        // Not a player animation (the guide's numbers, or garbage): keep what
        // runs rather than leave the player owned by nothing.
        p.animation = p.running;
        return;
    }
    p.animation = n;
    if (p.running != n || restart) {
        p.timeline_start(tl, loop);
        p.running = n;
    }
}

}  // namespace players
// clang-format on
