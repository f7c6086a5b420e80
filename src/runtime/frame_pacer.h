// frame_pacer.h - when the window runs logic and when it shows a frame.
//
// Logic runs at a fixed 60 frames a second (FixedStep); the display runs at
// its own rate, which is rarely exactly that. The pacer is told the time at
// every turn of the loop and answers how many logic frames to run, how far
// real time has gone past the newest one (for drawing between the last two),
// whether a new picture is worth presenting, and how long the loop may sleep.
// It never asks for more presents than the display refreshes, even where a
// driver claims to wait for the refresh and does not: a loop that spins
// through presents at hundreds a second is the fault it exists to stop.
//
// Where presents do not wait, the pacer keeps its own refresh: presents fall
// on a grid one period apart. The loop is woken ahead of each by as long as
// its work lately took (logic, drawing), works for the moment of the present,
// and holds the finished picture until that moment, so the picture's time on
// screen does not swing with the work of each frame.
#pragma once
#include <algorithm>
#include <cmath>

#include "runtime/fixed_step.h"

namespace rt {

// After a stall (a debugger, a slow disk, a drag of the window) at most this
// many logic frames run at once; the rest of the time is forgotten.
inline constexpr int kMaxCatchUpFrames = 4;

class FramePacer {
public:
    explicit FramePacer(int logic_fps = 60, double display_hz = 60) : step_(logic_fps, kMaxCatchUpFrames) {
        set_display(display_hz, false);
    }

    struct Turn {
        int steps = 0;          // logic frames to run now
        double alpha = 1;       // 0..1: where between the last two logic frames real time is
        bool present = false;   // a picture different from the last one is due
        double present_at = 0;  // when to show it: the loop holds the picture till then
    };

    // The loop's turn at `now` (seconds on a steady clock).
    Turn turn(double now) {
        Turn t;
        if (!started_) restart(now);
        // A present that returned at once did not wait for the refresh.
        // Found once, that is the driver's way: the loop paces itself from then on.
        if (presented_last_ && waits_) {
            blocked_ = blocked_ * 0.75 + (now - turned_ >= period_ * 0.5 ? 0.25 : 0.0);
            if (blocked_ < 0.5) {
                waits_ = false;
                due_ = now + period_;
            }
        }
        turned_ = now;
        restarted_ = false;
        // Self-paced, a turn within the lead of the next refresh works for it.
        const bool due = !waits_ && now >= due_ - lead();
        // Fallen a refresh behind (a stall), the grid starts again from now.
        if (due && now > due_ + period_ * 0.5) due_ = now;
        const double at = due ? std::max(now, due_) : now;
        t.steps = step_.steps(std::max(0.0, at - last_));
        last_ = std::max(last_, at);
        t.alpha = interpolate_ ? std::clamp(step_.lag() / step_.step_seconds(), 0.0, 1.0) : 1.0;
        if (t.steps > 0 || (interpolate_ && t.alpha != shown_alpha_)) pending_ = true;
        // A picture at most once a refresh, and only when it would differ.
        t.present = pending_ && (waits_ ? now - presented_ >= period_ * kEarly : due);
        t.present_at = at;
        presented_last_ = t.present;
        if (due) due_ = at + period_;
        if (t.present) {
            presented_ = at;
            shown_alpha_ = t.alpha;
            pending_ = false;
        }
        return t;
    }

    // How long the turn that presented took, from its start to the picture
    // being ready: the lead the next present is woken with follows the
    // slowest of late, fading over tens of seconds, so a slow frame that
    // comes back every few seconds (a crowded moment, a busy machine) finds
    // the loop woken early enough for it. A turn the loop restarted in (a
    // new scene's warm-up) is not a frame's work.
    void worked(double seconds) {
        if (!restarted_) work_ = std::max(seconds, work_ * fade_);
    }

    // Seconds the loop may sleep before its next turn is worth taking.
    double wait(double now) const {
        // A present that waits for the refresh paces the loop by itself.
        if (waits_) return 0;
        const double refresh = due_ - lead() - now;
        if (interpolate_) return std::max(0.0, refresh);
        const double due = step_.step_seconds() - step_.lag() - (now - last_);
        return std::max({0.0, refresh, due});
    }

    // Forget the time that passed (focus lost, a prompt, a warm-up).
    void restart(double now) {
        started_ = true;
        step_.reset();
        last_ = turned_ = now;
        presented_ = now - period_;
        due_ = now;
        restarted_ = true;
        shown_alpha_ = -1;
        pending_ = true;
        presented_last_ = false;
    }

    // The display's refresh rate, and whether presenting claims to wait for it.
    void set_display(double hz, bool present_waits) {
        period_ = 1.0 / std::clamp(hz > 0 ? hz : 60.0, 24.0, 500.0);
        waits_ = present_waits;
        fade_ = std::pow(0.5, period_ / kWorkHalfLife);
    }
    void set_interpolate(bool on) { interpolate_ = on; }
    double step_seconds() const { return step_.step_seconds(); }
    // Whether presents are still trusted to wait for the refresh.
    bool present_waits() const { return waits_; }

private:
    // A turn a little before the refresh is due still presents on it.
    static constexpr double kEarly = 0.75;
    // Woken this much ahead beyond the work itself: a busy machine wakes a sleeper late.
    static constexpr double kWakeMargin = 0.002;
    // Seconds in which the slowest work of late counts half.
    static constexpr double kWorkHalfLife = 20.0;
    double lead() const { return std::min(work_ * 1.25 + kWakeMargin, period_ * 0.9); }
    FixedStep step_;
    bool started_ = false, restarted_ = false, interpolate_ = false, waits_ = false, pending_ = true,
         presented_last_ = false;
    double last_ = 0, turned_ = 0, presented_ = 0, period_ = 1.0 / 60, shown_alpha_ = -1;
    double blocked_ = 1;   // how often a present lately waited for the refresh
    double due_ = 0;       // self-paced: the next refresh on the loop's own grid
    double work_ = 0;      // the slowest presenting turn of late, fading
    double fade_ = 0.999;  // work_'s fade a presented refresh
};

}  // namespace rt
