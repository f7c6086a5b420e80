// The world map's home spots, one per team row.
#include <gtest/gtest.h>

#include <cmath>

#include "art/kits.h"
#include "art/map.h"
#include "art/sizes.h"

namespace {

// Each team row has its own spot on the map, inside the image, so a pointer
// (and the emblem above it) shows where that team comes from.
TEST(Map, EveryTeamHasAHomeInsideTheMap) {
    for (int t = 0; t < art::kTeamCount; ++t) {
        art::MapPoint p = art::map_home(t);
        EXPECT_GT(p.x, 4) << art::team_code(t);
        EXPECT_LT(p.x, art::kMapW - 4) << art::team_code(t);
        EXPECT_GT(p.y, 4) << art::team_code(t);
        EXPECT_LT(p.y, art::kMapH - 4) << art::team_code(t);
        for (int u = 0; u < t; ++u) {
            art::MapPoint q = art::map_home(u);
            EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 1.5f) << art::team_code(t) << " on " << art::team_code(u);
        }
    }
    // The Pacific nations sit near the middle, not split by the map's edge.
    for (int t : {4, 10, 13}) EXPECT_NEAR(art::map_home(t).x, art::kMapW / 2.0f, 60) << art::team_code(t);
    art::MapPoint outside = art::map_home(99);
    EXPECT_FLOAT_EQ(outside.x, art::kMapW / 2.0f);
}

}  // namespace
