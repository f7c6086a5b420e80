// The match states and their restarts, as the ball runs them: kick-off,
// tries and conversions, balls out, drop goals, knock-ons, rebounds off the
// frame, catches, and the end of the match after the siren.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "controllers/controller.h"
#include "effects/effects.h"
#include "match/ball.h"
#include "match/ball_rules.h"
#include "match_fixture.h"
#include "players/tackle.h"
#include "players/timelines.h"
#include "runtime/mathx.h"

using game::Action;

namespace {

using namespace match;
using match_test::MatchFixture;
using players::par_RugbyPlayer;

// Both bases matter: gtest supplies the test lifecycle, MatchFixture the game and its helpers, so
// test bodies call state() or ball() directly. SetUp starts rm_Match without controllers but with
// the overlay, since hud defaults to true. A test therefore begins in KickOff with the restart
// countdown running, and must step past that countdown or disarm it if it would get in the way.
struct Rules : ::testing::Test, MatchFixture {
    void SetUp() override { start({.controllers = false}); }
    // Play and Loop events count from frame `from` on, inclusive. Callers take frame() + 1 before
    // stepping, so sounds from frames already run are left out and those of the next frame are in.
    bool heard(const std::string& name, long from) {
        auto s = sounds_since(from);
        return std::find(s.begin(), s.end(), name) != s.end();
    }
    // A loose ball flying from (x, y) toward (tx, ty) at the given height.
    void fly(double x, double y, double tx, double ty, double speed, double z, double vz = 0) {
        // put_ball has to come first: it sets the targets to (x, y) and zeroes the speed, the
        // height and Vz, so it would wipe out the flight values assigned below. It also takes the
        // ball from any holder.
        put_ball(x, y);
        ball().TargetX = tx;
        ball().TargetY = ty;
        ball().BallSpeed = speed;
        // Height is negative upward: 0 is the grass and -300 is higher than -200. A positive vz
        // brings the ball down, a negative one means it is still rising.
        state().z = z;
        image().Vz = vz;
        // The image's y is set by hand to agree with the new height, so the first frame does not
        // start from a stale one. At depth 700 and z = -300 it becomes 700 - 10 - 300 = 390.
        image().y = ball().y - 10 + z;
    }
};

// The ball and the two counters are first put in a wrong state, so the values found after 90
// frames can come only from the restart. The match state stays KickOff throughout: the restart
// tidies up and whistles but does not move on to another state.
TEST_F(Rules, TheKickOffRestartCentresTheBallAndOpensPlay) {
    EXPECT_EQ(state().MatchState, MatchState::KickOff);
    EXPECT_EQ(ball().timer[obj_Ball::kTimerRestart], 90 - 0);
    ball().x = ball().TargetX = 1000;
    state().TackleCount = 3;
    state().LineBreak = 1;
    const long from = frame() + 1;
    step(90);
    EXPECT_EQ(ball().x, 1800);
    EXPECT_EQ(ball().y, 700);
    EXPECT_EQ(state().TackleCount, 0);
    EXPECT_EQ(state().LineBreak, 0);
    EXPECT_TRUE(heard("snd_whistle_long", from));
    EXPECT_EQ(state().MatchState, MatchState::KickOff);
}

// The 40 seeds should give about 20 matches for either side. The bounds accept 9 to 31, wide
// enough for chance but narrow enough to show a draw that is stuck or heavily one-sided.
TEST_F(Rules, TheBallDrawsWhoKicksOffAtRandom) {
    int ones = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        MatchFixture f;
        f.start({.seed = seed, .controllers = false});
        EXPECT_TRUE(f.state().goal == 1 || f.state().goal == -1);
        ones += f.state().goal == 1;
    }
    EXPECT_GT(ones, 8);
    EXPECT_LT(ones, 32);
}

// Follows a whole scoring sequence for team 1: 5 points at the try, none while the conversion is
// in the air, then 2 at the restart, 5 + 2 = 7. The steps build on each other, so the ASSERTs stop
// the test where a later check would make no sense.
TEST_F(Rules, ATryThenItsConversionAndThePointsAtTheKickOffRestart) {
    par_RugbyPlayer* scorer = player(1, 3);
    const double row = scorer->Py;  // 600
    // The goal line's x is asked for at the scorer's own row, then 60 is added to put him past it.
    // He is moved before give_ball because that call copies his position to the ball; in the other
    // order the ball would be left at his old place.
    put_player(*scorer, field_point(world(), match::FieldLine::xRGL, row) + 60, row);
    give_ball(*scorer);
    const long from = frame() + 1;
    step();
    ASSERT_EQ(state().MatchState, MatchState::Try);
    EXPECT_EQ(state().P1TeamScore, 5);
    EXPECT_EQ(state().P2TeamScore, 0);
    EXPECT_EQ(state().P1Action, Action::Try);
    EXPECT_EQ(scorer->animation, players::kAnimTry);
    EXPECT_TRUE(heard("snd_whistle_short", from));
    EXPECT_TRUE(heard("snd_stadium_applause", from));
    auto* text = world().first<effects::vfx_SpawnText>();
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->start_x, ball().x + 128, 6);
    EXPECT_EQ(text->text, state().text(59));
    EXPECT_EQ(ball().timer[obj_Ball::kTimerRestart], 90);

    // 1.5 s of celebration, then the conversion on the 22 at the try's depth.
    ASSERT_TRUE(step_until_state(MatchState::Conversion, 91));
    // The depth is read before the next step, which must change x to the 22 and leave y as it was.
    // One more frame is allowed between the state turning to Conversion and the check of where the
    // ball lies.
    const double try_y = ball().y;
    step();
    EXPECT_EQ(state().InPossession, 0);
    EXPECT_NEAR(ball().x, field_point(world(), match::FieldLine::x22R, try_y), 1e-9);
    EXPECT_EQ(ball().y, try_y);
    // Set down on the tee: no drop from the scorer's hands, no thud.
    EXPECT_EQ(state().z, 0);
    const long tee = frame() + 1;
    for (int i = 0; i < 30; ++i) step();
    EXPECT_FALSE(heard("snd_ball_grass", tee));

    // A kick over the bar between the posts marks the conversion...
    ball().Kicking = 2;
    ball().InputDuration = 2;
    // Angle 0 points to the right, toward the posts team 1 attacks. The missed conversion below
    // uses pi for the left-hand side.
    ball().InputAngle = 0;
    release(Action::PlacedKick);
    // No frame is stepped between the release and this check: the signal is handled inside the
    // call, so the state has already changed when release returns.
    ASSERT_EQ(state().MatchState, MatchState::ConversionAttempt);
    ASSERT_TRUE(step_until([&] { return ball().Converted == 1; }, 120));
    EXPECT_EQ(state().P1TeamScore, 5);
    // ...and its 2 points come with the kick-off restart, 0.5 s after landing.
    ASSERT_TRUE(step_until_state(MatchState::KickOff, 200));
    EXPECT_EQ(state().P1TeamScore, 5);
    // step_until_state returns in the frame where the state becomes KickOff, before the restart
    // has added anything. That is why the score still reads 5 just above and 7 after this single
    // step.
    step();
    EXPECT_EQ(state().P1TeamScore, 7);
    EXPECT_EQ(state().goal, 1);  // the scorers kick off
    EXPECT_EQ(ball().x, 1800);
    EXPECT_EQ(ball().Converted, 0);
}

TEST_F(Rules, AMissedConversionScoresNothingAndTheScorersStillKickOff) {
    state().goal = -1;
    state().MatchState = MatchState::Conversion;
    put_ball(field_point(world(), match::FieldLine::x22L, 1000), 1000);
    // start() left the kick-off restart counting down from 90. Setting the timer to -1 disarms it,
    // so it cannot fire in the middle of the kick's flight.
    ball().timer[obj_Ball::kTimerRestart] = -1;
    ball().Kicking = 2;
    ball().InputDuration = 2;
    ball().InputAngle = rt::kPi;  // straight at the left goal, but outside the posts
    // The second argument routes the action through P2Action and team 2's release signal. The ball
    // starts at depth 1000 and flies straight, while the posts stand at 575 and 825, so it passes
    // 175 wide.
    release(Action::PlacedKick, 2);
    ASSERT_TRUE(step_until_state(MatchState::KickOff, 300));
    EXPECT_EQ(ball().Converted, 0);
    step();
    EXPECT_EQ(state().P2TeamScore, 0);
    // The goal sign is checked as well as the score: a miss must not hand the kick-off to the
    // other side.
    EXPECT_EQ(state().goal, -1);
}

TEST_F(Rules, CarriedIntoHisOwnInGoalNeitherScoresNorGoesOut) {
    par_RugbyPlayer* p = player(2, 3);
    const double row = p->Py;
    put_player(*p, field_point(world(), match::FieldLine::xRGL, row) + 80, row);  // team 2 defends the right
    give_ball(*p);
    step(3);
    EXPECT_EQ(state().MatchState, MatchState::PlayOn);
    // Shows that the ball really was in the right in-goal area. Without this check, a badly placed
    // player would also give PlayOn and no points, and the test would pass for the wrong reason.
    EXPECT_EQ(ball().InRightGoal, 1);
    EXPECT_EQ(state().P1TeamScore + state().P2TeamScore, 0);
}

TEST_F(Rules, ALooseBallInTheInGoalScoresOnlyOnceAnAttackerGathersIt) {
    state().goal = 1;
    state().MatchState = MatchState::PlayOn;
    const double gx = field_point(world(), match::FieldLine::xRGL, 800) + 60;
    put_ball(gx, 800);
    // Three frames with the ball over the line and nobody holding it: being in the in-goal area is
    // not enough, the score also needs possession.
    step(3);
    EXPECT_EQ(state().MatchState, MatchState::PlayOn);
    EXPECT_EQ(state().P1TeamScore, 0);
    par_RugbyPlayer* p = player(1, 4);  // row 800
    put_player(*p, gx, 800);
    // Low and falling, so that the player standing on the same spot can catch it. A ball that is
    // too high or still rising is refused, as the table of catches further down shows.
    state().z = -10;
    image().Vz = 1;
    ASSERT_TRUE(step_until([&] { return state().InPossession == 1; }, 5));
    EXPECT_EQ(p->HasBall, 1);
    // The catch and the try fall in different frames. The frame that gives him the ball still ends
    // in PlayOn, and the next one finds a held ball over the line and scores.
    EXPECT_EQ(state().MatchState, MatchState::PlayOn);
    step();
    EXPECT_EQ(state().MatchState, MatchState::Try);
    EXPECT_EQ(state().P1TeamScore, 5);
}

TEST_F(Rules, TheBallIsOutOnTheTouchLineAndTheDeadBallLine) {
    // The field is open: strict bounds.
    struct Case {
        double x, y;
        int in;
    };
    const double ldb = field_point(world(), match::FieldLine::xLDB, 700),
                 rdb = field_point(world(), match::FieldLine::xRDB, 700);
    // Neighbouring values pin each edge: y = 100 is out and 101 in, 1300 is out and 1299 in. The
    // dead-ball lines are looked up at depth 700, the same depth at which the ball is placed for
    // those cases.
    const Case cases[] = {
        {1800, 100, 0}, {1800, 101, 1},    {1800, 1300, 0}, {1800, 1299, 1},   {1800, 50, 0},
        {ldb, 700, 0},  {ldb + 1, 700, 1}, {rdb, 700, 0},   {rdb - 1, 700, 1},
    };
    for (const Case& c : cases) {
        put_ball(c.x, c.y);
        state().MatchState = MatchState::TackleReset;  // no state check fires
        state().InPossession = 1;
        step();
        EXPECT_EQ(ball().InField, c.in) << c.x << ", " << c.y;
    }
    // In open play a ball on the touch line goes out at once.
    put_ball(1800, 100);
    state().MatchState = MatchState::PlayOn;
    const long from = frame() + 1;
    step();
    EXPECT_EQ(state().MatchState, MatchState::Out);
    // KickX takes the place where the ball crossed the line, which is where play will restart.
    // KickedOut stays 0 because the ball went out of open play and not from a kick; this decides
    // both the place and the length of the wait.
    EXPECT_EQ(ball().KickX, 1800);
    EXPECT_EQ(ball().KickedOut, 0);
    EXPECT_EQ(ball().timer[obj_Ball::kTimerRestart], 90);
    EXPECT_TRUE(heard("snd_whistle_short", from));
}

TEST_F(Rules, OutOfOpenPlayTheOtherTeamRestartsWhereItWentOut) {
    state().goal = 1;
    put_ball(1500, 100);
    state().MatchState = MatchState::PlayOn;
    step();
    ASSERT_EQ(state().MatchState, MatchState::Out);
    state().TackleCount = 4;
    // Matches the 90 frames that going out puts on the restart timer, so this runs exactly up to
    // the restart and the checks below see its direct result.
    step(90);
    EXPECT_EQ(state().MatchState, MatchState::TackleReset);
    // Team 1 was attacking when the ball went out, so the sign flips from 1 to -1 and the new
    // carrier has to come from team 2.
    EXPECT_EQ(state().goal, -1);
    EXPECT_EQ(state().TackleCount, 0);
    EXPECT_EQ(state().InPossession, 1);
    par_RugbyPlayer* c = carrier();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->team(), 2);
    EXPECT_NE(c->Position, 0);
    EXPECT_EQ(c->Py, 200);  // the touch-line depth kept 2 spacings in
    EXPECT_EQ(c->x, 1500);
    EXPECT_EQ(ball().x, c->x);
    EXPECT_EQ(ball().timer[obj_Ball::kTimerRestart], 180);  // 3 s: not kicked out
}

TEST_F(Rules, AKickOutRestartsByWhereItWasKicked) {
    // goal 1 kicks toward the right; team 1's own 22 is on the left.
    struct Case {
        const char* what;
        double kick_x;
        double out_x;
        double restart_x;
    };
    const double x22 = field_point(world(), match::FieldLine::x22L, 100);
    // A kick from inside the own 22 restarts where the ball went out, here 2400. One from outside
    // it restarts level with the kick, so x22 + 300 is kept although the ball also went out at
    // 2400.
    const Case cases[] = {
        {"from inside the own 22", x22 - 300, 2400, 2400},
        {"from outside the own 22", x22 + 300, 2400, x22 + 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFixture f;
        f.start({.controllers = false});
        f.state().goal = 1;
        f.put_ball(c.out_x, 150);
        // The ball starts inside the field at depth 150 and aims for 50, beyond the touch line at
        // 100, so it crosses the line in flight.
        f.ball().TargetY = 50;
        f.ball().BallSpeed = 300;
        f.ball().KickX = c.kick_x;
        // CatchPositions is what makes this a kick out. The same crossing in PlayOn leaves
        // KickedOut at 0 and waits 180 frames, not 300.
        f.state().MatchState = MatchState::CatchPositions;
        ASSERT_TRUE(f.step_until_state(MatchState::Out, 30));
        EXPECT_EQ(f.ball().KickedOut, 1);
        EXPECT_EQ(f.ball().KickX, c.restart_x);
        f.step(90);
        ASSERT_EQ(f.state().MatchState, MatchState::TackleReset);
        EXPECT_EQ(f.ball().timer[obj_Ball::kTimerRestart], 300);  // 5 s after a kick out
        par_RugbyPlayer* p = f.carrier();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->team(), 2);
        // The carrier is kept at least 150 from both goal lines, measured at his own row. The
        // expected x is therefore the restart place clamped to that range, not the bare value.
        const double lo = field_point(f.world(), match::FieldLine::xLGL, p->Py) + 150;
        const double hi = field_point(f.world(), match::FieldLine::xRGL, p->Py) - 150;
        EXPECT_NEAR(p->x, rt::clamp(c.restart_x, lo, hi), 1e-9);
        // The resumption: short whistle, the kicked-out mark cleared.
        const long from = f.frame() + 1;
        f.step(300);
        auto s = f.sounds_since(from);
        EXPECT_NE(std::find(s.begin(), s.end(), "snd_whistle_short"), s.end());
        EXPECT_EQ(f.ball().KickedOut, 0);
        EXPECT_EQ(f.state().InPossession, 1);
    }
}

TEST_F(Rules, ResetOnOutAlwaysLeavesExactlyOneCarrier) {
    // Over the dead-ball line at depth 700: between two rows nobody matches.
    state().goal = -1;
    // Depth 700 lies exactly 100 from both row 600 and row 800, so no player matches it and the
    // nearest has to be chosen. The ball's own x of 100 differs from KickX = 900 on purpose, to
    // show which of the two the restart uses.
    put_ball(100, 700);
    ball().KickX = 900;
    state().MatchState = MatchState::Out;
    reset_on_out(ball());
    // HasBall is 0 or 1, so adding it up counts the holders. The sum catches both failures: nobody
    // with the ball, and two players with it.
    int carriers = 0;
    for (auto* p : team(1)) carriers += p->HasBall;
    EXPECT_EQ(carriers, 1);
    par_RugbyPlayer* c = carrier();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->Position, 0);
    EXPECT_EQ(std::fabs(c->Py - 700), 100);  // one of the two nearest rows
    EXPECT_EQ(c->Position, 3);               // row 600, the earlier made of the two
    EXPECT_EQ(c->x, 900);
    EXPECT_EQ(ball().x, 900);

    // Two players on the restart row (a shifted line stacks them): one keeps it.
    for (auto* p : world().all<par_RugbyPlayer>()) p->HasBall = 0;
    state().goal = -1;
    put_player(*player(1, 5), 2000, 1000);
    put_player(*player(1, 4), 2000, 1000);
    // Again the ball lies away from KickX, at 3000 against 2000, while both players already stand
    // on the restart spot. A restart that gave the ball to each player matching the row would
    // count two carriers here.
    put_ball(3000, 1000);
    ball().KickX = 2000;
    reset_on_out(ball());
    carriers = 0;
    for (auto* p : team(1)) carriers += p->HasBall;
    EXPECT_EQ(carriers, 1);
    EXPECT_EQ(state().InPossession, 1);
    check_now();
    // gtest evaluates the streamed part only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(broken.empty()) << broken.front();
}

TEST_F(Rules, ADropGoalMarksAtOnceAndAddsThreeAtTheKickOffRestart) {
    state().goal = -1;
    state().MatchState = MatchState::CatchPositions;
    const double line = field_point(world(), match::FieldLine::xLGL, 700);
    fly(line + 200, 700, line - 200, 700, 600, -300, 0.5);
    // Marks the flight as a kick at goal. The same path with this flag at 0 scores nothing, as the
    // case of the kick from hand shows below.
    ball().GoalKick = 1;
    const long from = frame() + 1;
    ASSERT_TRUE(step_until_state(MatchState::DropGoal, 30));
    EXPECT_EQ(ball().DropGoal, 1);
    EXPECT_LE(ball().x, line);
    EXPECT_LT(state().z, -205);  // still in the air
    EXPECT_TRUE(heard("snd_stadium_applause", from));
    EXPECT_EQ(state().P2TeamScore, 0);
    ASSERT_TRUE(step_until_state(MatchState::KickOff, 400));
    EXPECT_EQ(state().P2TeamScore, 0);
    // The points come one frame after the state turns to KickOff, as with a conversion: DropGoal
    // is only a mark until the restart adds the 3 and clears it.
    step();
    EXPECT_EQ(state().P2TeamScore, 3);
    EXPECT_EQ(state().P1TeamScore, 0);
    EXPECT_EQ(state().goal, -1);
    EXPECT_EQ(ball().DropGoal, 0);
}

TEST_F(Rules, OnlyAGoalKickAboveTheBarBetweenThePostsScores) {
    struct Case {
        const char* what;
        double y;
        double z;
        int goal_kick;
        bool scores;
    };
    // The bar's limit is strict and the posts' limits are inclusive. At z = -206 the ball scores
    // and at -205 it does not; depths 575 and 825 still count, while 560 is wide.
    const Case cases[] = {
        {"over the bar", 700, -300, 1, true},           {"just over", 700, -206, 1, true},
        {"on the bar's top edge", 700, -205, 1, false}, {"under the bar", 700, -150, 1, false},
        {"wide, far side", 560, -300, 1, false},        {"at the far post", 575, -300, 1, true},
        {"at the near post", 825, -300, 1, true},       {"a kick from hand", 700, -300, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFixture f;
        f.start({.controllers = false});
        // Without players nobody can catch the ball, so the outcome depends on the flight alone.
        for (auto* p : f.world().all<par_RugbyPlayer>()) p->destroy();
        f.state().goal = 1;
        f.state().MatchState = MatchState::CatchPositions;
        const double line = field_point(f.world(), match::FieldLine::xRGL, c.y);
        f.put_ball(line - 5, c.y);
        f.ball().TargetX = line + 200;
        f.ball().TargetY = c.y;
        f.ball().BallSpeed = 600;
        f.ball().GoalKick = c.goal_kick;
        f.state().z = c.z;
        f.image().Vz = 0;
        f.image().y = f.ball().y - 10 + c.z;
        // The ball starts 5 short of the line. The frames after the crossing give a late, wrong
        // mark time to appear in the cases that expect none.
        f.step(15);  // across the line in the first frame
        EXPECT_EQ(f.ball().DropGoal == 1, c.scores);
        EXPECT_EQ(f.state().MatchState == MatchState::DropGoal, c.scores);
    }
}

TEST_F(Rules, AConversionClippingTheBarRebounds) {
    for (auto* p : world().all<par_RugbyPlayer>()) p->destroy();
    state().goal = 1;
    state().MatchState = MatchState::ConversionAttempt;
    const double line = field_point(world(), match::FieldLine::xRGL, 700);
    // At z = -200 the ball is just below the bar's top edge of -205, so it meets the bar and does
    // not pass over it.
    fly(line - 30, 700, line + 270, 700, 600, -200, 0);
    const long from = frame() + 1;
    step();
    EXPECT_EQ(ball().Bounced, 1);
    EXPECT_EQ(ball().BallSpeed, 300);
    // The rebound sends the ball back by half of the flight it had left. If it stands at line -
    // 20, for example, 290 remain to line + 270, so the new target is 145 behind it, at line -
    // 165. The speed is halved as well, from 600 to 300.
    EXPECT_NEAR(ball().TargetX, rt::round_half(ball().x - 0.5 * (line + 270 - ball().x)), 1);
    EXPECT_EQ(ball().timer[obj_Ball::kTimerRebound], 15);
    EXPECT_TRUE(heard("snd_goal_post", from));
    EXPECT_TRUE(heard("snd_stadium_disappointment", from));
    step(3);
    EXPECT_LT(ball().x, line - 30);  // on its way back
    EXPECT_EQ(ball().Converted, 0);
}

TEST_F(Rules, AReboundCancelsAScoreAndBlocksScoringForAQuarterSecond) {
    for (auto* p : world().all<par_RugbyPlayer>()) p->destroy();
    state().goal = 1;
    state().MatchState = MatchState::ConversionAttempt;
    // Both marks are set by hand, so that clearing them is visible. A ball that had already been
    // counted as over must lose its score when it strikes the frame.
    ball().Converted = 1;
    ball().DropGoal = 1;
    bounce_off_goalpost(ball());
    EXPECT_EQ(ball().Converted, 0);
    EXPECT_EQ(ball().DropGoal, 0);
    EXPECT_EQ(ball().Bounced, 1);
    // A second contact within the latch changes nothing more.
    const double speed = ball().BallSpeed, tx = ball().TargetX;
    // Bounced is still 1, so this call must return without effect. If it ran again it would halve
    // the speed a second time and turn the target back toward the posts.
    bounce_off_goalpost(ball());
    EXPECT_EQ(ball().BallSpeed, speed);
    EXPECT_EQ(ball().TargetX, tx);

    // Within the 15 frames a ball crossing above the bar does not score.
    const double line = field_point(world(), match::FieldLine::xRGL, 700);
    fly(line - 10, 700, line + 300, 700, 600, -300, 0);
    ball().Bounced = 1;
    ball().timer[obj_Ball::kTimerRebound] = 15;
    // One frame short of the 15, so the latch must still hold. The ball crosses the line high
    // enough to score during these frames, yet nothing is marked.
    step(14);
    EXPECT_EQ(ball().Converted, 0);
    EXPECT_EQ(ball().Bounced, 1);
    // Once the latch is gone, a ball still over the bar past the line scores.
    state().z = -300;
    image().Vz = 0;
    // The fifteenth frame both clears the latch and marks the conversion. The rebound timer must
    // therefore run before the scoring check within a frame; in the opposite order Converted would
    // still be 0 here.
    step(1);
    EXPECT_EQ(ball().Bounced, 0);
    EXPECT_EQ(ball().Converted, 1);
}

// The crossbar stands on the goal line. Only a ball at bar height meeting
// it there, moving toward the line, rebounds: not one a spacing in front of
// the posts, and never a clearance flying away from its own posts.
TEST_F(Rules, OnlyABallMeetingTheBarOnTheGoalLineRebounds) {
    struct Case {
        const char* what;
        FieldLine line;
        int goal;
        double from_line;
        double dx;
        bool rebounds;
    };
    // from_line is the start relative to the goal line and dx the target relative to the start.
    // Direction decides as much as place: 15 to the right of the left line, a ball flying left
    // rebounds and one flying right does not. A start at -5 rebounds although the step carries it
    // over the line, so the path of the frame counts and not just its end. The last case shows
    // that the attacking side does not matter.
    const Case cases[] = {
        {"into the right frame, just short of the bar", FieldLine::xRGL, 1, -15, 600, true},
        {"through the bar in this frame's step", FieldLine::xRGL, 1, -5, 600, true},
        {"over the bar on the line, at bar height just past it", FieldLine::xRGL, 1, 0, 600, false},
        {"a spacing in front of the posts", FieldLine::xRGL, 1, -100, 600, false},
        {"away from the right posts, back into the field", FieldLine::xRGL, -1, -40, -1100, false},
        {"a clearance away from its own left posts", FieldLine::xLGL, -1, 100, 1100, false},
        {"just past the left line, flying on", FieldLine::xLGL, -1, 15, 1100, false},
        {"into the left frame from the field", FieldLine::xLGL, -1, 15, -600, true},
        {"from the in-goal into the back of the bar", FieldLine::xLGL, 1, -15, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFixture f;
        f.start({.controllers = false});
        for (auto* p : f.world().all<par_RugbyPlayer>()) p->destroy();
        f.state().goal = c.goal;
        f.state().MatchState = MatchState::CatchPositions;
        const double line = field_point(f.world(), c.line, 700);
        f.put_ball(line + c.from_line, 700);
        f.ball().TargetX = line + c.from_line + c.dx;
        f.ball().TargetY = 700;
        f.ball().BallSpeed = 600;
        f.state().z = kBarHeight;
        f.image().Vz = 0;
        f.image().y = 700 - 10 + kBarHeight;
        const long from = f.frame() + 1;
        // A single frame, so the result belongs to the first contact and not to something met
        // later in the flight.
        f.step();
        EXPECT_EQ(f.ball().Bounced == 1, c.rebounds);
        auto heard = f.sounds_since(from);
        // The sound has to agree with the flag in both directions: a post heard without a rebound
        // fails just as a silent rebound does.
        EXPECT_EQ(std::find(heard.begin(), heard.end(), "snd_goal_post") != heard.end(), c.rebounds);
    }
}

// A ball from behind the posts that clips the bar turns back over the
// dead-ball line; half its remaining flight would carry it past the edge of
// the scene, where no ball of the match may ever go.
TEST_F(Rules, AReboundNearTheDeadBallLineStaysInsideTheScene) {
    for (auto* p : world().all<par_RugbyPlayer>()) p->destroy();
    state().goal = -1;
    state().MatchState = MatchState::CatchPositions;
    const double W = world().scene_width();
    const double line = field_point(world(), match::FieldLine::xRGL, 800);
    // The flight from line + 15 to line - 1100 covers 1115 units. Half of that is about 557, so an
    // unlimited rebound would aim near line + 570, and the target has to be cut off at the scene's
    // width.
    fly(line + 15, 800, line - 1100, 800, 600, -200, 0);
    step();
    ASSERT_EQ(ball().Bounced, 1);
    EXPECT_GT(ball().TargetX, ball().x);  // it still turns back
    EXPECT_LE(ball().TargetX, W);
    // Switched on only after the rebound, so that the 240 frames that follow are checked one by
    // one, not just the place where the ball ends up.
    check_invariants_every_frame = true;
    step(240);
    EXPECT_LE(ball().x, W);
    EXPECT_TRUE(broken.empty()) << broken.front();
}

// A drop kick caught on the full is over. The punt that follows, sailing
// over the bar between the posts, is no drop goal.
TEST_F(Rules, ACaughtDropKickLeavesNoGoalKickForTheNextPunt) {
    par_RugbyPlayer* catcher = player(1, 4);
    for (auto* p : world().all<par_RugbyPlayer>())
        if (p != catcher) p->destroy();
    state().goal = 1;
    state().MatchState = MatchState::CatchPositions;
    ball().timer[obj_Ball::kTimerRestart] = -1;
    const double line = field_point(world(), match::FieldLine::xRGL, 700);
    put_player(*catcher, line - 300, 700);
    // Target and start are the same and the speed is 0, so the ball simply drops onto the catcher
    // from z = -50.
    fly(line - 300, 700, line - 300, 700, 0, -50, 1);
    ball().GoalKick = 1;  // as the drop kick left it
    step();
    ASSERT_EQ(catcher->HasBall, 1);
    EXPECT_EQ(ball().GoalKick, 0);

    // Whatever a catch did, a new kick never inherits an earlier goal kick.
    ball().GoalKick = 1;
    ball().InputAngle = 0;
    ball().InputDuration = 0.5;
    ball().Kicking = 2;
    // The kick is run on the ball directly, without the player's own release. That is why his
    // HasBall is cleared by hand below, before the flight is stepped.
    ball_input_execution(ball(), Action::Kick);
    EXPECT_EQ(ball().GoalKick, 0);
    catcher->HasBall = 0;
    // Follows the punt for up to 180 frames, but stops as soon as the state leaves CatchPositions,
    // so that the state which ended the flight is the one checked.
    for (int i = 0; i < 180 && state().MatchState == MatchState::CatchPositions; ++i) step();
    EXPECT_EQ(ball().DropGoal, 0);
    EXPECT_NE(state().MatchState, MatchState::DropGoal);
}

TEST(GoalKickFlag, OnlyAConversionOrADropKickLeavesIt) {
    struct Case {
        Action action;
        MatchState st;
        int goal_kick;
    };
    // GoalKick starts at 1 in these cases, so a 0 proves that the action cleared it. PlacedKick
    // appears twice because the state decides: from a kick-off it is no shot at goal, from a
    // conversion it is.
    const Case cases[] = {
        {Action::PassUp, MatchState::PlayOn, 0},
        {Action::PassBack, MatchState::PlayOn, 0},
        {Action::Kick, MatchState::PlayOn, 0},
        {Action::PlacedKick, MatchState::KickOff, 0},
        {Action::PlacedKick, MatchState::Conversion, 1},
        {Action::DropKick, MatchState::PlayOn, 1},
        {Action::KnockOn, MatchState::PlayOn, 0},
        {Action::Nil, MatchState::CatchPositions, 1},  // no flight: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::action_name(c.action)) + " in " + std::string(state_name(c.st)));
        MatchFixture f;
        f.start({.controllers = false});
        f.put_ball(1800, 600);
        f.state().MatchState = c.st;
        f.ball().GoalKick = 1;  // left by an earlier drop kick
        ball_input_execution(f.ball(), c.action);
        EXPECT_EQ(f.ball().GoalKick, c.goal_kick);
    }
}

TEST_F(Rules, TheUprightsTurnBackOnlyAHighBall) {
    struct Case {
        double z;
        bool rebounds;
    };
    // The limit is strict and height is negative: -513 is above the uprights' threshold and
    // rebounds, while -512 does not. The depth is that of the far post, so the ball meets the
    // upright and not the gap.
    for (const Case& c : {Case{-600, true}, Case{-513, true}, Case{-512, false}, Case{-300, false}}) {
        MatchFixture f;
        f.start({.controllers = false});
        for (auto* p : f.world().all<par_RugbyPlayer>()) p->destroy();
        f.state().goal = -1;
        f.state().MatchState = MatchState::CatchPositions;
        const double line = field_point(f.world(), match::FieldLine::xRGL, kPostYFar);
        // Team 2 attacks left: at the right-hand posts nothing can score.
        f.put_ball(line - 20, kPostYFar);
        f.ball().TargetX = line + 400;
        f.ball().TargetY = kPostYFar;
        f.ball().BallSpeed = 300;
        f.state().z = c.z;
        f.image().y = f.ball().y - 10 + c.z;
        f.step();
        EXPECT_EQ(f.ball().Bounced == 1, c.rebounds) << c.z;
    }
}

TEST_F(Rules, ACatchGivesTheBallToTheFirstPlayerWithinReachAndFalling) {
    struct Case {
        const char* what;
        double z;
        double vz;
        match::MatchState st;
        int offside;
        bool caught;
        bool leaps;
    };
    // Height, fall, offside and match state can each refuse the catch on their own. The refused
    // cases differ from a caught one mainly in that one condition: -50 with vz = 1 is caught, and
    // the same ball with vz = -2 or an offside player is not.
    const Case cases[] = {
        {"low and falling", -50, 1, MatchState::PlayOn, 0, true, false},
        {"at rest on the grass", 0, 0, MatchState::PlayOn, 0, true, false},
        {"high and falling: a leap", -100, 0.5, MatchState::CatchPositions, 0, true, true},
        {"too high", -160, 1, MatchState::PlayOn, 0, false, false},
        {"still rising", -50, -2, MatchState::PlayOn, 0, false, false},
        {"offside", -50, 1, MatchState::PlayOn, 1, false, false},
        {"knock-on: nobody may pick it up", -50, 1, MatchState::KnockOn, 0, false, false},
        {"on the tee", 0, 0, MatchState::KickOff, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFixture f;
        f.start({.controllers = false});
        f.step();
        par_RugbyPlayer* p = f.player(2, 3);
        f.put_player(*p, 1200, 800);
        p->Offside = c.offside;
        // Team 1 is attacking while the player under the ball is from team 2, so a catch has to
        // change sides. The tackle count of 3 is there to show that the change resets it.
        f.state().goal = 1;
        f.state().TackleCount = 3;
        f.put_ball(1200, 800);
        f.state().MatchState = c.st;
        f.ball().timer[obj_Ball::kTimerRestart] = -1;
        f.state().z = c.z;
        f.image().Vz = c.vz;
        f.image().y = 800 - 10 + c.z;
        const long from = f.frame() + 1;
        f.step();
        EXPECT_EQ(p->HasBall == 1, c.caught);
        EXPECT_EQ(f.state().InPossession == 1, c.caught);
        if (c.caught) {
            EXPECT_EQ(f.state().goal, -1);  // the other team gained the ball
            EXPECT_EQ(f.state().TackleCount, 0);
            // Holds for the leap as well, which began in CatchPositions: a catch brings the match
            // back to open play.
            EXPECT_EQ(f.state().MatchState, MatchState::PlayOn);
            EXPECT_EQ(f.image().Vz, 0);
            auto s = f.sounds_since(from);
            EXPECT_NE(std::find(s.begin(), s.end(), "snd_catch"), s.end());
            EXPECT_EQ(p->animation == players::kAnimCatch, c.leaps);
        } else {
            EXPECT_EQ(f.state().goal, 1);
        }
    }
}

TEST_F(Rules, AKickGatheredByTheKickersKeepsTheTackleCount) {
    par_RugbyPlayer* p = player(1, 4);
    put_player(*p, 2000, 800);
    // The goal sign already matches the catcher's team, so this is no change of possession. The
    // count of 3 survives, whereas a catch by the other side sets it to 0.
    state().goal = 1;
    state().TackleCount = 3;
    put_ball(2000, 800);
    state().MatchState = MatchState::CatchPositions;
    step();
    EXPECT_EQ(p->HasBall, 1);
    EXPECT_EQ(state().TackleCount, 3);
    EXPECT_EQ(state().goal, 1);
}

TEST_F(Rules, SeveralPlayersUnderTheBallOnlyOneCatchesIt) {
    step();
    auto* a = player(1, 4);
    auto* b = player(2, 3);
    auto* c = player(2, 4);
    // All three stand exactly under the ball, so their distances tie and nothing but the order of
    // creation can separate them.
    for (auto* p : {a, b, c}) put_player(*p, 1300, 800);
    put_ball(1300, 800);
    state().MatchState = MatchState::PlayOn;
    step();
    int holders = 0;
    for (auto* p : world().all<par_RugbyPlayer>()) holders += p->HasBall;
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(a->HasBall, 1);  // on a tie, the first one made
}

// A contested loose ball goes to the player nearest it, whichever team was
// made first: taking the first one found gave team 1 every contested ball.
TEST_F(Rules, AContestedLooseBallGoesToThePlayerNearestIt) {
    struct Case {
        const char* what;
        double team1_x, team2_x;
        int winner;
    };
    // The ball lies at 1300 on the players' row. In the first case the distances are 30 and 10, so
    // team 2 wins it; in the second they are 5 and 25, so team 1 does. One case alone could pass
    // by a fixed preference for one side.
    const Case cases[] = {
        {"team 2 nearer", 1330, 1310, 2},
        {"team 1 nearer", 1305, 1325, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchFixture f;
        f.start({.controllers = false});
        f.step();
        auto* one = f.player(1, 4);
        auto* two = f.player(2, 3);
        f.put_player(*one, c.team1_x, 800);
        f.put_player(*two, c.team2_x, 800);
        f.put_ball(1300, 800);
        f.state().MatchState = MatchState::PlayOn;
        f.ball().timer[obj_Ball::kTimerRestart] = -1;
        f.step();
        EXPECT_EQ(one->HasBall, c.winner == 1 ? 1 : 0);
        EXPECT_EQ(two->HasBall, c.winner == 2 ? 1 : 0);
    }
}

// The side made first acts first in every phase of a frame. Which side
// that is goes by a coin per match, and its players come first as its
// controller does: over a handful of seeds each side is first some of the time.
TEST(EntityOrder, EachSideIsMadeFirstInSomeMatchesAndItsPlayersFollowItsController) {
    int team2_first = 0;
    const int seeds = 16;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MatchFixture f;
        // p1_computer gives team 1 a computer player too. first() returns the earliest made of a
        // type, so comparing the first controller with the first player shows whether the two
        // orders agree.
        f.start({.seed = uint64_t(seed), .p1_computer = true});
        const auto* controller = f.world().first<controllers::par_Controller>();
        const auto* player = f.world().first<par_RugbyPlayer>();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->team(), controller->team());
        if (controller->team() == 2) ++team2_first;
    }
    EXPECT_GT(team2_first, 0);
    EXPECT_LT(team2_first, seeds);
}

TEST_F(Rules, AKnockOnInATackleHandsTheBallToTheTacklersSide) {
    step(91);  // past the kick-off restart
    par_RugbyPlayer* carrier_p = player(1, 3);
    par_RugbyPlayer* tackler = player(2, 4);  // team 2's row 600
    put_player(*carrier_p, 1500, 600);
    put_player(*tackler, 1560, 600);
    give_ball(*carrier_p);
    state().TackleCount = 2;
    state().TackleSign = -1;
    players::knock_on_tackle(*carrier_p, *tackler);
    EXPECT_EQ(state().MatchState, MatchState::KnockOn);
    EXPECT_EQ(state().TackleCount, 0);
    // The carrier's timeline drops the ball forward; the tackler gathers it.
    ASSERT_TRUE(step_until([&] { return state().goal == -1; }, 10));
    // The sides change as soon as the ball is dropped, before anyone has it: goal is already -1
    // while possession is 0. The tackler's pick-up comes later, with the change to TackleReset.
    EXPECT_EQ(state().InPossession, 0);
    EXPECT_NEAR(ball().TargetX, carrier_p->x + 100, 10);
    ASSERT_TRUE(step_until_state(MatchState::TackleReset, 120));
    EXPECT_EQ(tackler->HasBall, 1);
    EXPECT_EQ(carrier_p->HasBall, 0);
    EXPECT_EQ(state().InPossession, 1);
    EXPECT_EQ(state().goal, -1);
}

TEST_F(Rules, TimerOneEndsALineBreak) {
    state().LineBreak = 1;
    state().SecondBreak = 1;
    // Two frames on the timer: the first step leaves 1 and both breaks standing, the second
    // reaches 0 and clears LineBreak and SecondBreak together.
    ball().timer[obj_Ball::kTimerLineBreak] = 2;
    step();
    EXPECT_EQ(state().LineBreak, 1);
    step();
    EXPECT_EQ(state().LineBreak, 0);
    EXPECT_EQ(state().SecondBreak, 0);
}

TEST_F(Rules, AfterTheSirenTheNextKickOffRestartEndsTheMatch) {
    ASSERT_NE(hud(), nullptr);
    hud()->Siren = 1;
    step(90);
    EXPECT_EQ(state().MatchState, MatchState::MatchEnded);
    // Set to 5 frames by the ball; the overlay has counted this frame's one.
    EXPECT_EQ(hud()->timer[obj_HUD::kTimerPause], 4);
}

TEST_F(Rules, AfterTheSirenAKickGoingOutEndsTheMatchButOpenPlayGoesOn) {
    // The kick-off restart has to be over before the siren is set. Otherwise that restart itself
    // would end the match, as in the test above, and the balls going out would never be tried.
    step(91);
    hud()->Siren = 1;
    // Out of open play: a normal restart.
    state().goal = 1;
    put_ball(1800, 100);
    state().MatchState = MatchState::PlayOn;
    step();
    EXPECT_EQ(state().MatchState, MatchState::Out);
    step(90);
    EXPECT_EQ(state().MatchState, MatchState::TackleReset);
    // A kick out: the end.
    fly(1800, 150, 1800, 0, 300, -300);
    ball().KickX = 1500;
    state().MatchState = MatchState::CatchPositions;
    // The kick out goes to MatchEnded within 30 frames, with no 90-frame wait for a restart,
    // unlike the ball that left open play just before.
    ASSERT_TRUE(step_until_state(MatchState::MatchEnded, 30));
    EXPECT_EQ(hud()->timer[obj_HUD::kTimerPause] > 0, true);
    EXPECT_LE(hud()->timer[obj_HUD::kTimerPause], 60);
}

TEST_F(Rules, RestartsOutsideTheirStatesDoNothing) {
    // The restart is called directly, with no frames stepped, in four states it does not serve.
    // The odd position 1234, 567 would reveal any move of the ball.
    for (MatchState st : {MatchState::KnockOn, MatchState::MatchEnded, MatchState::StartChallenge, MatchState::None}) {
        state().MatchState = st;
        put_ball(1234, 567);
        ball_restart(ball());
        EXPECT_EQ(state().MatchState, st);
        EXPECT_EQ(ball().x, 1234);
    }
}

}  // namespace

namespace {

using namespace match;

// Starts one frame after the kick-off restart, so that its work does not disturb the ball given to
// the carrier.
struct RunningSound : ::testing::Test, match_test::MatchFixture {
    void SetUp() override {
        start({.controllers = false});
        step(91);
    }
    int count(rt::RecordingAudio::Op op, const char* name) {
        int n = 0;
        // Adds 1 for an event that matches both the operation and the sound. It covers the whole
        // recording, SetUp included, and not a range of frames as sounds_since does.
        for (const auto& e : audio.events) n += e.op == op && e.id == assets.sound(name);
        return n;
    }
};

TEST_F(RunningSound, LoopsOnceWhileTheCarrierRunsAndStopsOnce) {
    give_ball(*player(1, 3));
    ball().Vx = 5;  // the ball was moving when it was caught
    step(30);
    // One Loop event after 30 frames: the sound is started once and left running, not started
    // again in each frame.
    EXPECT_EQ(count(rt::RecordingAudio::Op::Loop, "snd_running"), 1);
    EXPECT_TRUE(audio.is_playing(assets.sound("snd_running")));
    // Leaving open play is what has to silence the run. The 60 frames that follow also show that
    // the stop is sent once and not repeated while the state lasts.
    state().MatchState = MatchState::TackleReset;
    step(60);
    EXPECT_FALSE(audio.is_playing(assets.sound("snd_running")));
    EXPECT_EQ(count(rt::RecordingAudio::Op::Stop, "snd_running"), 1);
}

}  // namespace

namespace {

using namespace match;
using players::par_RugbyPlayer;

struct Tackles : ::testing::Test, match_test::MatchFixture {
    par_RugbyPlayer* carrier_p = nullptr;
    par_RugbyPlayer* tackler = nullptr;
    void SetUp() override {
        start({.controllers = false});
        step(91);
        carrier_p = player(1, 3);
        tackler = player(2, 4);
        put_player(*carrier_p, 1500, 600);
        put_player(*tackler, 1540, 600);
        // Comes after put_player because the ball is placed at the carrier's current position. It
        // also sets goal to his side, 1, against which the tests below check whether the ball was
        // handed over.
        give_ball(*carrier_p);
        state().TackleSign = -1;
    }
};

// The count goes from 4 to 5, one short of a handover, so team 1 keeps both the ball and the
// direction of play. The siren alone must not end the match here.
TEST_F(Tackles, AfterTheSirenAFifthTackleRestartsAsUsual) {
    hud()->Siren = 1;
    state().TackleCount = 4;
    players::normal_tackle(*carrier_p, *tackler);
    EXPECT_EQ(state().TackleCount, 5);
    step(240);
    EXPECT_EQ(state().MatchState, MatchState::TackleReset);
    EXPECT_EQ(state().goal, 1);
    EXPECT_EQ(carrier_p->HasBall, 1);
}

TEST_F(Tackles, TheSixthTackleHandsTheBallOverAndPlayResumesASecondLater) {
    state().TackleCount = 5;
    players::normal_tackle(*carrier_p, *tackler);
    // The sixth tackle takes effect inside the call: the count goes from 5 to 0 and the sides
    // change before any frame is stepped. The ball itself reaches the tackler only when the
    // restart timer runs out.
    EXPECT_EQ(state().TackleCount, 0);
    EXPECT_EQ(state().goal, -1);
    EXPECT_EQ(hud()->SixTackles, 1);
    // The tackled player lets go in his fall and sets the ball's 1 s restart.
    ASSERT_TRUE(step_until([&] { return ball().timer[obj_Ball::kTimerRestart] > 0; }, 120));
    // Read before stepping, since the timer changes as frames run. It may already have counted
    // down a little when step_until sees it, hence at most 60 and not exactly 60; stepping by the
    // value read lands on the frame of the restart.
    const int wait = ball().timer[obj_Ball::kTimerRestart];
    EXPECT_LE(wait, 60);
    step(wait);
    EXPECT_EQ(state().MatchState, MatchState::TackleReset);
    EXPECT_EQ(state().InPossession, 1);
    EXPECT_EQ(tackler->HasBall, 1);
    EXPECT_EQ(carrier_p->HasBall, 0);
    EXPECT_EQ(hud()->SixTackles, 0);
    check_now();
    EXPECT_TRUE(broken.empty()) << broken.front();
}

}  // namespace
