// sound_gallery.cpp - RIFF/WAVE writing.
#include "art/sound_gallery.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace art {

namespace {

// Renders each registered sound that has a synth at one fixed rate and stores it as 16-bit PCM.
// write_sound_gallery walks the sound ids, calls synth to fill an interleaved buffer and hands
// that to write_wav, which builds the whole file in memory before opening the path. A failed write
// does not stop the loop; it only turns the final result false.
constexpr int kGalleryRate = 44100;

// RIFF numbers are little-endian, so the low byte goes first whatever the host's byte order:
// 0x1234 becomes 34 12.
void put16(std::vector<char>& b, uint16_t v) {
    b.push_back(char(v & 0xFF));
    b.push_back(char(v >> 8));
}
void put32(std::vector<char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}
void put(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// File names come from sound names; anything but letters, digits, '-' and
// '_' becomes '_', so no name can reach outside the folder.
std::string file_name(const std::string& name) {
    std::string out = name.empty() ? "sound" : name;
    for (char& c : out)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
    return out + ".wav";
}

}  // namespace

bool write_wav(const std::string& path, const std::vector<float>& stereo, int rate) {
    const uint32_t frames = uint32_t(stereo.size() / 2);
    const uint32_t data_bytes = frames * 4;
    std::vector<char> b;
    b.reserve(44 + data_bytes);
    put(b, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8 is 36.
    put32(b, 36 + data_bytes);
    put(b, "WAVE");
    put(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 2);
    put32(b, uint32_t(rate));
    put32(b, uint32_t(rate) * 4);
    put16(b, 4);
    put16(b, 16);
    put(b, "data");
    put32(b, data_bytes);
    for (size_t i = 0; i < size_t(frames) * 2; ++i) {
        float x = std::isfinite(stereo[i]) ? std::clamp(stereo[i], -1.0f, 1.0f) : 0.0f;
        // The line above keeps x finite and within -1..1, so the product fits int16_t: -1 gives
        // -32767, 0.25 gives 8192.
        put16(b, uint16_t(int16_t(std::lrint(x * 32767.0f))));
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(b.data(), std::streamsize(b.size()));
    return bool(f);
}

bool write_sound_gallery(const rt::Assets& assets, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) return false;
    bool ok = true;
    for (int id = 0; id < assets.sound_count(); ++id) {
        const rt::SoundDef* def = assets.sound_def(id);
        if (!def || !def->synth) continue;
        std::vector<float> samples;
        def->synth(kGalleryRate, samples);
        std::filesystem::path path = std::filesystem::path(dir) / file_name(def->name);
        // write_wav stands left of && so that it still runs once ok is false.
        ok = write_wav(path.string(), samples, kGalleryRate) && ok;
    }
    return ok;
}

}  // namespace art
