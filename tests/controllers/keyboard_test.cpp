// keyboard_test.cpp - the arrows and Q, and the ball that hears them once.
#include <string>
#include <vector>

#include "controllers_fixture.h"
#include "match/field.h"
#include "players/timelines.h"
#include "runtime/mathx.h"
#include "table_names.h"

using game::Action;

namespace controllers_test {
namespace {

using controllers::obj_P2Keyboard;
using rt::Key;

class KeyboardTest : public ControllerTest {
protected:
    obj_P2Keyboard* keys = nullptr;

    // Team 2 attacking (its position 3 holds the ball in open play) or
    // defending against team 1's; input open unless asked.
    void set_up(bool attacking, bool freeze_all = true) {
        begin();
        keys = add<obj_P2Keyboard>();
        give_ball(*player(attacking ? 2 : 1, 3));
        world().signal(*keys, controllers::par_Controller::kSignalOpen);
        if (freeze_all) freeze(*keys);
    }
    void hold(Key k, int frames) {
        const long f = frame() + 1;
        script.key_down(f, k);
        script.key_up(f + frames, k);
        step(frames + 1);
    }
};

struct KeyRow {
    const char* name;
    Key key;
    bool attacking;
    int hold_frames;
    Action action;  // P2Action afterwards (Nil: nothing sent)
};
void PrintTo(const KeyRow& r, std::ostream* os) { *os << r.name; }

const KeyRow kKeyRows[] = {
    {"up released quickly passes up", Key::Up, true, 6, Action::PassUp},
    {"up released at exactly 0.25 s passes up", Key::Up, true, 15, Action::PassUp},
    {"up held longer skip-passes", Key::Up, true, 16, Action::SkipPassUp},
    {"down released quickly passes down", Key::Down, true, 15, Action::PassDown},
    {"down held longer skip-passes", Key::Down, true, 40, Action::SkipPassDown},
    {"Q kicks", Key::Q, true, 30, Action::Kick},
    {"up while defending shifts up", Key::Up, false, 6, Action::ShiftUp},
    {"down while defending shifts down", Key::Down, false, 40, Action::ShiftDown},
    {"Q while defending sends nothing", Key::Q, false, 30, Action::Nil},
    {"other keys send nothing", Key::Left, true, 6, Action::Nil},
};

class KeyTable : public KeyboardTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(KeyTable, SendsTheTabledAction) {
    const KeyRow& row = GetParam();
    set_up(row.attacking);
    const double bx = ball().x, by = ball().y;
    hold(row.key, row.hold_frames);
    EXPECT_EQ(state().P2Action, row.action);
    const Action a = row.action;
    const bool sent = a != Action::Nil;
    EXPECT_EQ(keys->InputReady, sent ? 0 : 1);
    // Passes and kicks went to the ball at once: it left the hand on the key's release.
    const bool ball_action = a == Action::PassUp || a == Action::PassDown || a == Action::SkipPassUp ||
                             a == Action::SkipPassDown || a == Action::Kick;
    EXPECT_EQ(state().InPossession, ball_action ? 0 : 1);
    if (a == Action::PassUp) {
        EXPECT_EQ(ball().TargetY, match::snap_row(by - 2 * sp(), sp()));
    }
    if (a == Action::SkipPassDown) {
        EXPECT_EQ(ball().TargetY, match::snap_row(by + 4 * sp(), sp()));
    }
    if (ball_action && a != Action::Kick) {
        EXPECT_EQ(ball().TargetX, bx + sp());
    }  // 1 sp back for team 2
    // The players heard every action sent, after the ball had it.
    if (sent) EXPECT_EQ(team2->heard, std::vector<Action>{a});
    else EXPECT_TRUE(team2->heard.empty());
    EXPECT_TRUE(team1->heard.empty());
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyTable, ::testing::ValuesIn(kKeyRows), table_names::RowName());

TEST_F(KeyboardTest, KickHoldIsCappedAtOneSecondAndAimsBetweenUpAndAhead) {
    for (int i = 0; i < 8; ++i) {
        set_up(true);
        hold(Key::Q, 180);
        EXPECT_EQ(state().P2Action, Action::Kick);
        EXPECT_DOUBLE_EQ(keys->TouchDuration, 1.0);
        EXPECT_DOUBLE_EQ(ball().InputDuration, 1.0);
        // From straight up the screen (90) to straight at team 2's end (180).
        EXPECT_GE(ball().InputAngle, rt::kPi / 2);
        EXPECT_LE(ball().InputAngle, rt::kPi);
        EXPECT_EQ(ball().InputAngle, keys->TouchAngle);
        EXPECT_EQ(state().MatchState, match::MatchState::CatchPositions);
    }
}

TEST_F(KeyboardTest, ShiftReachesTheDefendersThroughThePlayers) {
    set_up(false);
    hold(Key::Up, 5);
    for (auto* p : team(2))
        if (p != team2) {
            EXPECT_EQ(p->Shift, -2) << "position " << p->Position;
        }
    world().signal(*keys, controllers::par_Controller::kSignalOpen);
    hold(Key::Up, 5);
    // Held at the edge.
    for (auto* p : team(2))
        if (p != team2) {
            EXPECT_EQ(p->Shift, -2);
        }
    world().signal(*keys, controllers::par_Controller::kSignalOpen);
    hold(Key::Down, 5);
    for (auto* p : team(2))
        if (p != team2) {
            EXPECT_EQ(p->Shift, 0);
        }
}

TEST_F(KeyboardTest, ReleaseWhileClosedDoesNothingAndThePressTimeStaysNoted) {
    set_up(true);
    const long f = frame() + 1;
    script.key_down(f, Key::Up);  // noted: input open
    step();
    world().signal(*keys, controllers::par_Controller::kSignalClose);
    script.key_up(frame() + 1, Key::Up);  // closed: nothing
    step();
    EXPECT_EQ(state().P2Action, Action::Nil);
    EXPECT_EQ(state().InPossession, 1);
    script.key_down(frame() + 1, Key::Up);  // closed: not noted
    step(3);
    world().signal(*keys, controllers::par_Controller::kSignalOpen);
    script.key_up(frame() + 1, Key::Up);
    step();
    // Measured from the first press, 5 frames before: still a short press.
    EXPECT_NEAR(keys->TouchDuration, 5 / 60.0, 1e-3);
    EXPECT_EQ(state().P2Action, Action::PassUp);
}

TEST_F(KeyboardTest, QPressedWhileDefendingNotesNothing) {
    set_up(false);
    script.key_down(frame() + 1, Key::Q);
    step(10);
    EXPECT_EQ(keys->TouchTime, 0);
    EXPECT_EQ(keys->TouchAngle, 0);
}

// With the whole match running, a keyboard pass leaves once: no team-2
// player starts a pass timeline, whose release would send it again.
TEST_F(KeyboardTest, APassOrKickReachesTheBallOnce) {
    for (Key k : {Key::Up, Key::Down, Key::Q}) {
        set_up(true, /*freeze_all=*/false);
        const long f = frame() + 1;
        script.key_down(f, k);
        script.key_up(f + 4, k);
        step(5);
        ASSERT_EQ(state().InPossession, 0);
        // Targets are whole units from the next begin update on.
        const double tx = rt::round_half(ball().TargetX), ty = rt::round_half(ball().TargetY);
        for (int i = 0; i < 90 && state().InPossession == 0; ++i) {
            step();
            if (state().InPossession) break;
            EXPECT_EQ(ball().TargetX, tx) << "frame " << i;
            EXPECT_EQ(ball().TargetY, ty) << "frame " << i;
            for (auto* p : team(2)) {
                EXPECT_NE(p->running, players::kAnimPassUp);
                EXPECT_NE(p->running, players::kAnimPassDown);
                EXPECT_NE(p->running, players::kAnimKick);
            }
        }
        EXPECT_EQ(team2->heard.size(), 1u);
    }
}

}  // namespace
}  // namespace controllers_test
