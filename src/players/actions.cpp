// actions.cpp - the player's side of the controller protocol.
//
// "With the ball" means carrying right now (HasBall and InPossession): in the
// frame a pass leaves the hand HasBall is still set until the update, and a
// second action arriving in between must not send the ball off again.
#include "players/actions.h"

#include <cmath>
#include <string>

#include "game/game.h"
#include "match/ball.h"
#include "players/links.h"
#include "players/rugby_player.h"
#include "players/timelines.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace players {

using rt::clamp;
using rt::round_half;
using rt::sign;

// The row a charge aims at: the ball's own y while it is in possession, otherwise its TargetY. The
// 0 for a missing ball picks nobody, as player_charge looks the ball up again and returns null.
double ball_row(rt::World& w) {
    auto* b = the_ball(w);
    if (!b) return 0;
    return game::game_of(w).state.InPossession ? b->y : b->TargetY;
}

void player_input_execution(par_RugbyPlayer& self, Action a) {
    auto& st = game::state_of(self);
    rt::World& w = *self.world;
    const bool with_ball = self.carrying();
    // The meter and the placed kick depend on this and not on carrying, so they work with the ball
    // out of hand.
    const bool kicker = self.Position == 0 && self.Pgoal == st.goal;

    // Caught by its own passer, a pass is not thrown, whoever asked for it.
    if (auto* b = the_ball(w); b && match::pass_to_oneself(*b, a)) return;

    switch (a) {
        case Action::Sidestep:
            if (with_ball) {
                self.Sidestep = 1;
                self.Flash = 1;
                // The floor of 1 keeps the timer set even if so short a time converts to 0 steps.
                self.timer[par_RugbyPlayer::kTimerFlash] = std::max(1, w.seconds(0.15));
            } else {
                self.Sidestep = 0;
            }
            self.ShowMeter = 0;
            self.MoveToPosition = 1;
            break;
        case Action::HandOff:
            self.HandOff = with_ball ? 1 : 0;
            self.ShowMeter = 0;
            self.MoveToPosition = 1;
            break;
        case Action::PassUp:
        case Action::SkipPassUp:
            if (with_ball) self.request_animation(kAnimPassUp);
            break;
        case Action::PassDown:
        case Action::SkipPassDown:
            if (with_ball) self.request_animation(kAnimPassDown);
            break;
        case Action::PassBack:
            if (with_ball) self.request_animation(kAnimPassBack);
            break;
        case Action::Kicking:
            if (with_ball) self.request_animation(kAnimKicking);
            break;
        case Action::Kick:
            if (with_ball) self.request_animation(kAnimKick);
            break;
        case Action::Try:
            if (with_ball) self.request_animation(kAnimTry);
            break;
        case Action::ShowMeter:
            if (kicker) self.ShowMeter = 1;
            break;
        case Action::PlacedKick:
            if (kicker) self.request_animation(kAnimPlacedKick);
            break;
        // Shift moves by 2 and stays within -2 to 2: from 0 one ShiftUp gives -2, a second changes
        // nothing, and a ShiftDown brings it back to 0.
        case Action::ShiftUp: self.Shift = int(clamp(self.Shift - 2, -2, 2)); break;
        case Action::ShiftDown: self.Shift = int(clamp(self.Shift + 2, -2, 2)); break;
        case Action::Charge: player_charge(w, ball_row(w), self.team_kind()); break;
        case Action::ChargeBack:
            // Passed on as a plain Charge, so the chosen player gets the same flags; only the
            // direction, and with it who qualifies and how far he runs, differs.
            player_charge(w, ball_row(w), self.team_kind(), Action::Charge, ChargeFrom::Backward);
            break;
        case Action::Standing: player_charge(w, ball_row(w), self.team_kind(), Action::Standing); break;
        case Action::Shoulder: player_charge(w, ball_row(w), self.team_kind(), Action::Shoulder); break;
        case Action::ResetOnOut: {
            auto* b = the_ball(w);
            if (!b) return;
            const double sp = st.spacing;
            const double row = clamp(b->y, 2 * sp, w.scene_height() - 2 * sp);
            // An exact match against the clamped row, so of the players given this action only one
            // standing on that row, and not in position 0, picks the ball up.
            if (self.Py == row && self.Position != 0) {
                self.x = clamp(b->KickX, self.xLGL + 1.5 * sp, self.xRGL - 1.5 * sp);
                b->x = self.x;
                self.HasBall = 1;
            }
            break;
        }
        // The blitz already picked its defender; the ball runs the drop kick
        // and the knock-on.
        case Action::Nil:
        case Action::Blitz:
        case Action::DropKick:
        case Action::KnockOn: break;
    }
}

// Searches one team for a player to send at the ball, marks him for the action and returns him, or
// null when there is no ball or nobody fits.
par_RugbyPlayer* player_charge(rt::World& w, double row, const rt::Kind& kind, Action action, ChargeFrom direction) {
    auto* b = the_ball(w);
    if (!b) return nullptr;
    const double sp = game::game_of(w).state.spacing;
    // Snapped to a multiple of two spacings because the rows are compared for equality below. With
    // a spacing of 10, 47 becomes 40 and 53 becomes 60.
    row = 2 * sp * round_half(row / (2 * sp));

    par_RugbyPlayer* candidate = nullptr;
    par_RugbyPlayer* fullback = nullptr;
    bool fullback_qualified = false;
    for (rt::Entity* e : w.all_of(kind)) {
        auto* p = dynamic_cast<par_RugbyPlayer*>(e);
        if (!p) continue;
        // Set for the whole team, qualified or not: 1 with the ball to the right, -1 to the left,
        // 0 at the same x. The fullback's choice below relies on it.
        p->SignX = int(sign(b->x - p->x));
        if (p->Position == 0) fullback = p;
        bool qualifies = false;
        if ((p->Py == row || p->TargetY == row) && p->MoveToPosition == 1 && !p->Offside) {
            if (direction == ChargeFrom::Both || (direction == ChargeFrom::Forward && p->SignX == p->Pgoal)) {
                // The target lies beyond the ball on the far side from the player: ball at 300,
                // spacing 10, player at 200 gives 350.
                p->ChargeTargetX = round_half(b->x + p->SignX * 5 * sp);
                qualifies = true;
            } else if (direction == ChargeFrom::Backward && p->SignX != p->Pgoal) {
                p->ChargeTargetX = round_half(b->x + p->SignX * 10 * sp);
                qualifies = true;
            }
        }
        if (!qualifies) continue;
        if (p->Position == 0) fullback_qualified = true;
        else candidate = p;
    }

    // The fullback needs neither the row nor to be onside here, only MoveToPosition. He is taken
    // when nobody else qualified or when he is at least as near, so a tie at 80 goes to him.
    if (fullback && fullback->MoveToPosition == 1) {
        auto dist = [&](const par_RugbyPlayer* p) { return rt::point_distance(p->x, p->y, b->x, b->y); };
        if (!candidate || dist(fullback) <= dist(candidate)) {
            candidate = fullback;
            if (!fullback_qualified) {
                // Taken without qualifying: he runs through the ball as a
                // qualifier would, 5 spacings past it when it is ahead of him
                // and 10 when it has passed him, rather than to a stale point.
                const int side = fullback->SignX != 0 ? fullback->SignX : fullback->Pgoal;
                // With the ball at his own x, side falls back to Pgoal, which gives the 5.
                const double past = side == fullback->Pgoal ? 5 : 10;
                fullback->ChargeTargetX = round_half(b->x + side * past * sp);
            }
        }
    }
    if (!candidate) return nullptr;

    // ChargeTargetX is already set by the search; Standing and Shoulder leave ChargeTargetY as it
    // was. An action outside these three marks nothing, yet the candidate is still returned.
    if (action == Action::Standing) {
        candidate->Standing = 1;
        candidate->timer[par_RugbyPlayer::kTimerHold] = std::max(1, w.seconds(2));
    } else if (action == Action::Shoulder) {
        candidate->Shoulder = 1;
        candidate->timer[par_RugbyPlayer::kTimerHold] = std::max(1, w.seconds(2));
    } else if (action == Action::Charge) {
        candidate->Charge = 1;
        // The snapped row, not the y the caller passed.
        candidate->ChargeTargetY = row;
        candidate->Red = 1;
        candidate->timer[par_RugbyPlayer::kTimerFlash] = std::max(1, w.seconds(0.2));
    }
    return candidate;
}

// Despite the name nothing is switched off here: the first call sets LineBreak and starts the
// ball's three-second timer, and a call while LineBreak is set records SecondBreak without
// restarting that timer.
void toggle_LineBreak(rt::World& w) {
    auto& st = game::game_of(w).state;
    if (st.LineBreak) {
        st.SecondBreak = 1;
        return;
    }
    st.LineBreak = 1;
    // With no ball the flag is still set, but no timer runs for it.
    if (auto* b = the_ball(w)) b->timer[match::obj_Ball::kTimerLineBreak] = w.seconds(3);
}

}  // namespace players
