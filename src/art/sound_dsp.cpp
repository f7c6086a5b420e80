// sound_dsp.cpp - oscillators, filters, reverb and finishing steps.
#include "art/sound_dsp.h"

#include <algorithm>
#include <array>

namespace art::dsp {

namespace {

// One entry more than kSineSize: the last repeats the first point of the cycle, so a lookup that
// interpolates may read index i + 1 without wrapping.
const float* make_sine_table() {
    static float table[kSineSize + 1];
    for (int i = 0; i <= kSineSize; ++i) table[i] = float(std::sin(2.0 * 3.14159265358979323846 * i / kSineSize));
    return table;
}

}  // namespace

// Filled at start-up; nothing synthesises before main runs.
const float* const kSineTable = make_sine_table();

// Computes coefficients only and leaves the filter's running state alone, so it can be called in
// mid-note, as trumpet does every 32 samples.
void Svf::set(float hz, float q, int rate) {
    // tan goes to infinity at half the sample rate. Stopping at 0.45 of it (19845 Hz at 44100)
    // keeps g finite, about 6.3 at most.
    hz = clampf(hz, 10.0f, 0.45f * float(rate));
    g = std::tan(kPi * hz / float(rate));
    k = 1.0f / std::max(q, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

// Frames that land before the start or past the end are dropped; the destination never grows.
// Sample rates are not converted, so both buffers must share one.
void Stereo::mix(const Stereo& other, float gain, int offset) {
    for (int i = 0; i < other.frames(); ++i) {
        int j = i + offset;
        if (j < 0 || j >= frames()) continue;
        l[size_t(j)] += other.l[size_t(i)] * gain;
        r[size_t(j)] += other.r[size_t(i)] * gain;
    }
}

float Stereo::peak() const {
    float p = 0;
    for (size_t i = 0; i < l.size(); ++i) p = std::max({p, std::fabs(l[i]), std::fabs(r[i])});
    return p;
}

float Stereo::rms() const {
    double sum = 0;
    for (size_t i = 0; i < l.size(); ++i) sum += double(l[i]) * l[i] + double(r[i]) * r[i];
    return l.empty() ? 0.0f : float(std::sqrt(sum / (2.0 * double(l.size()))));
}

void add_mono(Stereo& dst, const std::vector<float>& src, int offset, float gain, float pan, bool wrap) {
    const int n = dst.frames();
    if (n == 0) return;
    // Equal-power pan: -1..1 becomes an angle of 0..pi/2. The factor root 2 makes centre unity on
    // both sides, while hard left gives 1.414 and 0.
    float a = (clampf(pan, -1, 1) + 1) * (kPi / 4);
    float gl = std::cos(a) * 1.41421356f * gain, gr = std::sin(a) * 1.41421356f * gain;
    if (wrap) {
        long j = long(offset) % n;
        // The remainder keeps the sign of the offset, so a clap 100 frames early comes out as -100
        // and must move to n - 100, the end of the loop.
        if (j < 0) j += n;
        for (size_t i = 0; i < src.size(); ++i) {
            dst.l[size_t(j)] += src[i] * gl;
            dst.r[size_t(j)] += src[i] * gr;
            if (++j == n) j = 0;
        }
        return;
    }
    // Clips once instead of testing each frame. With offset -3, 10 source frames and n = 5, i runs
    // from 3 to 7 and fills frames 0 to 4.
    const long first = std::max(0L, -long(offset)), last = std::min(long(src.size()), long(n) - long(offset));
    for (long i = first; i < last; ++i) {
        dst.l[size_t(offset + i)] += src[size_t(i)] * gl;
        dst.r[size_t(offset + i)] += src[size_t(i)] * gr;
    }
}

namespace {

struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
    // Returns what was stored a whole buffer ago. The feedback passes through a one-pole low-pass
    // held in store, so higher damp makes each repeat duller. buf must not be empty.
    float process(float x, float feedback, float damp) {
        float y = buf[pos];
        store = y * (1 - damp) + store * damp;
        buf[pos] = x + store * feedback;
        if (++pos >= buf.size()) pos = 0;
        return y;
    }
};

struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
    float process(float x) {
        float b = buf[pos];
        float y = b - x;
        buf[pos] = x + b * 0.5f;
        if (++pos >= buf.size()) pos = 0;
        return y;
    }
};

struct Channel {
    std::array<Comb, 4> combs;
    std::array<Allpass, 2> allpasses;
    // Delay lengths are in samples at 44100 and scale with the rate: at 22050, 1116 becomes 558.
    // The spread lengthens the right channel's delays so the two sides echo differently.
    Channel(int rate, int spread) {
        static constexpr int kComb[4] = {1116, 1188, 1277, 1356};
        static constexpr int kAll[2] = {556, 441};
        float scale = float(rate) / 44100.0f;
        for (int i = 0; i < 4; ++i)
            combs[size_t(i)].buf.assign(size_t(std::max(1, int((kComb[i] + spread) * scale))), 0.0f);
        for (int i = 0; i < 2; ++i)
            allpasses[size_t(i)].buf.assign(size_t(std::max(1, int((kAll[i] + spread) * scale))), 0.0f);
    }
    float process(float x, float feedback, float damp) {
        float y = 0;
        for (Comb& c : combs) y += c.process(x, feedback, damp);
        for (Allpass& a : allpasses) y = a.process(y);
        return y;
    }
};

}  // namespace

void reverb(Stereo& s, float wet, float room, float damp, bool wrap) {
    if (wet <= 0 || s.frames() == 0) return;
    Channel left(s.rate, 0), right(s.rate, 23);
    // Held below 1 so that the echoes in the combs always die away.
    const float feedback = clampf(room, 0.0f, 0.97f);
    const float in_gain = 0.06f;
    const int n = s.frames();
    // A loop's reverb at its head is the echo of its end: run the end through
    // first. Four seconds covers the longest hall here to well below hearing.
    if (wrap)
        for (int i = std::max(0, n - int(4.0f * s.rate)); i < n; ++i) {
            // This pass only charges the delay lines and writes nothing to s. It has to read the
            // end while it is still dry, before the main loop adds reverb to it.
            float x = (s.l[size_t(i)] + s.r[size_t(i)]) * in_gain;
            left.process(x, feedback, damp);
            right.process(x, feedback, damp);
        }
    for (int i = 0; i < n; ++i) {
        float x = (s.l[size_t(i)] + s.r[size_t(i)]) * in_gain;
        float yl = left.process(x, feedback, damp);
        float yr = right.process(x, feedback, damp);
        s.l[size_t(i)] += yl * wet;
        s.r[size_t(i)] += yr * wet;
    }
}

void fade_edges(Stereo& s, float in_seconds, float out_seconds) {
    const int n = s.frames();
    int fin = std::min(n, int(in_seconds * s.rate)), fout = std::min(n, int(out_seconds * s.rate));
    // A zero-length fade skips the loop, so fin is never a zero divisor.
    for (int i = 0; i < fin; ++i) {
        float g = float(i) / float(fin);
        s.l[size_t(i)] *= g;
        s.r[size_t(i)] *= g;
    }
    for (int i = 0; i < fout; ++i) {
        float g = float(i) / float(fout);
        s.l[size_t(n - 1 - i)] *= g;
        s.r[size_t(n - 1 - i)] *= g;
    }
}

void normalize(Stereo& s, float peak) {
    float p = s.peak();
    // Near silence is left as it is; scaling it would divide by almost nothing.
    if (p < 1e-9f) return;
    float g = peak / p;
    for (size_t i = 0; i < s.l.size(); ++i) {
        s.l[i] *= g;
        s.r[i] *= g;
    }
}

void remove_dc(Stereo& s) {
    // A gentle high-pass at about 20 Hz: keeps thumps, drops the offset.
    float a = 1.0f - kTwoPi * 20.0f / float(s.rate);
    for (std::vector<float>* ch : {&s.l, &s.r}) {
        float px = 0, py = 0;
        for (float& x : *ch) {
            // A constant input cancels in x - px, and what remains leaks away through a. px must
            // take the input before x is overwritten.
            float y = x - px + a * py;
            px = x;
            py = y;
            x = y;
        }
    }
}

void loop_crossfade(Stereo& s, int loop_frames) {
    const int n = s.frames();
    if (loop_frames <= 0 || loop_frames >= n) return;
    // The tail cannot be folded over more than the loop itself holds.
    const int overlap = std::min(n - loop_frames, loop_frames);
    for (int i = 0; i < overlap; ++i) {
        float t = (float(i) + 0.5f) / float(overlap);
        // Squares of the two gains sum to 1, which keeps the level of noise-like sound even. The
        // head opens as almost pure tail, the very frames that followed the last one kept, so the
        // jump back to the start is continuous.
        float gin = std::sin(t * kPi / 2), gout = std::cos(t * kPi / 2);
        size_t h = size_t(i), tl = size_t(loop_frames + i);
        s.l[h] = s.l[h] * gin + s.l[tl] * gout;
        s.r[h] = s.r[h] * gin + s.r[tl] * gout;
    }
    s.l.resize(size_t(loop_frames));
    s.r.resize(size_t(loop_frames));
}

// Finds the frame where the energy just before and just after match best, treating the buffer as a
// circle. Returns 0 if it is shorter than four windows.
int steady_point(const Stereo& s, float window) {
    const int n = s.frames(), w = std::max(1, int(window * s.rate));
    if (n < 4 * w) return 0;
    // Energy per step of a fifth of the window, summed circularly into windows.
    const int step = std::max(1, w / 5), cells = n / step, per = w / step;
    std::vector<double> e(size_t(cells), 0.0);
    for (int c = 0; c < cells; ++c)
        for (size_t i = size_t(c * step); i < size_t((c + 1) * step); ++i)
            e[size_t(c)] += double(s.l[i]) * s.l[i] + double(s.r[i]) * s.r[i];
    int best = 0;
    double best_cost = 1e300;
    for (int c = 0; c < cells; ++c) {
        // The tiny floor keeps the ratio and its logarithm finite in silence.
        double before = 1e-12, after = 1e-12;
        for (int j = 0; j < per; ++j) {
            after += e[size_t((c + j) % cells)];
            before += e[size_t((c - 1 - j + cells) % cells)];
        }
        // The logarithm weighs rise and fall alike: double or half the energy both cost 0.693.
        double cost = std::fabs(std::log(before / after));
        if (cost < best_cost) best_cost = cost, best = c;
    }
    return best * step;
}

void rotate(Stereo& s, int start) {
    if (start <= 0 || start >= s.frames()) return;
    std::rotate(s.l.begin(), s.l.begin() + start, s.l.end());
    std::rotate(s.r.begin(), s.r.begin() + start, s.r.end());
}

void soft_clip(Stereo& s, float knee) {
    knee = clampf(knee, 0.1f, 0.99f);
    const float room = 1.0f - knee;
    for (std::vector<float>* ch : {&s.l, &s.r})
        for (float& x : *ch) {
            float a = std::fabs(x);
            // Starts at the knee with slope 1, so there is no corner, and levels off towards 1.
            // With knee 0.8, an input of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95.
            if (a > knee) x = std::copysign(knee + room * std::tanh((a - knee) / room), x);
        }
}

void interleave(const Stereo& s, std::vector<float>& out) {
    out.resize(size_t(s.frames()) * 2);
    for (size_t i = 0; i < s.l.size(); ++i) {
        float a = s.l[i], b = s.r[i];
        // NaN and infinity become silence before the clamp, so the output holds only finite
        // values.
        out[2 * i] = std::isfinite(a) ? clampf(a, -1.0f, 1.0f) : 0.0f;
        out[2 * i + 1] = std::isfinite(b) ? clampf(b, -1.0f, 1.0f) : 0.0f;
    }
}

}  // namespace art::dsp
