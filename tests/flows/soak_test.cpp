// soak_test.cpp - whole computer-against-computer matches, one seed each,
// with the match invariants checked after every frame.
//
// Every match must reach "MatchEnded" within a generous cap and then leave
// for the quick-match scene. TRYLINE_SOAK_MATCHES sets how many seeds run:
// the everyday run plays four, the "soak" label fifty (cmake/extra_tests.cmake).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/headless_app.h"
#include "match/hud.h"
#include "match/invariants.h"
#include "match/state_rules.h"
#include "runtime/headless.h"

namespace {

int soak_matches() {
    const char* env = std::getenv("TRYLINE_SOAK_MATCHES");
    if (!env) return 4;
    int n = std::atoi(env);
    return n > 0 ? n : 4;
}

// 144 s of playing time plus every restart fits well inside 30 minutes.
constexpr long kCap = 30L * 60 * 60;

struct MatchOutcome {
    long frames = 0;
    bool ended = false;
    std::string final_scene;
    std::vector<std::string> violations;
    int p1 = 0, p2 = 0;
};

MatchOutcome play(uint64_t seed, int p1_team, int p2_team) {
    app::AppConfig cfg;
    cfg.seed = seed;
    cfg.start_scene = "rm_Match";
    cfg.p1_computer = true;
    cfg.after_startup = [=](game::Game& g) {
        g.state.Tournament = game::Competition::QuickMatch;
        g.state.P1TeamID = p1_team;
        g.state.P2TeamID = p2_team;
    };
    app::HeadlessApp h(cfg);
    app::App& a = *h.app;
    rt::World& w = a.game.world;
    MatchOutcome out;
    for (; out.frames < kCap; ++out.frames) {
        a.step();
        for (const std::string& v : match::check_invariants(a.game))
            if (out.violations.size() < 20) out.violations.push_back("frame " + std::to_string(w.frame()) + ": " + v);
        if (a.game.state.MatchState == match::MatchState::MatchEnded) out.ended = true;
        if (out.ended && w.scene().name != "rm_Match") break;
    }
    out.final_scene = w.scene().name;
    out.p1 = a.game.state.P1TeamScore;
    out.p2 = a.game.state.P2TeamScore;
    return out;
}

TEST(Soak, ComputerMatchesEndCleanly) {
    const int n = soak_matches();
    for (int i = 0; i < n; ++i) {
        const uint64_t seed = 1000 + uint64_t(i) * 7919;
        // Walk through the team table so every style of both sides gets played.
        const int p1 = (i * 5) % 21, p2 = (i * 5 + 3 + i / 21) % 21;
        MatchOutcome m = play(seed, p1, p2);
        std::ostringstream what;
        what << "seed " << seed << ", teams " << p1 << " v " << p2 << ", " << m.frames << " frames, " << m.p1 << "-"
             << m.p2;
        EXPECT_TRUE(m.ended) << what.str() << ": never reached MatchEnded";
        EXPECT_TRUE(m.violations.empty()) << what.str() << ": " << m.violations.front();
        EXPECT_TRUE(m.final_scene == "rm_Teams" || m.final_scene == "rm_RequestRating")
            << what.str() << ": " << m.final_scene;
    }
}

// Identical teams must be an even contest whichever side they play on:
// every balance figure of the computer rests on it. The everyday run plays
// twenty seeds a pairing and judges the three pairings together;
// TRYLINE_FAIRNESS_SEEDS (the "soak" label runs a hundred) judges each
// pairing on its own.
int fairness_seeds() {
    const char* env = std::getenv("TRYLINE_FAIRNESS_SEEDS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 20;
}

TEST(Soak, IdenticalComputerTeamsWinAsOftenOnEitherSide) {
    struct Pairing {
        const char* name;
        int team;
    };
    const Pairing pairings[] = {{"WAL", 15}, {"NZL", 9}, {"CAN", 2}};
    const int seeds = fairness_seeds();
    const bool each = std::getenv("TRYLINE_FAIRNESS_SEEDS") != nullptr;
    // One pairing alone (TRYLINE_FAIRNESS_PAIRING=NZL): the long run plays
    // each as a test of its own, side by side.
    const char* only = std::getenv("TRYLINE_FAIRNESS_PAIRING");
    int all1 = 0, all2 = 0, played = 0;
    auto within = [](int wins, int decided) { return wins >= 0.35 * decided && wins <= 0.65 * decided; };
    for (const Pairing& p : pairings) {
        if (only && std::string(only) != p.name) continue;
        ++played;
        int wins1 = 0, wins2 = 0, draws = 0;
        for (int i = 0; i < seeds; ++i) {
            MatchOutcome m = play(5000 + uint64_t(i) * 104729, p.team, p.team);
            ASSERT_TRUE(m.ended) << p.name << " seed " << i;
            if (m.p1 > m.p2) {
                ++wins1;
            } else if (m.p2 > m.p1) {
                ++wins2;
            } else {
                ++draws;
            }
        }
        all1 += wins1;
        all2 += wins2;
        std::printf("%s v %s over %d seeds: team 1 won %d, team 2 won %d, %d drawn\n", p.name, p.name, seeds, wins1,
                    wins2, draws);
        if (each) {
            EXPECT_TRUE(within(wins1, wins1 + wins2)) << p.name << ": " << wins1 << "-" << wins2;
        }
    }
    ASSERT_GT(played, 0) << "no pairing is called " << only;
    std::printf("together: team 1 won %d, team 2 won %d\n", all1, all2);
    EXPECT_TRUE(within(all1, all1 + all2)) << all1 << "-" << all2;
}

}  // namespace
