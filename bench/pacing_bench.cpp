// pacing_bench.cpp - how evenly motion shows on displays of common rates.
//
// The window's loop runs against a simulated display clock of 50, 60, 63 (Xvfb), 75,
// 120 and 144 Hz whose presents wait for the refresh; a ball flies at a
// constant 6 scene pixels a logic frame. What each refresh shows is recorded
// and the spread (largest less smallest) of the ball's on-screen step from
// one refresh to the next is reported, in logic frames of motion: 0 is
// perfectly even, 1 is a picture repeated or skipped now and then.
//
//   spread_frames   that spread
//   presents_per_refresh   never above 1
//
// Mode 0 is the loop as it was (the newest logic frame drawn at every
// refresh), mode 1 the paced loop (drawn between the last two frames).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "runtime/draw_list.h"
#include "runtime/frame_pacer.h"

namespace {

void BM_Pacing(benchmark::State& st) {
    const double hz = double(st.range(0));
    const bool paced = st.range(1) == 1;
    const float speed = 6;
    float lo = 1e9f, hi = -1e9f;
    long presents = 0, refreshes = 0;
    for (auto _ : st) {
        rt::FramePacer pacer;
        pacer.set_display(hz, true);
        pacer.set_interpolate(paced);
        rt::DrawList lists[2];
        rt::RecordingRenderer out;
        int newest = 0;
        float ball = 0, shown = 0;
        auto record = [&] {
            newest ^= 1;
            lists[newest].begin_frame(rt::ViewRect{});
            rt::SpriteDraw d;
            d.sprite = 1;
            d.x = ball;
            lists[newest].sprite(d);
        };
        record();
        presents = 0;
        const long total = long(hz * 60);   // a minute of play
        for (refreshes = 0; refreshes < total; ++refreshes) {
            rt::FramePacer::Turn t = pacer.turn(double(refreshes) / hz);
            for (int k = 0; k < t.steps; ++k) {
                ball += speed;
                record();
            }
            float x = shown;
            if (paced ? t.present : true) {
                ++presents;
                if (paced) lists[newest].play(out, &lists[newest ^ 1], float(t.alpha));
                else lists[newest].play(out);
                x = out.calls.at(0).s.x;
            }
            if (refreshes > long(hz)) {
                lo = std::min(lo, x - shown);
                hi = std::max(hi, x - shown);
            }
            shown = x;
        }
    }
    st.counters["spread_frames"] = (hi - lo) / speed;
    st.counters["presents_per_refresh"] = double(presents) / double(refreshes);
}
BENCHMARK(BM_Pacing)
    ->ArgsProduct({{50, 60, 63, 75, 120, 144}, {0, 1}})
    ->ArgNames({"hz", "paced"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
