// Offside: who is marked at a tackle and after a kick, and how it ends.
#include <gtest/gtest.h>

#include "match/field.h"
#include "players_fixture.h"

using game::Action;

namespace players_test {
namespace {

using players::par_RugbyPlayer;

struct MarkCase {
    const char* name;
    int team;  // of the player checked; team 1 carries the ball at x 1800
    double x;  // where he stands (row 800); "xLGL+" cases are relative to the goal line
    bool from_goal_line;
    int want;
};

TEST_F(PlayersTest, AtATackleDefendersAheadOrCloseToTheBallAreOffside) {
    // Team 2 defends toward larger x: ahead of the ball is x < 1800.
    const MarkCase cases[] = {
        {"on the attackers' side", 2, 1200, false, 1},
        {"just on the attackers' side", 2, 1799, false, 1},
        {"behind but within 3.5 spacings", 2, 2149, false, 1},
        {"exactly 3.5 spacings back", 2, 2150, false, 0},
        {"well back", 2, 2600, false, 0},
        {"ahead but inside an in-goal", 2, 40, true, 0},
        {"ahead, half a spacing into the field from the goal line", 2, 51, true, 1},
        {"an attacker ahead of the ball", 1, 2300, false, 0},
        {"an attacker close to the ball", 1, 1700, false, 0},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        par_RugbyPlayer* carrier = player(1, 3);
        par_RugbyPlayer* p = c.team == 2 ? player(2, 3) : player(1, 4);
        keep_only({carrier, p});
        put_player(*carrier, 1800, 600);
        give_ball(*carrier, match::MatchState::TackleReset);
        const double x = c.from_goal_line ? match::field_point(world(), match::FieldLine::xLGL, 800) + c.x : c.x;
        put_player(*p, x, 800);
        p->on_begin_update();  // his field lines at his row
        world().signal(*p, 4);
        EXPECT_EQ(p->Offside, c.want);
        world().signal(*carrier, 4);
        EXPECT_EQ(carrier->Offside, 0);
    }
}

TEST_F(PlayersTest, AKicksChasersAheadOfTheBallRetreatToTheKickWithinOneAndAHalfSeconds) {
    par_RugbyPlayer* kicker = player(1, 3);
    par_RugbyPlayer* far_ahead = player(1, 5);   // 5 spacings ahead
    par_RugbyPlayer* near_ahead = player(1, 4);  // 1 spacing ahead
    par_RugbyPlayer* behind = player(1, 2);
    par_RugbyPlayer* defender = player(2, 3);
    keep_only({kicker, far_ahead, near_ahead, behind, defender});
    put_player(*kicker, 1800, 600);
    put_player(*far_ahead, 2300, 1000);
    put_player(*near_ahead, 1900, 800);
    put_player(*behind, 1500, 400);
    put_player(*defender, 1200, 800);
    give_ball(*kicker);
    step();  // lines at every row
    // A kick straight ahead that stays up for 3 s: 9 spacings at 300 a second.
    ball().InputAngle = 0;
    ball().InputDuration = 0.5;
    ball().Kicking = 5;
    release(Action::Kick);
    ASSERT_EQ(state().MatchState, match::MatchState::CatchPositions);
    const double kick_x = ball().KickX;

    EXPECT_EQ(far_ahead->Offside, 1);
    EXPECT_EQ(near_ahead->Offside, 1);
    EXPECT_EQ(behind->Offside, 0);
    EXPECT_EQ(defender->Offside, 0) << "only the kicking side is offside after a kick";
    EXPECT_EQ(far_ahead->OnsideX, rt::round_half(kick_x)) << "they retreat to where the kick was taken";
    EXPECT_EQ(far_ahead->timer[par_RugbyPlayer::kTimerOffside], world().seconds(1.5)) << "capped at 1.5 s";
    EXPECT_EQ(near_ahead->timer[par_RugbyPlayer::kTimerOffside],
              world().seconds(std::abs(near_ahead->x - kick_x) / 300));

    step();
    EXPECT_EQ(far_ahead->TargetX, rt::round_half(kick_x)) << "an offside chaser runs back, not at the ball";
    EXPECT_EQ(behind->TargetX, ball().TargetX);

    // However far they have to go, the retreat is over after 1.5 s.
    step(world().seconds(1.5));
    for (auto* p : {far_ahead, near_ahead}) EXPECT_EQ(p->Offside, 0);
    step();
    EXPECT_EQ(far_ahead->TargetX, ball().TargetX) << "onside again, he joins the chase";
}

TEST_F(PlayersTest, AnOffsideDefenderInOpenPlayIsOnsideOnReachingHisLine) {
    par_RugbyPlayer* carrier = player(1, 3);
    par_RugbyPlayer* d = player(2, 3);
    keep_only({carrier, d});
    put_player(*carrier, 1200, 600);
    give_ball(*carrier);
    put_player(*d, 1000, 800);
    d->Offside = 1;
    d->OnsideX = 1103;  // not on the 5-pixel grid of his steps
    step();
    EXPECT_EQ(d->TargetX, 1103);
    bool onside = step_until([&] { return d->Offside == 0; }, 120);
    ASSERT_TRUE(onside);
    EXPECT_EQ(d->x, 1103);
    step();
    EXPECT_EQ(d->TargetX, ball().x) << "then he comes up at the ball";
}

}  // namespace
}  // namespace players_test
