// The camera: glide, shake, the crowd of the opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/camera.h"
#include "match_fixture.h"

namespace {

using namespace match;
using match_test::MatchFixture;

// Runs the camera frame by frame and compares it with worked positions, then checks which crowd
// sound a match loops. In a frame the camera first covers a tenth of the way to its stored target,
// plus any shake, and then takes a new target from the ball, so each move lags the ball by one
// frame. The Ambience cases build their own MatchFixture, because they need other teams or scenes
// than this one starts.
struct Camera : ::testing::Test, MatchFixture {
    void SetUp() override { start({.controllers = false}); }
};

TEST_F(Camera, GlidesATenthOfTheWayThenAimsAheadOfTheBall) {
    for (int goal : {1, -1}) {
        SCOPED_TRACE(goal);
        obj_Camera* cam = camera();
        ASSERT_NE(cam, nullptr);
        state().goal = goal;
        put_ball(1500, 900);
        cam->x = 1000;
        cam->y = 500;
        cam->TargetX = 2000;
        cam->TargetY = 600;
        // A shake would add jitter to the move, and the exact comparisons below would fail.
        cam->shake = 0;
        // The camera moves before the visual ball's end update: it sees the
        // drawn ball of the frame before.
        const double drawn_y = image().y;
        step();
        // The move uses the target of the frame before...
        EXPECT_DOUBLE_EQ(cam->x, 1000 + (2000 - 1000) / 10.0);
        EXPECT_DOUBLE_EQ(cam->y, 500 + (600 - 500) / 10.0);
        // ...then the target follows the ball: 2 sp ahead, a third up to the
        // ball as drawn.
        EXPECT_DOUBLE_EQ(cam->TargetX, 1500 + goal * 200);
        EXPECT_DOUBLE_EQ(cam->TargetY, (2 * 900 + drawn_y) / 3);
    }
}

TEST_F(Camera, TheViewKeepsTheCameraCentred) {
    put_ball(1800, 700);
    step(200);
    const rt::View& v = world().view();
    ASSERT_TRUE(v.enabled);
    EXPECT_NEAR(v.x + v.w / 2, camera()->x, 1.0);
    EXPECT_NEAR(v.y + v.h / 2, camera()->y, 1.0);
}

TEST_F(Camera, WithoutABallItGlidesOnToItsLastTarget) {
    ball().destroy();
    step();
    EXPECT_EQ(world().count<obj_Ball>(), 0);
    EXPECT_EQ(world().count<obj_ImageBall>(), 0);
    obj_Camera* cam = camera();
    ASSERT_NE(cam, nullptr);
    cam->x = 0;
    cam->TargetX = 1000;
    // Each frame leaves nine tenths of the gap, so after 100 frames about 1000 * 0.9^100 = 0.03
    // remains, well within the tolerance of 1.
    step(100);
    EXPECT_NEAR(cam->x, 1000, 1.0);
    EXPECT_EQ(cam->TargetX, 1000);
}

TEST_F(Camera, AShakeLastsHalfASecondFromItsLatestSignal) {
    obj_Camera* cam = camera();
    shake_cameras(world(), 2);
    EXPECT_EQ(cam->shake, 2);
    step(18);  // 0.3 s later, a harder hit
    shake_cameras(world(), 8);
    // The second signal starts the 30 frames afresh. Had the first one's wait kept running, the
    // shake would have ended 12 frames after the harder hit; instead it holds through 29 and ends
    // on the 30th.
    step(29);
    EXPECT_EQ(cam->shake, 8);
    step(1);
    EXPECT_EQ(cam->shake, 0);
}

TEST_F(Camera, AShakeJittersByAtMostItsAmount) {
    obj_Camera* cam = camera();
    put_ball(1800, 700);
    step(200);  // settled on the ball
    cam->shake = 8;
    double worst = 0;
    for (int i = 0; i < 30; ++i) {
        // Worked out before the step, because the move uses the position and target from before
        // it. What is left after subtracting this glide is the jitter alone.
        const double glide = (cam->TargetX - cam->x) / 10;
        const double before = cam->x;
        step();
        worst = std::max(worst, std::fabs(cam->x - before - glide));
    }
    EXPECT_GT(worst, 0);
    EXPECT_LE(worst, 8);
}

TEST(Ambience, ByOpponent) {
    struct Case {
        int team;
        int ambience;
    };
    // Ids outside the known teams, here 21 and -1, share ambience 5 with teams 1 and 2.
    const Case cases[] = {
        {20, 1}, {19, 2}, {17, 3}, {18, 4}, {1, 5}, {2, 5}, {21, 5}, {-1, 5}, {10, 6}, {12, 6}, {16, 6}, {6, 7},
        {13, 7}, {14, 7}, {15, 7}, {0, 8},  {3, 8}, {5, 8}, {7, 8},  {4, 9},  {8, 9},  {9, 9},  {11, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(ambience_for_team(c.team), c.ambience) << c.team;
    EXPECT_STREQ(ambience_sound_name(1), "snd_ambience_0");
    EXPECT_STREQ(ambience_sound_name(9), "snd_ambience_8");
}

TEST(Ambience, TheMatchStartsTheOpponentsCrowdLooping) {
    MatchFixture f;
    f.start({.controllers = false, .p2_team = 12});
    bool looped = false;
    for (const auto& e : f.audio.events)
        if (e.op == rt::RecordingAudio::Op::Loop && e.id == f.assets.sound("snd_ambience_5")) looped = true;
    EXPECT_TRUE(looped);
    EXPECT_TRUE(f.audio.is_playing(f.assets.sound("snd_ambience_5")));
    // Team 12 has ambience 6, and the sound names count from 0, so its crowd is snd_ambience_5.
    // Finding snd_ambience_4 silent catches a number used without that shift.
    EXPECT_FALSE(f.audio.is_playing(f.assets.sound("snd_ambience_4")));
}

TEST(Ambience, OtherFieldScenesStayQuiet) {
    MatchFixture f;
    f.start({.controllers = false, .scene = "rm_Practice"});
    f.world().create<obj_Ball>(1800, 700);
    for (const auto& e : f.audio.events)
        if (e.op == rt::RecordingAudio::Op::Loop) {
            // rfind with position 0 gives 0 only when the name begins with the prefix, so other
            // loops are allowed and crowd loops are not.
            EXPECT_NE(f.assets.sound_def(e.id)->name.rfind("snd_ambience", 0), 0u) << f.assets.sound_def(e.id)->name;
        }
}

TEST(Ambience, OneCameraHoweverManyBallsADrillMakes) {
    MatchFixture f;
    f.start({.controllers = false, .scene = "rm_Practice"});
    for (int i = 0; i < 3; ++i) {
        if (auto* b = ball_of(f.world())) b->destroy();
        f.world().create<obj_Ball>(1000 + 100 * i, 700);
        f.step();
    }
    EXPECT_EQ(f.world().count<obj_Camera>(), 1);
    EXPECT_EQ(f.world().count<obj_Ball>(), 1);
    EXPECT_EQ(f.world().count<obj_ImageBall>(), 1);
    EXPECT_EQ(f.world().count<obj_Target>(), 1);
}

}  // namespace
