// The home-screen icon and the art fingerprint the page's tests compare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/app_icon.h"
#include "art/art.h"
#include "art/fingerprint.h"

namespace {

// Checks the painted icons by their pixels and the fingerprint by its exact text. The icon tests
// look at opacity, then compare two sizes through their fingerprints, which cells turns back into
// numbers. The fingerprint tests use a tiny hand-made image whose means can be worked out on
// paper, and then paint registered art by name.
uint32_t alpha(uint32_t p) { return p >> 24; }

// Reads a flat array such as "[255,32]", starting after the bracket and cutting at each comma or
// the closing bracket. For "[]" the first cut is empty, which ends the loop before stoi could
// throw.
std::vector<int> cells(const std::string& json) {
    std::vector<int> v;
    for (size_t i = 1; i < json.size();) {
        const size_t end = json.find_first_of(",]", i);
        if (end == i) break;
        v.push_back(std::stoi(json.substr(i, end - i)));
        i = end + 1;
    }
    return v;
}

TEST(AppIcon, RoundedIconsAreCutAtTheCornersAndMaskableOnesFillTheSquare) {
    struct Case {
        int size;
        bool maskable;
    };
    for (const Case c : {Case{72, false}, Case{192, false}, Case{512, false}, Case{512, true}}) {
        SCOPED_TRACE(std::to_string(c.size) + (c.maskable ? " maskable" : ""));
        rt::Image img;
        art::paint_app_icon(img, c.size, c.maskable);
        ASSERT_EQ(img.w, c.size);
        ASSERT_EQ(img.h, c.size);
        EXPECT_EQ(alpha(img.at(c.size / 2, c.size / 2)), 255u);
        EXPECT_EQ(alpha(img.at(c.size / 2, 0)), 255u) << "the tile reaches the edge";
        if (c.maskable) {
            for (uint32_t p : img.px) ASSERT_EQ(alpha(p), 255u) << "a launcher's mask may cut anywhere";
        } else {
            EXPECT_EQ(alpha(img.at(0, 0)), 0u);
            EXPECT_EQ(alpha(img.at(c.size - 1, c.size - 1)), 0u);
        }
    }
}

// The small icons are paintings of the same picture, not a different one.
TEST(AppIcon, EverySizeShowsThePicture) {
    rt::Image big, small;
    art::paint_app_icon(big, 512, false);
    art::paint_app_icon(small, 96, false);
    // An 8 by 8 grid makes the sizes comparable: a cell covers 64 pixels a side in the large icon
    // and 12 in the small one.
    const std::vector<int> va = cells(art::fingerprint(big, 0, 0, 512, 512, 8, 8));
    const std::vector<int> vb = cells(art::fingerprint(small, 0, 0, 96, 96, 8, 8));
    // Both counts must hold before the loop, which indexes vb by va's size.
    ASSERT_EQ(va.size(), 64u);
    ASSERT_EQ(vb.size(), 64u);
    for (size_t i = 0; i < va.size(); ++i) EXPECT_NEAR(va[i], vb[i], 12) << "cell " << i;
}

TEST(Fingerprint, CellsAreMeanBrightnessWithAlphaCounted) {
    rt::Image img;
    img.resize(4, 2);
    // Left half white, right half black; the bottom-right pixel half-transparent white.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) img.at(x, y) = x < 2 ? 0xFFFFFFFF : 0xFF000000;
    // Alpha 0x80 makes this white pixel count as 128, so the right half averages (0 + 0 + 0 + 128)
    // / 4 = 32.
    img.at(3, 1) = 0x80FFFFFF;
    struct Case {
        int x, y, w, h, cols, rows;
        const char* want;
    };
    // Cells are listed row by row from the top. A request for no columns yields an empty array.
    const Case cases[] = {
        {0, 0, 4, 2, 2, 1, "[255,32]"}, {0, 0, 4, 2, 4, 2, "[255,255,0,0,255,255,0,128]"},
        {2, 0, 9, 9, 1, 1, "[32]"},  // clipped to the image
        {5, 0, 2, 2, 1, 1, "[]"},    // outside it
        {0, 0, 4, 2, 0, 1, "[]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(art::fingerprint(img, c.x, c.y, c.w, c.h, c.cols, c.rows), c.want) << c.x << "," << c.y;
}

TEST(Fingerprint, PaintsSpritesAndBackgroundsByName) {
    rt::Assets assets;
    art::register_images(assets);
    rt::Image img;
    ASSERT_TRUE(art::paint_named(assets, "spr_Logo", img));
    EXPECT_GT(img.w, 0);
    // Reuses the same image, so the height below must come from this painting.
    ASSERT_TRUE(art::paint_named(assets, "bg_4", img));
    EXPECT_EQ(img.h, 1400);
    EXPECT_FALSE(art::paint_named(assets, "spr_Nothing", img));
}

}  // namespace
