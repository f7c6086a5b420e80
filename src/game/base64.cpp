/*
 * Turns bytes into Base64 text and back. Both directions work in groups: three bytes are packed
 * into a 24-bit number and cut into four 6-bit digits, or the reverse. The encoder indexes
 * kAlphabet and the decoder looks up kValues, the inverse table built from it at compile time, so
 * the two cannot drift apart.
 */
#include "game/base64.h"

#include <array>

namespace game {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character -> 6-bit value, -1 for anything outside the alphabet.
constexpr std::array<signed char, 256> make_values() {
    std::array<signed char, 256> v{};
    for (auto& x : v) x = -1;
    // Stopping at 64 leaves out the string's closing NUL, so a zero byte keeps -1.
    for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return v;
}
constexpr auto kValues = make_values();

}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Where char is signed, a byte of 0x80 or more would sign-extend over its neighbours' bits
        // without the uint8_t step.
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two digits: "M" is 77, so n >> 18 is 19 (T) and the next six bits are 16
        // (Q), giving "TQ==".
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    // Empty text passes and decodes to an empty string, not to nullopt.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') pad = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t g = 0; g < text.size(); g += 4) {
        bool last = g + 4 == text.size();
        uint32_t n = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[g + k];
            int v;
            if (c == '=') {
                // Padding only at the very end, and only in the last two places.
                if (!last || k < 4 - pad) return std::nullopt;
                v = 0;
            } else {
                v = kValues[static_cast<unsigned char>(c)];
                if (v < 0) return std::nullopt;
            }
            n = n << 6 | uint32_t(v);
        }
        out += char(n >> 16 & 0xFF);
        // Padded places only put zero bits into n, so the bytes they stand for are dropped.
        if (!(last && pad == 2)) out += char(n >> 8 & 0xFF);
        if (!(last && pad >= 1)) out += char(n & 0xFF);
    }
    return out;
}

}  // namespace game
