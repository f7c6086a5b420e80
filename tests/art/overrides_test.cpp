// overrides_test.cpp - an artist's PNG replaces a drawn image by name, and a
// file of the wrong size, or one that claims more than it holds, leaves the
// drawing alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "art/overrides.h"
#include "art/sizes.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

// Writes a w x h RGBA file in one opaque colour, apart from a single red column. The function
// returns void because ASSERT_TRUE needs that, and a failed assert leaves only this helper, not
// the test that called it.
void write_png(const fs::path& p, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    // For the 8 x 3 sheet w / 2 is 4, so column 4 is red in each row: column 0 of frame 1 when
    // frames are 4 wide.
    for (int i = 0; i < w * h; ++i) {
        // The second frame is marked by a red column at its left edge.
        bool mark = (i % w) == w / 2;
        px[i * 4 + 0] = mark ? 255 : r;
        px[i * 4 + 1] = mark ? 0 : g;
        px[i * 4 + 2] = mark ? 0 : b;
        px[i * 4 + 3] = 255;
    }
    ASSERT_TRUE(stbi_write_png(p.string().c_str(), w, h, 4, px.data(), w * 4));
}

// A stand-alone sprite of two 4 x 3 frames, so the sheet that fits it is 8 x 3. Its painter
// ignores the frame number and fills whatever size the caller has already given the image, so
// resize the image before painting.
rt::SpriteDef drawn(const std::string& name) {
    rt::SpriteDef d;
    d.name = name;
    d.frames = 2;
    d.w = 4;
    d.h = 3;
    d.ox = 2;
    d.oy = 3;
    d.paint = [](int, rt::Image& img) {
        for (auto& p : img.px) p = 0xFF00FF00u;
    };
    return d;
}

TEST(ImageOverrides, APngOfTheRightSizeReplacesTheDrawingAndKeepsTheMeasures) {
    fs::path dir = fs::temp_directory_path() / "tryline_overrides_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_png(dir / "spr_Good.png", 8, 3, 10, 20, 30);   // two frames of 4 x 3
    write_png(dir / "spr_Wrong.png", 5, 3, 10, 20, 30);  // not two frames of 4

    rt::Assets assets;
    rt::SpriteId good = assets.add_sprite(drawn("spr_Good"));
    rt::SpriteId wrong = assets.add_sprite(drawn("spr_Wrong"));
    // This one has no file in the folder: it must neither count as replaced nor add a log line.
    assets.add_sprite(drawn("spr_NoFile"));
    std::vector<std::string> log;
    // The return value counts replaced images: one of the three sprites here. The single log line
    // belongs to the file with the wrong size.
    EXPECT_EQ(art::register_image_overrides(assets, dir.string(), [&](const std::string& s) { log.push_back(s); }), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("spr_Wrong.png"), std::string::npos);

    const rt::SpriteDef* def = assets.sprite_def(good);
    EXPECT_EQ(def->frames, 2);
    EXPECT_EQ(def->ox, 2);
    rt::Image img;
    img.resize(def->w, def->h);
    def->paint(0, img);
    // File bytes are R, G, B, A while an image pixel is 0xAARRGGBB, so 10, 20, 30 with alpha 255
    // reads 0xFF0A141E. Column 1 is clear of the red mark.
    EXPECT_EQ(img.at(1, 1), 0xFF0A141Eu);
    def->paint(1, img);
    EXPECT_EQ(img.at(0, 0), 0xFFFF0000u) << "frame 1 starts at column 4 of the file";

    img.resize(4, 3);
    assets.sprite_def(wrong)->paint(0, img);
    EXPECT_EQ(img.at(0, 0), 0xFF00FF00u);
    fs::remove_all(dir);
}

// Both calls leave out the log callback, so this also covers registering without one.
TEST(ImageOverrides, AMissingFolderChangesNothing) {
    rt::Assets assets;
    assets.add_sprite(drawn("spr_A"));
    EXPECT_EQ(art::register_image_overrides(assets, "/nonexistent/tryline/art"), 0);
    EXPECT_EQ(art::register_image_overrides(assets, ""), 0);
}

// A PNG's signature, a header chunk claiming w x h RGBA and the end chunk:
// 45 bytes and no pixels. The reader checks no CRC, so they are left zero.
std::string header_only_png(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    auto be32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xFF);
    };
    // The header chunk's data is 13 bytes long: 4 for the width, 4 for the height and the 5
    // appended below.
    be32(13);
    s += "IHDR";
    be32(w);
    be32(h);
    // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace all 0. The
    // length is given because the literal holds zero bytes; without it the string would end after
    // \x06.
    s += std::string("\x08\x06\x00\x00\x00", 5);
    // The first zero is the header chunk's CRC, the second the length of the empty end chunk.
    be32(0);
    be32(0);
    s += "IEND";
    be32(0);
    return s;
}

// Encodes a plain opaque image in memory, with no marked column, so any pixel can be compared with
// the colour asked for.
std::string png_bytes(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(px.data(), w * 4, w, h, 4, &len);
    // PNG data holds zero bytes, so the copy goes by length. The encoder's buffer belongs to the
    // caller and is freed once copied.
    std::string s(reinterpret_cast<char*>(png), size_t(len));
    STBIW_FREE(png);
    return s;
}

// The header's height (big-endian, bytes 20-23) made to say another.
std::string with_height(std::string png, uint32_t h) {
    // Offset 20 is 8 signature bytes, 4 of chunk length, 4 of chunk type and 4 of width. A height
    // of 4 is written as 0, 0, 0, 4. The string comes in by value, so the caller's copy keeps its
    // height.
    for (int i = 0; i < 4; ++i) png[20 + i] = char((h >> (24 - 8 * i)) & 0xFF);
    return png;
}

// One folder per test, so tests run side by side keep apart.
struct ArtFolder {
    // Can only be built while a test is running, since the name comes from the current test. The
    // process id keeps two runs of the same test apart.
    fs::path dir = fs::temp_directory_path() /
                   ("tryline_overrides_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "_" + std::to_string(::getpid()));
    ArtFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Lets a loop make a new folder under the same path on each pass and find it empty.
    ~ArtFolder() { fs::remove_all(dir); }
    void put(const std::string& name, const std::string& bytes) {
        // Binary mode keeps newline bytes as they are. The temporary stream closes at the end of
        // the statement, so the file is complete before anything reads it.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
};

constexpr uint32_t kDrawnGreen = 0xFF00FF00u;

rt::BackgroundDef drawn_background(const std::string& name, int w, int h) {
    rt::BackgroundDef d;
    d.name = name;
    d.w = w;
    d.h = h;
    d.paint = [](rt::Image& img) {
        for (auto& p : img.px) p = kDrawnGreen;
    };
    return d;
}

// What the renderer would paint for the background: its size and one pixel.
struct Painted {
    int w, h;
    uint32_t pixel;
};
Painted paint(const rt::Assets& assets, rt::BackgroundId id) {
    const rt::BackgroundDef* def = assets.background_def(id);
    rt::Image img;
    img.resize(def->w, def->h);
    def->paint(img);
    // The last pixel is the one sampled, so a picture with only its first rows filled in would
    // show.
    return {def->w, def->h, img.px.empty() ? 0u : img.at(def->w - 1, def->h - 1)};
}

TEST(ImageOverrides, ABackgroundIsReadOnlyWhenItsFileIsWholeAndOfItsOwnSize) {
    const std::string good = png_bytes(6, 4, 10, 20, 30);
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;  // a part of the one log line; null: taken
    } cases[] = {
        {"its own size", good, nullptr},
        {"a header claiming 16000 x 16000", header_only_png(16000, 16000), "found 16000 x 16000"},
        {"the wrong size", png_bytes(5, 4, 10, 20, 30), "expected 6 x 4, found 5 x 4"},
        {"cut short", good.substr(0, good.size() / 2), "could not be decoded"},
        {"fewer rows than its header says", with_height(png_bytes(6, 2, 10, 20, 30), 4), "could not be decoded"},
        // Inflates to megabytes under a header of 6 x 4: the decoder may not
        // grow its buffers for what only the data says.
        {"far more rows than its header says", with_height(png_bytes(6, 200000, 10, 20, 30), 4),
         "could not be decoded"},
        {"not a PNG", "GIF89a", "not a PNG image"},
    };
    // Folder, assets and log are new for each case, so no file or replacement carries over to the
    // next.
    for (const Case& c : cases) {
        ArtFolder art;
        art.put("bg_T.png", c.bytes);
        rt::Assets assets;
        rt::BackgroundId id = assets.add_background(drawn_background("bg_T", 6, 4));
        std::vector<std::string> log;
        const int replaced = art::register_image_overrides(assets, art.dir.string(),
                                                           [&](const std::string& s) { log.push_back(s); });
        const Painted p = paint(assets, id);
        EXPECT_EQ(p.w, 6) << c.what;
        EXPECT_EQ(p.h, 4) << c.what;
        if (!c.logged) {
            EXPECT_EQ(replaced, 1) << c.what;
            EXPECT_TRUE(log.empty()) << c.what;
            EXPECT_EQ(p.pixel, 0xFF0A141Eu) << c.what;
            continue;
        }
        EXPECT_EQ(replaced, 0) << c.what;
        EXPECT_EQ(p.pixel, kDrawnGreen) << c.what << ": the drawn art stands";
        // An assert rather than an expect, because log[0] is read straight after.
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_NE(log[0].find("bg_T.png"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << c.what << ": " << log[0];
    }
}

TEST(ImageOverrides, AFieldTileKeepsItsHeightAndMayBeFromHalfToTwiceAsWide) {
    const int w = art::kFieldTileW, h = art::kFieldTileH;
    // Both limits are themselves allowed: exactly half and exactly twice the width.
    const std::pair<int, int> taken[] = {{w / 2, h}, {w * 2, h}};
    // One pixel beyond each width limit, then one row too few and one too many at the normal
    // width.
    const std::pair<int, int> refused[] = {{w / 2 - 1, h}, {w * 2 + 1, h}, {w, h - 1}, {w, h + 1}};
    // A refusal needs only the header: the pixels are never read for it.
    auto try_size = [&](int fw, int fh, bool whole) {
        ArtFolder art;
        art.put("bg_F.png", whole ? png_bytes(fw, fh, 10, 20, 30) : header_only_png(fw, fh));
        rt::Assets assets;
        rt::BackgroundId id = assets.add_background(drawn_background("bg_F", w, h));
        std::vector<std::string> log;
        art::register_image_overrides(assets, art.dir.string(), [&](const std::string& s) { log.push_back(s); });
        // Painted after registration, so the size comes from the definition as it now stands, and
        // before the folder is removed on return.
        const Painted p = paint(assets, id);
        return std::make_pair(p, log.size());
    };
    for (auto [fw, fh] : taken) {
        auto [p, lines] = try_size(fw, fh, true);
        // A tile that is taken brings its own width into the definition; a refused one, below,
        // leaves the drawn width.
        EXPECT_EQ(p.w, fw);
        EXPECT_EQ(p.pixel, 0xFF0A141Eu) << fw << " x " << fh;
        EXPECT_EQ(lines, 0u);
    }
    for (auto [fw, fh] : refused) {
        auto [p, lines] = try_size(fw, fh, false);
        EXPECT_EQ(p.w, w);
        EXPECT_EQ(p.pixel, kDrawnGreen) << fw << " x " << fh;
        EXPECT_EQ(lines, 1u);
    }
}

TEST(ImageOverrides, ASpriteSheetThatCannotBeDecodedLeavesTheDrawingAndOneLine) {
    ArtFolder art;
    const std::string sheet = png_bytes(8, 3, 10, 20, 30);
    // The last 20 bytes are the 12-byte end chunk, the CRC before it and 4 bytes of pixel data.
    // The header stays whole and gives the right size, so only decoding can reveal the cut.
    art.put("spr_Cut.png", sheet.substr(0, sheet.size() - 20));
    art.put("spr_Huge.png", header_only_png(16000, 16000));
    rt::Assets assets;
    rt::SpriteId cut = assets.add_sprite(drawn("spr_Cut"));
    rt::SpriteId huge = assets.add_sprite(drawn("spr_Huge"));
    std::vector<std::string> log;
    EXPECT_EQ(art::register_image_overrides(assets, art.dir.string(), [&](const std::string& s) { log.push_back(s); }),
              0);
    EXPECT_EQ(log.size(), 2u);
    for (rt::SpriteId id : {cut, huge}) {
        rt::Image img;
        img.resize(4, 3);
        // Frame 1 is painted and its last pixel read, so a sheet used in part would be noticed.
        assets.sprite_def(id)->paint(1, img);
        EXPECT_EQ(img.at(3, 2), 0xFF00FF00u) << assets.sprite_def(id)->name;
    }
}

}  // namespace
