// Pixels of a few known drawing calls on the software renderer.
#include <gtest/gtest.h>

#include <filesystem>

#include "canvas.h"

namespace {

using sdltest::Canvas;

bool near(uint32_t p, uint32_t want, int tol = 8) {
    return std::abs(Canvas::red(p) - Canvas::red(want)) <= tol && std::abs(Canvas::green(p) - Canvas::green(want)) <= tol &&
           std::abs(Canvas::blue(p) - Canvas::blue(want)) <= tol;
}

TEST(Render, ShapesLandWhereTheSceneSays) {
    Canvas c(64, 64);
    auto& r = c.renderer();
    c.begin();
    r.rect(10, 10, 20, 20, rt::kRed, 1, false);
    r.rect(30, 30, 50, 50, rt::kYellow, 1, true);
    r.circle(48, 12, 8, 0x00FF00, 1, false);
    r.line(2, 60, 40, 60, 4, 0x0000FF, 1);
    c.finish();
    EXPECT_EQ(c.at(15, 15), 0xFF0000u);
    EXPECT_EQ(c.at(9, 15), 0u);
    EXPECT_EQ(c.at(20, 15), 0u) << "a rect covers x1 up to, not including, x2";
    EXPECT_TRUE(near(c.at(30, 40), rt::kYellow)) << "outline edge";
    EXPECT_EQ(c.at(40, 40), 0u) << "an outline leaves the inside alone";
    EXPECT_TRUE(near(c.at(48, 12), 0x00FF00));
    EXPECT_EQ(c.at(48, 2), 0u);
    EXPECT_TRUE(near(c.at(20, 60), 0x0000FF));
    EXPECT_TRUE(near(c.at(20, 59), 0x0000FF)) << "the line is 4 wide";
    EXPECT_EQ(c.at(20, 56), 0u);
}

TEST(Render, HalfOpaqueShapesBlend) {
    Canvas c(16, 16);
    auto& r = c.renderer();
    c.begin();
    r.rect(0, 0, 16, 16, rt::kWhite, 1, false);
    r.rect(0, 0, 16, 16, rt::kBlack, 0.5f, false);
    c.finish();
    EXPECT_NEAR(Canvas::red(c.at(8, 8)), 128, 3);
}

TEST(Render, TheViewIsStretchedOverTheWholeOutput) {
    Canvas c(64, 32);
    auto& r = c.renderer();
    // A 32 x 32 view on a 64 x 32 output: twice as wide, no letterbox.
    r.begin_frame({100, 200, 32, 32});
    r.rect(100, 200, 116, 216, rt::kRed, 1, false);
    c.finish();
    EXPECT_EQ(c.at(31, 15), 0xFF0000u);
    EXPECT_EQ(c.at(33, 15), 0u);
    EXPECT_EQ(c.at(31, 17), 0u);
}

TEST(Render, SpriteOriginMirrorAndTint) {
    Canvas c(64, 32);
    // 4 x 4: the first column red, the rest blue; origin at the top-left pixel.
    rt::SpriteId s = sdltest::add_two_tone(c.assets, "spr_TwoTone", 4, 4, 1, 0xFFFF0000, 0xFF0000FF);
    auto& r = c.renderer();
    c.begin();
    rt::SpriteDraw d;
    d.sprite = s;
    d.x = 10;
    d.y = 10;
    r.sprite(d);
    d.x = 30;
    d.xscale = -1;   // mirrored about its origin: reaches left of x = 30
    r.sprite(d);
    r.rect(36, 0, 64, 32, rt::kWhite, 1, false);
    d.x = 40;
    d.xscale = 2;
    d.yscale = 2;
    d.color = 0x00FF00;  // multiplies: red * green = black, blue * green = black
    r.sprite(d);
    c.finish();
    EXPECT_EQ(c.at(10, 11), 0xFF0000u);
    EXPECT_EQ(c.at(12, 11), 0x0000FFu);
    EXPECT_EQ(c.at(29, 11), 0xFF0000u) << "the mirrored red column sits at the origin";
    EXPECT_EQ(c.at(27, 11), 0x0000FFu);
    EXPECT_EQ(c.at(30, 11), 0u) << "nothing right of a mirrored sprite's left-edge origin";
    EXPECT_EQ(c.at(41, 11), 0u) << "tinted to black";
    EXPECT_EQ(c.at(47, 17), 0u) << "scaled to 8 x 8";
    EXPECT_EQ(c.at(49, 17), 0xFFFFFFu);
    EXPECT_EQ(c.at(47, 19), 0xFFFFFFu);
}

TEST(Render, AnglesTurnCounterclockwise) {
    Canvas c(64, 64);
    // A bar 20 long to the right of its origin.
    rt::SpriteId bar = sdltest::add_two_tone(c.assets, "spr_Bar", 20, 2, 20, 0xFFFFFFFF, 0xFFFFFFFF, 0, 1);
    auto& r = c.renderer();
    c.begin();
    rt::SpriteDraw d;
    d.sprite = bar;
    d.x = 32;
    d.y = 32;
    d.angle = 90;
    r.sprite(d);
    c.finish();
    EXPECT_TRUE(near(c.at(32, 22), rt::kWhite, 40)) << "90 degrees points up the screen";
    EXPECT_EQ(c.at(32, 42), 0u);
    EXPECT_EQ(c.at(42, 32), 0u);
}

TEST(Render, SilhouetteIsTheShapeInOneColour) {
    Canvas c(32, 16);
    rt::SpriteDef d;
    d.name = "spr_Ring";
    d.w = 8;
    d.h = 8;
    d.paint = [](int, rt::Image& img) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) img.at(x, y) = (x >= 2 && x < 6 && y >= 2 && y < 6) ? 0 : 0xFF3366AA;
    };
    rt::SpriteId s = c.assets.add_sprite(d);
    auto& r = c.renderer();
    c.begin();
    rt::SpriteDraw sd;
    sd.sprite = s;
    sd.x = 2;
    sd.y = 2;
    r.sprite(sd);
    sd.x = 16;
    r.silhouette(sd, rt::kRed);
    c.finish();
    EXPECT_EQ(c.at(3, 3), 0x3366AAu);
    EXPECT_EQ(c.at(17, 3), 0xFF0000u) << "flat fill, not a tint of the pixels";
    EXPECT_EQ(c.at(21, 6), 0u) << "the hole stays a hole";
}

TEST(Render, BackgroundTilesWithoutBlending) {
    Canvas c(32, 32);
    rt::BackgroundDef bg;
    bg.name = "bg_Test";
    bg.w = 8;
    bg.h = 8;
    bg.paint = [](rt::Image& img) {
        for (uint32_t& p : img.px) p = 0x8000FF00;  // half transparent green
        img.at(1, 1) = 0xFF0000FF;
    };
    rt::BackgroundId id = c.assets.add_background(bg);
    auto& r = c.renderer();
    c.begin();
    r.rect(0, 0, 32, 32, rt::kRed, 1, false);
    r.background(id, 0, 0);
    c.finish();
    EXPECT_EQ(c.at(4, 4), 0x00FF00u) << "copied as it is, not mixed with the red under it";
    for (auto [x, y] : {std::pair{1, 1}, {9, 1}, {25, 17}, {17, 25}}) EXPECT_EQ(c.at(x, y), 0x0000FFu) << x << "," << y;
    EXPECT_EQ(c.at(10, 1), 0x00FF00u);
}

TEST(Render, TrailTapersAndFadesTowardTheOldestPoint) {
    Canvas c(80, 40);
    auto& r = c.renderer();
    std::vector<rt::TrailPoint> pts;
    for (int k = 0; k <= 32; ++k) pts.push_back({8.0f + 2.0f * float(k), 20.0f});
    c.begin();
    r.trail(pts, 16, rt::kWhite, 1);
    c.finish();
    int newest = Canvas::red(c.at(71, 20)), oldest = Canvas::red(c.at(10, 20));
    EXPECT_GT(newest, 200);
    EXPECT_LT(oldest, 40);
    EXPECT_GT(Canvas::red(c.at(70, 15)), 0) << "wide at the newest end";
    EXPECT_EQ(c.at(20, 15), 0u) << "narrow at the oldest end";
}

TEST(Render, MissingAssetsDrawNothing) {
    Canvas c(16, 16);
    auto& r = c.renderer();
    c.begin();
    rt::SpriteDraw d;
    d.sprite = 42;
    r.sprite(d);
    r.silhouette(d, rt::kRed);
    r.background(rt::kNone, 0, 0);
    rt::TextDraw t;
    t.font = 7;
    t.text = "A";
    r.text(t);
    c.finish();
    for (uint32_t p : c.px) ASSERT_EQ(p, 0u);
    EXPECT_EQ(r.text_width(rt::kNone, "abc"), 0);
}

TEST(Render, ReleasedTexturesAreMadeAgain) {
    Canvas c(16, 16);
    rt::SpriteId s = sdltest::add_two_tone(c.assets, "spr_Red", 4, 4, 4, 0xFFFF0000, 0);
    auto& r = c.renderer();
    rt::SpriteDraw d;
    d.sprite = s;
    d.x = 4;
    d.y = 4;
    c.begin();
    r.sprite(d);
    c.finish();
    r.release_textures();
    c.begin();
    r.sprite(d);
    c.finish();
    EXPECT_EQ(c.at(5, 5), 0xFF0000u);
    EXPECT_EQ(r.textures().textures_made(), 2);
}

}  // namespace
