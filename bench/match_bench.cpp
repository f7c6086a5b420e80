// match_bench.cpp - what a match costs: time per frame and resident memory.
//
// A computer-against-computer quick match is simulated headless, exactly as
// the game runs it (recording renderer and audio, no window). The frame
// budget at 60 fps is 16.7 ms; the simulation aims for under 20 us a frame,
// leaving the rest to drawing. Resident memory (VmRSS) is sampled during the
// match; the aim is under 120 MB for the whole process.
//
//   us_per_frame   simulated frame, averaged over whole matches
//   budget_share   that cost as a share of the 16.7 ms frame
//   rss_mb         peak VmRSS seen during the match
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "app/headless_app.h"
#include "match/state_rules.h"
#include "match_frame.h"
#include "memory.h"

namespace {

constexpr long kCap = 30L * 60 * 60;
constexpr double kFrameBudgetUs = 1e6 / 60;

using bench::resident_mb;

// A quick match, the computer on both sides, on the shipped tables held in
// memory: nothing is written to disk.
struct Match : app::HeadlessApp {
    explicit Match(uint64_t seed) : HeadlessApp(config(seed)) {}
    // The AppConfig's own display size, 1280x720.
    static app::AppConfig config(uint64_t seed) { return bench::match_config(1280, 720, seed); }
    bool ended() const { return app->game.state.MatchState == match::MatchState::MatchEnded; }
};

void BM_FullComputerMatch(benchmark::State& st) {
    uint64_t seed = 1;
    double frames = 0, seconds = 0, peak = 0;
    for (auto _ : st) {
        st.PauseTiming();
        Match m(seed++);
        st.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        long n = 0;
        while (!m.ended() && n < kCap) {
            m.app->step();
            ++n;
            if (n % 600 == 0) {
                st.PauseTiming();
                peak = std::max(peak, resident_mb());
                st.ResumeTiming();
            }
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += double(n);
        st.PauseTiming();
        peak = std::max(peak, resident_mb());
        st.ResumeTiming();
    }
    const double us = frames > 0 ? seconds * 1e6 / frames : 0;
    st.counters["frames_per_match"] = frames / double(st.iterations());
    st.counters["us_per_frame"] = us;
    st.counters["budget_share"] = us / kFrameBudgetUs;
    st.counters["rss_mb"] = peak;
}
BENCHMARK(BM_FullComputerMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of open match play, steady state (a new match whenever one ends).
void BM_MatchFrame(benchmark::State& st) {
    uint64_t seed = 100;
    auto m = std::make_unique<Match>(seed++);
    for (auto _ : st) {
        if (m->ended()) {
            st.PauseTiming();
            m = std::make_unique<Match>(seed++);
            st.ResumeTiming();
        }
        m->app->step();
    }
    st.counters["rss_mb"] = resident_mb();
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
