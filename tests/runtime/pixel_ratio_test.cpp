// The page's drawing ratio: lowered only when fewer pixels make the frames quicker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/pixel_ratio.h"

namespace {

// A browser: the gap before frame i when drawing at a ratio, and the game's own work in it.
using Gap = std::function<double(int i, double ratio)>;

struct Played {
    std::vector<double> ratios;  // each ratio taken, the first the device's
    double changed_at_ms = -1;   // when the first change came
};

// `seconds` of frames, from a settle at 0 as the page does at its first frame.
Played play(rt::PixelRatioGovernor g, double seconds, const Gap& gap, double work = 0.5) {
    Played r;
    r.ratios.push_back(g.ratio());
    g.settle(0);
    double now = 0;
    for (int i = 0; now < seconds * 1000; ++i) {
        const double dt = gap(i, g.ratio());
        now += dt;
        if (g.frame(now, dt, work)) {
            r.ratios.push_back(g.ratio());
            if (r.changed_at_ms < 0) r.changed_at_ms = now;
        }
    }
    return r;
}

const double k60 = 1000.0 / 60;

// Fills `per_ms` million pixels a millisecond for a 844 x 390 point screen; a
// frame is shown at the first refresh after it is filled.
Gap filling(double per_ms, double refresh = k60) {
    return [=](int, double ratio) -> double {
        const double fill = 844 * 390 * ratio * ratio / 1e6 / per_ms;
        return refresh * std::max(1.0, std::ceil(fill / refresh));
    };
}
Gap every(double ms) {
    return [ms](int, double) { return ms; };
}

TEST(PixelRatioGovernor, StepsDownOnlyWhileFewerPixelsMakeTheFramesQuicker) {
    struct Case {
        std::string name;
        double device;
        bool fixed;
        Gap gap;
        double work;
        std::vector<double> ratios;
    };
    const std::vector<Case> cases = {
        {"a display kept up with", 3, false, every(k60), 0.5, {3}},
        {"a 120 Hz display kept up with", 3, false, every(1000.0 / 120), 0.5, {3}},
        {"a 120 Hz display shown 60 a second is smooth enough", 3, false, every(k60), 0.5, {3}},
        {"one hitch a second is not a trend",
         3,
         false,
         [](int i, double) { return i % 60 == 59 ? 3 * k60 : k60; },
         0.5,
         {3}},
        {"a browser too slow for ratio 3 draws at 2", 3, false, filling(0.12), 0.5, {3, 2}},
        {"a slower one steps again, to 1.5", 3, false, filling(0.06), 0.5, {3, 2, 1.5}},
        {"the slowest ends at one pixel a point", 3, false, filling(0.025), 0.5, {3, 2, 1.5, 1}},
        {"a ratio between steps takes the next one down", 2.75, false, filling(0.12), 0.5, {2.75, 2}},
        {"two refreshes in three late at 3, on time at 2",
         3,
         false,
         [](int i, double r) { return r > 2 && i % 3 ? 2 * k60 : k60; },
         0.5,
         {3, 2}},
        {"a 30 Hz display: one step tried, no quicker, taken back", 3, false, every(2 * k60), 0.5, {3, 2, 3}},
        {"late however few the pixels: taken back",
         3,
         false,
         [](int i, double) { return i % 3 ? 2 * k60 : k60; },
         0.5,
         {3, 2, 3}},
        {"late because of the game's own work", 3, false, filling(0.12), 12, {3}},
        {"a fixed ratio never moves", 3, true, filling(0.12), 0.5, {3}},
        {"a screen of one pixel a point has nowhere to go", 1, false, every(2 * k60), 0.5, {1}},
        {"gaps of a hidden page are not frames", 3, false, [](int i, double) { return i % 2 ? 400.0 : k60; }, 0.5, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(play(rt::PixelRatioGovernor(c.device, c.fixed), 20, c.gap, c.work).ratios, c.ratios) << c.name;
}

TEST(PixelRatioGovernor, JudgesAfterTheSettleAndWithinTwoSeconds) {
    // Slow from the first frame: the settle's half second passes, then one
    // second is judged; the frames of the settle itself are not counted.
    const Played r = play(rt::PixelRatioGovernor(3), 5, filling(0.12));
    ASSERT_GE(r.changed_at_ms, 0);
    EXPECT_GE(r.changed_at_ms, rt::PixelRatioGovernor::kSettleMs + rt::PixelRatioGovernor::kWindowMs);
    EXPECT_LT(r.changed_at_ms, 2000);

    // Slow only during the settle (a scene's first frames), quick after: kept.
    const Played settled = play(rt::PixelRatioGovernor(3), 5, [](int i, double) { return i < 8 ? 3 * k60 : k60; });
    EXPECT_EQ(settled.ratios, std::vector<double>{3});
}

}  // namespace
