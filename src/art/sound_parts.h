// sound_parts.h - the recurring ingredients of effects and crowds.
//
// Thuds, noise bursts, whooshes, grunts, hand claps, finger whistles and
// crowds of voices. Each writes into a buffer at a time in seconds; the
// crowd pieces also come as free-standing buffers so a loop can wrap them
// around its end. Voices are pulse trains through vowel formants: a crowd
// is many of them slightly apart in pitch and time, which is what turns a
// buzz into people.
#pragma once
#include <functional>
#include <vector>

#include "art/sound_dsp.h"

namespace art::parts {

using dsp::Rng;
using dsp::Stereo;

// A sine falling from f0 to f1 (time constant sweep_tau) and dying away (amp_tau).
void thump(Stereo& s, float at, float f0, float f1, float sweep_tau, float amp_tau, float gain, float pan = 0);
// Band-passed noise with a short attack and an exponential decay.
void burst(Stereo& s, Rng& rng, float at, float attack, float tau, float hz, float q, float gain, float pan = 0);
// Low-passed noise: the mass of a body or a clod of earth.
void rumble(Stereo& s, Rng& rng, float at, float tau, float hz, float gain, float pan = 0);
// Noise through a band-pass gliding from hz0 to hz1, swelling to its loudest
// at peak_at (a fraction of dur) and fading; panned from pan0 to pan1.
void whoosh(Stereo& s, Rng& rng, float at, float dur, float hz0, float hz1, float q, float gain, float pan0, float pan1,
            float peak_at = 0.4f);

// Formant centres of a vowel.
struct Vowel {
    float f1, f2, f3;
};
inline constexpr Vowel kAh{780, 1180, 2600};
inline constexpr Vowel kOh{500, 860, 2500};
inline constexpr Vowel kOo{340, 720, 2400};
inline constexpr Vowel kEh{560, 1750, 2550};
inline constexpr Vowel kEe{300, 2150, 2900};
inline constexpr Vowel kUh{620, 1100, 2500};

// One short voiced vowel from a player: pitch falls a little, like effort.
void grunt(Stereo& s, Rng& rng, float at, float dur, float hz, float gain, Vowel vowel, float pan = 0);

// A crowd on one vowel gliding from v0 to v1: `voices` people at pitches
// spread over lo..hi Hz, each following contour(t) (a pitch ratio) under the
// shared envelope env(t), t in seconds from `at`. Voices are spread across
// three stereo groups; `breath` mixes in the unvoiced part.
struct CrowdVoices {
    int voices = 30;
    float lo_hz = 110, hi_hz = 280;
    Vowel v0 = kAh, v1 = kAh;
    float breath = 0.3f;
    float jitter = 0.02f;  // each voice's own slow pitch wander
    std::function<float(float)> contour = [](float) { return 1.0f; };
    std::function<float(float)> env = [](float) { return 1.0f; };
};
void crowd_voices(Stereo& s, Rng& rng, float at, float dur, const CrowdVoices& c, float gain);

// Syllables a crowd sings or shouts together.
struct Syllable {
    float at, dur;  // seconds
    float midi;     // pitch; singers spread around it
    Vowel vowel;
    float accent = 1;
};
// The crowd in unison: each singer a little early or late, sharp or flat,
// some an octave up. Returns `seconds` of mono; syllables past the end wrap.
std::vector<float> crowd_chant(int rate, Rng& rng, const std::vector<Syllable>& line, int singers, float octave_up,
                               float seconds);

// Murmur of `talkers` people each talking in their own rhythm, wrapped into
// a mono buffer of `seconds`.
std::vector<float> babble(int rate, Rng& rng, int talkers, float seconds);

// The roar of a crowd: decorrelated pink noise through wandering vowel
// formants with slow swells; drawn straight into s (it is continuous).
void crowd_bed(Stereo& s, Rng& rng, float gain, float brightness, float swell);

// One hand clap (mono): a noise crack with a body resonance at hz.
std::vector<float> clap_grain(int rate, Rng& rng, float hz, float tau);
// A finger whistle: a gliding sine, up then down.
std::vector<float> finger_whistle(int rate, float dur, float hz, float glide);
// Applause of `clappers` people between at and at + dur, each clapping at
// their own pace; env(t) fades the crowd in and out. Wraps if asked.
void applause(Stereo& s, Rng& rng, float at, float dur, int clappers, float gain,
              const std::function<float(float)>& env, bool wrap);

// src mixed into dst at offset frames, wrapping past the end.
void mix_wrapped(Stereo& dst, const Stereo& src, int offset, float gain);

}  // namespace art::parts
