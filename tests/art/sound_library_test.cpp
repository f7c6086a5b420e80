// The registered sounds: names, lengths, loops, and what their samples are like.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/sound_dsp.h"
#include "art/sound_names.h"
#include "sound_analysis.h"

namespace {

using namespace sound_test;

struct Expect {
    const char* name;
    float min_seconds, max_seconds;
    bool loop;
};

// Effects are short one-shots; crowds and menu music loop; the intro tracks
// outlast the six-second match intro; the credits music fills the 31-s scene.
const Expect kExpect[] = {
    {art::snd_pass, 0.1f, 1.0f, false},
    {art::snd_kick, 0.1f, 1.0f, false},
    {art::snd_body_land, 0.1f, 1.0f, false},
    {art::snd_tackle_knock_on, 0.1f, 1.5f, false},
    {art::snd_handoff, 0.1f, 1.0f, false},
    {art::snd_sidestep, 0.1f, 1.0f, false},
    {art::snd_click, 0.02f, 0.3f, false},
    {art::snd_riser, 0.3f, 1.5f, false},
    {art::snd_swipe, 0.1f, 0.6f, false},
    {art::snd_menu_whoosh, 0.2f, 1.0f, false},
    {art::snd_whistle_long, 0.8f, 2.0f, false},
    {art::snd_whistle_short, 0.2f, 0.8f, false},
    {art::snd_catch, 0.1f, 0.6f, false},
    {art::snd_ball_grass, 0.1f, 0.8f, false},
    {art::snd_goal_post, 0.5f, 2.0f, false},
    {art::snd_siren, 1.5f, 4.0f, false},
    {art::snd_running, 0.5f, 4.0f, true},
    {art::snd_stadium_applause, 2.0f, 6.0f, false},
    {art::snd_stadium_disappointment, 1.0f, 4.0f, false},
    {art::snd_small_applause, 1.0f, 4.0f, false},
    {art::snd_ambience_0, 4.0f, 20.0f, true},
    {art::snd_ambience_1, 4.0f, 20.0f, true},
    {art::snd_ambience_2, 4.0f, 20.0f, true},
    {art::snd_ambience_3, 4.0f, 20.0f, true},
    {art::snd_ambience_4, 4.0f, 20.0f, true},
    {art::snd_ambience_5, 4.0f, 20.0f, true},
    {art::snd_ambience_6, 4.0f, 20.0f, true},
    {art::snd_ambience_7, 4.0f, 20.0f, true},
    {art::snd_ambience_8, 4.0f, 20.0f, true},
    {art::bgm_menu_0, 15.0f, 60.0f, true},
    {art::bgm_menu_1, 15.0f, 60.0f, true},
    {art::bgm_intro_opening, 6.5f, 12.0f, false},
    {art::bgm_intro_level1, 6.5f, 12.0f, false},
    {art::bgm_intro_level2, 6.5f, 12.0f, false},
    {art::bgm_intro_middle, 6.5f, 12.0f, false},
    {art::bgm_intro_level7, 6.5f, 12.0f, false},
    {art::bgm_intro_special, 6.5f, 12.0f, false},
    {art::bgm_intro_allstars, 6.5f, 12.0f, false},
    {art::snd_Credits, 30.0f, 40.0f, false},
};

const char* const kIntros[] = {art::bgm_intro_opening, art::bgm_intro_level1, art::bgm_intro_level2,
                               art::bgm_intro_middle,  art::bgm_intro_level7, art::bgm_intro_special,
                               art::bgm_intro_allstars};

float effective_rms(const std::string& name) { return rms(samples(name)) * def(name).volume; }

size_t frames_at(float seconds, int rate = 44100) { return size_t(seconds * float(rate)); }

TEST(SoundRegistry, EveryNameOnceWithItsLengthLoopAndSynthesiser) {
    ASSERT_EQ(registry().sound_count(), art::kSoundCount);
    std::set<std::string> expected;
    for (const Expect& e : kExpect) {
        SCOPED_TRACE(e.name);
        expected.insert(e.name);
        const rt::SoundDef& d = def(e.name);
        ASSERT_EQ(d.name, e.name);
        EXPECT_GE(d.seconds, e.min_seconds);
        EXPECT_LE(d.seconds, e.max_seconds);
        EXPECT_EQ(d.loop, e.loop);
        EXPECT_TRUE(bool(d.synth));
        EXPECT_GT(d.volume, 0.0f);
        EXPECT_LE(d.volume, 1.0f);
    }
    for (const char* name : art::kSoundNames) EXPECT_TRUE(expected.count(name)) << name << " has no expectation";
}

TEST(SoundRegistry, RegisteringAgainReplacesRatherThanDuplicates) {
    rt::Assets a;
    art::register_sounds(a);
    art::register_sounds(a);
    EXPECT_EQ(a.sound_count(), art::kSoundCount);
}

// --- every sound, synthesised -------------------------------------------------

class EverySound : public ::testing::TestWithParam<const char*> {};

TEST_P(EverySound, HasItsRegisteredLengthAndStaysInRange) {
    const std::string name = GetParam();
    for (int rate : {44100, 22050}) {
        SCOPED_TRACE(rate);
        const auto& s = samples(name, rate);
        ASSERT_EQ(s.size(), size_t(art::dsp::frames_for(def(name).seconds, rate)) * 2);
        double sum_l = 0, sum_r = 0;
        for (size_t i = 0; i < s.size(); i += 2) {
            ASSERT_TRUE(std::isfinite(s[i]) && std::isfinite(s[i + 1])) << "frame " << i / 2;
            ASSERT_LE(std::fabs(s[i]), 1.0f);
            ASSERT_LE(std::fabs(s[i + 1]), 1.0f);
            sum_l += s[i];
            sum_r += s[i + 1];
        }
        // Audible, finished to the shared peak, nothing pinned at the rails.
        EXPECT_NEAR(peak(s), 0.89f, 0.02f);
        EXPECT_LT(std::fabs(sum_l) / double(s.size() / 2), 0.01) << "offset on the left";
        EXPECT_LT(std::fabs(sum_r) / double(s.size() / 2), 0.01) << "offset on the right";
    }
}

TEST_P(EverySound, IsTheSameEveryTime) {
    const std::string name = GetParam();
    std::vector<float> again;
    def(name).synth(22050, again);
    EXPECT_TRUE(again == samples(name, 22050));
}

TEST_P(EverySound, OneShotsStartAndEndOnSilenceLoopsJoinSmoothly) {
    const std::string name = GetParam();
    const auto& s = samples(name);
    const size_t n = s.size() / 2;
    if (!def(name).loop) {
        for (size_t i : {size_t(0), size_t(1), s.size() - 2, s.size() - 1})
            EXPECT_LT(std::fabs(s[i]), 0.02f) << "sample " << i;
        return;
    }
    // The step from the last frame to the first is no bigger than the
    // steps the sound takes anyway...
    const float typical = std::max(step_quantile(s, 0.99), 0.005f);
    EXPECT_LE(std::fabs(s[0] - s[2 * n - 2]), 1.5f * typical);
    EXPECT_LE(std::fabs(s[1] - s[2 * n - 1]), 1.5f * typical);
    // ...and the level either side of the seam is alike.
    const size_t w = frames_at(0.05f);
    const float head = rms(s, 0, w), tail = rms(s, n - w, w);
    ASSERT_GT(tail, 0.0f);
    EXPECT_GT(head / tail, 0.5f);
    EXPECT_LT(head / tail, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Sounds, EverySound, ::testing::ValuesIn(art::kSoundNames),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// --- the mix ----------------------------------------------------------------

TEST(SoundLevels, TheWhistleCutsThroughEveryCrowd) {
    for (const char* whistle : {art::snd_whistle_long, art::snd_whistle_short}) {
        const auto ws = spectrum(samples(whistle));
        const double whistle_band = effective_rms(whistle) * std::sqrt(band_share(ws, 44100, 2500, 3600));
        for (const char* crowd : art::snd_ambience) {
            SCOPED_TRACE(std::string(whistle) + " over " + crowd);
            // Louder overall by 10 dB, and 20 dB louder where the whistle sings.
            EXPECT_GT(effective_rms(whistle), 3.0f * effective_rms(crowd));
            const auto cs = spectrum(samples(crowd));
            const double crowd_band = effective_rms(crowd) * std::sqrt(band_share(cs, 44100, 2500, 3600));
            EXPECT_GT(whistle_band, 10.0 * crowd_band);
        }
    }
}

// The loudest tenth of a second of a sound, at its volume: how loud an
// event strikes, however short it is.
float strike(const std::string& name) {
    const auto& s = samples(name);
    const size_t w = frames_at(0.1f);
    float best = 0;
    for (size_t f = 0; f + w <= s.size() / 2; f += w / 4) best = std::max(best, rms(s, f, w));
    return best * def(name).volume;
}

TEST(SoundLevels, BedsSitUnderTheEvents) {
    // The running steps and every crowd stay well below the ball and body sounds.
    std::vector<const char*> beds(std::begin(art::snd_ambience), std::end(art::snd_ambience));
    beds.push_back(art::snd_running);
    for (const char* bed : beds)
        for (const char* event :
             {art::snd_pass, art::snd_catch, art::snd_kick, art::snd_body_land, art::snd_ball_grass}) {
            SCOPED_TRACE(std::string(bed) + " under " + event);
            EXPECT_GT(strike(event), 1.5f * effective_rms(bed));
        }
}

// --- what they sound like ------------------------------------------------------

struct Character {
    const char* name;
    double min_centroid, max_centroid;  // Hz: where the sound's weight lies
};

TEST(SoundCharacter, EachSoundHasItsOwnRegister) {
    const Character table[] = {
        {art::snd_whistle_long, 2500, 3800},  // a pea whistle, around 3 kHz
        {art::snd_whistle_short, 2500, 3800},
        {art::snd_siren, 200, 900},  // a low hooter
        {art::snd_kick, 40, 400},    // a thump
        {art::snd_body_land, 40, 400},
        {art::snd_goal_post, 500, 1500},              // a ringing post
        {art::snd_stadium_disappointment, 300, 900},  // "ooh": low vowels
        {art::snd_sidestep, 1500, 5000},              // squeak and swish
        {art::snd_small_applause, 1500, 7000},        // hands
    };
    for (const Character& c : table) {
        SCOPED_TRACE(c.name);
        double f = centroid(spectrum(samples(c.name)), 44100);
        EXPECT_GE(f, c.min_centroid);
        EXPECT_LE(f, c.max_centroid);
    }
}

// A pea whistle trills: the pea chops the air some thirty times a second,
// so the whistle's loudness flutters there rather than being a steady tone.
TEST(SoundCharacter, TheRefereesWhistleTrills) {
    const auto& s = samples(art::snd_whistle_long);
    std::vector<float> envelope;  // 1000 Hz, as a stereo pair for spectrum()
    float smooth = 0;
    for (size_t f = frames_at(0.1f); f < frames_at(0.9f); ++f) {
        smooth += (std::fabs(s[2 * f]) - smooth) * 0.015f;
        if (f % 44 == 0) envelope.insert(envelope.end(), {smooth, smooth});
    }
    float mean = 0;
    for (float x : envelope) mean += x / float(envelope.size());
    for (float& x : envelope) x -= mean;
    const auto p = spectrum(envelope, 256);
    EXPECT_GT(band_share(p, 1002, 20, 45), 0.5);
}

TEST(SoundCharacter, MusicHasABassAndSomethingAboveIt) {
    const char* const music[] = {art::bgm_menu_0,       art::bgm_menu_1,        art::bgm_intro_opening,
                                 art::bgm_intro_level1, art::bgm_intro_level2,  art::bgm_intro_middle,
                                 art::bgm_intro_level7, art::bgm_intro_special, art::bgm_intro_allstars,
                                 art::snd_Credits};
    for (const char* name : music) {
        SCOPED_TRACE(name);
        const auto p = spectrum(samples(name));
        EXPECT_GT(band_share(p, 44100, 30, 250), 0.1);
        EXPECT_GT(band_share(p, 44100, 250, 5000), 0.25);
    }
}

TEST(SoundCharacter, IntroTracksBuildAndAreStillPlayingWhenTheMatchStarts) {
    for (const char* name : kIntros) {
        SCOPED_TRACE(name);
        const auto& s = samples(name);
        const float first = rms(s, 0, frames_at(1)), fourth = rms(s, frames_at(4), frames_at(1));
        EXPECT_GT(fourth, 1.2f * first) << "no build";
        EXPECT_GT(rms(s, frames_at(5.5f), frames_at(0.5f)), 0.05f) << "silent before the match starts";
    }
}

TEST(SoundCharacter, CreditsMusicPlaysThroughTheCardsAndThenEnds) {
    const auto& s = samples(art::snd_Credits);
    const size_t n = s.size() / 2;
    EXPECT_GT(rms(s, frames_at(29), frames_at(1)), 0.02f);
    EXPECT_LT(rms(s, n - frames_at(0.3f), frames_at(0.3f)), 0.03f);
}

// Nine crowds must not be one crowd nine times: pair by pair, their spectra
// (size, brightness, singing or drumming) lie clearly apart.
TEST(SoundCharacter, TheNineCrowdsDiffer) {
    std::vector<std::vector<double>> profiles;
    for (const char* name : art::snd_ambience) {
        const auto p = spectrum(samples(name));
        std::vector<double> bands;  // level per half-octave band, in dB of the whole
        for (double lo = 60; lo < 12000; lo *= 1.5)
            bands.push_back(10 * std::log10(band_share(p, 44100, lo, lo * 1.5) + 1e-9));
        profiles.push_back(bands);
    }
    for (int a = 0; a < art::kAmbienceCount; ++a)
        for (int b = a + 1; b < art::kAmbienceCount; ++b) {
            double apart = 0;
            const auto &pa = profiles[size_t(a)], &pb = profiles[size_t(b)];
            for (size_t i = 0; i < pa.size(); ++i) apart += std::fabs(pa[i] - pb[i]);
            apart /= double(pa.size());
            EXPECT_GT(apart, 1.5) << art::snd_ambience[a] << " and " << art::snd_ambience[b] << " sound alike";
        }
}

}  // namespace
