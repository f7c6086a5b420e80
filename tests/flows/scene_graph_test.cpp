// scene_graph_test.cpp - every way from one menu scene to another, by taps.
#include <gtest/gtest.h>

#include "game/saves.h"
#include "menus_fixture.h"

namespace {

using menus::Menus;

// One row of the table: start in one scene, tap the items by their labels, and expect the other
// scene.
struct Way {
    const char* from;
    std::vector<const char*> taps;  // in order
    const char* to;
    // Decides where the start screen leads: in the table its logo goes to rm_LanguageSelect with 9
    // and to rm_Modes with the default 0.
    int language = 0;
    bool saved_progress = false;
};

// Writes the progress through the game's own save, so the Continue row loads a file in the real
// format. Level counts from 0, so Level 2 is the third match and its opponent is Schedule[2], team
// 9; the slots after the fourth are filler for the South.
void leave_progress(app::HeadlessApp& h) {
    game::GameState s;
    s.Tournament = game::Competition::South;
    s.Level = 2;
    s.P1TeamID = 12;
    s.Schedule = {0, 1, 9, 1, 0, 0, 0, 0};
    game::save_game(s, h.files);
}

TEST(SceneGraph, EachTriggerReachesItsScene) {
    const Way ways[] = {
        {"rm_StartScreen", {"logo"}, "rm_LanguageSelect", 9},
        {"rm_StartScreen", {"Tap to start"}, "rm_LanguageSelect", 9},
        {"rm_StartScreen", {"logo"}, "rm_Modes"},
        {"rm_LanguageSelect", {"Italiano"}, "rm_Modes", 9},
        {"rm_Modes", {"Match"}, "rm_Teams"},
        {"rm_Modes", {"Tournaments"}, "rm_Tournaments"},
        {"rm_Modes", {"Training"}, "rm_Challenges"},
        {"rm_Modes", {"How to play"}, "rm_HowTo"},
        {"rm_Modes", {"Options"}, "rm_Options"},
        {"rm_Options", {"Back"}, "rm_Modes"},
        {"rm_Options", {"Credits"}, "rm_Credits"},
        {"rm_Tournaments", {"World Cup"}, "rm_WorldSelect"},
        {"rm_Tournaments", {"North Championship"}, "rm_NorthSelect"},
        {"rm_Tournaments", {"Pacific Nations Cup"}, "rm_PacificSelect"},
        {"rm_Tournaments", {"South Championship"}, "rm_SouthSelect"},
        {"rm_Tournaments", {"Back"}, "rm_Modes"},
        {"rm_Tournaments", {"Continue"}, "rm_MatchIntro", 0, true},
        {"rm_Teams", {"Play"}, "rm_Match"},
        {"rm_Teams", {"Back"}, "rm_Modes"},
        {"rm_WorldSelect", {"Play"}, "rm_MatchIntro"},
        {"rm_WorldSelect", {"Back"}, "rm_Tournaments"},
        {"rm_PacificSelect", {"Play"}, "rm_MatchIntro"},
        {"rm_PacificSelect", {"Back"}, "rm_Tournaments"},
        {"rm_SouthSelect", {"Play"}, "rm_MatchIntro"},
        {"rm_SouthSelect", {"Back"}, "rm_Tournaments"},
        {"rm_NorthSelect", {"Play"}, "rm_MatchIntro"},
        {"rm_NorthSelect", {"Back"}, "rm_Tournaments"},
        {"rm_Challenges", {"Back"}, "rm_Modes"},
        {"rm_Challenges", {"Challenge matches"}, "rm_ChallengeMatches"},
        {"rm_Challenges", {"Passing"}, "rm_Passing"},
        {"rm_Challenges", {"Kicking"}, "rm_Kicking"},
        {"rm_Challenges", {"Defending"}, "rm_Defending"},
        {"rm_Challenges", {"Attacking"}, "rm_Attacking"},
        {"rm_Passing", {"Back"}, "rm_Challenges"},
        {"rm_Attacking", {"Back"}, "rm_Challenges"},
        {"rm_ChallengeMatches", {"Lions"}, "rm_ChallengeSelect"},
        {"rm_ChallengeMatches", {"Back"}, "rm_Challenges"},
        {"rm_ChallengeSelect", {"Play"}, "rm_MatchIntro"},
        {"rm_ChallengeSelect", {"Back"}, "rm_ChallengeMatches"},
        {"rm_RequestRating", {"Rate the game", "No"}, "rm_Modes"},
        {"rm_RequestRating", {"Send a suggestion", "Yes"}, "rm_Modes"},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(std::string(w.from) + " -> " + w.to);
        // Each row gets a game of its own, so no language, progress or scene carries over from the
        // row before. The hook writes a progress file only for the row that asks for one.
        Menus m(w.from, w.language, 5, [&](app::HeadlessApp& h) {
            if (w.saved_progress) leave_progress(h);
        });
        // Checked before any tap, so that a wrong starting scene is not mistaken for a wrong way
        // out of it.
        ASSERT_EQ(m.scene(), w.from);
        // A missing label ends the whole test here, as an ASSERT returns from it; a wrong
        // destination below is only noted and the remaining rows still run.
        for (const char* t : w.taps) ASSERT_TRUE(m.tap(t)) << "no item '" << t << "'";
        EXPECT_EQ(m.next_scene(), w.to);
    }
}

TEST(SceneGraph, TimedWaysLeadOn) {
    struct Timed {
        const char* from;
        const char* to;
        double seconds;
        int rated;
    };
    // rm_RoleCall stands twice because its way on depends on rated: 0 leads to the rating request,
    // 1 straight to the credits.
    const Timed ways[] = {
        {"rm_Logo", "rm_StartScreen", 2, 0},        {"rm_MatchIntro", "rm_Match", 6, 0},
        {"rm_RoleCall", "rm_RequestRating", 31, 0}, {"rm_RoleCall", "rm_Credits", 31, 1},
        {"rm_Credits", "rm_StartScreen", 31, 0},
    };
    for (const Timed& t : ways) {
        SCOPED_TRACE(std::string(t.from) + " -> " + t.to);
        Menus m(t.from);
        // Set before the first step made here, so the scene finds both values in place when its
        // time runs out.
        m.state().rated = t.rated;
        m.state().Tournament = game::Competition::World;
        // Sixty frames to the second. For rm_Logo 2 s are 120 frames: after 119 steps the scene
        // must still be there, and step 120 must bring rm_StartScreen. A change of even one frame
        // in a scene's timing fails one of the two checks.
        const long frames = long(t.seconds * 60);
        m.steps(frames - 1);
        EXPECT_EQ(m.scene(), t.from) << "a frame early";
        m.steps(1);
        EXPECT_EQ(m.scene(), t.to);
    }
}

TEST(SceneGraph, TheOpeningAndTheCreditsLeaveOnARelease) {
    for (const char* from : {"rm_Logo", "rm_Credits"}) {
        Menus m(from);
        // Half a second, far below the 2 s and 31 s after which these scenes leave by themselves,
        // so only the click can explain the change.
        m.steps(30);
        m.click(300, 300);
        EXPECT_EQ(m.scene(), "rm_StartScreen") << from;
    }
}

TEST(SceneGraph, TheQuitEntryEndsTheGameAndShowsNoTitle) {
    for (const char* id : {"Windows", "Android", "iOS"}) {
        Menus m("rm_Options", 0, 5, [&](app::HeadlessApp& h) { h.platform.id = id; });
        ASSERT_TRUE(m.tap("Quit"));
        // Two seconds in which a wrong move to another scene would show.
        m.steps(120);
        EXPECT_EQ(m.scene(), "rm_Options") << id;
        // Exactly one of the two requests is expected on each platform: iOS asks for a restart,
        // Windows and Android ask to quit.
        EXPECT_EQ(m.platform().quit_asked, std::string(id) != "iOS") << id;
        EXPECT_EQ(m.platform().restart_asked, std::string(id) == "iOS") << id;
    }
}

}  // namespace
