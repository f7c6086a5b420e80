// Field geometry, the field items and where players are spawned.
#include <gtest/gtest.h>

#include <cmath>

#include "match/field.h"
#include "match_fixture.h"
#include "runtime/mathx.h"

namespace {

using namespace match;
using match_test::MatchFixture;
using match_test::MatchOptions;

// Checks the field in two stages: first functions of width, height and spacing alone, then the
// items and players that a started match puts on the field. The later cases use the functions as
// their measure: posts and line sprites are compared with field_point, home rows with home_row and
// the line-up with kickoff_x. W and H are the scene size they share, with a spacing of 100.
// FieldTest makes team 4 the opponent, so values that follow team 2 can be told from those of team
// 1, which is team 0.
constexpr double W = 3600, H = 1400;

TEST(FieldPoint, LinesAtTheirEndsAndInTheMiddle) {
    struct Case {
        FieldLine line;
        double y;
        double x;
    };
    // The lines slant: the goal and dead-ball lines move 100 in x over the 1200 from y 100 to
    // 1300, and the 22s move 50. The left goal line at y 700 is therefore 450 - 600 / 12 = 400,
    // and at y 0 it is 458.33. The right-hand lines are the same distances taken from W.
    const Case cases[] = {
        {FieldLine::xLDB, 100, 150},
        {FieldLine::xLDB, 1300, 50},
        {FieldLine::xLDB, 700, 100},
        {FieldLine::xRDB, 100, W - 150},
        {FieldLine::xRDB, 1300, W - 50},
        {FieldLine::xLGL, 100, 450},
        {FieldLine::xLGL, 1300, 350},
        {FieldLine::xLGL, 700, 400},
        {FieldLine::xRGL, 100, W - 450},
        {FieldLine::xRGL, 1300, W - 350},
        {FieldLine::xRGL, 700, W - 400},
        {FieldLine::x22L, 100, 1125},
        {FieldLine::x22L, 1300, 1075},
        {FieldLine::x22L, 700, 1100},
        {FieldLine::x22R, 100, W - 1125},
        {FieldLine::x22R, 1300, W - 1075},
        // Beyond the end points the lines run on straight.
        {FieldLine::xLGL, 0, 450 + 100.0 / 12},
        {FieldLine::xLGL, 1400, 350 - 100.0 / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(int(c.line)) + " at y " + std::to_string(c.y));
        EXPECT_NEAR(field_point(c.line, c.y, W, H), c.x, 1e-9);
    }
}

TEST(FieldPoint, FollowsTheSceneWidth) {
    EXPECT_NEAR(field_point(match::FieldLine::xRGL, 700, 2000, H), 2000 - 400, 1e-9);
    EXPECT_NEAR(field_point(match::FieldLine::xLGL, 700, 2000, H), 400, 1e-9);
}

// One rounding rule for the landing rows: halves go away from zero. From the
// centre row (7 sp) a pass up aims at 5 sp and lands on 6 sp; a pass down
// aims at 9 sp and lands on 10 sp.
TEST(SnapRow, NearestEvenRowHalvesAwayFromZero) {
    struct Case {
        double y;
        double row;
    };
    // The row is 200 times y / 200 rounded: 300 gives 1.5, then 2 and 400, while 99 gives 0.495
    // and 0. Negative halves go down, so -100 gives -200. Nothing is held to the home rows here,
    // so results such as 0 and 1400 are possible; a pass applies that limit separately.
    const Case cases[] = {
        {600, 600}, {599, 600}, {699, 600}, {700, 800},   {500, 600},   {900, 1000},  {300, 400},
        {100, 200}, {99, 0},    {0, 0},     {-100, -200}, {1400, 1400}, {1300, 1400},
    };
    for (const Case& c : cases) EXPECT_EQ(snap_row(c.y, 100), c.row) << "y " << c.y;
}

// A home row is the middle of the field plus channel * spacing * side. Position 1 has channel -5,
// so it stands at 700 - 500 = 200 for side 1 and at 700 + 500 = 1200 for side -1.
TEST(Channels, PositionsToChannelsAndHomeRows) {
    const int channel[] = {0, -5, -3, -1, 1, 3, 5};
    for (int pos = 0; pos <= 6; ++pos) EXPECT_EQ(channel_of(pos), channel[pos]) << pos;
    // Team 1's wings at 2 and 12 sp, team 2 mirrored.
    EXPECT_EQ(home_row(H, 100, channel_of(1), 1), 200);
    EXPECT_EQ(home_row(H, 100, channel_of(6), 1), 1200);
    EXPECT_EQ(home_row(H, 100, channel_of(1), -1), 1200);
    EXPECT_EQ(home_row(H, 100, channel_of(6), -1), 200);
}

TEST(Posts, DesignByTeam) {
    const int frames[] = {0, 3, 4, 4, 6, 1, 3, 0, 5, 6, 1, 1, 2, 4, 4, 5, 2, 6, 7, 7, 0};
    for (int t = 0; t <= 20; ++t) EXPECT_EQ(post_frame_for_team(t), frames[t]) << t;
    EXPECT_EQ(post_frame_for_team(21), 1);
    EXPECT_EQ(post_frame_for_team(-1), 1);
}

struct FieldTest : ::testing::Test, MatchFixture {
    void SetUp() override { start({.controllers = false, .p2_team = 4}); }
};

TEST_F(FieldTest, InitFieldBuildsEveryItemAndResetsTheNumbers) {
    EXPECT_EQ(world().count<obj_GoalPost>(), 4);
    EXPECT_EQ(world().count<obj_Crossbar>(), 2);
    EXPECT_EQ(world().count<obj_CornerFlag>(), 8);
    EXPECT_EQ(world().count<obj_FieldLetters>(), 4);
    EXPECT_EQ(world().count<obj_LeftGoalLine>(), 1);
    EXPECT_EQ(world().count<obj_RightGoalLine>(), 1);
    EXPECT_EQ(world().count<obj_DeadBallLine>(), 2);
    EXPECT_EQ(world().count<obj_SideLine>(), 2);
    // Halfway, two 22s and the shipped markings (at most 50).
    EXPECT_GE(world().count<obj_SolidLine>(), 3);
    EXPECT_LE(world().count<obj_SolidLine>(), 53);
    EXPECT_DOUBLE_EQ(sp(), 100);

    // Remembered because the number of shipped markings is not fixed; a rebuild that left old
    // lines behind would raise it.
    const int lines = world().count<obj_SolidLine>();
    state().P1TeamScore = 12;
    state().P2TeamScore = 3;
    state().TackleCount = 4;
    // Built again (a drill's next exercise): the old field goes first.
    init_field(world());
    // Runs a frame before counting, so that the items being replaced are gone and not counted
    // along with the new ones.
    step();
    EXPECT_EQ(world().count<obj_GoalPost>(), 4);
    EXPECT_EQ(world().count<obj_Crossbar>(), 2);
    EXPECT_EQ(world().count<obj_CornerFlag>(), 8);
    EXPECT_EQ(world().count<obj_SideLine>(), 2);
    EXPECT_EQ(world().count<obj_SolidLine>(), lines);
    EXPECT_EQ(state().P1TeamScore, 0);
    EXPECT_EQ(state().P2TeamScore, 0);
    EXPECT_EQ(state().TackleCount, 0);
}

TEST_F(FieldTest, PostsStandOnTheGoalLinesMirroredWithTheOpponentsDesign) {
    const double adj = post_x_adj(100);
    EXPECT_NEAR(adj, 10.41667, 1e-4);
    for (obj_GoalPost* p : world().all<obj_GoalPost>()) {
        const bool left = p->x < W / 2;
        // The sprite is mirrored on the left, and the depth is the negated y, so a post nearer the
        // viewer has the smaller depth.
        EXPECT_EQ(p->xscale, left ? -1 : 1);
        EXPECT_EQ(p->depth, -p->y);
        EXPECT_EQ(int(p->frame), post_frame_for_team(4));  // the opponent, team 4
        EXPECT_EQ(p->frame_speed, 0);
        EXPECT_TRUE(p->y == kPostYFar || p->y == kPostYNear) << p->y;
        // On the goal line at its own depth.
        EXPECT_NEAR(p->x, field_point(world(), left ? match::FieldLine::xLGL : match::FieldLine::xRGL, p->y), 1e-9);
    }
}

TEST_F(FieldTest, LineSpritesMeetTheLinesFieldPointKnows) {
    // A line entity's two ends: its centre +- half its length along its angle.
    auto ends = [](const rt::Entity& e, double& x1, double& y1, double& x2, double& y2) {
        // The line sprite is 64 long before scaling, so xscale * 64 is the length of the line. The
        // left goal line runs from (450, 100) to (350, 1300), about 1204.2 units, which takes an
        // xscale near 18.8.
        double half = e.xscale * 64 / 2;
        x1 = e.x + rt::dir_x(half, e.angle);
        y1 = e.y + rt::dir_y(half, e.angle);
        x2 = e.x - rt::dir_x(half, e.angle);
        y2 = e.y - rt::dir_y(half, e.angle);
    };
    double x1, y1, x2, y2;
    ends(*world().first<obj_LeftGoalLine>(), x1, y1, x2, y2);
    EXPECT_NEAR(x1, 450, 1e-6);
    EXPECT_NEAR(y1, 100, 1e-6);
    EXPECT_NEAR(x2, 350, 1e-6);
    EXPECT_NEAR(y2, 1300, 1e-6);
    ends(*world().first<obj_RightGoalLine>(), x1, y1, x2, y2);
    EXPECT_NEAR(field_point(world(), match::FieldLine::xRGL, y1), x1, 1e-6);
    EXPECT_NEAR(field_point(world(), match::FieldLine::xRGL, y2), x2, 1e-6);
    for (obj_DeadBallLine* l : world().all<obj_DeadBallLine>()) {
        ends(*l, x1, y1, x2, y2);
        const FieldLine name = l->x < W / 2 ? FieldLine::xLDB : FieldLine::xRDB;
        EXPECT_NEAR(field_point(world(), name, y1), x1, 1e-6);
        EXPECT_NEAR(field_point(world(), name, y2), x2, 1e-6);
    }
    // The two 22s, among the solid lines: centred at 11 sp from each end.
    int twenty_twos = 0;
    for (obj_SolidLine* l : world().all<obj_SolidLine>()) {
        // The 22s have no type of their own, so they are picked out by their centre, at mid-height
        // and x 1100 or 2500. The count below makes sure that both were found, since the loop
        // would pass without finding them.
        if (l->y != H / 2 || (l->x != 1100 && l->x != W - 1100)) continue;
        ++twenty_twos;
        ends(*l, x1, y1, x2, y2);
        const FieldLine name = l->x < W / 2 ? FieldLine::x22L : FieldLine::x22R;
        EXPECT_NEAR(field_point(world(), name, y1), x1, 1e-6);
        EXPECT_NEAR(field_point(world(), name, y2), x2, 1e-6);
    }
    EXPECT_EQ(twenty_twos, 2);
}

TEST_F(FieldTest, CrossbarsSortAgainstTheBallWithinThePosts) {
    struct Case {
        double ball_y;
        double depth;
    };
    // The depth is the ball's negated y, with y first held between 576 and 824. A ball at 100
    // gives -576 and one at 1300 gives -824, so a ball far outside the posts does not shift the
    // bar's sorting any further.
    const Case cases[] = {{700, -700}, {100, -576}, {1300, -824}, {576, -576}, {824, -824}};
    for (const Case& c : cases) {
        put_ball(1800, c.ball_y);
        step();
        for (obj_Crossbar* bar : world().all<obj_Crossbar>()) EXPECT_EQ(bar->depth, c.depth) << c.ball_y;
    }
}

TEST_F(FieldTest, LettersShowTheirSide) {
    for (obj_FieldLetters* l : world().all<obj_FieldLetters>()) EXPECT_EQ(int(l->frame), l->x > W / 2 ? 1 : 0);
}

TEST_F(FieldTest, SpawnedPlayersStandOnTheirHomeRowsWithTheirRatings) {
    for (int t = 1; t <= 2; ++t) {
        ASSERT_EQ(team(t).size(), 7u);
        const int pgoal = t == 1 ? 1 : -1;
        for (int pos = 1; pos <= 6; ++pos) {
            players::par_RugbyPlayer* p = player(t, pos);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Pchannel, channel_of(pos));
            EXPECT_EQ(p->Py, home_row(H, 100, channel_of(pos), pgoal));
            EXPECT_EQ(p->TargetY, p->Py);
        }
        EXPECT_EQ(player(t, 0)->Py, 700);  // on the ball's depth
        EXPECT_EQ(std::fabs(player(t, 1)->Py - player(t, 6)->Py), 1000);
    }
    // Team 1 is team 0; its position 1 is players row 1.
    players::par_RugbyPlayer* wing = player(1, 1);
    // The row number is team * 7 + position: 0 * 7 + 1 = 1 for this wing, and 4 * 7 + 3 = 31 for
    // position 3 of team 4.
    const game::Table& t = state().players;
    EXPECT_EQ(wing->PlayerID, 1);
    EXPECT_EQ(wing->MaxSpeed, t.number(1, 1));
    EXPECT_EQ(wing->Breaking, t.number(1, 3));
    EXPECT_EQ(wing->Tackling, t.number(1, 4));
    EXPECT_EQ(wing->Handling, t.number(1, 5));
    EXPECT_EQ(wing->Sidestepping, t.number(1, 6));
    EXPECT_EQ(wing->Kicking, t.number(1, 7));
    // The comparisons above would also hold if the table gave zeros on both sides, so one rating
    // has to be a real number.
    EXPECT_GT(wing->MaxSpeed, 0);
    // Team 2 is team 4: its position 3 is row 31.
    EXPECT_EQ(player(2, 3)->PlayerID, 4 * 7 + 3);
}

TEST_F(FieldTest, SpawnPlayerTakesTheBallsDepthForTheFullBack) {
    put_ball(1800, 1000);
    auto* p = players::spawn_player(world(), 500, players::obj_P1RugbyPlayer::static_kind(), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->y, 1000);
    EXPECT_EQ(p->Py, 1000);
    EXPECT_EQ(p->TargetX, 500);
    // The ball stands at 1000, but only position 0 takes its depth. This player's 1000 comes from
    // his own channel: 700 + (-3) * 100 * (-1).
    auto* q = players::spawn_player(world(), 500, players::obj_P2RugbyPlayer::static_kind(), 2);
    EXPECT_EQ(q->Py, 700 + 3 * 100);  // channel -3, mirrored
    // Not a team's kind: nobody.
    EXPECT_EQ(players::spawn_player(world(), 0, obj_Ball::static_kind(), 1), nullptr);
}

TEST_F(FieldTest, PlayerWithoutHisOwnSheetWearsTheKindsSheet) {
    // Stand-in art has no spr_Player<ID> sheets unless the art supplies them.
    auto* p = players::spawn_player(world(), 0, players::obj_P1RugbyPlayer::static_kind(), 2);
    const std::string own = "spr_Player" + std::to_string(p->PlayerID);
    // The expected sheet is looked up the same way round, his own first and the kind's as the
    // fallback, so the case holds with either set of art.
    const rt::SpriteId expect = assets.sprite(own) != rt::kNone ? assets.sprite(own) : assets.sprite("spr_P1Player");
    EXPECT_EQ(p->sprite, expect);
}

TEST(KickOffLineUp, PlacesByPositionAndSide) {
    struct Case {
        int position, pgoal, goal;
        double x;
    };
    // A side kicks when its pgoal equals goal. Kickers stand close behind halfway at 1800:
    // position 0 is 100 back, position 3 is 150 and the wings are 350. Receivers stand deeper, 800
    // back for positions 0 and 1 and 400 for 2, 4 and 5. Back means against pgoal, so position 0
    // of team 2 is at 1900 when kicking and at 2600 when receiving.
    const Case cases[] = {
        {0, 1, 1, 1700},   {1, 1, 1, 1450},   {6, 1, 1, 1450},  {3, 1, 1, 1650},   // team 1 kicks
        {0, -1, 1, 2600},  {1, -1, 1, 2600},  {2, -1, 1, 2200}, {5, -1, 1, 2200},  // team 2 receives
        {0, -1, -1, 1900}, {6, -1, -1, 2150}, {0, 1, -1, 1000}, {4, 1, -1, 1400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kickoff_x(W, 100, c.position, c.pgoal, c.goal), c.x) << c.position << " " << c.pgoal << " " << c.goal;
}

TEST_F(FieldTest, TeamsLineUpForTheKickOff) {
    state().goal = 1;
    step(2);
    ASSERT_EQ(state().MatchState, MatchState::KickOff);
    for (auto* p : world().all<players::par_RugbyPlayer>())
        EXPECT_EQ(p->x, kickoff_x(W, 100, p->Position, p->Pgoal, 1)) << p->team() << "/" << p->Position;
}

}  // namespace
