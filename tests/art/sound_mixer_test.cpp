// The mixer: voices, priorities, stopping, suspending, limiting, the cache.
//
// Test sounds are flat levels (after one silent frame, so they start the
// way real one-shots do) at a rate of 1000 Hz, which makes every count of
// frames a count of milliseconds; the mixer's fades last 12 of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "runtime/mixer.h"

namespace {

// Drives the mixer by hand: a test registers synthetic sounds, plays them and pulls frames through
// run(), so mixer time moves just as far as the frames asked for. Expected levels follow from
// sound level, sound volume and master volume, and a frame index stands for a moment. The synth
// callbacks count their calls and can be held at a gate, which lets the later tests check when a
// sound is made.
constexpr int kRate = 1000;
constexpr int kFade = 12;

struct MixerFixture : ::testing::Test {
    rt::Assets assets;
    // Indexed in the order of adding, so a test's first sound is calls[0]. Atomic because a sound
    // may be made on another thread.
    std::atomic<int> calls[8] = {};
    // While set, making that sound waits: a test can act before it is made.
    std::atomic<bool> gate[8] = {};

    // A level held for `seconds`; `soft` starts it from silence.
    rt::SoundId add(const char* name, float seconds, float level, float volume = 1.0f, bool soft = true,
                    bool music = false) {
        rt::SoundDef d;
        d.name = name;
        d.music = music;
        d.seconds = seconds;
        d.volume = volume;
        const int slot = assets.sound_count();
        d.synth = [this, slot, seconds, level, soft](int rate, std::vector<float>& out) {
            if (slot < 8) ++calls[slot];
            while (slot < 8 && gate[slot].load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            out.assign(size_t(std::lround(seconds * rate)) * 2, level);
            if (soft && !out.empty()) out[0] = out[1] = 0;
        };
        return assets.add_sound(d);
    }

    static std::vector<float> run(rt::Mixer& m, int frames) {
        // Filled with -9, a value no test expects, so a sample that mix() leaves unwritten shows
        // up; silence has to be written as zeros.
        std::vector<float> out(size_t(frames) * 2, -9.0f);
        m.mix(out.data(), frames);
        return out;
    }
};

TEST_F(MixerFixture, OneShotPlaysAtItsVolumeUntilItsLengthIsMixed) {
    rt::SoundId id = add("half", 0.1f, 0.5f, 0.5f);
    rt::Mixer m(assets, kRate);
    m.master_volume = 0.8f;
    m.play(id, 0, false);
    EXPECT_TRUE(m.is_playing(id));
    auto a = run(m, 60);
    // Level 0.5 times volume 0.5 times master 0.8 is 0.2. Index 2 * 30 is the first channel of
    // frame 30.
    EXPECT_NEAR(a[2 * 30], 0.5f * 0.5f * 0.8f, 1e-3f);
    EXPECT_NEAR(a[2 * 30 + 1], 0.2f, 1e-3f);
    EXPECT_TRUE(m.is_playing(id));
    auto b = run(m, 60);
    EXPECT_FALSE(m.is_playing(id));
    EXPECT_NEAR(b[2 * 39], 0.2f, 1e-3f);  // its 100th frame
    EXPECT_EQ(b[2 * 40], 0.0f);           // and nothing after
}

TEST_F(MixerFixture, LoopsPlayOnWithoutAGap) {
    rt::SoundId id = add("loop", 0.05f, 0.5f, 1.0f, false);
    rt::Mixer m(assets, kRate);
    m.play(id, 0, true);
    // The sound is 50 frames long, so a gap or dip at any seam would show within these 500.
    // Checking starts after the fade-in, which a sound that does not begin on silence gets.
    auto out = run(m, 500);
    for (int i = kFade; i < 500; ++i) ASSERT_NEAR(out[size_t(2 * i)], 0.5f, 1e-3f) << "frame " << i;
    EXPECT_TRUE(m.is_playing(id));
}

TEST_F(MixerFixture, UnknownOrEmptySoundsPlayNothing) {
    rt::SoundDef silent;
    silent.name = "no_synth";
    rt::SoundId none = assets.add_sound(silent);
    rt::SoundId empty = add("empty", 0.0f, 0.5f);
    rt::Mixer m(assets, kRate);
    for (rt::SoundId id : {rt::kNone, rt::SoundId(999), none, empty}) {
        m.play(id, 5, true);
        EXPECT_FALSE(m.is_playing(id)) << id;
        m.stop(id);
    }
    auto out = run(m, 50);
    for (float x : out) ASSERT_EQ(x, 0.0f);
}

// Two voices, both busy; who makes way for a newcomer.
TEST_F(MixerFixture, StealsTheWeakestVoiceNeverForALowerPriority) {
    struct Case {
        const char* what;
        int first_priority;
        bool first_loop;
        int second_priority;
        bool second_loop;
        int newcomer;
        int stolen;  // 0 first, 1 second, -1 refused
    } cases[] = {
        {"the lowest priority goes", 5, true, 3, true, 4, 1},
        {"a lower priority takes nothing", 5, true, 3, true, 2, -1},
        {"an equal priority may take", 5, true, 3, true, 3, 1},
        {"among equals a one-shot before a loop", 3, true, 3, false, 3, 1},
        {"among one-shots the nearest its end", 3, false, 3, false, 3, 0},
        {"the top priority keeps its voice", 9, false, 9, true, 8, -1},
    };
    rt::SoundId a = add("a", 1.0f, 0.1f), b = add("b", 1.0f, 0.1f), c = add("c", 1.0f, 0.1f);
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        rt::Mixer m(assets, kRate, 2);
        m.play(a, t.first_priority, t.first_loop);
        // When the newcomer arrives the first sound is 110 frames in and the second 10, leaving
        // 890 and 990 of their 1000. So between two one-shots the first is nearest its end, while
        // in the case before that the second goes, being the one-shot beside a loop.
        run(m, 100);
        m.play(b, t.second_priority, t.second_loop);
        run(m, 10);
        m.play(c, t.newcomer, false);
        EXPECT_EQ(m.is_playing(a), t.stolen != 0);
        EXPECT_EQ(m.is_playing(b), t.stolen != 1);
        EXPECT_EQ(m.is_playing(c), t.stolen != -1);
    }
}

TEST_F(MixerFixture, TwoCopiesOfOneSoundPlayTogether) {
    rt::SoundId id = add("copy", 0.5f, 0.2f);
    rt::Mixer m(assets, kRate);
    m.play(id, 2, false);
    m.play(id, 3, false);
    auto out = run(m, 50);
    EXPECT_NEAR(out[2 * 20], 0.4f, 1e-3f);
    m.stop(id);  // stops both
    EXPECT_FALSE(m.is_playing(id));
}

TEST_F(MixerFixture, StopFadesOutAtOnceAndSmoothly) {
    rt::SoundId id = add("hum", 1.0f, 0.5f);
    rt::SoundId other = add("other", 1.0f, 0.25f);
    rt::Mixer m(assets, kRate);
    m.play(id, 1, true);
    m.play(other, 1, true);
    // The sounds last 1000 frames and this test mixes 180 in all, so their silent first frame does
    // not come round again and upset the fade checks.
    run(m, 100);
    m.stop(id);
    EXPECT_FALSE(m.is_playing(id));
    EXPECT_TRUE(m.is_playing(other));
    auto out = run(m, 40);
    // Both sounds together, 0.5 + 0.25. Over 12 frames the 0.5 may fall by about 0.042 a frame and
    // the sum may not rise; a hard stop would drop 0.5 in one step.
    float prev = 0.75f;
    for (int i = 0; i < 40; ++i) {
        float x = out[size_t(2 * i)];
        ASSERT_LE(x, prev + 1e-4f) << "frame " << i;
        ASSERT_GE(x, prev - 0.5f / kFade - 1e-3f) << "a cut, not a fade, at frame " << i;
        prev = x;
    }
    EXPECT_NEAR(out[2 * (kFade + 2)], 0.25f, 1e-3f);
    m.stop_all();
    EXPECT_FALSE(m.is_playing(other));
    out = run(m, 40);
    EXPECT_GT(out[0], 0.0f);
    for (int i = kFade + 1; i < 40; ++i) ASSERT_EQ(out[size_t(2 * i)], 0.0f);
}

TEST_F(MixerFixture, AStolenVoiceFadesInsteadOfCutting) {
    rt::SoundId low = add("low", 1.0f, 0.5f), high = add("high", 1.0f, 0.25f);
    rt::Mixer m(assets, kRate, 1);
    m.play(low, 1, true);
    run(m, 50);
    m.play(high, 5, false);
    EXPECT_FALSE(m.is_playing(low));
    auto out = run(m, 30);
    // Frame 1: the new sound gives 0.25 by itself, so a sum above 0.5 needs more than 0.25 from
    // the stolen one. The fade therefore runs beside the mixer's single voice.
    EXPECT_GT(out[2], 0.5f);  // the old sound is still fading under the new
    EXPECT_NEAR(out[2 * (kFade + 2)], 0.25f, 1e-3f);
}

TEST_F(MixerFixture, SoundsThatDoNotStartOnSilenceFadeIn) {
    rt::SoundId id = add("hard", 1.0f, 0.5f, 1.0f, false);
    rt::Mixer m(assets, kRate);
    m.play(id, 0, true);
    auto out = run(m, 30);
    EXPECT_LT(out[0], 0.1f);
    for (int i = 1; i < kFade; ++i) EXPECT_GE(out[size_t(2 * i)], out[size_t(2 * i - 2)]);
    EXPECT_NEAR(out[2 * (kFade + 1)], 0.5f, 1e-3f);
}

TEST_F(MixerFixture, SuspendedIsSilentAndHoldsItsPlace) {
    rt::SoundId id = add("short", 0.1f, 0.5f);
    rt::Mixer m(assets, kRate);
    m.play(id, 0, false);
    run(m, 40);
    m.set_suspended(true);
    // Forty of the 100 frames are mixed before the pause. The 1000 asked for while suspended must
    // not use up the other 60, so the sound ends 60 frames into the block after resuming.
    auto quiet = run(m, 1000);
    for (float x : quiet) ASSERT_EQ(x, 0.0f);
    EXPECT_TRUE(m.is_playing(id));
    m.set_suspended(false);
    auto rest = run(m, 80);
    EXPECT_NEAR(rest[2 * 59], 0.5f, 1e-3f);  // the 60 frames it had left
    EXPECT_EQ(rest[2 * 60], 0.0f);
    EXPECT_FALSE(m.is_playing(id));
}

TEST_F(MixerFixture, ASwitchedOffChannelFallsSilentAtOnceAndTheOtherPlaysOn) {
    // Music at 0.25 (left and right alike) and a sound at 0.5 on one loop each.
    rt::SoundId music = add("music", 0.05f, 0.25f, 1.0f, false, true);
    rt::SoundId sound = add("sound", 0.05f, 0.5f, 1.0f, false, false);
    struct Case {
        rt::Channel off;
        float heard;
    };
    for (const Case c : {Case{rt::Channel::Music, 0.5f}, Case{rt::Channel::Sounds, 0.25f}}) {
        rt::Mixer m(assets, kRate);
        m.play(music, 0, true);
        m.play(sound, 0, true);
        run(m, 100);
        m.set_channel_on(c.off, false);
        EXPECT_FALSE(m.channel_on(c.off));
        // Faded over the mixer's 12 ms, then only the other channel.
        auto fade = run(m, kFade);
        EXPECT_GT(fade[0], c.heard + 0.01f);
        auto after = run(m, 200);
        for (int i = 0; i < 200; ++i) ASSERT_NEAR(after[size_t(2 * i)], c.heard, 1e-3f) << "frame " << i;
        // Unheard, not stopped: switched back on, it comes in where it has got to.
        EXPECT_TRUE(m.is_playing(music));
        EXPECT_TRUE(m.is_playing(sound));
        m.set_channel_on(c.off, true);
        run(m, kFade);
        auto back = run(m, 50);
        EXPECT_NEAR(back[0], 0.75f, 1e-3f);
    }
    // A sound started while its channel is off is not heard either.
    rt::Mixer m(assets, kRate);
    m.set_channel_on(rt::Channel::Sounds, false);
    m.play(sound, 0, true);
    for (float x : run(m, 100)) ASSERT_EQ(x, 0.0f);
}

TEST_F(MixerFixture, TheLimiterKeepsAFullHouseBelowFullScale) {
    rt::SoundId ids[6];
    const char* names[6] = {"l0", "l1", "l2", "l3", "l4", "l5"};
    for (int i = 0; i < 6; ++i) ids[i] = add(names[i], 0.2f, i % 2 ? -1.0f : 1.0f);
    rt::Mixer m(assets, kRate);
    // Just the three sounds at +1 play, so their raw sum is 3.0 and nothing cancels. The limiter
    // must bring that to 0.9 but not far below, hence the lower bound of 0.85.
    for (int i = 0; i < 6; i += 2) m.play(ids[i], 0, true);
    auto out = run(m, 400);
    float p = 0;
    for (float x : out) p = std::max(p, std::fabs(x));
    EXPECT_LE(p, 0.9f + 1e-5f);
    EXPECT_GT(p, 0.85f);
    m.master_volume = std::nanf("");
    out = run(m, 20);
    for (float x : out) ASSERT_EQ(x, 0.0f);
}

TEST_F(MixerFixture, EachSoundIsMadeOnceEvenWhilePreparedOnAnotherThread) {
    rt::SoundId ids[6];
    const char* names[6] = {"p0", "p1", "p2", "p3", "p4", "p5"};
    for (int i = 0; i < 6; ++i) ids[i] = add(names[i], 0.05f * float(i + 1), 0.1f);
    rt::Mixer m(assets, kRate);
    // Two threads ask for the same six sounds at once, one preparing, one playing and mixing. Each
    // synth must still run once, whichever thread comes first.
    std::thread worker([&] { m.prepare_all(); });
    for (int round = 0; round < 20; ++round)
        for (rt::SoundId id : ids) {
            m.play(id, round, false);
            run(m, 5);
        }
    worker.join();
    m.prepare_all();
    size_t bytes = 0;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(calls[i].load(), 1) << names[i];
        // Cached samples are 16-bit in two channels: lengths of 50 to 300 frames add up to 1050,
        // or 4200 bytes.
        bytes += size_t(std::lround(0.05f * float(i + 1) * kRate)) * 2 * sizeof(int16_t);
    }
    EXPECT_EQ(m.cache_bytes(), bytes);
}

// Music and crowds are long: made when played, on the mixer's worker, and
// let go once nothing plays them.
TEST_F(MixerFixture, LongSoundsAreMadeWhenPlayedAndLetGoWhenTheyEnd) {
    rt::SoundId music = add("music", 6.0f, 0.25f);
    rt::SoundId crowd = add("crowd", 8.0f, 0.25f);
    add("click", 0.1f, 0.25f);
    rt::Mixer m(assets, kRate);
    m.prepare_all();
    EXPECT_EQ(calls[0].load(), 0) << "prepare_all leaves the long sounds alone";
    EXPECT_EQ(calls[2].load(), 1);
    const size_t short_bytes = m.cache_bytes();

    // The worker is waited for, however busy the machine: the limit only
    // catches a worker that never makes the sound.
    auto wait_sounding = [&]() {
        for (int k = 0; k < 120000; ++k) {
            auto out = run(m, 1);
            if (out[0] > 0.2f) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    m.play(music, 1, false);
    EXPECT_TRUE(m.is_playing(music)) << "a play waiting for its sound counts as playing";
    ASSERT_TRUE(wait_sounding());
    EXPECT_GE(m.cache_bytes(), short_bytes + 6000u * 2 * sizeof(int16_t));

    // Played again while held: the same samples, not made twice.
    m.play(music, 1, false);
    EXPECT_EQ(calls[0].load(), 1);
    m.stop(music);
    run(m, 50);  // the fade-out ends, the last voice lets go
    EXPECT_EQ(m.cache_bytes(), short_bytes) << "nothing plays the music: its memory is gone";

    // Stopped before it was made: it never starts.
    gate[1] = true;
    m.play(crowd, 1, true);
    m.stop(crowd);
    EXPECT_FALSE(m.is_playing(crowd));
    gate[1] = false;
    for (int k = 0; k < 200 && calls[1].load() == 0; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto out = run(m, 20);
    for (float x : out) ASSERT_EQ(x, 0.0f);
    EXPECT_FALSE(m.is_playing(crowd));
}

// Without threads the program makes the long sounds itself between frames:
// a play waits silent until then, and a sound stopped before is never started.
TEST_F(MixerFixture, LongSoundsMadeByTheCallerStartWhenMadeAndNotBefore) {
    rt::SoundId music = add("music", 6.0f, 0.25f);
    rt::SoundId crowd = add("crowd", 8.0f, 0.25f);
    rt::SoundId click = add("click", 0.1f, 0.25f);
    rt::Mixer m(assets, kRate);
    m.make_long_sounds_on_caller();
    m.prepare(music);
    m.prepare(click);
    EXPECT_EQ(calls[0].load(), 0) << "prepare leaves a long sound alone";
    EXPECT_EQ(calls[2].load(), 1);
    EXPECT_FALSE(m.make_waiting_long_sound()) << "nothing asked for yet";

    m.play(music, 1, true);
    m.play(crowd, 1, true);
    m.stop(crowd);
    EXPECT_TRUE(m.is_playing(music));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (float x : run(m, 20)) ASSERT_EQ(x, 0.0f) << "no worker made it behind the caller's back";
    EXPECT_EQ(calls[0].load(), 0);

    ASSERT_TRUE(m.make_waiting_long_sound());
    EXPECT_EQ(calls[0].load(), 1);
    EXPECT_NEAR(run(m, 20)[2 * 15], 0.25f, 1e-3f) << "the waiting play starts from its beginning";
    ASSERT_TRUE(m.make_waiting_long_sound());  // the crowd: made, but nothing waits for it
    EXPECT_EQ(calls[1].load(), 1);
    EXPECT_FALSE(m.make_waiting_long_sound());
    m.stop(music);
    for (float x : run(m, 40 + kFade)) EXPECT_LE(std::fabs(x), 0.25f + 1e-3f);
    for (float x : run(m, 20)) ASSERT_EQ(x, 0.0f) << "the crowd was stopped before it was made";
}

}  // namespace
