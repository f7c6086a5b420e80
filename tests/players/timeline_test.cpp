// Timelines: release moments, the wind-up's length, and every action
// timeline handing the player back.
#include <gtest/gtest.h>

#include <functional>

#include "players_fixture.h"

using game::Action;
using match::MatchState;

namespace players_test {
namespace {

using players::par_RugbyPlayer;

class Timelines : public PlayersTest {
public:
    // Removes all other players before giving him the ball, so nobody can tackle him, catch the
    // ball or take a signal while a timeline is being timed.
    par_RugbyPlayer* carrier_alone(double x = 1800, double row = 600) {
        par_RugbyPlayer* c = player(1, 3);
        keep_only({c});
        put_player(*c, x, row);
        give_ball(*c);
        return c;
    }
    // Frames stepped until the ball leaves the hand (-1 if it never does).
    int frames_until_release(int limit) {
        // Counts from 1, so the result includes the frame in which the ball leaves. The caller
        // must make sure that somebody is in possession first, or the answer is 1 whatever
        // happens.
        for (int i = 1; i <= limit; ++i) {
            step();
            if (!state().InPossession) return i;
        }
        return -1;
    }
};

TEST(TimelineShape, KickWindUpLastsMoreThanOneAndLessThanOnePointOneSeconds) {
    const rt::Timeline& tl = players::tl_kicking();
    // An assertion that stops the test, because front and back below must not be called on an
    // empty list.
    ASSERT_EQ(tl.moments.size(), 7u);
    // Measures from the first moment to the last at 60 frames a second; the 60.0 keeps the
    // division from dropping the fraction.
    const double seconds = (tl.moments.back().frame - tl.moments.front().frame) / 60.0;
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 1.1);
}

TEST(TimelineShape, PassesReleaseAtTheirThirdMoment) {
    for (const rt::Timeline* tl : {&players::tl_pass_up(), &players::tl_pass_down(), &players::tl_pass_back()}) {
        SCOPED_TRACE(tl->name);
        // Guards the index 2 used on the next line.
        ASSERT_GE(tl->moments.size(), 3u);
        EXPECT_EQ(tl->moments[2].frame, players::kPassRelease);
    }
    // Every number from 0 up to the count must have a timeline, while numbers outside the range
    // give null, as the two checks after the loop show.
    for (int n = 0; n < players::kPlayerAnimations; ++n) ASSERT_NE(players::player_timeline(n), nullptr) << n;
    EXPECT_EQ(players::player_timeline(21), nullptr);
    EXPECT_EQ(players::player_timeline(-1), nullptr);
}

TEST_F(Timelines, APassLeavesTheHandAtMomentTwo) {
    struct Case {
        Action action;
        int anim;
        // Pixels between the passer's row, 600, and the row aimed at. A skip pass goes twice as
        // far, so SkipPassUp ends at 600 - 400 = 200.
        double row_change;
    };
    const Case cases[] = {
        {Action::PassUp, players::kAnimPassUp, -200},     {Action::PassDown, players::kAnimPassDown, 200},
        {Action::SkipPassUp, players::kAnimPassUp, -400}, {Action::SkipPassDown, players::kAnimPassDown, 400},
        {Action::PassBack, players::kAnimPassBack, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        par_RugbyPlayer* p = carrier_alone();
        send(1, c.action);
        // Checked before any step: the signal sets the requested animation at once, though its
        // timeline has yet to start.
        EXPECT_EQ(p->animation, c.anim);
        // Sent between frames: the next frame's end update starts the timeline
        // and its moment 0 runs the frame after.
        EXPECT_EQ(frames_until_release(60), players::kPassRelease + 2);
        EXPECT_EQ(ball().TargetY, 600 + c.row_change);
        EXPECT_EQ(count_sound(0, "snd_pass"), c.anim == players::kAnimPassBack ? 0 : 1);
    }
}

TEST_F(Timelines, APassCutShortBeforeMomentTwoNeverReleases) {
    struct Case {
        const char* name;
        // Takes the fixture as well as the player, since one row interrupts through a team signal
        // and the other asks the player directly.
        std::function<void(Timelines&, par_RugbyPlayer&)> interrupt;
    };
    const Case cases[] = {
        {"hand-off armed", [](Timelines& t, par_RugbyPlayer&) { t.send(1, Action::HandOff); }},
        {"another animation", [](Timelines&, par_RugbyPlayer& p) { p.request_animation(players::kAnimGather); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        par_RugbyPlayer* p = carrier_alone();
        send(1, Action::PassUp);
        // An undisturbed pass leaves on frame kPassRelease + 2, so stopping here puts the
        // interruption three frames ahead of the release.
        step(players::kPassRelease - 1);
        c.interrupt(*this, *p);
        // Runs well past the point where the pass would have gone, so a release that was merely
        // delayed would show too.
        step(60);
        EXPECT_EQ(state().InPossession, 1);
        EXPECT_EQ(p->HasBall, 1);
    }
}

TEST_F(Timelines, AWindUpLeftAloneEndsInADropKickBeforeOnePointOneSeconds) {
    par_RugbyPlayer* p = carrier_alone();
    send(1, Action::Kicking);
    // The first frame stepped is the one the signal arrives in.
    const int after_signal = frames_until_release(120) - 1;
    // The wind-up runs its full length, the drop kick's timeline takes two frames to get going,
    // and the ball leaves at that timeline's release moment. It comes to 64 frames after the
    // signal, between the 60 and 66 that the next two checks allow.
    EXPECT_EQ(after_signal, players::kKickingLength + 2 + players::kDropKickRelease);
    EXPECT_LT(after_signal, world().seconds(1.1)) << "a Kick sent 1.1 s after the wind-up must find the ball gone";
    EXPECT_GT(after_signal, world().seconds(1.0));
    // Nobody sent DropKick; the wind-up's timeline changed the action itself when it ran out.
    EXPECT_EQ(state().P1Action, Action::DropKick);
    EXPECT_EQ(state().MatchState, MatchState::CatchPositions);
    // The ball carries the kicker's own rating into the flight.
    EXPECT_EQ(ball().Kicking, p->Kicking);
    EXPECT_EQ(ball().GoalKick, 1);
    // The late "Kick" changes nothing now.
    send(1, Action::Kick);
    EXPECT_NE(p->animation, players::kAnimKick);
    step(10);
    EXPECT_EQ(floating(), state().text(players::kTextDropKick));
}

// Sends "Kick" to team 1 from the timer phase, as the computer does.
struct obj_KickLater : rt::Entity {
    RT_KIND(obj_KickLater, rt::Entity)
    void on_timer(int) override {
        // The action goes into the match state before the signal goes out, because the signal
        // carries just the number 1 and does not say which action is meant.
        game::state_of(*this).P1Action = Action::Kick;
        world->signal_all<players::obj_P1RugbyPlayer>(1);
    }
};

TEST_F(Timelines, AKickArrivingAsTheDropKickLeavesDoesNotKickTheBallAgain) {
    par_RugbyPlayer* p = carrier_alone();
    send(1, Action::Kicking);
    // The drop kick leaves in the timeline phase of the 65th frame; this
    // "Kick" comes in that frame's timer phase, just before it.
    world().create<obj_KickLater>(0, 0)->timer[0] = players::kKickingLength + 4;
    // Pins the release to that frame. If the timing moved, the Kick would no longer coincide with
    // it and the checks below would prove nothing.
    ASSERT_EQ(frames_until_release(120), players::kKickingLength + 4);
    EXPECT_EQ(p->animation, players::kAnimKick) << "the late Kick was taken in";
    const double tx = ball().TargetX, ty = ball().TargetY;
    // Time enough for the kick's own timeline to reach its release, where a second kick would
    // change the ball's target.
    step(30);
    EXPECT_EQ(ball().TargetX, tx) << "the flying ball is not kicked a second time";
    EXPECT_EQ(ball().TargetY, ty);
    EXPECT_EQ(count_sound(0, "snd_kick"), 1);
}

TEST_F(Timelines, AKickWithinOneSecondOfTheWindUpIsAKickFromHand) {
    par_RugbyPlayer* p = carrier_alone();
    send(1, Action::Kicking);
    // 60 frames in, the wind-up is still running, since an undisturbed drop kick leaves in the
    // 65th.
    step(world().seconds(1.0));
    ASSERT_EQ(state().InPossession, 1);
    send(1, Action::Kick);
    ASSERT_EQ(p->animation, players::kAnimKick);
    // Counted afresh from the Kick signal, so the wait covers the kick's timeline alone.
    const int frames = frames_until_release(30);
    EXPECT_GT(frames, 0);
    // The action is still Kick, which shows that the wind-up did not go on to its drop kick.
    EXPECT_EQ(state().P1Action, Action::Kick);
    EXPECT_EQ(state().MatchState, MatchState::CatchPositions);
    EXPECT_EQ(p->running, players::kAnimKick);
}

TEST_F(Timelines, AKickStartedOnAFreePlayerIsCutShortBeforeTheRelease) {
    par_RugbyPlayer* p = carrier_alone();
    // There is no wind-up before this Kick, so the player is still free to move. His ordinary
    // running takes over from the kick before its release, and he keeps the ball.
    send(1, Action::Kick);
    step(60);
    EXPECT_EQ(state().InPossession, 1);
    EXPECT_EQ(p->MoveToPosition, 1);
    EXPECT_EQ(p->running, players::kAnimRun);
}

struct HandBackCase {
    int anim;
    match::MatchState state;
    bool with_ball;
    // Position 0 is used for the placed kick, position 3 for all the other rows.
    int position;
    int opens;          // times the controllers are opened
    bool opens_at_end;  // ... in the frame that hands him back
};

TEST_F(Timelines, EveryActionTimelineHandsThePlayerBack) {
    const HandBackCase cases[] = {
        {players::kAnimTry, MatchState::PlayOn, true, 3, 0, false},
        {players::kAnimPassUp, MatchState::PlayOn, true, 3, 0, false},
        {players::kAnimPassDown, MatchState::PlayOn, true, 3, 0, false},
        {players::kAnimPassBack, MatchState::PlayOn, true, 3, 0, false},
        {players::kAnimPlacedKick, MatchState::KickOff, false, 0, 0, false},
        {players::kAnimKicking, MatchState::PlayOn, true, 3, 1, false},  // hands over to the drop kick
        {players::kAnimCatch, MatchState::PlayOn, true, 3, 0, false},
        {players::kAnimGather, MatchState::PlayOn, false, 3, 0, false},
        {players::kAnimTackling, MatchState::TackleReset, false, 3, 0, false},
        {players::kAnimShoulderTackling, MatchState::TackleReset, false, 3, 0, false},
        {players::kAnimShoulderKnockOn, MatchState::KnockOn, false, 3, 1, true},
        {players::kAnimKnockOnTackling, MatchState::KnockOn, false, 3, 1, true},
        {players::kAnimTackled, MatchState::TackleReset, true, 3, 1, true},
        {players::kAnimKnockOn, MatchState::KnockOn, true, 3, 0, false},
        {players::kAnimTackleBroken, MatchState::PlayOn, false, 3, 0, false},
        {players::kAnimHandOff, MatchState::PlayOn, true, 3, 1, true},
        {players::kAnimSidestep, MatchState::PlayOn, true, 3, 1, true},
    };
    for (const HandBackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "animation " << c.anim);
        SetUp();
        par_RugbyPlayer* p = player(1, c.position);
        keep_only({p});
        put_player(*p, 1800, 600);
        if (c.with_ball) give_ball(*p, c.state);
        else state().MatchState = c.state;
        if (c.position == 0) step();  // stands in his kick-off place
        p->request_animation(c.anim);

        // He is free before the timeline starts, so waiting for MoveToPosition 1 alone would end
        // at once. The loop first has to see him taken (0) and then given back (1).
        bool taken = false, back = false;
        int opens = 0;
        bool opened_at_end = false;
        for (int i = 0; i < 300 && !back; ++i) {
            // The total is read around each step, so that an opening can be tied to the very frame
            // that hands him back.
            const int before = probe->opened;
            step();
            const int opened_now = probe->opened - before;
            opens += opened_now;
            if (p->MoveToPosition == 0) taken = true;
            if (taken && p->MoveToPosition == 1) {
                back = true;
                opened_at_end = opened_now > 0;
            }
        }
        EXPECT_TRUE(taken) << "the timeline takes the player over";
        ASSERT_TRUE(back) << "the timeline hands the player back";
        EXPECT_TRUE(p->running == players::kAnimStand || p->running == players::kAnimRun)
            << "free again he stands or runs, running " << p->running;
        // Opens that come from the ball (a kick-off whistle, a catch) are not
        // the timeline's; none of these set-ups produce one.
        EXPECT_EQ(opens, c.opens);
        // Checked one way only: rows marked false are held to their number of openings, not to
        // when these happen.
        if (c.opens_at_end) {
            EXPECT_TRUE(opened_at_end);
        }
    }
}

TEST_F(Timelines, AKnockOnTacklerWinsTheBallAfterTheCarrierLosesIt) {
    auto [carrier, tackler] = contact_pair(20);
    // A charge with Handling 1 against Tackling 9 is a knock-on, as the carrier must rate above
    // the tackler to keep the ball.
    tackler->Charge = 1;
    carrier->Handling = 1;
    tackler->Tackling = 9;
    step();
    ASSERT_EQ(state().MatchState, MatchState::KnockOn);
    step();  // tl_knock_on moment 0: the ball goes forward, possession turns
    // Possession is empty for now: the carrier has lost the ball and the tackler gets it later,
    // from his own timeline.
    EXPECT_EQ(state().InPossession, 0);
    EXPECT_EQ(state().goal, -1);
    EXPECT_EQ(carrier->HasBall, 0);
    EXPECT_EQ(state().P1Action, Action::KnockOn);
    bool won = step_until([&] { return tackler->HasBall == 1; }, 120);
    ASSERT_TRUE(won);
    EXPECT_EQ(state().InPossession, 1);
    EXPECT_EQ(state().MatchState, MatchState::TackleReset);
    EXPECT_EQ(ball().x, tackler->x);
    EXPECT_EQ(ball().y, tackler->y);
}

TEST_F(Timelines, TheRunAndStandPosesFollowWhatThePlayerIsDoing) {
    struct Case {
        const char* name;
        bool ball, hand_off, charge, standing;
        // The frame shown at each of the first four moments of the run timeline. Handing off
        // shares its poses with carrying the ball, so smoke is what tells those two rows apart.
        int want[4];
    };
    const Case cases[] = {
        {"with the ball", true, false, false, false, {20, 21, 20, 19}},
        {"charging", false, false, true, false, {5, 6, 7, 8}},
        {"holding his ground on his row", false, false, false, true, {0, 0, 0, 0}},
        {"running", false, false, false, false, {1, 2, 3, 4}},
        {"handing off", true, true, false, false, {20, 21, 20, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        par_RugbyPlayer* p = player(1, 3);
        keep_only({p});
        put_player(*p, 1800, 600);
        if (c.ball) give_ball(*p);
        state().MatchState = MatchState::StartChallenge;  // targets left as set
        // 800 pixels ahead of him, far enough to keep him running while the four moments are
        // checked.
        p->TargetX = 2600;
        p->HandOff = c.hand_off;
        p->Charge = c.charge;
        p->ChargeTargetX = 3000;
        p->Standing = c.standing;
        step();
        ASSERT_EQ(p->running, players::kAnimRun);
        const auto& tl = players::tl_run();
        int smoke = 0;
        for (int m = 0; m < 4; ++m) {
            const int before = world().count<effects::vfx_Smoke>();
            // Step to the frame whose timeline phase runs moment m.
            while (p->timeline_position != tl.moments[m].frame) step();
            step();
            smoke += world().count<effects::vfx_Smoke>() - before;
            EXPECT_EQ(int(p->frame), c.want[m]) << "moment " << m;
        }
        EXPECT_EQ(smoke > 0, c.hand_off) << "a hand-off run throws up smoke";
    }
    // Standing: 18 with the ball, 0 without.
    SetUp();
    par_RugbyPlayer* p = player(1, 3);
    keep_only({p});
    put_player(*p, 1800, 600);
    // At a tackle reset the carrier holds his place, which brings up the standing timeline instead
    // of the run.
    give_ball(*p, MatchState::TackleReset);
    step(2);
    EXPECT_EQ(p->running, players::kAnimStand);
    EXPECT_EQ(int(p->frame), 18);
}

TEST_F(Timelines, ATackledCarrierFallingRaisesDust) {
    par_RugbyPlayer* p = carrier_alone();
    state().MatchState = MatchState::TackleReset;
    p->request_animation(players::kAnimTackled);
    int dust = 0;
    for (int i = 0; i < 40; ++i) {
        const int before = world().count<effects::vfx_Smoke>();
        const int frame_before = int(p->frame);
        step();
        // Dust is recognised by its size, a net rise of at least four smoke entities within one
        // frame. The pose from before the step, 13 or 14, ties the burst to the fall.
        if (world().count<effects::vfx_Smoke>() - before >= 4) {
            ++dust;
            EXPECT_TRUE(frame_before == 13 || frame_before == 14) << frame_before;
        }
    }
    EXPECT_GE(dust, 1);
}

}  // namespace
}  // namespace players_test
