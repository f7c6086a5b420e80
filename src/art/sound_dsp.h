// sound_dsp.h - the small toolbox every synthesised sound is built from.
//
// Oscillators, noise, filters, envelopes, a reverb and the finishing steps
// (normalising, seamless loops, interleaving). Everything is deterministic:
// each sound seeds its own Rng, nothing reads a clock or a global, so the
// same rate always gives the same samples. Work is done in planar float
// (left and right apart) because filters run per channel; the result is
// interleaved at the very end.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace art::dsp {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

// Frames a sound of this length has at this rate; the registry's length and
// the synthesised buffer always agree through this one rule.
inline int frames_for(float seconds, int rate) {
    long n = std::lround(double(seconds) * double(rate));
    return n < 1 ? 1 : int(n);
}

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float midi_hz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// xorshift32: tiny, fast and the same on every platform (std distributions are not).
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {
        for (int i = 0; i < 4; ++i) next();
    }
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float uniform() { return float(next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float bipolar() { return uniform() * 2.0f - 1.0f; }                    // [-1, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n <= 0 ? 0 : int(next() % uint32_t(n)); }
    bool chance(float p) { return uniform() < p; }

private:
    uint32_t s_;
};

// Sine of a phase in cycles, from a table: exact enough for audio, several
// times cheaper than std::sin in the inner loops of crowds and chords.
inline constexpr int kSineSize = 4096;
extern const float* const kSineTable;  // kSineSize + 1 entries, one full cycle
inline float sine(float cycles) {
    float whole = float(long(cycles));
    if (whole > cycles) whole -= 1.0f;
    float p = (cycles - whole) * float(kSineSize);
    int i = int(p);
    if (i >= kSineSize) i = kSineSize - 1;
    float f = p - float(i);
    return kSineTable[i] + (kSineTable[i + 1] - kSineTable[i]) * f;
}

// The polynomial correction that takes the alias out of a hard edge.
inline float blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}

// Band-limited sawtooth and pulse (polyBLEP), phase in cycles.
struct Saw {
    float phase = 0;
    float next(float inc) {  // inc = hz / rate
        inc = clampf(inc, 1e-7f, 0.5f);
        float v = 2.0f * phase - 1.0f - blep(phase, inc);
        phase += inc;
        if (phase >= 1.0f) phase -= 1.0f;
        return v;
    }
};
struct Pulse {
    float phase = 0;
    float width = 0.5f;
    float next(float inc) {
        inc = clampf(inc, 1e-7f, 0.5f);
        float v = phase < width ? 1.0f : -1.0f;
        v += blep(phase, inc);
        float q = phase + 1.0f - width;
        v -= blep(q >= 1.0f ? q - 1.0f : q, inc);
        phase += inc;
        if (phase >= 1.0f) phase -= 1.0f;
        return v + 1.0f - 2.0f * width;  // a narrow pulse sits off centre: bring its mean back to zero
    }
};

// Pink-ish noise (Kellet's economy filter): the hiss of a crowd, not of a radio.
struct Pink {
    float b0 = 0, b1 = 0, b2 = 0;
    float next(Rng& rng) {
        float w = rng.bipolar();
        b0 = 0.99765f * b0 + w * 0.0990460f;
        b1 = 0.96300f * b1 + w * 0.2965164f;
        b2 = 0.57000f * b2 + w * 1.0526913f;
        return (b0 + b1 + b2 + w * 0.1848f) * 0.22f;
    }
};

struct OnePole {
    float a = 1, z = 0;
    void lowpass(float hz, int rate) { a = 1.0f - std::exp(-kTwoPi * clampf(hz, 1.0f, 0.45f * rate) / rate); }
    float lp(float x) { return z += a * (x - z); }
    float hp(float x) { return x - lp(x); }
};

// State-variable filter (trapezoidal): stable under fast cutoff sweeps, which
// whooshes and filter envelopes need. Cutoff is clamped below Nyquist so a
// low output rate can never make it blow up.
struct Svf {
    float g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
    float low = 0, band = 0, high = 0;
    void set(float hz, float q, int rate);
    void process(float x) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

// An exponential decay stepped sample by sample: the same curve as
// std::exp(-t / tau) without a call to exp in the inner loop.
struct Decay {
    float v = 1, m = 1;
    Decay(float tau, int rate) : m(tau > 0 ? std::exp(-1.0f / (tau * float(rate))) : 0.0f) {}
    float next() {
        float out = v;
        v *= m;
        return out;
    }
};

// Envelopes of time t in seconds.
inline float attack_decay(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Linear attack, hold, linear release; 0 outside [0, length].
inline float ahr(float t, float attack, float length, float release) {
    if (t < 0 || t > length) return 0;
    if (attack > 0 && t < attack) return t / attack;
    if (release > 0 && t > length - release) return (length - t) / release;
    return 1;
}

// Planar stereo while a sound is being made.
struct Stereo {
    int rate = 44100;
    std::vector<float> l, r;
    Stereo(int sample_rate, int frames) : rate(sample_rate), l(size_t(frames), 0.0f), r(size_t(frames), 0.0f) {}
    int frames() const { return int(l.size()); }
    // Equal-power pan: -1 left, 0 centre, +1 right.
    void add(int i, float v, float pan) {
        if (i < 0 || i >= frames()) return;
        float a = (clampf(pan, -1, 1) + 1) * (kPi / 4);
        l[size_t(i)] += v * std::cos(a) * 1.41421356f;
        r[size_t(i)] += v * std::sin(a) * 1.41421356f;
    }
    void mix(const Stereo& other, float gain, int offset = 0);
    float peak() const;
    float rms() const;
};

// A mono voice placed into stereo; pan gains computed once per call.
void add_mono(Stereo& dst, const std::vector<float>& src, int offset, float gain, float pan, bool wrap);

// Schroeder-Moorer reverb (combs then allpasses per channel), the air of a
// stadium or a hall. `wrap` first runs the buffer through once to fill the
// tails, so a looped sound's echoes at its head come from its own end.
void reverb(Stereo& s, float wet, float room, float damp, bool wrap);

// Short fades so a one-shot starts and ends on silence.
void fade_edges(Stereo& s, float in_seconds, float out_seconds);
// Scales so the loudest sample is `peak`.
void normalize(Stereo& s, float peak);
void remove_dc(Stereo& s);
// Turns a buffer of loop_frames + overlap into a loop_frames loop: the
// overlap past the end is crossfaded into the head (equal power), so the
// loop point is as smooth as any other moment of the sound.
void loop_crossfade(Stereo& s, int loop_frames);
// Where a loop is steadiest: the frame whose `window` seconds before and
// after carry the most alike level. Starting a loop there hides its seam
// among moments like it (a loop can start anywhere: it is a circle).
int steady_point(const Stereo& s, float window);
// Makes frame `start` the first, keeping the circular order.
void rotate(Stereo& s, int start);
// Gentle saturation of peaks above `knee`, for buses that sum many voices.
void soft_clip(Stereo& s, float knee);
// Interleaved output, every sample kept inside -1..1.
void interleave(const Stereo& s, std::vector<float>& out);

}  // namespace art::dsp
