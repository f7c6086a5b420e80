// The ball in flight: targets, speeds, flight times, spin, trail, landing.
//
// Most cases run on a field without players, so nothing catches the ball
// and each flight ends where and when the rules say it lands.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/effects.h"
#include "match/ball.h"
#include "match_fixture.h"
#include "runtime/mathx.h"

using game::Action;

namespace {

using namespace match;
using match_test::MatchFixture;

// Each case places a ball, releases it with one action, then runs whole frames and compares the
// numbers with worked values. Three objects share a flight: ball() has the ground position, target
// and speed, image() the drawn ball with Vz, spin and trail, and state() the match state,
// possession and the height z, negative upward. hold or put_ball comes first, since the release
// starts from what they leave, and launch values such as Vz are read before a step changes them. A
// second has 60 frames and one spacing is 100 units. BallDrawing looks at the recorded draw calls
// instead.
struct BallFlight : ::testing::Test, MatchFixture {
    void SetUp() override {
        start({.controllers = false});
        for (auto* p : world().all<players::par_RugbyPlayer>()) p->destroy();
        step();
    }
    // The ball held at (x, y) in open play by nobody in particular.
    void hold(double x, double y, int goal, MatchState st = MatchState::PlayOn) {
        state().goal = goal;
        state().MatchState = st;
        state().InPossession = 1;
        // Position and target are set together, so a target left by an earlier flight cannot start
        // a new movement.
        ball().x = ball().TargetX = x;
        ball().y = ball().TargetY = y;
        state().z = kCarriedHeight;
        image().Vz = 0;
        image().discard_trail();
    }
    // The three inputs must be on the ball before the release, which works out length and speed
    // from them. d is the duration of the swipe, angle is in radians with positive turning up the
    // screen, and kicking scales how much length each unit of d adds.
    void kick(double d, double angle = 0, double kicking = 2) {
        ball().InputDuration = d;
        ball().InputAngle = angle;
        ball().Kicking = kicking;
        release(Action::Kick);
    }
    // Frames until the visual ball is on the ground again.
    int frames_to_land(int limit = 2000) {
        // The count starts at 1, so the landing frame is included. z must not be 0 at launch,
        // which hold takes care of with kCarriedHeight.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (state().z == 0) return i;
        }
        return -1;
    }
};

TEST_F(BallFlight, PassesLandOnTheHomeRows) {
    struct Case {
        Action action;
        double from_y;
        double to_y;
        double seconds;
    };
    // A pass aims two rows of 100 away and a skip pass four; the aim then snaps to an even row and
    // is kept within 200 to 1200. From 700, PassUp aims at 500, which is 2.5 double rows, rounds
    // to 3 and gives 600. From 400, SkipPassUp aims at 0 and is kept at 200.
    const Case cases[] = {
        {Action::PassUp, 600, 400, 1.0 / 3},
        {Action::PassDown, 600, 800, 1.0 / 3},
        {Action::SkipPassUp, 600, 200, 1.0},
        {Action::SkipPassDown, 600, 1000, 1.0},
        // From the centre row the aim is a half row: it goes away from zero.
        {Action::PassUp, 700, 600, 1.0 / 3},
        {Action::PassDown, 700, 1000, 1.0 / 3},
        {Action::SkipPassUp, 700, 400, 1.0},
        {Action::SkipPassDown, 700, 1200, 1.0},
        // From the edge rows a pass outward keeps to the outermost home row.
        {Action::PassUp, 200, 200, 1.0 / 3},
        {Action::SkipPassUp, 200, 200, 1.0},
        {Action::SkipPassUp, 400, 200, 1.0},
        {Action::PassDown, 1200, 1200, 1.0 / 3},
        {Action::SkipPassDown, 1000, 1200, 1.0},
        {Action::SkipPassDown, 1200, 1200, 1.0},
    };
    for (int goal : {1, -1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(game::action_name(c.action)) + " from " + std::to_string(c.from_y) + " goal " +
                         std::to_string(goal));
            hold(1800, c.from_y, goal);
            release(c.action, goal == 1 ? 1 : 2);
            EXPECT_EQ(state().InPossession, 0);
            EXPECT_EQ(ball().TargetX, 1800 - goal * 100);  // one spacing back
            EXPECT_EQ(ball().TargetY, c.to_y);
            EXPECT_NEAR(ball().TimeToLand, c.seconds, 1e-9);
            // The flight time is fixed and the speed follows from it. From 600 to 400 the way is
            // hypot(100, 200) = 223.6, so a third of a second needs about 670.8 units a second.
            EXPECT_NEAR(ball().BallSpeed, ball().TargetDistance / c.seconds, 1e-9);
            // Half the flight rises and half falls under a gravity of 20 per second, which is 1/3
            // per frame. A pass of 1/3 s therefore leaves at -3.33 a frame.
            EXPECT_NEAR(image().Vz, -0.5 * 20 * c.seconds, 1e-9);
            EXPECT_EQ(image().ball_animation, BallSpin::Passing);
            EXPECT_EQ(state().MatchState, MatchState::PlayOn);
            // The ground ball arrives exactly, in the flight time.
            const int frames = int(std::lround(c.seconds * 60));
            // 1/3 s is 20 frames: after 19 the ball is still short, and the 20th puts it exactly
            // on the target. A skip pass takes 60.
            step(frames - 1);
            EXPECT_NE(ball().x, 1800 - goal * 100);
            step();
            EXPECT_EQ(ball().x, 1800 - goal * 100);
            EXPECT_EQ(ball().y, c.to_y);
            EXPECT_EQ(ball().InField, 1);
            EXPECT_EQ(state().MatchState, MatchState::PlayOn);
        }
    }
}

TEST_F(BallFlight, ThePassBackStaysInsideTheDeadBallLines) {
    hold(1800, 600, 1);
    release(Action::PassBack);
    EXPECT_EQ(ball().TargetX, 1200);
    EXPECT_EQ(ball().TargetY, 600);
    EXPECT_NEAR(ball().TimeToLand, 1.0 / 3, 1e-9);
    EXPECT_EQ(image().ball_animation, BallSpin::PassBack);

    hold(500, 600, 1);
    release(Action::PassBack);
    // From 500 the full 600 back would end at -100. The left dead-ball line is at x 108.33 for y
    // 600, so the aim stops one spacing inside it, at 208.33, and rounds to 208.
    EXPECT_NEAR(ball().TargetX, rt::round_half(field_point(world(), match::FieldLine::xLDB, 600) + 100), 1);
    hold(3100, 600, -1);
    release(Action::PassBack, 2);
    EXPECT_NEAR(ball().TargetX, rt::round_half(field_point(world(), match::FieldLine::xRDB, 600) - 100), 1);
}

// The ball already stands on the limit, so distance and time are both 0. Dividing one by the other
// would give a NaN that spreads into position and height, hence the finite check before frames
// run.
TEST_F(BallFlight, APassBackFromTheLimitItselfNeitherMovesNorBreaks) {
    const double limit = field_point(world(), match::FieldLine::xLDB, 600) + 100;
    hold(limit, 600, 1);
    release(Action::PassBack);
    EXPECT_EQ(ball().TargetDistance, 0);
    EXPECT_EQ(ball().TimeToLand, 0);
    EXPECT_TRUE(std::isfinite(image().Vz));
    check_now();
    step(5);
    check_now();
    // The streamed front() is evaluated only when the expectation fails, so it is not reached
    // while the list is empty.
    EXPECT_TRUE(broken.empty()) << broken.front();
}

TEST_F(BallFlight, AnUnknownActionLeavesTheBallAlone) {
    hold(1800, 600, 1);
    for (Action a : {Action::Nil, Action::Blitz, Action::Sidestep, Action::Charge}) {
        release(a);
        EXPECT_EQ(state().InPossession, 1) << a;
        EXPECT_EQ(ball().TargetX, 1800) << a;
        EXPECT_EQ(image().Vz, 0) << a;
    }
}

TEST_F(BallFlight, KickSpeedTrailAndSpinComeFromTheSwipe) {
    struct Case {
        double d;
        double speed;
        bool trail;
        BallSpin spin;
    };
    // The speeds follow 1200 * d - 300 with a floor of 300: d 0.5 gives exactly 300, 0.7 gives 540
    // and 1.25 gives 1200. The rows also bracket the other limits: the trail is on at 0.2 and 0.4
    // but off at 0.1 and 0.45, and the spiral begins above 0.7 and no later than 0.75.
    const Case cases[] = {
        {0.1, 300, false, BallSpin::Rotating}, {0.2, 300, true, BallSpin::Rotating},
        {0.4, 300, true, BallSpin::Rotating},  {0.45, 300, false, BallSpin::Rotating},
        {0.5, 300, false, BallSpin::Rotating}, {0.7, 540, false, BallSpin::Rotating},
        {0.75, 600, false, BallSpin::Spiral},  {1.0, 900, false, BallSpin::Spiral},
        {1.25, 1200, false, BallSpin::Spiral},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("swipe " + std::to_string(c.d));
        hold(800, 700, 1);
        kick(c.d, 0, 2);
        EXPECT_EQ(state().MatchState, MatchState::CatchPositions);
        EXPECT_NEAR(ball().BallSpeed, c.speed, 1e-9);
        EXPECT_EQ(ball().KickX, 800);
        // The length is four spacings plus 2 * kicking * d. With kicking 2, d 0.1 gives 4.4
        // spacings and x 1240, and d 1.25 gives 9 spacings and x 1700.
        EXPECT_NEAR(ball().TargetX, 800 + (4 + 2 * 2 * c.d) * 100, 1e-9);
        // Straight along the field from the centre row: the half row 3.5
        // goes away from zero, to row 8.
        EXPECT_EQ(ball().TargetY, 800);
        EXPECT_EQ(image().DrawTrail, c.trail ? 1 : 0);
        if (c.trail) {
            EXPECT_EQ(image().TrailColour, rt::kWhite);
        }
        step();
        EXPECT_EQ(image().ball_animation, c.spin);
        EXPECT_EQ(image().frame_speed, c.spin == BallSpin::Spiral ? 0.5 : 0);
    }
}

TEST_F(BallFlight, KicksLandOnTheRowGridInTheirDirection) {
    // 90 degrees is up the screen: y shrinks.
    hold(1800, 600, 1);
    kick(0.5, rt::kPi / 2, 1);
    EXPECT_NEAR(ball().TargetX, 1800, 1e-6);
    EXPECT_EQ(ball().TargetY, snap_row(600 - 500, 100));
    // A diagonal lands on the nearest even row.
    hold(1800, 600, 1);
    kick(0.5, rt::kPi / 4, 1);
    const double L = 500;
    EXPECT_NEAR(ball().TargetX, 1800 + L * std::cos(rt::kPi / 4), 1e-6);
    EXPECT_EQ(ball().TargetY, snap_row(600 - L * std::sin(rt::kPi / 4), 100));
    // The distance runs to the snapped target, not along the swipe's 500. dx is 353.6, while dy
    // grows from 353.6 to 400 when the row snaps to 200, so the result is about 533.9.
    EXPECT_NEAR(ball().TargetDistance, std::hypot(ball().TargetX - 1800, ball().TargetY - 600), 1e-9);
}

TEST_F(BallFlight, ALongKickIsKeptInsideTheScene) {
    hold(3000, 700, 1);
    kick(1.25, 0, 2.7);
    EXPECT_LE(ball().TargetX, world().scene_width());
    hold(600, 300, -1);
    // The inputs are written out because kick does not pass a side, and this release must name
    // side 2. The length is (4 + 2 * 2.7 * 1.25) * 100 = 1075, about 760 along each axis, so the
    // raw aim from (600, 300) is (-160, -460) and both lower limits come into play.
    ball().InputDuration = 1.25;
    ball().InputAngle = rt::kPi * 0.75;  // up and back toward the left corner
    ball().Kicking = 2.7;
    release(Action::Kick, 2);
    EXPECT_GE(ball().TargetX, 0);
    EXPECT_GE(ball().TargetY, 0);
    check_invariants_every_frame = true;
    step(400);
    EXPECT_TRUE(broken.empty()) << broken.front();
}

TEST_F(BallFlight, TheVisualBallComesDownWhenTheGroundBallArrives) {
    struct Case {
        const char* what;
        double d;
    };
    // Flight time is distance over speed, so the longest kick is the quickest: d 0.3 goes 529.5 at
    // 300 in about 106 frames, while d 1.25 goes 905.5 at 1200 in about 45.
    for (const Case& c : {Case{"short", 0.3}, Case{"medium", 0.75}, Case{"long", 1.25}}) {
        SCOPED_TRACE(c.what);
        hold(800, 700, 1);
        kick(c.d, 0, 2);
        const int expect = int(std::lround(ball().TimeToLand * 60));
        const int landed = frames_to_land();
        // Launched from the carrier's hands (20 up), it needs a few frames more.
        EXPECT_GE(landed, expect);
        // Vz is worked out for a return to launch height, so the last 20 units come on top. The
        // ball falls at about 10 units a frame per second of flight: 7.5 for d 1.25, which needs
        // nearly three frames more, and 17.7 for d 0.3, which needs little over one.
        EXPECT_LE(landed, expect + 4);
        EXPECT_EQ(ball().x, ball().TargetX);
        EXPECT_EQ(image().DrawTrail, 0);
    }
}

TEST_F(BallFlight, PlacedKicksByState) {
    // Kick-off: chased, at the swipe's speed.
    hold(1800, 700, 1, MatchState::KickOff);
    // hold marks side 1 as carrying the ball, but a placed kick starts from a ball nobody holds,
    // so possession is cleared after hold, not before.
    state().InPossession = 0;
    ball().InputDuration = 1.0;
    ball().InputAngle = 0;
    ball().Kicking = 2;
    release(Action::PlacedKick);
    EXPECT_EQ(state().MatchState, MatchState::CatchPositions);
    EXPECT_NEAR(ball().BallSpeed, 900, 1e-9);
    // A placed kick uses the factor 1.25 in place of the ball's Kicking of 2: 6.5 spacings end at
    // 2450, where 2 would give 2600.
    EXPECT_NEAR(ball().TargetX, 1800 + (4 + 2 * 1.25 * 1.0) * 100, 1e-9);
    EXPECT_EQ(ball().GoalKick, 0);
    EXPECT_EQ(image().ball_animation, BallSpin::Rotating);
    // Conversion: a goal kick at twice the reference speed.
    hold(2500, 700, 1, MatchState::Conversion);
    state().InPossession = 0;
    release(Action::PlacedKick);
    EXPECT_EQ(state().MatchState, MatchState::ConversionAttempt);
    EXPECT_EQ(ball().GoalKick, 1);
    EXPECT_NEAR(ball().BallSpeed, 600, 1e-9);
    // Anywhere else (a drill): flies like a kick-off, state untouched.
    hold(1800, 700, 1, MatchState::StartChallenge);
    // Cleared so that the release has to work out the speed itself. A flight time taken from speed
    // 0 would be infinite, and Vz with it, which the last check catches.
    ball().BallSpeed = 0;
    release(Action::PlacedKick);
    EXPECT_EQ(state().MatchState, MatchState::StartChallenge);
    EXPECT_NEAR(ball().BallSpeed, 900, 1e-9);
    EXPECT_TRUE(std::isfinite(image().Vz));
}

TEST_F(BallFlight, TheDropKickIsAnOrangeTrailedGoalKick) {
    hold(2800, 600, 1);
    ball().Kicking = 2;
    ball().InputDuration = 0.1;  // ignored by a drop kick
    release(Action::DropKick);
    EXPECT_EQ(state().MatchState, MatchState::CatchPositions);
    EXPECT_EQ(ball().GoalKick, 1);
    // Length and speed match a swipe of 1.0: (4 + 2 * 2 * 1) * 100 = 800 and 1200 * 1 - 300 = 900.
    // With the 0.1 set above, an ordinary kick would aim 440 ahead at 300.
    EXPECT_NEAR(ball().BallSpeed, 900, 1e-9);
    EXPECT_NEAR(ball().TargetDistance, 800, 1e-9);
    EXPECT_EQ(image().DrawTrail, 1);
    EXPECT_EQ(image().TrailColour, rt::kOrange);
    // A smoke puff went up 70 ahead of the kick.
    bool puff = false;
    for (auto* s : world().all<effects::vfx_Smoke>()) puff |= s->x == 2870;
    EXPECT_TRUE(puff);
}

// Forward is meant for the side that loses the ball. goal is still 1 when the release begins, so
// the target is 1800 + 100; taking the flipped goal of -1 instead would send it to 1700. The 100
// units at 150 a second take 2/3 s.
TEST_F(BallFlight, TheKnockOnDropsForwardAndChangesSides) {
    hold(1800, 600, 1);
    state().MatchState = MatchState::KnockOn;
    release(Action::KnockOn);
    EXPECT_EQ(state().goal, -1);
    EXPECT_EQ(ball().TargetX, 1900);
    EXPECT_EQ(ball().TargetY, 600);
    EXPECT_NEAR(ball().TimeToLand, 2.0 / 3, 1e-9);
    EXPECT_NEAR(ball().BallSpeed, 150, 1e-9);
    EXPECT_EQ(image().ball_animation, BallSpin::Rotating);
}

TEST_F(BallFlight, TheTrailKeepsThirtyTwoPointsAndIsDrawnOnlyWhileAKickFlies) {
    hold(800, 700, 1);
    // d 0.3 lies in the range that draws a trail, and the flight lasts about 105 frames. The ball
    // is therefore still up after 50 frames, when the trail has been offered more points than the
    // 32 it keeps.
    kick(0.3, 0.6, 2);
    step(10);
    EXPECT_EQ(image().trail.size(), 10);
    step(40);
    EXPECT_EQ(image().trail.size(), 32);
    rt::RecordingRenderer r;
    world().render(r);
    int trails = 0;
    for (const auto& c : r.calls)
        if (c.op == rt::RecordingRenderer::Op::Trail) {
            ++trails;
            EXPECT_EQ(c.width, 16);
            EXPECT_FLOAT_EQ(c.alpha, 0.5f);
            EXPECT_EQ(c.points, 32);
        }
    EXPECT_EQ(trails, 1);
    // The state moves on (a catch, a restart): the trail goes at once.
    state().MatchState = MatchState::TackleReset;
    step();
    EXPECT_EQ(image().DrawTrail, 0);
    EXPECT_EQ(image().trail.size(), 0);
}

TEST_F(BallFlight, ALandingBouncesAtHalfSpeedOnlyWhenItCameDownFast) {
    struct Case {
        double vz;
        double after;
        BallSpin spin;
    };
    // The ball leaves the ground at half its landing speed, but only if that half is above 5: 10.5
    // goes out at 5.25, while 10 would go out at exactly 5 and stays down.
    const Case cases[] = {{12, -6, BallSpin::Rotating},
                          {10.5, -5.25, BallSpin::Rotating},
                          {10, 0, BallSpin::Resting},
                          {3, 0, BallSpin::Resting}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vz);
        put_ball(1800, 700);
        state().MatchState = MatchState::PlayOn;
        // Starting 11 up lets a single frame decide the landing. Even at 3 a frame, which covers
        // only part of the 11, the ball must end on 0, so a falling ball this near the ground
        // counts as down.
        state().z = -11;
        image().Vz = c.vz;
        image().y = ball().y - 10 + state().z;
        // Sounds count from the next frame on, so the thud of the round before cannot pass for
        // this one's.
        const long from = frame() + 1;
        step();
        EXPECT_EQ(state().z, 0);
        EXPECT_DOUBLE_EQ(image().Vz, c.after);
        EXPECT_EQ(image().ball_animation, c.spin);
        auto s = sounds_since(from);
        EXPECT_NE(std::find(s.begin(), s.end(), "snd_ball_grass"), s.end());
    }
}

TEST_F(BallFlight, EachLandingOfAConversionRestartsTheWait) {
    put_ball(3300, 700);
    state().MatchState = MatchState::ConversionAttempt;
    // ASSERT_EQ returns from this lambda alone, not from the whole case, so the steps after a
    // failed landing still run.
    auto land = [&](double vz) {
        state().z = -11;
        image().Vz = vz;
        image().y = ball().y - 10 + state().z;
        step();
        ASSERT_EQ(state().z, 0);
    };
    land(3);
    EXPECT_EQ(ball().timer[obj_Ball::kTimerRestart], 30);
    // After ten frames 20 of the 30 are left. The second landing sets the timer to 30 again, so
    // the kick-off state comes 30 frames after that landing and not 20.
    step(10);
    land(4);  // a second landing before the wait is over starts it again
    EXPECT_EQ(ball().timer[obj_Ball::kTimerRestart], 30);
    step(29);
    EXPECT_EQ(state().MatchState, MatchState::ConversionAttempt);
    step();
    EXPECT_EQ(state().MatchState, MatchState::KickOff);
    step();  // the kick-off restart follows one frame later
    EXPECT_EQ(ball().x, 1800);
    EXPECT_EQ(ball().y, 700);
}

TEST_F(BallFlight, TheRestartWaitRunsOutDuringABounceAndGroundsTheBall) {
    // A bounce (out faster than 5 a frame) stays up longer than 0.5 s: the
    // wait ends first and the restart puts the ball down on the spot.
    put_ball(3300, 700);
    state().MatchState = MatchState::ConversionAttempt;
    state().z = -11;
    // 12 down becomes 6 up. Gravity takes 1/3 a frame, so the bounce lasts about 2 * 6 * 3 = 36
    // frames, six longer than the wait of 30.
    image().Vz = 12;
    image().y = ball().y - 10 + state().z;
    step();
    ASSERT_EQ(image().Vz, -6);
    step(29);
    EXPECT_LT(state().z, 0);
    step();
    EXPECT_EQ(state().MatchState, MatchState::KickOff);
    EXPECT_EQ(state().z, 0);
    EXPECT_EQ(image().Vz, 0);
}

TEST_F(BallFlight, TheCarriedBallReadsTwentyUp) {
    hold(1800, 700, 1);
    image().Vz = -7;
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_EQ(state().z, kCarriedHeight);
        EXPECT_FALSE(image().visible);
    }
}

TEST_F(BallFlight, SpinStylesByState) {
    put_ball(1800, 700);
    struct Case {
        MatchState st;
        int goal;
        BallSpin spin;
        double angle;
    };
    // On the tee the ball leans 40 degrees for goal 1 and the mirrored 180 - 40 = 140 for goal -1.
    const Case cases[] = {
        {MatchState::KickOff, 1, BallSpin::OnTee, 40},    {MatchState::KickOff, -1, BallSpin::OnTee, 140},
        {MatchState::Conversion, 1, BallSpin::OnTee, 40}, {MatchState::StartChallenge, -1, BallSpin::OnTee, 140},
        {MatchState::PlayOn, 1, BallSpin::Resting, 0},    {MatchState::TackleReset, -1, BallSpin::Resting, 0},
    };
    for (const Case& c : cases) {
        state().MatchState = c.st;
        state().goal = c.goal;
        step();
        EXPECT_EQ(image().ball_animation, c.spin) << c.st;
        EXPECT_EQ(image().angle, c.angle) << c.st;
    }
    // In "ConversionAttempt" the style is left as it is.
    image().ball_animation = BallSpin::Spiral;
    state().MatchState = MatchState::ConversionAttempt;
    step();
    EXPECT_EQ(image().ball_animation, BallSpin::Spiral);
}

TEST_F(BallFlight, APassRocksAroundItsFlightAngle) {
    hold(1800, 600, 1);
    release(Action::PassUp);
    // The target is 100 back and 200 up, so the slope is 200 / -100 and the angle -63.4 degrees.
    // Plain atan keeps the angle within 90 degrees of level, where atan2 would give 116.6.
    const double flight_deg = rt::deg(std::atan(-(-200.0) / (-100.0)));  // atan(-Vy / Vx)
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 18; ++i) {
        step();
        lo = std::min(lo, image().angle);
        hi = std::max(hi, image().angle);
    }
    EXPECT_GE(lo, flight_deg - 20 - 3);
    EXPECT_LE(hi, flight_deg + 20 + 3);
    EXPECT_GT(hi - lo, 20);
}

TEST_F(BallFlight, TheLooseBallStepsStraightAndNeverOvershoots) {
    put_ball(1000, 700);
    ball().TargetX = 1100;
    ball().TargetY = 700;
    ball().BallSpeed = 300;
    // 300 a second is 5 a frame, so the 100 units take 20 frames. The loop stops after 19, at x
    // 1095, and the next step has to end on 1100 itself.
    for (int i = 1; i <= 19; ++i) {
        step();
        EXPECT_NEAR(ball().x, 1000 + 5 * i, 1e-9);
        EXPECT_NEAR(ball().Vx, 5, 1e-9);
    }
    step();
    EXPECT_EQ(ball().x, 1100);
    step();
    EXPECT_EQ(ball().x, 1100);
    EXPECT_EQ(ball().Vx, 0);
    // Speed 0 jumps at once; targets are whole units.
    ball().TargetX = 1234.4;
    ball().TargetY = 655.5;
    ball().BallSpeed = 0;
    step();
    EXPECT_EQ(ball().x, 1234);
    EXPECT_EQ(ball().y, 656);
}

TEST_F(BallFlight, TheLandingMarkerSitsOnTheTargetWhileTheBallIsLoose) {
    hold(1800, 600, 1);
    step();
    EXPECT_FALSE(ball().target->visible);
    release(Action::PassDown);
    step();
    EXPECT_TRUE(ball().target->visible);
    EXPECT_EQ(ball().target->x, 1700);
    EXPECT_EQ(ball().target->y, 800);
}

}  // namespace

namespace {

using namespace match;

// Keeps the players on the field, unlike BallFlight, because the carrier and the drawing order
// matter here. The helpers search the recorded calls by sprite.
struct BallDrawing : ::testing::Test, match_test::MatchFixture {
    void SetUp() override {
        start({.controllers = false});
        step(91);
    }
    std::vector<rt::SpriteDraw> sprites_named(const rt::RecordingRenderer& r, const char* name) {
        std::vector<rt::SpriteDraw> out;
        for (const auto& c : r.calls)
            if (c.op == rt::RecordingRenderer::Op::Sprite && c.s.sprite == assets.sprite(name)) out.push_back(c.s);
        return out;
    }
    // Gives the index of the first draw of the sprite, or -1 if it was not drawn. A smaller index
    // is painted earlier and so lies underneath.
    int order_of(const rt::RecordingRenderer& r, const char* name) {
        for (size_t i = 0; i < r.calls.size(); ++i)
            if (r.calls[i].op == rt::RecordingRenderer::Op::Sprite && r.calls[i].s.sprite == assets.sprite(name))
                return int(i);
        return -1;
    }
};

TEST_F(BallDrawing, ABallInTheAirHasItsShadowBelowAndUnderIt) {
    put_ball(1800, 700);
    state().MatchState = MatchState::PlayOn;
    // Far enough up to stay in the air through the step. The expected y below reads z back,
    // because the step changes it.
    state().z = -150;
    image().Vz = -1;
    step();
    rt::RecordingRenderer r;
    world().render(r);
    auto ground = sprites_named(r, "spr_Ball");
    auto air = sprites_named(r, "spr_RugbyBall");
    ASSERT_EQ(ground.size(), 1u);
    ASSERT_EQ(air.size(), 1u);
    EXPECT_EQ(ground[0].frame, 0);
    EXPECT_EQ(ground[0].x, 1800);
    EXPECT_EQ(ground[0].y, 700);
    EXPECT_EQ(air[0].x, 1800);
    EXPECT_NEAR(air[0].y, 700 - 10 + state().z, 1e-3);
    // The shadow first, then the ball (and the players in between by depth).
    EXPECT_LT(order_of(r, "spr_Ball"), order_of(r, "spr_RugbyBall"));
    EXPECT_LT(order_of(r, "spr_Target"), order_of(r, "spr_Ball"));
}

TEST_F(BallDrawing, AHeldBallIsDrawnByItsCarrierOnly) {
    give_ball(*player(1, 3));
    step();
    rt::RecordingRenderer r;
    world().render(r);
    EXPECT_TRUE(sprites_named(r, "spr_RugbyBall").empty());
    EXPECT_TRUE(sprites_named(r, "spr_Target").empty());
    auto ground = sprites_named(r, "spr_Ball");
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0].frame, 1);
}

}  // namespace

namespace {

// The visual ball's height is a global, so whatever the last scene left in it
// (a carried ball reads 20 up) must not drop the new scene's ball onto its
// tee with a thud and a puff of smoke.
TEST_F(BallFlight, ANewMatchBallStartsOnTheGroundWhateverTheLastSceneLeft) {
    hold(1800, 700, 1);
    step();
    ASSERT_EQ(state().z, kCarriedHeight);
    world().restart_scene();
    // Taken after the restart, so the sound check at the end covers the frames of the new scene.
    const long from = frame();
    step(30);
    ASSERT_EQ(state().MatchState, MatchState::KickOff);
    EXPECT_EQ(state().InPossession, 0);
    EXPECT_EQ(state().z, 0);
    EXPECT_EQ(image().Vz, 0);
    for (long f = from; f <= frame(); ++f)
        for (const std::string& s : audio.started_in(f)) EXPECT_NE(s, "snd_ball_grass") << "frame " << f;
}

}  // namespace
