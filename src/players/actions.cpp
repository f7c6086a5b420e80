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

double ball_row(rt::World& w) {
    auto* b = the_ball(w);
    if (!b) return 0;
    return game::game_of(w).state.InPossession ? b->y : b->TargetY;
}

void player_input_execution(par_RugbyPlayer& self, std::string_view a) {
    auto& st = game::state_of(self);
    rt::World& w = *self.world;
    const bool with_ball = self.carrying();
    const bool kicker = self.Position == 0 && self.Pgoal == st.goal;

    if (a == "Sidestep") {
        if (with_ball) {
            self.Sidestep = 1;
            self.Flash = 1;
            self.timer[par_RugbyPlayer::kTimerFlash] = std::max(1, w.seconds(0.15));
        } else {
            self.Sidestep = 0;
        }
        self.ShowMeter = 0;
        self.MoveToPosition = 1;
    } else if (a == "HandOff") {
        self.HandOff = with_ball ? 1 : 0;
        self.ShowMeter = 0;
        self.MoveToPosition = 1;
    } else if (a == "PassUp" || a == "SkipPassUp") {
        if (with_ball) self.request_animation(kAnimPassUp);
    } else if (a == "PassDown" || a == "SkipPassDown") {
        if (with_ball) self.request_animation(kAnimPassDown);
    } else if (a == "PassBack") {
        if (with_ball) self.request_animation(kAnimPassBack);
    } else if (a == "Kicking") {
        if (with_ball) self.request_animation(kAnimKicking);
    } else if (a == "Kick") {
        if (with_ball) self.request_animation(kAnimKick);
    } else if (a == "Try") {
        if (with_ball) self.request_animation(kAnimTry);
    } else if (a == "ShowMeter") {
        if (kicker) self.ShowMeter = 1;
    } else if (a == "PlacedKick") {
        if (kicker) self.request_animation(kAnimPlacedKick);
    } else if (a == "ShiftUp") {
        self.Shift = int(clamp(self.Shift - 2, -2, 2));
    } else if (a == "ShiftDown") {
        self.Shift = int(clamp(self.Shift + 2, -2, 2));
    } else if (a == "Charge") {
        player_charge(w, ball_row(w), self.team_kind());
    } else if (a == "ChargeBack") {
        player_charge(w, ball_row(w), self.team_kind(), "Charge", "Backward");
    } else if (a == "Standing") {
        player_charge(w, ball_row(w), self.team_kind(), "Standing");
    } else if (a == "Shoulder") {
        player_charge(w, ball_row(w), self.team_kind(), "Shoulder");
    } else if (a == "ResetOnOut") {
        auto* b = the_ball(w);
        if (!b) return;
        const double sp = st.spacing;
        const double row = clamp(b->y, 2 * sp, w.scene_height() - 2 * sp);
        if (self.Py == row && self.Position != 0) {
            self.x = clamp(b->KickX, self.xLGL + 1.5 * sp, self.xRGL - 1.5 * sp);
            b->x = self.x;
            self.HasBall = 1;
        }
    }
    // "Blitz", "Nil" and anything else: nothing.
}

par_RugbyPlayer* player_charge(rt::World& w, double row, const rt::Kind& kind,
                               std::string_view action, std::string_view direction) {
    auto* b = the_ball(w);
    if (!b) return nullptr;
    const double sp = game::game_of(w).state.spacing;
    row = 2 * sp * round_half(row / (2 * sp));

    par_RugbyPlayer* candidate = nullptr;
    par_RugbyPlayer* fullback = nullptr;
    bool fullback_qualified = false;
    for (rt::Entity* e : w.all_of(kind)) {
        auto* p = dynamic_cast<par_RugbyPlayer*>(e);
        if (!p) continue;
        p->SignX = int(sign(b->x - p->x));
        if (p->Position == 0) fullback = p;
        bool qualifies = false;
        if ((p->Py == row || p->TargetY == row) && p->MoveToPosition == 1 && !p->Offside) {
            if (direction == "Both" || (direction == "Forward" && p->SignX == p->Pgoal)) {
                p->ChargeTargetX = round_half(b->x + p->SignX * 5 * sp);
                qualifies = true;
            } else if (direction == "Backward" && p->SignX != p->Pgoal) {
                p->ChargeTargetX = round_half(b->x + p->SignX * 10 * sp);
                qualifies = true;
            }
        }
        if (!qualifies) continue;
        if (p->Position == 0) fullback_qualified = true;
        else candidate = p;
    }

    if (fullback && fullback->MoveToPosition == 1) {
        auto dist = [&](const par_RugbyPlayer* p) { return rt::point_distance(p->x, p->y, b->x, b->y); };
        if (!candidate || dist(fullback) <= dist(candidate)) {
            candidate = fullback;
            if (!fullback_qualified) {
                // Taken without qualifying: he runs through the ball as a
                // qualifier would, 5 spacings past it when it is ahead of him
                // and 10 when it has passed him, rather than to a stale point.
                const int side = fullback->SignX != 0 ? fullback->SignX : fullback->Pgoal;
                const double past = side == fullback->Pgoal ? 5 : 10;
                fullback->ChargeTargetX = round_half(b->x + side * past * sp);
            }
        }
    }
    if (!candidate) return nullptr;

    if (action == "Standing") {
        candidate->Standing = 1;
        candidate->timer[par_RugbyPlayer::kTimerHold] = std::max(1, w.seconds(2));
    } else if (action == "Shoulder") {
        candidate->Shoulder = 1;
        candidate->timer[par_RugbyPlayer::kTimerHold] = std::max(1, w.seconds(2));
    } else if (action == "Charge") {
        candidate->Charge = 1;
        candidate->ChargeTargetY = row;
        candidate->Red = 1;
        candidate->timer[par_RugbyPlayer::kTimerFlash] = std::max(1, w.seconds(0.2));
    }
    return candidate;
}

void toggle_LineBreak(rt::World& w) {
    auto& st = game::game_of(w).state;
    if (st.LineBreak) {
        st.SecondBreak = 1;
        return;
    }
    st.LineBreak = 1;
    if (auto* b = the_ball(w)) b->timer[match::obj_Ball::kTimerLineBreak] = w.seconds(3);
}

}  // namespace players
