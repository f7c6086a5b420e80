// parse_numbers.h - whole numbers and decimals read from arguments and scripts.
//
// Each takes the whole text or nothing: "12x" and "" are refused, and a
// decimal must be finite.
#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace app {

inline bool to_long(const std::string& s, long& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

inline bool to_u64(const std::string& s, uint64_t& out) {
    if (s.empty() || s[0] == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

inline bool to_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// "WxH", each side 1 to 16384.
inline bool to_size(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    long a = 0, b = 0;
    if (x == std::string::npos || !to_long(s.substr(0, x), a) || !to_long(s.substr(x + 1), b)) return false;
    if (a < 1 || b < 1 || a > 16384 || b > 16384) return false;
    w = int(a);
    h = int(b);
    return true;
}

}  // namespace app
