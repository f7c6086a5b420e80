// Movement, height and carrying.
#include <gtest/gtest.h>

#include <cmath>

#include "match/invariants.h"
#include "players_fixture.h"

namespace players_test {
namespace {

using players::par_RugbyPlayer;

TEST_F(PlayersTest, CarryingKeepsTheBallOnTheCarrier) {
    par_RugbyPlayer* c = player(1, 3);
    keep_only({c});
    put_player(*c, 1200, 600);
    give_ball(*c);
    c->Vz = -3;  // a hop on the way: the ball rides with him
    for (int i = 0; i < 90; ++i) {
        const double x_before = c->x;
        step();
        // The ball takes its x from before his step but its y from after it, so along the field it
        // trails him by one frame.
        ASSERT_EQ(ball().x, x_before) << "frame " << i << ": the ball sits where he stood before his step";
        ASSERT_EQ(ball().y, c->y) << "frame " << i;
        ASSERT_EQ(c->y, std::round(c->Py + c->Pz)) << "frame " << i;
        ASSERT_TRUE(match::check_invariants(*game).empty()) << match::check_invariants(*game).front();
    }
    // At open play's 5 pixels a step, 90 frames make 450, so the bound of 400 leaves room for ten
    // lost steps.
    EXPECT_GT(c->x, 1200 + 400) << "he ran on by himself";
    EXPECT_EQ(c->HasBall, 1);
}

struct StepCase {
    const char* name;
    double dx, dy;  // target offset
    bool hand_off, charge, chase;
    double max_speed;
    double want_dx, want_dy;
};

// Speeds are per second at 60 steps a second: a sprint at 420 is 7 a step, and 390 gives 6.5,
// rounded to 7. Across the field he moves half of that, 3.5. A target nearer than one step
// shortens it, so an offset of (3, 1) is reached exactly.
TEST_F(PlayersTest, StepsAreWholeAlongAndHalfAcrossAndNeverOvershoot) {
    const StepCase cases[] = {
        {"open play pace", 100, 100, false, false, false, 420, 5, 2.5},
        {"backward and up", -100, -100, false, false, false, 420, -5, -2.5},
        {"lands on a near target", 3, 1, false, false, false, 420, 3, 1},
        {"on target: no step", 0, 0, false, false, false, 420, 0, 0},
        {"hand-off sprints", 100, 100, true, false, false, 420, 7, 3.5},
        {"charge sprints", 100, 100, false, true, false, 420, 7, 3.5},
        {"kick chase sprints", 100, 100, false, false, true, 420, 7, 3.5},
        {"sprint rounds to whole pixels", 100, 0, false, true, false, 390, 7, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        par_RugbyPlayer* p = player(1, 3);
        keep_only({p});
        put_player(*p, 1800, 600);
        // A hand-off is cleared once he is without the ball, as the possession test below checks,
        // so this case needs it. The match state is set afterwards because give_ball takes one
        // too.
        if (c.hand_off) give_ball(*p);
        // Targets left alone; a timeline-owned player still moves.
        state().MatchState = c.chase ? match::MatchState::CatchPositions : match::MatchState::StartChallenge;
        p->MoveToPosition = 0;
        p->timeline_stop();
        p->MaxSpeed = c.max_speed;
        p->HandOff = c.hand_off;
        p->Charge = c.charge;
        p->TargetX = 1800 + c.dx;
        p->TargetY = 600 + c.dy;
        step();
        EXPECT_EQ(p->x - 1800, c.want_dx);
        EXPECT_EQ(p->Py - 600, c.want_dy);
        // The stored speed is the distance really covered, so it is 3 on the near target and 0 on
        // the spot.
        EXPECT_EQ(p->Vx, c.want_dx);
        EXPECT_EQ(p->Vy, c.want_dy);
    }
}

struct LandingCase {
    int frame;
    bool dust;
};

TEST_F(PlayersTest, LandingRaisesDustOnlyFromTheFallingFrames) {
    const LandingCase cases[] = {{13, true}, {14, true}, {9, false}, {0, false}};
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        SetUp();
        par_RugbyPlayer* p = player(1, 3);
        keep_only({p});
        put_player(*p, 1800, 600);
        state().MatchState = match::MatchState::StartChallenge;
        p->MoveToPosition = 0;
        p->timeline_stop();
        p->frame = c.frame;
        p->Vz = -2;
        int airborne = 0;
        const int smoke_before = world().count<effects::vfx_Smoke>();
        // He starts on the ground, so being there cannot end the loop until he has been in the
        // air; 60 steps is the cap if he never rises or never lands.
        for (int i = 0; i < 60 && (airborne == 0 || p->Pz != 0); ++i) {
            step();
            if (p->Pz < 0) ++airborne;
        }
        EXPECT_GT(airborne, 5);
        EXPECT_EQ(p->Pz, 0);
        EXPECT_EQ(p->Vz, 0);
        // Only smoke added since the hop began counts, read right after the step that lands him.
        EXPECT_EQ(world().count<effects::vfx_Smoke>() - smoke_before, c.dust ? 4 : 0);
    }
}

TEST_F(PlayersTest, PossessionIsDroppedWhenTheBallIsLooseOrTheOtherSideHasIt) {
    par_RugbyPlayer* c = player(1, 3);
    keep_only({c});
    put_player(*c, 1800, 600);
    give_ball(*c);
    c->HandOff = 1;
    c->Sidestep = 1;
    state().goal = -1;
    step();
    EXPECT_EQ(c->HasBall, 0) << "the other side has the ball";
    give_ball(*c);
    state().InPossession = 0;
    // The ball's target moves along with it, 1300 pixels from him, so it is not drawn back into
    // his reach during the step.
    ball().x = ball().TargetX = 500;  // loose, out of his reach
    step();
    EXPECT_EQ(c->HasBall, 0);
    EXPECT_EQ(c->HandOff, 0);
    EXPECT_EQ(c->Sidestep, 0);
}

}  // namespace
}  // namespace players_test
