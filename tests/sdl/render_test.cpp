// Pixels of a few known drawing calls on the software renderer.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "art/art.h"
#include "canvas.h"
#include "platform/sdl/blend.h"
#include "platform/sdl/quad.h"

namespace {

using sdltest::Canvas;

bool near(uint32_t p, uint32_t want, int tol = 8) {
    return std::abs(Canvas::red(p) - Canvas::red(want)) <= tol &&
           std::abs(Canvas::green(p) - Canvas::green(want)) <= tol &&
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

// The view keeps its shape on any output: scaled by one factor to fit, centred,
// black bars on the sides to spare.
TEST(Render, TheViewFitsTheOutputWithItsShapeKept) {
    struct Case {
        const char* name;
        int out_w, out_h;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        // A 32 x 16 view: 2:1.
        {"the same shape fills it", 64, 32, 0, 0, 63, 31},
        {"a square output: bars above and below", 64, 64, 0, 16, 63, 47},
        {"a tall output: the picture in the middle", 32, 80, 0, 32, 31, 47},
        {"a wide output: bars at the sides", 96, 32, 16, 0, 79, 31},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(k.out_w, k.out_h);
        auto& r = c.renderer();
        r.begin_frame({100, 200, 32, 16});
        // Reaches past the view on every side: the picture's edge clips it.
        r.rect(50, 150, 200, 300, rt::kRed, 1, false);
        c.finish();
        int l = k.out_w, t = k.out_h, rt_ = -1, b = -1;
        for (int y = 0; y < k.out_h; ++y)
            for (int x = 0; x < k.out_w; ++x)
                if (c.at(x, y) == 0xFF0000u) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    rt_ = std::max(rt_, x);
                    b = std::max(b, y);
                }
        EXPECT_EQ(l, k.left);
        EXPECT_EQ(t, k.top);
        EXPECT_EQ(rt_, k.right);
        EXPECT_EQ(b, k.bottom);
    }
}

// The match clock in a window of another shape than the view: at 800 x 600
// and 600 x 900 its face is as wide as it is tall, not an oval.
TEST(Render, TheClockStaysRoundInAWindowOfAnyShape) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{600, 900}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Canvas c(w, h);
        art::register_all(c.assets);
        auto& r = c.renderer();
        r.begin_frame({0, 0, 1280, 720});
        rt::SpriteDraw d;
        d.sprite = c.assets.sprite("spr_Clock");
        const rt::SpriteDef* def = c.assets.sprite_def(d.sprite);
        ASSERT_NE(def, nullptr);
        d.x = 640 - (def->w / 2.0f - def->ox);
        d.y = 360 - (def->h / 2.0f - def->oy);
        r.sprite(d);
        c.finish();
        int l = w, t = h, rr = -1, b = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (c.at(x, y) != 0) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    rr = std::max(rr, x);
                    b = std::max(b, y);
                }
        ASSERT_GE(rr, l);
        const int face_w = rr - l + 1, face_h = b - t + 1;
        EXPECT_GT(face_w, 20);
        EXPECT_LE(std::abs(face_w - face_h), 1) << face_w << " x " << face_h;
    }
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
    d.xscale = -1;  // mirrored about its origin: reaches left of x = 30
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

namespace {

// 10 x 6 with clear margins, wider on the right: one red pixel at (2, 1),
// blue over x 3..5, y 1..3; origin (1, 1). Only the visible box is stored,
// yet it must land in place, mirrored too.
rt::SpriteId add_margined(rt::Assets& a) {
    rt::SpriteDef d;
    d.name = "spr_Margined";
    d.w = 10;
    d.h = 6;
    d.ox = 1;
    d.oy = 1;
    d.paint = [](int, rt::Image& img) {
        for (uint32_t& p : img.px) p = 0;
        img.at(2, 1) = 0xFFFF0000;
        for (int y = 1; y <= 3; ++y)
            for (int x = 3; x <= 5; ++x) img.at(x, y) = 0xFF0000FF;
    };
    return a.add_sprite(d);
}

}  // namespace

TEST(Render, FramesCutToTheirVisibleBoxLandInPlaceEveryWayTheyAreDrawn) {
    struct Case {
        const char* what;
        bool mirrored, silhouette;
        rt::Color fill;
        int red_x, blue_x;   // scene columns of the red pixel and of a blue one
        uint32_t red, blue;  // the colours expected there
    };
    // Drawn at (20, 10): unmirrored the red pixel is 1 right of the origin.
    const Case cases[] = {
        {"plain", false, false, 0, 21, 23, 0xFF0000, 0x0000FF},
        {"mirrored", true, false, 0, 18, 16, 0xFF0000, 0x0000FF},
        {"flash", false, true, rt::kWhite, 21, 23, 0xFFFFFF, 0xFFFFFF},
        {"mirrored red card", true, true, rt::kRed, 18, 16, 0xFF0000, 0xFF0000},
        {"shadow", false, true, rt::kBlack, 21, 23, 0x000000, 0x000000},
        {"mirrored shadow", true, true, rt::kBlack, 18, 16, 0x000000, 0x000000},
    };
    for (const Case& k : cases) {
        Canvas c(40, 20);
        rt::SpriteId s = add_margined(c.assets);
        auto& r = c.renderer();
        c.begin();
        r.rect(0, 0, 40, 20, 0x808080, 1, false);
        rt::SpriteDraw d;
        d.sprite = s;
        d.x = 20;
        d.y = 10;
        d.xscale = k.mirrored ? -1.0f : 1.0f;
        if (k.silhouette) r.silhouette(d, k.fill);
        else r.sprite(d);
        c.finish();
        EXPECT_EQ(c.at(k.red_x, 10), k.red) << k.what;
        EXPECT_EQ(c.at(k.blue_x, 12), k.blue) << k.what;
        EXPECT_EQ(c.at(k.blue_x, 13), 0x808080u) << k.what << ": below the box";
        EXPECT_EQ(c.at(20, 10), 0x808080u) << k.what << ": the origin itself is clear";
        EXPECT_EQ(c.at(k.mirrored ? 14 : 25, 11), 0x808080u) << k.what << ": past the box";
    }
}

TEST(Render, AScaledFieldIsCopiedAtTheOutputsScaleWithoutSeams) {
    // An 8 x 8 tile on a view half the output's size: each tile covers 16 x 16.
    Canvas c(64, 64);
    rt::BackgroundDef bg;
    bg.name = "bg_Checks";
    bg.w = 8;
    bg.h = 8;
    bg.paint = [](rt::Image& img) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) img.at(x, y) = x < 4 ? 0xFF00FF00 : 0xFF0000FF;
    };
    rt::BackgroundId id = c.assets.add_background(bg);
    auto& r = c.renderer();
    for (float vx : {0.0f, 3.0f, 5.5f}) {
        r.begin_frame({vx, 0, 32, 32});
        r.rect(vx, 0, vx + 32, 32, rt::kRed, 1, false);
        r.background(id, 0, 0);
        c.finish();
        for (int y = 0; y < 64; y += 7)
            for (int x = 0; x < 64; ++x) {
                const uint32_t p = c.at(x, y);
                ASSERT_NE(p, 0xFF0000u) << "seam at " << x << "," << y << " with the view at " << vx;
                ASSERT_LE(Canvas::red(p), 8) << x << "," << y;
            }
        // Scene x 1 (green) and 6 (blue) of the first tile, away from the filtered edge.
        const int gx = int((1 - vx) * 2), bx = int((6 - vx) * 2);
        if (gx >= 0) {
            EXPECT_EQ(c.at(gx, 20), 0x00FF00u) << vx;
        }
        EXPECT_EQ(c.at(bx, 20), 0x0000FFu) << vx;
    }
}

TEST(Render, WarmedSpritesTurnWithoutPaintingAndUnlistedBigAtlasesGo) {
    Canvas c(64, 64);
    rt::SpriteId small = add_margined(c.assets);
    rt::SpriteDef big;
    big.name = "spr_Big";
    big.w = 600;
    big.h = 600;
    big.paint = [](int, rt::Image& img) {
        for (uint32_t& p : img.px) p = 0xFF00FF00;
    };
    rt::SpriteId large = c.assets.add_sprite(big);
    auto& r = c.renderer();
    sdl::TextureCache& t = r.textures();
    t.warm({{false, small, false, false}, {false, large, false, false}});
    const int made = t.textures_made();
    EXPECT_EQ(made, 4) << "both facings of each";
    rt::SpriteDraw d;
    d.sprite = small;
    d.x = 20;
    d.y = 20;
    c.begin();
    r.sprite(d);
    d.xscale = -1;
    r.sprite(d);
    c.finish();
    EXPECT_EQ(t.textures_made(), made) << "turning round paints nothing on the frame";

    const size_t before = t.bytes();
    t.warm({{false, small, false, false}});
    EXPECT_LT(t.bytes(), before - 600u * 600u * 4u) << "the big atlas no longer drawn is let go";
    EXPECT_EQ(t.textures_made(), made);
}

// A shadow (flattened, half clear, black) is drawn once at its size and then
// copied: it darkens the field as the stretched, tinted draw did, lands in
// place wherever it is drawn next, facing either way, is counted, and goes
// with the scene.
TEST(Render, AShadowIsDrawnOnceAtItsSizeThenCopiedInPlace) {
    rt::SpriteDef d;
    d.name = "spr_Stand";
    d.w = 8;
    d.h = 16;
    d.ox = 4;
    d.oy = 16;
    d.paint = [](int, rt::Image& img) {
        for (uint32_t& p : img.px) p = 0xFF3366AA;
    };
    for (const bool mirrored : {false, true}) {
        Canvas c(64, 24);
        rt::SpriteId s = c.assets.add_sprite(d);
        auto& r = c.renderer();
        sdl::TextureCache& t = r.textures();
        t.warm({{false, s, false, false}});
        const int made = t.textures_made();
        const size_t bytes = t.bytes();
        rt::SpriteDraw sd;
        sd.sprite = s;
        sd.xscale = mirrored ? -1.0f : 1.0f;
        sd.yscale = 0.5f;
        sd.alpha = 0.5f;
        for (int round = 0; round < 2; ++round) {
            c.begin();
            r.rect(0, 0, 64, 24, 0x808080, 1, false);
            sd.x = round == 0 ? 20.0f : 44.0f;
            sd.y = 20;
            r.silhouette(sd, rt::kBlack);
            c.finish();
            const int x = int(sd.x);
            EXPECT_TRUE(near(c.at(x, 16), 0x404040, 1)) << mirrored << " " << round << ": half the grey";
            EXPECT_TRUE(near(c.at(x - 4, 12), 0x404040, 1)) << mirrored << " " << round << ": its top left";
            EXPECT_EQ(c.at(x, 10), 0x808080u) << mirrored << " " << round << ": flattened to half its height";
            EXPECT_EQ(c.at(x, 21), 0x808080u) << mirrored << " " << round << ": nothing below the feet";
            EXPECT_EQ(c.at(x + 5, 16), 0x808080u) << mirrored << " " << round << ": nothing past its side";
        }
        EXPECT_EQ(t.textures_made(), made + 1) << "made once, copied the second time";
        EXPECT_EQ(t.bytes(), bytes + 8u * 8u * 4u) << "and counted";
        t.warm({{false, s, false, false}});
        EXPECT_EQ(t.bytes(), bytes) << "a new scene lets it go";
    }
}

// A frame is cleared to black only when something would show the clear: a
// field over the whole output leaves it out, yet what is drawn over the
// field still blends, bars stay black and an empty frame is black.
TEST(Render, TheClearIsLeftOutOnlyUnderAFieldThatCoversEverything) {
    rt::BackgroundDef bg;
    bg.name = "bg_Grass";
    bg.w = 8;
    bg.h = 8;
    bg.paint = [](rt::Image& img) {
        for (uint32_t& p : img.px) p = 0xFF00A000;
    };
    struct Case {
        const char* what;
        float view_w;      // 64: the output's shape; 32: bars left and right
        bool field, veil;  // the field drawn; a half-clear white veil over it
        int x;             // a column to look at
        uint32_t want;
    };
    const Case cases[] = {
        {"field", 64, true, false, 40, 0x00A000},
        {"veil over the field", 64, true, true, 40, 0x80D080},
        {"bar beside the field", 32, true, false, 4, 0x000000},
        {"field between the bars", 32, true, false, 32, 0x00A000},
        {"nothing drawn", 64, false, false, 40, 0x000000},
        {"veil alone", 64, false, true, 40, 0x808080},
    };
    for (const Case& k : cases) {
        // A new renderer over red pixels, so anything not cleared shows.
        Canvas c(64, 32);
        rt::BackgroundId grass = c.assets.add_background(bg);
        SDL_FillRect(c.surface, nullptr, 0xFFFF0000);
        auto& r = c.renderer();
        c.begin(k.view_w, 32);
        if (k.field) r.background(grass, 0, 0);
        if (k.veil) r.rect(0, 0, k.view_w, 32, rt::kWhite, 0.5f, false);
        c.finish();
        EXPECT_TRUE(near(c.at(k.x, 16), k.want, 2)) << k.what << ": " << std::hex << c.at(k.x, 16);
    }
}

// A 10 x 12 sprite whose every pixel differs in colour and alpha: any
// stretch, flip or blend that lands a pixel wrong shows.
rt::SpriteDef graded_runner() {
    rt::SpriteDef d;
    d.name = "spr_Runner";
    d.w = 10;
    d.h = 12;
    d.paint = [](int, rt::Image& img) {
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                img.at(x, y) = (uint32_t(96 + x * 15) << 24) | (uint32_t(x * 25) << 16) | (uint32_t(y * 20) << 8) |
                               0x40;
    };
    return d;
}

// A stretched sprite is stretched once a pose and size, then copied with the
// draw's tint: it lands on the very pixels SDL's own stretch and blend give,
// inside the output, over its edge and facing either way.
TEST(Render, AStretchedSpriteIsKeptAtItsSizeAndLandsOnTheSamePixels) {
    const rt::SpriteDef d = graded_runner();
    struct Case {
        const char* what;
        float x, y, xscale, yscale, alpha;
        rt::Color tint;
    };
    const Case cases[] = {
        {"inside", 12, 6, 2.5f, 1.5f, 1, rt::kWhite},
        {"mirrored, tinted, half clear", 40, 20, -2.5f, 1.5f, 0.6f, 0xFF8040},
        {"over the left edge", -8, 10, 3, 2, 1, rt::kWhite},
        {"over the bottom edge", 30, 40, 2, 2.5f, 0.8f, 0x40C0FF},
    };
    for (const Case& k : cases) {
        Canvas c(64, 48);
        rt::SpriteId s = c.assets.add_sprite(d);
        auto& r = c.renderer();
        sdl::TextureCache& t = r.textures();
        t.warm({{false, s, false, false}});
        const int made = t.textures_made();
        const size_t bytes = t.bytes();
        rt::SpriteDraw sd;
        sd.sprite = s;
        sd.x = k.x;
        sd.y = k.y;
        sd.xscale = k.xscale;
        sd.yscale = k.yscale;
        sd.alpha = k.alpha;
        sd.color = k.tint;
        std::vector<uint32_t> drawn;
        for (int round = 0; round < 2; ++round) {
            c.begin();
            r.rect(0, 0, 64, 48, 0x808080, 1, false);
            r.sprite(sd);
            c.finish();
            drawn = c.px;
        }
        EXPECT_EQ(t.textures_made(), made + 1) << k.what << ": stretched once, copied the second time";
        const int w = int(10 * std::fabs(k.xscale)), h = int(12 * k.yscale);
        EXPECT_EQ(t.bytes(), bytes + size_t(w) * size_t(h) * 4) << k.what << ": and counted";

        // The same draw straight through SDL's stretch.
        sdl::FrameRef fr;
        ASSERT_TRUE(t.frame(s, 0, false, k.xscale < 0, fr));
        c.begin();
        r.rect(0, 0, 64, 48, 0x808080, 1, false);
        const float ox = k.xscale < 0 ? float(d.w) : 0.0f;  // a mirrored frame keeps its origin's side
        SDL_FRect dst{k.x - (ox - float(fr.left)) * std::fabs(k.xscale), k.y + float(fr.top) * k.yscale,
                      float(fr.src.w) * std::fabs(k.xscale), float(fr.src.h) * k.yscale};
        SDL_SetTextureColorMod(fr.texture, rt::red(k.tint), rt::green(k.tint), rt::blue(k.tint));
        SDL_SetTextureAlphaMod(fr.texture, Uint8(std::lround(k.alpha * 255)));
        SDL_RenderCopyF(c.sr, fr.texture, &fr.src, &dst);
        c.finish();
        int differ = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differ += drawn[i] != c.px[i];
        EXPECT_EQ(differ, 0) << k.what << ": pixels unlike SDL's own stretch";

        t.warm({{false, s, false, false}});
        EXPECT_EQ(t.bytes(), bytes) << k.what << ": a new scene lets it go";
    }
}

// A scaled output keeps no mirrored atlas: a mirrored draw, kept at its size
// or copied straight, flips the plain frame once, and lands on the pixels a
// mirrored atlas would give.
TEST(Render, AScaledOutputMirrorsFromThePlainAtlasOntoTheSamePixels) {
    const rt::SpriteDef d = graded_runner();
    struct Case {
        const char* what;
        float xscale, yscale, alpha;
        rt::Color tint;
        bool silhouette;
    };
    const Case cases[] = {
        {"mirrored, kept at its size", -1.25f, 1.5f, 1, rt::kWhite, false},
        {"mirrored, tinted, half clear", -2.5f, 1.5f, 0.6f, 0xFF8040, false},
        {"a mirrored shadow", -1, 0.5f, 0.5f, rt::kBlack, false},
        {"a mirrored flash", -1.5f, 1, 1, 0xFF0000, true},
        {"too big to keep: copied from its flipped frame", -60, 40, 1, rt::kWhite, false},
    };
    for (const Case& k : cases) {
        std::vector<uint32_t> seen[2];
        size_t mirrored_bytes[2] = {0, 0};
        for (int keep = 0; keep < 2; ++keep) {
            Canvas c(128, 96);  // a 64 x 48 view drawn twice its size
            rt::SpriteId s = c.assets.add_sprite(d);
            auto& r = c.renderer();
            rt::SpriteDraw sd;
            sd.sprite = s;
            sd.x = 40;
            sd.y = 10;
            sd.xscale = k.xscale;
            sd.yscale = k.yscale;
            sd.alpha = k.alpha;
            sd.color = k.tint;
            for (int round = 0; round < 2; ++round) {
                c.begin(64, 48);
                // The way it was: a mirrored atlas whatever the scale.
                if (keep) r.textures().keep_mirrored(true);
                r.rect(0, 0, 64, 48, 0x808080, 1, false);
                if (k.silhouette) r.silhouette(sd, k.tint);
                else r.sprite(sd);
                c.finish();
            }
            seen[keep] = c.px;
            mirrored_bytes[keep] = r.textures().usage().mirrored;
        }
        EXPECT_EQ(mirrored_bytes[0], 0u) << k.what;
        EXPECT_GT(mirrored_bytes[1], 0u) << k.what << ": the reference drew from a mirrored atlas";
        int differ = 0;
        for (size_t i = 0; i < seen[0].size(); ++i) differ += seen[0][i] != seen[1][i];
        EXPECT_EQ(differ, 0) << k.what;
    }
}

// A flash (a tinted white silhouette) and the sprite itself at the same size
// are two poses, whichever is drawn first.
TEST(Render, AFlashAndItsSpriteAtOneSizeAreKeptApart) {
    Canvas c(128, 96);
    rt::SpriteId s = sdltest::add_two_tone(c.assets, "spr_Two", 8, 8, 4, 0xFF2040A0, 0xFF20A040);
    auto& r = c.renderer();
    rt::SpriteDraw sd;
    sd.sprite = s;
    sd.x = 10;
    sd.y = 10;
    sd.xscale = sd.yscale = 1.5f;
    c.begin(64, 48);
    r.rect(0, 0, 64, 48, 0x000000, 1, false);
    r.sprite(sd);
    c.finish();
    const uint32_t sprite_px = c.at(26, 26);
    c.begin(64, 48);
    r.rect(0, 0, 64, 48, 0x000000, 1, false);
    r.silhouette(sd, 0xFF0000);
    c.finish();
    EXPECT_NE(sprite_px, 0xFF0000u);
    EXPECT_EQ(c.at(26, 26), 0xFF0000u) << "the flash drew the kept sprite";
}

// Passing its room, a keeper lets the least lately drawn poses go, not the
// ones every frame draws.
TEST(Render, KeptPosesLetTheLeastLatelyDrawnGo) {
    Canvas c(256, 192);  // a 128 x 96 view at twice its size
    rt::SpriteDef d;
    d.name = "spr_Big";
    d.w = 200;
    d.h = 150;
    d.frames = 40;
    d.paint = [](int f, rt::Image& img) {
        for (uint32_t& p : img.px) p = 0xFF000000u | uint32_t(f * 6);
    };
    rt::SpriteId s = c.assets.add_sprite(d);
    auto& r = c.renderer();
    r.textures().warm({{false, s, false, false}});
    rt::SpriteDraw sd;
    sd.sprite = s;
    auto draw = [&](int frame, float scale) {
        sd.frame = frame;
        sd.xscale = sd.yscale = scale;  // 0.6: 240 x 180 output pixels, 169 KB a pose
        c.begin(128, 96);
        r.sprite(sd);
        c.finish();
    };
    // Frame 0 drawn between every other pose: over a hundred poses pass through a room of 8 MB.
    draw(0, 0.6f);
    for (int f = 1; f < 40; ++f)
        for (int size = 0; size < 3; ++size) {
            const int made = r.textures().textures_made();
            draw(0, 0.6f);
            ASSERT_EQ(r.textures().textures_made(), made) << "the pose drawn every frame was let go";
            draw(f, 0.6f + 0.01f * float(size));
        }
}

// Art painted ahead on the worker is what the next warm-up installs, even
// after the game let every texture go in between, and it is not painted again.
TEST(Render, ArtPaintedAheadIsInstalledNotPaintedAgain) {
    Canvas c(64, 48);
    auto painted = std::make_shared<std::atomic<int>>(0);
    rt::SpriteDef d;
    d.name = "spr_Menu";
    d.w = 8;
    d.h = 8;
    d.frames = 3;
    d.paint = [painted](int f, rt::Image& img) {
        ++*painted;
        for (uint32_t& p : img.px) p = 0xFF000000u | uint32_t(40 * (f + 1)) << 16;
    };
    rt::SpriteId s = c.assets.add_sprite(d);
    auto& r = c.renderer();
    r.textures().warm({{false, s, false, false}});  // made already, as the menus' art at start
    *painted = 0;
    r.textures().paint_ahead({{false, s, false, false}});
    EXPECT_EQ(painted->load(), 0) << "started before a present made room";
    r.textures().install_ahead_some(0.0);  // the first present after: the worker starts
    // However busy the machine: the limit only catches a worker that never paints.
    for (int wait = 0; wait < 120000 && painted->load() < 3; ++wait) SDL_Delay(1);
    ASSERT_EQ(painted->load(), 3) << "painted ahead on the worker, made already or not";
    r.flush_textures();  // the game's own at a match's end
    r.textures().warm({{false, s, false, false}});
    const int after_warm = painted->load();
    c.begin();
    rt::SpriteDraw sd;
    sd.sprite = s;
    sd.frame = 2;
    r.sprite(sd);
    c.finish();
    EXPECT_EQ(painted->load(), after_warm) << "the first frame painted";
    EXPECT_EQ(after_warm, 3) << "the warm-up painted again";
    EXPECT_EQ(c.at(3, 3), 0x780000u);
}

// What the worker painted ahead and the frames after the result's presents
// installed outlives the game's letting go, so the scene after a match
// makes nothing before its first frame; its background was stretched on the
// worker to the very pixels the renderer's own stretch gives. The flush
// after that lets them go as any other.
TEST(Render, ArtInstalledAheadOutlivesTheFlushAndLandsOnTheSamePixels) {
    const rt::BackgroundDef bg = sdltest::noise_background("bg_Menu", 37, 60, 7);
    auto frame = [](Canvas& c, rt::BackgroundId id, rt::SpriteId spr) {
        auto& r = c.renderer();
        r.begin_frame({1.5f, 0, 64, 48});  // 1.75 output pixels a scene pixel
        r.background(id, 0, 0);
        rt::SpriteDraw d;
        d.sprite = spr;
        d.x = 20;
        d.y = 10;
        r.sprite(d);
        c.finish();
    };
    Canvas plain(112, 84), ahead(112, 84);
    rt::BackgroundId id = plain.assets.add_background(bg);
    rt::SpriteId spr = sdltest::add_two_tone(plain.assets, "spr_Block", 9, 7, 4, 0xFFFF8000u, 0xFF2040FFu);
    ASSERT_EQ(ahead.assets.add_background(bg), id);
    ASSERT_EQ(sdltest::add_two_tone(ahead.assets, "spr_Block", 9, 7, 4, 0xFFFF8000u, 0xFF2040FFu), spr);
    frame(plain, id, spr);

    auto& r = ahead.renderer();
    sdl::TextureCache& t = r.textures();
    r.paint_ahead({{true, id, false, false}, {false, spr, false, false}}, {0, 0, 64, 48});
    bool left = true;
    for (int turn = 0; turn < 120000 && left; ++turn) {  // a hang, not a slow machine
        left = t.install_ahead_some(0.0);                // one at a time, as a slow frame would
        if (left) SDL_Delay(1);
    }
    ASSERT_FALSE(left) << "the worker never finished";
    const int made = t.textures_made();
    EXPECT_EQ(made, 2) << "the background's scaled copy and the sprite's atlas";
    EXPECT_EQ(t.usage().backgrounds, 0u) << "drawn at this scale, the plain background is not needed";
    r.flush_textures();  // the game's own, at a match's end
    t.warm({{true, id, false, false}, {false, spr, false, false}});
    r.prepare_backgrounds({1.5f, 0, 64, 48}, {{true, id, false, false}});
    EXPECT_EQ(t.textures_made(), made) << "made again after the flush";
    frame(ahead, id, spr);
    EXPECT_EQ(ahead.px, plain.px) << "the worker's stretch differs from the renderer's";
    // Another scale (a window resized) paints the plain one again.
    auto other = [&](Canvas& c) {
        c.renderer().begin_frame({0, 0, 56, 42});
        c.renderer().background(id, 0, 0);
        c.finish();
    };
    other(plain);
    other(ahead);
    EXPECT_EQ(ahead.px, plain.px) << "at another scale";
    EXPECT_GT(t.usage().backgrounds, 0u);
    frame(plain, id, spr);

    r.flush_textures();
    // What the flush let go is destroyed after, a piece at a time.
    EXPECT_GT(t.usage().dropped, 0u);
    int calls = 0;
    while (t.let_dropped_go(0.0)) ++calls;
    EXPECT_GE(calls, 1) << "one texture a call at a budget of nothing";
    EXPECT_EQ(t.usage().dropped, 0u);
    const int drawn = t.textures_made();
    t.warm({{true, id, false, false}, {false, spr, false, false}});
    EXPECT_GE(t.textures_made(), drawn + 2) << "kept past the flush after the one it was readied for";
    frame(ahead, id, spr);
    EXPECT_EQ(ahead.px, plain.px);
}

// A translucent fill blended by hand writes the very values SDL's own
// blended fill does, alpha channel too, in both 32-bit layouts a window
// surface comes in, over pixels of every value and alpha.
TEST(Render, ATranslucentFillByHandIsSdlsOwnFillPixelForPixel) {
    struct Case {
        Uint32 format;
        SDL_Color c;
        SDL_Rect rect;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, {0, 0, 0, 204}, {0, 0, 61, 37}},  // a veil over everything
        {SDL_PIXELFORMAT_ARGB8888, {255, 115, 0, 128}, {5, 3, 20, 9}},
        {SDL_PIXELFORMAT_ARGB8888, {17, 200, 99, 1}, {-4, -6, 30, 30}},  // reaching past the edges
        {SDL_PIXELFORMAT_ARGB8888, {255, 255, 255, 254}, {40, 20, 40, 40}},
        {SDL_PIXELFORMAT_RGB888, {0, 0, 0, 153}, {0, 0, 61, 37}},
        {SDL_PIXELFORMAT_RGB888, {255, 115, 0, 77}, {9, 2, 1, 1}},
    };
    for (const Case& k : cases) {
        SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, 61, 37, 32, k.format);
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 61, 37, 32, k.format);
        ASSERT_TRUE(theirs && ours);
        uint32_t v = 99;
        for (int i = 0; i < 61 * 37; ++i)
            static_cast<uint32_t*>(theirs->pixels)[i] = static_cast<uint32_t*>(ours->pixels)[i] = (v = v * 1664525u +
                                                                                                       1013904223u);
        SDL_Renderer* sr = SDL_CreateSoftwareRenderer(theirs);
        SDL_SetRenderDrawBlendMode(sr, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sr, k.c.r, k.c.g, k.c.b, k.c.a);
        SDL_RenderFillRect(sr, &k.rect);
        SDL_RenderFlush(sr);
        sdl::blend_fill(ours, k.rect, SDL_Rect{0, 0, 61, 37}, k.c);
        int differ = 0;
        for (int i = 0; i < 61 * 37; ++i)
            differ += static_cast<uint32_t*>(theirs->pixels)[i] != static_cast<uint32_t*>(ours->pixels)[i];
        EXPECT_EQ(differ, 0) << SDL_GetPixelFormatName(k.format) << " alpha " << int(k.c.a);
        SDL_DestroyRenderer(sr);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
}

// Through the renderer: rectangles at fractions of a pixel, inside a view
// that leaves bars, land where SDL's own fill puts them.
TEST(Render, TranslucentRectsBlendedByHandLandWhereSdlPutsThem) {
    Canvas plain(100, 48), fast(100, 48);
    const rt::BackgroundDef bg = sdltest::noise_background("bg_Noise", 13, 11, 3);
    const rt::BackgroundId id = plain.assets.add_background(bg);
    ASSERT_EQ(fast.assets.add_background(bg), id);
    fast.renderer().set_output(fast.surface);
    for (Canvas* c : {&plain, &fast}) {
        auto& r = c->renderer();
        r.begin_frame({0, 0, 40, 40});  // 1.2 output pixels a scene pixel, bars left and right
        r.background(id, 0, 0);
        r.rect(0, 0, 40, 40, rt::kBlack, 0.6f, false);
        r.rect(3.3f, 2.7f, 17.9f, 9.45f, 0xFF7300, 0.8f, false);
        r.rect(30.2f, 35.5f, 45, 50, 0x20C0FF, 0.3f, false);    // past the view's corner
        r.rect(10, 10, 10.4f, 10.2f, rt::kWhite, 0.5f, false);  // under a pixel
        r.rect(20, 20, 25, 25, 0x00FF00, 1.0f, false);          // opaque: SDL's as ever
        c->finish();
    }
    EXPECT_EQ(fast.px, plain.px);
}

// On an output without alpha, as a window's surface under X is, opaque
// backgrounds are made in its own format (copied as memory, not converted a
// pixel at a time) and land the very pixels they do on ARGB8888: drawn as
// painted, from a scaled copy, and stretched ahead by the worker.
TEST(Render, BackgroundsInTheOutputsOwnFormatLandTheSamePixels) {
    const rt::BackgroundDef bg = sdltest::noise_background("bg_Menu", 37, 60, 11);
    struct Way {
        const char* name;
        rt::ViewRect view;
        bool ahead;
    };
    const Way ways[] = {
        {"as painted", {0, 0, 112, 84}, false},
        {"scaled", {1.5f, 0, 64, 48}, false},
        {"stretched ahead", {1.5f, 0, 64, 48}, true},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Canvas argb(112, 84), rgb(112, 84, SDL_PIXELFORMAT_RGB888);
        for (Canvas* c : {&argb, &rgb}) {
            const rt::BackgroundId id = c->assets.add_background(bg);
            auto& r = c->renderer();
            r.set_output(c->surface);
            if (way.ahead) {
                r.paint_ahead({{true, id, false, false}}, {0, 0, way.view.w, way.view.h});
                bool left = true;
                for (int turn = 0; turn < 120000 && left; ++turn) {  // a hang, not a slow machine
                    left = r.textures().install_ahead_some(0.0);
                    if (left) SDL_Delay(1);
                }
                ASSERT_FALSE(left) << "the worker never finished";
            }
            r.begin_frame(way.view);
            r.background(id, 0, 0);
            r.rect(10, 10, 30, 20, 0xFF7300, 0.5f, false);  // blended by hand over it
            c->finish();
        }
        EXPECT_EQ(rgb.px, argb.px);
    }
}

// A still picture keeps each large atlas only in the facings it draws.
TEST(Render, AStillPictureKeepsOnlyTheFacingsItDraws) {
    Canvas c(64, 64);
    auto big = [&](const char* name) {
        rt::SpriteDef d;
        d.name = name;
        d.w = 500;
        d.h = 500;
        d.paint = [](int, rt::Image& img) {
            for (uint32_t& p : img.px) p = 0xFF00FF00;
        };
        return c.assets.add_sprite(d);
    };
    const rt::SpriteId right = big("spr_Right"), left = big("spr_Left"), away = big("spr_Away");
    const rt::SpriteId small = add_margined(c.assets);
    auto& r = c.renderer();
    sdl::TextureCache& t = r.textures();
    t.warm({{false, right, false, false},
            {false, left, false, false},
            {false, away, false, false},
            {false, small, false, false}});
    const size_t one = t.usage().plain / 3;  // the small one is a rounding error
    t.let_undrawn_go({{false, right, false, false}, {false, left, true, true}, {false, small, false, false}});
    const sdl::TextureCache::Usage u = t.usage();
    EXPECT_NEAR(double(u.plain), double(one), double(one) * 0.1) << "the right-facing one's plain atlas only";
    EXPECT_NEAR(double(u.mirrored), double(one), double(one) * 0.1) << "the left-facing one's mirrored atlas only";
    const int made = t.textures_made();
    rt::SpriteDraw d;
    d.sprite = small;
    d.xscale = -1;
    c.begin();
    r.sprite(d);
    c.finish();
    EXPECT_EQ(t.textures_made(), made) << "small atlases stay in both facings";
}

// A field drawn from its copy at the output's scale keeps only that copy
// under a still picture, and draws as before.
TEST(Render, AStillPictureKeepsAScaledFieldWithoutItsPlainCopy) {
    Canvas c(128, 96);
    const rt::BackgroundId id = c.assets.add_background(sdltest::noise_background("bg_Field", 24, 20, 11));
    const rt::BackgroundId unused = c.assets.add_background(sdltest::noise_background("bg_Unused", 24, 20, 5));
    auto& r = c.renderer();
    sdl::TextureCache& t = r.textures();
    int w = 0, h = 0;
    t.background(unused, w, h);
    auto draw = [&] {
        r.begin_frame({2.5f, 1, 64, 48});
        r.background(id, 0, 0);
        c.finish();
        return c.px;
    };
    const std::vector<uint32_t> before = draw();
    t.let_undrawn_go({{true, id, false, false}});
    EXPECT_EQ(t.usage().backgrounds, 0u) << "the plain copies";
    EXPECT_GT(t.usage().scaled_backgrounds, 0u);
    const int made = t.textures_made();
    EXPECT_EQ(draw(), before);
    EXPECT_EQ(t.textures_made(), made);
}

namespace {

// Two pictures agree to a pixel: each pixel they differ on matches the other
// within a pixel's reach. Drawing the same shape at the same place, a turn
// by hand and SDL's own may part only along edges, a pixel at most.
int apart_by_more_than_a_pixel(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w, int h) {
    auto within = [&](const std::vector<uint32_t>& in, int x, int y, uint32_t want) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && in[size_t(ny) * w + nx] == want) return true;
            }
        return false;
    };
    int far = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            if (a[i] != b[i] && !(within(b, x, y, a[i]) && within(a, x, y, b[i]))) ++far;
        }
    return far;
}

std::vector<uint32_t> pixels_of(SDL_Surface* s) {
    const uint32_t* p = static_cast<const uint32_t*>(s->pixels);
    return {p, p + size_t(s->w) * s->h};
}

}  // namespace

// A turned frame blended by hand: over pixels of every value, where both it
// and SDL's textured triangles cover a pixel of a one-colour frame, the two
// write the very same value (tint, alpha and the alpha channel too), and
// what each covers parts only along the edges. A frame of four blocks shows
// each block where SDL does, every way a frame is turned, scaled and
// flipped. A clip keeps everything outside it as it was.
TEST(Render, ATurnByHandIsSdlsOwnToAPixel) {
    struct Case {
        Uint32 format;
        float angle, scale;
        bool flip_x, flip_y;
        SDL_Color mod;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGB888, 87, 2.7f, false, false, {255, 255, 255, 255}},  // a field line at 1440p
        {SDL_PIXELFORMAT_RGB888, 90, 1, false, false, {255, 255, 255, 255}},
        {SDL_PIXELFORMAT_RGB888, -33, 6.3f, true, false, {230, 200, 255, 220}},
        {SDL_PIXELFORMAT_ARGB8888, 45, 3, false, true, {255, 255, 255, 128}},
        {SDL_PIXELFORMAT_ARGB8888, 200, 1.5f, true, true, {90, 255, 40, 255}},
        {SDL_PIXELFORMAT_ARGB8888, 3, 4, false, false, {255, 255, 255, 255}},
    };
    const int W = 120, H = 100, tw = 12, th = 8;
    // Four blocks of colour, the edges half see-through: a texel landing
    // on the wrong side of a block, or a flip gone wrong, shows.
    std::vector<uint32_t> blocks(size_t(tw) * th);
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const uint32_t a = (x == 0 || y == 0 || x == tw - 1 || y == th - 1) ? 0x80u : 0xFFu;
            const uint32_t rgb = x < 6 ? (y < 4 ? 0xF03010 : 0x10F030) : (y < 4 ? 0x3010F0 : 0xF0F0F0);
            blocks[size_t(y) * tw + x] = a << 24 | rgb;
        }
    std::vector<uint32_t> flat(size_t(tw) * th, 0x9A3C82D7u);
    for (const Case& k : cases)
        for (const std::vector<uint32_t>* tex : {&flat, &blocks}) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(k.format) << " at " << k.angle << " degrees, x"
                                            << k.scale << (tex == &flat ? ", one colour" : ", four blocks"));
            SDL_Surface* theirs = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, k.format);
            SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, k.format);
            ASSERT_TRUE(theirs && ours);
            uint32_t v = 5;
            for (int i = 0; i < W * H; ++i)
                static_cast<uint32_t*>(theirs->pixels)[i] = static_cast<uint32_t*>(
                    ours->pixels)[i] = tex == &flat ? (v = v * 1664525u + 1013904223u) : 0xC0406080u;
            const std::vector<uint32_t> before = pixels_of(ours);
            // The frame is texels 1..10 x 1..6 of the texture, turned about a
            // point inside it, as a sprite turns about its origin.
            const SDL_Rect src{1, 1, 10, 6};
            const float w = float(src.w) * k.scale, h = float(src.h) * k.scale, cx = 3.2f * k.scale,
                        cy = 2.1f * k.scale;
            const float px = 60.3f, py = 50.8f;
            const float c = std::cos(k.angle * float(M_PI) / 180), s = std::sin(k.angle * float(M_PI) / 180);
            auto at = [&](bool right, bool bottom) {
                const float lx = (right ? w : 0) - cx, ly = (bottom ? h : 0) - cy;
                return SDL_FPoint{px + lx * c + ly * s, py - lx * s + ly * c};
            };
            SDL_Renderer* sr = SDL_CreateSoftwareRenderer(theirs);
            SDL_Texture* t = SDL_CreateTexture(sr, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
            SDL_UpdateTexture(t, nullptr, tex->data(), tw * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            float u0 = float(src.x) / tw, u1 = float(src.x + src.w) / tw;
            float v0 = float(src.y) / th, v1 = float(src.y + src.h) / th;
            if (k.flip_x) std::swap(u0, u1);
            if (k.flip_y) std::swap(v0, v1);
            const SDL_Vertex vs[4] = {{at(false, false), k.mod, {u0, v0}},
                                      {at(true, false), k.mod, {u1, v0}},
                                      {at(true, true), k.mod, {u1, v1}},
                                      {at(false, true), k.mod, {u0, v1}}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(sr, t, vs, 4, idx, 6);
            SDL_RenderFlush(sr);
            const SDL_FPoint o = at(k.flip_x, k.flip_y), a = at(!k.flip_x, k.flip_y), d = at(k.flip_x, !k.flip_y);
            const sdl::Quad q{o, {a.x - o.x, a.y - o.y}, {d.x - o.x, d.y - o.y}};
            const sdl::Texels texels{tex->data(), tw * 4, src};
            ASSERT_TRUE(sdl::blit_quad(ours, SDL_Rect{0, 0, W, H}, texels, q, k.mod));
            const std::vector<uint32_t> mine = pixels_of(ours), sdls = pixels_of(theirs);
            int both = 0, differ = 0;
            std::vector<uint32_t> my_cover(mine.size()), sdl_cover(mine.size());
            for (size_t i = 0; i < mine.size(); ++i) {
                my_cover[i] = mine[i] != before[i];
                sdl_cover[i] = sdls[i] != before[i];
                both += my_cover[i] && sdl_cover[i];
                differ += my_cover[i] && sdl_cover[i] && mine[i] != sdls[i];
            }
            EXPECT_GT(both, int(w * h * 0.8f)) << "the frame is drawn where SDL draws it";
            EXPECT_EQ(apart_by_more_than_a_pixel(my_cover, sdl_cover, W, H), 0) << "covering the same shape";
            if (tex == &flat) {
                EXPECT_EQ(differ, 0) << "the same sums";
            } else {
                // Each block's middle shows that block, turned and flipped as
                // SDL shows it. (SDL's own cut of the frame can lose part of
                // its last texel, so its blocks' edges are not the measure.)
                std::vector<uint32_t> seen;
                for (float bx : {2.5f, 7.5f})
                    for (float by : {1.5f, 4.5f}) {
                        const SDL_FPoint p = at(false, false);
                        const SDL_FPoint e = {bx * k.scale, by * k.scale};
                        const int x = int(p.x + e.x * c + e.y * s), y = int(p.y - e.x * s + e.y * c);
                        const size_t i = size_t(y) * W + size_t(x);
                        EXPECT_EQ(mine[i], sdls[i]) << "block " << bx << "," << by;
                        seen.push_back(mine[i]);
                    }
                std::sort(seen.begin(), seen.end());
                EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "four blocks, four colours";
            }
            // Clipped to a band across the middle: nothing outside it moves.
            std::copy(before.begin(), before.end(), static_cast<uint32_t*>(ours->pixels));
            const SDL_Rect band{0, 45, W, 10};
            sdl::blit_quad(ours, band, texels, q, k.mod);
            int outside = 0, inside = 0;
            for (int i = 0; i < W * H; ++i) {
                const uint32_t now = static_cast<uint32_t*>(ours->pixels)[i];
                const bool in_band = i / W >= band.y && i / W < band.y + band.h;
                outside += now != before[size_t(i)] && !in_band;
                inside += now != before[size_t(i)] && in_band && now == mine[size_t(i)];
            }
            EXPECT_EQ(outside, 0);
            EXPECT_GT(inside, 0);
            SDL_DestroyTexture(t);
            SDL_DestroyRenderer(sr);
            SDL_FreeSurface(theirs);
            SDL_FreeSurface(ours);
        }
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565);
    const sdl::Quad q{{1, 1}, {4, 1}, {-1, 4}};
    EXPECT_FALSE(sdl::blit_quad(other, SDL_Rect{0, 0, 8, 8}, sdl::Texels{flat.data(), tw * 4, {0, 0, 4, 4}}, q,
                                {255, 255, 255, 255}))
        << "a surface it cannot blend on is left to SDL";
    SDL_FreeSurface(other);
}

// Through the renderer, in a view that leaves bars: turned sprites drawn by
// hand on the output cover what SDL's own triangles cover, to a pixel, and
// the bars stay black.
TEST(Render, TurnedSpritesByHandLandWhereSdlPutsThem) {
    Canvas none(100, 48), plain(100, 48), fast(100, 48);
    rt::BackgroundDef bg;
    bg.name = "bg_Grass";
    bg.w = bg.h = 8;
    bg.paint = [](rt::Image& img) { std::fill(img.px.begin(), img.px.end(), 0xFF2E7D32u); };
    fast.renderer().set_output(fast.surface);
    for (Canvas* c : {&none, &plain, &fast}) {
        const rt::BackgroundId id = c->assets.add_background(bg);
        const rt::SpriteId bar = sdltest::add_two_tone(c->assets, "spr_Bar", 20, 4, 12, 0xFFFFFFFF, 0xC0FF2000, 3, 2);
        auto& r = c->renderer();
        r.begin_frame({0, 0, 40, 40});  // 1.2 output pixels a scene pixel, bars left and right
        r.background(id, 0, 0);
        rt::SpriteDraw d;
        d.sprite = bar;
        d.x = 20.3f;
        d.y = 19.6f;
        d.angle = 87;
        d.xscale = 1.4f;
        if (c != &none) r.sprite(d);
        d.angle = -150;
        d.xscale = -1;  // mirrored
        d.alpha = 0.6f;
        d.color = 0x80FFC0;
        if (c != &none) r.sprite(d);
        d.x = 38;  // reaching past the view's edge into the bar
        d.angle = 20;
        if (c != &none) r.sprite(d);
        c->finish();
    }
    auto cover = [&](const Canvas& c) {
        std::vector<uint32_t> m(c.px.size());
        for (size_t i = 0; i < m.size(); ++i) m[i] = c.px[i] != none.px[i];
        return m;
    };
    EXPECT_EQ(apart_by_more_than_a_pixel(cover(fast), cover(plain), 100, 48), 0);
    // Over one colour, the colours agree to a pixel too: the white end where
    // SDL has it, mirrored or not. (SDL's cut of a frame can lose part of
    // its last texel, moving a colour's edge by a pixel or two.)
    EXPECT_LE(apart_by_more_than_a_pixel(fast.px, plain.px, 100, 48), 4);
    EXPECT_NE(fast.px, plain.px) << "drawn by hand, not by SDL";
    for (int y = 0; y < 48; ++y) {
        EXPECT_EQ(fast.at(0, y), 0u);
        EXPECT_EQ(fast.at(99, y), 0u);
    }
}
