// Actions: what each action name does to the players of the signalled team.
#include <gtest/gtest.h>

#include "match/field.h"
#include "players_fixture.h"

using game::Action;
using match::MatchState;

namespace players_test {
namespace {

using players::par_RugbyPlayer;

TEST_F(PlayersTest, BallActionsReachOnlyTheCarrier) {
    struct Case {
        Action action;
        int anim;
    };
    const Case cases[] = {
        {Action::PassUp, players::kAnimPassUp},     {Action::SkipPassUp, players::kAnimPassUp},
        {Action::PassDown, players::kAnimPassDown}, {Action::SkipPassDown, players::kAnimPassDown},
        {Action::PassBack, players::kAnimPassBack}, {Action::Kicking, players::kAnimKicking},
        {Action::Kick, players::kAnimKick},         {Action::Try, players::kAnimTry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Each case needs a new world, or animation_change would still be 1 from the case before.
        // Players have to be looked up again afterwards, since pointers into the former world no
        // longer hold.
        SetUp();
        par_RugbyPlayer* carrier = player(1, 3);
        put_player(*carrier, 1800, 600);
        give_ball(*carrier);
        send(1, c.action);
        // No step runs between the signal and these checks, so they see just what the action
        // wrote.
        for (auto* p : world().all<par_RugbyPlayer>()) {
            if (p == carrier) {
                EXPECT_EQ(p->animation, c.anim);
                EXPECT_EQ(p->animation_change, 1);
            } else {
                EXPECT_EQ(p->animation_change, 0) << "team " << p->team() << " position " << p->Position;
            }
        }
        // With the ball loose nobody acts on it.
        SetUp();
        // give_ball is not called after this SetUp, so no player holds the ball and the signals to
        // both teams must change nothing.
        state().MatchState = MatchState::PlayOn;
        send(1, c.action);
        send(2, c.action);
        for (auto* p : world().all<par_RugbyPlayer>()) EXPECT_EQ(p->animation_change, 0);
    }
}

TEST_F(PlayersTest, TheSameAnimationAskedAgainStartsOver) {
    par_RugbyPlayer* carrier = player(1, 3);
    // With the other players gone nobody can tackle the carrier, so only the second signal can
    // disturb the animation.
    keep_only({carrier});
    put_player(*carrier, 1800, 600);
    give_ball(*carrier);
    send(1, Action::PassUp);
    step(5);
    // The position must have moved past the start, or the 0 expected after the second signal would
    // prove nothing.
    ASSERT_GT(carrier->timeline_position, 2);
    send(1, Action::PassUp);
    step();
    EXPECT_EQ(carrier->timeline_position, 0) << "restarted from its first moment";
    EXPECT_EQ(state().InPossession, 1) << "and the release moment is still ahead";
}

TEST_F(PlayersTest, TheDefensiveShiftIsHeldWithinTwoSpacings) {
    struct Case {
        Action action;
        int times;
        int want;
    };
    // One signal shifts by 2 and the sum is held between -2 and 2, so three ShiftUp give -2
    // instead of -6.
    const Case cases[] = {{Action::ShiftUp, 1, -2},
                          {Action::ShiftUp, 3, -2},
                          {Action::ShiftDown, 3, 2},
                          {Action::ShiftDown, 1, 2}};
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < c.times; ++i) send(2, c.action);
        for (auto* p : team(2)) EXPECT_EQ(p->Shift, c.want) << c.action << " x" << c.times;
        for (auto* p : team(1)) EXPECT_EQ(p->Shift, 0) << "the other team hears nothing";
    }
    SetUp();
    send(2, Action::ShiftUp);
    send(2, Action::ShiftDown);
    // From -2 the ShiftDown leads to 0 and not to 2: the signals add up, they do not set a fixed
    // side.
    EXPECT_EQ(player(2, 3)->Shift, 0);
}

TEST_F(PlayersTest, SidestepAndHandOffArmTheCarrierAndFreeTheTeam) {
    par_RugbyPlayer* carrier = player(1, 3);
    put_player(*carrier, 1800, 600);
    give_ball(*carrier);
    // Starts a kick wind-up, which sets MoveToPosition to 0 and shows the meter, so that the
    // sidestep has something to cancel.
    send(1, Action::Kicking);
    step(10);
    ASSERT_EQ(carrier->MoveToPosition, 0);
    ASSERT_EQ(carrier->ShowMeter, 1);
    // Set by hand on a team-mate to show that the signal clears the flag of the others as well as
    // arming the carrier.
    player(1, 4)->Sidestep = 1;
    send(1, Action::Sidestep);
    EXPECT_EQ(carrier->Sidestep, 1);
    EXPECT_EQ(carrier->Flash, 1);
    EXPECT_EQ(carrier->timer[par_RugbyPlayer::kTimerFlash], world().seconds(0.15));
    EXPECT_EQ(carrier->MoveToPosition, 1) << "the wind-up is over";
    EXPECT_EQ(carrier->ShowMeter, 0);
    EXPECT_EQ(player(1, 4)->Sidestep, 0);
    step();
    EXPECT_EQ(carrier->running, players::kAnimRun);
    step(world().seconds(0.15));
    EXPECT_EQ(carrier->Flash, 0);
    // InPossession would drop to 0 if the wind-up still released the ball during these steps.
    step(120);
    EXPECT_EQ(state().InPossession, 1) << "the abandoned wind-up never kicks";

    send(1, Action::HandOff);
    EXPECT_EQ(carrier->HandOff, 1);
    EXPECT_EQ(player(1, 4)->HandOff, 0);
    step();
    EXPECT_EQ(carrier->Pspeed, carrier->MaxSpeed);
}

TEST_F(PlayersTest, MeterAndPlacedKickBelongToTheKickerOfTheSideWithTheBall) {
    // A goal of 1 means team 1 has the ball, -1 team 2. The signals to team 2 must therefore be
    // ignored even by its kicker, the player at position 0.
    state().goal = 1;
    send(2, Action::ShowMeter);
    send(2, Action::PlacedKick);
    for (auto* p : team(2)) {
        EXPECT_EQ(p->ShowMeter, 0);
        EXPECT_EQ(p->animation_change, 0);
    }
    send(1, Action::ShowMeter);
    send(1, Action::PlacedKick);
    for (auto* p : team(1)) {
        EXPECT_EQ(p->ShowMeter, p->Position == 0 ? 1 : 0);
        EXPECT_EQ(p->animation_change, p->Position == 0 ? 1 : 0);
    }
    EXPECT_EQ(player(1, 0)->animation, players::kAnimPlacedKick);
}

TEST_F(PlayersTest, PlacedKickFromTheTeeStartsTheChase) {
    ASSERT_EQ(state().MatchState, MatchState::KickOff);
    step();  // the line-up
    send(1, Action::ShowMeter);
    send(1, Action::PlacedKick);
    bool kicked = step_until([&] { return state().MatchState == MatchState::CatchPositions; }, 120);
    ASSERT_TRUE(kicked);
    // The ball takes over the kicker's Kicking value when the kick is made.
    EXPECT_EQ(ball().Kicking, player(1, 0)->Kicking);
    EXPECT_EQ(count_sound(0, "snd_kick"), 1);
}

TEST_F(PlayersTest, LineBreaksCountOnceAndThenASecond) {
    players::toggle_LineBreak(world());
    EXPECT_EQ(state().LineBreak, 1);
    EXPECT_EQ(state().SecondBreak, 0);
    EXPECT_EQ(ball().timer[match::obj_Ball::kTimerLineBreak], world().seconds(3));
    step(10);
    players::toggle_LineBreak(world());
    EXPECT_EQ(state().SecondBreak, 1);
    EXPECT_EQ(ball().timer[match::obj_Ball::kTimerLineBreak], world().seconds(3) - 10) << "the 3 s run from the first";
    // A third break within the time finds both flags set and changes neither.
    players::toggle_LineBreak(world());
    EXPECT_EQ(state().LineBreak, 1);
    EXPECT_EQ(state().SecondBreak, 1);
    // The timer had 10 steps less than this left, so it has run out and cleared both flags
    // together; the second break gets no 3 s of its own.
    step(world().seconds(3));
    EXPECT_EQ(state().LineBreak, 0);
    EXPECT_EQ(state().SecondBreak, 0);
}

TEST_F(PlayersTest, ResetOnOutGivesTheBallToThePlayerOnTheBallsRow) {
    // Out over the far touch line: the row is kept 2 spacings in, team 2's
    // row 200 belongs to its position 6.
    step();  // the line-up, and the field lines at every player's row
    state().MatchState = MatchState::TackleReset;
    state().goal = -1;
    ball().x = 2500;
    // With a spacing of 100 the row is drawn in from 60 to 200, where position 6 of team 2
    // belongs.
    ball().y = 60;
    ball().KickX = 3500;  // beyond the goal line: play restarts 1.5 sp inside it
    state().InPossession = 1;
    send(2, Action::ResetOnOut);
    par_RugbyPlayer* taker = player(2, 6);
    EXPECT_EQ(taker->HasBall, 1);
    // The goal line is looked up at the taker's own row, the same one he is placed on; the 150
    // below is 1.5 spacings of 100.
    const double xRGL = match::field_point(world(), match::FieldLine::xRGL, taker->Py);
    EXPECT_DOUBLE_EQ(taker->x, xRGL - 150);
    EXPECT_EQ(ball().x, taker->x);
    // Counts over both teams, so a second player still holding the ball would be noticed too.
    int holders = 0;
    for (auto* p : world().all<par_RugbyPlayer>()) holders += p->HasBall;
    EXPECT_EQ(holders, 1);
}

TEST_F(PlayersTest, NamesNoRowKnowsChangeNothing) {
    par_RugbyPlayer* carrier = player(1, 3);
    put_player(*carrier, 1800, 600);
    give_ball(*carrier);
    // All four share one world without a SetUp between them, so a change made by one would also
    // show in the cases after it.
    for (Action a : {Action::Nil, Action::Blitz, Action::DropKick, Action::KnockOn}) {
        SCOPED_TRACE(a);
        send(1, a);
        send(2, a);
        for (auto* p : world().all<par_RugbyPlayer>()) {
            EXPECT_EQ(p->animation_change, 0);
            EXPECT_EQ(p->Charge + p->Standing + p->Shoulder + p->Shift + p->Sidestep + p->HandOff, 0);
            EXPECT_EQ(p->ShowMeter, 0);
        }
        EXPECT_EQ(carrier->HasBall, 1);
    }
}

TEST_F(PlayersTest, AnInterceptedPassTurnsTheBallOverAndResetsTheCount) {
    par_RugbyPlayer* passer = player(1, 3);       // row 600
    par_RugbyPlayer* interceptor = player(2, 5);  // row 400, where PassUp lands
    keep_only({passer, interceptor});
    put_player(*passer, 1800, 600);
    put_player(*interceptor, 1000, 400);
    interceptor->Standing = 1;  // holds his x
    give_ball(*passer);
    // Starts above zero so that the reset by the turnover can be seen.
    state().TackleCount = 4;
    send(1, Action::PassUp);
    ASSERT_TRUE(step_until([&] { return state().InPossession == 0; }, 30));
    // TargetX is read only after the release, when the pass has set it; the interceptor must be
    // there before the ball comes down.
    put_player(*interceptor, ball().TargetX, 400);  // on the landing point
    bool caught = step_until([&] { return interceptor->HasBall == 1; }, 120);
    ASSERT_TRUE(caught);
    EXPECT_EQ(state().goal, -1);
    EXPECT_EQ(state().TackleCount, 0);
    EXPECT_EQ(state().MatchState, MatchState::PlayOn);
    EXPECT_EQ(passer->HasBall, 0);
}

}  // namespace
}  // namespace players_test
