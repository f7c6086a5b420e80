// Writing sounds out as WAV files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "art/sound_gallery.h"

namespace {

namespace fs = std::filesystem;

// Checks WAV export through real files: each test lets the art code write into a temporary folder,
// then inspects what landed on disk. The header test reads the whole file back as bytes and picks
// little-endian fields out by offset. The fixture clears its folder before and after each test but
// does not create it.
std::vector<unsigned char> read_file(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Each byte is widened before shifting, so a top byte of 128 or more cannot overflow a signed int.
// Nothing checks bounds: at + 3 must lie inside b.
uint32_t u32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
int16_t s16(const std::vector<unsigned char>& b, size_t at) { return int16_t(uint16_t(b[at] | b[at + 1] << 8)); }

struct GalleryFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not share a folder.
        dir = fs::temp_directory_path() /
              ("tryline_sound_gallery_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(GalleryFixture, WavHeaderAndSamples) {
    fs::create_directories(dir);
    const std::vector<float> stereo = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, std::nanf("")};
    ASSERT_TRUE(art::write_wav((dir / "t.wav").string(), stereo, 22050));
    auto b = read_file(dir / "t.wav");
    // Six samples of two bytes make 12 after the 44-byte header; stopping here on a mismatch keeps
    // the fixed offsets below in range.
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(u32(b, 4), 36u + 12u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(b[22], 2);                // channels
    EXPECT_EQ(u32(b, 24), 22050u);      // rate
    EXPECT_EQ(u32(b, 28), 22050u * 4);  // bytes a second
    EXPECT_EQ(b[34], 16);               // bits
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(u32(b, 40), 12u);
    // Full scale is 32767, so 0.5 gives 16383.5, which rounds to 16384.
    const int16_t expect[6] = {0, 32767, -32767, 16384, 32767, 0};  // clamped; not-a-number is silence
    for (int i = 0; i < 6; ++i) EXPECT_EQ(s16(b, 44 + 2 * size_t(i)), expect[i]) << i;
}

TEST_F(GalleryFixture, OneFilePerSoundNamedSafely) {
    rt::Assets assets;
    for (const char* name : {"snd_a", "../escape", "bgm b"}) {
        rt::SoundDef d;
        d.name = name;
        d.seconds = 0.01f;
        d.synth = [](int rate, std::vector<float>& out) { out.assign(size_t(rate / 100) * 2, 0.25f); };
        assets.add_sound(d);
    }
    // A sound without a synthesiser yields no file, yet the export still succeeds.
    rt::SoundDef no_synth;
    no_synth.name = "snd_none";
    assets.add_sound(no_synth);
    ASSERT_TRUE(art::write_sound_gallery(assets, dir.string()));
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
    // Directory iteration order is unspecified, so sort before comparing.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"___escape.wav", "bgm_b.wav", "snd_a.wav"}));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.wav"));
    // At 44100 Hz the synthesiser makes 44100 / 100 = 441 frames of four bytes.
    EXPECT_EQ(read_file(dir / "snd_a.wav").size(), 44u + 441u * 4);
}

TEST_F(GalleryFixture, AFolderThatCannotBeMadeFails) {
    { std::ofstream(dir.string()) << "a file, not a folder"; }
    rt::Assets assets;
    EXPECT_FALSE(art::write_sound_gallery(assets, dir.string()));
    fs::remove(dir);
}

}  // namespace
