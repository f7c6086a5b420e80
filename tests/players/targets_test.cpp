// Target choice: where a free player runs in the key match states.
#include <gtest/gtest.h>

#include "match/field.h"
#include "players_fixture.h"

using match::MatchState;

namespace players_test {
namespace {

using players::par_RugbyPlayer;

constexpr double W = 3600, H = 1400, s = 100;

TEST_F(PlayersTest, KickOffLineUpForEitherKickingSide) {
    for (int goal : {1, -1}) {
        SCOPED_TRACE(testing::Message() << "goal " << goal);
        SetUp();
        state().goal = goal;
        ASSERT_EQ(state().MatchState, MatchState::KickOff);
        step();
        for (int team : {1, 2}) {
            const int pgoal = team == 1 ? 1 : -1;
            const bool kicking = pgoal == goal;
            for (int pos = 0; pos <= 6; ++pos) {
                SCOPED_TRACE(testing::Message() << "team " << team << " position " << pos);
                par_RugbyPlayer* p = player(team, pos);
                const bool wing = pos == 1 || pos == 6;
                double back = kicking ? (pos == 0 ? 1 : wing ? 3.5 : 1.5) : (pos == 0 || wing ? 8 : 4);
                EXPECT_EQ(p->x, W / 2 - pgoal * back * s);
                EXPECT_EQ(p->TargetX, p->x);
                EXPECT_EQ(p->HasBall, 0);
                const double row = pos == 0 ? H / 2 : H / 2 + p->Pchannel * s * pgoal;
                EXPECT_EQ(p->Py, row);
                EXPECT_EQ(p->running, players::kAnimStand) << "placed players stand";
            }
        }
        // Nobody can walk away from a kick-off place.
        par_RugbyPlayer* p = player(2, 3);
        const double placed = p->x;
        p->TargetX += 500;
        p->x += 40;
        step();
        EXPECT_EQ(p->x, placed);
    }
}

struct LineCase {
    const char* name;
    double ball_row;  // the team-1 carrier's row (x 1800)
    int shift;        // of every team-2 defender
    // Expected (TargetX, TargetY) of team 2's positions 0..6.
    double tx[7], ty[7];
};

TEST_F(PlayersTest, DefensiveLineAtATackleSetsUpFourSpacingsBack) {
    // Team 2 defends toward larger x: "back" is +x. Its channels put
    // positions 1..6 on rows 12, 10, 8, 6, 4, 2 spacings.
    const LineCase cases[] = {
        {"no shift", 600, 0, {2800, 2600, 2200, 2200, 2200, 2200, 2600}, {600, 1200, 1000, 800, 600, 400, 200}},
        {"shifted down", 600, 2, {2800, 2600, 2200, 2200, 2200, 2200, 2600}, {600, 1200, 1200, 1000, 800, 600, 400}},
        {"wing on the ball's row holds the line",
         200,
         0,
         {2800, 2600, 2200, 2200, 2200, 2200, 2200},
         {200, 1200, 1000, 800, 600, 400, 200}},
        {"shifted wing on the ball's row stays deep",
         400,
         2,
         {2800, 2600, 2200, 2200, 2200, 2200, 2600},
         {400, 1200, 1200, 1000, 800, 600, 400}},
        {"full-back's row kept inside the shifted band",
         1200,
         2,
         {2800, 2600, 2200, 2200, 2200, 2200, 2600},
         {1000, 1200, 1200, 1000, 800, 600, 400}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        par_RugbyPlayer* carrier = player(1, 3);
        put_player(*carrier, 1800, c.ball_row);
        give_ball(*carrier, MatchState::TackleReset);
        for (int pos = 0; pos <= 6; ++pos) player(2, pos)->Shift = c.shift;
        step();
        for (int pos = 0; pos <= 6; ++pos) {
            SCOPED_TRACE(testing::Message() << "position " << pos);
            EXPECT_EQ(player(2, pos)->TargetX, c.tx[pos]);
            EXPECT_EQ(player(2, pos)->TargetY, c.ty[pos]);
        }
        EXPECT_EQ(carrier->TargetX, 1800) << "the carrier holds his place at the reset";
    }
}

TEST_F(PlayersTest, AnOffsideDefenderAtTheResetRetreatsToHisPlaceInTheLine) {
    par_RugbyPlayer* carrier = player(1, 3);
    put_player(*carrier, 1800, 600);
    give_ball(*carrier, MatchState::TackleReset);
    par_RugbyPlayer* d = player(2, 3);
    put_player(*d, 1900, 800);
    d->Offside = 1;
    step();
    EXPECT_EQ(d->OnsideX, 2200);
    // 300 pixels at 300 per second, set afresh every frame of the reset.
    EXPECT_EQ(d->timer[par_RugbyPlayer::kTimerOffside], world().seconds(1.0));
    step(30);
    EXPECT_EQ(d->Offside, 1) << "the retreat's clock waits for play to resume";
}

TEST_F(PlayersTest, InOpenPlayTheCarrierRunsOnAndTheSupportFormsAV) {
    par_RugbyPlayer* carrier = player(1, 3);  // row 600
    put_player(*carrier, 1800, 600);
    give_ball(*carrier);
    step();
    const double xRGL = match::field_point(world(), match::FieldLine::xRGL, 600);
    EXPECT_EQ(carrier->TargetX, rt::round_half(xRGL + 2 * s));
    // Each supporter stands as far behind the ball as his home row is from it.
    EXPECT_EQ(player(1, 4)->TargetX, 1800 - 200);  // row 800
    EXPECT_EQ(player(1, 1)->TargetX, 1800 - 400);  // row 200
    EXPECT_EQ(player(1, 6)->TargetX, 1800 - 600);  // row 1200
    // Defenders come up at the ball on their rows.
    EXPECT_EQ(player(2, 4)->TargetX, 1800);
    EXPECT_EQ(player(2, 4)->TargetY, 600);
}

TEST_F(PlayersTest, KickChaseSendsTheLandingRowUnderTheBall) {
    // A kick in the air toward (2400, 800): row 800 is team 1's position 4
    // and team 2's position 3.
    state().MatchState = MatchState::CatchPositions;
    state().InPossession = 0;
    state().goal = 1;
    ball().TargetX = 2400;
    ball().TargetY = 800;
    ball().BallSpeed = 300;
    state().z = -400;
    for (auto* p : world().all<par_RugbyPlayer>()) put_player(*p, 1500, p->Py);
    step();
    for (auto* p : world().all<par_RugbyPlayer>()) {
        SCOPED_TRACE(testing::Message() << "team " << p->team() << " position " << p->Position);
        EXPECT_EQ(p->TargetX, 2400);
        EXPECT_EQ(p->Pspeed, p->MaxSpeed) << "the chase is a sprint";
    }
    EXPECT_EQ(state().CatcherReady, 0);

    // One stands under it: the others hold off, the full-backs deeper.
    par_RugbyPlayer* catcher = player(1, 4);
    put_player(*catcher, 2400, 800);
    step(2);
    EXPECT_EQ(state().CatcherReady, 1);
    EXPECT_EQ(catcher->Catcher, 1);
    EXPECT_EQ(player(1, 2)->TargetX, 2400 - 200);
    EXPECT_EQ(player(2, 2)->TargetX, 2400 + 200);
    EXPECT_EQ(player(1, 0)->TargetX, 2400 - 400);
    EXPECT_EQ(player(2, 0)->TargetX, 2400 + 400);
    for (auto* p : world().all<par_RugbyPlayer>()) EXPECT_EQ(p->Py, p->TargetY) << "every chaser keeps his row";
}

TEST_F(PlayersTest, ACatcherOfOneKickStillCountsAsOneInTheNext) {
    state().MatchState = MatchState::CatchPositions;
    state().InPossession = 0;
    state().z = -400;
    par_RugbyPlayer* p = player(2, 3);
    p->Catcher = 1;
    state().CatcherReady = 1;
    ball().TargetX = 2000;
    ball().TargetY = 1000;
    step();
    EXPECT_EQ(p->TargetX, 2000) << "a Catcher keeps chasing the ball itself";
}

}  // namespace
}  // namespace players_test
