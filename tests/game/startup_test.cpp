// Start-up: the view sizes, how auto_scaler sets up every scene, and the
// start values init_global gives the globals.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>

#include "game/base64.h"
#include "game/game.h"
#include "game/scenes.h"
#include "game/startup.h"
#include "runtime/audio.h"

using game::Action;

namespace {

// Both branches round the free side up. From a ratio of 1.55 the width is 1280 and the height
// follows: 1560 x 1000 gives 1280 / 1.56 = 820.5, so 821. Below it the height is 800: a ratio of
// 1.5499 gives 1239.92, so 1240. A zero or negative side falls back to 1280 x 800, so there is no
// division by it.
TEST(ViewSize, FollowsTheDisplayAspect) {
    struct Case {
        int dw, dh, vw, vh;
    };
    const Case cases[] = {
        {1024, 768, 1067, 800},                              // 4:3 -> ceil(800 x 4/3)
        {2048, 1536, 1067, 800},   {1280, 800, 1280, 800},   // 16:10
        {2560, 1600, 1280, 800},   {1920, 1080, 1280, 720},  // 16:9
        {500, 800, 500, 800},                                // portrait 5:8
        {1550, 1000, 1280, 826},                             // exactly 1.55: wide rule, a little over 800 high
        {15499, 10000, 1240, 800},                           // 1.5499: tall rule
        {1560, 1000, 1280, 821},   {2532, 1170, 1280, 592},  // a long phone
        {0, 0, 1280, 800},                                   // no display reported yet
        {-5, 720, 1280, 800},
    };
    for (const Case& c : cases) {
        game::ViewSize v = game::view_size_for(c.dw, c.dh);
        EXPECT_EQ(v.w, c.vw) << c.dw << "x" << c.dh;
        EXPECT_EQ(v.h, c.vh) << c.dw << "x" << c.dh;
    }
}

// Menus take the smallest view of the display's shape holding the whole
// 1200 x 800 design frame; where the field's view already holds it, that one.
TEST(ViewSize, MenusHoldTheWholeDesignFrame) {
    struct Case {
        int dw, dh, vw, vh;
    };
    // At 1920 x 1080 the field's view would be 1280 x 720, too low for the frame, so the height
    // becomes 800 and the width 800 x 16/9 = 1422.2, rounded up to 1423. At 800 x 1280 the width
    // is the tight side: 1200 wide needs 1200 x 1280 / 800 = 1920 high.
    const Case cases[] = {
        {1024, 768, 1200, 900},                            // 4:3: the frame's full width
        {1200, 800, 1200, 800},                            // 3:2: exactly the frame
        {1280, 800, 1280, 800},                            // 16:10: the field's view holds it
        {1550, 1000, 1280, 826}, {1920, 1080, 1423, 800},  // 16:9
        {2532, 1170, 1732, 800},                           // 19.5:9, a long phone
        {844, 390, 1732, 800},   {2520, 1080, 1867, 800},  // 21:9
        {800, 1280, 1200, 1920},                           // upright: still the whole frame
        {0, 0, 1280, 800},
    };
    for (const Case& c : cases) {
        game::ViewSize v = game::menu_view_size_for(c.dw, c.dh);
        EXPECT_EQ(v.w, c.vw) << c.dw << "x" << c.dh;
        EXPECT_EQ(v.h, c.vh) << c.dw << "x" << c.dh;
    }
}

// The follow checks compare pointers, not names, so these objects must be the very ones handed to
// auto_scaler.
const rt::Kind kCamera{"obj_Camera", nullptr};
const rt::Kind kRoleCall{"obj_RoleCall", nullptr};
const rt::Kind kCredits{"obj_Credits", nullptr};

// A game with the real scene list, sized the way the app builds it.
struct StartupGame : ::testing::Test {
    rt::Assets assets;
    rt::RecordingAudio audio{assets};
    rt::MemoryFiles files;
    game::HeadlessPlatform platform;
    std::unique_ptr<game::Game> g;
    // Replaces only the game. Files and platform carry over, so a test can fill files first and
    // then build several games on them, each with its own seed and a fresh state.
    void make(uint64_t seed = 7) {
        g = std::make_unique<game::Game>(assets, audio, files, game::GameOptions{seed, true});
        g->platform = &platform;
        game::add_scenes(g->world);
    }
    void SetUp() override { make(); }
};

TEST_F(StartupGame, AutoScalerSetsUpEveryScene) {
    g->world.display_w = 1920;
    g->world.display_h = 1080;
    // The display size has to be in the world before this call, since every view and port below is
    // worked out from it.
    game::auto_scaler(*g, {&kCamera, &kRoleCall, &kCredits});
    for (int i = 0; i < g->world.scene_count(); ++i) {
        const rt::SceneDef& s = g->world.scene_def(i);
        SCOPED_TRACE(s.name);
        const rt::View& v = s.view;
        EXPECT_TRUE(v.enabled);
        EXPECT_TRUE(v.visible);
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        // Field scenes and menus part here: at 16:9 a field scene gets the 1280 x 720 view over a
        // fixed 3600 x 1400 scene, while a menu scene is exactly as large as its 1423 x 800 view.
        const bool field = game::find_scene(s.name)->field;
        EXPECT_EQ(v.w, field ? 1280 : 1423);
        EXPECT_EQ(v.h, field ? 720 : 800);
        EXPECT_EQ(v.port_x, 0);
        EXPECT_EQ(v.port_y, 0);
        EXPECT_EQ(v.port_w, 1920);
        EXPECT_EQ(v.port_h, 1080);
        // Half the view, rounded down: 1423 / 2 = 711.5 gives 711.
        EXPECT_EQ(v.hborder, field ? 640 : 711);
        EXPECT_EQ(v.vborder, field ? 360 : 400);
        EXPECT_EQ(v.hspeed, -1);
        EXPECT_EQ(v.vspeed, -1);
        EXPECT_EQ(s.width, field ? 3600 : 1423);
        EXPECT_EQ(s.height, field ? 1400 : 800);
        // Stays null for a menu other than the two named below, whose view must follow nothing.
        const rt::Kind* want = nullptr;
        if (field) want = &kCamera;
        if (s.name == "rm_RoleCall") want = &kRoleCall;
        if (s.name == "rm_Credits") want = &kCredits;
        EXPECT_EQ(v.follow, want);
    }
}

TEST_F(StartupGame, EveryNumberedSceneIsFoundAndAMissingOneIsAnError) {
    for (const game::SceneInfo& info : game::kScenes) {
        // A negative number marks a scene that can't be looked up by number, so it is passed over.
        if (info.number < 0) continue;
        const int i = game::scene_index(g->world, info.number);
        // The scene's number and its index in the world are separate things, so the match is made
        // on the name.
        EXPECT_EQ(g->world.scene_def(i).name, info.name);
    }
    // A number the table lacks, or a scene the world was never given, stops
    // the caller instead of quietly starting over at the title.
    EXPECT_THROW(game::scene_index(g->world, 3), std::logic_error);
    // This second game never goes through add_scenes, so a number that the table does know still
    // finds no scene in its world.
    rt::Assets a;
    rt::RecordingAudio au{a};
    rt::MemoryFiles f;
    game::Game bare(a, au, f, game::GameOptions{1, true});
    EXPECT_THROW(game::scene_index(bare.world, game::scene::kRoleCall), std::logic_error);
    EXPECT_FALSE(game::in_scene(bare.world, game::scene::kMatch)) << "no scene entered yet";
}

TEST_F(StartupGame, OddViewSizesGetFloorBorders) {
    g->world.display_w = 1024;
    g->world.display_h = 768;
    game::auto_scaler(*g);
    const rt::SceneDef& menu = g->world.scene_def(g->world.scene_index_by_name("rm_Modes"));
    EXPECT_EQ(menu.view.w, 1200);
    EXPECT_EQ(menu.view.h, 900);
    EXPECT_EQ(menu.width, 1200);
    const rt::SceneDef& match = g->world.scene_def(g->world.scene_index_by_name("rm_Match"));
    EXPECT_EQ(match.view.w, 1067);
    // 1067 is odd: half is 533.5, and the border drops the fraction.
    EXPECT_EQ(match.view.hborder, 533);
    EXPECT_EQ(match.view.follow, nullptr);  // no kinds passed: the view stays put
    EXPECT_EQ(match.width, 3600);
}

// The menu controller's order: game start runs init_global, then auto_scaler,
// and the running scene is already sized when the first frame draws.
struct StartEntity : rt::Entity {
    RT_KIND(StartEntity, rt::Entity)
    void on_game_start() override {
        game::Game& g = game::game_of(*this);
        game::init_global(g);
        game::auto_scaler(g);
    }
};

TEST_F(StartupGame, RunningSceneIsSizedAtGameStart) {
    g->world.display_w = 800;
    g->world.display_h = 1280;
    // Replaces what scene 0 places, so that StartEntity exists when start(0) runs the game start
    // event. The scene is upright here, which gives the 1200 x 1920 menu size checked below.
    g->world.scene_def(0).place = [](rt::World& w) { w.create<StartEntity>(0, 0); };
    g->world.start(0);
    EXPECT_EQ(g->world.view().w, 1200);
    EXPECT_EQ(g->world.view().h, 1920);
    EXPECT_EQ(g->world.scene_width(), 1200);
    // No save file was supplied, so the language keeps its start value of 9, which shows that
    // init_global ran.
    EXPECT_EQ(g->state.language, 9);
}

TEST_F(StartupGame, InitGlobalSetsTheStartValues) {
    // Each data line is encoded by itself and ended with a newline. Cells count from 0, so the
    // team's short name is cell 5 and the player's 2.5 is cell 7.
    files.shipped["BLXt.dat"] = game::base64_encode(
                                    "Argentina,Argentine,Argentina,Argentina,Argentinië,ARG,0,0,0,0,0") +
                                "\n";
    files.shipped["BLXp.dat"] = game::base64_encode("A Name,360,84,60,60,70,65,2.5") + "\n";
    files.shipped["BLXm.dat"] = game::base64_encode("Tap to start,Touchez,Tocca,Toca,Tik") + "\n";
    files.written["Save.ini"] = "[Options]\nLanguage=Mg==\nCommentary=MA==\nRated=MQ==\n";
    // A reference to the live state, so the checks after init_global see its changes. Every
    // leftover set below differs from the start value expected later; one that matched would pass
    // even if init_global never touched the field.
    game::GameState& s = g->state;
    // Leftovers that init_global must replace.
    s.Tournament = game::Competition::South;
    s.Paused = 1;
    s.Level = 5;
    s.Schedule = {9, 9, 9, 9, 9, 9, 9, 9};
    s.MatchState = game::MatchState::PlayOn;
    s.InPossession = s.LineBreak = s.SecondBreak = s.CatcherReady = 1;
    s.TackleCount = 4;
    s.TackleSign = -1;
    s.P1Action = s.P2Action = Action::Kick;
    s.P1TeamID = 12;
    s.P2TeamID = 3;
    s.P1TeamScore = s.P2TeamScore = 21;
    s.goal = -1;
    s.g = 1;
    s.z = -20;
    s.spacing = 3;

    game::init_global(*g);

    EXPECT_EQ(s.teams.cell(0, 5), "ARG");
    EXPECT_EQ(s.players.number(0, 7), 2.5);
    // The saved language, 2, picks the third column of the text row, counting from 0.
    EXPECT_EQ(s.text(0), "Tocca");
    EXPECT_EQ(s.language, 2);
    EXPECT_EQ(s.commentary, 0);
    EXPECT_EQ(s.rated, 1);
    EXPECT_EQ(s.Tournament, game::Competition::World);
    EXPECT_EQ(s.Paused, 0);
    EXPECT_EQ(s.Level, 0);
    EXPECT_EQ(s.Schedule, (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(s.MatchState, game::MatchState::None);
    EXPECT_EQ(s.InPossession, 0);
    EXPECT_EQ(s.LineBreak, 0);
    EXPECT_EQ(s.SecondBreak, 0);
    EXPECT_EQ(s.TackleCount, 0);
    EXPECT_EQ(s.TackleSign, 1);
    EXPECT_EQ(s.P1Action, Action::Nil);
    EXPECT_EQ(s.P2Action, Action::Nil);
    EXPECT_EQ(s.P1TeamID, 0);
    // The two sides start on different teams, so this one is 1 and not 0.
    EXPECT_EQ(s.P2TeamID, 1);
    EXPECT_EQ(s.P1TeamScore, 0);
    EXPECT_EQ(s.P2TeamScore, 0);
    EXPECT_EQ(s.goal, 1);
    EXPECT_EQ(s.g, 20);
    EXPECT_EQ(s.z, 0);
    EXPECT_EQ(s.spacing, 100);
    EXPECT_EQ(s.CatcherReady, 0);
    EXPECT_FALSE(platform.double_tap_translation);
}

TEST_F(StartupGame, MissingDataLeavesEmptyTablesAndNoLanguage) {
    game::init_global(*g);
    EXPECT_EQ(g->state.teams.row_count(), 0);
    EXPECT_EQ(g->state.menu_text.row_count(), 0);
    // Asking an empty table for a text gives an empty string, so menus can still ask for their
    // texts when the data is absent.
    EXPECT_EQ(g->state.text(0), "");
    EXPECT_EQ(g->state.language, 9);
    EXPECT_EQ(g->state.MatchState, game::MatchState::None);
    EXPECT_EQ(g->state.goal, 1);
}

TEST_F(StartupGame, MenuBackgroundAndMusicAreDrawnFromTheirRanges) {
    files.quiet = true;
    std::set<int> bgs, tracks;
    // Sixty fixed seeds make the outcome repeatable. Comparing whole sets checks both ways: no
    // draw falls outside the range, and each value in it turns up at least once.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        make(seed);
        game::init_global(*g);
        bgs.insert(g->state.menu_bg);
        tracks.insert(g->state.bgm_menu);
    }
    EXPECT_EQ(bgs, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(tracks, (std::set<int>{0, 1}));
}

TEST_F(StartupGame, FixedSeedReplaysTheSameStart) {
    files.quiet = true;
    make(99);
    game::init_global(*g);
    // The next random number is compared too. Background and track have so few values that they
    // could agree by chance, while this also shows that init_global used up the same number of
    // draws.
    auto first = std::make_tuple(g->state.menu_bg, g->state.bgm_menu, g->world.random.next_u64());
    make(99);
    game::init_global(*g);
    EXPECT_EQ(first, std::make_tuple(g->state.menu_bg, g->state.bgm_menu, g->world.random.next_u64()));
}

}  // namespace

// Full screen on or off: every view takes the new shape at once; a running
// menu keeps the size its items were laid out for, seen whole and centred,
// until it is left.
TEST_F(StartupGame, DisplayChangeResizesEveryViewAndKeepsTheRunningMenu) {
    g->world.display_w = 1920;
    g->world.display_h = 1080;
    g->world.scene_def(0).place = [](rt::World& w) { w.create<StartEntity>(0, 0); };
    // Game start lays scene 0 out at 1423 x 800 for the 16:9 display, the size it must keep
    // through the change below.
    g->world.start(0);
    const int modes = g->world.scene_index_by_name("rm_Modes");
    const int match = g->world.scene_index_by_name("rm_Match");
    game::display_changed(*g, 1024, 768);
    EXPECT_EQ(g->world.display_w, 1024);
    EXPECT_EQ(g->world.scene_width(), 1423);  // the running menu, as laid out
    EXPECT_EQ(g->world.scene_height(), 800);
    const rt::View& v = g->world.view();
    EXPECT_EQ(v.w, 1200);
    EXPECT_EQ(v.h, 900);
    // The centre is 711.5, so the 1200 wide view starts at x = 111.5. Downwards, 400 - 450 puts
    // its top at -50, above the scene's own edge: a menu's view is not held inside the scene.
    EXPECT_FLOAT_EQ(v.x + v.w / 2, 1423 / 2.0f);  // centred on it
    EXPECT_FLOAT_EQ(v.y + v.h / 2, 400);
    EXPECT_EQ(v.port_w, 1024);
    EXPECT_EQ(g->world.scene_def(modes).width, 1200);
    EXPECT_EQ(g->world.scene_def(match).view.w, 1067);
    EXPECT_EQ(g->world.scene_def(match).width, 3600);

    // The order matters: size_left_scene gives the old menu its new size and puts its view back at
    // 0, 0, which must wait until that menu is no longer running. Afterwards unsized_scene is -1,
    // meaning that none is waiting.
    g->world.enter_now(modes);
    game::size_left_scene(*g);  // the menu controller's scene start
    const rt::SceneDef& left = g->world.scene_def(0);
    EXPECT_EQ(left.width, 1200);
    EXPECT_EQ(left.height, 900);
    EXPECT_EQ(left.view.x, 0);
    EXPECT_EQ(left.view.y, 0);
    EXPECT_EQ(g->unsized_scene, -1);
}

TEST_F(StartupGame, DisplayChangeOnTheFieldKeepsTheViewsCentre) {
    g->world.display_w = 1920;
    g->world.display_h = 1080;
    g->world.scene_def(0).place = [](rt::World& w) { w.create<StartEntity>(0, 0); };
    g->world.start(0);
    g->world.enter_now(g->world.scene_index_by_name("rm_Match"));
    // With the 1280 wide view this puts the centre at 1000 + 640 = 1640, far enough from both ends
    // of the field that the new width needs no clamping.
    g->world.view().x = 1000;
    game::display_changed(*g, 1024, 768);
    const rt::View& v = g->world.view();
    EXPECT_EQ(v.w, 1067);
    EXPECT_EQ(v.h, 800);
    EXPECT_FLOAT_EQ(v.x + v.w / 2, 1640);
    // The old centre was at 360, and half of the new height is 400, so centring alone would give
    // -40.
    EXPECT_EQ(v.y, 0);  // held inside the field
    // A field scene is 3600 x 1400 on every display, so only its view changes and nothing is left
    // to size later.
    EXPECT_EQ(g->unsized_scene, -1);
    // The same shape again changes nothing.
    game::display_changed(*g, 1024, 768);
    // A repeated call must not let the centre drift through rounding.
    EXPECT_FLOAT_EQ(g->world.view().x + g->world.view().w / 2, 1640);
}
