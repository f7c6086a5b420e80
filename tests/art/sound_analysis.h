// sound_analysis.h - measuring sounds we cannot listen to.
//
// Levels, seams and spectra of interleaved stereo buffers, and a cache of
// the registered sounds synthesised once per rate, so the several sound
// test files share one (slow) synthesis of everything.
#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art/art.h"
#include "runtime/assets.h"

namespace sound_test {

inline const rt::Assets& registry() {
    static const rt::Assets assets = [] {
        rt::Assets a;
        art::register_sounds(a);
        return a;
    }();
    return assets;
}

inline const rt::SoundDef& def(const std::string& name) {
    static const rt::SoundDef none;
    const rt::SoundDef* d = registry().sound_def(registry().sound(name));
    return d ? *d : none;
}

// The sound's samples at this rate, synthesised on first request.
inline const std::vector<float>& samples(const std::string& name, int rate = 44100) {
    static std::map<std::pair<std::string, int>, std::vector<float>> cache;
    auto key = std::make_pair(name, rate);
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::vector<float> out;
        if (def(name).synth) def(name).synth(rate, out);
        it = cache.emplace(key, std::move(out)).first;
    }
    return it->second;
}

inline float peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

// RMS over frames [first, first + count), both channels.
inline float rms(const std::vector<float>& s, size_t first = 0, size_t count = size_t(-1)) {
    size_t frames = s.size() / 2;
    first = std::min(first, frames);
    count = std::min(count, frames - first);
    double sum = 0;
    for (size_t i = 2 * first; i < 2 * (first + count); ++i) sum += double(s[i]) * s[i];
    return count ? float(std::sqrt(sum / (2.0 * double(count)))) : 0.0f;
}

// The given quantile of the sample-to-sample steps inside the sound.
inline float step_quantile(const std::vector<float>& s, double q) {
    std::vector<float> d;
    for (size_t i = 2; i < s.size(); ++i) d.push_back(std::fabs(s[i] - s[i - 2]));
    if (d.empty()) return 0;
    size_t k = std::min(d.size() - 1, size_t(q * double(d.size())));
    std::nth_element(d.begin(), d.begin() + long(k), d.end());
    return d[k];
}

// Average power spectrum of the mono mix, in 2048-point Hann frames.
inline std::vector<double> spectrum(const std::vector<float>& s, size_t n = 2048) {
    using cd = std::complex<double>;
    std::vector<double> power(n / 2, 0.0);
    const size_t frames = s.size() / 2;
    for (size_t start = 0; start + n <= frames; start += n / 2) {
        std::vector<cd> x(n);
        for (size_t i = 0; i < n; ++i) {
            double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / double(n));
            x[i] = w * 0.5 * (s[2 * (start + i)] + s[2 * (start + i) + 1]);
        }
        for (size_t i = 1, j = 0; i < n; ++i) {
            size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        for (size_t len = 2; len <= n; len <<= 1) {
            cd wl = std::polar(1.0, -2 * M_PI / double(len));
            for (size_t i = 0; i < n; i += len) {
                cd w(1);
                for (size_t j = 0; j < len / 2; ++j, w *= wl) {
                    cd u = x[i + j], v = x[i + j + len / 2] * w;
                    x[i + j] = u + v;
                    x[i + j + len / 2] = u - v;
                }
            }
        }
        for (size_t k = 0; k < n / 2; ++k) power[k] += std::norm(x[k]);
    }
    return power;
}

// Share of the power between lo and hi Hz.
inline double band_share(const std::vector<double>& power, int rate, double lo, double hi) {
    double in = 0, all = 0;
    const double bin = double(rate) / double(2 * power.size());
    for (size_t k = 1; k < power.size(); ++k) {
        double f = double(k) * bin;
        all += power[k];
        if (f >= lo && f < hi) in += power[k];
    }
    return all > 0 ? in / all : 0;
}

inline double centroid(const std::vector<double>& power, int rate) {
    double num = 0, den = 0;
    const double bin = double(rate) / double(2 * power.size());
    for (size_t k = 1; k < power.size(); ++k) {
        num += double(k) * bin * power[k];
        den += power[k];
    }
    return den > 0 ? num / den : 0;
}

}  // namespace sound_test
