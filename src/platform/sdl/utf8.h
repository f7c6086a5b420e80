// utf8.h - UTF-8 text to code points, for the text drawing.
//
// Interface texts come from data files that anyone can edit, so a broken
// sequence must never read past the string or stop the line: each bad byte
// becomes U+FFFD and decoding carries on with the next byte.
#pragma once
#include <cstdint>
#include <string_view>

namespace sdl {

constexpr uint32_t kReplacement = 0xFFFD;

// Decodes the code point starting at s[i] and moves i past it.
inline uint32_t next_code_point(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return uint32_t(uint8_t(s[k])); };
    uint32_t c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    uint32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + extra >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        uint32_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace sdl
