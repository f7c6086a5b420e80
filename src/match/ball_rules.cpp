// ball_rules.cpp - the match state machine as the ball runs it.
//
//   from              event                      to                 timer 0
//   KickOff           timer 0 (kick-off restart)  KickOff/MatchEnded
//   CatchPositions    kick leaves the field       Out / MatchEnded   1.5 s
//   CatchPositions    drop kick over the bar      DropGoal
//   PlayOn            carrier in opponents' goal  Try                1.5 s
//   PlayOn            ball leaves the field       Out                1.5 s
//   TackleReset       ball leaves the hand        PlayOn
//   Out               timer 0 (reset_on_out)      TackleReset        5 s kicked / 3 s
//   TackleReset       timer 0                     (resumption: input open, ball held)
//   Try               timer 0                     Conversion         1 frame
//   Conversion        timer 0                     (set-up on the 22)
//   ConversionAttempt timer 0 (after landing)     KickOff            1 frame
//   DropGoal          timer 0 (after landing)     KickOff            1 frame
//
// Points of a conversion or drop goal are added at the kick-off restart
// that follows, never in the air: a rebound off the frame can still cancel
// them. The match ends at the first kick-off restart, or the first kick that
// goes out, after the siren.
//
// Goal frame. The tests are geometric, on the ball's field position and
// the visual ball's height, run once a frame after the contacts:
//   crossbar     a ball at bar height moving toward a goal line and within
//                20 units of it (or across it this frame), within 25 units
//                of the posts' span in depth, rebounds;
//   score test   while the ball is within 150 units of a goal line along x
//                (either side of it) and within 25 units of the posts' span
//                in depth (550..850);
//   uprights     while the ball is within 15 units of a post's depth and 25
//                units of the goal line along x; only a ball higher than 512
//                rebounds there.
#include <cmath>
#include <limits>

#include "effects/effects.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "match/ball_rules.h"
#include "match/field.h"
#include "match/hud.h"
#include "match/signals.h"
#include "match/state_rules.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace match {

namespace {
bool in_match_scene(rt::World& w) { return game::in_scene(w, game::scene::kMatch); }
}  // namespace

void kick_went_out(obj_Ball& b) {
    rt::World& w = *b.world;
    game::GameState& s = game::state_of(b);
    // From behind the kicker's own 22 play restarts where the ball went
    // out; from farther up, level with the kick.
    if ((s.goal == 1 && b.KickX < b.x22L) || (s.goal == -1 && b.KickX > b.x22R)) b.KickX = b.x;
    s.MatchState = MatchState::Out;
    b.KickedOut = 1;
    if (obj_HUD* h = hud_of(w); h && h->Siren) {
        s.MatchState = MatchState::MatchEnded;
        h->timer[obj_HUD::kTimerPause] = w.seconds(1);
    }
    close_input(w);
    effects::play_sound(w, "snd_whistle_short");
    b.timer[obj_Ball::kTimerRestart] = w.seconds(1.5);
}

void ball_went_out(obj_Ball& b) {
    rt::World& w = *b.world;
    game::GameState& s = game::state_of(b);
    b.KickX = b.x;
    s.MatchState = MatchState::Out;
    close_input(w);
    effects::play_sound(w, "snd_whistle_short");
    b.timer[obj_Ball::kTimerRestart] = w.seconds(1.5);
}

void score_try(obj_Ball& b) {
    rt::World& w = *b.world;
    game::GameState& s = game::state_of(b);
    s.MatchState = MatchState::Try;
    const int team = s.goal == 1 ? 1 : 2;
    (team == 1 ? s.P1Action : s.P2Action) = game::Action::Try;
    signal_team_players(w, team);
    effects::spawn_text(w, b.x + s.goal * 128, b.y - 100, 59);
    effects::play_sound(w, "snd_whistle_short");
    if (in_match_scene(w)) effects::play_sound(w, "snd_stadium_applause", 2);
    if (s.goal == 1) s.P1TeamScore += kTryPoints;
    else s.P2TeamScore += kTryPoints;
    b.timer[obj_Ball::kTimerRestart] = w.seconds(1.5);
}

void bounce_off_goalpost(obj_Ball& b) {
    if (b.Bounced) return;
    rt::World& w = *b.world;
    b.BallSpeed *= 0.5;
    // Like every other target, kept on the scene: a ball clipping the bar
    // from behind its own posts would otherwise turn back past the edge.
    b.TargetX = rt::clamp(b.x - 0.5 * (b.TargetX - b.x), 0.0, w.scene_width());
    effects::play_sound(w, "snd_goal_post");
    if (in_match_scene(w)) effects::play_sound(w, "snd_stadium_disappointment", 2);
    b.Bounced = 1;
    b.Converted = 0;
    b.DropGoal = 0;
    b.timer[obj_Ball::kTimerRebound] = w.seconds(0.25);
}

int score_zone(const obj_Ball& b) {
    if (b.y < kPostYFar - kScoreZoneDepthMargin || b.y > kPostYNear + kScoreZoneDepthMargin) return 0;
    if (std::fabs(b.x - b.xRGL) <= kScoreZoneHalfWidth) return 1;
    if (std::fabs(b.x - b.xLGL) <= kScoreZoneHalfWidth) return -1;
    return 0;
}

int bar_contact(const obj_Ball& b) {
    if (b.y < kPostYFar - kScoreZoneDepthMargin || b.y > kPostYNear + kScoreZoneDepthMargin) return 0;
    const double step = b.x - b.xprevious;
    if (step == 0) return 0;
    const double dir = step > 0 ? 1 : -1;
    // How far ahead along its flight the line is now and was before this
    // frame's step: short of it by at most the bar's reach, or through it in
    // this very step (a ball that was on the line met the bar last frame).
    // The line slants, so the one before is taken at the depth before.
    auto meets = [&](FieldLine name, double line) {
        const double ahead = (line - b.x) * dir;
        if (ahead >= 0) return ahead <= kBarReach;
        const double before = (field_point(*b.world, name, b.yprevious) - b.xprevious) * dir;
        return before > 0;
    };
    if (meets(FieldLine::xRGL, b.xRGL)) return 1;
    if (meets(FieldLine::xLGL, b.xLGL)) return -1;
    return 0;
}

int upright_contact(const obj_Ball& b) {
    const bool at_post = std::fabs(b.y - kPostYFar) <= kUprightDepthReach ||
                         std::fabs(b.y - kPostYNear) <= kUprightDepthReach;
    if (!at_post) return 0;
    if (std::fabs(b.x - b.xRGL) <= kUprightXReach) return 1;
    if (std::fabs(b.x - b.xLGL) <= kUprightXReach) return -1;
    return 0;
}

void obj_Ball::goal_frame_tests() {
    rt::World& w = *world;
    game::GameState& s = game::state_of(*this);
    const double z = s.z;

    if (upright_contact(*this) && !Bounced && !Converted && !DropGoal && z < kHighBall) {
        // The crowd's groan comes with the rebound itself.
        bounce_off_goalpost(*this);
    }
    if (Bounced) return;

    const bool on_bar = kBarHeight - 5 <= z && z <= kBarHeight + 5;
    if (on_bar && bar_contact(*this) != 0) {
        bounce_off_goalpost(*this);
        return;
    }
    if (score_zone(*this) == 0) return;
    const bool crossed = (x >= xRGL && s.goal == 1) || (x <= xLGL && s.goal == -1);
    const bool between = kPostYFar <= y && y <= kPostYNear;
    const bool above = z < kBarHeight - 5;
    if (crossed && between && above) {
        if (s.MatchState == MatchState::ConversionAttempt) {
            if (!Converted && in_match_scene(w)) effects::play_sound(w, "snd_small_applause", 2);
            Converted = 1;
        } else if (s.MatchState == MatchState::CatchPositions && GoalKick) {
            DropGoal = 1;
            s.MatchState = MatchState::DropGoal;
            if (in_match_scene(w)) effects::play_sound(w, "snd_stadium_applause", 2);
        }
    }
}

void reset_on_out(obj_Ball& b) {
    rt::World& w = *b.world;
    game::GameState& s = game::state_of(b);
    s.TackleCount = 0;
    s.goal = -s.goal;
    const int team = s.goal == 1 ? 1 : 2;
    (team == 1 ? s.P1Action : s.P2Action) = game::Action::ResetOnOut;
    signal_team_players(w, team);
    s.InPossession = 1;

    // The action matches rows exactly; a ball that went dead between rows
    // finds nobody, and a shifted defence can stack two on one row. Either
    // way the team ends with exactly one carrier: the matched player when
    // there is one, else the outfield player nearest the restart depth
    // (earliest created on a tie).
    std::vector<par_Player*> mates;
    for (par_Player* p : w.all<par_Player>())
        if (p->team() == team) mates.push_back(p);
    const double sp = s.spacing, H = w.scene_height();
    const double row = rt::clamp(b.y, 2 * sp, H - 2 * sp);
    par_Player* keep = nullptr;
    int carriers = 0;
    for (auto* p : mates)
        if (p->HasBall) {
            ++carriers;
            if (!keep) keep = p;
        }
    if (carriers == 1) return;

    if (!keep) {
        double best = std::numeric_limits<double>::infinity();
        for (auto* p : mates) {
            if (p->Position == 0) continue;
            double d = std::fabs(p->Py - row);
            if (d < best) {
                best = d;
                keep = p;
            }
        }
    }
    for (auto* p : mates) p->HasBall = 0;
    if (!keep) return;  // a team of full-backs only: nobody can restart
    const double lo = field_point(w, FieldLine::xLGL, keep->Py) + 1.5 * sp;
    const double hi = field_point(w, FieldLine::xRGL, keep->Py) - 1.5 * sp;
    keep->x = rt::clamp(b.KickX, lo, hi);
    keep->TargetX = keep->x;
    keep->HasBall = 1;
    b.x = keep->x;
}

void ball_restart(obj_Ball& b) {
    rt::World& w = *b.world;
    game::GameState& s = game::state_of(b);
    // The state as the timer found it: a case that moves on is not run twice.
    switch (s.MatchState) {
        case MatchState::KickOff: {
            int points = 0;
            if (b.Converted) points += kConversionPoints;
            if (b.DropGoal) points += kDropGoalPoints;
            if (s.goal == 1) s.P1TeamScore += points;
            else s.P2TeamScore += points;
            b.GoalKick = b.Converted = b.DropGoal = 0;
            s.LineBreak = 0;
            s.TackleCount = 0;
            if (obj_HUD* h = hud_of(w); h && h->Siren) {
                s.MatchState = MatchState::MatchEnded;
                h->timer[obj_HUD::kTimerPause] = 5;
                return;
            }
            b.x = b.TargetX = w.scene_width() / 2.0;
            b.y = b.TargetY = w.scene_height() / 2.0;
            open_input(w);
            effects::play_sound(w, "snd_whistle_long");
            break;
        }
        case MatchState::TackleReset:
            open_input(w);
            if (b.KickedOut) {
                effects::play_sound(w, "snd_whistle_short");
                b.KickedOut = 0;
            }
            s.LineBreak = 0;
            s.InPossession = 1;
            break;
        case MatchState::Out:
            reset_on_out(b);
            s.MatchState = MatchState::TackleReset;
            b.timer[obj_Ball::kTimerRestart] = w.seconds(b.KickedOut ? 5 : 3);
            break;
        case MatchState::Try:
            s.MatchState = MatchState::Conversion;
            b.timer[obj_Ball::kTimerRestart] = 1;
            break;
        case MatchState::Conversion:
            s.InPossession = 0;
            s.LineBreak = 0;
            // The ball is set down on the tee, not dropped from the scorer's hands.
            s.z = 0;
            if (b.image) b.image->Vz = 0;
            b.x = b.TargetX = field_point(w, s.goal == 1 ? FieldLine::x22R : FieldLine::x22L, b.y);
            b.TargetY = b.y;
            open_input(w);
            effects::play_sound(w, "snd_whistle_long");
            break;
        case MatchState::ConversionAttempt:
        case MatchState::DropGoal:
            s.z = 0;
            if (b.image) b.image->Vz = 0;
            s.MatchState = MatchState::KickOff;
            b.timer[obj_Ball::kTimerRestart] = 1;
            break;
        // Nothing to restart from these.
        case MatchState::None:
        case MatchState::CatchPositions:
        case MatchState::PlayOn:
        case MatchState::KnockOn:
        case MatchState::MatchEnded:
        case MatchState::StartChallenge: break;
    }
}

}  // namespace match
