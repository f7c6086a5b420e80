// sound_parts.cpp - thuds, bursts, voices, claps and crowds.
#include "art/sound_parts.h"

#include <algorithm>
#include <array>

namespace art::parts {

using dsp::clampf;
using dsp::kPi;
using dsp::Svf;

namespace {

// Filter coefficients are refreshed every block of this many samples while
// a centre frequency glides: smooth to the ear, and tan() stays off the hot path.
constexpr int kBlock = 32;

// Three band-passes in parallel at a vowel's formants, unity gain at each centre.
struct Formants {
    Svf f1, f2, f3;
    float w1 = 1.0f, w2 = 0.7f, w3 = 0.25f;
    // The first formant gets a wider filter and the third a narrower one: with q = 6 the three
    // receive 4.2, 6 and 7.8. Code with a moving vowel calls this once every kBlock samples, while
    // grunt holds one vowel and calls it once.
    void set(const Vowel& v, int rate, float q = 6.0f) {
        f1.set(v.f1, q * 0.7f, rate);
        f2.set(v.f2, q, rate);
        f3.set(v.f3, q * 1.3f, rate);
    }
    // The three filters all hear the same input and are summed, not chained. Nothing rescales the
    // sum, so raising w2 or w3 also raises the level: the default weights add up to 1.95.
    float process(float x) {
        f1.process(x);
        f2.process(x);
        f3.process(x);
        return f1.band * f1.k * w1 + f2.band * f2.k * w2 + f3.band * f3.k * w3;
    }
};

// Each formant moves on its own straight line in Hz, so halfway between kOh and kUh the first one
// sits at 560.
Vowel mix_vowel(const Vowel& a, const Vowel& b, float t) {
    return {dsp::lerp(a.f1, b.f1, t), dsp::lerp(a.f2, b.f2, t), dsp::lerp(a.f3, b.f3, t)};
}

// A slowly wandering value in about -1..1: three incommensurate sines.
struct Drift {
    // Rates are in Hz and phases in turns, because dsp::sine is fed cycles here, not radians. The
    // constructor makes six draws from rng, so changing their number shifts the values that later
    // code gets from the same generator.
    float rate[3], phase[3];
    Drift(Rng& rng, float lo_hz, float hi_hz) {
        for (int i = 0; i < 3; ++i) {
            rate[i] = rng.range(lo_hz, hi_hz);
            phase[i] = rng.uniform();
        }
    }
    // Dividing by 1 + 0.6 + 0.35 = 1.95 keeps the result inside -1..1 even when all three peaks
    // meet.
    float at(float t) const {
        return (dsp::sine(phase[0] + rate[0] * t) + 0.6f * dsp::sine(phase[1] + rate[1] * t) +
                0.35f * dsp::sine(phase[2] + rate[2] * t)) /
               1.95f;
    }
};

// In C++ the remainder keeps the sign of i, so a negative one is moved up by n: i = -3 with n = 10
// gives -3, then 7. n must not be zero.
size_t wrap_index(long i, long n) {
    i %= n;
    return size_t(i < 0 ? i + n : i);
}

// A looped buffer is filtered as if it had been playing round and round:
// the filter first runs over the loop's last moments, then over the whole.
// Formant filters forget in a few milliseconds, so 90 ms of run-up is plenty.
long warmup_start(long n, int rate) { return std::max(0L, n - long(0.09f * rate)); }

}  // namespace

void thump(Stereo& s, float at, float f0, float f1, float sweep_tau, float amp_tau, float gain, float pan) {
    const int rate = s.rate;
    // Seven time constants bring an exponential decay down to about a thousandth of its peak, so
    // cutting the buffer there leaves no audible step.
    std::vector<float> v(size_t((0.004f + amp_tau * 7.0f) * rate));
    float ph = 0;
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        // With f0 = 120, f1 = 50 and sweep_tau = 0.03, the pitch has dropped to about 76 Hz after
        // 30 ms. sweep_tau must not be zero.
        float f = f1 + (f0 - f1) * std::exp(-t / sweep_tau);
        // Phase is summed step by step because the frequency moves; sine(f * t) would bend the
        // pitch wrongly during the sweep.
        ph += f / rate;
        v[k] = dsp::sine(ph) * dsp::attack_decay(t, 0.0015f, amp_tau) * gain;
    }
    dsp::add_mono(s, v, int(at * rate), 1.0f, pan, false);
}

// The filter has unity gain at its centre, so a higher q lets less of the noise through and the
// burst gets quieter as well as more pitched. Raise gain along with q to hold the level.
void burst(Stereo& s, Rng& rng, float at, float attack, float tau, float hz, float q, float gain, float pan) {
    const int rate = s.rate;
    // The extra sample keeps the buffer from being empty when both times are zero.
    std::vector<float> v(size_t((attack + tau * 7.0f) * rate) + 1);
    Svf f;
    f.set(hz, q, rate);
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        f.process(rng.bipolar());
        // An attack of zero is lifted to 0.2 ms, so the envelope is not asked for an instant rise.
        v[k] = f.band * f.k * dsp::attack_decay(t, std::max(attack, 0.0002f), tau) * gain;
    }
    dsp::add_mono(s, v, int(at * rate), 1.0f, pan, false);
}

void rumble(Stereo& s, Rng& rng, float at, float tau, float hz, float gain, float pan) {
    const int rate = s.rate;
    std::vector<float> v(size_t(tau * 7.0f * rate) + 1);
    // Both poles share one cutoff, which doubles the slope above it. The lower the cutoff, the
    // more noise is lost and the larger the makeup: at 48000 Hz with hz = 120 it is 1 + 0.5 *
    // sqrt(400) = 11. Below 20 Hz the makeup stops growing.
    dsp::OnePole a, b;
    a.lowpass(hz, rate);
    b.lowpass(hz, rate);
    // Two poles of low-pass lose level; the factor brings it back near the burst's.
    const float makeup = 1.0f + 0.5f * std::sqrt(float(rate) / std::max(hz, 20.0f));
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        v[k] = b.lp(a.lp(rng.bipolar())) * makeup * dsp::attack_decay(t, 0.002f, tau) * gain;
    }
    dsp::add_mono(s, v, int(at * rate), 1.0f, pan, false);
}

// Samples go straight into s one by one, since the pan changes along the way and dsp::add_mono
// takes a single pan for a whole buffer.
void whoosh(Stereo& s, Rng& rng, float at, float dur, float hz0, float hz1, float q, float gain, float pan0, float pan1,
            float peak_at) {
    const int rate = s.rate;
    const int n = int(dur * rate), i0 = int(at * rate);
    // Keeping the peak off both ends protects the two envelope divisions below, by peak_at and by
    // 1 - peak_at.
    peak_at = clampf(peak_at, 0.05f, 0.95f);
    Svf f;
    for (int k = 0; k < n; ++k) {
        float u = float(k) / float(n);
        // The glide is even in pitch, not in Hz: from 400 to 1600 it passes 800 halfway. Both
        // frequencies must therefore be above zero.
        if (k % kBlock == 0) f.set(hz0 * std::pow(hz1 / hz0, u), q, rate);
        // A quarter sine rises to the peak and a quarter cosine falls from it, and both equal 1
        // where they meet. Squared below, they also start and end without a corner; with peak_at =
        // 0.4 the level is half at u = 0.2 and again at u = 0.7.
        float e = u < peak_at ? std::sin(kPi / 2 * u / peak_at) : std::cos(kPi / 2 * (u - peak_at) / (1 - peak_at));
        f.process(rng.bipolar());
        s.add(i0 + k, f.band * f.k * e * e * gain, dsp::lerp(pan0, pan1, u));
    }
}

void grunt(Stereo& s, Rng& rng, float at, float dur, float hz, float gain, Vowel vowel, float pan) {
    const int rate = s.rate;
    std::vector<float> v(size_t(dur * rate));
    dsp::Saw saw;
    Formants fm;
    fm.set(vowel, rate, 5.0f);
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        // The pitch slides down by 15% over the sound, so 120 Hz ends near 102. The 1% of fresh
        // noise on each sample roughens the voice.
        float f = hz * (1.0f - 0.15f * t / dur) * (1.0f + 0.01f * rng.bipolar());
        float src = saw.next(f / rate) + 0.25f * rng.bipolar();
        v[k] = fm.process(src) * dsp::ahr(t, 0.015f, dur, dur * 0.6f) * gain;
    }
    dsp::add_mono(s, v, int(at * rate), 1.0f, pan, false);
}

// Voices are summed as raw saws per stereo group, and each group then passes through one set of
// formants, so the filter cost stays the same however many voices there are. Everything is
// rendered from frame 0 and only placed at `at` by the final dsp::add_mono.
void crowd_voices(Stereo& s, Rng& rng, float at, float dur, const CrowdVoices& c, float gain) {
    const int rate = s.rate;
    const int n = std::max(1, int(dur * rate));
    // The callbacks are sampled once per frame and shared by all voices; calling them inside the
    // voice loop would multiply the calls by the number of voices.
    std::vector<float> contour(static_cast<size_t>(n)), env(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        float t = float(k) / rate;
        contour[size_t(k)] = c.contour(t);
        env[size_t(k)] = c.env(t);
    }
    const float pans[3] = {-0.65f, 0.0f, 0.65f};
    for (int g = 0; g < 3; ++g) {
        std::vector<float> src(size_t(n), 0.0f);
        // Leftover voices go to the first groups: 31 voices split into 11, 10 and 10.
        int count = c.voices / 3 + (g < c.voices % 3 ? 1 : 0);
        for (int v = 0; v < count; ++v) {
            // Spreading by ratio places as many voices per octave low as high. For 110..280 Hz the
            // middle draw gives about 175 Hz, not 195.
            float base = c.lo_hz * std::pow(c.hi_hz / c.lo_hz, rng.uniform());
            float amp = rng.range(0.5f, 1.0f);
            float late = rng.range(0.0f, 0.08f);
            Drift wander(rng, 0.3f, 1.1f);
            dsp::Saw saw;
            saw.phase = rng.uniform();
            float drift = 0;
            for (int k = int(late * rate); k < n; ++k) {
                if (k % kBlock == 0) drift = 1.0f + c.jitter * wander.at(float(k) / rate);
                src[size_t(k)] += saw.next(base * contour[size_t(k)] * drift / rate) * amp;
            }
        }
        Formants fm;
        // Voices with unrelated phases add in power, so their sum grows with the square root of
        // the count. Ten voices are scaled by 0.32, and an empty group uses 1 to avoid dividing by
        // zero.
        float norm = 1.0f / std::sqrt(float(std::max(count, 1)));
        for (int k = 0; k < n; ++k) {
            if (k % kBlock == 0) fm.set(mix_vowel(c.v0, c.v1, float(k) / n), rate, 4.0f);
            // Breath joins after the scaling, so its level does not depend on the number of
            // voices. The result overwrites src in place, which works because each sample is read
            // before it is replaced.
            float x = src[size_t(k)] * norm + c.breath * rng.bipolar();
            src[size_t(k)] = fm.process(x) * env[size_t(k)] * gain;
        }
        dsp::add_mono(s, src, int(at * rate), 1.0f, pans[g], false);
    }
}

std::vector<float> crowd_chant(int rate, Rng& rng, const std::vector<Syllable>& line, int singers, float octave_up,
                               float seconds) {
    const long n = dsp::frames_for(seconds, rate);
    std::vector<float> src(size_t(n), 0.0f);
    const size_t count = static_cast<size_t>(std::max(singers, 0));
    // These traits are drawn once per singer, outside the syllable loop, so the same person stays
    // sharp, late, loud or an octave up through the whole line.
    std::vector<float> singer_detune(count), singer_late(count), singer_amp(count);
    std::vector<int> singer_octave(count);
    for (int i = 0; i < singers; ++i) {
        // The range is in cents: 25 cents is a ratio of about 1.0145, a quarter of a semitone.
        singer_detune[size_t(i)] = std::exp2(rng.range(-25.0f, 25.0f) / 1200.0f);
        singer_late[size_t(i)] = rng.range(-0.03f, 0.05f);
        singer_amp[size_t(i)] = rng.range(0.55f, 1.0f);
        singer_octave[size_t(i)] = rng.chance(octave_up) ? 2 : 1;
    }
    const float norm = 1.0f / std::sqrt(float(std::max(singers, 1)));
    for (const Syllable& syl : line) {
        for (int i = 0; i < singers; ++i) {
            // A singer can be early by up to 42 ms, so a syllable at 0 may start at a negative
            // time. wrap_index then puts its beginning at the end of the loop.
            float start = syl.at + singer_late[size_t(i)] + rng.range(-0.012f, 0.012f);
            // The added 0.12 s matches the last argument given to dsp::ahr below and lets a note
            // overlap the one after it.
            float len = syl.dur + 0.12f;
            float hz = dsp::midi_hz(syl.midi) * singer_detune[size_t(i)] * float(singer_octave[size_t(i)]);
            float vib_rate = rng.range(4.5f, 6.0f), vib_phase = rng.uniform();
            float amp = singer_amp[size_t(i)] * syl.accent * norm;
            dsp::Saw saw;
            saw.phase = rng.uniform();
            dsp::Decay scoop(0.03f, rate);
            long k0 = long(start * rate), kn = long(len * rate);
            // The zero is never heard: k = 0 falls on a block boundary, so inc is set before its
            // first use.
            float inc = 0;
            for (long k = 0; k < kn; ++k) {
                float t = float(k) / rate;
                // A sung note scoops up into pitch and wavers once it is held.
                float sc = 1.0f - 0.03f * scoop.next();
                if (k % kBlock == 0)
                    inc = hz * (1.0f + 0.004f * std::min(1.0f, t / 0.3f) * dsp::sine(vib_phase + vib_rate * t)) / rate;
                float e = dsp::ahr(t, 0.05f, len, 0.12f);
                src[wrap_index(k0 + k, n)] += saw.next(inc * sc) * e * amp;
            }
        }
        // The consonant: a breathy hit at the front of each syllable.
        long k0 = long(syl.at * rate), kn = long(0.05f * rate);
        // One shared hit per syllable, scaled by neither norm nor the number of singers. It goes
        // into src ahead of the formants, so it takes on the colour of the vowel.
        for (long k = 0; k < kn; ++k)
            src[wrap_index(k0 + k, n)] += rng.bipolar() * 0.35f * syl.accent * std::exp(-float(k) / (0.012f * rate));
    }
    // Which vowel sounds at each moment; looked up per block, then smoothed.
    auto vowel_at = [&](float t) {
        // The syllable that began most recently wins, counting round the loop. With seconds = 8
        // and t = 0.1, a syllable at 7.5 is 0.6 s old and one at 0.5 is 7.6 s old, so the first is
        // chosen. On a tie the earlier entry stays, and an empty line gives kAh.
        const Syllable* cur = nullptr;
        float best = -1e9f;
        for (const Syllable& syl : line) {
            float d = t - syl.at;
            if (d < 0) d += seconds;
            if (d >= 0 && -d > best) {
                best = -d;
                cur = &syl;
            }
        }
        return cur ? cur->vowel : kAh;
    };
    // Filtered twice round the loop so the state at the end flows into the head.
    std::vector<float> out(static_cast<size_t>(n));
    Formants fm;
    Vowel v = vowel_at(0);
    // The first pass only settles fm and v and its output is dropped. Both must live outside the
    // loop over passes, or the seam would click.
    for (int pass = 0; pass < 2; ++pass)
        for (long k = pass == 0 ? warmup_start(n, rate) : 0; k < n; ++k) {
            if (k % kBlock == 0) {
                // Each block covers 35% of the remaining distance, so five blocks, about 3 ms at
                // 48000 Hz, get 88% of the way to a new vowel.
                v = mix_vowel(v, vowel_at(float(k) / rate), 0.35f);
                fm.set(v, rate, 5.0f);
            }
            float y = fm.process(src[size_t(k)]);
            if (pass == 1) out[size_t(k)] = y;
        }
    return out;
}

// Every syllable is rendered with fresh filters into its own short buffer and then added round the
// loop, so the seam needs no warm-up pass as in crowd_chant.
std::vector<float> babble(int rate, Rng& rng, int talkers, float seconds) {
    static constexpr Vowel kVowels[] = {kAh, kOh, kOo, kEh, kEe, kUh};
    const long n = dsp::frames_for(seconds, rate);
    std::vector<float> mix(static_cast<size_t>(n), 0.0f);
    std::vector<float> syl;
    const long ring = long(0.02f * rate);  // the formants ring on a little past each syllable
    for (int p = 0; p < talkers; ++p) {
        const bool low = rng.chance(0.6f);
        const float base = low ? rng.range(95, 150) : rng.range(170, 250);
        const float tract = low ? 1.0f : 1.15f;  // shorter vocal tracts lift every formant
        const float gain = rng.range(0.4f, 1.0f);
        dsp::Saw saw;
        float t = rng.range(0.0f, seconds);
        // Each talker starts at a random point and talks for one loop length, which fills the ring
        // once. A last syllable running over simply overlaps that talker's first.
        const float end = t + seconds;
        // One syllable at a time, each through its own vowel: silence costs nothing.
        while (t < end) {
            const float dur = rng.range(0.07f, 0.22f);
            const float hz = base * rng.range(0.9f, 1.25f);
            const Vowel& vw = kVowels[rng.below(6)];
            const long kn = long(dur * rate);
            syl.assign(size_t(kn + ring), 0.0f);
            Svf f1, f2;
            f1.set(vw.f1 * tract, 2.8f, rate);
            f2.set(vw.f2 * tract, 4.0f, rate);
            for (long k = 0; k < kn + ring; ++k) {
                float x = 0;
                if (k < kn) {
                    float u = float(k) / float(kn);
                    // Half a turn of sine rises from 0 to 1 and returns to 0, so syllables join
                    // without clicks. After kn the input is zero and only the filters ring out.
                    x = (saw.next(hz * (1.0f - 0.1f * u) / rate) + 0.3f * rng.bipolar()) * dsp::sine(0.5f * u);
                }
                f1.process(x);
                f2.process(x);
                syl[size_t(k)] = (f1.band * f1.k + 0.7f * f2.band * f2.k) * gain;
            }
            const long k0 = long(t * rate);
            for (long k = 0; k < kn + ring; ++k) mix[wrap_index(k0 + k, n)] += syl[size_t(k)];
            // About one gap in eight is a pause of 0.3 to 1 s, the rest are short. t grows by at
            // least 0.09 s each time, so the loop ends.
            t += dur + (rng.chance(0.12f) ? rng.range(0.3f, 1.0f) : rng.range(0.02f, 0.1f));
        }
    }
    float norm = 1.0f / std::sqrt(float(std::max(talkers, 1)));
    for (float& x : mix) x *= norm;
    return mix;
}

void crowd_bed(Stereo& s, Rng& rng, float gain, float brightness, float swell) {
    const int rate = s.rate, n = s.frames();
    // The channels are drawn one after the other with their own noise, filters and drifts. Sharing
    // any noise between them would pull the crowd towards the centre.
    for (std::vector<float>* ch : {&s.l, &s.r}) {
        dsp::Pink pink;
        Formants fm;
        fm.w2 = 0.55f + 0.3f * brightness;
        fm.w3 = 0.15f + 0.35f * brightness;
        Drift vowel(rng, 0.05f, 0.2f), level(rng, 0.1f, 0.45f);
        Svf air;
        air.set(3200, 0.7f, rate);
        dsp::OnePole body, rumble1, rumble2;
        body.lowpass(420, rate);
        // Below 90 Hz a crowd is only wind and traffic: take it out.
        rumble1.lowpass(90, rate);
        rumble2.lowpass(90, rate);
        for (int k = 0; k < n; ++k) {
            float t = float(k) / rate;
            if (k % kBlock == 0) {
                float u = 0.5f + 0.5f * vowel.at(t);
                // Both halves of the path give kUh at u = 0.5, so the vowel passes the middle
                // without a jump.
                fm.set(u < 0.5f ? mix_vowel(kOh, kUh, u * 2) : mix_vowel(kUh, kAh, u * 2 - 1), rate, 2.2f);
            }
            // One noise sample feeds the formants, the body and the air band alike.
            float w = pink.next(rng);
            air.process(w);
            float y = fm.process(w) + body.lp(w) * 0.9f + air.band * air.k * 0.25f * brightness;
            // The level applied after this swings between 1 - swell and 1 + swell, so a swell
            // above 1 could turn it negative.
            y = rumble2.hp(rumble1.hp(y));
            (*ch)[size_t(k)] += y * gain * (1.0f + swell * level.at(t));
        }
    }
}

std::vector<float> clap_grain(int rate, Rng& rng, float hz, float tau) {
    std::vector<float> v(size_t((0.004f + tau * 6.0f) * rate));
    Svf body, crack;
    body.set(hz, 1.4f, rate);
    // The cap holds the second filter below half the sample rate, where its tuning would break
    // down: at 11025 Hz, hz = 2600 asks for 5720 and gets 4410.
    crack.set(std::min(hz * 2.2f, 0.4f * rate), 0.8f, rate);
    // Palms meet in a couple of sub-millisecond cracks before the ring.
    const float second = rng.range(0.0008f, 0.003f);
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        // Until `second` has passed, the later crack asks dsp::attack_decay for a negative time,
        // so that function has to stay silent below zero.
        float e = dsp::attack_decay(t, 0.0004f, tau) + 0.6f * dsp::attack_decay(t - second, 0.0003f, tau * 0.7f);
        float w = rng.bipolar();
        body.process(w);
        crack.process(w);
        v[k] = (body.band * body.k + 0.35f * crack.band * crack.k) * e;
    }
    return v;
}

std::vector<float> finger_whistle(int rate, float dur, float hz, float glide) {
    std::vector<float> v(size_t(dur * rate));
    float ph = 0;
    for (size_t k = 0; k < v.size(); ++k) {
        float t = float(k) / rate;
        float u = t / dur;
        // The rise peaks at about 36% of dur and is over at 71%, after which the pitch holds. With
        // hz = 2000 and glide = 0.2 it climbs to 2400 and comes back.
        float f = hz * (1.0f + glide * std::sin(kPi * std::min(1.0f, u * 1.4f)));
        ph += f / rate;
        v[k] = (dsp::sine(ph) + 0.12f * dsp::sine(2 * ph)) * dsp::ahr(t, 0.03f, dur, 0.09f);
    }
    return v;
}

void applause(Stereo& s, Rng& rng, float at, float dur, int clappers, float gain,
              const std::function<float(float)>& env, bool wrap) {
    const int rate = s.rate;
    // Twelve claps are rendered once and reused, so a large crowd costs only mixing. Each clapper
    // keeps two of them, possibly the same one twice, and plays the first 70% of the time.
    std::array<std::vector<float>, 12> bank;
    for (auto& grain : bank) {
        const float tau = rng.range(0.006f, 0.014f);
        const float hz = rng.range(850, 2600);
        grain = clap_grain(rate, rng, hz, tau);
    }
    const float norm = 1.0f / std::sqrt(float(std::max(clappers, 1)));
    for (int c = 0; c < clappers; ++c) {
        float pace = rng.range(3.6f, 6.2f);
        float pan = rng.bipolar() * 0.9f;
        float g = rng.range(0.35f, 1.0f) * gain * norm;
        size_t a = size_t(rng.below(12)), b = size_t(rng.below(12));
        // A random start within the first beat keeps the clappers from opening in unison.
        float t = rng.range(0.0f, 1.0f / pace);
        while (t < dur) {
            float e = env(t);
            // Near-silent claps are skipped, but t still moves on, so a clapper keeps the beat
            // through a quiet stretch of env.
            if (e > 0.001f) {
                const float loud = rng.range(0.75f, 1.0f);
                const std::vector<float>& grain = rng.chance(0.7f) ? bank[a] : bank[b];
                dsp::add_mono(s, grain, int((at + t) * rate), g * e * loud, pan, wrap);
            }
            // At a pace of 5 the gap varies from 0.176 to 0.224 s, so clappers drift apart and
            // never lock together.
            t += (1.0f / pace) * rng.range(0.88f, 1.12f);
        }
    }
}

void mix_wrapped(Stereo& dst, const Stereo& src, int offset, float gain) {
    const long n = dst.frames();
    // An empty dst would make wrap_index divide by zero.
    if (n == 0) return;
    for (long i = 0; i < src.frames(); ++i) {
        // A negative offset works too, and a src longer than dst folds over itself. With 100
        // frames and offset 90, source frame 15 lands on 5.
        size_t j = wrap_index(offset + i, n);
        dst.l[j] += src.l[size_t(i)] * gain;
        dst.r[j] += src.r[size_t(i)] * gain;
    }
}

}  // namespace art::parts
