// sound_crowd.cpp - the people in the stands: reactions and nine crowds.
//
// A crowd loop is two layers. The flowing layer (the roar, noise-like) is
// drawn a second past the loop and crossfaded into its head. The periodic
// layer (murmur, chants, drums, horns, claps) is laid on the loop itself and
// wraps round its end, and every rhythm fits the 8-second loop a whole
// number of times, so a chant never stumbles at the seam. The nine crowds
// differ in size (how loud and bright the roar), in what they do (sing,
// chant, drum, blow horns, clap) and in how many talk among themselves.
// They sit low in the mix: a crowd is the bed, the whistle is the news.
#include <array>
#include <cmath>
#include <vector>

#include "art/sound_library.h"
#include "art/sound_names.h"
#include "art/sound_parts.h"

// Hand-laid as tables (a step, a row, an outline a line): clang-format would
// break each one over many lines.
// clang-format off

namespace art {

namespace {

using dsp::Rng;
using dsp::Stereo;
using namespace parts;

constexpr float kLoop = 8.0f;     // every crowd loop; rhythms divide it
constexpr float kOverlap = 1.0f;  // roar crossfaded at the seam

// --- pieces of a crowd -------------------------------------------------

void add_babble(Stereo& s, Rng& rng, int talkers, float gain) {
    dsp::add_mono(s, babble(s.rate, rng, talkers, kLoop), 0, gain, -0.55f, true);
    dsp::add_mono(s, babble(s.rate, rng, talkers, kLoop), 0, gain, 0.55f, true);
}

void add_chant(Stereo& s, Rng& rng, const std::vector<Syllable>& line, int singers, float octave_up, float gain) {
    dsp::add_mono(s, crowd_chant(s.rate, rng, line, singers / 2, octave_up, kLoop), 0, gain, -0.5f, true);
    dsp::add_mono(s, crowd_chant(s.rate, rng, line, singers - singers / 2, octave_up, kLoop), 0, gain, 0.5f, true);
}

// Syllables from a beat grid: (beat, beats, midi, vowel, accent).
struct Sung {
    float beat, beats, midi;
    Vowel vowel;
    float accent;
};
std::vector<Syllable> syllables(float bpm, std::initializer_list<Sung> notes, int repeats, float every_beats) {
    std::vector<Syllable> out;
    const float spb = 60.0f / bpm;
    for (int r = 0; r < repeats; ++r)
        for (const Sung& n : notes)
            out.push_back({(n.beat + r * every_beats) * spb, n.beats * spb * 0.92f, n.midi, n.vowel, n.accent});
    return out;
}

void wrapped(Stereo& s, const Stereo& piece, float at) { mix_wrapped(s, piece, int(at * s.rate), 1.0f); }

// A supporters' bass drum.
void band_drum(Stereo& s, Rng& rng, float at, float gain, float pan) {
    Stereo t(s.rate, int(0.7f * s.rate));
    thump(t, 0, 90, 52, 0.03f, 0.2f, gain, pan);
    rumble(t, rng, 0, 0.04f, 300, 0.4f * gain, pan);
    burst(t, rng, 0, 0.001f, 0.01f, 700, 1.0f, 0.3f * gain, pan);
    wrapped(s, t, at);
}

// A big war drum: deeper, longer, with the slap of the stick on skin.
void war_drum(Stereo& s, Rng& rng, float at, float gain, float pan) {
    Stereo t(s.rate, int(1.0f * s.rate));
    thump(t, 0, 85, 52, 0.05f, 0.32f, gain, pan);
    rumble(t, rng, 0, 0.08f, 260, 0.5f * gain, pan);
    burst(t, rng, 0, 0.001f, 0.015f, 1200, 0.9f, 0.35f * gain, pan);
    wrapped(s, t, at);
}

// A band snare.
void snare(Stereo& s, Rng& rng, float at, float gain, float pan) {
    Stereo t(s.rate, int(0.35f * s.rate));
    thump(t, 0, 210, 180, 0.02f, 0.05f, 0.5f * gain, pan);
    burst(t, rng, 0, 0.0008f, 0.07f, 3200, 0.7f, gain, pan);
    wrapped(s, t, at);
}

// A slit log drum: hollow wood with a bright knock.
void log_drum(Stereo& s, Rng& rng, float at, float hz, float gain, float pan) {
    Stereo t(s.rate, int(0.4f * s.rate));
    thump(t, 0, hz * 1.1f, hz, 0.01f, 0.06f, gain, pan);
    thump(t, 0, hz * 2.35f, hz * 2.3f, 0.01f, 0.03f, 0.4f * gain, pan);
    burst(t, rng, 0, 0.0004f, 0.005f, 2200, 1.2f, 0.35f * gain, pan);
    wrapped(s, t, at);
}

// A hand drum: open tone or slap.
void hand_drum(Stereo& s, Rng& rng, float at, bool slap, float gain, float pan) {
    Stereo t(s.rate, int(0.4f * s.rate));
    if (slap) {
        burst(t, rng, 0, 0.0005f, 0.02f, 1900, 1.0f, gain, pan);
        thump(t, 0, 380, 330, 0.01f, 0.04f, 0.4f * gain, pan);
    } else {
        thump(t, 0, 240, 190, 0.015f, 0.12f, gain, pan);
        burst(t, rng, 0, 0.0005f, 0.006f, 1200, 1.0f, 0.3f * gain, pan);
    }
    wrapped(s, t, at);
}

// A plastic stadium horn: one buzzing note, wavering with the blower's lips.
void horn_blast(Stereo& s, Rng& rng, float at, float dur, float hz, float gain, float pan) {
    const int rate = s.rate;
    Stereo t(rate, int((dur + 0.05f) * rate));
    dsp::Saw saw;
    dsp::Pulse pulse;
    pulse.width = 0.2f;
    dsp::Svf lp;
    lp.set(2200, 0.8f, rate);
    float wob = rng.uniform(), wob_rate = rng.range(3, 7);
    std::vector<float> v(size_t(t.frames()));
    for (size_t k = 0; k < v.size(); ++k) {
        float tt = float(k) / rate;
        float f = hz * (1.0f - 0.06f * std::exp(-tt / 0.06f)) * (1.0f + 0.008f * dsp::sine(wob + wob_rate * tt));
        lp.process(saw.next(f / rate) + 0.5f * pulse.next(f / rate));
        v[k] = lp.low * dsp::ahr(tt, 0.08f, dur, 0.15f) * gain;
    }
    dsp::add_mono(t, v, 0, 1.0f, pan, false);
    wrapped(s, t, at);
}

// A trumpet of the supporters' band.
void trumpet(Stereo& s, float at, float dur, float midi, float gain, float pan) {
    const int rate = s.rate;
    const float hz = dsp::midi_hz(midi);
    std::vector<float> v(size_t((dur + 0.1f) * rate));
    dsp::Saw a, b;
    b.phase = 0.5f;
    dsp::Svf lp;
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        float e = dsp::ahr(t, 0.03f, dur, 0.07f);
        if (k % 32 == 0) lp.set(hz * (1.5f + 4.0f * e * (0.6f + 0.4f * std::exp(-t / 0.1f))), 0.9f, rate);
        float f = hz * (1.0f - 0.02f * std::exp(-t / 0.03f));
        lp.process(a.next(f / rate) + b.next(f * 1.003f / rate));
        v[k] = lp.low * e * gain;
    }
    dsp::add_mono(s, v, int(at * rate), 1.0f, pan, true);
}

// Many hands on one beat, each a little early or late.
void unison_claps(Stereo& s, Rng& rng, const std::vector<std::vector<float>>& bank, float at, int people, float gain) {
    const float g = gain / std::sqrt(float(people));
    for (int p = 0; p < people; ++p) {
        const float pan = rng.bipolar() * 0.9f;
        const float loud = rng.range(0.5f, 1.0f);
        const float late = rng.range(-0.02f, 0.025f);
        const size_t grain = size_t(rng.below(int(bank.size())));
        dsp::add_mono(s, bank[grain], int((at + late) * s.rate), g * loud, pan, true);
    }
}

std::vector<std::vector<float>> clap_bank(int rate, Rng& rng) {
    std::vector<std::vector<float>> bank;
    for (int i = 0; i < 10; ++i) {
        const float tau = rng.range(0.007f, 0.013f);
        const float hz = rng.range(900, 2400);
        bank.push_back(clap_grain(rate, rng, hz, tau));
    }
    return bank;
}

// Part of the crowd rising to something on the pitch.
void cheer_swell(Stereo& s, Rng& rng, float at, float dur, float gain) {
    Stereo t(s.rate, int(dur * s.rate));
    CrowdVoices c;
    c.voices = 24;
    c.lo_hz = 140;
    c.hi_hz = 320;
    c.v0 = kAh;
    c.v1 = kEh;
    c.breath = 0.35f;
    c.env = [dur](float x) {
        float u = std::sin(dsp::kPi * x / dur);
        return u * u;
    };
    c.contour = [dur](float x) { return 1.0f + 0.05f * std::sin(dsp::kPi * x / dur); };
    crowd_voices(t, rng, 0, dur, c, gain);
    wrapped(s, t, at);
}

void whistles(Stereo& s, Rng& rng, int count, float gain) {
    for (int i = 0; i < count; ++i) {
        const float glide = rng.range(0.1f, 0.25f);
        const float hz = rng.range(2200, 3400);
        const float length = rng.range(0.3f, 0.7f);
        auto w = finger_whistle(s.rate, length, hz, glide);
        const float pan = rng.bipolar() * 0.8f;
        const float loud = rng.range(0.6f, 1.0f);
        const float at = rng.range(0, kLoop);
        dsp::add_mono(s, w, int(at * s.rate), gain * loud, pan, true);
    }
}

// Claps scattered through a murmuring crowd, not in time with anything.
void scattered_claps(Stereo& s, Rng& rng, const std::vector<std::vector<float>>& bank, int count, float gain) {
    for (int i = 0; i < count; ++i) {
        float at = rng.range(0, kLoop), pan = rng.bipolar() * 0.9f;
        int claps = 2 + rng.below(5);
        for (int c = 0; c < claps; ++c) {
            const float loud = rng.range(0.5f, 1.0f);
            const float gap = rng.range(0.17f, 0.24f);
            const size_t grain = size_t(rng.below(int(bank.size())));
            dsp::add_mono(s, bank[grain], int((at + c * gap) * s.rate), gain * loud, pan, true);
        }
    }
}

SoundBody bed(uint32_t seed, float gain, float brightness, float swell) {
    return [=](Stereo& s) {
        Rng rng(seed);
        crowd_bed(s, rng, gain, brightness, swell);
    };
}

// --- reactions -------------------------------------------------------------

float applause_env(float t, float rise, float hold, float tau) {
    if (t < rise) return std::sin(dsp::kPi / 2 * t / rise);
    if (t < hold) return 1.0f;
    return std::exp(-(t - hold) / tau);
}

}  // namespace

std::vector<rt::SoundDef> crowd_sounds() {
    std::vector<rt::SoundDef> v;

    // A full stadium on its feet: cheering, thousands of hands, a few whistles.
    v.push_back(one_shot(snd_stadium_applause, 4.0f, 0.6f, [](Stereo& s) {
        Rng rng(201);
        auto env = [](float t) { return applause_env(t, 0.25f, 1.8f, 0.9f); };
        applause(s, rng, 0, 4.0f, 260, 1.0f, env, false);
        CrowdVoices cheer;
        cheer.voices = 45;
        cheer.lo_hz = 130;
        cheer.hi_hz = 330;
        cheer.v0 = kEh;
        cheer.v1 = kAh;
        cheer.breath = 0.4f;
        cheer.contour = [](float t) { return 1.0f + 0.08f * std::min(1.0f, t / 0.3f) - 0.03f * std::max(0.0f, t - 1.0f); };
        cheer.env = [](float t) { return applause_env(t, 0.2f, 1.4f, 0.7f); };
        crowd_voices(s, rng, 0, 3.8f, cheer, 0.8f);
        Stereo roar(s.rate, s.frames());
        crowd_bed(roar, rng, 0.5f, 0.8f, 0.2f);
        for (int k = 0; k < roar.frames(); ++k) {
            float e = applause_env(float(k) / s.rate, 0.3f, 1.6f, 0.8f);
            s.l[size_t(k)] += roar.l[size_t(k)] * e;
            s.r[size_t(k)] += roar.r[size_t(k)] * e;
        }
        const float at[3] = {0.3f, 0.9f, 1.6f};
        for (float t : at) {
            const float hz = rng.range(2400, 3200);
            const float length = rng.range(0.4f, 0.6f);
            auto w = finger_whistle(s.rate, length, hz, 0.15f);
            dsp::add_mono(s, w, int(t * s.rate), 0.12f, rng.bipolar() * 0.7f, false);
        }
        dsp::reverb(s, 0.25f, 0.85f, 0.4f, false);
    }));

    // The "ooh" of a crowd watching a chance go: a sung groan whose pitch sags.
    v.push_back(one_shot(snd_stadium_disappointment, 2.5f, 0.6f, [](Stereo& s) {
        Rng rng(202);
        CrowdVoices ooh;
        ooh.voices = 48;
        ooh.lo_hz = 105;
        ooh.hi_hz = 290;
        ooh.v0 = kOh;
        ooh.v1 = kOo;
        ooh.breath = 0.25f;
        ooh.contour = [](float t) {
            if (t < 0.35f) return 1.0f + 0.04f * t / 0.35f;
            return 1.04f * (1.0f - 0.16f * std::min(1.0f, (t - 0.35f) / 1.6f));
        };
        ooh.env = [](float t) {
            if (t < 0.22f) return std::sin(dsp::kPi / 2 * t / 0.22f);
            if (t < 0.6f) return 1.0f;
            return std::exp(-(t - 0.6f) / 0.6f);
        };
        crowd_voices(s, rng, 0, 2.5f, ooh, 1.0f);
        dsp::reverb(s, 0.25f, 0.85f, 0.4f, false);
    }));

    // A few dozen people clapping politely.
    v.push_back(one_shot(snd_small_applause, 2.5f, 0.6f, [](Stereo& s) {
        Rng rng(203);
        applause(s, rng, 0, 2.5f, 14, 1.0f, [](float t) { return applause_env(t, 0.15f, 1.4f, 0.4f); }, false);
        dsp::reverb(s, 0.18f, 0.8f, 0.4f, false);
    }));

    // --- the nine crowds ------------------------------------------------

    // 0: the biggest house of all, chanting with a drum behind it and horns.
    v.push_back(looped(snd_ambience_0, kLoop, 0.27f, kOverlap, bed(300, 1.0f, 1.0f, 0.35f), [](Stereo& s) {
        Rng rng(301);
        add_babble(s, rng, 12, 0.25f);
        add_chant(s, rng,
                  syllables(120, {{0, 0.5f, 62, kEh, 1.2f}, {0.5f, 0.5f, 66, kOh, 1}, {1, 1, 69, kOh, 1},
                                  {2, 0.5f, 69, kEh, 1}, {2.5f, 0.5f, 71, kOh, 1}, {3, 1, 69, kOh, 1},
                                  {4, 0.5f, 66, kAh, 1}, {4.5f, 0.5f, 64, kOh, 1}, {5, 2, 62, kOh, 1.1f}},
                            2, 8),
                  40, 0.3f, 0.9f);
        const float hits[] = {0, 1, 2, 2.5f, 3, 4, 5, 6, 6.5f, 7};
        for (int r = 0; r < 2; ++r)
            for (float b : hits) band_drum(s, rng, (b + r * 8) * 0.5f, b == 0 ? 1.0f : 0.75f, -0.2f);
        horn_blast(s, rng, 3.4f, 1.1f, 233, 0.12f, 0.6f);
        horn_blast(s, rng, 6.1f, 0.8f, 311, 0.1f, -0.7f);
        whistles(s, rng, 3, 0.05f);
    }, 0.25f, 0.85f));

    // 1: a big crowd singing a slow hymn, long notes swelling.
    v.push_back(looped(snd_ambience_1, kLoop, 0.26f, kOverlap, bed(310, 0.8f, 0.9f, 0.25f), [](Stereo& s) {
        Rng rng(311);
        add_babble(s, rng, 10, 0.2f);
        add_chant(s, rng,
                  syllables(90, {{0, 2, 55, kOh, 1}, {2, 1, 59, kAh, 1}, {3, 1, 62, kAh, 1}, {4, 2, 64, kOh, 1.1f},
                                 {6, 2, 62, kAh, 1}, {8, 1.5f, 59, kOh, 1}, {9.5f, 0.5f, 57, kAh, 0.9f},
                                 {10, 2, 55, kOh, 1}},
                            1, 12),
                  44, 0.4f, 1.0f);
        whistles(s, rng, 1, 0.03f);
    }, 0.3f, 0.88f));

    // 2: war drums and the whole crowd answering them with one shout.
    v.push_back(looped(snd_ambience_2, kLoop, 0.27f, kOverlap, bed(320, 0.6f, 0.4f, 0.2f), [](Stereo& s) {
        Rng rng(321);
        add_babble(s, rng, 8, 0.15f);
        // Eighth-note grid: X loud, x soft.
        const char* pattern = "X.x.Xx..X.x.XXX.";
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 16; ++i)
                if (pattern[i] != '.')
                    war_drum(s, rng, (r * 16 + i) * 0.25f, pattern[i] == 'X' ? 1.0f : 0.6f, (i % 2 ? 0.3f : -0.3f));
        std::vector<Syllable> shouts;
        for (int r = 0; r < 4; ++r) shouts.push_back({r * 2.0f + 1.5f, 0.22f, 50, kUh, 1.3f});
        add_chant(s, rng, shouts, 36, 0.1f, 0.8f);
    }, 0.22f, 0.8f));

    // 3: a supporters' brass band with its drums; the crowd claps the answer.
    v.push_back(looped(snd_ambience_3, kLoop, 0.26f, kOverlap, bed(330, 0.8f, 0.7f, 0.25f), [](Stereo& s) {
        Rng rng(331);
        add_babble(s, rng, 10, 0.2f);
        auto bank = clap_bank(s.rate, rng);
        const float spb = 0.5f;
        for (int r = 0; r < 2; ++r) {
            float o = r * 8 * spb;
            const float riff[][3] = {{0, 0.5f, 67}, {0.5f, 0.5f, 72}, {1, 0.5f, 76}, {1.5f, 1.5f, 79},
                                     {3, 0.5f, 76}, {3.5f, 1.5f, 79}};
            for (const auto& n : riff) {
                trumpet(s, o + n[0] * spb, n[1] * spb, n[2], 0.22f, -0.3f);
                trumpet(s, o + n[0] * spb + 0.01f, n[1] * spb, n[2] - 5, 0.16f, 0.3f);
            }
            for (float b : {5.0f, 5.5f, 6.0f}) unison_claps(s, rng, bank, o + b * spb, 60, 1.2f);
            for (int b = 0; b < 8; b += 2) band_drum(s, rng, o + b * spb, 0.8f, 0.1f);
            for (float b : {1.0f, 3.0f, 7.0f, 7.25f, 7.5f, 7.75f}) snare(s, rng, o + b * spb, 0.35f, 0.25f);
        }
    }, 0.25f, 0.85f));

    // 4: an ordinary full ground: murmur, scattered claps, now and then a cheer.
    v.push_back(looped(snd_ambience_4, kLoop, 0.25f, kOverlap, bed(340, 0.7f, 0.6f, 0.3f), [](Stereo& s) {
        Rng rng(341);
        add_babble(s, rng, 14, 0.35f);
        auto bank = clap_bank(s.rate, rng);
        scattered_claps(s, rng, bank, 6, 0.25f);
        cheer_swell(s, rng, 2.5f, 1.6f, 0.25f);
        whistles(s, rng, 2, 0.05f);
    }, 0.2f, 0.82f));

    // 5: a drone of plastic horns over hand drums.
    v.push_back(looped(snd_ambience_5, kLoop, 0.24f, kOverlap, bed(350, 0.6f, 0.6f, 0.2f), [](Stereo& s) {
        Rng rng(351);
        add_babble(s, rng, 8, 0.15f);
        for (int i = 0; i < 18; ++i) {
            const float pan = rng.bipolar() * 0.9f;
            const float loud = rng.range(0.05f, 0.11f);
            const float hz = 233.0f * rng.range(0.985f, 1.015f);
            const float length = rng.range(0.6f, 2.4f);
            const float at = rng.range(0, kLoop);
            horn_blast(s, rng, at, length, hz, loud, pan);
        }
        // 105 beats a minute: fourteen beats a loop, a two-beat figure in sixteenths.
        const char* pattern = "O..sO.s.";
        const float step = 60.0f / 105.0f / 4.0f;
        for (int n = 0; n < 56; ++n)
            if (pattern[n % 8] != '.') hand_drum(s, rng, n * step, pattern[n % 8] == 's', 0.5f, 0.35f);
    }, 0.2f, 0.8f));

    // 6: a singing crowd swaying to a song in three time, men's voices low and dark.
    v.push_back(looped(snd_ambience_6, kLoop, 0.26f, kOverlap, bed(360, 0.5f, 0.25f, 0.2f), [](Stereo& s) {
        Rng rng(361);
        add_babble(s, rng, 8, 0.15f);
        add_chant(s, rng,
                  syllables(90, {{0, 1, 50, kOh, 1}, {1, 1, 53, kAh, 0.9f}, {2, 1, 55, kAh, 0.9f}, {3, 2, 57, kOh, 1.1f},
                                 {5, 1, 55, kAh, 0.9f}, {6, 1, 53, kOh, 1}, {7, 1, 52, kAh, 0.9f}, {8, 1, 50, kAh, 0.9f},
                                 {9, 1, 48, kOh, 1}, {10, 2, 50, kOh, 1.1f}},
                            1, 12),
                  40, 0.12f, 1.0f);
    }, 0.3f, 0.88f));

    // 7: a loud ground clapping a rhythm and shouting on its last beat, air horns.
    v.push_back(looped(snd_ambience_7, kLoop, 0.27f, kOverlap, bed(370, 0.9f, 0.9f, 0.3f), [](Stereo& s) {
        Rng rng(371);
        add_babble(s, rng, 10, 0.2f);
        auto bank = clap_bank(s.rate, rng);
        const float spb = 0.5f;
        std::vector<Syllable> shouts;
        for (int r = 0; r < 2; ++r) {
            float o = r * 8;
            for (float b : {0.0f, 1.0f, 2.0f, 2.5f, 3.0f, 4.0f, 5.0f, 6.0f, 6.5f})
                unison_claps(s, rng, bank, (o + b) * spb, 80, 1.3f);
            shouts.push_back({(o + 3.5f) * spb, 0.35f, 57, kEh, 1.2f});
            shouts.push_back({(o + 7.0f) * spb, 0.7f, 57, kOh, 1.3f});
            band_drum(s, rng, (o + 0) * spb, 0.9f, 0);
            band_drum(s, rng, (o + 4) * spb, 0.9f, 0);
        }
        add_chant(s, rng, shouts, 40, 0.25f, 0.8f);
        horn_blast(s, rng, 1.7f, 0.5f, 349, 0.1f, 0.7f);
        horn_blast(s, rng, 5.6f, 0.7f, 349, 0.1f, -0.6f);
        whistles(s, rng, 2, 0.05f);
    }, 0.25f, 0.85f));

    // 8: a small, close crowd: talk you can almost follow, a log drum, odd claps.
    v.push_back(looped(snd_ambience_8, kLoop, 0.24f, kOverlap, bed(380, 0.35f, 0.4f, 0.3f), [](Stereo& s) {
        Rng rng(381);
        add_babble(s, rng, 9, 0.5f);
        auto bank = clap_bank(s.rate, rng);
        scattered_claps(s, rng, bank, 4, 0.3f);
        // 105 beats a minute again: fourteen beats, a seven-beat figure in eighths.
        const char* pattern = "H.L.H.LLH.L.L.";
        const float step = 60.0f / 105.0f / 2.0f;
        for (int n = 0; n < 28; ++n) {
            char c = pattern[n % 14];
            if (c == '.') continue;
            log_drum(s, rng, n * step, c == 'H' ? 330.0f : 250.0f, 0.45f, -0.35f);
        }
        whistles(s, rng, 1, 0.05f);
    }, 0.15f, 0.75f));

    return v;
}

}  // namespace art
// clang-format on
