// ai_timers_test.cpp - when the computer decides, kicks and stands.
//
// The computer runs alone in a frozen match: only it updates and counts its
// timers, while the state, the ball and the clock hold still, so every
// frame count below is the controller's own.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "controllers_fixture.h"
#include "match/field.h"
#include "runtime/mathx.h"

using game::Action;
using match::MatchState;

namespace controllers_test {
namespace {

using controllers::obj_P1AI;
using controllers::obj_P2AI;

// Measures, frame by frame, when a computer controller decides, sends an action and releases a
// planned kick. Each test starts a match, adds a controller, puts the ball and the match state
// where it wants them, and most then signal that input is open and step. A decision shows as input
// closing again; the actions sent are read from the listeners, which note each one with its frame.
// Order matters: teams and difficulty must be in the match state before the controller is created,
// since it takes its reaction and its easy setting then.
class AiTest : public ControllerTest {
protected:
    obj_P2AI* ai = nullptr;

    void set_up(int p2_team = 1) {
        begin(0, p2_team);
        ai = add<obj_P2AI>();
        freeze(*ai);
    }
    // Team `t` holds the ball in `st`, or nobody does.
    void situation(match::MatchState st, int holder_team) {
        // Position 3 of the holding side gets the ball. With 0, possession is cleared by hand, so
        // the controller is neither attacking nor defending.
        if (holder_team) give_ball(*player(holder_team, 3), st);
        else {
            state().InPossession = 0;
            state().MatchState = st;
        }
    }
    // Frames from the opening of input to the decision (input closes), or -1.
    long frames_to_decision(long max_frames = 200) {
        // The signal acts at once, without a step, so the frame noted next is the last one before
        // an update can see open input.
        world().signal(*ai, controllers::par_Controller::kSignalOpen);
        const long opened = frame();
        for (long i = 0; i < max_frames; ++i) {
            step();
            // Input closes at the decision itself, even when the action is heard later, as with a
            // delayed stand. Counting to the first action heard would give the wrong frame there.
            if (ai->InputReady == 0) return frame() - opened;
        }
        return -1;
    }
    // A delay shorter than one frame still takes one, so an expected count never falls to 0. At 60
    // frames a second, 0.15 s is 9 frames.
    int frames(double s) { return std::max(1, world().seconds(s)); }
};

TEST_F(AiTest, ReactionComesFromTheTeamAtCreation) {
    const struct {
        int team;
        double reaction;
    } rows[] = {{1, 0.15}, {0, 0.25}, {2, 0.3}, {20, 0.15}, {16, 0.3}};
    for (const auto& r : rows) {
        set_up(r.team);
        EXPECT_EQ(ai->Reaction, r.reaction) << "team " << r.team;
        state().P2TeamID = 5;  // later changes do not reach a running controller
        step();
        EXPECT_EQ(ai->Reaction, r.reaction);
    }
    // The team-1 computer plays as team 1's side.
    begin(4, 2);
    auto* p1 = add<obj_P1AI>();
    EXPECT_EQ(p1->Reaction, 0.15);
    EXPECT_EQ(p1->Cgoal, 1);
}

TEST_F(AiTest, EasyKeepsThePersonsOpponentOnTimeAndSlowsOnlyItsPlayers) {
    // Team 2 on Easy decides after its usual reaction both ways; what it
    // changes is how its players run.
    for (int holder : {1, 2}) {
        begin(0, 1);
        state().difficulty = game::kDifficultyEasy;
        ai = add<obj_P2AI>();
        freeze(*ai);
        EXPECT_TRUE(ai->easy);
        EXPECT_DOUBLE_EQ(ai->Reaction, 0.15);
        situation(MatchState::PlayOn, holder);
        EXPECT_EQ(frames_to_decision(), 1 + frames(0.15)) << "holder " << holder;
        EXPECT_DOUBLE_EQ(ai->pace, controllers::easy_pace(1));
        for (auto* p : world().all<players::obj_P2RugbyPlayer>()) EXPECT_DOUBLE_EQ(p->pace, ai->pace);
        for (auto* p : world().all<players::obj_P1RugbyPlayer>()) EXPECT_DOUBLE_EQ(p->pace, 1);
    }
    // The computer on team 1 (a demo) is nobody's opponent, and Normal is as designed.
    begin(0, 1);
    state().difficulty = game::kDifficultyEasy;
    EXPECT_FALSE(add<obj_P1AI>()->easy);
    state().difficulty = game::kDifficultyNormal;
    begin(0, 1);
    ai = add<obj_P2AI>();
    EXPECT_FALSE(ai->easy);
    EXPECT_DOUBLE_EQ(ai->pace, 1);
    step(2);
    for (auto* p : world().all<players::par_RugbyPlayer>()) EXPECT_DOUBLE_EQ(p->pace, 1);
}

TEST_F(AiTest, EasyDefenceNeverReadsThePersonsMoveAndAlwaysShowsItsOwn) {
    // The same draws against a hand-off and against no move at all: on
    // Normal a reactive side answers the hand-off with more charges, on Easy
    // it does not see it; and on Easy no defender holds back (Nil).
    struct Count {
        int nil = 0, charge = 0, standing = 0;
    };
    auto tally = [&](int difficulty, Action person) {
        begin(0, 9);  // New Zealand defend reactively
        state().difficulty = difficulty;
        ai = add<obj_P2AI>();
        freeze(*ai);
        situation(MatchState::PlayOn, 1);
        state().P1Action = person;
        world().random.seed_with(11);
        Count c;
        for (int i = 0; i < 400; ++i) {
            ai->InputReady = 1;
            const Action a = ai->defensive_ai();
            c.nil += a == Action::Nil;
            c.charge += a == Action::Charge;
            c.standing += a == Action::Standing;
        }
        return c;
    };
    const Count normal_hand = tally(game::kDifficultyNormal, Action::HandOff);
    const Count normal_none = tally(game::kDifficultyNormal, Action::Nil);
    EXPECT_GT(normal_hand.charge, normal_none.charge + 40) << "Normal reads the hand-off";
    EXPECT_GT(normal_none.nil, 40);

    const Count easy_hand = tally(game::kDifficultyEasy, Action::HandOff);
    const Count easy_none = tally(game::kDifficultyEasy, Action::Nil);
    EXPECT_EQ(easy_hand.charge, easy_none.charge) << "Easy never sees the person's move";
    EXPECT_EQ(easy_hand.standing, easy_none.standing);
    EXPECT_EQ(easy_hand.nil + easy_none.nil, 0);
    EXPECT_GT(easy_none.charge, 40);
    EXPECT_GT(easy_none.standing, 40);
}

TEST(AiEasy, EverySideRunsSlowerTheStrongerItIs) {
    // The first-round World sides are hardly slowed; the strongest the most.
    for (int t = 0; t <= 20; ++t) {
        EXPECT_GT(controllers::easy_pace(t), 0.7) << "team " << t;
        EXPECT_LT(controllers::easy_pace(t), 1) << "team " << t;
    }
    for (int weak : {2, 8, 14, 16})
        for (int strong : {1, 3, 5, 9, 12})
            EXPECT_GT(controllers::easy_pace(weak), controllers::easy_pace(strong)) << weak << " " << strong;
}

TEST(AiEasy, APlayerAtPartPaceDropsWholePixelsAndKeepsTheRest) {
    // 5 px steps at 0.8 pace: about one pixel held back a frame, each step
    // still whole, so 100 frames cover about 400 px; at full pace 500.
    for (double pace : {1.0, 0.8, 0.87})
        for (double dir : {1.0, -1.0}) {
            double owed = 0, covered = 0;
            for (int i = 0; i < 100; ++i) {
                const double step = players::par_RugbyPlayer::slowed(5 * dir, pace, owed);
                EXPECT_TRUE(step == 5 * dir || step == 4 * dir) << step;
                covered += step;
            }
            EXPECT_NEAR(covered, 500 * pace * dir, 1.0) << pace;
        }
    double owed = 0;
    EXPECT_EQ(players::par_RugbyPlayer::slowed(0, 0.5, owed), 0) << "standing still owes nothing";
    EXPECT_EQ(owed, 0);
}

struct ScheduleRow {
    match::MatchState state;
    int holder;  // team holding the ball, 0 none
    bool open;
    double factor;  // delay in reactions; < 0: no decision
};

TEST_F(AiTest, DecisionFallsDueAfterTheReactionOfItsState) {
    const ScheduleRow rows[] = {
        {MatchState::KickOff, 0, true, 2},       {MatchState::TackleReset, 2, true, 0.5},
        {MatchState::TackleReset, 1, true, 0.5}, {MatchState::PlayOn, 2, true, 1},
        {MatchState::PlayOn, 1, true, 1},        {MatchState::Conversion, 0, true, 1},
        {MatchState::PlayOn, 0, true, -1},       {MatchState::CatchPositions, 0, true, -1},
        {MatchState::Out, 1, true, -1},          {MatchState::Try, 2, true, -1},
        {MatchState::KnockOn, 1, true, -1},      {MatchState::KickOff, 0, false, -1},
    };
    // These teams react in 0.15, 0.25 and 0.3 s, so a fixed delay could not pass for one that
    // scales with the reaction.
    for (int team_id : {1, 0, 2}) {
        for (const ScheduleRow& r : rows) {
            set_up(team_id);
            situation(r.state, r.holder);
            const std::string where = std::string(match::state_name(r.state)) + " team " + std::to_string(team_id);
            if (!r.open) {
                // With input closed nothing may even be scheduled. 60 frames outlast the longest
                // delay in the table, 2 * 0.3 s or 36 frames.
                step(60);
                EXPECT_EQ(ai->Waiting, 0) << where;
                EXPECT_TRUE(team2->heard.empty()) << where;
                continue;
            }
            const long n = frames_to_decision(90);
            // Open input alone is not enough: in these situations no decision is scheduled, so
            // input is still open after all 90 frames.
            if (r.factor < 0) {
                EXPECT_EQ(n, -1) << where;
                EXPECT_EQ(ai->Waiting, 0) << where;
                EXPECT_EQ(ai->InputReady, 1) << where;
                continue;
            }
            // Scheduled at the first update after the opening, decided that many frames later.
            EXPECT_EQ(n, 1 + frames(r.factor * ai->Reaction)) << where;
            // Waiting must be cleared once the decision is made, or the next opening of input
            // could not schedule another.
            EXPECT_EQ(ai->Waiting, 0) << where;
        }
    }
}

TEST_F(AiTest, OneDecisionPerOpeningOfInput) {
    set_up();
    situation(MatchState::PlayOn, 2);
    ASSERT_GT(frames_to_decision(), 0);
    // Counted after the first decision, whatever it chose. The 120 frames that follow are far more
    // than team 1's reaction of 9, so a second decision would show.
    const size_t heard = team2->heard.size();
    step(120);
    EXPECT_EQ(ai->Waiting, 0);
    EXPECT_EQ(team2->heard.size(), heard);
}

// A placed kick takes two actions. The decision sends ShowMeter and gives the ball its angle and
// duration; the kick timer then runs for Duration seconds and sends PlacedKick.
TEST_F(AiTest, KickOffShowsTheMeterThenKicksAfterItsWindUp) {
    set_up();
    situation(MatchState::KickOff, 0);
    state().goal = -1;
    ASSERT_GT(frames_to_decision(), 0);
    EXPECT_EQ(team2->heard, std::vector<Action>{Action::ShowMeter});
    EXPECT_EQ(ball().InputAngle, ai->Angle);
    EXPECT_EQ(ball().InputDuration, ai->Duration);
    const long decided = frame();
    const long wait = frames(ai->Duration);
    // Stopping one frame short and then stepping once pins the kick to its exact frame; one frame
    // early or late fails.
    step(wait - 1);
    EXPECT_EQ(team2->heard.size(), 1u);
    step();
    EXPECT_EQ(team2->heard, (std::vector<Action>{Action::ShowMeter, Action::PlacedKick}));
    EXPECT_EQ(team2->frames.back() - decided, wait);
    EXPECT_EQ(state().P2Action, Action::PlacedKick);
}

TEST_F(AiTest, ConversionAimsAtTheLeftPosts) {
    set_up();
    situation(MatchState::Conversion, 0);
    state().goal = -1;
    ball().y = 3 * sp();
    ball().x = match::field_point(world(), match::FieldLine::x22L, ball().y);
    ASSERT_GT(frames_to_decision(), 0);
    EXPECT_EQ(team2->heard, std::vector<Action>{Action::ShowMeter});
    const double h = world().scene_height() / 2.0;
    const double aim = rt::point_direction(ball().x, ball().y, match::field_point(world(), match::FieldLine::xLGL, h),
                                           h);
    // Within the kick error of team 1 (AUS): 8 degrees.
    EXPECT_NEAR(rt::deg(ai->Angle), aim, 8 + 1e-9);
    EXPECT_GE(ai->Duration, 0.8);
    EXPECT_LE(ai->Duration, 1.0);
}

struct KickReleaseRow {
    match::MatchState state;
    std::optional<Action> heard;  // none: the planned kick lapses
};

TEST_F(AiTest, PlannedKickIsReleasedByTheStateAtThatMoment) {
    const KickReleaseRow rows[] = {
        {MatchState::KickOff, Action::PlacedKick},  {MatchState::Conversion, Action::PlacedKick},
        {MatchState::PlayOn, Action::Kick},         {MatchState::TackleReset, std::nullopt},
        {MatchState::CatchPositions, std::nullopt}, {MatchState::Out, std::nullopt},
        {MatchState::KnockOn, std::nullopt},
    };
    for (const KickReleaseRow& r : rows) {
        set_up();
        situation(r.state, 2);
        ai->Waiting = 1;  // nothing else gets scheduled meanwhile
        ai->InputReady = 1;
        ai->timer[obj_P2AI::kTimerKick] = 3;
        step(2);
        EXPECT_TRUE(team2->heard.empty()) << r.state;
        step();
        if (r.heard) {
            EXPECT_EQ(team2->heard, std::vector<Action>{*r.heard}) << r.state;
            EXPECT_EQ(state().P2Action, r.heard);
            EXPECT_EQ(ai->InputReady, 0) << r.state;
            EXPECT_EQ(ai->Waiting, r.state == MatchState::PlayOn ? 0 : 1) << r.state;
        } else {
            EXPECT_TRUE(team2->heard.empty()) << r.state;
            EXPECT_EQ(state().P2Action, Action::Nil);
            EXPECT_EQ(ai->InputReady, 1) << r.state;
        }
    }
}

// A defensive "Standing" is named at once and heard (1.1 - s * Reaction) s
// later, s between 0.5 and 1.2; every other defensive choice is heard at once.
TEST_F(AiTest, DelayedStandFallsWithinItsBounds) {
    for (int team_id : {1, 0, 2}) {
        set_up(team_id);
        situation(MatchState::PlayOn, 1);
        const double R = ai->Reaction;
        // The larger s gives the shorter delay, so 1.2 makes the lower bound. A reaction of 0.15
        // allows 0.92 to 1.025 s, one of 0.3 allows 0.74 to 0.95 s.
        const long lo = world().seconds(1.1 - 1.2 * R), hi = world().seconds(1.1 - 0.5 * R);
        int stands = 0, others = 0;
        // The choice varies between decisions, so input is reopened until 12 stands were seen,
        // with 200 decisions as the limit.
        for (int i = 0; i < 200 && stands < 12; ++i) {
            const size_t before = team2->heard.size();
            ASSERT_GT(frames_to_decision(), 0);
            const long decided = frame();
            // P2Action names the choice before the listener has heard it, which is how a delayed
            // stand is told from the rest.
            if (state().P2Action != Action::Standing) {
                ++others;
                ASSERT_EQ(team2->heard.size(), before + 1);
                EXPECT_EQ(team2->frames.back(), decided);
                continue;
            }
            ++stands;
            EXPECT_EQ(team2->heard.size(), before) << "a stand is not heard at once";
            // The loop runs a little past hi, so a stand that comes just too late is still heard
            // and fails on its delay, while one that never comes fails on the count instead of
            // hanging.
            for (int f = 0; f <= hi + 1 && team2->heard.size() == before; ++f) step();
            ASSERT_EQ(team2->heard.size(), before + 1) << "team " << team_id;
            EXPECT_EQ(team2->heard.back(), Action::Standing);
            const long delay = team2->frames.back() - decided;
            EXPECT_GE(delay, lo) << "team " << team_id;
            EXPECT_LE(delay, hi) << "team " << team_id;
        }
        EXPECT_GE(stands, 12) << "team " << team_id;
        EXPECT_GT(others, 0) << "team " << team_id;
    }
}

TEST_F(AiTest, DecisionDueAfterOpenPlayEndedSendsNil) {
    set_up();
    situation(MatchState::PlayOn, 2);
    // Any value but Nil would do: the Nil at the end must then have been written by the late
    // decision, not left over from the start.
    state().P2Action = Action::HandOff;
    world().signal(*ai, controllers::par_Controller::kSignalOpen);
    step();
    ASSERT_EQ(ai->Waiting, 1);
    // A tackle ends open play and closes input before the decision falls due.
    state().MatchState = MatchState::TackleReset;
    world().signal(*ai, controllers::par_Controller::kSignalClose);
    // Closing input does not cancel a scheduled decision. It still falls due, finds open play
    // gone, sends Nil and clears Waiting.
    step(60);
    EXPECT_EQ(team2->heard, std::vector<Action>{Action::Nil});
    EXPECT_EQ(state().P2Action, Action::Nil);
    EXPECT_EQ(ai->Waiting, 0);
}

// --- the same brain on team 1 ----------------------------------------------------

TEST_F(AiTest, SituationIsSeenFromTheControllersOwnSide) {
    begin(0, 1);
    auto* p2 = add<obj_P2AI>();
    auto* p1 = add<obj_P1AI>();
    freeze(*p2);
    const double W = world().scene_width(), H = world().scene_height();
    ball().x = 900;
    ball().y = H / 2;
    state().P1TeamScore = 7;
    state().P2TeamScore = 3;
    state().P1Action = Action::Blitz;
    state().P2Action = Action::Sidestep;
    hud()->index = 27;
    auto a = p2->ai_situation(*p2);
    auto b = p1->ai_situation(*p1);
    EXPECT_DOUBLE_EQ(a.GoalDistance, 900 / W);
    EXPECT_DOUBLE_EQ(b.GoalDistance, (W - 900) / W);
    EXPECT_EQ(a.ScoreDiff, -4);
    EXPECT_EQ(b.ScoreDiff, 4);
    EXPECT_EQ(a.LastAction, Action::Sidestep);
    EXPECT_EQ(a.OppAction, Action::Blitz);
    EXPECT_EQ(b.LastAction, Action::Blitz);
    EXPECT_EQ(b.OppAction, Action::Sidestep);
    EXPECT_DOUBLE_EQ(a.TimeLeft, 0.25);
    EXPECT_DOUBLE_EQ(a.aim_x, match::field_point(world(), match::FieldLine::xLGL, H / 2));
    EXPECT_DOUBLE_EQ(b.aim_x, match::field_point(world(), match::FieldLine::xRGL, H / 2));
    // The clock past its last face, and no clock at all.
    hud()->index = 36;
    EXPECT_DOUBLE_EQ(p2->ai_situation(*p2).TimeLeft, 0);
    world().destroy(hud());
    EXPECT_DOUBLE_EQ(p2->ai_situation(*p2).TimeLeft, 1);
}

TEST_F(AiTest, TeamOneComputerKicksOffTowardTheRight) {
    begin(0, 1);
    auto* p1 = add<obj_P1AI>();
    freeze(*p1);
    put_ball(world().scene_width() / 2.0, world().scene_height() / 2.0);
    state().MatchState = MatchState::KickOff;
    state().goal = 1;
    world().signal(*p1, controllers::par_Controller::kSignalOpen);
    step(1 + frames(2 * p1->Reaction));
    EXPECT_EQ(team1->heard, std::vector<Action>{Action::ShowMeter});
    EXPECT_TRUE(team2->heard.empty());
    EXPECT_EQ(state().P1Action, Action::ShowMeter);
    EXPECT_EQ(state().P2Action, Action::Nil);
    EXPECT_GT(std::cos(p1->Angle), 0.2);  // toward x = W, within 60 degrees of straight ahead
    step(frames(p1->Duration));
    EXPECT_EQ(team1->heard, (std::vector<Action>{Action::ShowMeter, Action::PlacedKick}));
}

}  // namespace
}  // namespace controllers_test
