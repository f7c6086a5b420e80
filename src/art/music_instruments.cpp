// music_instruments.cpp - the band: one function plays one note.
//
// Subtractive voices (saws and pulses through a filter with an envelope)
// for leads, brass, strings, pads and basses; FM for bells and the electric
// piano; a plucked string (Karplus-Strong) for arpeggios; vowel formants
// for the choir; noise and swept sines for the drum kit. Each note gets its
// own seed, so a song renders the same every time.
#include <algorithm>
#include <cmath>

#include "art/music_sequencer.h"
#include "art/sound_dsp.h"

namespace art::music {

namespace {

using dsp::clampf;
using dsp::kTwoPi;
using dsp::Rng;
using dsp::sine;
using dsp::Svf;

// Number of samples between updates of cutoff and pitch. The loops test k % kBlock == 0, so the
// first update comes at sample 0, before the filter or phase step is used.
constexpr int kBlock = 32;

// a, d and r are times in seconds; s is a level, as a fraction of the attack's peak of 1.
struct Adsr {
    float a, d, s, r;
};

// An ADSR stepped per sample: linear attack, exponential decay to the
// sustain level, linear release from wherever the note was let go.
class EnvGen {
public:
    // Turns seconds into samples. A zero attack gives a step of 1, so the first sample is already
    // at full level; the release lasts at least one frame, so next() cannot divide by zero.
    EnvGen(const Adsr& e, float hold, int rate)
        : sustain_(e.s),
          attack_step_(e.a > 0 ? 1.0f / (e.a * rate) : 1.0f),
          decay_(e.d, rate),
          hold_(long(hold * rate)),
          release_frames_(std::max(1.0f, e.r * rate)) {}
    // Call exactly once per output sample: the envelope keeps time by counting calls. A note let
    // go during the attack releases from the level it had reached.
    float next() {
        if (k_++ < hold_) {
            if (attacking_) {
                level_ += attack_step_;
                // Clamping makes the decay start from exactly 1. decay_ is not stepped during the
                // attack, so its time runs from the peak and not from the note's start.
                if (level_ >= 1) level_ = 1, attacking_ = false;
            } else {
                // Scales the decay into the span from 1 down to sustain: with sustain 0.75 and the
                // decay at 0.5, the level is 0.875.
                level_ = sustain_ + (1.0f - sustain_) * decay_.next();
            }
        } else {
            // The step is fixed on the first released sample, with -1 meaning not yet set. Worked
            // out anew each time, it would shrink along with the level and the fade would never
            // reach zero.
            if (release_step_ < 0) release_step_ = level_ / release_frames_;
            level_ = std::max(0.0f, level_ - release_step_);
        }
        return level_;
    }

private:
    float sustain_, attack_step_;
    dsp::Decay decay_;
    long hold_, k_ = 0;
    float release_frames_, release_step_ = -1, level_ = 0;
    bool attacking_ = true;
};

// Returns a factor for the pitch, not a frequency. It stays at 1 until delay, then deepens over
// 0.3 s; depth 0.006 swings between 0.994 and 1.006, about ten cents either way.
float vibrato(float t, float delay, float depth, float rate) {
    float ramp = clampf((t - delay) / 0.3f, 0.0f, 1.0f);
    return 1.0f + depth * ramp * sine(rate * t);
}

// Silence of the given length, with at least one sample so that a note is never empty.
std::vector<float> buffer(float seconds, int rate) {
    return std::vector<float>(size_t(std::max(1.0f, seconds * rate)), 0.0f);
}

// Saws (detuned copies) through a low-pass whose cutoff follows `cutoff(t)`.
template <class Cutoff, class Pitch>
std::vector<float> subtractive(float hz, float hold, float vel, int rate, Rng& rng, const Adsr& env,
                               std::initializer_list<float> detune, float q, Cutoff cutoff, Pitch pitch) {
    // The release is added to the hold so the fade has room to finish before the buffer ends.
    auto v = buffer(hold + env.r, rate);
    std::vector<dsp::Saw> saws(detune.size());
    // Random phases keep the copies from starting in step, which would give every note the same
    // hard edge. They come from the note's own generator, so they repeat with the seed.
    for (auto& s : saws) s.phase = rng.uniform();
    Svf lp;
    EnvGen eg(env, hold, rate);
    // Copies with unrelated phases add up in power, so the scale is the root of their count: five
    // saws are each scaled by about 0.447.
    const float norm = 1.0f / std::sqrt(float(detune.size()));
    float inc = 0;
    for (size_t k = 0; k < v.size(); ++k) {
        // Filter and pitch move at block rate: vibrato and sweeps are far slower than that.
        if (k % kBlock == 0) {
            float t = float(k) / rate;
            lp.set(cutoff(t), q, rate);
            // Phase step in cycles per sample: 440 Hz at 48000 is about 0.0092. Each saw
            // multiplies it by its own detune ratio.
            inc = hz * pitch(t) / rate;
        }
        float x = 0;
        size_t i = 0;
        for (float d : detune) x += saws[i++].next(inc * d);
        lp.process(x * norm);
        v[k] = lp.low * eg.next() * vel;
    }
    return v;
}

// A burst of noise circulates in a delay line one period long, and each trip round dulls and
// weakens it. hz must be above zero because the period is rate / hz.
std::vector<float> pluck(float hz, float hold, float vel, int rate, Rng& rng) {
    const float release = 0.25f;
    auto v = buffer(std::max(hold, 0.05f) + release, rate);
    // The averaging filter in the loop delays by half a sample; take it off.
    float delay = std::max(2.0f, float(rate) / hz - 0.5f);
    // The spare cells keep the read point and its interpolation neighbour clear of the write
    // position. For 440 Hz at 48000, delay is about 108.6 and the line holds 112 cells.
    std::vector<float> line(size_t(delay) + 4, 0.0f);
    dsp::OnePole tone;
    // A harder pluck starts with brighter noise: the cutoff is 4000 Hz at vel 0.5 and 6500 Hz at
    // vel 1.
    tone.lowpass(1500 + 5000 * vel, rate);
    for (float& x : line) x = tone.lp(rng.bipolar());
    size_t n = line.size(), w = 0;
    float prev = 0;
    const float feedback = 0.996f;
    dsp::Decay body(0.15f, rate);
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        // Reads delay samples behind w; adding n keeps the position from going negative. With w =
        // 0, n = 112 and delay = 108.6 it is 3.4, a point between cells 3 and 4.
        float rp = float(w) + float(n) - delay;
        size_t i0 = size_t(rp) % n, i1 = (i0 + 1) % n;
        float fr = rp - std::floor(rp);
        float y = line[i0] + (line[i1] - line[i0]) * fr;
        // Averaging neighbouring samples removes high partials first, and feedback takes a little
        // off everything. The loss is per trip, so high notes, which make more trips a second, die
        // sooner.
        float fb = 0.5f * (y + prev) * feedback;
        prev = y;
        line[w] = fb;
        w = (w + 1) % n;
        float rel = t < hold ? 1.0f : std::max(0.0f, 1.0f - (t - hold) / release);
        // A short sine at the note's pitch gives weight to the start, before the string has
        // settled from noise into a tone.
        v[k] = (y * 0.85f + 0.3f * sine(hz * t) * body.next()) * rel * vel;
    }
    return v;
}

// One sine bends the phase of another, and the depth of that bend falls with index_env, so a note
// starts bright and mellows. Whole-number ratios give harmonic partials; others, such as the
// bell's 3.5, give clangorous ones.
std::vector<float> fm(float hz, float hold, float vel, int rate, float ratio, float index, float index_tau, float tau,
                      float release, float tine) {
    auto v = buffer(hold + release, rate);
    dsp::Decay index_env(index_tau, rate), tine_env(0.03f, rate), amp(tau, rate);
    // The tine sounds at 14 times the pitch and is dropped where it would come near half the
    // sample rate. At 48000 the limit is 21600 Hz, so notes from about 1543 Hz up go without it.
    const bool has_tine = tine > 0 && 14 * hz < 0.45f * rate;
    const int attack = std::max(1, int(0.002f * rate));
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        // Velocity drives brightness as well as loudness. The added 0.2 keeps a trace of
        // modulation once the envelope has died away.
        float idx = index * vel * index_env.next() + 0.2f;
        // The index is in radians but sine() takes its phase in cycles, hence the division.
        float mod = sine(ratio * hz * t) * idx / kTwoPi;
        float y = sine(hz * t + mod);
        float te = tine_env.next();
        if (has_tine) y += tine * vel * te * sine(14 * hz * t);
        float rel = t < hold ? 1.0f : std::max(0.0f, 1.0f - (t - hold) / release);
        // amp is not stepped until the 2 ms rise is over, so the decay begins at the peak.
        float a = k < size_t(attack) ? float(k) / attack : amp.next();
        v[k] = y * a * rel * vel;
    }
    return v;
}

// Three detuned saws and some breath noise feed three band-pass filters side by side. The filters
// stay put while the pitch moves, and these fixed resonances are what the ear takes for a vowel.
std::vector<float> choir(float hz, float hold, float vel, int rate, Rng& rng) {
    const Adsr env{0.25f, 0.3f, 0.9f, 0.5f};
    auto v = buffer(hold + env.r, rate);
    dsp::Saw s[3];
    for (auto& x : s) x.phase = rng.uniform();
    Svf f1, f2, f3;
    f1.set(750, 4, rate);
    f2.set(1150, 6, rate);
    f3.set(2600, 8, rate);
    EnvGen eg(env, hold, rate);
    float inc = 0;
    for (size_t k = 0; k < v.size(); ++k) {
        if (k % kBlock == 0) inc = hz * vibrato(float(k) / rate, 0.1f, 0.005f, 5.5f) / rate;
        // 1.7 is close to the root of three, the same power scaling subtractive() uses.
        float x = (s[0].next(inc) + s[1].next(inc * 1.005f) + s[2].next(inc * 0.995f)) / 1.7f;
        x += 0.08f * rng.bipolar();
        f1.process(x);
        f2.process(x);
        f3.process(x);
        // The lowest formant leads; the upper two are mixed in at 0.6 and 0.25.
        float y = f1.band * f1.k + 0.6f * f2.band * f2.k + 0.25f * f3.band * f3.k;
        v[k] = y * eg.next() * vel;
    }
    return v;
}

// Takes no hold: a struck drum rings for its fixed 1.8 s whatever the written length.
std::vector<float> timpani(float hz, float vel, int rate, Rng& rng) {
    // Mostly not whole multiples, as on a drum skin: a 100 Hz note also sounds near 150, 174, 200
    // and 225 Hz. kAmp and kTau make the higher partials quieter and shorter.
    static constexpr float kRatio[5] = {1.0f, 1.504f, 1.742f, 2.0f, 2.245f};
    static constexpr float kAmp[5] = {1.0f, 0.5f, 0.3f, 0.25f, 0.15f};
    static constexpr float kTau[5] = {1.3f, 0.8f, 0.6f, 0.5f, 0.4f};
    auto v = buffer(1.8f, rate);
    dsp::OnePole lp;
    lp.lowpass(400, rate);
    std::vector<dsp::Decay> decays;
    for (float tau : kTau) decays.emplace_back(tau, rate);
    dsp::Decay drop(0.06f, rate), thud(0.025f, rate);
    float phase[5] = {0, 0, 0, 0, 0};
    const int attack = std::max(1, int(0.002f * rate));
    for (size_t k = 0; k < v.size(); ++k) {
        // The pitch starts about two percent sharp and settles, like a skin just struck.
        float f = hz * (1.0f + 0.02f * drop.next()) / rate;
        float a = k < size_t(attack) ? float(k) / attack : 1.0f;
        float y = 0;
        for (int p = 0; p < 5; ++p) {
            // The frequency changes from sample to sample, so phase is summed step by step; sine(f
            // * t) would jump with each change.
            phase[p] += f * kRatio[p];
            y += kAmp[p] * sine(phase[p]) * decays[size_t(p)].next() * a;
        }
        y += lp.lp(rng.bipolar()) * 3.0f * thud.next();
        v[k] = y * 0.45f * vel;
    }
    return v;
}

// A drum: a swept sine body plus filtered noise. Shared by kick, toms, taiko.
std::vector<float> drum(float seconds, int rate, Rng& rng, float f0, float f1, float sweep, float tau, float noise,
                        float noise_hz, float noise_tau, float vel) {
    auto v = buffer(seconds, rate);
    Svf nf;
    nf.set(noise_hz, 0.9f, rate);
    float ph = 0;
    dsp::Decay bend(sweep, rate), body(tau, rate), hiss(noise_tau, rate);
    const int attack = std::max(1, int(0.001f * rate));
    for (size_t k = 0; k < v.size(); ++k) {
        // The pitch falls from f0 to f1 as bend dies. For the kick, 160 to 48 Hz, it passes 104 Hz
        // when bend is at one half.
        ph += (f1 + (f0 - f1) * bend.next()) / rate;
        nf.process(rng.bipolar());
        // A 1 ms rise avoids a click in the body; the noise has no such rise and supplies the
        // sharp edge of the hit.
        float a = k < size_t(attack) ? float(k) / attack : body.next();
        float y = sine(ph) * a + noise * nf.band * nf.k * hiss.next();
        v[k] = y * vel;
    }
    return v;
}

// The same noise goes through a high-pass for air and a band-pass for colour, and the two are
// mixed under one envelope. Hats, shaker and crash differ mainly in the numbers passed here.
std::vector<float> noise_hit(float seconds, int rate, Rng& rng, float hp_hz, float bp_hz, float tau, float attack,
                             float vel) {
    auto v = buffer(seconds, rate);
    Svf hp, bp;
    hp.set(hp_hz, 0.7f, rate);
    bp.set(bp_hz, 1.0f, rate);
    dsp::Decay fall(tau, rate);
    const int rise = std::max(1, int(attack * rate));
    for (size_t k = 0; k < v.size(); ++k) {
        float w = rng.bipolar();
        hp.process(w);
        bp.process(w);
        // A linear rise, then the decay, which is not stepped until the rise is done. The shaker's
        // 12 ms rise is long enough to hear as a soft start.
        float e = k < size_t(rise) ? float(k) / rise : fall.next();
        v[k] = (hp.high * 0.7f + bp.band * bp.k * 0.5f) * e * vel;
    }
    return v;
}

}  // namespace

// Renders one mono note. Sustained voices last for hold plus a release; drums have fixed lengths
// and ignore hold. Kick, snare, clap, hats, shaker, crash and swell also ignore hz.
std::vector<float> play_note(Inst inst, float hz, float hold, float vel, int rate, unsigned seed) {
    // render() hands out consecutive seeds, and the multiplication spreads them apart. Unsigned
    // arithmetic wraps without harm. Changing how many numbers a voice draws, or their order,
    // changes its sound.
    Rng rng(seed * 2654435761u + 12345u);
    // Swell divides by hold, so a zero length must not get through.
    hold = std::max(hold, 0.01f);
    vel = clampf(vel, 0.0f, 1.5f);
    // Ceiling for filter cutoffs, a little under half the sample rate; at 48000 it is 21600 Hz.
    const float nyq = 0.45f * rate;
    switch (inst) {
        // The cutoff falls from its opening value towards hz * 2 + 800: for 440 Hz at vel 1, from
        // 4320 to 1680 Hz.
        case Inst::SawLead:
            return subtractive(
                hz, hold, vel, rate, rng, {0.005f, 0.2f, 0.75f, 0.12f}, {0.996f, 1.004f}, 1.1f,
                [&](float t) { return std::min(nyq, hz * (2 + 6 * vel * std::exp(-t / 0.15f)) + 800); },
                [&](float t) { return vibrato(t, 0.25f, 0.006f, 5.5f); });
        // Has its own loop because subtractive() plays saws only. The cutoff is fixed; the
        // movement comes from the pulse width.
        case Inst::SquareLead: {
            const Adsr env{0.004f, 0.1f, 0.6f, 0.08f};
            auto v = buffer(hold + env.r, rate);
            dsp::Pulse p;
            Svf lp;
            lp.set(std::min(nyq, hz * 5 + 500), 0.9f, rate);
            EnvGen eg(env, hold, rate);
            float inc = 0;
            for (size_t k = 0; k < v.size(); ++k) {
                if (k % kBlock == 0) {
                    float t = float(k) / rate;
                    // The width drifts between 0.25 and 0.45, so a held note keeps changing
                    // colour.
                    p.width = 0.35f + 0.1f * sine(0.7f * t);
                    inc = hz * vibrato(t, 0.25f, 0.006f, 5.5f) / rate;
                }
                lp.process(p.next(inc));
                v[k] = lp.low * eg.next() * vel * 0.7f;
            }
            return v;
        }
        // The pitch begins 1.5 percent flat and slides up within a few hundredths of a second,
        // like lips finding the note.
        case Inst::Brass:
            return subtractive(
                hz, hold, vel, rate, rng, {0.035f, 0.25f, 0.8f, 0.15f}, {1.0f, 1.004f, 0.996f}, 0.9f,
                [&](float t) {
                    // Opens over 70 ms, then eases back to 70 percent. At vel 1 the cutoff goes
                    // from 1.2 times hz to about 6.2 times, and settles near 5.
                    float open = std::min(1.0f, t / 0.07f) * (0.7f + 0.3f * std::exp(-t / 0.2f));
                    return std::min(nyq, hz * (1.2f + (2.5f + 3 * vel) * open));
                },
                [&](float t) { return (1.0f - 0.015f * std::exp(-t / 0.03f)) * vibrato(t, 0.35f, 0.004f, 5.0f); });
        case Inst::Strings:
            return subtractive(
                hz, hold, vel, rate, rng, {0.15f, 0.3f, 0.9f, 0.35f}, {0.993f, 0.997f, 1.0f, 1.003f, 1.007f}, 0.7f,
                [&](float) { return std::min(nyq, 2200 + hz * 2); },
                [&](float t) { return vibrato(t, 0.0f, 0.003f, 5.0f); });
        case Inst::Tremolo: {
            auto v = subtractive(
                hz, hold, vel, rate, rng, {0.03f, 0.3f, 0.9f, 0.2f}, {0.995f, 1.0f, 1.005f}, 0.7f,
                [&](float) { return std::min(nyq, 2600 + hz * 2); }, [&](float) { return 1.0f; });
            // Bowed fast, back and forth: the level pulses about thirteen times a second.
            for (size_t k = 0; k < v.size(); ++k) {
                float t = float(k) / rate;
                // The level moves between 0.45 and 1. The square root broadens the loud part of
                // each stroke and narrows the dip.
                v[k] *= 0.45f + 0.55f * std::sqrt(0.5f + 0.5f * sine(13.0f * t));
            }
            return v;
        }
        // The cutoff sways by 300 Hz either way, once every five seconds.
        case Inst::Pad:
            return subtractive(
                hz, hold, vel, rate, rng, {0.4f, 0.5f, 0.85f, 0.8f}, {0.99f, 0.996f, 1.004f, 1.01f}, 0.8f,
                [&](float t) { return std::min(nyq, 900 + hz + 300 * sine(0.2f * t)); }, [&](float) { return 1.0f; });
        case Inst::Choir: return choir(hz, hold, vel, rate, rng);
        case Inst::Pluck: return pluck(hz, hold, vel, rate, rng);
        case Inst::Bell: return fm(hz, hold, vel, rate, 3.5f, 2.5f, 0.25f, 1.1f, 1.0f, 0.0f);
        case Inst::EPiano: return fm(hz, hold, vel, rate, 1.0f, 1.8f, 0.5f, 1.6f, 0.12f, 0.15f);
        case Inst::SynthBass: {
            const Adsr env{0.003f, 0.25f, 0.6f, 0.06f};
            auto v = buffer(hold + env.r, rate);
            dsp::Saw s;
            dsp::Pulse p;
            Svf lp;
            EnvGen eg(env, hold, rate);
            for (size_t k = 0; k < v.size(); ++k) {
                float t = float(k) / rate;
                // The falling cutoff makes the pluck of the bass: for 55 Hz at vel 1 it drops from
                // about 548 towards 163 Hz.
                if (k % kBlock == 0)
                    lp.set(std::min(nyq, hz * (1.5f + 7 * vel * std::exp(-t / 0.09f)) + 80), 1.6f, rate);
                lp.process(s.next(hz / rate) + 0.5f * p.next(hz / rate));
                v[k] = lp.low * eg.next() * vel * 0.8f;
            }
            return v;
        }
        case Inst::SubBass: {
            const Adsr env{0.004f, 0.3f, 0.85f, 0.08f};
            auto v = buffer(hold + env.r, rate);
            EnvGen eg(env, hold, rate);
            for (size_t k = 0; k < v.size(); ++k) {
                float t = float(k) / rate;
                float y = sine(hz * t) + 0.25f * sine(2 * hz * t);
                // A cheap soft saturation (tanh's first terms): warmth without a libm call.
                y = clampf(0.9f * y, -1.0f, 1.0f);
                // Needs the clamp above: the curve tops out at y = 1 with 2/3 and bends down
                // beyond that, which would fold loud peaks over.
                y = y * (1.0f - y * y / 3.0f);
                v[k] = y * eg.next() * vel;
            }
            return v;
        }
        case Inst::FingerBass: {
            const float release = 0.07f;
            auto v = buffer(hold + release, rate);
            dsp::Decay h2(0.25f, rate), h3(0.12f, rate), click(0.003f, rate), body(0.4f, rate);
            for (size_t k = 0; k < v.size(); ++k) {
                float t = float(k) / rate;
                // The upper harmonics fade faster than the fundamental, and a few milliseconds of
                // noise stand for the finger leaving the string.
                float y = sine(hz * t) + 0.4f * h2.next() * sine(2 * hz * t) + 0.15f * h3.next() * sine(3 * hz * t) +
                          0.2f * rng.bipolar() * click.next();
                float amp = (0.55f + 0.45f * body.next()) *
                            (t < hold ? 1.0f : std::max(0.0f, 1 - (t - hold) / release));
                v[k] = y * amp * vel * 0.8f;
            }
            return v;
        }
        case Inst::Timpani: return timpani(hz, vel, rate, rng);
        case Inst::Kick: {
            auto v = drum(0.45f, rate, rng, 160, 48, 0.035f, 0.22f, 0.3f, 4000, 0.003f, vel);
            // Velocity is already in x, so harder hits are driven further; tanh keeps the result
            // within -1 and 1.
            for (float& x : v) x = std::tanh(1.4f * x);  // a touch of drive: a kick with a punch
            return v;
        }
        case Inst::Snare: {
            auto v = buffer(0.35f, rate);
            Svf hp;
            hp.set(1500, 0.7f, rate);
            dsp::Decay ring(0.06f, rate), rattle(0.13f, rate);
            const int attack = std::max(1, int(0.0005f * rate));
            for (size_t k = 0; k < v.size(); ++k) {
                float t = float(k) / rate;
                hp.process(rng.bipolar());
                // Two fixed sines form the shell. They die in about half the time the rattle
                // takes, leaving noise at the end.
                float tone = (sine(185 * t) + 0.6f * sine(330 * t)) * ring.next();
                float a = k < size_t(attack) ? float(k) / attack : 1.0f;
                v[k] = (0.45f * tone + 0.8f * hp.high * rattle.next()) * a * vel;
            }
            return v;
        }
        case Inst::Clap: {
            auto v = buffer(0.35f, rate);
            Svf bp;
            bp.set(1200, 1.1f, rate);
            for (size_t k = 0; k < v.size(); ++k) {
                float t = float(k) / rate;
                float e = 0;
                // Three short bursts 11 ms apart suggest several hands; the longer tail added next
                // starts with the third.
                for (float at : {0.0f, 0.011f, 0.022f}) e += dsp::attack_decay(t - at, 0.0003f, 0.004f);
                e += 0.7f * dsp::attack_decay(t - 0.022f, 0.001f, 0.08f);
                bp.process(rng.bipolar());
                v[k] = bp.band * bp.k * e * vel;
            }
            return v;
        }
        case Inst::HatClosed: return noise_hit(0.12f, rate, rng, 7500, 10000, 0.035f, 0.0005f, vel * 0.8f);
        case Inst::HatOpen: return noise_hit(0.6f, rate, rng, 7000, 9000, 0.22f, 0.001f, vel * 0.7f);
        case Inst::Shaker: return noise_hit(0.15f, rate, rng, 5000, 6500, 0.045f, 0.012f, vel * 0.7f);
        case Inst::Crash: {
            auto v = noise_hit(2.5f, rate, rng, 3500, 7000, 1.0f, 0.001f, vel * 0.6f);
            // Pitches with no common harmony, for a metallic ring. Those not below nyq are left
            // out: at a rate of 16000 the limit is 7200, so 7300 and 8900 drop out.
            static constexpr float kMetal[6] = {3150, 4437, 5200, 6800, 7300, 8900};
            dsp::Decay splash(0.15f, rate), shimmer(0.8f, rate);
            for (size_t k = 0; k < v.size(); ++k) {
                float t = float(k) / rate;
                float m = 0;
                for (float f : kMetal)
                    if (f < nyq) m += sine(f * t);
                // The noise already carries vel from noise_hit(), so only the metal part is
                // multiplied by it here.
                v[k] = v[k] * (1.0f + 1.5f * splash.next()) + 0.04f * m * shimmer.next() * vel;
            }
            return v;
        }
        case Inst::Tom: return drum(0.6f, rate, rng, hz * 1.6f, hz, 0.04f, 0.25f, 0.2f, 2500, 0.01f, vel);
        case Inst::Taiko: {
            auto v = drum(1.2f, rate, rng, hz * 1.7f, hz, 0.05f, 0.45f, 0.3f, 1000, 0.012f, vel);
            dsp::OnePole lp;
            lp.lowpass(500, rate);
            dsp::Decay skin(0.07f, rate);
            // A short burst of dull noise for the stick on the skin, on top of the body from
            // drum().
            for (size_t k = 0; k < v.size(); ++k) v[k] += lp.lp(rng.bipolar()) * 2.0f * skin.next() * vel;
            return v;
        }
        case Inst::Swell: {
            auto v = buffer(hold + 0.03f, rate);
            Svf bp;
            for (size_t k = 0; k < v.size(); ++k) {
                float t = float(k) / rate;
                float u = std::min(1.0f, t / hold);
                // Rises by equal ratios in equal times, so the sweep sounds even: 300 Hz at the
                // start, about 1643 halfway, 9000 at the end.
                if (k % kBlock == 0) bp.set(std::min(nyq, 300.0f * std::pow(30.0f, u)), 1.2f, rate);
                bp.process(rng.bipolar());
                // Fades over the 0.03 s added to the buffer; the swell is loudest at the end of
                // hold and would click if cut there.
                float rel = t < hold ? 1.0f : std::max(0.0f, 1.0f - (t - hold) / 0.03f);
                v[k] = bp.band * bp.k * u * u * rel * vel;
            }
            return v;
        }
    }
    // Reached only if inst matches no case: a moment of silence, not an empty buffer.
    return buffer(0.01f, rate);
}

}  // namespace art::music
