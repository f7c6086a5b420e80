// Kits: any two teams that can meet are told apart on the pitch, by a
// normal eye and by a colour-blind one, once the clash rule has put team 2
// in its change kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/colour_vision.h"
#include "art/kits.h"

namespace {

using art::kTeamCount;

rt::Color home_look(int t) { return art::kit_look(art::home_kit(t), art::home_pattern(t)); }
rt::Color change_look(int t) { return art::kit_look(art::change_kit(t), art::change_pattern(t)); }
rt::Color worn_look(int t1, int t2) { return art::kits_clash(t1, t2) ? change_look(t2) : home_look(t2); }

float chroma(rt::Color c) {
    art::Lab l = art::to_lab(c);
    return std::hypot(l.a, l.b);
}

// Every pair, a team against itself included (a drill can field one team
// on both sides): what the two sides wear is told apart by every eye.
TEST(Kits, EveryMeetingIsClearForEveryEye) {
    for (int t1 = 0; t1 < kTeamCount; ++t1)
        for (int t2 = 0; t2 < kTeamCount; ++t2)
            EXPECT_GE(art::kit_separation(home_look(t1), worn_look(t1, t2)), 1.0f)
                << art::team_code(t1) << " v " << art::team_code(t2);
}

// A change kit, once worn, stands clearly apart from the home kit it meets
// in lightness (so a colour-blind player sees it) and in hue (unless one of
// the two is close to grey, where only lightness can tell them apart).
TEST(Kits, ChangeKitsDifferInLightnessAndHue) {
    int changes = 0;
    for (int t1 = 0; t1 < kTeamCount; ++t1)
        for (int t2 = 0; t2 < kTeamCount; ++t2) {
            if (!art::kits_clash(t1, t2)) continue;
            ++changes;
            rt::Color a = home_look(t1), b = change_look(t2);
            art::ColourGap g = art::gap(a, b);
            bool greyish = std::min(chroma(a), chroma(b)) < 0.07f;
            SCOPED_TRACE(std::string(art::team_code(t1)) + " v " + art::team_code(t2));
            EXPECT_GE(g.lightness, 0.18f);
            EXPECT_TRUE(g.hue >= 0.06f || (greyish && g.lightness >= 0.3f)) << "hue gap " << g.hue;
            EXPECT_GE(art::kit_separation(a, b), 1.3f);
        }
    EXPECT_GT(changes, kTeamCount);  // the rule does bite: reds and greens, whites, the dark blues
}

TEST(Kits, ClashRuleIsSymmetricAndCatchesTheKnownLookalikes) {
    for (int t1 = 0; t1 < kTeamCount; ++t1) {
        EXPECT_TRUE(art::kits_clash(t1, t1));
        for (int t2 = 0; t2 < kTeamCount; ++t2) EXPECT_EQ(art::kits_clash(t1, t2), art::kits_clash(t2, t1));
    }
    struct Pair {
        int a, b;
        bool clash;
        const char* why;
    };
    const Pair pairs[] = {
        {3, 4, true, "England and Fiji both in white"},
        {2, 15, true, "Canada and Wales both in red"},
        {15, 6, true, "red against green, to a red-green colour-blind eye"},
        {9, 3, false, "black against white"},
        {1, 9, false, "gold against black"},
    };
    for (const Pair& p : pairs) EXPECT_EQ(art::kits_clash(p.a, p.b), p.clash) << p.why;
}

TEST(Kits, EveryTeamHasAKitOfItsOwn) {
    for (int t1 = 0; t1 < kTeamCount; ++t1)
        for (int t2 = t1 + 1; t2 < kTeamCount; ++t2) {
            art::Kit a = art::home_kit(t1), b = art::home_kit(t2);
            bool same = a.jersey == b.jersey && a.shorts == b.shorts && a.socks == b.socks && a.trim == b.trim &&
                        art::home_pattern(t1) == art::home_pattern(t2);
            EXPECT_FALSE(same) << art::team_code(t1) << " and " << art::team_code(t2);
        }
}

TEST(Kits, RowsOutsideTheTableGetAPlainKit) {
    for (int t : {-1, 21, 1000}) {
        art::Kit k = art::home_kit(t);
        EXPECT_EQ(k.jersey, art::home_kit(-5).jersey);
        EXPECT_TRUE(art::kits_clash(t, t));
        EXPECT_STREQ(art::team_code(t), "");
    }
}

TEST(ColourVision, SimulatedEyesLoseWhatTheyShould) {
    const rt::Color red = 0xD3131A, green = 0x0D7F3F;
    EXPECT_GT(art::gap(red, green).hue, 0.2f);
    EXPECT_LT(art::gap(red, green, art::Vision::Deutan).hue, 0.1f);
    EXPECT_LT(art::gap(red, green, art::Vision::Protan).hue, 0.1f);
    EXPECT_NEAR(art::to_lab(0xFFFFFF).L, 1.0f, 0.01f);
    EXPECT_NEAR(art::to_lab(0x000000).L, 0.0f, 0.01f);
    EXPECT_GT(art::kit_separation(0x000000, 0xFFFFFF), 5.0f);
}

}  // namespace
