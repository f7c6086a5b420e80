// ai_decision_test.cpp - what the computer may choose, table by table.
//
// Each case fixes a situation and draws many decisions with a fixed seed;
// the set of names that come out must be exactly the candidates its table
// lists, no more (a name the rules cannot give) and no fewer (a candidate
// lost).
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controllers/ai.h"
#include "runtime/mathx.h"
#include "runtime/random.h"
#include "table_names.h"

// Hand-laid as tables (a step, a row, an outline a line): clang-format would
// break each one over many lines.
// clang-format off

using game::Action;
using match::MatchState;

namespace controllers_test {
namespace {

using controllers::AiDecision;
using controllers::AiSituation;
using controllers::AiTeam;
using controllers::AttackStyle;
using controllers::DefenceStyle;
using Names = std::set<Action>;

// Checks attack_decision and defence_decision by sampling: a test fills an AiSituation, draws many
// decisions from a seeded generator and compares the actions, or their shares, with what the rules
// allow. base() gives the neutral situation that a row changes in a few fields, and team() the
// side that decides. Row tables cover play the ball, open play and defence; kicks, whose wind-up
// and direction are drawn as well, are checked against ranges. sp is the unit of the pitch lanes:
// 9 sp is y = 900.
constexpr double sp = 100;
// Enough draws that a rare candidate is hardly missed by luck: one with a share of 0.5 in 7 is
// expected about 214 times.
constexpr int kDraws = 3000;

// The ball lies in the middle of the 3600 by 1400 pitch, at 7 sp, and Cgoal -1 plays toward x = 0.
// Fields not set here, such as TackleCount or TimeLeft, keep the defaults of AiSituation, and rows
// that leave them alone rely on those.
AiSituation base(match::MatchState state) {
    AiSituation s;
    s.MatchState = state;
    s.InputReady = 1;
    s.InPossession = 1;
    s.Cgoal = -1;
    s.W = 3600;
    s.H = 1400;
    s.sp = sp;
    s.ball_x = 1800;
    s.ball_y = 700;
    s.GoalDistance = 0.5;
    s.LastAction = Action::Nil;
    s.OppAction = Action::Nil;
    s.aim_x = 400;
    s.aim_y = 700;
    return s;
}

// Reaction, KickError, DropGoalRange and the styles; the ranges are the two in use.
AiTeam team(double dgr, AttackStyle a = AttackStyle::Sidestep, DefenceStyle d = DefenceStyle::None) {
    // The 8 is the kick error in degrees; it gives the band from 172 to 188 in the drop kick rows.
    return {0.25, 8, dgr, a, d};
}

// One generator runs through all the draws; seeding it inside the loop would repeat the first
// decision 3000 times and lose the others.
Names attack_names(const AiSituation& s, const AiTeam& t, uint64_t seed = 11) {
    rt::Random r(seed);
    Names out;
    for (int i = 0; i < kDraws; ++i) out.insert(controllers::attack_decision(s, t, r).action);
    return out;
}

Names defence_names(const AiSituation& s, const AiTeam& t, uint64_t seed = 11) {
    rt::Random r(seed);
    Names out;
    for (int i = 0; i < kDraws; ++i) out.insert(controllers::defence_decision(s, t, r));
    return out;
}

// --- play the ball ("TackleReset") -------------------------------------------

struct ResetRow {
    const char* name;
    // Distance from the top touchline in sp; it picks the lane and with it the passes on offer.
    double y_sp;
    double goal_distance;
    int tackles;
    // 0 means time is up; even 0.03 still counts as time left.
    double time_left;
    // Positive when the side that decides is leading.
    int score_diff;
    // The limit is inclusive: a goal_distance of 0.2 is in range at 0.2.
    double drop_goal_range;
    int input_ready;
    Names want;
};
void PrintTo(const ResetRow& r, std::ostream* os) { *os << r.name; }

// Many rows sit on either side of a limit. 9 sp is still the middle lane and 10 sp the low one,
// which loses the downward skip pass. On the fourth tackle a pass back is offered at 0.6, far out,
// and at 0.25, within the 0.3 range, but not at 0.4 in between. At time up and in range, a side
// two points behind still passes back, while one three behind runs on.
const ResetRow kResetRows[] = {
    {"middle lane at 5 sp",
     5,
     0.5,
     0,
     1,
     0,
     0.3,
     1,
     {Action::PassUp, Action::PassDown, Action::SkipPassUp, Action::SkipPassDown}},
    {"middle lane at 7 sp",
     7,
     0.5,
     0,
     1,
     0,
     0.3,
     1,
     {Action::PassUp, Action::PassDown, Action::SkipPassUp, Action::SkipPassDown}},
    {"9 sp is still the middle lane",
     9,
     0.5,
     0,
     1,
     0,
     0.3,
     1,
     {Action::PassUp, Action::PassDown, Action::SkipPassUp, Action::SkipPassDown}},
    {"low lane at 10 sp", 10, 0.5, 0, 1, 0, 0.3, 1, {Action::PassUp, Action::PassDown, Action::SkipPassUp}},
    {"11 sp is the low lane", 11, 0.5, 0, 1, 0, 0.3, 1, {Action::PassUp, Action::PassDown, Action::SkipPassUp}},
    {"3 sp is the high lane", 3, 0.5, 0, 1, 0, 0.3, 1, {Action::PassUp, Action::PassDown, Action::SkipPassDown}},
    {"high lane at 4 sp", 4, 0.5, 0, 1, 0, 0.3, 1, {Action::PassUp, Action::PassDown, Action::SkipPassDown}},
    {"bottom wing passes up", 12, 0.5, 0, 1, 0, 0.3, 1, {Action::PassUp, Action::SkipPassUp}},
    {"top wing passes down", 2, 0.5, 0, 1, 0, 0.3, 1, {Action::PassDown, Action::SkipPassDown}},
    {"no skip pass near the line", 7, 0.14, 0, 1, 0, 0.3, 1, {Action::PassUp, Action::PassDown}},
    {"no skip pass near the line on the wing", 12, 0.1, 0, 1, 0, 0.3, 1, {Action::PassUp}},
    {"fourth tackle far out passes back",
     12,
     0.6,
     4,
     1,
     0,
     0.3,
     1,
     {Action::PassBack, Action::PassUp, Action::SkipPassUp}},
    {"fourth tackle in drop range passes back",
     2,
     0.25,
     4,
     1,
     0,
     0.3,
     1,
     {Action::PassBack, Action::PassDown, Action::SkipPassDown}},
    {"fourth tackle in between runs on", 2, 0.4, 4, 1, 0, 0.3, 1, {Action::PassDown, Action::SkipPassDown}},
    {"third tackle does not pass back", 2, 0.6, 3, 1, 0, 0.3, 1, {Action::PassDown, Action::SkipPassDown}},
    {"leading at time up passes back", 7, 0.5, 0, 0, 1, 0.3, 1, {Action::PassBack}},
    {"level at time up in range passes back", 7, 0.25, 0, 0, 0, 0.3, 1, {Action::PassBack}},
    {"two behind at time up in range passes back", 7, 0.25, 0, 0, -2, 0.3, 1, {Action::PassBack}},
    {"three behind at time up needs a try", 2, 0.25, 0, 0, -3, 0.3, 1, {Action::PassDown, Action::SkipPassDown}},
    {"out of a short range at time up", 2, 0.25, 0, 0, 0, 0.2, 1, {Action::PassDown, Action::SkipPassDown}},
    {"exactly 0.2 with a short range", 2, 0.2, 0, 0, 0, 0.2, 1, {Action::PassBack}},
    {"time left keeps passing", 2, 0.25, 0, 0.03, 1, 0.3, 1, {Action::PassDown, Action::SkipPassDown}},
    {"input closed by the time it falls due", 7, 0.5, 0, 1, 0, 0.3, 0, {Action::Nil}},
};

class PlayTheBall : public ::testing::TestWithParam<ResetRow> {};

TEST_P(PlayTheBall, DrawsOnlyTheListedCandidates) {
    const ResetRow& row = GetParam();
    AiSituation s = base(MatchState::TackleReset);
    s.ball_y = row.y_sp * sp;
    s.GoalDistance = row.goal_distance;
    s.TackleCount = row.tackles;
    s.TimeLeft = row.time_left;
    s.ScoreDiff = row.score_diff;
    s.InputReady = row.input_ready;
    EXPECT_EQ(attack_names(s, team(row.drop_goal_range)), row.want);
}

INSTANTIATE_TEST_SUITE_P(Ai, PlayTheBall, ::testing::ValuesIn(kResetRows),
                         table_names::RowName());

// --- open play ("PlayOn") ------------------------------------------------------

struct OpenRow {
    const char* name;
    AiSituation s;
    AiTeam t;
    Names want;
};

std::vector<OpenRow> open_rows() {
    std::vector<OpenRow> rows;
    auto add = [&](const char* name, auto edit, AiTeam t, Names want) {
        // Each row starts from a new base situation, so no edit carries over to the next row.
        AiSituation s = base(MatchState::PlayOn);
        edit(s);
        rows.push_back({name, s, t, want});
    };
    add("sidestep team, early in the set", [](AiSituation&) {}, team(0.3), {Action::Sidestep, Action::HandOff, Action::Nil});
    add("hand-off team near the line late in the set",
        [](AiSituation& s) {
            s.TackleCount = 4;
            s.GoalDistance = 0.2;
        },
        team(0.3, AttackStyle::HandOff), {Action::HandOff, Action::Sidestep, Action::Nil});
    add("loose ball", [](AiSituation& s) { s.InPossession = 0; }, team(0.3), {Action::Nil});
    add("input closed", [](AiSituation& s) { s.InputReady = 0; }, team(0.3), {Action::Nil});
    // The pass back drawn at play the ball comes round here as LastAction, and the ball may now be
    // kicked: 0.25 lies within the range of 0.3.
    add("drop kick at time up, level, in range",
        [](AiSituation& s) { s.LastAction = Action::PassBack; s.TimeLeft = 0; s.GoalDistance = 0.25; s.ball_x = 1000; },
        team(0.3), {Action::Kicking, Action::Sidestep});
    // At the base distance of 0.5 a drop goal is out of range, so the side in front punts instead.
    add("punt at time up when leading",
        [](AiSituation& s) { s.LastAction = Action::PassBack; s.TimeLeft = 0; s.ScoreDiff = 3; s.ball_y = 300; },
        team(0.3), {Action::Kicking, Action::Sidestep});
    // Behind by 5 and out of range, neither kick is offered, so the list is the same as in the
    // first row, without a pass back.
    add("time up, behind and out of range: run it",
        [](AiSituation& s) {
            s.LastAction = Action::PassBack;
            s.TimeLeft = 0;
            s.ScoreDiff = -5;
        },
        team(0.3), {Action::Sidestep, Action::HandOff, Action::Nil});
    add("pass back after four tackles: punt, tackle choice kept",
        [](AiSituation& s) { s.LastAction = Action::PassBack; s.TackleCount = 4; s.ball_y = 1000; }, team(0.3),
        {Action::Kicking, Action::HandOff, Action::Sidestep, Action::Nil});
    // The limit is four tackles: one fewer and Kicking drops out of the list.
    add("a pass back before four tackles kicks nothing",
        [](AiSituation& s) { s.LastAction = Action::PassBack; s.TackleCount = 3; }, team(0.3),
        {Action::Sidestep, Action::HandOff, Action::Nil});
    add("a charge after a line break may chip",
        [](AiSituation& s) { s.OppAction = Action::Charge; s.LineBreak = 1; }, team(0.3),
        {Action::Kicking, Action::Sidestep, Action::HandOff, Action::Nil});
    // A Blitz after one break does lead to a chip, as the kick plan rows below show; SecondBreak
    // is what takes Kicking off the list here.
    add("a second break only hands off or stands",
        [](AiSituation& s) { s.OppAction = Action::Blitz; s.LineBreak = 1; s.SecondBreak = 1; }, team(0.3),
        {Action::Sidestep, Action::HandOff, Action::Nil});
    return rows;
}

TEST(OpenPlay, DrawsOnlyTheListedCandidates) {
    for (const OpenRow& row : open_rows()) EXPECT_EQ(attack_names(row.s, row.t), row.want) << row.name;
}

// Every kick plan carries its own wind-up and direction (degrees here).
TEST(OpenPlay, KickPlansCarryTheirWindUpAndDirection) {
    struct Row {
        const char* name;
        std::function<void(AiSituation&)> edit;
        // Bounds for Duration in seconds and for Angle in degrees; equal bounds mean a fixed
        // value.
        double d0, d1, a0, a1;
    };
    // Angle 0 points toward x = W, 90 toward the top touchline and 180 toward x = 0. A late punt
    // by team 2 from the top half leaves at 100 to 120; the bottom half mirrors this to 360 - 120
    // = 240 up to 260, and team 1 mirrors it to 180 - 120 = 60 up to 80. For the drop kick the
    // ball is level with the aim point at y = 700, so the aim is 180 and the error of 8 gives 172
    // to 188.
    const Row rows[] = {
        {"drop kick: 1.1 s, at the posts within the kick error",
         [](AiSituation& s) { s.LastAction = Action::PassBack; s.TimeLeft = 0; s.GoalDistance = 0.25; s.ball_x = 1000; },
         1.1, 1.1, 172, 188},
        {"drop kick after four tackles",
         [](AiSituation& s) { s.LastAction = Action::PassBack; s.TackleCount = 5; s.ScoreDiff = -3; s.GoalDistance = 0.25; s.ball_x = 1000; },
         1.1, 1.1, 172, 188},
        {"late punt from the top half turns toward the top touchline",
         [](AiSituation& s) { s.LastAction = Action::PassBack; s.TimeLeft = 0; s.ScoreDiff = 3; s.ball_y = 300; },
         0.7, 0.9, 100, 120},
        {"late punt from the bottom half",
         [](AiSituation& s) { s.LastAction = Action::PassBack; s.TimeLeft = 0; s.ScoreDiff = 3; s.ball_y = 1000; },
         0.7, 0.9, 240, 260},
        {"set punt from the bottom half",
         [](AiSituation& s) { s.LastAction = Action::PassBack; s.TackleCount = 4; s.ball_y = 1000; }, 0.5, 0.8, 175, 200},
        {"chip straight ahead", [](AiSituation& s) { s.OppAction = Action::Charge; s.LineBreak = 1; }, 0.2, 0.2, 180, 180},
        {"team 1 chips toward x = W",
         [](AiSituation& s) { s.Cgoal = 1; s.OppAction = Action::Blitz; s.LineBreak = 1; }, 0.2, 0.2, 0, 0},
        {"team 1's late punt from the top half",
         [](AiSituation& s) { s.Cgoal = 1; s.LastAction = Action::PassBack; s.TimeLeft = 0; s.ScoreDiff = 3; s.ball_y = 300; },
         0.7, 0.9, 60, 80},
    };
    for (const Row& row : rows) {
        AiSituation s = base(MatchState::PlayOn);
        row.edit(s);
        rt::Random r(5);
        int kicks = 0;
        for (int i = 0; i < kDraws; ++i) {
            AiDecision d = controllers::attack_decision(s, team(0.3), r);
            if (d.action != Action::Kicking) {
                EXPECT_FALSE(d.kick) << row.name;
                continue;
            }
            ++kicks;
            EXPECT_TRUE(d.kick);
            EXPECT_GE(d.Duration, row.d0 - 1e-9) << row.name;
            EXPECT_LE(d.Duration, row.d1 + 1e-9) << row.name;
            double deg = rt::deg(d.Angle);
            // Brings a negative angle into the row's range: -110 becomes 250, inside 240 to 260.
            if (deg < row.a0 - 1e-6) deg += 360;
            EXPECT_GE(deg, row.a0 - 1e-6) << row.name;
            EXPECT_LE(deg, row.a1 + 1e-6) << row.name;
        }
        // Without a single kick among the draws, the range checks above would never have run.
        EXPECT_GT(kicks, 0) << row.name;
    }
}

// Candidates that agree weigh more: six of seven say "Sidestep" here.
TEST(OpenPlay, AgreeingConsiderationsWeighMore) {
    rt::Random r(3);
    std::map<Action, int> n;
    const int draws = 14000;
    for (int i = 0; i < draws; ++i) ++n[controllers::attack_decision(base(MatchState::PlayOn), team(0.3), r).action];
    // Seven equal votes: six for Sidestep and the seventh split between HandOff and Nil, so 14000
    // draws give about 12000, 1000 and 1000. The margin of 0.02, or 280 draws, is several times
    // the usual spread.
    EXPECT_NEAR(n[Action::Sidestep] / double(draws), 6.0 / 7, 0.02);
    EXPECT_NEAR(n[Action::HandOff] / double(draws), 0.5 / 7, 0.02);
    EXPECT_NEAR(n[Action::Nil] / double(draws), 0.5 / 7, 0.02);
}

// --- set pieces ----------------------------------------------------------------

TEST(KickOff, OneOfSixKicksNeverStraightAhead) {
    for (int cgoal : {-1, 1}) {
        AiSituation s = base(MatchState::KickOff);
        s.Cgoal = cgoal;
        s.InPossession = 0;
        rt::Random r(9);
        struct Row { double d0, d1, a0, a1; };
        // Ranges for Duration and Angle, written for team 2: the widest kicks have the shortest
        // wind-up, those near straight ahead the longest. The gap from 179 to 181 keeps the ball
        // off the straight line.
        const Row rows[6] = {{0.2, 0.4, 120, 140}, {0.5, 0.7, 140, 160}, {0.6, 0.9, 160, 179},
                             {0.6, 0.9, 181, 200}, {0.5, 0.7, 200, 220}, {0.2, 0.4, 220, 240}};
        int hits[6] = {};
        for (int i = 0; i < 1200; ++i) {
            AiDecision d = controllers::attack_decision(s, team(0.3), r);
            ASSERT_EQ(d.action, Action::ShowMeter);
            ASSERT_TRUE(d.kick);
            double deg = rt::deg(d.Angle);
            // A team 1 kick at 50 degrees becomes 130 and fits the first row. Its kicks toward the
            // bottom must come as negative angles: -50 becomes 230, while 310 would give -130 and
            // match no row.
            if (cgoal == 1) deg = 180 - deg;   // team 1 mirrors team 2's kicks
            int row = -1;
            for (int k = 0; k < 6; ++k)
                if (deg >= rows[k].a0 && deg <= rows[k].a1 && d.Duration >= rows[k].d0 && d.Duration <= rows[k].d1)
                    row = k;
            // Stops the test on a miss, since row is then -1 and would index outside hits.
            ASSERT_GE(row, 0) << "cgoal " << cgoal << ": " << d.Duration << " s at " << deg;
            ++hits[row];
            EXPECT_GT(std::abs(deg - 180), 1.0);
        }
        // An even draw gives each kick about 200 of the 1200; 120 leaves room for chance but
        // catches a kick that is much rarer than the others.
        for (int k = 0; k < 6; ++k) EXPECT_GT(hits[k], 120) << "kick " << k + 1;
    }
}

TEST(Conversion, AimsAtThePostsWithinTheKickError) {
    AiSituation s = base(MatchState::Conversion);
    s.InPossession = 0;
    s.ball_x = 1100;
    s.ball_y = 300;
    const double aim = rt::point_direction(s.ball_x, s.ball_y, s.aim_x, s.aim_y);
    rt::Random r(4);
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 2000; ++i) {
        AiDecision d = controllers::attack_decision(s, team(0.3), r);
        ASSERT_EQ(d.action, Action::ShowMeter);
        EXPECT_GE(d.Duration, 0.8);
        EXPECT_LE(d.Duration, 1.0);
        const double err = rt::deg(d.Angle) - aim;
        lo = std::min(lo, err);
        hi = std::max(hi, err);
    }
    EXPECT_GE(lo, -8);
    EXPECT_LE(hi, 8);
    EXPECT_LT(lo, -7);   // the whole error band is used
    EXPECT_GT(hi, 7);
}

// base() has possession and open input, so a lone Nil here comes from the match state.
TEST(Attack, OtherStatesChooseNothing) {
    for (match::MatchState st : {MatchState::None, MatchState::CatchPositions, MatchState::Out, MatchState::Try, MatchState::KnockOn, MatchState::ConversionAttempt, MatchState::MatchEnded})
        EXPECT_EQ(attack_names(base(st), team(0.3)), Names{Action::Nil}) << st;
}

// --- defence -------------------------------------------------------------------

struct DefRow {
    const char* name;
    DefenceStyle style;
    int tackles;
    double goal_distance;
    Action opp;
    double time_left;
    int line_break, second_break;
    Names want;
};
void PrintTo(const DefRow& r, std::ostream* os) { *os << r.name; }

// Several rows differ in just one field or two. For the rush team without a break the list is
// Charge and Nil; one break adds Standing and ChargeBack and drops Nil; a second brings Nil back
// and drops Standing. For the reactive team a HandOff gives Charge and Nil, and the same situation
// with a Sidestep adds Standing.
const DefRow kDefRows[] = {
    {"passive team far from home",
     DefenceStyle::None,
     0,
     0.2,
     Action::Sidestep,
     1,
     0,
     0,
     {Action::Nil, Action::Charge, Action::Standing}},
    {"rush team late in the set",
     DefenceStyle::Rush,
     4,
     0.8,
     Action::Kicking,
     0.1,
     0,
     0,
     {Action::Charge, Action::Nil}},
    {"chasing back after two breaks",
     DefenceStyle::Rush,
     4,
     0.8,
     Action::Kicking,
     0.1,
     1,
     1,
     {Action::Charge, Action::ChargeBack, Action::Nil}},
    {"after one break",
     DefenceStyle::Rush,
     4,
     0.8,
     Action::Kicking,
     0.1,
     1,
     0,
     {Action::Charge, Action::Standing, Action::ChargeBack}},
    {"holding team near its line",
     DefenceStyle::Hold,
     4,
     0.5,
     Action::HandOff,
     0.1,
     0,
     0,
     {Action::Charge, Action::Nil, Action::Standing}},
    {"holding team deep",
     DefenceStyle::Hold,
     4,
     0.8,
     Action::HandOff,
     0.1,
     0,
     0,
     {Action::Charge, Action::Nil, Action::Standing}},
    {"reactive team answers a hand-off",
     DefenceStyle::Reactive,
     4,
     0.8,
     Action::HandOff,
     0.1,
     0,
     0,
     {Action::Charge, Action::Nil}},
    {"reactive team after a break",
     DefenceStyle::Reactive,
     4,
     0.8,
     Action::HandOff,
     0.1,
     1,
     0,
     {Action::Charge, Action::Nil, Action::Standing, Action::ChargeBack}},
    {"a sidestep is answered like anything else",
     DefenceStyle::Reactive,
     4,
     0.8,
     Action::Sidestep,
     0.1,
     0,
     0,
     {Action::Charge, Action::Standing, Action::Nil}},
};

class Defence : public ::testing::TestWithParam<DefRow> {};

TEST_P(Defence, DrawsOnlyTheListedCandidates) {
    const DefRow& row = GetParam();
    // At play the ball defence_decision gives nothing but Nil, so the rows are tried in open play.
    AiSituation s = base(MatchState::PlayOn);
    s.TackleCount = row.tackles;
    s.GoalDistance = row.goal_distance;
    s.OppAction = row.opp;
    s.TimeLeft = row.time_left;
    s.LineBreak = row.line_break;
    s.SecondBreak = row.second_break;
    EXPECT_EQ(defence_names(s, team(0.3, AttackStyle::Mixed, row.style)), row.want);
}

INSTANTIATE_TEST_SUITE_P(Ai, Defence, ::testing::ValuesIn(kDefRows),
                         table_names::RowName());

TEST(DefenceGate, NothingOutsideOpenPlayOrWithInputClosed) {
    AiSituation s = base(MatchState::TackleReset);
    EXPECT_EQ(defence_names(s, team(0.3, AttackStyle::Mixed, DefenceStyle::Rush)), Names{Action::Nil});
    // A new base in open play lifts the first bar, leaving the closed input as the one thing that
    // holds the rushing team back.
    s = base(MatchState::PlayOn);
    s.InputReady = 0;
    EXPECT_EQ(defence_names(s, team(0.3, AttackStyle::Mixed, DefenceStyle::Rush)), Names{Action::Nil});
}

// The team style is counted twice: a rushing team charges 3 times in 7.
TEST(DefenceWeights, TeamStyleCountsTwice) {
    AiSituation s = base(MatchState::PlayOn);
    s.GoalDistance = 0.2;
    s.OppAction = Action::Sidestep;
    rt::Random r(8);
    int charges = 0;
    const int draws = 14000;
    for (int i = 0; i < draws; ++i)
        charges += controllers::defence_decision(s, team(0.3, AttackStyle::Mixed, DefenceStyle::Rush), r) == Action::Charge;
    // 3 in 7 of 14000 draws is 6000 charges. One Charge vote fewer would make it 2 in 6, about
    // 0.33, well outside the margin of 0.02.
    EXPECT_NEAR(charges / double(draws), 3.0 / 7, 0.02);
}

TEST(AiTeams, UnknownTeamsAreSlowInaccurateAndPassive) {
    // The tournament tables use team numbers 0 to 20, so -1 and 21 are the nearest numbers outside
    // them on either side.
    for (int id : {-1, 21, 99}) {
        AiTeam t = controllers::ai_team(id);
        EXPECT_EQ(t.Reaction, 0.3);
        EXPECT_EQ(t.KickError, 12);
        EXPECT_EQ(t.DropGoalRange, 0.2);
        EXPECT_EQ(t.attack, AttackStyle::Mixed);
        EXPECT_EQ(t.defence, DefenceStyle::None);
    }
}

}  // namespace
}  // namespace controllers_test
// clang-format on
