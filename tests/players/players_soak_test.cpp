// Whole matches of the computer against itself: the players' rules hold in
// every frame, and no action timeline keeps a player for long.
#include <gtest/gtest.h>

#include <map>

#include "controllers/ai.h"
#include "match/match_fixture.h"
#include "players/rugby_player.h"

using match::MatchState;

namespace players_test {
namespace {

using players::par_RugbyPlayer;

struct Soak : ::testing::TestWithParam<uint64_t>, match_test::MatchFixture {};

TEST_P(Soak, AComputerMatchKeepsEveryPlayerSound) {
    start({.seed = GetParam()});
    world().create<controllers::obj_P1AI>(0, 0);
    check_invariants_every_frame = true;

    // The longest an action timeline may own a player: the tackled carrier's
    // is the longest at 1.5 s; twice that is a stuck player.
    const long kStuck = 180;
    std::map<long, long> owned_since;
    long worst = 0;
    int tackles = 0, resets = 0;
    match::MatchState last_state = MatchState::None;
    const long limit = 40000;
    for (long f = 0; f < limit && state().MatchState != MatchState::MatchEnded; ++f) {
        const int count_before = state().TackleCount;
        step();
        if (state().TackleCount == count_before + 1) ++tackles;
        if (state().MatchState == MatchState::TackleReset && last_state != MatchState::TackleReset) ++resets;
        last_state = state().MatchState;
        for (par_RugbyPlayer* p : world().all<par_RugbyPlayer>()) {
            if (p->MoveToPosition == 1) {
                owned_since.erase(p->id);
                continue;
            }
            auto [it, fresh] = owned_since.emplace(p->id, frame());
            worst = std::max(worst, frame() - it->second);
            (void)fresh;
            ASSERT_LE(frame() - it->second, kStuck)
                << "player " << p->team() << "/" << p->Position << " owned by animation " << p->running
                << " since frame " << it->second << " in " << state().MatchState;
            ASSERT_TRUE(p->x >= 0 && p->x <= world().scene_width()) << "frame " << frame();
            ASSERT_TRUE(p->Pz <= 0) << "below the ground";
        }
        if (!broken.empty()) break;
    }
    EXPECT_TRUE(broken.empty()) << broken.front();
    EXPECT_EQ(state().MatchState, MatchState::MatchEnded) << "the match reaches its end";
    EXPECT_GT(tackles + resets, 0) << "there was contact";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace players_test
