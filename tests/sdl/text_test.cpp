// Text from real font files: measuring, fallbacks, the outline, UTF-8.
#include <gtest/gtest.h>

#include <filesystem>

#include "canvas.h"
#include "platform/sdl/utf8.h"

namespace {

using sdltest::Canvas;

bool have(const char* path) { return std::filesystem::exists(path); }

// Returns the id of the new font, which a later call can take as its fallback, so a font used as a
// fallback has to be added before the font that falls back on it. With the default kNone the font
// stands alone.
rt::FontId add_font(rt::Assets& a, const char* name, std::vector<std::string> files, float px,
                    int fallback = rt::kNone) {
    rt::FontDef f;
    f.name = name;
    f.files = std::move(files);
    f.pixel_height = px;
    f.fallback = fallback;
    return a.add_font(f);
}

struct Inked {
    int white = 0, black = 0, other = 0;
};

// Sorts every pixel that differs from the background into near white, near black or neither. The
// limits of 230 and 25 leave blended edge pixels in `other`, so they blur neither of the two
// counts the tests compare. The background has to match exactly, or the whole canvas would be
// counted.
Inked count(const Canvas& c, uint32_t background) {
    Inked n;
    for (uint32_t p : c.px) {
        if (p == background) continue;
        if (Canvas::red(p) > 230 && Canvas::green(p) > 230 && Canvas::blue(p) > 230) ++n.white;
        else if (Canvas::red(p) < 25 && Canvas::green(p) < 25 && Canvas::blue(p) < 25) ++n.black;
        else ++n.other;
    }
    return n;
}

TEST(Utf8, DecodesAndSurvivesBrokenBytes) {
    struct Case {
        const char* name;
        std::string in;
        std::vector<uint32_t> want;
    };
    const uint32_t R = sdl::kReplacement;
    // A good sequence joins its payload bits: C3 A9 gives 3 * 64 + 41 = 233, which is 0xE9. A
    // broken one costs one replacement for each bad byte and decoding resumes at the next byte, so
    // the 'A' after a stray C3 survives and the three bytes of a surrogate give three. That "\xC3"
    // "A" is split in two because A is a hex digit and would otherwise join the escape.
    const Case cases[] = {
        {"ascii", "Ab#", {'A', 'b', '#'}},
        {"two bytes", "\xC3\xA9\xC3\xB1", {0xE9, 0xF1}},
        {"three bytes", "\xE2\x80\x99", {0x2019}},
        {"four bytes", "\xF0\x9F\x8F\x89", {0x1F3C9}},
        {"cut short at the end", "a\xC3", {'a', R}},
        {"bad continuation",
         "\xC3"
         "A",
         {R, 'A'}},
        {"lone continuation", "\x80z", {R, 'z'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // next_code_point moves `i` itself, so it has to advance on broken input too, or this loop
        // would not end.
        size_t i = 0;
        while (i < c.in.size()) got.push_back(sdl::next_code_point(c.in, i));
        EXPECT_EQ(got, c.want) << c.name;
    }
}

class Text : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so a machine without the fonts reports
    // skipped tests, not failures. Both files are required, even for the tests that use only one.
    void SetUp() override {
        if (!have(sdltest::kBebas) || !have(sdltest::kCabin))
            GTEST_SKIP() << "the game's font packages are not installed";
    }
};

TEST_F(Text, MeasuresFromTheFont) {
    Canvas c;
    rt::FontId f = add_font(c.assets, "fnt_Bebas", {sdltest::kBebas}, 32);
    auto& r = c.renderer();
    float one = r.text_width(f, "I"), two = r.text_width(f, "II"), wide = r.text_width(f, "W");
    EXPECT_GT(one, 2);
    // Two letters take twice the advance of one, with 1.5 pixels of slack for rounding and
    // spacing.
    EXPECT_NEAR(two, 2 * one, 1.5f);
    EXPECT_GT(wide, one) << "real advances, not a fixed width";
    EXPECT_NEAR(r.text_height(f, "A"), 32, 1);
    EXPECT_NEAR(r.text_width(f, "WW#I"), r.text_width(f, "WW"), 0.01f) << "the widest line";
    // At 32 pixels a line, two lines must measure more than about 61.
    EXPECT_GT(r.text_height(f, "A#B"), 1.9f * r.text_height(f, "A")) << "'#' starts a line";
}

TEST_F(Text, MissingGlyphsComeFromTheFallbackNeverBlank) {
    Canvas c;
    rt::FontId bebas = add_font(c.assets, "fnt_Bebas", {sdltest::kBebas}, 32);
    // Cabin Sketch has no Cyrillic and no U+0149; Bebas has both.
    rt::FontId cabin = add_font(c.assets, "fnt_Cabin", {sdltest::kCabin}, 32, bebas);
    rt::FontId alone = add_font(c.assets, "fnt_Alone", {sdltest::kCabin}, 32);
    // The path does not exist, so every glyph of this font has to come from bebas.
    rt::FontId broken = add_font(c.assets, "fnt_Broken", {"/no/such/font.ttf"}, 32, bebas);
    std::vector<std::string> log;
    auto& r = c.renderer();
    // Hooked up before the first measurement, so that the report about the missing file lands in
    // `log`.
    r.set_log([&](const std::string& s) { log.push_back(s); });

    // D0 96 is U+0416. All four fonts are 32 pixels high, so equal widths show whose glyph was
    // measured.
    EXPECT_NEAR(r.text_width(cabin, "\xD0\x96"), r.text_width(bebas, "\xD0\x96"), 0.01f);
    EXPECT_NEAR(r.text_width(alone, "\xD0\x96"), r.text_width(alone, "?"), 0.01f) << "no fallback: a question mark";
    EXPECT_NEAR(r.text_width(alone, "\xC5\x89"), r.text_width(alone, "n"), 0.01f) << "no fallback: the base letter";
    EXPECT_NEAR(r.text_width(broken, "AB"), r.text_width(bebas, "AB"), 0.01f)
        << "a font without a file uses its fallback";
    // One message in total: the missing file is reported once, not for each letter, and a glyph
    // replaced by '?' or a base letter is not reported. The ASSERT also guards the log[0] below.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("fnt_Broken"), std::string::npos);

    // Every accented letter of the five languages draws ink, in either font.
    const char* letters[] = {"\xC3\xA0", "\xC3\xA1", "\xC3\xA2", "\xC3\xA4", "\xC3\xA7", "\xC3\xA8", "\xC3\xA9",
                             "\xC3\xAA", "\xC3\xAB", "\xC3\xAC", "\xC3\xAD", "\xC3\xAE", "\xC3\xAF", "\xC3\xB1",
                             "\xC3\xB2", "\xC3\xB3", "\xC3\xB4", "\xC3\xB6", "\xC3\xB9", "\xC3\xBA", "\xC3\xBB",
                             "\xC3\xBC", "\xC3\x89", "\xC3\x80", "\xC3\x87", "\xC3\x91", "\xC3\x9C", "\xC2\xA1",
                             "\xC2\xBF", "\xC5\x89", "\xC5\x93", "\xD0\x96"};
    for (rt::FontId f : {bebas, cabin}) {
        for (const char* l : letters) {
            c.begin();
            rt::TextDraw t;
            t.font = f;
            t.x = 10;
            t.y = 10;
            t.text = l;
            t.outline = 0;
            r.text(t);
            c.finish();
            int ink = 0;
            // Adds 1 for each pixel with red above 64. This needs a dark frame after begin(),
            // since a bright one would count as ink.
            for (uint32_t p : c.px) ink += Canvas::red(p) > 64;
            EXPECT_GT(ink, 10) << c.assets.font_def(f)->name << " " << l;
        }
    }
}

TEST_F(Text, OutlineIsBlackAroundTheWhite) {
    Canvas c(96, 64);
    rt::FontId f = add_font(c.assets, "fnt_Bebas", {sdltest::kBebas}, 40);
    auto& r = c.renderer();
    // Red and blue are 32 and green is 128, so grass lies outside both the white and the black
    // limits of count().
    const uint32_t grass = 0x208020;
    // Repaints the whole canvas each time, so the outlined run keeps nothing of the plain one.
    auto draw = [&](float outline) {
        c.begin();
        r.rect(0, 0, 96, 64, grass, 1, false);
        rt::TextDraw t;
        t.font = f;
        t.x = 48;
        t.y = 32;
        t.text = "HI";
        t.halign = rt::HAlign::Center;
        t.valign = rt::VAlign::Middle;
        t.outline = outline;
        r.text(t);
        c.finish();
    };
    draw(0);
    Inked plain = count(c, grass);
    EXPECT_GT(plain.white, 50);
    EXPECT_EQ(plain.black, 0);

    draw(4);
    Inked outlined = count(c, grass);
    // Allows a fifth either way: 300 plain white pixels accept 240 to 360. An outline painted over
    // the fill would fall far below that.
    EXPECT_NEAR(outlined.white, plain.white, plain.white / 5) << "the fill is drawn over the outline";
    EXPECT_GT(outlined.black, outlined.white / 2);
    // Left of the leftmost white pixel of a row, 3 pixels out, lies the outline.
    int rows = 0;
    // Takes the first white pixel of each row and then leaves the row. Starting at x = 4 keeps x -
    // 3 inside the canvas.
    for (int y = 0; y < c.h; ++y)
        for (int x = 4; x < c.w; ++x)
            if (Canvas::red(c.at(x, y)) > 230 && Canvas::blue(c.at(x, y)) > 230) {
                // Green tells outline from grass here: bare grass has 128 and fails the limit of
                // 40.
                EXPECT_LT(Canvas::green(c.at(x - 3, y)), 40) << x << "," << y;
                ++rows;
                break;
            }
    // Without this the loop would pass when no row held any white.
    EXPECT_GT(rows, 10);
}

TEST_F(Text, AlignmentPlacesTheBox) {
    Canvas c(200, 100);
    rt::FontId f = add_font(c.assets, "fnt_Bebas", {sdltest::kBebas}, 32);
    auto& r = c.renderer();
    float w = r.text_width(f, "TRY");
    struct Case {
        rt::HAlign h;
        rt::VAlign v;
        float left, top;
    };
    // The anchor is (100, 50) and the box is w by 32, so Middle puts its top at 34 and Bottom at
    // 18.
    const Case cases[] = {
        {rt::HAlign::Left, rt::VAlign::Top, 100, 50},
        {rt::HAlign::Center, rt::VAlign::Middle, 100 - w / 2, 50 - 16},
        {rt::HAlign::Right, rt::VAlign::Bottom, 100 - w, 50 - 32},
    };
    for (const Case& k : cases) {
        c.begin();
        rt::TextDraw t;
        t.font = f;
        t.x = 100;
        t.y = 50;
        t.text = "TRY";
        t.outline = 0;
        t.halign = k.h;
        t.valign = k.v;
        r.text(t);
        c.finish();
        // Inverted bounds: the first inked pixel replaces all four, and maxx stays -1 if nothing
        // was drawn.
        int minx = c.w, maxx = -1, miny = c.h, maxy = -1;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (Canvas::red(c.at(x, y)) > 128) {
                    minx = std::min(minx, x);
                    maxx = std::max(maxx, x);
                    miny = std::min(miny, y);
                    maxy = std::max(maxy, y);
                }
        ASSERT_GE(maxx, 0);
        EXPECT_NEAR(minx, k.left, 4) << int(k.h);
        EXPECT_NEAR(maxx, k.left + w, 4) << int(k.h);
        // Vertically the ink only has to lie inside the box, since letters need not fill the line
        // height. For Bottom that means rows 17 to 51.
        EXPECT_GE(miny, k.top - 1) << int(k.v);
        EXPECT_LE(maxy, k.top + 33) << int(k.v);
    }
}

TEST_F(Text, ScaledTextStaysTheSameShape) {
    // Wide enough for the word at double scale; ink clipped at the edge would make `two` too
    // short.
    Canvas c(256, 128);
    rt::FontId f = add_font(c.assets, "fnt_Bebas", {sdltest::kBebas}, 32);
    auto& r = c.renderer();
    auto ink_width = [&](float scale) {
        c.begin();
        rt::TextDraw t;
        t.font = f;
        t.x = 4;
        t.y = 4;
        t.text = "SEVENS";
        t.outline = 0;
        t.scale = scale;
        r.text(t);
        c.finish();
        int minx = c.w, maxx = -1;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (Canvas::red(c.at(x, y)) > 128) {
                    minx = std::min(minx, x);
                    maxx = std::max(maxx, x);
                }
        // With no ink this is -1 - 256 = -257 at both scales, which fails the comparison with
        // twice `one`.
        return float(maxx - minx);
    };
    float one = ink_width(1), two = ink_width(2);
    EXPECT_NEAR(two, 2 * one, 4);
    EXPECT_GE(c.renderer().fonts().pages(), 1);
}

}  // namespace
