// text.h - lettering painted into images (the logo, advertising boards).
//
// Glyph outlines are read from the game's two font files and turned into
// paths, so lettering gets the same anti-aliasing, gradients and outlines as
// every other shape. Font files are read once and kept. When a file is
// missing the lettering falls back to a plain built-in segment face, so an
// image never comes out blank for want of a font.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "art/raster.h"

namespace art {

enum class Face { Bebas, Sketch };

// Absolute paths of the font files the game ships with (Debian packages
// fonts-bebas-neue and fonts-cabinsketch).
const char* face_file(Face face);

// A font file over this is refused unread: the game's faces are a few
// hundred KB, and the broadest fonts of a system stay well under it.
inline constexpr std::size_t kMaxFontBytes = 32u << 20;

// Reads a whole font file of at most kMaxFontBytes; false (with the reason
// in *why, if given) when it is missing, empty, larger or unreadable.
bool read_font_file(const std::string& path, std::vector<unsigned char>& out, std::string* why = nullptr);

// The outline of a line of UTF-8 text whose letters stand cap_height pixels
// tall (the height of a capital). x is the left, centre or right end of the
// line by align 0, 0.5 or 1; baseline is where the letters stand.
Path text_path(Face face, const std::string& utf8, float cap_height, float x, float baseline, float align = 0);
float text_width(Face face, const std::string& utf8, float cap_height);

// Every code point of `chars` has a glyph in the font file; the ones that do
// not are appended to *missing. False also when the file cannot be read.
bool font_covers(const std::string& path, const std::u32string& chars, std::u32string* missing = nullptr);

std::u32string utf8_decode(const std::string& s);

}  // namespace art
