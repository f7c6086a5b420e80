// touch_test.cpp - the finger's gestures, fed as pointer input frame by frame.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "controllers_fixture.h"
#include "players/actions.h"
#include "runtime/mathx.h"
#include "table_names.h"

using game::Action;
using match::MatchState;

namespace controllers_test {
namespace {

using controllers::Gesture;
using controllers::obj_P1TouchDevice;

class TouchTest : public ControllerTest {
protected:
    obj_P1TouchDevice* touch = nullptr;

    // Team 1 attacking (it holds the ball, or the ball waits on the tee) or
    // defending, in `st`, with input open and everything else standing still.
    void set_up(match::MatchState st, bool attacking, bool input_open = true) {
        begin();
        touch = add<obj_P1TouchDevice>();
        const bool held = st != MatchState::KickOff && st != MatchState::Conversion;
        if (held) {
            give_ball(*player(attacking ? 1 : 2, 3), st);
        } else {
            put_ball(world().scene_width() / 2.0, world().scene_height() / 2.0);
            state().MatchState = st;
            state().goal = attacking ? 1 : -1;
        }
        if (input_open) world().signal(*touch, controllers::par_Controller::kSignalOpen);
        camera()->x = ball().x;
        camera()->y = ball().y;
        freeze(*touch);
        step();  // the view settles on the camera
    }

    // A press `pdx, pdy` from the ball (view pixels), held `frames`, released
    // `sdx, sdy` from the press point.
    void gesture(double pdx, double pdy, int frames, double sdx, double sdy) {
        const float px = ball_vx() + float(pdx), py = ball_vy() + float(pdy);
        const long f = frame() + 1;
        script.press(f, px, py);
        script.release(f + frames, px + float(sdx), py + float(sdy));
        step(frames + 1);
    }
};

// One row: the situation, the finger, and what team 1 hears.
struct GestureRow {
    const char* name;
    match::MatchState state;
    bool attacking;
    double press_dx, press_dy;  // press point from the ball
    int hold_frames;            // at 60 fps
    double swipe_dx, swipe_dy;  // release point from the press point
    std::vector<Action> heard;
    bool input_left_open;
};
void PrintTo(const GestureRow& r, std::ostream* os) { *os << r.name; }

const GestureRow kGestureRows[] = {
    // Taps behind the ball pass; the hold chooses plain or skip, the release's side of the ball the row.
    {"pass up", MatchState::PlayOn, true, -150, -40, 12, 0, 0, {Action::PassUp}, false},
    {"pass down", MatchState::PlayOn, true, -150, 40, 12, 0, 0, {Action::PassDown}, false},
    {"held exactly 0.25 s passes one row", MatchState::PlayOn, true, -150, -40, 15, 0, 0, {Action::PassUp}, false},
    {"held a frame longer skip-passes", MatchState::PlayOn, true, -150, -40, 16, 0, 0, {Action::SkipPassUp}, false},
    {"long hold below skip-passes down", MatchState::PlayOn, true, -150, 40, 60, 0, 0, {Action::SkipPassDown}, false},
    {"release decides the row, not the press",
     MatchState::PlayOn,
     true,
     -150,
     -40,
     6,
     0,
     80,
     {Action::PassDown},
     false},
    {"pass in the tackle reset", MatchState::TackleReset, true, -150, -40, 6, 0, 0, {Action::PassUp}, false},
    {"a 100 px gesture is still a tap", MatchState::PlayOn, true, -300, 0, 6, 60, -80, {Action::PassUp}, false},
    {"no pass while knocked on", MatchState::KnockOn, true, -150, -40, 6, 0, 0, {}, true},
    // Swipes while attacking.
    {"swipe up sidesteps", MatchState::PlayOn, true, -200, 0, 10, 0, -150, {Action::Sidestep}, false},
    {"swipe down sidesteps", MatchState::PlayOn, true, -200, 0, 10, 0, 150, {Action::Sidestep}, false},
    {"45 degrees counts as up", MatchState::PlayOn, true, -300, 0, 10, 100, -100, {Action::Sidestep}, false},
    {"just under 45 degrees is forward", MatchState::PlayOn, true, -300, 0, 10, 100, -99.9, {Action::HandOff}, false},
    {"swipe forward hands off", MatchState::PlayOn, true, -300, 0, 10, 150, 0, {Action::HandOff}, false},
    {"swipe back passes back", MatchState::PlayOn, true, -100, 0, 10, -150, 0, {Action::PassBack}, false},
    {"pass back from the tackle reset", MatchState::TackleReset, true, -100, 0, 10, -150, 0, {Action::PassBack}, false},
    {"no sidestep in the tackle reset", MatchState::TackleReset, true, -200, 0, 10, 0, -150, {}, true},
    // Kicks: the press ahead starts them, the release of a tap completes them.
    {"kick in open play", MatchState::PlayOn, true, 150, -50, 30, 0, 0, {Action::Kicking, Action::Kick}, false},
    {"kick-off", MatchState::KickOff, true, 150, -50, 30, 0, 0, {Action::ShowMeter, Action::PlacedKick}, false},
    {"conversion", MatchState::Conversion, true, 150, 50, 30, 0, 0, {Action::ShowMeter, Action::PlacedKick}, false},
    {"kick press then a swipe sends the swipe",
     MatchState::PlayOn,
     true,
     150,
     0,
     10,
     0,
     -150,
     {Action::Kicking, Action::Sidestep},
     false},
    // A short flick from just behind the ball to ahead of it started no
    // wind-up: it kicks nothing, and input must stay open for the next touch.
    {"a flick from behind to ahead kicks nothing", MatchState::PlayOn, true, -30, 0, 6, 80, 0, {}, true},
    {"nor does it take the kick-off", MatchState::KickOff, true, -30, 0, 6, 80, 0, {}, true},
    {"no kick in the tackle reset", MatchState::TackleReset, true, 150, 0, 10, 0, 0, {}, true},
    {"no kick while knocked on", MatchState::KnockOn, true, 150, 0, 10, 0, 0, {}, true},
    {"no pass from the tee", MatchState::KickOff, true, -150, -40, 6, 0, 0, {}, true},
    // Defending.
    {"swipe up shoulders", MatchState::PlayOn, false, 200, 0, 10, 0, -150, {Action::Shoulder}, false},
    {"swipe down stands", MatchState::PlayOn, false, 200, 0, 10, 0, 150, {Action::Standing}, false},
    {"swipe forward charges", MatchState::PlayOn, false, -300, 0, 10, 150, 0, {Action::Charge}, false},
    {"swipe back chases back", MatchState::PlayOn, false, 300, 0, 10, -150, 0, {Action::ChargeBack}, false},
    {"tap ahead blitzes", MatchState::PlayOn, false, -150, 0, 10, 0, 0, {Action::Blitz}, false},
    {"tap behind blitzes", MatchState::PlayOn, false, 150, 0, 10, 0, 0, {Action::Blitz}, false},
    {"a long tap still blitzes", MatchState::PlayOn, false, 150, 0, 90, 0, 0, {Action::Blitz}, false},
    {"no defence in the tackle reset", MatchState::TackleReset, false, 150, 0, 10, 0, 0, {}, true},
    {"a press ahead while defending kicks nothing",
     MatchState::PlayOn,
     false,
     150,
     0,
     10,
     0,
     -150,
     {Action::Shoulder},
     false},
};

class GestureTable : public TouchTest, public ::testing::WithParamInterface<GestureRow> {};

TEST_P(GestureTable, SendsTheTabledAction) {
    const GestureRow& row = GetParam();
    set_up(row.state, row.attacking);
    gesture(row.press_dx, row.press_dy, row.hold_frames, row.swipe_dx, row.swipe_dy);
    EXPECT_EQ(team1->heard, row.heard);
    if (!row.heard.empty()) EXPECT_EQ(state().P1Action, row.heard.back());
    else EXPECT_EQ(state().P1Action, Action::Nil);
    EXPECT_EQ(touch->InputReady, row.input_left_open ? 1 : 0);
    // Team 2 never hears team 1's gestures.
    EXPECT_TRUE(team2->heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Touch, GestureTable, ::testing::ValuesIn(kGestureRows), table_names::RowName());

// The boundaries of the classification, exactly (pointer events carry floats).
TEST(GestureClassification, Boundaries) {
    struct Row {
        double px, py, rx, ry, ball_x;
        int cgoal, goal;
        Gesture want;
    };
    const double s = 0.7071, c = std::sqrt(1 - s * s);
    const Row rows[] = {
        {0, 0, 60, 80, -500, 1, 1, Gesture::TapAhead},              // exactly 100 px: a tap
        {0, 0, 60, 80.01, -500, 1, 1, Gesture::SwipeDown},          // just over: a swipe
        {0, 0, 100, -100, 0, 1, 1, Gesture::SwipeUp},               // 45 degrees: sine 0.70711
        {0, 0, 200 * c, -200 * s, 0, 1, 1, Gesture::SwipeForward},  // sine 0.7071: not vertical
        {0, 0, -200 * c, 200 * s, 0, 1, 1, Gesture::SwipeBack},
        {0, 0, -150, 0, 0, -1, -1, Gesture::SwipeForward},  // forward follows the team's direction
        {0, 0, 10, 0, 0, 1, -1, Gesture::TapBehind},        // ahead follows global goal
        {0, 0, -10, 0, 0, 1, -1, Gesture::TapAhead},
        {0, 0, 0, 0, 0, 1, 1, Gesture::TapBehind},  // on the ball is not ahead
    };
    for (const Row& r : rows)
        EXPECT_EQ(controllers::classify_gesture(r.px, r.py, r.rx, r.ry, r.ball_x, r.cgoal, r.goal), r.want)
            << r.rx << "," << r.ry << " -> " << controllers::gesture_name(r.want);
}

TEST_F(TouchTest, KickTakesItsDirectionAtThePressAndItsHoldAtTheRelease) {
    set_up(MatchState::PlayOn, true);
    // Up and ahead of the ball at 45 degrees.
    gesture(100, -100, 30, 0, 0);
    EXPECT_NEAR(ball().InputAngle, rt::kPi / 4, 1e-6);
    EXPECT_NEAR(ball().InputDuration, 0.5, 1e-9);
    EXPECT_NEAR(touch->TouchDuration, 0.5, 1e-9);
}

TEST_F(TouchTest, HoldIsCappedAtOneAndAQuarterSeconds) {
    set_up(MatchState::KickOff, true);
    gesture(150, 0, 180, 0, 0);
    EXPECT_EQ(team1->heard, (std::vector<Action>{Action::ShowMeter, Action::PlacedKick}));
    EXPECT_DOUBLE_EQ(touch->TouchDuration, 1.25);
    EXPECT_DOUBLE_EQ(ball().InputDuration, 1.25);
}

TEST_F(TouchTest, GestureIsMeasuredOnTheGlassWhileTheCameraMoves) {
    set_up(MatchState::PlayOn, true);
    const float px = ball_vx() - 200, py = ball_vy() - 40;
    script.press(frame() + 1, px, py);
    step();
    // The camera glides 150 px along the field during the hold.
    const float view_before = world().view().x;
    camera()->x += 150;
    step(5);
    ASSERT_NEAR(world().view().x - view_before, 150, 1);
    // Same spot on the glass: a tap behind the ball (a pass), not a 150 px
    // swipe back in field coordinates.
    script.release(frame() + 1, px, py);
    step();
    EXPECT_EQ(team1->heard, (std::vector<Action>{Action::PassUp}));
    EXPECT_LT(touch->SwipeDistance, 1);
}

TEST_F(TouchTest, ClockPressRecordsNothingAndItsReleaseIsNoGesture) {
    set_up(MatchState::PlayOn, true);
    const rt::View& v = world().view();
    const float cx = v.w / 2 + 182, cy = 50;
    // A recorded press first, so a stale start point would be there to use.
    gesture(-150, -40, 6, 0, 0);
    ASSERT_EQ(team1->heard.size(), 1u);
    world().signal(*touch, controllers::par_Controller::kSignalOpen);
    const double start_x = touch->StartX, start_y = touch->StartY, time = touch->TouchTime;
    // Inside the clock's circle, right on its edge, with input open.
    script.press(frame() + 1, cx + 60, cy + 80);
    script.release(frame() + 4, cx + 60, cy + 80);
    step(5);
    EXPECT_EQ(touch->StartX, start_x);
    EXPECT_EQ(touch->StartY, start_y);
    EXPECT_EQ(touch->TouchTime, time);
    EXPECT_EQ(team1->heard.size(), 1u);
    EXPECT_EQ(touch->InputReady, 1);
    // Just outside it the press counts again.
    script.press(frame() + 1, cx + 61, cy + 80);
    step();
    EXPECT_NE(touch->StartX, start_x);
}

TEST_F(TouchTest, PressWhileClosedRecordsNothingAndTheReleaseUsesTheLastRecordedPress) {
    set_up(MatchState::PlayOn, true);
    const float bx = ball_vx(), by = ball_vy();
    const long first = frame() + 1;
    script.press(first, bx - 150, by - 40);
    script.release(first + 3, bx - 150, by - 40);
    step(4);
    ASSERT_EQ(team1->heard, std::vector<Action>{Action::PassUp});
    const double start_x = touch->StartX, start_y = touch->StartY;
    // Closed: a press ahead of the ball starts no kick and records nothing.
    script.press(frame() + 1, bx + 150, by - 40);
    step(10);
    EXPECT_EQ(team1->heard.size(), 1u);
    EXPECT_EQ(touch->StartX, start_x);
    EXPECT_EQ(touch->StartY, start_y);
    // Input opens before the release: measured from the first press, it is
    // a 300 px swipe forward held 15 frames.
    world().signal(*touch, controllers::par_Controller::kSignalOpen);
    const long released = frame() + 1;
    script.release(released, bx + 150, by - 40);
    step();
    EXPECT_NEAR(touch->SwipeDistance, 300, 1e-3);
    EXPECT_NEAR(touch->TouchDuration, (released - first) / 60.0, 0.0015);
    EXPECT_EQ(team1->heard, (std::vector<Action>{Action::PassUp, Action::HandOff}));
}

TEST_F(TouchTest, ReleaseWhileClosedSendsNothing) {
    set_up(MatchState::PlayOn, true);
    const float bx = ball_vx(), by = ball_vy();
    script.press(frame() + 1, bx - 150, by - 40);
    step();
    world().signal(*touch, controllers::par_Controller::kSignalClose);
    script.release(frame() + 1, bx - 150, by - 40);
    step();
    EXPECT_TRUE(team1->heard.empty());
    EXPECT_EQ(state().P1Action, Action::Nil);
}

TEST_F(TouchTest, BlitzSendsTheDefenderOfTheRowUnderTheFinger) {
    set_up(MatchState::PlayOn, false);
    auto* wing = player(1, 2);  // home row 4 sp
    ASSERT_NE(wing, nullptr);
    ASSERT_EQ(wing->Py, 4 * sp());
    ASSERT_EQ(wing->MoveToPosition, 1);
    // Release 64 px above a point that snaps to 4 sp, far from the ball's own row.
    const float vy = float(4 * sp() - 64 + 30 - world().view().y);
    const float vx = ball_vx() + 150;
    script.press(frame() + 1, vx, vy);
    script.release(frame() + 3, vx, vy);
    step(4);
    EXPECT_EQ(team1->heard, (std::vector<Action>{Action::Blitz}));
    EXPECT_EQ(wing->Charge, 1);
    EXPECT_EQ(wing->ChargeTargetY, 4 * sp());
    // "Both": 5 sp past the ball on whichever side of him it lies.
    EXPECT_EQ(wing->ChargeTargetX, ball().x + rt::sign(ball().x - wing->x) * 5 * sp());
    // Nobody else was sent.
    for (auto* p : team(1))
        if (p != wing) {
            EXPECT_EQ(p->Charge, 0) << "position " << p->Position;
        }
}

TEST_F(TouchTest, OneOpeningAllowsOneGesture) {
    set_up(MatchState::PlayOn, true);
    gesture(-150, -40, 6, 0, 0);
    gesture(-150, 40, 6, 0, 0);
    EXPECT_EQ(team1->heard, (std::vector<Action>{Action::PassUp}));
    world().signal(*touch, controllers::par_Controller::kSignalOpen);
    gesture(-150, 40, 6, 0, 0);
    EXPECT_EQ(team1->heard, (std::vector<Action>{Action::PassUp, Action::PassDown}));
}

// The moment input opens again for team 1's carrier shows on the ring under
// him, which swells once; nothing else opens or closes.
TEST_F(TouchTest, InputOpeningForTheCarrierPulsesHisRingOnce) {
    struct Case {
        const char* name;
        match::MatchState st;
        bool attacking, loose, already_open;
        bool cue;
    };
    const Case cases[] = {
        {"carrier in open play", match::MatchState::PlayOn, true, false, false, true},
        {"carrier at the tackle reset", match::MatchState::TackleReset, true, false, false, true},
        {"defending", match::MatchState::PlayOn, false, false, false, false},
        {"ball still in the air", match::MatchState::PlayOn, true, true, false, false},
        {"input was already open", match::MatchState::PlayOn, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up(c.st, c.attacking, c.already_open);
        if (c.loose) state().InPossession = 0;
        ball().InputCue = 0;  // whatever the set-up's own opening showed
        world().signal(*touch, 1);
        EXPECT_EQ(touch->InputReady, 1);
        EXPECT_EQ(ball().InputCue > 0, c.cue);
    }
    // Input still open from the kick-off while the other side's kick was in
    // the air opens again at the catch: only now does it count for a carrier.
    set_up(match::MatchState::PlayOn, true, false);
    state().InPossession = 0;
    world().signal(*touch, 1);
    EXPECT_EQ(ball().InputCue, 0);
    state().InPossession = 1;
    world().signal(*touch, 1);
    EXPECT_GT(ball().InputCue, 0) << "the catch";

    // Once, and over in 0.4 s: it swells to its widest halfway.
    set_up(match::MatchState::PlayOn, true, false);
    world().signal(*touch, 1);
    world().resume_all();
    step(match::obj_Ball::kInputCueFrames / 2);
    EXPECT_GT(ball().cue_scale(), 1.5);
    EXPECT_EQ(ball().xscale, 1) << "the catching box never grows";
    step(match::obj_Ball::kInputCueFrames / 2);
    EXPECT_EQ(ball().cue_scale(), 1);
}

}  // namespace
}  // namespace controllers_test
