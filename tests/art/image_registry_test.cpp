// The registered images: every name the game asks for, with its frame count,
// sensible geometry, pixels in every frame, and the same pixels every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/figure.h"
#include "art/kits.h"
#include "art/sizes.h"
#include "runtime/assets.h"

namespace {

struct Expect {
    const char* name;
    int frames;
};

// The names and frame counts the game's code relies on.
const Expect kSprites[] = {
    {"spr_P1Player", 32},   {"spr_P2Player", 32},    {"spr_RugbyBall", 8},   {"spr_BallShadow", 1},
    {"spr_Ball", 2},        {"spr_Target", 1},       {"spr_GoalPost", 8},    {"spr_Crossbar", 1},
    {"spr_CornerFlag", 1},  {"spr_FieldLetters", 2}, {"spr_Line", 1},        {"spr_Clock", 37},
    {"spr_TackleCount", 7}, {"spr_Meter", 31},       {"spr_Restart", 1},     {"spr_GoToMenu", 1},
    {"spr_Right", 1},       {"spr_Help", 1},         {"spr_Flags", 16},      {"spr_LanguageFlags", 5},
    {"spr_StarPlayer", 21}, {"spr_TeamBalls", 22},   {"spr_Pointer", 2},     {"spr_Map", 1},
    {"spr_Logo", 1},        {"spr_OptionIcons", 9},  {"spr_SocialIcons", 5}, {"spr_GuideHand", 4},
    {"spr_Credits", 4},     {"spr_Smoke", 1},        {"spr_Dust", 1},        {"spr_Snowflake", 1},
    {"spr_Raindrop", 1},    {"spr_Shadow", 1},       {"spr_Pixel", 1},
};

struct Registry : ::testing::Test {
    static rt::Assets& assets() {
        static rt::Assets a = [] {
            rt::Assets r;
            art::register_images(r);
            return r;
        }();
        return a;
    }
    static rt::Image paint(const rt::SpriteDef& d, int frame) {
        rt::Image img;
        img.resize(d.w, d.h);
        d.paint(frame, img);
        return img;
    }
    static int opaque_pixels(const rt::Image& img) {
        int n = 0;
        for (uint32_t p : img.px) n += (p >> 24) > 16;
        return n;
    }
};

TEST_F(Registry, EveryNameTheGameUsesWithItsFrameCount) {
    for (const Expect& e : kSprites) {
        const rt::SpriteDef* d = assets().sprite_def(assets().sprite(e.name));
        ASSERT_NE(d, nullptr) << e.name;
        EXPECT_EQ(d->frames, e.frames) << e.name;
        EXPECT_TRUE(bool(d->paint)) << e.name;
    }
    for (int id = 0; id < art::kTeamCount * 7; ++id)
        for (const char* prefix : {"spr_Player", "spr_PlayerAway"}) {
            std::string name = prefix + std::to_string(id);
            const rt::SpriteDef* d = assets().sprite_def(assets().sprite(name));
            ASSERT_NE(d, nullptr) << name;
            EXPECT_EQ(d->frames, 32) << name;
        }
    for (int n = 0; n <= 25; ++n) {
        std::string name = "bg_" + std::to_string(n);
        EXPECT_EQ(assets().background(name) != rt::kNone, n != 3) << name;
    }
}

TEST_F(Registry, RegisteringTwiceReplacesRatherThanDuplicates) {
    rt::Assets a;
    art::register_images(a);
    int sprites = a.sprite_count(), backgrounds = a.background_count();
    int ball = a.sprite("spr_RugbyBall");
    art::register_images(a);
    EXPECT_EQ(a.sprite_count(), sprites);
    EXPECT_EQ(a.background_count(), backgrounds);
    EXPECT_EQ(a.sprite("spr_RugbyBall"), ball);
}

TEST_F(Registry, OriginAndBoxLieInsideEveryImage) {
    for (int id = 0; id < assets().sprite_count(); ++id) {
        const rt::SpriteDef* d = assets().sprite_def(id);
        SCOPED_TRACE(d->name);
        EXPECT_GE(d->frames, 1);
        EXPECT_GE(d->ox, 0);
        EXPECT_LE(d->ox, d->w);
        EXPECT_GE(d->oy, 0);
        EXPECT_LE(d->oy, d->h);
        EXPECT_GE(d->box.left, 0);
        EXPECT_GE(d->box.top, 0);
        EXPECT_LE(d->box.right, d->w);
        EXPECT_LE(d->box.bottom, d->h);
        EXPECT_LT(d->box.left, d->box.right);
        EXPECT_LT(d->box.top, d->box.bottom);
    }
}

TEST_F(Registry, PlayersStandOnTheirOriginWithAFairBox) {
    const rt::SpriteDef* d = assets().sprite_def(assets().sprite("spr_Player0"));
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->ox, d->w / 2.0f);  // mirroring keeps him on his spot
    float box_w = d->box.right - d->box.left;
    EXPECT_NEAR(box_w, 50, 10);  // about half a field unit
    EXPECT_FLOAT_EQ(d->box.bottom, d->oy);
    // The standing figure is 1.3 to 1.5 field units tall, feet on the origin.
    rt::Image img = paint(*d, 0);
    int top = d->h, bottom = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if ((img.at(x, y) >> 24) > 64) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(bottom, d->oy, 3);
    EXPECT_GE(bottom - top, 130);
    EXPECT_LE(bottom - top, 150);
}

// Every frame of every sprite but the players has pixels.
TEST_F(Registry, EveryFrameHasPixels) {
    for (int id = 0; id < assets().sprite_count(); ++id) {
        const rt::SpriteDef* d = assets().sprite_def(id);
        if (d->name.rfind("spr_Player", 0) == 0) continue;
        for (int f = 0; f < d->frames; ++f) EXPECT_GT(opaque_pixels(paint(*d, f)), 0) << d->name << " frame " << f;
    }
}

// Players: one player of each team in each kit through all 32 poses (the
// poses are shared, only the colours differ), plus frame 0 of every player.
// A pose that runs off the frame would show a cut edge: the border stays clear.
TEST_F(Registry, EveryPlayerPoseHasPixelsAndFitsItsFrame) {
    auto check_border = [](const rt::Image& img, const std::string& what) {
        for (int x = 0; x < img.w; ++x) {
            EXPECT_EQ(img.at(x, 0) >> 24, 0u) << what << " top edge";
            EXPECT_EQ(img.at(x, img.h - 1) >> 24, 0u) << what << " bottom edge";
        }
        for (int y = 0; y < img.h; ++y) {
            EXPECT_EQ(img.at(0, y) >> 24, 0u) << what << " left edge";
            EXPECT_EQ(img.at(img.w - 1, y) >> 24, 0u) << what << " right edge";
        }
    };
    for (int team = 0; team < art::kTeamCount; ++team)
        for (const char* prefix : {"spr_Player", "spr_PlayerAway"}) {
            std::string name = prefix + std::to_string(team * 7 + team % 7);
            const rt::SpriteDef* d = assets().sprite_def(assets().sprite(name));
            ASSERT_NE(d, nullptr);
            for (int f = 0; f < 32; ++f) {
                rt::Image img = paint(*d, f);
                EXPECT_GT(opaque_pixels(img), 1500) << name << " frame " << f;
                if (team == 0) check_border(img, name + " frame " + std::to_string(f));
            }
        }
    for (int id = 0; id < art::kTeamCount * 7; ++id) {
        std::string name = "spr_Player" + std::to_string(id);
        EXPECT_GT(opaque_pixels(paint(*assets().sprite_def(assets().sprite(name)), 0)), 1500) << name;
    }
}

TEST_F(Registry, PaintingIsDeterministic) {
    for (int id = 0; id < assets().sprite_count(); id += 7) {
        const rt::SpriteDef* d = assets().sprite_def(id);
        int f = d->frames - 1;
        EXPECT_EQ(paint(*d, f).px, paint(*d, f).px) << d->name;
    }
    for (const char* name : {"bg_0", "bg_17"}) {
        const rt::BackgroundDef* d = assets().background_def(assets().background(name));
        ASSERT_NE(d, nullptr);
        rt::Image a, b;
        a.resize(d->w, d->h);
        b.resize(d->w, d->h);
        d->paint(a);
        d->paint(b);
        EXPECT_EQ(a.px, b.px) << name;
    }
}

// Backgrounds are drawn without blending, so every pixel is opaque; field
// tiles repeat along x, so their left and right columns must join.
TEST_F(Registry, BackgroundsAreOpaqueAndFieldTilesJoinSeamlessly) {
    for (int n = 0; n <= 25; ++n) {
        if (n == 3) continue;
        std::string name = "bg_" + std::to_string(n);
        const rt::BackgroundDef* d = assets().background_def(assets().background(name));
        ASSERT_NE(d, nullptr) << name;
        // One menu background and three kinds of mowing are plenty for the pixels.
        if (n > 0 && n != 4 && n != 6 && n != 14) continue;
        rt::Image img;
        img.resize(d->w, d->h);
        d->paint(img);
        int clear = 0;
        for (uint32_t p : img.px) clear += (p >> 24) != 255;
        EXPECT_EQ(clear, 0) << name;
        if (n < 4) {
            EXPECT_GE(d->w, 1280) << name;
            EXPECT_GE(d->h, 826) << name;
            continue;
        }
        EXPECT_EQ(d->h, 1400) << name;
        EXPECT_EQ(3600 % d->w, 0) << name;
        // The jump across the seam is no bigger than the steps between
        // neighbouring columns inside the tile, a stripe's edge included.
        auto column_gap = [&](int x0, int x1) {
            double sum = 0;
            for (int y = 0; y < img.h; ++y) {
                uint32_t a = img.at(x0, y), b = img.at(x1, y);
                for (int s = 0; s < 24; s += 8) sum += std::abs(int(a >> s & 255) - int(b >> s & 255));
            }
            return sum / img.h;
        };
        double seam = column_gap(img.w - 1, 0);
        double inside = std::max({column_gap(599, 600), column_gap(777, 778), column_gap(1001, 1002)});
        EXPECT_LT(seam, inside * 1.5 + 4) << name;
    }
}

// A team is told apart on the challenge blocks by its emblem alone, lit or as
// a silhouette, and a special team by its star player: no two frames alike,
// and every emblem a solid shape that still reads when painted black.
TEST_F(Registry, EveryTeamHasAnEmblemAndAStarPlayerOfItsOwn) {
    for (const char* name : {"spr_TeamBalls", "spr_StarPlayer"}) {
        const rt::SpriteDef* d = assets().sprite_def(assets().sprite(name));
        ASSERT_NE(d, nullptr) << name;
        std::vector<rt::Image> frames;
        for (int f = 0; f < d->frames; ++f) frames.push_back(paint(*d, f));
        for (int a = 0; a < d->frames; ++a)
            for (int b = a + 1; b < d->frames; ++b)
                EXPECT_NE(frames[a].px, frames[b].px) << name << " " << a << " " << b;
        if (std::string(name) != "spr_TeamBalls") continue;
        for (int f = 0; f < d->frames; ++f) EXPECT_GT(opaque_pixels(frames[f]), d->w * d->h / 3) << "emblem " << f;
    }
}

}  // namespace
