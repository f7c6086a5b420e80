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
//
// BM_SelfPacing is the window's loop where presents do not wait (software
// drawing in a window): each frame's work takes from 5 to 40% of a refresh
// and each wake-up is up to a millisecond late, as on a busy machine. Mode 0
// presents as soon as the picture is ready (the loop as it was), mode 1
// holds it to the pacer's refresh grid.
//
//   present_spread_ms   largest less smallest gap between presents
//   speed_spread        largest less smallest speed the ball seems to move
//                       at from one present to the next (its drawn step over
//                       the time between the two), in its true speed: 0 is
//                       even motion
#include <benchmark/benchmark.h>

#include <algorithm>

#include "runtime/draw_list.h"
#include "runtime/frame_pacer.h"

namespace {

// The ball's drawing, one list a logic frame as the window records them.
struct Ball {
    rt::DrawList lists[2];
    rt::RecordingRenderer out;
    int now = 0;
    float x = 0;
    Ball() { record(); }
    void step(float by) {
        x += by;
        record();
    }
    // Where a present shows it: between the last two frames, or the newest as it is.
    float shown(float alpha) {
        lists[now].play(out, &lists[now ^ 1], alpha);
        return out.calls.at(0).s.x;
    }
    float newest() {
        lists[now].play(out);
        return out.calls.at(0).s.x;
    }

private:
    void record() {
        now ^= 1;
        lists[now].begin_frame(rt::ViewRect{});
        rt::SpriteDraw d;
        d.sprite = 1;
        d.x = x;
        lists[now].sprite(d);
    }
};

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
        Ball ball;
        float shown = 0;
        presents = 0;
        const long total = long(hz * 60);  // a minute of play
        for (refreshes = 0; refreshes < total; ++refreshes) {
            rt::FramePacer::Turn t = pacer.turn(double(refreshes) / hz);
            for (int k = 0; k < t.steps; ++k) ball.step(speed);
            float x = shown;
            if (paced ? t.present : true) {
                ++presents;
                x = paced ? ball.shown(float(t.alpha)) : ball.newest();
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
void BM_SelfPacing(benchmark::State& st) {
    const double hz = double(st.range(0));
    const bool held = st.range(1) == 1;
    const double period = 1.0 / hz;
    const float speed = 6;
    double v_lo = 1e9, v_hi = -1e9, gap_lo = 1e9, gap_hi = 0;
    for (auto _ : st) {
        rt::FramePacer pacer;
        pacer.set_display(hz, false);
        pacer.set_interpolate(true);
        Ball ball;
        float shown = 0;
        uint32_t seed = 7;
        auto random = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return double(seed >> 8) / double(1u << 24);
        };
        double now = 0, last = 0;
        while (now < 60) {
            const double start = now;
            const rt::FramePacer::Turn t = pacer.turn(now);
            for (int k = 0; k < t.steps; ++k) ball.step(speed);
            if (t.present) {
                now += period * (0.05 + 0.35 * random());
                pacer.worked(now - start);
                if (held) now = std::max(now, t.present_at);
                const float x = ball.shown(float(t.alpha));
                if (now > 1) {
                    const double v = double(x - shown) / ((now - last) * 60 * speed);
                    v_lo = std::min(v_lo, v);
                    v_hi = std::max(v_hi, v);
                    gap_lo = std::min(gap_lo, now - last);
                    gap_hi = std::max(gap_hi, now - last);
                }
                shown = x;
                last = now;
            } else {
                now += 0.0001;
            }
            now += pacer.wait(now) + 0.001 * random();
        }
    }
    st.counters["speed_spread"] = v_hi - v_lo;
    st.counters["present_spread_ms"] = (gap_hi - gap_lo) * 1e3;
}
BENCHMARK(BM_SelfPacing)
    ->ArgsProduct({{60, 75, 144}, {0, 1}})
    ->ArgNames({"hz", "held"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_Pacing)
    ->ArgsProduct({{50, 60, 63, 75, 120, 144}, {0, 1}})
    ->ArgNames({"hz", "paced"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
