// soak_test.cpp - whole computer-against-computer matches, one seed each,
// with the match invariants checked after every frame.
//
// Every match must reach "MatchEnded" within a generous cap and then leave
// for the quick-match scene. TRYLINE_SOAK_MATCHES sets how many seeds run:
// the everyday run plays four, the "soak" label fifty (cmake/extra_tests.cmake).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "match/match_state.h"
#include "app/headless_app.h"
#include "match/hud.h"
#include "match/invariants.h"
#include "match/match_scene.h"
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
        g.state.Tournament = "QuickMatch";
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
        what << "seed " << seed << ", teams " << p1 << " v " << p2 << ", " << m.frames << " frames, "
             << m.p1 << "-" << m.p2;
        EXPECT_TRUE(m.ended) << what.str() << ": never reached MatchEnded";
        EXPECT_TRUE(m.violations.empty()) << what.str() << ": " << m.violations.front();
        EXPECT_TRUE(m.final_scene == "rm_Teams" || m.final_scene == "rm_RequestRating") << what.str() << ": "
                                                                                           << m.final_scene;
    }
}

}  // namespace
