// ai_match_test.cpp - the computer against the computer, a whole match.
//
// Both sides are driven by the same brain; nobody touches the screen. The
// match has to get from the kick-off to "MatchEnded" on its own: every
// restart must reopen input, every decision must lead somewhere, and a
// planned kick must not leave a side waiting forever.
#include <set>
#include <string>

#include "controllers_fixture.h"

using game::Action;

namespace controllers_test {
namespace {

class AiMatch : public ::testing::Test, public match_test::MatchFixture {
protected:
    // rm_Match as the headless tool's --p1-ai builds it.
    void start_ai_match(uint64_t seed, int p1, int p2) {
        start({.seed = seed, .p1_team = p1, .p2_team = p2, .p1_computer = true});
        ASSERT_EQ(world().count<controllers::obj_P1AI>(), 1);
        ASSERT_EQ(world().count<controllers::obj_P2AI>(), 1);
        ASSERT_EQ(world().count<controllers::obj_P1TouchDevice>(), 0);
    }
};

TEST_F(AiMatch, RunsFromKickOffToMatchEnded) {
    const struct {
        uint64_t seed;
        int p1, p2;
    } rows[] = {{7, 0, 1}, {21, 9, 12}, {99, 16, 20}};
    for (const auto& r : rows) {
        start_ai_match(r.seed, r.p1, r.p2);
        check_invariants_every_frame = true;
        std::set<match::MatchState> states;
        std::set<Action> p1_actions, p2_actions;
        // 144 s of play plus every restart; a stuck match never gets there.
        const long limit = 60L * 60 * 8;
        bool ended = false;
        for (long i = 0; i < limit && !ended; ++i) {
            step();
            states.insert(state().MatchState);
            p1_actions.insert(state().P1Action);
            p2_actions.insert(state().P2Action);
            ended = state().MatchState == match::MatchState::MatchEnded;
        }
        const std::string where = "seed " + std::to_string(r.seed);
        EXPECT_TRUE(ended) << where << ", last state " << state().MatchState << ", clock "
                           << (hud() ? hud()->index : -1);
        EXPECT_TRUE(broken.empty()) << where << ": " << (broken.empty() ? "" : broken.front());
        broken.clear();
        EXPECT_TRUE(states.count(match::MatchState::PlayOn)) << where;
        EXPECT_TRUE(states.count(match::MatchState::TackleReset)) << where;
        // Both sides attacked and defended.
        for (Action a : {Action::ShowMeter, Action::PlacedKick})
            EXPECT_TRUE(p1_actions.count(a) || p2_actions.count(a)) << where << " " << a;
        EXPECT_GT(p1_actions.size(), 3u) << where;
        EXPECT_GT(p2_actions.size(), 3u) << where;
        // The ball told both computers who caught it last.
        auto* p1 = world().first<controllers::obj_P1AI>();
        auto* p2 = world().first<controllers::obj_P2AI>();
        ASSERT_NE(p1->current_player(world()), nullptr) << where;
        EXPECT_EQ(p1->current_player(world()), p2->current_player(world())) << where;
    }
}

}  // namespace
}  // namespace controllers_test
