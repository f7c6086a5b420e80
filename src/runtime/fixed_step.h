// fixed_step.h - 60 logic frames a second, whatever the display does.
//
// The platform adds the real time that passed; steps() says how many logic
// frames to run now. The accumulator is capped, so a stall, a debugger break
// or a return from the background runs at most a few frames and never a burst
// that replays seconds of play.
#pragma once

namespace rt {

class FixedStep {
public:
    explicit FixedStep(int fps = 60, int max_catch_up = 4) : dt_(1.0 / fps), cap_(dt_ * max_catch_up) {}
    int steps(double elapsed_seconds) {
        if (elapsed_seconds < 0) elapsed_seconds = 0;
        acc_ += elapsed_seconds;
        if (acc_ > cap_) acc_ = cap_;
        int n = 0;
        while (acc_ >= dt_) {
            acc_ -= dt_;
            ++n;
        }
        return n;
    }
    void reset() { acc_ = 0; }
    double step_seconds() const { return dt_; }
    // Time gathered toward the next frame, less than one step.
    double lag() const { return acc_; }

private:
    double dt_, cap_, acc_ = 0;
};

}  // namespace rt
