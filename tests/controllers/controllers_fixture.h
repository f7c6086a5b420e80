// controllers_fixture.h - a match with one controller under test.
//
// Starts rm_Match without its own controllers and adds the one a test asks
// for. Two listeners stand in for the teams: they are of the team kinds, so
// the team's signal reaches them, but they are suspended and far off the
// field, so they never play; each keeps the actions it heard, in order.
//
// freeze() suspends everything but the controller under test (signals still
// arrive), so a gesture is classified against a ball and a view that stand
// still, and nothing else in the match acts meanwhile.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controllers/ai.h"
#include "controllers/controller.h"
#include "controllers/keyboard.h"
#include "controllers/touch_device.h"
#include "match/match_fixture.h"
#include "players/rugby_player.h"

namespace controllers_test {

template <class TeamKind, int kSignal>
struct Listener : TeamKind {
    std::vector<game::Action> heard;
    std::vector<long> frames;
    void on_create() override {
        TeamKind::on_create();
        // Never a candidate for a charge, never the full-back, never on a row.
        this->Position = 99;
        this->x = this->TargetX = -100000;
        this->Py = this->TargetY = this->y = -100000;
        this->MoveToPosition = 0;
        this->suspended = true;
    }
    void on_signal(int n) override {
        if (n != kSignal) return;
        auto& s = game::state_of(*this);
        heard.push_back(kSignal == players::par_RugbyPlayer::kSignalTeam1Action ? s.P1Action : s.P2Action);
        frames.push_back(this->world->frame());
    }
};

struct P1Listener : Listener<players::obj_P1RugbyPlayer, players::par_RugbyPlayer::kSignalTeam1Action> {
    RT_KIND(P1Listener, players::obj_P1RugbyPlayer)
};
struct P2Listener : Listener<players::obj_P2RugbyPlayer, players::par_RugbyPlayer::kSignalTeam2Action> {
    RT_KIND(P2Listener, players::obj_P2RugbyPlayer)
};

class ControllerTest : public ::testing::Test, public match_test::MatchFixture {
protected:
    P1Listener* team1 = nullptr;
    P2Listener* team2 = nullptr;

    // The match on its own, settled into the kick-off line-up, with the
    // ball's restart clock stopped so the state is the test's to set.
    // goal -1: team 2 kicks off, so team 1's full-back stands deep.
    void begin(int p1_team = 0, int p2_team = 1, int goal = -1) {
        script = rt::InputScript{};
        start({.controllers = false, .hud = true, .p1_team = p1_team, .p2_team = p2_team, .goal = goal});
        step(2);
        ball().timer[match::obj_Ball::kTimerRestart] = -1;
        team1 = world().create<P1Listener>(0, 0);
        team2 = world().create<P2Listener>(0, 0);
    }
    template <class C>
    C* add() {
        return world().create<C>(0, 0);
    }

    void freeze(rt::Entity& keep) { world().suspend_all_except(&keep); }

    // The ball's position in view pixels.
    float ball_vx() { return float(ball().x - world().view().x); }
    float ball_vy() { return float(ball().y - world().view().y); }
};

}  // namespace controllers_test
