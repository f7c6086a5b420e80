// protocol_test.cpp - opening, closing and sending, for every controller kind.
#include <functional>
#include <string>
#include <vector>

#include "controllers_fixture.h"

using game::Action;

namespace controllers_test {
namespace {

using namespace controllers;

// Checks the rules the controllers share: signals open and close input, and a sent action reaches
// one team and closes its sender. Signals take effect inside the call, so the checks follow
// without a step; only the clock test advances frames after the set-up. Controllers, listeners and
// real players stand in the same match, so an action that strayed to the other side would show.
class ProtocolTest : public ControllerTest {};

TEST_F(ProtocolTest, EveryControllerOpensOnOneAndClosesOnZero) {
    begin();
    struct Row {
        const char* name;
        par_Controller* c;
        int cgoal;
    };
    const Row rows[] = {
        {"touch", add<obj_P1TouchDevice>(), 1},
        {"keyboard", add<obj_P2Keyboard>(), -1},
        {"computer", add<obj_P2AI>(), -1},
        {"team-1 computer", add<obj_P1AI>(), 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.c->InputReady, 0) << r.name << ": closed at creation";
        EXPECT_EQ(r.c->Cgoal, r.cgoal) << r.name;
        EXPECT_EQ(r.c->team(), r.cgoal == 1 ? 1 : 2) << r.name;
        world().signal(*r.c, controllers::par_Controller::kSignalOpen);
        EXPECT_EQ(r.c->InputReady, 1) << r.name;
        world().signal(*r.c, 2);  // not a controller's signal
        world().signal(*r.c, 4);
        EXPECT_EQ(r.c->InputReady, 1) << r.name;
        world().signal(*r.c, controllers::par_Controller::kSignalClose);
        EXPECT_EQ(r.c->InputReady, 0) << r.name;
    }
    // The match addresses the parent kind: every controller of both teams at once.
    match::open_input(world());
    for (const Row& r : rows) EXPECT_EQ(r.c->InputReady, 1) << r.name;
    match::close_input(world());
    for (const Row& r : rows) EXPECT_EQ(r.c->InputReady, 0) << r.name;
}

TEST_F(ProtocolTest, AnActionReachesOnlyItsOwnTeam) {
    begin();
    auto* touch = add<obj_P1TouchDevice>();
    auto* keys = add<obj_P2Keyboard>();
    match::open_input(world());
    touch->send_action(Action::PassUp);
    EXPECT_EQ(state().P1Action, Action::PassUp);
    EXPECT_EQ(state().P2Action, Action::Nil);
    EXPECT_EQ(team1->heard, std::vector<Action>{Action::PassUp});
    EXPECT_TRUE(team2->heard.empty());
    EXPECT_EQ(touch->InputReady, 0);
    EXPECT_EQ(keys->InputReady, 1);

    send_to_team(world(), 2, Action::ShiftDown);
    EXPECT_EQ(state().P2Action, Action::ShiftDown);
    EXPECT_EQ(state().P1Action, Action::PassUp);  // an action slot keeps its value
    EXPECT_EQ(team2->heard, std::vector<Action>{Action::ShiftDown});
    EXPECT_EQ(team1->heard.size(), 1u);
    // The real players of team 2 carried it out; team 1's did not.
    give_ball(*player(1, 3));
    send_to_team(world(), 2, Action::ShiftDown);
    EXPECT_EQ(player(2, 4)->Shift, 2);
    EXPECT_EQ(player(1, 4)->Shift, 0);
}

// From an outermost row a pass toward its touchline would land on the
// passer's own row: it is not thrown, input stays open, and the carrier
// runs on with the ball. Every other pass goes.
TEST_F(ProtocolTest, APassThatWouldComeBackToItsPasserIsNotThrown) {
    struct Case {
        double row;
        Action action;
        bool thrown;
    };
    const Case cases[] = {
        {200, Action::PassUp, false},       {200, Action::SkipPassUp, false},    {200, Action::PassDown, true},
        {200, Action::SkipPassDown, true},  {230, Action::PassUp, false},     // a carrier a little off his row
        {400, Action::PassUp, true},        {400, Action::SkipPassUp, true},  // to the edge row, a teammate's
        {1200, Action::PassDown, false},    {1200, Action::SkipPassDown, false}, {1200, Action::PassUp, true},
        {1000, Action::SkipPassDown, true},
    };
    for (int team : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("team " + std::to_string(team) + " " + game::action_name(c.action) + " from " +
                         std::to_string(int(c.row)));
            begin();
            par_Controller* sender = team == 1 ? static_cast<par_Controller*>(add<obj_P1TouchDevice>())
                                               : static_cast<par_Controller*>(add<obj_P2Keyboard>());
            players::par_RugbyPlayer* passer = player(team, 3);
            put_player(*passer, 1800, c.row);
            passer->y = c.row;
            give_ball(*passer);
            match::open_input(world());
            EXPECT_EQ(sender->send_action(c.action), c.thrown);
            EXPECT_EQ(sender->InputReady, c.thrown ? 0 : 1);
            EXPECT_EQ((team == 1 ? team1->heard.size() : team2->heard.size()), c.thrown ? 1u : 0u);
            step(40);  // a pass leaves the hand in under a third of a second
            EXPECT_EQ(passer->HasBall == 1, !c.thrown);
        }
    }
}

// Whatever puts the pass in the team's slot, the passer does not throw it.
TEST_F(ProtocolTest, APassToOneselfInTheSlotStartsNoThrow) {
    begin();
    players::par_RugbyPlayer* passer = player(1, 3);
    put_player(*passer, 1800, 200);
    give_ball(*passer);
    state().P1Action = Action::SkipPassUp;
    signal_team(world(), 1);
    step(90);
    EXPECT_EQ(passer->HasBall, 1);
    EXPECT_EQ(state().InPossession, 1);
}

TEST_F(ProtocolTest, ClockCountsWholeMillisecondsOfFrames) {
    begin();
    const long f0 = world().frame();
    const double t0 = clock_ms(world());
    step(15);
    // 15 frames at 60 a second are exactly 250 ms, so equality can be asked for.
    EXPECT_EQ(clock_ms(world()) - t0, 250);
    step(1);
    // 16 frames are 266.67 ms, which a difference of whole milliseconds can only come near, as 267
    // does; hence the tolerance.
    EXPECT_NEAR(clock_ms(world()) - t0, 266.67, 0.5);
    EXPECT_EQ(world().frame(), f0 + 16);
}

}  // namespace
}  // namespace controllers_test
