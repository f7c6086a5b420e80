// The painter: coverage is right at edges, shapes in one path unite, holes
// cut, clipping holds, and the straight colours it hands back are exact.
#include <gtest/gtest.h>

#include <cmath>

#include "art/raster.h"

namespace {

using art::Canvas;
using art::Vec2;

// Sums alpha over the canvas. For one opaque fill this is the shape's area in pixels, a
// half-covered pixel counting 0.5.
float coverage(const Canvas& c) {
    float sum = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.get(x, y).a;
    return sum;
}

struct AreaCase {
    const char* what;
    art::Path path;
    float area;
};

TEST(Raster, FilledAreaMatchesTheShape) {
    const float pi = 3.14159265f;
    // The exact areas: the ellipse is pi x 40 x 12, and turning it changes nothing; the sliver is
    // 0.25 x 60; the capsule is a 60 x 20 box plus two half discs of radius 10; the rounded rect
    // loses (4 - pi) x 10 x 10 at its corners.
    const AreaCase cases[] = {
        {"circle", art::circle({50, 50}, 30), pi * 900},
        {"rotated ellipse", art::ellipse({50, 50}, 40, 12, 33), pi * 480},
        {"rect on half pixels", art::rect(10.5f, 10.5f, 60.5f, 30.5f), 1000},
        {"thin sliver", art::rect(20, 20, 20.25f, 80), 15},
        {"capsule", art::capsule({20, 50}, 10, {80, 50}, 10), 60 * 20 + pi * 100},
        {"rounded rect", art::rounded_rect(10, 10, 90, 60, 10), 80 * 50 - (4 - pi) * 100},
    };
    for (const AreaCase& c : cases) {
        Canvas cv(100, 100);
        cv.fill(c.path, 0xFFFFFF);
        // One percent for curves plus 2 pixels so small shapes have some room: 12 for the area of
        // 1000, 2.15 for the sliver.
        EXPECT_NEAR(coverage(cv), c.area, c.area * 0.01f + 2) << c.what;
    }
}

TEST(Raster, OverlappingShapesUniteAndHolesCut) {
    Canvas a(100, 100);
    art::Path two = art::rect(10, 10, 60, 60);
    two.add(art::rect(40, 40, 90, 90));
    a.fill(two, 0xFFFFFF);
    // Two 50 x 50 squares share the 20 x 20 patch from 40 to 60, which leaves 4600.
    EXPECT_NEAR(coverage(a), 2 * 2500 - 400, 5);  // the overlap counts once
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_LE(a.get(x, y).a, 1.0f);

    Canvas b(100, 100);
    art::Path ring = art::circle({50, 50}, 40);
    ring.add_hole(art::circle({50, 50}, 20).contours[0]);
    b.fill(ring, 0xFFFFFF);
    EXPECT_NEAR(coverage(b), 3.14159265f * (1600 - 400), 30);
    EXPECT_EQ(b.get(50, 50).a, 0.0f);
}

TEST(Raster, EdgesAreAntiAliased) {
    Canvas c(20, 20);
    // Pixel x spans x to x + 1, so an edge at 10.5 fills pixel 9, half of pixel 10 and none of
    // pixel 11.
    c.fill(art::rect(0, 0, 10.5f, 20), 0xFFFFFF);
    EXPECT_NEAR(c.get(9, 5).a, 1.0f, 1e-4f);
    EXPECT_NEAR(c.get(10, 5).a, 0.5f, 0.02f);
    EXPECT_EQ(c.get(11, 5).a, 0.0f);
    // A slanted edge: coverage grows smoothly along it.
    Canvas d(40, 40);
    // The long edge is x + y = 40. Pixel (19, 20) runs from a sum of 39 to 41, so the edge cuts it
    // corner to corner.
    d.fill(art::polygon({{0, 0}, {40, 0}, {0, 40}}), 0xFFFFFF);
    EXPECT_NEAR(d.get(19, 20).a, 0.5f, 0.15f);
}

TEST(Raster, ClipLimitsEveryFill) {
    Canvas c(50, 50);
    c.clip(10, 10, 20.5f, 40);
    c.fill(art::rect(0, 0, 50, 50), 0xFF0000);
    // The clip acts when a fill is made; lifting it afterwards brings nothing back.
    c.unclip();
    EXPECT_EQ(c.get(5, 20).a, 0.0f);
    EXPECT_NEAR(c.get(15, 20).a, 1.0f, 1e-4f);
    EXPECT_NEAR(c.get(20, 20).a, 0.5f, 0.02f);
    EXPECT_EQ(c.get(15, 45).a, 0.0f);
}

TEST(Raster, TranslucentLayersAndTheImageTheyMake) {
    Canvas c(4, 1);
    c.fill(art::rect(0, 0, 4, 1), 0x204060, 0.5f);
    // The left two pixels get a second layer: 0.5 + 0.5 x 0.5 = 0.75, or 191 of 255. The right two
    // stay at 0.5, which rounds to 0x80.
    c.fill(art::rect(0, 0, 2, 1), 0x204060, 0.5f);
    rt::Image img;
    c.to_image(img);
    // Straight colour survives the premultiplied maths; alpha stacks.
    EXPECT_EQ(img.at(3, 0), 0x80204060u);
    EXPECT_EQ(img.at(0, 0) & 0xFFFFFF, 0x204060u);
    EXPECT_EQ(img.at(0, 0) >> 24, 191u);
    Canvas empty(3, 3);
    // The image still holds the coloured pixels from above, so this also shows that old contents
    // are replaced.
    empty.to_image(img);
    for (uint32_t p : img.px) EXPECT_EQ(p, 0u);
}

TEST(Raster, DegenerateInputDrawsNothingAndDoesNotCrash) {
    // All the fills share one canvas, so a stray mark from any of them shows in the final sum.
    Canvas c(10, 10);
    c.fill(art::Path{}, 0xFFFFFF);
    c.fill(art::polygon({{1, 1}, {5, 5}}), 0xFFFFFF);            // too few points
    c.fill(art::rect(-50, -50, -10, -10), 0xFFFFFF);             // off the canvas
    c.fill(art::circle({5, 5}, 0), 0xFFFFFF);                    // no size
    c.fill(art::capsule({5, 5}, 3, {5, 5}, 3), 0xFFFFFF, 0.0f);  // a point, clear
    EXPECT_LT(coverage(c), 0.01f);
    Canvas tiny(0, -3);  // made at least 1 x 1
    EXPECT_EQ(tiny.width(), 1);
    EXPECT_EQ(tiny.height(), 1);
}

TEST(Noise, TilesAlongXAndRepeats) {
    for (float y : {0.0f, 133.0f, 999.5f}) {
        // The last argument is the period along x: 0 and 1200 must agree here, as must 3 and 1203
        // below.
        EXPECT_NEAR(art::value_noise(0, y, 150, 7, 1200), art::value_noise(1200, y, 150, 7, 1200), 1e-5f);
        EXPECT_NEAR(art::fbm(3, y, 150, 3, 7, 1200), art::fbm(1203, y, 150, 3, 7, 1200), 1e-5f);
    }
    EXPECT_EQ(art::hash01(3, 4, 5), art::hash01(3, 4, 5));
    art::Rng a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

}  // namespace
