// finger.h - scripted fingers that play team 1 as a person would, for
// measuring how the game plays rather than for playing it.
//
// A finger never writes an action: before each frame it may press, move or
// release the pointer at view pixels, exactly as the platform would, and the
// touch controller makes of that what it makes of a real finger. It looks
// only at what is on the screen (the ball, the players, the clock and score)
// and it has its own random generator, so the match's own draws are those
// of a run without it.
//
//   HumanFinger   reacts after a human delay with human timing noise, and
//                 follows a plain plan: pass when a defender closes, kick on
//                 the last tackles, sometimes sidestep or hand off; blitz,
//                 charge or stand in defence. Skill 0..1 scales the delay
//                 and the noise (0.6 is a fair first-week player).
//   RandomFinger  taps and swipes at random points at random times: the
//                 baseline of someone who has not understood the game.
#pragma once
#include <cstdint>

#include "runtime/random.h"

namespace rt {
class World;
}

namespace controllers {

class Finger {
public:
    virtual ~Finger() = default;
    // Called once before every frame; queues pointer events on w.input.
    virtual void before_frame(rt::World& w) = 0;
};

class HumanFinger : public Finger {
public:
    HumanFinger(double skill, uint64_t seed);
    void before_frame(rt::World& w) override;

    double skill() const { return skill_; }
    // Gestures completed so far (press and release), for tests and figures.
    int gestures() const { return gestures_; }

private:
    struct Plan {
        double press_x = 0, press_y = 0;      // scene coordinates
        double release_x = 0, release_y = 0;  // scene coordinates
        long hold = 1;                        // frames between press and release
    };
    // What the finger would do about what it sees now, if anything.
    bool decide(rt::World& w, Plan& out);
    bool decide_attack(rt::World& w, Plan& out);
    bool decide_defence(rt::World& w, Plan& out);
    long reaction_frames();
    double bell();  // -1.5 .. 1.5, most often near 0
    double noise_px();
    long hold_frames(double seconds);

    double skill_;
    rt::Random rng_;
    enum class Phase { Watching, Reacting, Holding } phase_ = Phase::Watching;
    Plan plan_;
    long due_ = 0;  // frame of the next press or release
    long frame_ = 0;
    long stimulus_ = -1;            // what was last acted on
    long stimulus_candidate_ = -1;  // what decide() would answer now
    long acted_ = -1000;            // frame of the last release
    bool kick_next_ = false;
    long last_carrier_ = -1;  // the carrier last looked at in open play
    long watched_ = -1,
         watch_from_ = 0;  // the opposing carrier watched, since   // a pass back sets up a kick by its receiver
    double press_vx_ = 0, press_vy_ = 0;  // the press, view pixels
    int gestures_ = 0;
};

class RandomFinger : public Finger {
public:
    explicit RandomFinger(uint64_t seed);
    void before_frame(rt::World& w) override;

private:
    rt::Random rng_;
    long frame_ = 0;
    long due_ = 0;
    bool held_ = false;
    float rx_ = 0, ry_ = 0;
};

}  // namespace controllers
