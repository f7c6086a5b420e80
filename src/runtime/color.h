// color.h - 0xRRGGBB colours, as the game writes them.
#pragma once
#include <cstdint>

namespace rt {

using Color = uint32_t;  // 0xRRGGBB

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kYellow = 0xFFFF00;
constexpr Color kOrange = 0xFF7300;
constexpr Color kGrey = 0x808080;
constexpr Color kRed = 0xFF0000;

// The cast keeps the low byte, so the shift alone picks the channel: green of 0xFF7300 shifts to
// 0xFF73 and is cut to 0x73.
inline uint8_t red(Color c) { return uint8_t(c >> 16); }
inline uint8_t green(Color c) { return uint8_t(c >> 8); }
inline uint8_t blue(Color c) { return uint8_t(c); }
// Channels wrap rather than clamp: 256 becomes 0.
inline Color rgb(int r, int g, int b) { return Color((r & 255) << 16 | (g & 255) << 8 | (b & 255)); }

}  // namespace rt
