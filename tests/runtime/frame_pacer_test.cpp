// Frame pacing against simulated displays, and one logic frame's drawing
// shown between two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/draw_list.h"
#include "runtime/frame_pacer.h"

namespace {

using namespace rt;

// A ball's drawing, one list a logic frame as the window records them, and
// where the newest shows when played between the last two.
struct BallFrames {
    DrawList lists[2];
    int newest = 0;
    float ball = 0;
    RecordingRenderer out;
    BallFrames() { record(); }
    void step(float by) {
        ball += by;
        record();
    }
    float shown(float alpha) {
        lists[newest].play(out, &lists[newest ^ 1], alpha);
        return out.calls.at(0).s.x;
    }

private:
    void record() {
        newest ^= 1;
        lists[newest].begin_frame(ViewRect{});
        SpriteDraw d;
        d.sprite = 1;
        d.x = ball;
        lists[newest].sprite(d);
    }
};

// A ball moving 6 scene pixels a logic frame, shown on a display of `hz`
// whose presents wait for the refresh, for ten seconds. The steps are what the
// screen shows from one refresh to the next, after the first second.
struct Display {
    double hz;
    long steps = 0, presents = 0, refreshes = 0;
    float min_step = 1e9f, max_step = -1e9f;

    explicit Display(double rate, bool interpolate = true) : hz(rate) {
        FramePacer pacer;
        pacer.set_display(hz, true);
        pacer.set_interpolate(interpolate);
        BallFrames ball;
        float shown = -1;
        for (refreshes = 0; refreshes < long(hz * 10); ++refreshes) {
            FramePacer::Turn t = pacer.turn(double(refreshes) / hz);
            for (int k = 0; k < t.steps; ++k, ++steps) ball.step(6);
            float x = shown;
            if (t.present) {
                ++presents;
                x = ball.shown(float(t.alpha));
            }
            if (refreshes > long(hz)) {
                min_step = std::min(min_step, x - shown);
                max_step = std::max(max_step, x - shown);
            }
            shown = x;
        }
    }
};

TEST(FramePacerTest, LogicKeepsSixtyAFrameAndPresentsEvenlyOnEveryDisplay) {
    for (double hz : {50.0, 60.0, 75.0, 120.0, 144.0}) {
        Display d(hz);
        EXPECT_NEAR(double(d.steps), 600.0, 2.0) << hz << " Hz: logic runs at 60 whatever the display";
        EXPECT_LE(d.presents, d.refreshes) << hz << " Hz";
        EXPECT_GE(d.presents, d.refreshes - 2) << hz << " Hz: a picture at every refresh";
        const float ideal = float(6 * 60 / hz);
        EXPECT_NEAR(d.min_step, ideal, 0.05f) << hz << " Hz";
        EXPECT_NEAR(d.max_step, ideal, 0.05f) << hz << " Hz";
    }
}

TEST(FramePacerTest, WithoutDrawingBetweenFramesMotionJudders) {
    // The reason for drawing between frames: on 75 Hz some pictures repeat.
    Display d(75, false);
    EXPECT_EQ(d.min_step, 0.0f);
    EXPECT_EQ(d.max_step, 6.0f);
}

TEST(FramePacerTest, APresentThatDoesNotWaitMakesTheLoopSleep) {
    FramePacer p;
    p.set_display(60, true);
    p.set_interpolate(true);
    double now = 0;
    long presents = 0;
    // The driver claims to wait for the refresh and returns at once.
    for (int k = 0; k < 20000 && now < 1.0; ++k) {
        presents += p.turn(now).present;
        now += 0.0005 + p.wait(now);
    }
    EXPECT_FALSE(p.present_waits());
    EXPECT_LE(presents, 61) << "never more pictures than the display shows";
    EXPECT_GE(presents, 55);
}

// The window's loop where presents do not wait: turn, work (logic, drawing,
// `work` periods of the display at that time), hold the picture till its
// moment, present; the sleeper wakes a little late. Gaps and steps are
// counted from `from` seconds on.
struct SelfPaced {
    long presents = 0, logic = 0;
    double min_gap = 1e9, max_gap = 0;
    float min_step = 1e9f, max_step = -1e9f;
};

template <class Work>
SelfPaced run_self_paced(double hz, double seconds, double from, Work work) {
    const double period = 1.0 / hz;
    FramePacer p;
    p.set_display(hz, false);
    p.set_interpolate(true);
    uint32_t seed = 12345;
    auto random = [&seed] {  // 0..1
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    BallFrames ball;
    SelfPaced r;
    double now = 0, last_present = -1;
    float shown = 0;
    while (now < seconds) {
        const double start = now;
        FramePacer::Turn t = p.turn(now);
        for (int k = 0; k < t.steps; ++k, ++r.logic) ball.step(6);
        if (t.present) {
            now += period * work(now, random());
            p.worked(now - start);
            now = std::max(now, t.present_at);
            const float x = ball.shown(float(t.alpha));
            if (now > from) {
                r.min_gap = std::min(r.min_gap, now - last_present);
                r.max_gap = std::max(r.max_gap, now - last_present);
                r.min_step = std::min(r.min_step, x - shown);
                r.max_step = std::max(r.max_step, x - shown);
            }
            shown = x;
            last_present = now;
            ++r.presents;
        } else {
            now += 0.0001;
        }
        now += p.wait(now) + 0.001 * random();
    }
    return r;
}

// Each frame's work costs a different time: every picture still keeps its
// refresh, and motion is even from picture to picture.
TEST(FramePacerTest, SelfPacedPresentsKeepTheirRefreshWhateverEachFrameCosts) {
    for (double hz : {60.0, 65.0, 144.0}) {
        const double period = 1.0 / hz;
        const SelfPaced r = run_self_paced(hz, 10.0, 1.0, [](double, double random) { return 0.05 + 0.35 * random; });
        EXPECT_NEAR(double(r.logic), 600.0, 2.0) << hz << " Hz";
        EXPECT_LE(r.presents, long(10 * hz) + 1) << hz << " Hz";
        EXPECT_GE(r.presents, long(10 * hz) - 2) << hz << " Hz";
        EXPECT_NEAR(r.min_gap, period, 1e-9) << hz << " Hz: a picture held to its refresh";
        EXPECT_NEAR(r.max_gap, period, 1e-9) << hz << " Hz";
        const float ideal = float(6 * 60 / hz);
        EXPECT_NEAR(r.min_step, ideal, 0.05f) << hz << " Hz: motion even from picture to picture";
        EXPECT_NEAR(r.max_step, ideal, 0.05f) << hz << " Hz";
    }
}

// A big window's frames: most quick, one in a few seconds three times as
// slow (a crowded moment, the machine busy). Once one has been seen, the
// loop wakes early enough for the next, seconds later.
TEST(FramePacerTest, AnOccasionalSlowFrameKeepsItsRefreshOnceOneHasBeenSeen) {
    for (double hz : {60.0, 144.0}) {
        auto work = [](double now, double) {
            const double into = std::fmod(now, 5.0);
            return into > 1.0 && into < 1.02 ? 0.75 : 0.25;
        };
        const SelfPaced r = run_self_paced(hz, 30.0, 1.5, work);
        EXPECT_NEAR(r.max_gap, 1.0 / hz, 1e-9) << hz << " Hz";
    }
}

TEST(FramePacerTest, AStallRunsAFewFramesAndRestartForgetsTheTime) {
    FramePacer p;
    p.set_display(60, true);
    p.turn(0);
    EXPECT_EQ(p.turn(5.0).steps, kMaxCatchUpFrames);
    p.restart(100.0);
    EXPECT_EQ(p.turn(100.0 + 1.0 / 120).steps, 0);
}

struct Shot {
    float x, y;
};

TEST(DrawListTest, PlaysBetweenTwoFramesWhatMovedAndNotWhatJumped) {
    DrawList before, after;
    auto frame = [](DrawList& l, float view_x, float runner_x, float jumper_x, float text_x) {
        l.begin_frame(ViewRect{view_x, 0, 1280, 720});
        SpriteDraw d;
        d.sprite = 4;
        d.x = runner_x;
        l.sprite(d);
        d.x = jumper_x;
        l.sprite(d);
        TextDraw t;
        t.font = 2;
        t.x = text_x;
        t.text = "ARG 0 - 0 AUS";
        l.text(t);
        l.circle(runner_x, 10, 5, 0xFFFFFF, 1, false);
    };
    frame(before, 100, 500, 0, 110);
    frame(after, 110, 520, 2000, 120);

    struct Case {
        float t;
        float view, runner, jumper, text, circle;
    };
    const Case cases[] = {
        {1.0f, 110, 520, 2000, 120, 520},
        {0.5f, 105, 510, 2000, 115, 510},
        {0.0f, 100, 500, 2000, 110, 500},
    };
    for (const Case& c : cases) {
        RecordingRenderer out;
        after.play(out, &before, c.t);
        ASSERT_EQ(out.calls.size(), 4u);
        EXPECT_FLOAT_EQ(out.last_view.x, c.view) << c.t;
        EXPECT_FLOAT_EQ(out.calls[0].s.x, c.runner) << c.t;
        EXPECT_FLOAT_EQ(out.calls[1].s.x, c.jumper) << c.t << ": a jump is drawn where it landed";
        EXPECT_FLOAT_EQ(out.calls[2].t.x, c.text) << c.t;
        EXPECT_EQ(out.calls[2].t.text, "ARG 0 - 0 AUS");
        EXPECT_FLOAT_EQ(out.calls[3].a, c.circle) << c.t;
    }

    // A view that jumped (a restart) shows the new frame as it is.
    DrawList moved;
    frame(moved, 3000, 530, 2000, 3010);
    RecordingRenderer out;
    moved.play(out, &after, 0.5f);
    EXPECT_FLOAT_EQ(out.last_view.x, 3000);
    EXPECT_FLOAT_EQ(out.calls[0].s.x, 530);
}

TEST(DrawListTest, PairsLikeWithLikeInOrderAndMeasuresWithTheRealRenderer) {
    DrawList before, after;
    auto dust = [](DrawList& l, std::initializer_list<float> xs, bool ball_first) {
        l.begin_frame(ViewRect{});
        SpriteDraw ball;
        ball.sprite = 9;
        ball.x = 300;
        if (ball_first) l.sprite(ball);
        for (float x : xs) {
            SpriteDraw d;
            d.sprite = 7;
            d.x = x;
            l.sprite(d);
        }
        if (!ball_first) l.sprite(ball);
    };
    dust(before, {10, 20}, true);
    dust(after, {12, 22, 40}, false);  // the ball moved in the order; a new puff
    RecordingRenderer out;
    after.play(out, &before, 0.5f);
    ASSERT_EQ(out.calls.size(), 4u);
    EXPECT_FLOAT_EQ(out.calls[0].s.x, 11);
    EXPECT_FLOAT_EQ(out.calls[1].s.x, 21);
    EXPECT_FLOAT_EQ(out.calls[2].s.x, 40) << "nothing to come from";
    EXPECT_FLOAT_EQ(out.calls[3].s.x, 300);

    RecordingRenderer measurer;
    DrawList l(&measurer);
    EXPECT_FLOAT_EQ(l.text_width(0, "abc"), measurer.text_width(0, "abc"));
}

}  // namespace
