// base64.h - standard Base64 ("A-Z a-z 0-9 + /", "=" padding).
//
// Every line of the data files and every value of the INI files is stored
// this way. Decoding is strict: the text must be whole groups of four
// alphabet characters, with "=" only as the last one or two. Anything else
// (a stray space, a truncated value, plain text) is refused with nullopt,
// never guessed at; the caller logs it and falls back to its default.
// The unused low bits of the last group are ignored, as most decoders do.
// No dependency beyond the standard library: the table encoder tool links it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

std::string base64_encode(std::string_view bytes);
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace game
