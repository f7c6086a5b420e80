// mathx.h - the handful of numeric helpers game code shares.
//
// Rounding: the game rounds to the nearest whole number, and a value exactly
// halfway goes away from zero (std::round). One rule everywhere, so a pass
// from the centre row always snaps the same way.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace rt {

constexpr double kPi = 3.14159265358979323846;

// Worked out here rather than by a call into the maths library, with the
// very same result for every double (the sign of a zero, infinities and NaN
// included): the players round their steps a few times a frame each.
inline double round_half(double v) {
    const double a = std::fabs(v);
    if (!(a < 4503599627370496.0)) return v;  // 2^52 and up are whole; infinities, NaN
    double t = double(static_cast<long long>(a));
    if (a - t >= 0.5) t += 1;  // the fraction is exact
    return std::copysign(t, v);
}
// A double's bits, to compare two values exactly (-0 and NaN included).
// Not std::bit_cast: the web build's library lacks it.
inline uint64_t bits_of(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}
inline double sign(double v) { return (v > 0) - (v < 0); }
inline double clamp(double v, double lo, double hi) { return std::max(lo, std::min(hi, v)); }
inline double deg(double rad) { return rad * 180.0 / kPi; }
inline double rad(double deg) { return deg * kPi / 180.0; }

// Screen angles run counterclockwise with y growing downward.
inline double dir_x(double len, double deg_angle) { return len * std::cos(rad(deg_angle)); }
inline double dir_y(double len, double deg_angle) { return -len * std::sin(rad(deg_angle)); }
inline double point_direction(double x1, double y1, double x2, double y2) {
    double d = deg(std::atan2(-(y2 - y1), x2 - x1));
    return d < 0 ? d + 360.0 : d;
}
inline double point_distance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

}  // namespace rt
