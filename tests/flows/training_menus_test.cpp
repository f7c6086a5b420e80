// training_menus_test.cpp - the training menu and the four drill menus, by taps.
#include <gtest/gtest.h>

#include "menus_fixture.h"
#include "training/drills.h"
#include "training/guide.h"

namespace {

using menus::Menus;

// One tap and the scene it must lead to; a drill is told from its neighbours by Level, since all
// of them share rm_Practice.
struct Way {
    const char* from;
    const char* tap;
    const char* to;
    int level;  // Level once there; -1: not checked
};

TEST(TrainingMenus, EachBlockLeadsToItsMenuOrDrill) {
    const Way ways[] = {
        {"rm_Challenges", "Passing", "rm_Passing", -1},
        {"rm_Challenges", "Attacking", "rm_Attacking", -1},
        {"rm_Challenges", "Kicking", "rm_Kicking", -1},
        {"rm_Challenges", "Defending", "rm_Defending", -1},
        {"rm_Passing", "Pass and run", "rm_Practice", 0},
        {"rm_Passing", "The whole line", "rm_Practice", 3},
        {"rm_Kicking", "Long kick", "rm_Practice", 4},
        {"rm_Kicking", "Drop goal", "rm_Practice", 7},
        {"rm_Defending", "Win the ball", "rm_Practice", 8},
        {"rm_Defending", "Stop the drop goal", "rm_Practice", 11},
        {"rm_Attacking", "Beat two defenders", "rm_Practice", 12},
        {"rm_Attacking", "Dummy kick", "rm_Practice", 15},
        {"rm_Attacking", "Back", "rm_Challenges", -1},
        {"rm_Kicking", "Challenge matches", "rm_ChallengeMatches", -1},
        {"rm_Modes", "How to play", "rm_HowTo", 0},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(std::string(w.from) + " / " + w.tap);
        Menus m(w.from);
        // No row expects 9, so a matching Level afterwards must have been set by the tap and
        // cannot be left over.
        m.state().Level = 9;
        ASSERT_TRUE(m.tap(w.tap));
        EXPECT_EQ(m.next_scene(), w.to);
        if (w.level >= 0) {
            EXPECT_EQ(m.state().Level, w.level);
        }
    }
}

TEST(TrainingMenus, DrillBlocksStandInTheirGrid) {
    // Kicking: drills 4 and 6 on top, 5 and 7 below them; passing reads across.
    struct Grid {
        const char* scene;
        int top_left, top_right, middle_left;
    };
    // Passing reads across, with 0 and 1 on top and 2 under 0. Kicking and attacking read down, so
    // 5 stands under 4 and 13 under 12, with 6 and 14 at the top right.
    const Grid grids[] = {{"rm_Passing", 0, 1, 2}, {"rm_Kicking", 4, 6, 5}, {"rm_Attacking", 12, 14, 13}};
    for (const Grid& g : grids) {
        Menus m(g.scene);
        m.steps(60);
        // Finds a block by the label its drill has in the current language. The lambda returns a
        // value, so it cannot use ASSERT; a missing block is noted and gives 0, 0 in place of a
        // null dereference.
        auto at = [&](int level) {
            rt::Entity* e = app::find_tap_item(m.world(), m.state().text(training::drill_info(level).button_row));
            EXPECT_TRUE(e) << g.scene << " drill " << level;
            return e ? std::pair{e->x, e->y} : std::pair{0.0, 0.0};
        };
        auto tl = at(g.top_left), tr = at(g.top_right), ml = at(g.middle_left);
        EXPECT_LT(tl.first, tr.first) << g.scene;
        EXPECT_DOUBLE_EQ(tl.second, tr.second) << g.scene;
        EXPECT_DOUBLE_EQ(tl.first, ml.first) << g.scene;
        // y grows downwards, so the lower block has the larger value.
        EXPECT_LT(tl.second, ml.second) << g.scene;
    }
}

// The last lesson plays as the hidden team; leaving the tutorial, by the
// lesson's own return or by a release, gives back the team chosen before.
TEST(TrainingMenus, LeavingTheTutorialGivesBackTheTeamChosenBeforeIt) {
    for (bool by_release : {false, true}) {
        SCOPED_TRACE(by_release ? "left by a release" : "left by the last lesson");
        Menus m("rm_Modes");
        m.state().P1TeamID = 5;
        ASSERT_TRUE(m.tap("How to play"));
        ASSERT_EQ(m.next_scene(), "rm_HowTo");
        m.steps(30);
        // Jumps to the last lesson by its index, counted from 0. The scene must be restarted after
        // Level is set, so that it begins again with that lesson.
        m.state().Level = training::kLessonCount - 1;
        m.world().restart_scene();
        m.steps(2);
        // Proves that the team really was swapped from 5 to 16; without this the final check for 5
        // would pass even if nothing had ever changed.
        ASSERT_EQ(m.state().P1TeamID, 16);
        if (by_release) m.click(640, 360);
        // Up to 600 frames, ten seconds: without a click the lesson has to end by itself within
        // them.
        EXPECT_EQ(m.next_scene(60 * 10), "rm_Modes");
        EXPECT_EQ(m.state().P1TeamID, 5);
    }
}

}  // namespace
