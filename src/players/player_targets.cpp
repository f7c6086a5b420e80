// player_targets.cpp - where a free player runs, by match state and side.
//
// Three families:
//   - the kick chase ("CatchPositions"), the same for both teams: each keeps
//     his row and runs along x toward the landing point, so the one whose row
//     is the landing row gets under the ball; the others hold off once a
//     catcher stands ready;
//   - the team in possession: set-piece places, the V behind the carrier
//     (each supporter as far behind the ball as his home row is from the
//     ball's row), the carrier running on toward the dead-ball line;
//   - the defence: set-piece places, a line 4 spacings back at a tackle
//     (wings 8, the full-back 10), then up at the ball in open play, each on
//     his home row moved across by Shift.
// "Placed" means x (and the row, where one is named) is set at once and the
// target follows, so the player stands there without running.
#include <cmath>

#include "game/game.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "match/state_rules.h"
#include "players/links.h"
#include "players/rugby_player.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace players {

using rt::clamp;

namespace {

struct Frame {
    double s, W, H, MinX, MaxX, MaxY;
    double bx, by, btx, bty;  // the ball and its landing point
};

bool wing(const par_RugbyPlayer& p) { return p.Position == 1 || p.Position == 6; }

void place_x(par_RugbyPlayer& p, double x) {
    p.x = x;
    p.TargetX = x;
}

double home_row(const par_RugbyPlayer& p, const Frame& f) { return f.H / 2 + p.Pchannel * f.s * p.Pgoal; }

double shifted_row(const par_RugbyPlayer& p, const Frame& f) {
    return clamp(f.H / 2 + (p.Pchannel * p.Pgoal + p.Shift) * f.s, f.MinX, f.MaxY);
}

// x of the team's own goal line, 1.5 spacings behind it (toward the dead-ball line).
double behind_own_line(const par_RugbyPlayer& p, const Frame& f) {
    return p.Pgoal == 1 ? p.xLGL - 1.5 * f.s : p.xRGL + 1.5 * f.s;
}

void catch_positions(par_RugbyPlayer& p, game::GameState& st, const Frame& f) {
    p.Standing = 0;
    p.Shoulder = 0;
    if (p.Charge) {
        p.TargetX = p.ChargeTargetX;
        p.TargetY = p.ChargeTargetY;
        if (p.x == rt::round_half(p.ChargeTargetX)) p.Charge = 0;
    } else if (p.Offside && p.Pgoal == st.goal) {
        p.TargetX = p.OnsideX;
    } else if (p.x == f.btx && p.Py == f.bty) {
        st.CatcherReady = 1;
        p.Catcher = 1;
    } else if (st.CatcherReady && !p.Catcher) {
        if (p.Position == 0) p.TargetX = clamp(f.btx - p.Pgoal * 4 * f.s, p.xLDB, p.xRDB);
        else p.TargetX = f.btx - p.Pgoal * 2 * f.s;
    } else {
        p.TargetX = f.btx;
    }
}

void attack(par_RugbyPlayer& p, game::GameState& st, const Frame& f) {
    p.Charge = p.Standing = p.Shoulder = p.Shift = p.Offside = 0;
    const match::MatchState ms = st.MatchState;
    // Kept on the field: with the ball near a dead-ball line the V would
    // otherwise send the wide supporters off the scene.
    const double V = clamp(f.bx - p.Pgoal * std::abs(f.by - home_row(p, f)), f.MinX, f.MaxX);

    if (ms == match::MatchState::KickOff) {
        p.HasBall = 0;
        if (p.Position == 0) {
            place_x(p, f.W / 2 - p.Pgoal * f.s);
            p.Py = p.TargetY = f.H / 2;
        } else {
            place_x(p, f.W / 2 - p.Pgoal * (wing(p) ? 3.5 : 1.5) * f.s);
        }
    } else if (ms == match::MatchState::Conversion) {
        p.HasBall = 0;
        if (p.Position == 0) {
            place_x(p, f.bx - p.Pgoal * f.s);
            p.Py = p.TargetY = f.by;
        } else {
            place_x(p, behind_own_line(p, f));
        }
    } else if (ms == match::MatchState::ConversionAttempt) {
        const double back = (p.Position == 0 || wing(p)) ? 8 : 4;
        p.TargetX = f.W / 2 - p.Pgoal * back * f.s;
    } else if (ms == match::MatchState::TackleReset || ms == match::MatchState::KnockOn) {
        p.HandOff = 0;
        p.Sidestep = 0;
        if (p.Position == 0) p.TargetY = clamp(f.by, f.MinX, f.MaxY);
        if (p.HasBall) p.TargetX = clamp(p.x, p.xLGL + 1.5 * f.s, p.xRGL - 1.5 * f.s);
        else if (p.TargetY == f.by) p.TargetX = clamp(f.bx - p.Pgoal * 6 * f.s, f.MinX, f.MaxX);
        else p.TargetX = V;
    } else if (ms == match::MatchState::PlayOn) {
        p.TargetX = V;
        if (st.InPossession) {
            if (p.HasBall) {
                // Runs on until at least 2 spacings past the goal line he attacks.
                p.TargetX = p.Pgoal == 1 ? clamp(p.x, p.xRGL + 2 * f.s, p.xDBL) : clamp(p.x, p.xDBL, p.xLGL - 2 * f.s);
            } else if (p.TargetY == f.by) {
                p.TargetX = f.bx - p.Pgoal * 6 * f.s;
            }
        } else if (p.Position == 0) {
            p.TargetX = f.bx;
        }
    }
}

void defend(par_RugbyPlayer& p, game::GameState& st, const Frame& f) {
    p.HandOff = 0;
    p.Sidestep = 0;
    const match::MatchState ms = st.MatchState;
    auto clear_moves = [&p] { p.Charge = p.Standing = p.Shoulder = p.Offside = 0; };

    if (ms == match::MatchState::KickOff) {
        clear_moves();
        const double back = (p.Position == 0 || wing(p)) ? 8 : 4;
        place_x(p, f.W / 2 - p.Pgoal * back * f.s);
    } else if (ms == match::MatchState::Conversion) {
        clear_moves();
        place_x(p, behind_own_line(p, f));
        if (p.Position == 0) p.TargetY = f.H / 2;
    } else if (ms == match::MatchState::ConversionAttempt) {
        clear_moves();
        if (p.Position == 0) {
            p.TargetX = f.bx - p.Pgoal * f.s;
            p.TargetY = f.H / 2;
        } else {
            p.TargetX = f.W / 2 - p.Pgoal * (wing(p) ? 3.5 : 1.5) * f.s;
        }
    } else if (ms == match::MatchState::Try) {
        clear_moves();
        p.TargetX = p.x;
    } else if (ms == match::MatchState::TackleReset || ms == match::MatchState::KnockOn) {
        p.Charge = p.Standing = p.Shoulder = 0;
        if (p.Position == 0) {
            p.TargetX = clamp(f.bx - p.Pgoal * 10 * f.s, f.MinX, f.MaxX);
            p.TargetY = clamp(f.by, f.MinX - p.Shift * f.s, f.MaxY - p.Shift * f.s);
        } else {
            p.TargetX = clamp(f.bx - p.Pgoal * 4 * f.s, p.xLGL, p.xRGL);
            p.TargetY = shifted_row(p, f);
            if (wing(p) && !(p.TargetY == f.by && p.Shift == 0))
                p.TargetX = clamp(f.bx - p.Pgoal * 8 * f.s, p.xLGL, p.xRGL);
        }
        if (p.Offside) {
            // Set every frame of the reset, so the retreat's clock only starts
            // once play is on again.
            p.OnsideX = p.TargetX;
            double secs = std::min(std::abs(p.TargetX - p.x) / p.Rspeed, 1.5);
            p.timer[par_RugbyPlayer::kTimerOffside] = std::max(1, p.world->seconds(secs));
        }
    } else if (ms == match::MatchState::PlayOn) {
        if (p.Offside) {
            p.TargetX = p.OnsideX;
            if (p.x == rt::round_half(p.OnsideX)) p.Offside = 0;
        } else if (p.Charge) {
            p.TargetX = p.ChargeTargetX;
            p.TargetY = p.ChargeTargetY;
            if (p.x == rt::round_half(p.ChargeTargetX)) p.Charge = 0;
        } else if (p.Standing || p.Shoulder) {
            p.TargetX = p.x;
        } else {
            p.TargetX = f.bx;
            if (p.team() == 2 && game::in_scene(*p.world, game::scene::kPractice)) p.TargetX = p.xDBL;
        }
        if (p.Position == 0) {
            p.TargetY = clamp(f.by, f.MinX - p.Shift * f.s, f.MaxY - p.Shift * f.s);
            // Across first, then up.
            if (p.TargetY != p.Py) p.TargetX = p.x;
        } else {
            p.TargetY = shifted_row(p, f);
        }
    }
}

}  // namespace

void par_RugbyPlayer::choose_target() {
    auto& st = game::state_of(*this);
    const match::MatchState ms = st.MatchState;
    if (ms == match::MatchState::StartChallenge) return;
    auto* b = the_ball(*world);
    if (!b) return;

    Frame f;
    f.s = st.spacing;
    f.W = world->scene_width();
    f.H = world->scene_height();
    f.MinX = 2 * f.s;
    f.MaxX = f.W - 2 * f.s;
    f.MaxY = f.H - 2 * f.s;
    f.bx = b->x;
    f.by = b->y;
    f.btx = b->TargetX;
    f.bty = b->TargetY;

    if (ms == match::MatchState::CatchPositions) catch_positions(*this, st, f);
    else if (Pgoal == st.goal) attack(*this, st, f);
    else defend(*this, st, f);
}

}  // namespace players
