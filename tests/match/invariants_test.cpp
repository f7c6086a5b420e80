// check_invariants: it sees each broken rule, and long matches never break one.
//
// The long runs drive both teams through the real controller protocol with
// random but legal actions (a test controller per team that acts only while
// its input is open), so every state, restart, tackle and kick of a match
// comes up many times over.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "controllers/controller.h"
#include "match/invariants.h"
#include "match_fixture.h"
#include "runtime/mathx.h"

using game::Action;

namespace {

using namespace match;
using match_test::MatchFixture;
using players::par_RugbyPlayer;

struct Invariants : ::testing::Test, MatchFixture {
    void SetUp() override {
        start({.controllers = false});
        step(2);
    }
    bool mentions(const std::string& word) {
        for (const auto& s : check_invariants(*game))
            if (s.find(word) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Invariants, AFreshMatchIsSound) { EXPECT_TRUE(check_invariants(*game).empty()); }

TEST_F(Invariants, EachBrokenRuleIsReported) {
    state().MatchState = static_cast<MatchState>(99);  // memory gone bad
    EXPECT_TRUE(mentions("unknown MatchState"));
    state().MatchState = MatchState::PlayOn;

    give_ball(*player(1, 3));
    EXPECT_TRUE(check_invariants(*game).empty());
    player(1, 4)->HasBall = 1;
    EXPECT_TRUE(mentions("2 players hold the ball"));
    player(1, 4)->HasBall = 0;

    state().goal = -1;
    EXPECT_TRUE(mentions("carrier of the side without goal"));
    state().goal = 1;

    ball().x += 300;
    EXPECT_TRUE(mentions("off its carrier"));
    ball().x -= 300;

    ball().y = 1500;
    EXPECT_TRUE(mentions("outside the scene"));
    ball().y = player(1, 3)->y;

    player(2, 2)->x = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(mentions("not a number"));
}

// A controller that plays its team at random, legally: only with input open,
// and only the actions the touch controller admits in each state.
struct FuzzBase {
    rt::Random rng;
    int kick_in = -1;  // frames until a planned "Kick" after "Kicking"
};

template <class Parent>
struct FuzzController : Parent, FuzzBase {
    RT_KIND(FuzzController, Parent)
    void on_update() override {
        Parent::on_update();
        game::GameState& s = game::state_of(*this);
        obj_Ball* b = ball_of(*this->world);
        if (!b) return;
        if (kick_in > 0 && --kick_in == 0) {
            if (s.MatchState == MatchState::PlayOn && this->attacking()) {
                b->InputDuration = rng.range_real(0.1, 1.25);
                this->send_action(Action::Kick);
            }
        }
        if (!this->InputReady || rng.below(20) != 0) return;
        const bool att = this->attacking();
        const MatchState st = s.MatchState;
        auto aim = [&] {
            b->InputAngle = rt::rad(this->Cgoal == 1 ? rng.range_real(-60, 60) : rng.range_real(120, 240));
            b->InputDuration = rng.range_real(0.1, 1.25);
        };
        if ((st == MatchState::KickOff || st == MatchState::Conversion) && att) {
            aim();
            this->send_action(Action::ShowMeter);
            this->InputReady = 1;
            this->send_action(Action::PlacedKick);
        } else if (st == MatchState::TackleReset && att && s.InPossession) {
            static const Action kPasses[] = {Action::PassUp, Action::PassDown, Action::SkipPassUp, Action::SkipPassDown,
                                             Action::PassBack};
            this->send_action(kPasses[rng.below(5)]);
        } else if (st == MatchState::PlayOn && att && s.InPossession) {
            static const Action kMoves[] = {Action::PassUp,       Action::PassDown, Action::SkipPassUp,
                                            Action::SkipPassDown, Action::PassBack, Action::HandOff,
                                            Action::Sidestep,     Action::Kicking,  Action::Nil};
            const Action m = kMoves[rng.below(9)];
            if (m == Action::Kicking) {
                aim();
                this->send_action(m);
                this->InputReady = 1;                                   // the release completes the kick
                kick_in = rng.below(3) == 0 ? 200 : rng.range(12, 60);  // sometimes the drop kick comes first
            } else {
                this->send_action(m);
            }
        } else if (st == MatchState::PlayOn && !att) {
            static const Action kDefence[] = {Action::Charge, Action::ChargeBack, Action::Standing, Action::Shoulder,
                                              Action::Blitz};
            this->send_action(kDefence[rng.below(5)]);
        }
    }
};

using FuzzP1 = FuzzController<controllers::par_P1Controller>;
using FuzzP2 = FuzzController<controllers::par_P2Controller>;

struct Soak : ::testing::TestWithParam<uint64_t>, MatchFixture {};

TEST_P(Soak, ALongRandomMatchKeepsEveryInvariantInEveryFrame) {
    start({.seed = GetParam(), .controllers = false});
    auto* p1 = world().create<FuzzP1>(0, 0);
    auto* p2 = world().create<FuzzP2>(0, 0);
    p1->rng.seed_with(GetParam() * 31 + 1);
    p2->rng.seed_with(GetParam() * 57 + 2);
    check_invariants_every_frame = true;

    std::map<MatchState, int> seen;
    std::string first_detail;
    int held_without_carrier = 0, longest = 0;
    for (int i = 0; i < 60 * 60 * 4 && state().MatchState != MatchState::MatchEnded; ++i) {
        const size_t before = broken.size();
        step();
        if (before == 0 && !broken.empty()) {
            for (auto* p : world().all<par_RugbyPlayer>())
                if (p->x < 0 || p->x > 3600)
                    first_detail = std::string(state_name(state().MatchState)) + " anim " +
                                   std::to_string(p->animation) + " target " + std::to_string(p->TargetX) + " charge " +
                                   std::to_string(p->Charge) + " offside " + std::to_string(p->Offside) + " has " +
                                   std::to_string(p->HasBall) + " goal " + std::to_string(state().goal) + " P1 " +
                                   game::action_name(state().P1Action) + " P2 " + game::action_name(state().P2Action);
        }
        ++seen[state().MatchState];
        // A held ball needs someone holding it, or nobody can ever play on.
        if (state().InPossession == 1 && !carrier()) longest = std::max(longest, ++held_without_carrier);
        else held_without_carrier = 0;
    }
    EXPECT_TRUE(broken.empty()) << broken.size() << " failures, first: " << broken.front() << " / " << first_detail;
    EXPECT_LT(longest, 120) << "the ball was held by nobody for " << longest << " frames";
    // The run saw the match, not one stuck state.
    EXPECT_GT(seen[MatchState::PlayOn], 0);
    EXPECT_GT(seen[MatchState::CatchPositions], 0);
    EXPECT_GT(seen[MatchState::TackleReset], 0);
    EXPECT_GE(seen.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
