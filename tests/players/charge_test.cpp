// player_charge: which defender goes, and where his charge ends.
#include <gtest/gtest.h>

#include "players_fixture.h"

using game::Action;

namespace players_test {
namespace {

using players::par_RugbyPlayer;

// Team 1 carries the ball at (1800, 600); team 2 defends toward larger x,
// so a defender at x > 1800 has the ball in front of him. Team 2's
// position 4 lives on row 600, position 3 on 800, the full-back anywhere.
struct ChargeCase {
    const char* name;
    double p4_x, p3_row, fb_x, fb_row;
    bool fb_busy, p4_offside;
    Action action;
    players::ChargeFrom direction;
    double row;
    int want_position;     // -1: nobody
    double want_target_x;  // for a charge
};

class Charge : public PlayersTest {};

TEST_F(Charge, PicksOneDefenderAndAimsHisCharge) {
    const ChargeCase cases[] = {
        {"the row's defender, ball ahead", 2200, 800, 2900, 1000, false, false, Action::Charge,
         players::ChargeFrom::Forward, 600, 4, 1300},
        {"a later qualifier replaces an earlier one", 2200, 600, 2900, 1000, false, false, Action::Charge,
         players::ChargeFrom::Forward, 600, 4, 1300},
        {"the full-back when nearer", 2200, 800, 2100, 600, false, false, Action::Charge, players::ChargeFrom::Forward,
         600, 0, 1300},
        {"the full-back when as near", 2200, 800, 2200, 600, false, false, Action::Charge, players::ChargeFrom::Forward,
         600, 0, 1300},
        {"no forward charge once the ball has passed", 1500, 800, 2900, 1000, true, false, Action::Charge,
         players::ChargeFrom::Forward, 600, -1, 0},
        {"chasing back 10 spacings past the ball", 1500, 800, 2900, 1000, true, false, Action::Charge,
         players::ChargeFrom::Backward, 600, 4, 2800},
        {"both ways: 5 past, ball behind him", 1500, 800, 2900, 1000, true, false, Action::Charge,
         players::ChargeFrom::Both, 600, 4, 2300},
        {"both ways: 5 past, ball ahead", 2200, 800, 2900, 1000, true, false, Action::Charge, players::ChargeFrom::Both,
         600, 4, 1300},
        {"an offside defender is passed over", 2200, 800, 2900, 1000, true, true, Action::Charge,
         players::ChargeFrom::Forward, 600, -1, 0},
        {"any free defender on the row, however far", 2200, 800, 2900, 1000, true, false, Action::Charge,
         players::ChargeFrom::Forward, 1000, 2, 1300},
        {"the row is snapped to the home-row grid", 2200, 800, 2900, 1000, true, false, Action::Charge,
         players::ChargeFrom::Forward, 650, 4, 1300},
        {"a half row snaps away from zero", 2200, 800, 2900, 1000, true, false, Action::Charge,
         players::ChargeFrom::Forward, 700, 3, 1300},
        {"standing", 2200, 800, 2900, 1000, false, false, Action::Standing, players::ChargeFrom::Forward, 600, 4, -1},
        {"shoulder", 2200, 800, 2900, 1000, false, false, Action::Shoulder, players::ChargeFrom::Forward, 600, 4, -1},
    };
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        par_RugbyPlayer* carrier = player(1, 3);
        put_player(*carrier, 1800, 600);
        give_ball(*carrier);
        par_RugbyPlayer* p4 = player(2, 4);
        par_RugbyPlayer* p3 = player(2, 3);
        par_RugbyPlayer* fb = player(2, 0);
        put_player(*p4, c.p4_x, 600);
        put_player(*p3, 2200, c.p3_row);
        put_player(*fb, c.fb_x, c.fb_row);
        fb->MoveToPosition = c.fb_busy ? 0 : 1;
        p4->Offside = c.p4_offside;
        // Everyone else far out of the way.
        for (int pos : {1, 2, 5, 6}) put_player(*player(2, pos), 3300, player(2, pos)->Py);

        par_RugbyPlayer* got = players::player_charge(world(), c.row, players::obj_P2RugbyPlayer::static_kind(),
                                                      c.action, c.direction);
        if (c.want_position < 0) {
            EXPECT_EQ(got, nullptr);
            for (auto* p : team(2)) EXPECT_EQ(p->Charge + p->Standing + p->Shoulder, 0);
            continue;
        }
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->Position, c.want_position);
        const Action a = c.action;
        if (a == Action::Charge) {
            EXPECT_EQ(got->Charge, 1);
            EXPECT_EQ(got->Red, 1);
            EXPECT_EQ(got->timer[par_RugbyPlayer::kTimerFlash], world().seconds(0.2));
            if (c.want_target_x >= 0) {
                EXPECT_EQ(got->ChargeTargetX, c.want_target_x);
            }
            EXPECT_EQ(got->ChargeTargetY, 2 * 100 * rt::round_half(c.row / 200));
        } else {
            EXPECT_EQ(a == Action::Standing ? got->Standing : got->Shoulder, 1);
            EXPECT_EQ(got->timer[par_RugbyPlayer::kTimerHold], world().seconds(2));
            EXPECT_EQ(got->Charge, 0);
        }
        int chosen = 0;
        for (auto* p : team(2)) chosen += p->Charge + p->Standing + p->Shoulder;
        EXPECT_EQ(chosen, 1) << "exactly one defender goes";
    }
}

TEST_F(Charge, AFullBackTakenWithoutQualifyingRunsThroughTheBall) {
    // He stands on another row, so he does not qualify; with nobody else on
    // the ball's row he is taken anyway, and his charge must end near the
    // ball, not at a stale point.
    struct Case {
        const char* name;
        double fb_x;
        players::ChargeFrom direction;
        double want;
    };
    const Case cases[] = {
        {"ball ahead of him: 5 spacings past it", 2900, players::ChargeFrom::Forward, 1300},
        {"ball passed him: 10 spacings past it", 1000, players::ChargeFrom::Forward, 2800},
        {"ball passed him, chasing back", 1000, players::ChargeFrom::Backward, 2800},
        {"level with the ball: toward his own attack", 1800, players::ChargeFrom::Forward, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        par_RugbyPlayer* carrier = player(1, 3);
        put_player(*carrier, 1800, 600);
        give_ball(*carrier);
        par_RugbyPlayer* fb = player(2, 0);
        put_player(*fb, c.fb_x, 1000);
        fb->ChargeTargetX = -5000;  // a stale point from long ago
        for (int pos = 1; pos <= 6; ++pos) {
            par_RugbyPlayer* p = player(2, pos);
            put_player(*p, 3300, p->Py == 600 ? 800 : p->Py);
        }
        par_RugbyPlayer* got = players::player_charge(world(), 600, players::obj_P2RugbyPlayer::static_kind(),
                                                      Action::Charge, c.direction);
        ASSERT_EQ(got, fb);
        EXPECT_EQ(fb->ChargeTargetX, c.want);

        // The charge runs to its end and stops there (in a kick chase, so
        // nobody tackles or catches on the way).
        state().MatchState = match::MatchState::CatchPositions;
        state().InPossession = 0;
        state().z = -1000;
        image().Vz = -50;
        bool ended = step_until([&] { return fb->Charge == 0; }, 600);
        ASSERT_TRUE(ended);
        EXPECT_EQ(fb->x, c.want);
    }
}

TEST_F(Charge, TheDefensiveActionsGoThroughPlayerCharge) {
    par_RugbyPlayer* carrier = player(1, 3);
    put_player(*carrier, 1800, 600);
    give_ball(*carrier);
    par_RugbyPlayer* p4 = player(2, 4);
    put_player(*p4, 2200, 600);
    player(2, 0)->MoveToPosition = 0;  // the full-back is busy
    // Seven players run the action; one defender goes.
    send(2, Action::Charge);
    EXPECT_EQ(p4->Charge, 1);
    EXPECT_EQ(p4->ChargeTargetX, 1300);
    int charging = 0;
    for (auto* p : team(2)) charging += p->Charge;
    EXPECT_EQ(charging, 1);
    step();
    EXPECT_EQ(p4->Pspeed, p4->MaxSpeed) << "a charge is a sprint";
    // The attacking side's players cannot keep a charge.
    send(1, Action::Charge);
    step();
    for (auto* p : team(1)) EXPECT_EQ(p->Charge, 0);
}

}  // namespace
}  // namespace players_test
