// pixel_ratio.h - how many pixels a point the page draws, kept as smooth as it can be.
//
// A browser shows the page at the screen's pixel ratio, but not every
// browser can fill that many pixels sixty times a second: one that
// rasterises WebGL on the CPU (a blocklisted or missing GPU) misses every
// other refresh at a phone's ratio of 3 however little the game draws.
// The governor watches the presented frames and, when a second of them
// comes slower than 50 a second or with a fifth of them late (a refresh or
// more, and under 50 a second: a 120 Hz screen shown 60 is smooth) while
// the game's own work stays small, lowers the drawing ratio a step (to 2,
// 1.5, then 1 pixel a point, never below). It then looks again: if the next
// second is no quicker, the pixels were not the cause (a display that runs
// at 30 Hz, a phone saving power), so the ratio goes back to what it was
// and stays there. It never raises the ratio otherwise: going back and forth
// would flicker between sharp and soft, and a reload starts at the full one.
#pragma once
#include <algorithm>
#include <array>

namespace rt {

class PixelRatioGovernor {
public:
    // What the governor watches for, in milliseconds and shares of frames.
    static constexpr double kSettleMs = 500;    // after a start or a change
    static constexpr double kWindowMs = 1000;   // one verdict a second of frames
    static constexpr double kSlowGapMs = 20;    // a median gap over this: under 50 a second
    static constexpr double kLateFactor = 1.5;  // late: over 1.5 refreshes apart, and under 50 a second
    static constexpr double kLateShare = 0.2;   // a fifth late is slow too
    static constexpr double kGain = 0.85;       // a step must cut the median gap by this
    static constexpr int kMinFrames = 5;        // fewer counted frames: no verdict
    static constexpr double kOwnWorkMs = 8;     // the game's own slow frame is not the fill's
    static constexpr double kGapMs = 250;       // a pause or a hidden page, not a frame

    // device: the screen's pixels per point; fixed: never change it.
    explicit PixelRatioGovernor(double device = 1, bool fixed = false) : ratio_(std::max(1.0, device)), done_(fixed) {}

    double ratio() const { return ratio_; }

    // Frames from now to kSettleMs later are not judged: the first frames
    // of a scene, or of a new ratio, carry the work of getting there.
    void settle(double now_ms) {
        settle_until_ = now_ms + kSettleMs;
        window_start_ = -1;
    }

    // One presented frame at now_ms, interval_ms after the last, of which
    // the game's own work took work_ms. True when the ratio changed.
    bool frame(double now_ms, double interval_ms, double work_ms) {
        if (done_ || (ratio_ <= 1 && !trying_)) return false;
        if (interval_ms <= 0 || interval_ms > kGapMs) return false;
        if (now_ms < settle_until_ || work_ms > kOwnWorkMs) return false;
        if (window_start_ < 0) {
            window_start_ = now_ms;
            counted_ = 0;
        }
        if (counted_ < int(gaps_.size())) gaps_[size_t(counted_++)] = interval_ms;
        if (now_ms - window_start_ < kWindowMs) return false;
        window_start_ = -1;
        if (counted_ < kMinFrames) return false;
        return judge(now_ms);
    }

private:
    bool judge(double now_ms) {
        double* g = gaps_.data();
        std::sort(g, g + counted_);
        const double median = g[counted_ / 2];
        refresh_ms_ = std::min(refresh_ms_, std::max(g[counted_ / 10], 4.0));
        const double late_ms = std::max(refresh_ms_ * kLateFactor, kSlowGapMs);
        const long late = g + counted_ - std::upper_bound(g, g + counted_, late_ms);
        const bool slow = median > kSlowGapMs || double(late) >= kLateShare * counted_;
        if (trying_) {
            trying_ = false;
            if (slow && median > before_ms_ * kGain) {
                ratio_ = previous_;  // no quicker: the pixels were not the cause
                done_ = true;
                settle(now_ms);
                return true;
            }
        }
        if (!slow || ratio_ <= 1) return false;
        previous_ = ratio_;
        before_ms_ = median;
        ratio_ = next_lower(ratio_);
        trying_ = true;
        settle(now_ms);
        return true;
    }

    static double next_lower(double r) {
        for (double step : {2.0, 1.5})
            if (r > step) return step;
        return 1;
    }

    double ratio_;
    bool done_;                            // fixed, or found not to help
    bool trying_ = false;                  // the next verdict judges the last step
    double previous_ = 1, before_ms_ = 0;  // the ratio and median gap before it
    double refresh_ms_ = 1e9;              // the display's refresh, as seen so far
    double settle_until_ = 0;
    double window_start_ = -1;        // < 0: no window open
    std::array<double, 512> gaps_{};  // this window's gaps; a second at any real refresh
    int counted_ = 0;
};

}  // namespace rt
