// overrides_test.cpp - an artist's PNG replaces a drawn image by name, and a
// file of the wrong size leaves the drawing alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/overrides.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

void write_png(const fs::path& p, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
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
    assets.add_sprite(drawn("spr_NoFile"));
    std::vector<std::string> log;
    EXPECT_EQ(art::register_image_overrides(assets, dir.string(), [&](const std::string& s) { log.push_back(s); }), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("spr_Wrong.png"), std::string::npos);

    const rt::SpriteDef* def = assets.sprite_def(good);
    EXPECT_EQ(def->frames, 2);
    EXPECT_EQ(def->ox, 2);
    rt::Image img;
    img.resize(def->w, def->h);
    def->paint(0, img);
    EXPECT_EQ(img.at(1, 1), 0xFF0A141Eu);
    def->paint(1, img);
    EXPECT_EQ(img.at(0, 0), 0xFFFF0000u) << "frame 1 starts at column 4 of the file";

    img.resize(4, 3);
    assets.sprite_def(wrong)->paint(0, img);
    EXPECT_EQ(img.at(0, 0), 0xFF00FF00u);
    fs::remove_all(dir);
}

TEST(ImageOverrides, AMissingFolderChangesNothing) {
    rt::Assets assets;
    assets.add_sprite(drawn("spr_A"));
    EXPECT_EQ(art::register_image_overrides(assets, "/nonexistent/tryline/art"), 0);
    EXPECT_EQ(art::register_image_overrides(assets, ""), 0);
}

}  // namespace
