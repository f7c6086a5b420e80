// stand_in_test.cpp - the scenes a match leads to, before their screens
// exist, still show something and lead on to the next match.
#include <gtest/gtest.h>

#include "app/headless_app.h"
#include "app/stand_in.h"
#include "runtime/headless.h"

namespace {

TEST(StandIn, TeamSelectionLeadsBackIntoAMatchOnATap) {
    app::AppConfig cfg;
    cfg.seed = 5;
    cfg.start_scene = "rm_Teams";
    app::HeadlessApp h(cfg);
    rt::World& w = h.world();
    ASSERT_EQ(w.count<app::obj_StandIn>(), 1);

    // A release in the first moments belongs to the tap that left the last scene.
    w.input.press(600, 400);
    w.input.release(600, 400);
    rt::run_frames(w, 2);
    EXPECT_EQ(w.scene().name, "rm_Teams");

    rt::run_frames(w, 30);
    w.input.press(600, 400);
    w.input.release(600, 400);
    rt::run_frames(w, 2);
    EXPECT_EQ(w.scene().name, "rm_Match");
    EXPECT_EQ(h.state().Tournament, "QuickMatch");
    EXPECT_EQ(w.count<app::obj_StandIn>(), 0);
}

}  // namespace
