// sound_gallery.h - every registered sound written out as a WAV file.
//
// For listening to the procedural sounds outside the game (the gallery
// command writes them next to the image sheets). One 16-bit stereo file per
// sound, named after it, at 44100 Hz.
#pragma once
#include <string>
#include <vector>

#include "runtime/assets.h"

namespace art {

// False if the folder cannot be made or a file cannot be written; files
// written before the failure stay.
bool write_sound_gallery(const rt::Assets& assets, const std::string& dir);

// One interleaved stereo buffer as a 16-bit WAV file.
bool write_wav(const std::string& path, const std::vector<float>& stereo, int rate);

}  // namespace art
