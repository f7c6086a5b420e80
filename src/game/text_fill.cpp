/*
 * Fills marks in a single pass over the pattern, and turns seconds into whole tenths or hundredths
 * before printing them, so that rounding carries.
 */
#include "game/text_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string fill_text(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A mark holds exactly one digit, so "{10}" is copied as it stands.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const size_t n = size_t(pattern[i + 1] - '0');
            if (n < values.size()) {
                // Inserted text is not scanned again: a value holding "{1}" stays literal.
                out += values[n];
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string seconds_text(double seconds, int language, int decimals) {
    const int scale = decimals >= 2 ? 100 : 10;
    // Rounded half up, as a stopwatch would show it.
    const long units = long(std::floor(std::max(0.0, seconds) * scale + 0.5 + 1e-9));
    char buf[32];
    // 9.96 at one decimal is 100 units here and prints "10.0".
    std::snprintf(buf, sizeof buf, scale == 100 ? "%ld.%02ld" : "%ld.%ld", units / scale, units % scale);
    std::string s = buf;
    if (language >= 1 && language <= 4) s[s.find('.')] = ',';
    return s;
}

}  // namespace game
