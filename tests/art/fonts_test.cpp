// The two fonts: registered with files that open, each falling back on the
// other, and both holding every letter the five languages need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "art/art.h"
#include "art/text.h"

namespace {

bool readable(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

std::string hex(const std::u32string& s) {
    std::string out;
    char buf[16];
    for (char32_t c : s) {
        std::snprintf(buf, sizeof buf, " U+%04X", unsigned(c));
        out += buf;
    }
    return out;
}

// Letters and marks of English, French, Italian, Spanish and Afrikaans, and
// the punctuation interface texts use.
const char* kLanguageText =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:!?'\"-()/&%+"
    "éèêëàâäçîïôöûùüÿœæÉÈÊËÀÂÄÇÎÏÔÖÛÙÜŸŒÆìíòóúÌÍÒÓÚáñÁÑ¡¿«»’‘“”–—…";

TEST(Fonts, BothRegisteredWithFilesAndEachOthersFallback) {
    rt::Assets a;
    art::register_fonts(a);
    int bebas = a.font("fnt_Bebas"), noisy = a.font("fnt_Noisy");
    ASSERT_NE(bebas, rt::kNone);
    ASSERT_NE(noisy, rt::kNone);
    EXPECT_EQ(a.font_count(), 2);
    EXPECT_EQ(a.font_def(bebas)->fallback, noisy);
    EXPECT_EQ(a.font_def(noisy)->fallback, bebas);
    for (int id : {bebas, noisy}) {
        const rt::FontDef* f = a.font_def(id);
        EXPECT_FALSE(f->files.empty());
        EXPECT_GT(f->pixel_height, 8);
        for (const std::string& path : f->files) EXPECT_EQ(path.front(), '/') << path << " is not absolute";
    }
}

TEST(Fonts, BothCoverEveryLetterOfTheFiveLanguages) {
    std::u32string chars = art::utf8_decode(kLanguageText);
    for (art::Face face : {art::Face::Bebas, art::Face::Sketch}) {
        std::string path = art::face_file(face);
        if (!readable(path)) GTEST_SKIP() << path << " is missing: install fonts-bebas-neue and fonts-cabinsketch";
        std::u32string missing;
        EXPECT_TRUE(art::font_covers(path, chars, &missing)) << path << " lacks" << hex(missing);
    }
}

TEST(Fonts, UnreadableFileAndBrokenTextAreHandled) {
    EXPECT_FALSE(art::font_covers("/nonexistent/font.ttf", U"A"));
    EXPECT_EQ(art::utf8_decode("\xC3\xA9"), U"é");
    EXPECT_EQ(art::utf8_decode("a\xC3"), U"a?");  // cut short
    EXPECT_EQ(art::utf8_decode("\xFF"
                               "b"),
              U"?b");  // not UTF-8 at all
}

TEST(Fonts, AFontFileOverTheLimitIsRefusedUnread) {
    namespace fs = std::filesystem;
    const std::string font = art::face_file(art::Face::Bebas);
    if (!readable(font)) GTEST_SKIP() << font << " is missing: install fonts-bebas-neue";
    // A good font with a tail of zeros: whole it would read as the font.
    const fs::path dir = fs::temp_directory_path() / ("tryline_fonts_over_the_limit_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path big = dir / "big.otf", edge = dir / "edge.otf";
    for (const fs::path& p : {big, edge}) fs::copy_file(font, p, fs::copy_options::overwrite_existing);
    fs::resize_file(big, art::kMaxFontBytes + 1);  // sparse: nothing is written for the zeros
    fs::resize_file(edge, art::kMaxFontBytes);
    std::vector<unsigned char> bytes;
    std::string why;
    EXPECT_FALSE(art::read_font_file(big.string(), bytes, &why));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(why.find("larger"), std::string::npos) << why;
    EXPECT_FALSE(art::font_covers(big.string(), U"A"));
    EXPECT_TRUE(art::font_covers(edge.string(), U"A")) << "just at the limit it is read";
    fs::remove_all(dir);
}

TEST(Fonts, LetteringAlwaysHasAShape) {
    // With the font file or without it (the built-in segment face), a word
    // gives an outline of about the asked-for height.
    for (art::Face face : {art::Face::Bebas, art::Face::Sketch}) {
        art::Path p = art::text_path(face, "TRY", 40, 0, 100);
        ASSERT_FALSE(p.empty());
        float top = 1e9f, bottom = -1e9f;
        for (const auto& c : p.contours)
            for (art::Vec2 v : c) {
                top = std::min(top, v.y);
                bottom = std::max(bottom, v.y);
            }
        EXPECT_NEAR(bottom - top, 40, 6);
        EXPECT_GT(art::text_width(face, "TRY", 40), art::text_width(face, "T", 40));
    }
}

}  // namespace
