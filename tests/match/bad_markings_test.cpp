// A damaged markings file: the rows that leave the field are left out, the
// rest of the field is built, and no line lies anywhere off the pitch.
#include <gtest/gtest.h>

#include <cmath>

#include "game/base64.h"
#include "game/csv.h"
#include "match_fixture.h"

namespace {

using match::obj_SolidLine;

TEST(BadMarkings, RowsOffTheFieldAreLeftOutAndTheRestPainted) {
    const std::string rows[] = {
        "15.5,1.9,1.0,89.15",  // sound
        "1e308,7,1,90",        // at infinity
        "18,-1e308,1,0",
        "18,7,1e308,0",  // longer than the field
        "18,7,1,1e308",
        "0x12,7,1,0",    // not a decimal number
        "18,7,1",        // a cell short
        "36,14,0,-360",  // on the field's far corner: sound
    };
    match_test::MatchFixture f;
    std::string text;
    for (const std::string& r : rows) text += game::base64_encode(r) + "\n";
    f.files.written["BLXf.dat"] = text;
    f.start({.controllers = false});
    // Halfway and the two 22s, then the two sound markings.
    EXPECT_EQ(f.world().count<obj_SolidLine>(), 3 + 2);
    for (obj_SolidLine* l : f.world().all<obj_SolidLine>()) {
        EXPECT_TRUE(l->x >= 0 && l->x <= 3600) << l->x;
        EXPECT_TRUE(l->y >= 0 && l->y <= 1400) << l->y;
        EXPECT_TRUE(std::isfinite(l->xscale) && std::isfinite(l->angle));
    }
    int refused = 0;
    for (const std::string& line : f.files.lines) refused += line.find("the marking is left out") != std::string::npos;
    EXPECT_EQ(refused, 6);
}

}  // namespace
