// finger.cpp - the scripted fingers: what they look at and when they touch.
//
// The human finger aims relative to the ball, as an eye tracking the
// carrier does, and swipes relative to its own press, as a hand does; the
// decision itself is taken from what was on screen one reaction time
// earlier. Restarts that wait for a gesture (kick-off, conversion, the play
// of the ball after a tackle) are tried again after a second, as a person
// taps again when nothing happened; a moment in open play is acted on once.
#include "controllers/finger.h"

#include <algorithm>
#include <cmath>

#include "controllers/touch_device.h"
#include "game/game.h"
#include "match/ball.h"
#include "match/field.h"
#include "match/state_rules.h"
#include "players/rugby_player.h"
#include "runtime/world.h"

namespace controllers {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr long kRetryFrames = 60;   // a restart gesture that changed nothing is tried again
constexpr double kReaction = 0.25;  // s, a fair player's delay
constexpr double kSwipe = 190;      // px, well past the swipe threshold

// Keeps a press off the clock, which would pause the match.
void keep_off_clock(const rt::View& v, double& vx, double& vy) {
    const double cx = v.w / 2 + touch::kClockRight, cy = touch::kClockDown;
    if (std::hypot(vx - cx, vy - cy) <= touch::kClockDeadZone + 20) vy = cy + touch::kClockDeadZone + 40;
}

double clampd(double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); }

// Stimulus keys: what a gesture answered, so one moment gets one gesture.
long key_of(long carrier_id, int what, int extra = 0) { return (carrier_id * 64 + extra) * 8 + what; }

}  // namespace

// --- HumanFinger ---------------------------------------------------------------

HumanFinger::HumanFinger(double skill, uint64_t seed) : skill_(clampd(skill, 0, 1)), rng_(seed ^ 0x5eed'f1'9e7ULL) {}

long HumanFinger::reaction_frames() {
    const double s = kReaction * (1.6 - skill_) * rng_.range_real(0.75, 1.35);
    return std::max(1L, long(std::lround(s * 60)));
}

double HumanFinger::noise_px() { return bell() * 2 * (10 + 40 * (1 - skill_)); }

double HumanFinger::bell() {
    // Three uniforms summed are bell-shaped; drawn one by one so every
    // compiler draws them in this order.
    const double a = rng_.real(1);
    const double b = rng_.real(1);
    const double c = rng_.real(1);
    return a + b + c - 1.5;
}

long HumanFinger::hold_frames(double seconds) {
    const double s = seconds + bell() * 2 * (0.03 + 0.1 * (1 - skill_));
    return std::max(1L, long(std::lround(s * 60)));
}

bool HumanFinger::decide_attack(rt::World& w, Plan& p) {
    auto& st = game::game_of(w).state;
    match::obj_Ball* ball = match::ball_of(w);
    const double H = w.scene_height(), W = w.scene_width(), sp = st.spacing;
    const match::MatchState s = st.MatchState;

    if (s == match::MatchState::KickOff || s == match::MatchState::Conversion) {
        // The kicker waits for a press ahead of the ball; its hold is the kick.
        double angle, hold;
        if (s == match::MatchState::Conversion) {
            const double gx = match::field_point(w, match::FieldLine::xRGL, H / 2);
            angle = std::atan2(-(H / 2 - ball->y), gx - ball->x) + (rng_.real(2) - 1) * (1 - skill_) * 0.1;
            hold = 0.9;
        } else {
            angle = (rng_.real(2) - 1) * 0.45;
            hold = rng_.range_real(0.3, 0.7);
        }
        p.press_x = 260 * std::cos(angle);
        p.press_y = -260 * std::sin(angle);
        p.release_x = p.release_y = 0;
        p.hold = hold_frames(hold);
        stimulus_candidate_ = key_of(0, s == match::MatchState::Conversion ? 1 : 2, st.P1TeamScore + st.P2TeamScore);
        return true;
    }

    players::par_RugbyPlayer* carrier = players::ball_carrier(w);
    if (!carrier || carrier->team() != 1) return false;

    const bool far_from_line = ball->x < W - 0.3 * W;
    if (s == match::MatchState::TackleReset) {
        // Play the ball: a pass, or on the last tackles a pass back to kick.
        if (st.TackleCount >= 4 && far_from_line) {
            p.press_x = -120;
            p.press_y = 0;
            p.release_x = -kSwipe;
            p.release_y = 0;
            p.hold = hold_frames(0.15);
            kick_next_ = true;
        } else {
            bool up = ball->y > H / 2;
            if (rng_.real(1) < 0.25) up = !up;
            p.press_x = -130;
            p.press_y = up ? -70 : 70;
            p.release_x = p.release_y = 0;
            p.hold = hold_frames(0.1);
        }
        p.press_x += noise_px();
        p.press_y += noise_px();
        stimulus_candidate_ = key_of(carrier->id, 3, st.TackleCount);
        return true;
    }
    if (s != match::MatchState::PlayOn) return false;

    if (kick_next_ || (st.TackleCount >= 5 && far_from_line)) {
        // A kick from hand: press ahead, hold the wind-up, release.
        const double angle = (rng_.real(2) - 1) * 0.35;
        p.press_x = 280 * std::cos(angle);
        p.press_y = -280 * std::sin(angle);
        p.release_x = p.release_y = 0;
        p.hold = hold_frames(rng_.range_real(0.45, 0.85));
        stimulus_candidate_ = key_of(carrier->id, 4);
        kick_next_ = false;
        return true;
    }

    // Beat the man or pass when a defender closes. A defender sprinting at
    // the carrier is beaten by a sidestep, one waiting for him by a hand-off;
    // a person reads that from how the defender moves, less surely the less
    // skilled, and the catch itself is the moment most people act.
    const players::obj_P2RugbyPlayer* near = nullptr;
    double nearest = 1e9;
    w.each<players::obj_P2RugbyPlayer>([&](players::obj_P2RugbyPlayer& d) {
        if (d.x < carrier->x - 30) return;
        const double dist = std::hypot(d.x - carrier->x, d.Py - carrier->Py);
        if (dist < nearest) {
            nearest = dist;
            near = &d;
        }
    });
    const bool fresh = carrier->id != last_carrier_;
    const double reach = fresh ? 4 * sp : (1.4 + 0.8 * skill_) * sp;
    if (!near || nearest > reach) return false;
    const bool reads = rng_.real(1) < 0.4 + 0.5 * skill_;
    enum { Pass, Step, Hand } move;
    if (reads && near->Charge) move = Step;
    else if (reads && near->Standing) move = Hand;
    else {
        const double r = rng_.real(1);
        move = r < 0.45 ? Step : r < 0.7 ? Hand : Pass;
    }
    if (move == Pass) {
        const bool up = (ball->y > H / 2) != (rng_.real(1) < 0.2);
        p.press_x = -130;
        p.press_y = up ? -70 : 70;
        p.release_x = p.release_y = 0;
        p.hold = hold_frames(0.1);
    } else if (move == Step) {
        const double dir = near->Py > carrier->Py ? -1 : 1;  // away from the defender
        p.press_x = -25;
        p.press_y = 0;
        p.release_x = 0;
        p.release_y = dir * kSwipe;
        p.hold = hold_frames(0.12);
    } else {
        p.press_x = -25;
        p.press_y = 0;
        p.release_x = kSwipe;
        p.release_y = 0;
        p.hold = hold_frames(0.12);
    }
    p.press_x += noise_px() * 0.5;
    p.press_y += noise_px() * 0.5;
    last_carrier_ = carrier->id;
    stimulus_candidate_ = key_of(carrier->id, 5);
    return true;
}

bool HumanFinger::decide_defence(rt::World& w, Plan& p) {
    auto& st = game::game_of(w).state;
    if (st.MatchState != match::MatchState::PlayOn) return false;
    players::par_RugbyPlayer* carrier = players::ball_carrier(w);
    if (!carrier || carrier->team() != 2) return false;
    // Watch the new carrier for a moment: a sidestep shows as a flash, a
    // hand-off as a sprint. A sidestep is stopped by a defender who stands,
    // a hand-off by one who charges; with nothing to read, blitz, charge or
    // stand once he comes close or the moment has passed.
    if (carrier->id != watched_) {
        watched_ = carrier->id;
        watch_from_ = frame_;
    }
    double nearest = 1e9;
    w.each<players::obj_P1RugbyPlayer>([&](players::obj_P1RugbyPlayer& d) {
        nearest = std::min(nearest, std::hypot(d.x - carrier->x, d.Py - carrier->Py));
    });
    const bool shows = carrier->Sidestep || carrier->HandOff;
    const bool late = frame_ - watch_from_ > 36 || nearest < 2.5 * st.spacing;
    if (!shows && !late) return false;
    enum { Blitz, Charge, Stand } move;
    if (shows && rng_.real(1) < 0.4 + 0.5 * skill_) {
        move = carrier->Sidestep ? Stand : Charge;
    } else {
        const double r = rng_.real(1);
        move = r < 0.55 ? Blitz : r < 0.8 ? Charge : Stand;
    }
    p.press_x = 120;
    p.press_y = 60;
    p.release_x = p.release_y = 0;
    if (move == Blitz) {
        // The defender of the row under the finger, 64 px lower.
        p.press_y = -touch::kBlitzRowOffset;
    } else if (move == Charge) {
        p.release_x = kSwipe;  // forward for team 1
    } else {
        p.release_y = kSwipe;  // down
    }
    p.press_y += noise_px();
    p.hold = hold_frames(0.1);
    stimulus_candidate_ = key_of(carrier->id, 6);
    return true;
}

bool HumanFinger::decide(rt::World& w, Plan& p) {
    auto& st = game::game_of(w).state;
    if (st.Paused || !match::ball_of(w)) return false;
    return st.goal == 1 ? decide_attack(w, p) : decide_defence(w, p);
}

void HumanFinger::before_frame(rt::World& w) {
    ++frame_;
    match::obj_Ball* ball = match::ball_of(w);
    const rt::View& v = w.view();
    switch (phase_) {
        case Phase::Watching: {
            Plan p;
            const bool restart = game::game_of(w).state.MatchState != match::MatchState::PlayOn;
            if (!decide(w, p)) return;
            if (stimulus_candidate_ == stimulus_ && !(restart && frame_ - acted_ > kRetryFrames)) return;
            stimulus_ = stimulus_candidate_;
            plan_ = p;
            due_ = frame_ + reaction_frames();
            phase_ = Phase::Reacting;
            return;
        }
        case Phase::Reacting: {
            if (frame_ < due_ || !ball) return;
            double vx = clampd(ball->x + plan_.press_x - v.x, 4, v.w - 4);
            double vy = clampd(ball->y + plan_.press_y - v.y, 4, v.h - 4);
            keep_off_clock(v, vx, vy);
            press_vx_ = vx;
            press_vy_ = vy;
            w.input.press(float(vx), float(vy));
            due_ = frame_ + plan_.hold;
            phase_ = Phase::Holding;
            return;
        }
        case Phase::Holding: {
            if (frame_ < due_) return;
            const double rx = clampd(press_vx_ + plan_.release_x, 1, v.w - 1);
            const double ry = clampd(press_vy_ + plan_.release_y, 1, v.h - 1);
            w.input.release(float(rx), float(ry));
            ++gestures_;
            acted_ = frame_;
            phase_ = Phase::Watching;
            return;
        }
    }
}

// --- RandomFinger ----------------------------------------------------------------

RandomFinger::RandomFinger(uint64_t seed) : rng_(seed ^ 0x7a9d0f1ULL) {}

void RandomFinger::before_frame(rt::World& w) {
    ++frame_;
    if (frame_ < due_) return;
    const rt::View& v = w.view();
    if (!held_) {
        double x = rng_.real(v.w), y = rng_.real(v.h);
        keep_off_clock(v, x, y);
        rx_ = float(x);
        ry_ = float(y);
        w.input.press(rx_, ry_);
        held_ = true;
        due_ = frame_ + 1 + rng_.below(54);
        return;
    }
    float x = rx_, y = ry_;
    if (rng_.real(1) < 0.5) {
        const double a = rng_.real(2 * kPi), len = rng_.range_real(110, 320);
        x = float(clampd(rx_ + len * std::cos(a), 1, v.w - 1));
        y = float(clampd(ry_ - len * std::sin(a), 1, v.h - 1));
    }
    w.input.release(x, y);
    held_ = false;
    due_ = frame_ + 12 + rng_.below(78);
}

}  // namespace controllers
