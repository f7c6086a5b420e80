// hud_test.cpp - the overlay: clock and siren, pause and its buttons, the
// result screen, the field background and the drill captions.
#include <cmath>

#include "hud_fixture.h"
#include "match/state_rules.h"

using game::Action;
using match::MatchState;

using hudtest::Counter;
using hudtest::HudGame;
using match::obj_HUD;

namespace {

// That is 8640 frames: 36 steps of 240 frames each. The face starts at 0 and goes up one per step,
// so the last one, 36, appears exactly when this count is reached.
constexpr long kFullClock = 36L * 4 * 60;  // 144 s of playing time at 60 fps

struct FaceCase {
    long cycles;
    int face;
};

// The cases stand on both sides of each boundary: 239 / 240 is still face 0, 240 gives 1, and 8639
// gives 35. Three full clocks stay at 36, and a negative count gives 0 rather than a negative
// face.
TEST(HudClock, FaceIsFourSecondStepsCappedAtTheLast) {
    const FaceCase cases[] = {
        {0, 0},  {239, 0}, {240, 1}, {479, 1}, {480, 2}, {kFullClock - 1, 35}, {kFullClock, 36}, {kFullClock * 3, 36},
        {-5, 0},
    };
    for (const FaceCase& c : cases) EXPECT_EQ(obj_HUD::face_for(c.cycles, 60), c.face) << c.cycles;
    // At 30 fps a step is 120 frames, so 250 frames are two whole steps and 10 left over. With the
    // 60 fps step of 240 the answer would be 1.
    EXPECT_EQ(obj_HUD::face_for(250, 30), 2);  // the step is 4 s at any frame rate
}

// Walks the whole table of state names, so a state added there is expected to stop the clock
// unless it is also listed in the condition below.
TEST_F(HudGame, PlayingTimeRunsOnlyInOpenPlay) {
    for (const game::MatchStateName& n : game::kMatchStateNames) {
        const match::MatchState st = n.state;
        // Each pass starts the scene again, which gives a new overlay with its count at zero. No
        // match rules run here to move the state on, so it holds for all 100 frames.
        start("rm_Match", st);
        run(100);
        const bool open = st == MatchState::CatchPositions || st == MatchState::PlayOn;
        EXPECT_EQ(hud()->MatchCycles, open ? 100 : 0) << "state '" << st << "'";
    }
}

// The stages add up to the frame: 4320 in open play, 1000 that must not count, then 4319, which
// leaves the clock one frame short of 8640. The single frame after that must bring face 36, the
// Siren flag and the sound together.
TEST_F(HudGame, SirenSoundsOnceWhenTheClockFillsAndRestartsDoNotMoveIt) {
    start("rm_Match", MatchState::PlayOn);
    // Half the open play, a long restart, then the rest.
    run(kFullClock / 2);
    // The state is changed in place, without a new start, because a start would replace the
    // overlay and lose the half clock already counted.
    state().MatchState = MatchState::TackleReset;
    run(1000);
    EXPECT_EQ(hud()->MatchCycles, kFullClock / 2);
    state().MatchState = MatchState::CatchPositions;
    run(kFullClock / 2 - 1);
    EXPECT_EQ(hud()->index, 35);
    EXPECT_EQ(hud()->Siren, 0);
    EXPECT_EQ(count_sounds("snd_siren"), 0);
    run(1);
    EXPECT_EQ(hud()->index, 36);
    EXPECT_EQ(hud()->Siren, 1);
    EXPECT_EQ(count_sounds("snd_siren"), 1);
    // Play goes on after the siren; the clock stays on its last face.
    run(3000);
    EXPECT_EQ(hud()->index, 36);
    // Still one after 3000 more frames at the last face: the sound belongs to the moment the clock
    // fills, not to the condition that it is full.
    EXPECT_EQ(count_sounds("snd_siren"), 1);
    draw();
    const auto* clock = sprite_drawn("spr_Clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->s.frame, 36);
}

TEST_F(HudGame, DrillClockNeverAdvancesNorSounds) {
    // The level is set before the start, since the overlay reads its drill data when the scene
    // starts.
    state().Level = 2;
    start("rm_Practice", MatchState::PlayOn);
    // Runs 100 frames beyond a full clock in open play, so a drill clock that counted as a match
    // clock does would have reached face 36 and sounded by now.
    run(kFullClock + 100);
    EXPECT_EQ(hud()->index, 0);
    EXPECT_EQ(hud()->Siren, 0);
    EXPECT_EQ(count_sounds("snd_siren"), 0);
    draw();
    const auto* clock = sprite_drawn("spr_Clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->s.frame, 0);
}

struct ReachCase {
    double dx, dy;
    bool pauses;
};

// The reach is a circle whose edge counts as inside: (0, -48) pauses and (49, 0) does not. The
// diagonal cases tell it from a square: (33, 33) is about 46.7 away and pauses, while (34, 34) is
// about 48.1 away and does not, though both offsets are under 48.
TEST_F(HudGame, PressNearTheClockPausesTwoFramesLater) {
    const ReachCase cases[] = {{0, 0, true},    {47, 0, true},  {0, -48, true},  {33, 33, true},
                               {34, 34, false}, {49, 0, false}, {0, 100, false}, {-300, 0, false}};
    for (const ReachCase& c : cases) {
        start("rm_Match", MatchState::PlayOn);
        // The view has to be moved before the layout is read. The layout is in scene coordinates
        // that follow the view, and vx and vy take the view's corner off again to get the pixels
        // that the input script uses.
        world().view().x = 1000;  // the overlay sits in the view, wherever the camera is
        world().view().y = 300;
        run(5);
        obj_HUD::Layout l = hud()->layout();
        rt::InputScript s;
        // The next frame to run is frame() + 1. The press falls in f and the release in f + 1, so
        // the first two frames must leave the game unpaused and the third, f + 2, is the one that
        // pauses.
        long f = world().frame() + 1;
        s.press(f, vx(l.clock_x + c.dx), vy(l.clock_y + c.dy));
        s.release(f + 1, vx(l.clock_x + c.dx), vy(l.clock_y + c.dy));
        run(2, &s);
        EXPECT_EQ(state().Paused, 0) << "not before the second frame";
        run(1, &s);
        EXPECT_EQ(state().Paused, c.pauses ? 1 : 0) << c.dx << "," << c.dy;
    }
}

// Sets the overlay's timers by hand instead of pressing the clock, so that the pause comes in a
// known frame. The six-tackles timer is set to 30 to run out well inside the 120 paused frames.
TEST_F(HudGame, PauseSuspendsEverythingButTheOverlayAndResumes) {
    start("rm_Match", MatchState::PlayOn);
    run(10);
    Counter* c = counter();
    ASSERT_NE(c, nullptr);
    // Taken before the pausing frame. The scene's Counter must not gain even one update in that
    // frame, while the persistent one is allowed a single update.
    const int updates = c->updates, fired = c->timer_fired, kept = persistent->updates;
    hud()->timer[obj_HUD::kTimerPause] = 1;
    hud()->timer[obj_HUD::kTimerSixTackles] = 30;
    hud()->SixTackles = 1;
    run(1);
    ASSERT_EQ(state().Paused, 1);
    // Read after the pausing frame, so whatever that frame added is already included and any later
    // change is a fault of the pause.
    const long cycles = hud()->MatchCycles;
    run(120);
    EXPECT_EQ(c->updates, updates) << "suspended from the overlay's timer on";
    EXPECT_EQ(c->timer_fired, fired);
    EXPECT_LE(persistent->updates, kept + 1);
    EXPECT_EQ(hud()->MatchCycles, cycles) << "the match clock stands still";
    EXPECT_EQ(hud()->SixTackles, 0) << "the overlay's own timers keep running";

    // The frozen scene is still drawn, beneath the pause screen's veil.
    c->sprite = assets.sprite("spr_Ball");
    c->depth = 0;
    draw();
    const auto* frozen = sprite_drawn("spr_Ball");
    ASSERT_NE(frozen, nullptr);
    // Finds the first black rectangle with an alpha of 0.6. The alpha is compared with a small
    // tolerance because it is a float.
    const auto veil = std::find_if(renderer.calls.begin(), renderer.calls.end(), [](const auto& call) {
        return call.op == rt::RecordingRenderer::Op::Rect && call.color == rt::kBlack &&
               std::abs(call.alpha - 0.6f) < 1e-6;
    });
    ASSERT_NE(veil, renderer.calls.end());
    // Both pointers lead into renderer.calls, so the lower one was drawn first. They are valid
    // only until the next draw, which fills the list anew.
    EXPECT_LT(frozen, &*veil) << "under the veil, not over it";

    // Press and release over resume: one frame later everything runs again.
    obj_HUD::Layout l = hud()->layout();
    rt::InputScript s;
    long f = world().frame() + 1;
    s.press(f, vx(l.button_x), vy(l.button_y[int(obj_HUD::Button::Resume)]));
    // The release is 10 pixels off the press in both directions: a finger may slide a little and
    // still hit the button.
    s.release(f + 1, vx(l.button_x + 10), vy(l.button_y[int(obj_HUD::Button::Resume)] - 10));
    run(2, &s);
    EXPECT_EQ(state().Paused, 1);
    // Resume takes effect in the frame after the release, unlike the buttons that change the
    // scene, which act in the release frame itself.
    run(1);
    EXPECT_EQ(state().Paused, 0);
    const int after = c->updates;
    run(10);
    EXPECT_EQ(c->updates, after + 10);
    EXPECT_GT(persistent->updates, kept + 5);
    // Eleven, not ten: the frame that ended the pause already counted one cycle, and the ten
    // frames after it add the rest.
    EXPECT_EQ(hud()->MatchCycles, cycles + 11);
}

// The drill trainer pauses with itself kept running and draws its own
// panel: the suspended overlay is then part of the frozen scene, no pause
// screen of its own.
TEST_F(HudGame, APauseMadeByAnotherEntityDrawsTheOverlayAsItStood) {
    start("rm_Practice", match::MatchState::PlayOn);
    run(5);
    // The entity passed in is the one that keeps running. Here that is the Counter, so the overlay
    // is suspended like everything else and must not take the pause for its own.
    match::pause_game(*counter());
    ASSERT_TRUE(hud()->suspended);
    draw();
    EXPECT_NE(sprite_drawn("spr_Clock"), nullptr);
    EXPECT_EQ(sprite_drawn("spr_Right"), nullptr);
    for (const auto& c : renderer.calls)
        EXPECT_FALSE(c.op == rt::RecordingRenderer::Op::Rect && c.color == rt::kOrange) << "no pause panel";
}

// The tutorial is built first, because without it the help button is left out and the fourth image
// would be missing.
TEST_F(HudGame, PauseScreenDrawsVeilPanelAndFourButtonsInTheView) {
    build_tutorial();
    start("rm_Match", MatchState::PlayOn);
    world().view().x = 800;
    world().view().y = 200;
    hud()->timer[obj_HUD::kTimerPause] = 1;
    run(1);
    ASSERT_EQ(state().Paused, 1);
    draw();
    const rt::View& v = world().view();
    bool veil = false, panel = false;
    for (const auto& c : renderer.calls) {
        if (c.op != rt::RecordingRenderer::Op::Rect) continue;
        // The veil has to match the view's edges exactly. With the view moved to (800, 200), one
        // drawn from the scene's origin would fail here.
        if (c.color == rt::kBlack && std::abs(c.alpha - 0.6f) < 1e-6 && c.a == v.x && c.b == v.y && c.c == v.x + v.w &&
            c.d == v.y + v.h)
            veil = true;
        // The panel takes 3/16 of the width: 240 of 1280, so it runs from x = 800 to 1040 and down
        // to the bottom of the view.
        if (c.color == rt::kOrange && c.alpha == 1.0f && c.a == v.x && c.c == v.x + 3 * v.w / 16 && c.d == v.y + v.h)
            panel = true;
    }
    EXPECT_TRUE(veil);
    EXPECT_TRUE(panel);
    const char* names[4] = {"spr_Restart", "spr_GoToMenu", "spr_Right", "spr_Help"};
    for (int i = 0; i < 4; ++i) {
        const auto* b = sprite_drawn(names[i]);
        ASSERT_NE(b, nullptr) << names[i];
        const rt::SpriteDef* def = assets.sprite_def(b->s.sprite);
        // The image's middle sits on the panel's right edge at i + 1 fifths of the height.
        EXPECT_NEAR(b->s.x + (def->w / 2.0 - def->ox), v.x + 3 * v.w / 16, 1e-3) << names[i];
        // A sprite is placed by its origin, so half the size less the origin offset gives the
        // image's middle. With a height of 720 the middles lie at 144, 288, 432 and 576 below the
        // view's top.
        EXPECT_NEAR(b->s.y + (def->h / 2.0 - def->oy), v.y + (i + 1) * v.h / 5, 1e-3) << names[i];
    }
    EXPECT_TRUE(texts().empty()) << "no score line on the pause screen";
}

struct ButtonCase {
    const char* scene;
    int level;
    obj_HUD::Button button;
    const char* goes_to;
};

// In the drills the menu button goes by groups of four levels: 0 to 3 passing, 4 to 7 kicking, 8
// to 11 defending, 12 to 15 attacking. The cases take the first and last level of each group,
// where an error of one would show.
TEST_F(HudGame, PauseButtonsLeadWhereTheyShouldAndLeaveNothingSuspended) {
    using B = obj_HUD::Button;
    const ButtonCase cases[] = {
        {"rm_Match", 3, B::Menu, "rm_Modes"},          {"rm_Match", 0, B::Help, "rm_HowTo"},
        {"rm_Practice", 0, B::Menu, "rm_Passing"},     {"rm_Practice", 3, B::Menu, "rm_Passing"},
        {"rm_Practice", 4, B::Menu, "rm_Kicking"},     {"rm_Practice", 7, B::Menu, "rm_Kicking"},
        {"rm_Practice", 8, B::Menu, "rm_Defending"},   {"rm_Practice", 11, B::Menu, "rm_Defending"},
        {"rm_Practice", 12, B::Menu, "rm_Attacking"},  {"rm_Practice", 15, B::Menu, "rm_Attacking"},
        {"rm_Practice", 9, B::Help, "rm_HowTo"},       {"rm_Match", 0, B::Restart, "rm_Match"},
        {"rm_Practice", 5, B::Restart, "rm_Practice"},
    };
    build_tutorial();
    for (const ButtonCase& c : cases) {
        state().Level = c.level;
        start(c.scene, MatchState::PlayOn);
        run(30);
        // This pointer is good only while the scene lasts. The layout is copied from it before the
        // button is used, and afterwards the overlay is looked up again.
        obj_HUD* before = hud();
        before->timer[obj_HUD::kTimerPause] = 1;
        run(1);
        ASSERT_EQ(state().Paused, 1);
        obj_HUD::Layout l = before->layout();
        rt::InputScript s;
        long f = world().frame() + 1;
        s.press(f, vx(l.button_x), vy(l.button_y[int(c.button)]));
        // Press and release share one frame, so a quick tap must count as a full button press.
        s.release(f, vx(l.button_x), vy(l.button_y[int(c.button)]));
        run(1, &s);
        EXPECT_EQ(world().scene().name, c.goes_to) << c.scene << " level " << c.level;
        EXPECT_EQ(state().Paused, 0);
        EXPECT_FALSE(persistent->suspended) << "the menu controller must not stay frozen";
        // The persistent entity outlives the change of scene, so a pause that is not undone would
        // go with it into the next one. Three updates in three frames show that it really runs,
        // beyond its flag being clear.
        const int kept = persistent->updates;
        run(3);
        EXPECT_EQ(persistent->updates, kept + 3);
        if (c.button == B::Restart) {
            ASSERT_NE(hud(), nullptr);
            // The old overlay had run 30 frames before the pause. A count of 3 can only come from
            // a new overlay that has lived for just the three frames above.
            EXPECT_EQ(hud()->MatchCycles, 3) << "a restart starts the clock over";
        }
    }
}

// Until the tutorial scene places anything it is a black screen with no way
// back: the pause screen then offers no help button, and a release where it
// would stand leaves the game paused where it was.
TEST_F(HudGame, TheHelpButtonIsOfferedOnlyWhenThereIsATutorial) {
    // The order matters: build_tutorial changes the scene's definition and nothing here takes it
    // back, so the case without a tutorial has to come first.
    for (bool built : {false, true}) {
        SCOPED_TRACE(built ? "tutorial built" : "no tutorial");
        if (built) build_tutorial();
        start("rm_Match", match::MatchState::PlayOn);
        run(5);
        hud()->timer[obj_HUD::kTimerPause] = 1;
        run(1);
        ASSERT_EQ(state().Paused, 1);
        draw();
        EXPECT_EQ(sprite_drawn("spr_Help") != nullptr, built);
        EXPECT_NE(sprite_drawn("spr_Right"), nullptr);
        obj_HUD::Layout l = hud()->layout();
        const int help = int(obj_HUD::Button::Help);
        rt::InputScript s;
        long f = world().frame() + 1;
        // The layout has a place for the help button even when it is not drawn, so the same tap
        // can be tried in both cases.
        s.press(f, vx(l.button_x), vy(l.button_y[help]));
        s.release(f, vx(l.button_x), vy(l.button_y[help]));
        run(1, &s);
        EXPECT_EQ(world().scene().name, built ? "rm_HowTo" : "rm_Match");
        EXPECT_EQ(state().Paused, built ? 0 : 1);
    }
}

// The press comes in the frame before the pause and the release in the frame after it. If a
// release alone were enough, lifting the finger would leave the match for the menu.
TEST_F(HudGame, AReleaseOfAPressMadeBeforeThePauseIsNoButtonPress) {
    start("rm_Match", MatchState::PlayOn);
    run(5);
    obj_HUD::Layout l = hud()->layout();
    const float bx = vx(l.button_x), by = vy(l.button_y[int(obj_HUD::Button::Menu)]);
    rt::InputScript s;
    long f = world().frame() + 1;
    s.press(f, bx, by);  // a finger down in play, over where "go to menu" will be
    run(1, &s);
    hud()->timer[obj_HUD::kTimerPause] = 1;
    run(1);
    ASSERT_EQ(state().Paused, 1);
    // A second script holds just the release, because its frame number is known only after the
    // pausing frame has run.
    rt::InputScript r;
    r.release(world().frame() + 1, bx, by);
    run(1, &r);
    EXPECT_EQ(world().scene().name, "rm_Match");
    EXPECT_EQ(state().Paused, 1);
}

struct VerdictCase {
    int p1_score, p2_score, language;
    const char* shown;
};

// The expected texts come from the filled tables: "text77/0" is row 77 in language column 0. A win
// puts the team's name in that language before row 77, and a draw shows row 78 alone.
TEST_F(HudGame, ResultScreenNamesTheWinnerOrTheDraw) {
    const VerdictCase cases[] = {
        {10, 5, 0, "ARG en text77/0"}, {3, 12, 0, "AUS en text77/0"}, {7, 7, 0, "text78/0"},
        {0, 0, 2, "text78/2"},         {5, 0, 3, "ARG es text77/3"},
    };
    for (const VerdictCase& c : cases) {
        state().P1TeamID = 0;
        state().P2TeamID = 1;
        state().language = c.language;
        state().Tournament = game::Competition::QuickMatch;
        start("rm_Match", MatchState::PlayOn);
        state().P1TeamScore = c.p1_score;
        state().P2TeamScore = c.p2_score;
        // The same timer leads to either screen: when it fires with the match ended, the result
        // screen appears in place of the pause screen. Set to 5, it fires in the fifth frame.
        state().MatchState = MatchState::MatchEnded;
        hud()->timer[obj_HUD::kTimerPause] = 5;
        run(5);
        ASSERT_EQ(state().Paused, 1);
        draw();
        // Both sides' names, the score between them and the verdict.
        auto t = texts();
        const std::string lang = std::vector<std::string>{"en", "fr", "it", "es", "af"}[size_t(c.language)];
        // Exactly four texts also means that the score line of open play is not drawn as well.
        ASSERT_EQ(t.size(), 4u);
        EXPECT_EQ(t[0], "ARG " + lang);
        EXPECT_EQ(t[1], "AUS " + lang);
        EXPECT_EQ(t[2], std::to_string(c.p1_score) + " - " + std::to_string(c.p2_score));
        EXPECT_EQ(t[3], c.shown);
        EXPECT_EQ(sprite_drawn("spr_Restart"), nullptr) << "no pause buttons on the result screen";
        // And both flags, the first team's left of the second's.
        std::vector<const rt::RecordingRenderer::Call*> flags;
        for (const auto& call : renderer.calls)
            if (call.op == rt::RecordingRenderer::Op::Sprite && call.s.sprite == assets.sprite("spr_Flags"))
                flags.push_back(&call);
        ASSERT_EQ(flags.size(), 2u);
        // The flag's frame is the team's ID, here 0 and 1.
        EXPECT_EQ(flags[0]->s.frame, 0);
        EXPECT_EQ(flags[1]->s.frame, 1);
        EXPECT_LT(flags[0]->s.x, flags[1]->s.x);
    }
}

TEST_F(HudGame, TheResultCardFillsAPhonesShallowViewAndShowsAnInvitationSidesEmblem) {
    // At 844 x 390 the field's view is 1280 x 592, drawn two thirds of its size.
    state().P1TeamID = 3;
    // Team 19 is drawn from the sheet of emblems, with its ID as the frame, while team 3 uses the
    // sheet of flags. One card therefore covers both kinds of side.
    state().P2TeamID = 19;
    state().Tournament = game::Competition::QuickMatch;
    start("rm_Match", MatchState::PlayOn);
    // The height follows from the phone's shape: 1280 x 390 / 844 is about 591.5. It is set after
    // the start, which sets up the view from the scene's definition.
    world().view().w = 1280;
    world().view().h = 592;
    state().P1TeamScore = 21;
    state().P2TeamScore = 14;
    state().MatchState = MatchState::MatchEnded;
    hud()->timer[obj_HUD::kTimerPause] = 1;
    run(1);
    draw();
    const rt::RecordingRenderer::Call* score = nullptr;
    for (const auto& call : renderer.calls)
        if (call.op == rt::RecordingRenderer::Op::Text && call.t.text == "21 - 14") score = &call;
    ASSERT_NE(score, nullptr);
    // Turns the width in the view into screen pixels: the text's own width, times its scale, times
    // 844 / 1280, about 0.66. To pass 100 pixels the score must be over about 152 units wide in
    // the view.
    const float on_screen = float(renderer.text_width(score->t.font, "21 - 14")) * score->t.scale * 844.0f / 1280.0f;
    EXPECT_GT(on_screen, 100) << "the score reads across a phone's screen";
    const rt::RecordingRenderer::Call* flag = sprite_drawn("spr_Flags");
    const rt::RecordingRenderer::Call* emblem = sprite_drawn("spr_TeamBalls");
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(flag->s.frame, 3);
    EXPECT_EQ(emblem->s.frame, 19);
    // By the same conversion, the flag's xscale has to be above about 1.17 to pass.
    EXPECT_GT(flag->s.xscale * 104 * 844.0f / 1280.0f, 80) << "a flag as wide as a thumb";
}

// The pause timer fires in the 60th frame and the result timer takes over from there. After 209
// more frames the match scene must still stand, and the 210th leaves it: 210 / 60 is 3.5 s.
TEST_F(HudGame, EndedMatchPausesThenLeavesThreeAndAHalfSecondsLater) {
    state().Tournament = game::Competition::QuickMatch;
    state().rated = 1;
    start("rm_Match", MatchState::PlayOn);
    state().P1TeamScore = 5;
    state().MatchState = MatchState::MatchEnded;
    hud()->timer[obj_HUD::kTimerPause] = 60;
    run(60);
    ASSERT_EQ(state().Paused, 1);
    EXPECT_GT(hud()->timer[obj_HUD::kTimerResult], 200);
    // Buttons do nothing on the result screen.
    obj_HUD::Layout l = hud()->layout();
    rt::InputScript s;
    long f = world().frame() + 1;
    // Taps where the first pause button would be. If the result screen took the tap, the scene
    // would change or restart before its time.
    s.press(f, vx(l.button_x), vy(l.button_y[0]));
    s.release(f, vx(l.button_x), vy(l.button_y[0]));
    run(209, &s);
    EXPECT_EQ(world().scene().name, "rm_Match");
    run(1);
    EXPECT_EQ(world().scene().name, "rm_Teams") << "3.5 s after the pause";
    EXPECT_EQ(state().Paused, 0);
    EXPECT_FALSE(persistent->suspended);
    bool stopped = false;
    // Looks through the whole record of audio events, since other events may follow the stop.
    for (const auto& e : audio->events) stopped |= e.op == rt::RecordingAudio::Op::StopAll;
    EXPECT_TRUE(stopped) << "all sounds stop when the match scene ends";
}

TEST_F(HudGame, ScoreLineClockAndTackleCounterInOpenPlay) {
    state().P1TeamID = 3;
    state().P2TeamID = 9;
    start("rm_Match", MatchState::PlayOn);
    state().P1TeamScore = 12;
    state().P2TeamScore = 7;
    state().TackleCount = 4;
    world().view().x = 1500;
    world().view().y = 400;
    draw();
    auto t = texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], "ENG 12 - 7 NZL");
    const rt::View& v = world().view();
    // With the view at (1500, 400) the middle is x = 2140, so the centred line is expected at
    // 2120, and at y = 450. Fixed scene positions would fail once the camera moves.
    const double cx = v.x + v.w / 2, ty = v.y + 50;
    for (const auto& c : renderer.calls)
        if (c.op == rt::RecordingRenderer::Op::Text) {
            EXPECT_FLOAT_EQ(c.t.x, float(cx - 20));
            EXPECT_FLOAT_EQ(c.t.y, float(ty));
            EXPECT_EQ(c.t.halign, rt::HAlign::Center);
            EXPECT_EQ(c.t.outline, 4.0f);
            EXPECT_EQ(c.t.font, assets.font("fnt_Bebas"));
        }
    const auto* counter_img = sprite_drawn("spr_TackleCount");
    ASSERT_NE(counter_img, nullptr);
    EXPECT_EQ(counter_img->s.frame, 4);
    // The sixth tackle shows 6 for one second, then the count again.
    state().TackleCount = 0;
    // The flag outranks the count: TackleCount is already 0, yet the image shows frame 6 until the
    // timer clears the flag in its 60th frame.
    hud()->SixTackles = 1;
    hud()->timer[obj_HUD::kTimerSixTackles] = 60;
    draw();
    EXPECT_EQ(sprite_drawn("spr_TackleCount")->s.frame, 6);
    run(59);
    EXPECT_EQ(hud()->SixTackles, 1);
    run(1);
    EXPECT_EQ(hud()->SixTackles, 0);
    draw();
    EXPECT_EQ(sprite_drawn("spr_TackleCount")->s.frame, 0);
}

// Paused and LineBreak are set to 1 before each start and checked with no frame run in between, so
// the start of the scene itself has to clear them.
TEST_F(HudGame, SceneStartResetsPauseAndLineBreakAndReadsTeamsAndDrillTexts) {
    struct Case {
        int level;
        const char* task;
        const char* permissions;
    };
    // The kick-length drills fill their range in, with the language's decimal comma.
    const Case cases[] = {{0, "text79/1", "text11/1"},  {3, "text79/1", "text11/1"},  {4, "text19/1", "0,8-1,0 s"},
                          {5, "text20/1", "0,2-0,4 s"}, {7, "text22/1", "text134/1"}, {10, "text14/1", "text137/1"},
                          {12, "text79/1", "text27/1"}, {15, "text79/1", "text30/1"}, {16, "", ""}};
    // Replaces the French text of row 132 with a pattern that has two places to fill. Level 4 must
    // give "0,8-1,0 s" and level 5 "0,2-0,4 s", while level 7 takes a row of its own.
    state().menu_text.set(132, 1, "{0}-{1} s");
    for (const Case& c : cases) {
        state().Paused = 1;
        state().LineBreak = 1;
        state().Level = c.level;
        state().language = 1;
        state().P1TeamID = 12;
        state().P2TeamID = 20;
        start("rm_Practice", MatchState::StartChallenge);
        EXPECT_EQ(state().Paused, 0);
        EXPECT_EQ(state().LineBreak, 0);
        EXPECT_EQ(hud()->P1Abbr, "SAF");
        EXPECT_EQ(hud()->P2Abbr, "VAS");
        EXPECT_EQ(hud()->task, c.task) << c.level;
        EXPECT_EQ(hud()->permissions, c.permissions) << c.level;
        // The captions show in the drill scene; permissions only while it is set up.
        draw();
        auto t = texts();
        // Two texts are expected even for level 16, past the last drill, where both are empty
        // strings: they are still drawn.
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0], c.task);
        EXPECT_EQ(t[1], c.permissions);
        state().MatchState = MatchState::PlayOn;
        draw();
        // The task stays when play opens and the permissions go. The count can fall from two to
        // one because each draw starts a new list of calls.
        EXPECT_EQ(texts().size(), 1u);
    }
}

// The choice is made at the first draw, not at the start, so bg_Field is -1 until then. From there
// on it is kept, and a change of team has no effect.
TEST_F(HudGame, FieldBackgroundIsChosenOnceAndTiledFromTheOrigin) {
    state().P1TeamID = 2;
    state().P2TeamID = 8;
    start("rm_Match", MatchState::PlayOn);
    EXPECT_EQ(hud()->bg_Field, -1);
    draw();
    EXPECT_EQ(hud()->bg_Field, 12);
    state().P2TeamID = 0;  // later changes do not repaint the field mid-match
    draw();
    EXPECT_EQ(hud()->bg_Field, 12);
    bool tiled = false;
    for (const auto& c : renderer.calls)
        if (c.op == rt::RecordingRenderer::Op::Background)
            tiled |= c.id == assets.background("bg_12") && c.a == 0 && c.b == 0;
    // Holds with or without the image: if the assets have bg_12 it must be tiled from (0, 0), and
    // if they lack it no such call may appear.
    EXPECT_EQ(tiled, assets.background("bg_12") != rt::kNone);
}

// In a match the second team decides the field, while in practice and the tutorial the first does.
// The number is the team's ID plus 5, except that 7 and 8 change places: 7 gives 13 and 8 gives
// 12. IDs outside the table, such as -1, 21 or 99, give 4.
TEST(HudField, BackgroundByTeamAndScene) {
    struct Case {
        const char* scene;
        int p1, p2, bg;
    };
    const Case cases[] = {
        {"rm_Match", 5, 0, 5},     {"rm_Match", 0, 6, 11},  {"rm_Match", 0, 7, 13},    {"rm_Match", 0, 8, 12},
        {"rm_Match", 0, 9, 14},    {"rm_Match", 0, 15, 20}, {"rm_Match", 0, 16, 21},   {"rm_Match", 0, 20, 25},
        {"rm_Match", 0, 21, 4},    {"rm_Match", 0, -1, 4},  {"rm_Practice", 7, 1, 13}, {"rm_HowTo", 19, 2, 24},
        {"rm_Practice", 99, 1, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(match::field_background(c.scene, c.p1, c.p2), c.bg) << c.scene << " " << c.p1 << " " << c.p2;
}

TEST(HudDebugText, FourLinesOfMatchState) {
    game::GameState s;
    s.MatchState = MatchState::PlayOn;
    s.InPossession = 1;
    s.goal = 1;
    s.P1Action = Action::PassUp;
    s.P2Action = Action::Nil;
    EXPECT_EQ(match::obj_DebugText::text_for(s), "PlayOn#Ball Held#Attacking#P1: PassUp#P2: Nil");
    s.InPossession = 0;
    s.goal = -1;
    EXPECT_EQ(match::obj_DebugText::text_for(s), "PlayOn#Ball Loose#Defending#P1: PassUp#P2: Nil");
    s.goal = 0;
    EXPECT_EQ(match::obj_DebugText::text_for(s), "PlayOn#Ball Loose#???#P1: PassUp#P2: Nil");
}

}  // namespace
