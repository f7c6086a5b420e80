/*
 * Measures the difference between two colours as a lightness part and a hue part. Each colour is
 * decoded to linear light, optionally passed through a colour-blindness matrix, and then converted
 * to OKLab, where the two are compared.
 */
#include "art/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
// Undoes the sRGB curve, which is a straight line near black and a power curve above it.
float to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Simulation matrices for full-strength dichromacy on linear RGB.
constexpr float kSim[3][9] = {
    {0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f, -0.003882f, -0.048116f, 1.051998f},
    {0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f, -0.011820f, 0.042940f, 0.968881f},
    {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f, 0.147602f, 0.004733f, 0.691367f, 0.303900f},
};
}  // namespace

Lab to_lab(rt::Color c, Vision v) {
    float r = to_linear(rt::red(c) / 255.0f), g = to_linear(rt::green(c) / 255.0f), b = to_linear(rt::blue(c) / 255.0f);
    if (v != Vision::Normal) {
        // Normal has no matrix, so Protan (1) uses row 0. The rows must stay in the enum's order.
        const float* m = kSim[int(v) - 1];
        float r2 = m[0] * r + m[1] * g + m[2] * b;
        float g2 = m[3] * r + m[4] * g + m[5] * b;
        float b2 = m[6] * r + m[7] * g + m[8] * b;
        // The matrices can leave the 0..1 range: pure blue under Protan gives red -0.205, which
        // becomes 0.
        r = std::clamp(r2, 0.0f, 1.0f);
        g = std::clamp(g2, 0.0f, 1.0f);
        b = std::clamp(b2, 0.0f, 1.0f);
    }
    float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    // White gives L close to 1 with a and b close to 0, so greys differ only in lightness.
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Both colours go through the same vision. Black against white gives a lightness gap near 1 and a
// hue gap near 0.
ColourGap gap(rt::Color x, rt::Color y, Vision v) {
    Lab p = to_lab(x, v), q = to_lab(y, v);
    return {std::fabs(p.L - q.L), std::hypot(p.a - q.a, p.b - q.b)};
}

}  // namespace art
