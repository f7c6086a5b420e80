// Tackles: the outcome table, its effects on the match, and the guards.
#include <gtest/gtest.h>

#include "players_fixture.h"

using game::Action;
using match::MatchState;

namespace players_test {
namespace {

using players::TackleInput;
using players::TackleOutcome;
using O = TackleOutcome;

// --- the rule alone --------------------------------------------------------------

struct RuleCase {
    const char* name;
    TackleInput in;
    O want;
};

// Builds the carrier's half of the input. Tackling is fixed at 5, so ratings of 4, 5 and 6 fall
// just below, on and just above each limit.
TackleInput carrier_moves(bool hand_off, bool sidestep, double H, double B, double S) {
    TackleInput in;
    in.hand_off = hand_off;
    in.sidestep = sidestep;
    in.handling = H;
    in.breaking = B;
    in.sidestepping = S;
    in.tackling = 5;
    return in;
}
// Adds the tackler's half. The input is taken by value, so the caller's copy stays as it was and
// the calls can be nested inside a table row.
TackleInput with(TackleInput in, bool charge, bool standing, bool shoulder, bool behind = false) {
    in.charge = charge;
    in.standing = standing;
    in.shoulder = shoulder;
    in.from_behind = behind;
    return in;
}

// The rows on either side of a limit matter most, because the limits differ by tackler. With
// Tackling 5, a shoulder tackle holds at B 5 and breaks at B 6, while a plain tackler is already
// broken at B 5. When the shoulder holds against a hand-off, H 5 keeps the ball and H 4 knocks it
// on.
TEST(TackleRule, EveryRowOfTheTable) {
    // Tackling is 5 throughout; H, B, S are the carrier's ratings.
    const RuleCase cases[] = {
        {"charge beats nothing but a sidestep", with(carrier_moves(false, true, 9, 9, 1), true, false, false),
         O::Sidestep},
        {"charge vs hand-off jars the ball", with(carrier_moves(true, false, 9, 9, 9), true, false, false), O::KnockOn},
        {"charge, H equal T: knock-on", with(carrier_moves(false, false, 5, 0, 0), true, false, false), O::KnockOn},
        {"charge, H one more: tackle", with(carrier_moves(false, false, 6, 0, 0), true, false, false), O::Normal},
        {"charge: sidestep counts before hand-off", with(carrier_moves(true, true, 9, 9, 0), true, false, false),
         O::Sidestep},
        {"charge judged alone, whatever else is armed", with(carrier_moves(true, false, 9, 9, 9), true, true, true),
         O::KnockOn},
        {"shoulder vs hand-off, B > T: broken", with(carrier_moves(true, false, 0, 6, 0), false, false, true),
         O::Broken},
        {"shoulder vs hand-off, B equal T: not broken", with(carrier_moves(true, false, 5, 5, 0), false, false, true),
         O::Shoulder},
        {"shoulder vs hand-off, B <= T, H < T", with(carrier_moves(true, false, 4, 5, 0), false, false, true),
         O::ShoulderKnockOn},
        {"standing and shoulder judged as shoulder", with(carrier_moves(true, false, 5, 5, 0), false, true, true),
         O::Shoulder},
        {"shoulder vs sidestep, S >= T", with(carrier_moves(false, true, 0, 0, 5), false, false, true), O::Sidestep},
        {"standing never stops a hand-off", with(carrier_moves(true, false, 0, 0, 0), false, true, false), O::Broken},
        {"standing always stops a sidestep", with(carrier_moves(false, true, 9, 9, 9), false, true, false), O::Normal},
        {"plain tackler, hand-off, B equal T: broken", with(carrier_moves(true, false, 0, 5, 0), false, false, false),
         O::Broken},
        {"plain tackler, hand-off, B < T", with(carrier_moves(true, false, 9, 4, 9), false, false, false), O::Normal},
        {"hand-off counts before sidestep", with(carrier_moves(true, true, 0, 4, 9), false, false, false), O::Normal},
        {"plain tackler, sidestep, S equal T", with(carrier_moves(false, true, 0, 0, 5), false, false, false),
         O::Sidestep},
        {"plain tackler, sidestep, S < T", with(carrier_moves(false, true, 9, 9, 4), false, false, false), O::Normal},
        {"nothing armed", with(carrier_moves(false, false, 9, 9, 9), false, false, false), O::Normal},
        {"nothing armed against a standing tackler", with(carrier_moves(false, false, 9, 9, 9), false, true, false),
         O::Normal},
        // From behind: the sidestep and both knock-ons become plain tackles.
        {"behind: charge vs sidestep", with(carrier_moves(false, true, 9, 9, 9), true, false, false, true), O::Normal},
        {"behind: charge knock-on", with(carrier_moves(false, false, 5, 0, 0), true, false, false, true), O::Normal},
        {"behind: shoulder knock-on", with(carrier_moves(true, false, 4, 5, 0), false, false, true, true), O::Normal},
        {"behind: sidestep", with(carrier_moves(false, true, 0, 0, 9), false, false, false, true), O::Normal},
        {"behind: a broken tackle stands", with(carrier_moves(true, false, 0, 5, 0), false, false, false, true),
         O::Broken},
        {"behind: a shoulder tackle stands", with(carrier_moves(true, false, 5, 5, 0), false, false, true, true),
         O::Shoulder},
    };
    // Outcomes are compared by name so that a failure prints words instead of numbers. The
    // std::string on one side makes it a comparison of text, not of pointers.
    for (const RuleCase& c : cases)
        EXPECT_EQ(players::outcome_name(players::decide_tackle(c.in)), std::string(players::outcome_name(c.want)))
            << c.name;
}

// --- the whole contact, through the match ---------------------------------------------

struct ContactCase {
    const char* name;
    // Carrier.
    bool hand_off, sidestep;
    double H, B, S;
    // Tackler (Tackling 5).
    bool charge, standing, shoulder;
    bool behind;
    // Outcome.
    int carrier_anim, tackler_anim;
    match::MatchState state;
    // The count after the contact, which starts from 2: 3 for a completed tackle, still 2 when the
    // carrier gets away, and 0 after a knock-on.
    int tackle_count;
    int text_row;  // -1: no floating text
    int disappointments, applause;
    int line_break;
};

// Adds nothing to the fixture; it gives the table a suite name of its own.
class ContactTable : public PlayersTest {};

TEST_F(ContactTable, OutcomesStartTheirTimelinesAndChangeTheMatch) {
    const ContactCase cases[] = {
        {"normal", false, false, 9, 9, 9, false, false, false, false, 16, 12, MatchState::TackleReset, 3, 63, 0, 0, 0},
        {"shoulder", true, false, 5, 5, 0, false, false, true, false, 16, 13, MatchState::TackleReset, 3, 63, 0, 0, 0},
        {"knock-on", false, false, 5, 0, 0, true, false, false, false, 17, 15, MatchState::KnockOn, 0, 60, 2, 0, 0},
        {"shoulder knock-on", true, false, 4, 5, 0, false, false, true, false, 17, 14, MatchState::KnockOn, 0, 60, 2, 0,
         0},
        {"broken", true, false, 0, 0, 0, false, true, false, false, 19, 18, MatchState::PlayOn, 2, 62, 0, 1, 1},
        {"sidestep", false, true, 0, 0, 5, false, false, false, false, 20, 12, MatchState::PlayOn, 2, 61, 0, 0, 1},
        {"sidestep from behind", false, true, 0, 0, 9, false, false, false, true, 16, 12, MatchState::TackleReset, 3,
         63, 0, 0, 0},
        {"knock-on from behind", false, false, 5, 0, 0, true, false, false, true, 16, 12, MatchState::TackleReset, 3,
         63, 0, 0, 0},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once per test, not once per row, so each row calls it again to
        // start from a new match. Without it, the animations and counts of one contact would carry
        // into the next.
        SetUp();
        // Starting from 2 keeps the three possible results apart: counted (3), left alone (2) and
        // cleared (0). From 0, the last two would look the same.
        state().TackleCount = 2;
        // The sign of the offset chooses the side the tackler comes from; the TackleSign check
        // below confirms it, 1 from behind and -1 from the front.
        auto [carrier, tackler] = contact_pair(c.behind ? -20 : 20);
        carrier->HandOff = c.hand_off;
        carrier->Sidestep = c.sidestep;
        carrier->Handling = c.H;
        carrier->Breaking = c.B;
        carrier->Sidestepping = c.S;
        tackler->Tackling = 5;
        tackler->Charge = c.charge;
        tackler->Standing = c.standing;
        tackler->Shoulder = c.shoulder;
        // Sounds are counted from the frame about to be stepped, which leaves out those of the
        // set-up.
        const long from = frame() + 1;
        // The probe keeps running totals, so the check further down needs the value from just
        // before the contact.
        const int closed = probe->closed;

        step();

        EXPECT_EQ(state().TackleSign, c.behind ? 1 : -1);
        // The animation field holds what was asked for and running holds the timeline in progress.
        // Checking both shows that the request was taken up within the single step.
        EXPECT_EQ(carrier->animation, c.carrier_anim);
        EXPECT_EQ(tackler->animation, c.tackler_anim);
        EXPECT_EQ(carrier->running, c.carrier_anim) << "the timeline starts in the same frame";
        EXPECT_EQ(tackler->running, c.tackler_anim);
        EXPECT_EQ(state().MatchState, c.state);
        EXPECT_EQ(state().TackleCount, c.tackle_count);
        std::string want_text = state().text(c.text_row);
        // Row 63 is the one text followed by the count, so the normal tackle expects that text
        // plus " 3".
        if (c.text_row == 63) want_text += " " + std::to_string(c.tackle_count);
        EXPECT_EQ(floating(), want_text);
        EXPECT_EQ(count_sound(from, "snd_stadium_disappointment"), c.disappointments);
        EXPECT_EQ(count_sound(from, "snd_stadium_applause"), c.applause);
        EXPECT_EQ(state().LineBreak, c.line_break);
        // TackleReset and KnockOn both stop play and must close input exactly once; a broken or
        // sidestepped tackle must leave it open.
        const bool stops_play = c.state != MatchState::PlayOn;
        EXPECT_EQ(probe->closed - closed, stops_play ? 1 : 0) << "a stop closes every controller's input";
    }
}

TEST_F(PlayersTest, ATackleMarksOffsideDefendersAndClearsTheirHolds) {
    auto [carrier, tackler] = contact_pair(20);
    // A second defender, a team-2 player within 3.5 spacings of the ball.
    par_RugbyPlayer* near = world().create<players::obj_P2RugbyPlayer>(carrier->x + 300, 0);
    near->Position = 2;
    // 300 pixels from the ball is inside 3.5 spacings, which come to 350 at 100 pixels a spacing.
    put_player(*near, carrier->x + 300, 400);
    // Gives him a hold to lose, so that the zero expected after the tackle means something.
    near->Standing = 1;
    step();
    ASSERT_EQ(state().MatchState, MatchState::TackleReset);
    EXPECT_EQ(near->Offside, 1);
    EXPECT_EQ(near->Standing, 0);
    EXPECT_EQ(carrier->Offside, 0) << "the carrier is never offside";
}

TEST_F(PlayersTest, TacklesOneToFiveShowTheCount) {
    // Counts of 0 to 4 before the contact give 1 to 5 after it. A count of 5 is left out because
    // the next tackle then turns the ball over.
    for (int before = 0; before < 5; ++before) {
        SetUp();
        state().TackleCount = before;
        auto [carrier, tackler] = contact_pair(20);
        step();
        EXPECT_EQ(state().TackleCount, before + 1);
        EXPECT_EQ(floating(), state().text(63) + " " + std::to_string(before + 1));
        // Up to the fifth tackle the attacking direction and the ball both stay with the carrier's
        // side.
        EXPECT_EQ(state().goal, 1);
        EXPECT_EQ(carrier->HasBall, 1);
    }
}

TEST_F(PlayersTest, TheSixthTackleHandsTheBallToTheTacklers) {
    // Five tackles are already counted, so the contact below is the sixth.
    state().TackleCount = 5;
    auto [carrier, tackler] = contact_pair(20);
    step();
    EXPECT_EQ(state().MatchState, MatchState::TackleReset);
    EXPECT_EQ(state().TackleCount, 0);
    // The turnover shows in three places that must agree: the direction flips from 1 to -1, the
    // carrier loses the ball and the tackler has it.
    EXPECT_EQ(state().goal, -1);
    EXPECT_EQ(carrier->HasBall, 0);
    EXPECT_EQ(tackler->HasBall, 1);
    EXPECT_EQ(floating(), "") << "no count is shown for the sixth";
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->SixTackles, 1);
    EXPECT_EQ(hud()->timer[match::obj_HUD::kTimerSixTackles], world().seconds(1));

    // The tackled player lets go at moment 6 and is free at once; the ball's
    // restart (1 s) then resumes play for the new side.
    const int opened = probe->opened;
    // The contact frame starts the tackled timeline; one more frame lets it take the player over,
    // which shows as MoveToPosition 0.
    step();
    ASSERT_EQ(carrier->MoveToPosition, 0) << "tl_tackled owns him";
    // The wait is capped at 200 frames, so a player who is never freed fails the test instead of
    // hanging it.
    bool freed = step_until([&] { return carrier->MoveToPosition == 1; }, 200);
    ASSERT_TRUE(freed);
    EXPECT_NE(carrier->running, players::kAnimTackled);
    // The restart clock still running proves that he was freed before play resumed, not by it.
    EXPECT_GT(ball().timer[match::obj_Ball::kTimerRestart], 0);
    EXPECT_EQ(probe->opened, opened) << "the tackled player does not reopen input after a turnover";
    // One full second plus a frame outlasts whatever is left of the restart clock.
    step(world().seconds(1) + 1);
    EXPECT_EQ(state().InPossession, 1);
    EXPECT_GT(probe->opened, opened);
    // The fixture name is needed because the local carrier from the structured binding hides the
    // method of the same name.
    ASSERT_NE(MatchFixture::carrier(), nullptr);
    EXPECT_EQ(MatchFixture::carrier()->team(), 2);
}

TEST_F(PlayersTest, AnOffsideDefenderNeverTackles) {
    auto [carrier, tackler] = contact_pair(10);
    tackler->Offside = 1;
    tackler->OnsideX = carrier->x + 3000;  // far ahead: he keeps running with the carrier
    // Equal speeds keep the two together for the whole loop.
    tackler->MaxSpeed = carrier->MaxSpeed = 300;
    for (int i = 0; i < 60; ++i) {
        step();
        // The overlap is asserted in every frame; otherwise the absence of a tackle could simply
        // mean that the two had drifted apart.
        ASSERT_TRUE(tackler->overlaps(*carrier)) << "frame " << i;
        ASSERT_EQ(state().MatchState, MatchState::PlayOn) << "frame " << i;
    }
    // Nothing but the flag changes here, so the tackle in the next frame shows that Offside was
    // what held it back.
    tackler->Offside = 0;
    step();
    EXPECT_EQ(state().MatchState, MatchState::TackleReset);
}

TEST_F(PlayersTest, TeamMatesNeverTackle) {
    par_RugbyPlayer* c = player(1, 3);
    par_RugbyPlayer* mate = player(1, 4);
    // With everyone else removed, no opponent can make a tackle during the 30 frames and blur the
    // result.
    keep_only({c, mate});
    put_player(*c, 1800, 600);
    put_player(*mate, 1810, 600);
    give_ball(*c);
    step(30);
    EXPECT_EQ(state().MatchState, MatchState::PlayOn);
    EXPECT_EQ(c->HasBall, 1);
    EXPECT_EQ(state().TackleCount, 0);
}

TEST_F(PlayersTest, ACarrierMidPassCannotBeTackled) {
    auto [carrier, tackler] = contact_pair(10);
    tackler->Standing = 1;  // holds his x, so he stays on the carrier
    send(1, Action::PassUp);
    // The loop steps kPassRelease + 2 frames, the number a pass takes from signal to release, so
    // contact is tested right up to the frame in which the ball leaves.
    for (int i = 0; i <= players::kPassRelease + 1; ++i) {
        step();
        ASSERT_EQ(state().MatchState, MatchState::PlayOn) << "frame " << i;
        ASSERT_EQ(carrier->animation, players::kAnimPassUp);
    }
    EXPECT_EQ(state().InPossession, 0) << "the pass went";
    EXPECT_EQ(state().TackleCount, 0);
}

TEST_F(PlayersTest, ABrokenOrSidesteppedTackleIsNotResolvedTwice) {
    auto [carrier, tackler] = contact_pair(10);
    carrier->HandOff = 1;
    // A standing tackler never stops a hand-off, so the first contact is sure to be a broken
    // tackle whatever the ratings.
    tackler->Standing = 1;
    step();
    ASSERT_EQ(carrier->animation, players::kAnimHandOff);
    // The two break counters are summed, so the check holds whichever of them the first contact
    // raised.
    const int breaks = state().LineBreak + state().SecondBreak;
    // They overlap for a while longer: the hand-off timeline shields him.
    step(5);
    EXPECT_EQ(state().LineBreak + state().SecondBreak, breaks);
    EXPECT_EQ(state().MatchState, MatchState::PlayOn);
}

}  // namespace
}  // namespace players_test
