// text_fill.h - filling a text's {0}, {1}, ... and writing seconds the
// way each language writes a decimal.
#pragma once
#include <string>
#include <vector>

namespace game {

// Every "{n}" of `pattern` becomes values[n]; a mark with no value stays as written.
std::string fill_text(const std::string& pattern, const std::vector<std::string>& values);

// Seconds with `decimals` (1 or 2) decimals: "0.8" in English, "0,8" in the
// other four (language 0-4; 9 reads as English).
std::string seconds_text(double seconds, int language, int decimals = 1);

}  // namespace game
