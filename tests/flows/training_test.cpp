// training_test.cpp - the drill trainer's bounds and ways out, and the
// tutorial's lessons, run on the whole game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include "app/headless_app.h"
#include "controllers/controller.h"
#include "controllers/touch_device.h"
#include "match/ball.h"
#include "match/field.h"
#include "match/hud.h"
#include "players/rugby_player.h"
#include "players/timelines.h"
#include "runtime/headless.h"
#include "training/drills.h"
#include "training/guide.h"
#include "training/trainer.h"

namespace {

// Stands for the menu controller, which lives through every scene.
struct Persistent : rt::Entity {
    RT_KIND(Persistent, rt::Entity)
};

// Builds a whole game that starts in the given scene with Level preset. The fixed seed makes the
// random draws repeat from run to run, so a test that counts distinct draws gives the same answer
// each time.
std::unique_ptr<app::HeadlessApp> start_in(const char* scene, int level) {
    app::AppConfig cfg;
    cfg.seed = 9;
    cfg.start_scene = scene;
    // The lambda captures level by value, so the stored callback does not depend on this
    // function's parameter still being alive when it runs.
    cfg.after_startup = [level](game::Game& g) { g.state.Level = level; };
    return std::make_unique<app::HeadlessApp>(cfg);
}

// A press and release at a scene point, in the view of this instant.
void tap_at(rt::World& w, double sx, double sy) {
    // The input takes view coordinates, so the view's corner is subtracted: with the view at x
    // 200, a button at scene x 500 is pressed at 300. The view can move, so callers work out the
    // point just before the tap, and they must step the game afterwards for the tap to be acted
    // on.
    const float vx = float(sx - w.view().x), vy = float(sy - w.view().y);
    w.input.press(vx, vy);
    w.input.release(vx, vy);
}

// --- the trainer ---------------------------------------------------------------------

TEST(Trainer, ThePanelsLineSaysWhyInThePlayersLanguage) {
    using game::Action;
    using training::Why;
    // One verdict and the exact line it must give. A held of -1 marks a result with no timed press
    // behind it, and forbidden matters in the NotAllowed rows.
    struct Case {
        int level;
        int language;
        int success;
        Why why;
        Action forbidden;
        double held;
        const char* line;
    };
    // The rows cover plain reasons, reasons that name the forbidden action, and kick times. The
    // time is rounded to two decimals and follows the language's decimal sign: 0.617 in language 4
    // reads "0,62". Different actions may share a word, as PassDown gives just "Pase".
    const Case cases[] = {
        {0, 0, 0, Why::Tackled, Action::Nil, -1, "Tackled"},
        {0, 1, 0, Why::Tackled, Action::Nil, -1, "Plaqu\u00e9"},
        {1, 0, 0, Why::NotAllowed, Action::Kick, -1, "Not allowed here: Kick"},
        {12, 3, 0, Why::NotAllowed, Action::PassDown, -1, "No permitido aqu\u00ed: Pase"},
        {9, 0, 0, Why::NotAllowed, Action::ChargeBack, -1, "Not allowed here: Tackle"},
        {4, 0, 0, Why::KickTooShort, Action::Nil, 0.5, "Too short: held 0.50 s (aim 0.8-1.0 s)"},
        {5, 4, 0, Why::KickTooLong, Action::Nil, 0.617, "Te lank: 0,62 s gehou (mik 0,2-0,4 s)"},
        {6, 0, 0, Why::HitPost, Action::Nil, -1, "Hit the post"},
        {11, 2, 0, Why::DropGoalConceded, Action::Nil, -1, "Hanno segnato un drop"},
        {4, 0, 1, Why::None, Action::Nil, 0.9, "Held 0.90 s"},
    };
    for (const Case& c : cases) {
        auto h = start_in("rm_Practice", c.level);
        h->state().language = c.language;
        training::obj_Trainer* t = training::trainer_of(h->world());
        ASSERT_NE(t, nullptr);
        // The verdict is written straight into the trainer and the line read without a step, so
        // neither play nor judge() can change it in between. Success and Failure are kept as
        // complements.
        t->Success = c.success;
        t->Failure = 1 - c.success;
        t->why = c.why;
        t->forbidden = c.forbidden;
        t->held = c.held;
        EXPECT_EQ(t->result_line(), c.line) << "drill " << c.level;
    }
    // A drill passed without a press to judge says how long it took from the whistle.
    auto h = start_in("rm_Practice", 12);
    training::obj_Trainer* t = training::trainer_of(h->world());
    // 90 steps use up the opening pause and 150 more are played. With the result 150 frames after
    // opened_at, at 60 frames a second, the line must say 150 / 60 = 2.5 s; counting from the
    // scene's start would give 4.0 s.
    h->steps(90 + 150);
    t->Success = 1;
    t->result_at = t->opened_at + 150;
    EXPECT_EQ(t->result_line(), "Done in 2.5 s");
}

TEST(Trainer, OpensPlayInTheDrillsStateAfterThePauseWithTheLongWhistle) {
    using MS = game::MatchState;
    struct Case {
        int level;
        MS state;
    };
    const Case cases[] = {
        {0, MS::PlayOn}, {6, MS::Conversion}, {7, MS::TackleReset}, {12, MS::PlayOn}, {15, MS::TackleReset}};
    for (const Case& c : cases) {
        auto h = start_in("rm_Practice", c.level);
        // 89 steps stop one frame short of the opening, so the single step below pins the change
        // of state, the input and the whistle to exactly the 90th frame.
        h->steps(89);
        EXPECT_EQ(h->state().MatchState, MS::StartChallenge) << c.level;
        EXPECT_EQ(h->world().first<controllers::obj_P1TouchDevice>()->InputReady, 0);
        h->steps(1);
        EXPECT_EQ(h->state().MatchState, c.state) << c.level;
        EXPECT_EQ(h->world().first<controllers::obj_P1TouchDevice>()->InputReady, 1);
        // Compares the whole list of sounds started in this frame, so a second sound beginning
        // together with the whistle fails the test too.
        EXPECT_EQ(h->audio.started_in(h->world().frame()), std::vector<std::string>{"snd_whistle_long"});
    }
}

TEST(Trainer, DepthBoundsHoldInEveryStateAndTheXRangeOnlyInPlay) {
    // Drill 0: xMin 5 sp, depth 5 sp to 8 sp; its own rules leave
    // "CatchPositions" alone.
    using MS = game::MatchState;
    struct Case {
        MS state;
        double x, y;
        int failure;
    };
    // The y values depend on the field's spacing: 450 must fall short of 5 spacings and 850 go
    // past 8, which holds for a spacing between 90 and 106.25 pixels. A change of spacing means
    // choosing new points.
    const Case cases[] = {
        {MS::PlayOn, 900, 700, 0},         {MS::PlayOn, 450, 700, 1},  // behind xMin in play
        {MS::CatchPositions, 450, 700, 0},                             // behind xMin with the ball in the air
        {MS::CatchPositions, 900, 850, 1},                             // out of the depth band in the air
        {MS::PlayOn, 900, 450, 1},
    };
    for (const Case& c : cases) {
        auto h = start_in("rm_Practice", 0);
        // One step past the opening on frame 90, so the opening has already set its own MatchState
        // and cannot overwrite the one written below.
        h->steps(91);
        training::obj_Trainer* t = training::trainer_of(h->world());
        match::obj_Ball* b = match::ball_of(h->world());
        ASSERT_TRUE(t && b);
        h->state().MatchState = c.state;
        h->state().InPossession = 0;
        // Position and target are set together, so the verdict is the same whether a bound is
        // tested on where the ball is or on where it is going.
        b->x = b->TargetX = c.x;
        b->y = b->TargetY = c.y;
        // judge() is called directly instead of through a step, so the ball, the state and the
        // players stay exactly as placed until the verdict.
        t->judge();
        EXPECT_EQ(t->Failure, c.failure) << c.state << " " << c.x << "," << c.y;
        EXPECT_EQ(t->Success, 0);
    }
}

TEST(Trainer, TheFirstResultStandsThroughTheSecondThatFollows) {
    // Drill 12: a try passes it, any state but open play and the try fails it.
    using MS = game::MatchState;
    struct Case {
        MS first, then;
        int success;
    };
    const Case cases[] = {{MS::Try, MS::Out, 1}, {MS::Out, MS::Try, 0}, {MS::TackleReset, MS::Try, 0}};
    for (const Case& c : cases) {
        auto h = start_in("rm_Practice", 12);
        h->steps(91);
        training::obj_Trainer* t = training::trainer_of(h->world());
        h->state().MatchState = c.first;
        t->judge();
        // The sum being 1 means that exactly one of the two flags is set, so there is a standing
        // result for the second state to try to overturn.
        ASSERT_EQ(t->Success + t->Failure, 1);
        // No frame passes from here on, so the timer cannot count down by itself. It can differ
        // later only if a repeated judge() starts it again, which would keep putting off the
        // result panel.
        const int left = t->timer[training::obj_Trainer::kTimerPause];
        h->state().MatchState = c.then;
        for (int i = 0; i < 10; ++i) t->judge();
        EXPECT_EQ(t->Success, c.success) << c.first << " then " << c.then;
        EXPECT_EQ(t->Failure, 1 - c.success) << c.first << " then " << c.then;
        EXPECT_EQ(t->timer[training::obj_Trainer::kTimerPause], left);  // not started again
    }
}

TEST(Trainer, DrillElevensKickerPlansNoSecondKickWhileHisWindUpIsPending) {
    auto h = start_in("rm_Practice", 11);
    training::obj_Trainer* t = training::trainer_of(h->world());
    // Steps until the kicker's wind-up begins, giving up after 400 frames; the assertion below
    // then reports a wind-up that never came.
    for (int i = 0; i < 400 && h->state().P2Action != game::Action::Kicking; ++i) h->steps(1);
    ASSERT_EQ(h->state().P2Action, game::Action::Kicking);
    // Both timers are read in the frame where the wind-up is first seen, as the base for the
    // countdown checks.
    const int send = t->timer[training::obj_Trainer::kTimerSend], kick = t->timer[training::obj_Trainer::kTimerKick];
    ASSERT_GT(kick, 0);
    h->steps(5);
    // A timer loses one a frame, so after 5 steps it must be exactly 5 lower. A kick planned again
    // in the meantime would have set it anew and broken the difference.
    EXPECT_EQ(t->timer[training::obj_Trainer::kTimerKick], kick - 5);  // not planned again
    // With 5 frames or fewer left the send timer runs out during the steps, and what it holds
    // afterwards is not a plain countdown, so it is compared only when it had more.
    if (send > 5) {
        EXPECT_EQ(t->timer[training::obj_Trainer::kTimerSend], send - 5);
    }
}

TEST(Trainer, TheConversionAndTheDropGoalDrawTheirBallAnewAtEveryRestart) {
    for (int level : {6, 7}) {
        auto h = start_in("rm_Practice", level);
        rt::World& w = h->world();
        std::set<std::pair<double, double>> places;
        // Sixteen starts in one running game. The restart at the end of the body is followed by
        // the two steps at the top of the next round, so the ball is read in a scene that has
        // begun.
        for (int start = 0; start < 16; ++start) {
            h->steps(2);
            const match::obj_Ball* b = match::ball_of(w);
            const double sp = h->state().spacing, depth = b->y / sp;
            // The 22 is looked up at the ball's own y, so the distance is measured along the
            // ball's lane and stays right if the line's x differs with depth.
            const double from_22 = (b->x - match::field_point(w, match::FieldLine::x22R, b->y)) / sp;
            places.insert({b->x, b->y});
            // Drill 6: on the 22 at an even depth of 2 to 12 spacings (the
            // top lanes' draws all go to 2). Drill 7: lanes 1 to 6, up to 4
            // spacings either side of the 22.
            EXPECT_EQ(depth, std::round(depth)) << level;
            EXPECT_GE(depth, 2) << level;
            EXPECT_LE(depth, 12) << level;
            if (level == 6) {
                EXPECT_NEAR(from_22, 0, 0.01);  // to the pixel
            } else {
                // Lanes lie two spacings apart, so lanes 1 to 6 give depths 2, 4, 6, 8, 10 and 12;
                // an odd depth would put the ball between lanes.
                EXPECT_EQ(int(depth) % 2, 0);
                EXPECT_LE(std::fabs(from_22), 4);
            }
            w.restart_scene();
        }
        // A ball drawn once and then kept would leave a single place in the set. Five distinct
        // places among sixteen starts show fresh draws while leaving room for repeats.
        EXPECT_GE(places.size(), 5u) << "drill " << level;
    }
}

TEST(Trainer, AForbiddenActionFailsAndAnAllowedOneDoesNot) {
    struct Case {
        int level;
        game::Action action;
        int failure;
    };
    // What is forbidden depends on the drill: Kick passes in drill 4 and fails in drill 15.
    // Standing in drill 9 and Sidestep in 12 and 15 show that not every action counts as a breach.
    const Case cases[] = {
        {4, game::Action::Kicking, 0},   {4, game::Action::Kick, 0},     {4, game::Action::DropKick, 1},
        {4, game::Action::PassDown, 1},  {9, game::Action::Standing, 0}, {9, game::Action::ChargeBack, 1},
        {12, game::Action::Sidestep, 0}, {12, game::Action::PassUp, 1},  {15, game::Action::Sidestep, 0},
        {15, game::Action::Kick, 1},
    };
    for (const Case& c : cases) {
        auto h = start_in("rm_Practice", c.level);
        h->steps(91);
        training::obj_Trainer* t = training::trainer_of(h->world());
        // The action is written and judged without a step between, so no controller can replace it
        // before judge() reads it.
        h->state().P1Action = c.action;
        t->judge();
        EXPECT_EQ(t->Failure, c.failure) << "drill " << c.level << " " << c.action;
    }
}

struct WayOut {
    int level;
    int verdict;  // 1 success, -1 failure, 0 the overlay's own pause
    int control;  // trainer control, or the overlay's button
    const char* scene;
    int level_after;
};

TEST(Trainer, EveryWayOutOfADrillLeavesNothingFrozen) {
    using C = training::obj_Trainer::Control;
    using B = match::obj_HUD::Button;
    // The middle control depends on the verdict: after a success it goes to the next drill, after
    // a failure to the lesson with the drill's number. Drill 15 has no next drill, so it goes to
    // rm_ChallengeMatches and Level returns to 0. Menu leads to a different scene by drill, such
    // as rm_Defending for 9 and rm_Kicking for 6, and keeps Level.
    const WayOut cases[] = {
        {4, 1, int(C::Restart), "rm_Practice", 4},    {4, -1, int(C::Restart), "rm_Practice", 4},
        {4, 1, int(C::NextOrHelp), "rm_Practice", 5}, {15, 1, int(C::NextOrHelp), "rm_ChallengeMatches", 0},
        {5, -1, int(C::NextOrHelp), "rm_HowTo", 5},   {9, 1, int(C::Menu), "rm_Defending", 9},
        {13, -1, int(C::Menu), "rm_Attacking", 13},   {2, 0, int(B::Restart), "rm_Practice", 2},
        {6, 0, int(B::Menu), "rm_Kicking", 6},        {10, 0, int(B::Help), "rm_HowTo", 10},
        {14, 0, int(B::Resume), "rm_Practice", 14},   {14, -1, int(C::NextOrHelp), "rm_HowTo", 14},
    };
    for (const WayOut& c : cases) {
        auto h = start_in("rm_Practice", c.level);
        rt::World& w = h->world();
        Persistent* keep = w.create<Persistent>(0, 0);
        // Surviving the scene change is what makes this entity useful here: pausing suspends it,
        // and since it is not created afresh in the next scene, a way out that forgets to resume
        // would leave it suspended for good.
        keep->persistent = true;
        h->steps(100);
        training::obj_Trainer* t = training::trainer_of(w);
        match::obj_HUD* hud = match::hud_of(w);
        double x = 0, y = 0;
        if (c.verdict != 0) {
            (c.verdict > 0 ? t->Success : t->Failure) = 1;
            // A timer set to 1 fires on the next step, which brings up the panel without waiting
            // out the pause after a result.
            t->timer[training::obj_Trainer::kTimerPause] = 1;
            h->steps(2);
            ASSERT_TRUE(t->panel);
            // While the trainer's panel is up the overlay is suspended, so the two cannot both
            // answer the same tap.
            ASSERT_TRUE(hud->suspended);
            auto l = t->layout();
            x = l.control_x;
            // control is a plain int because it indexes one of two arrays: the trainer's controls
            // here, the overlay's buttons in the other branch. The verdict decides which enum it
            // came from.
            y = l.control_y[c.control];
        } else {
            hud->timer[match::obj_HUD::kTimerPause] = 1;
            h->steps(2);
            auto l = hud->layout();
            x = l.button_x;
            y = l.button_y[c.control];
        }
        ASSERT_EQ(h->state().Paused, 1);
        // Confirms that the pause really reached the persistent entity; without this, the check
        // after the tap could pass with nothing ever having been frozen.
        ASSERT_TRUE(keep->suspended);
        tap_at(w, x, y);
        h->steps(2);  // resuming takes the overlay's timer one frame more
        EXPECT_EQ(w.scene().name, c.scene) << "drill " << c.level << " control " << c.control;
        EXPECT_EQ(h->state().Level, c.level_after) << "drill " << c.level;
        EXPECT_EQ(h->state().Paused, 0);
        EXPECT_FALSE(keep->suspended) << "drill " << c.level << " control " << c.control;
        // Both conditions are needed, because a trainer control may have the same number as the
        // overlay's Resume button.
        if (c.control == int(B::Resume) && c.verdict == 0) {
            EXPECT_FALSE(t->suspended);  // the same drill plays on
            // The same pointer shows that the scene went on and was not rebuilt with a new
            // trainer.
            EXPECT_EQ(training::trainer_of(w), t);
        }
        if (w.scene().name == std::string("rm_HowTo")) {
            training::obj_Guide* g = training::guide_of(w);
            ASSERT_TRUE(g);
            // Help opens the lesson numbered like the drill; past the last
            // lesson, the empty scene with its caption.
            const char* lesson = c.level == 5 ? "tlg_placed_kick" : c.level == 10 ? "tlg_blitz_tackle" : "tlg_idle";
            EXPECT_EQ(g->demonstration_name(), lesson);
            if (c.level == 14) {
                // Two more seconds of play, in which a lesson past the last one must neither move
                // on nor leave, but keep its caption.
                h->steps(120);
                EXPECT_EQ(w.scene().name, std::string("rm_HowTo"));
                EXPECT_EQ(w.first<training::obj_GuideHUD>()->ActionText, h->state().text(45));
                EXPECT_EQ(w.first<training::obj_GuideHUD>()->InputText, "");
            }
        }
    }
}

// Puts the two pauses in competition. The overlay must win, the trainer must keep the rest of its
// second, and its panel must follow once the overlay is closed.
TEST(Trainer, TheOverlaysPauseInTheSecondAfterAResultHoldsThePanelBackUntilResumed) {
    // The clock pressed while the result's second runs, its pause landing
    // early in that second or on the very frame the trainer's would.
    for (int lead : {50, 0}) {
        SCOPED_TRACE(lead);
        auto h = start_in("rm_Practice", 4);
        rt::World& w = h->world();
        h->steps(100);
        training::obj_Trainer* t = training::trainer_of(w);
        match::obj_HUD* hud = match::hud_of(w);
        t->Success = 1;
        t->timer[training::obj_Trainer::kTimerPause] = 60;
        // With lead 50 the overlay's timer is 10, so it fires with 50 frames of the trainer's 60
        // still to run. With lead 0 both timers are 60 and fall due in the same frame.
        hud->timer[match::obj_HUD::kTimerPause] = 60 - lead;
        h->steps(60 - lead);
        // The overlay's own pause screen, the trainer held with its second.
        ASSERT_EQ(h->state().Paused, 1);
        EXPECT_FALSE(hud->suspended);
        EXPECT_TRUE(t->suspended);
        EXPECT_FALSE(t->panel);
        // At lead 0 the trainer's timer is already due, so any of these 30 paused frames would
        // bring up its panel if it were not really held.
        h->steps(30);
        EXPECT_FALSE(t->panel);
        auto l = hud->layout();
        tap_at(w, l.button_x, l.button_y[int(match::obj_HUD::Button::Resume)]);
        h->steps(2);
        // At lead 0 nothing is left of the second, so the trainer's panel may pause the game again
        // as soon as it is resumed. An unpaused state can be expected only at lead 50.
        if (lead > 0) {
            EXPECT_EQ(h->state().Paused, 0);
        }
        // The frames the trainer still had, plus one: 51 steps for lead 50, 1 step for lead 0.
        h->steps(lead + 1);
        // The rest of the second played, the trainer's panel stands.
        ASSERT_TRUE(t->panel);
        EXPECT_EQ(h->state().Paused, 1);
        EXPECT_TRUE(hud->suspended);
        auto tl = t->layout();
        tap_at(w, tl.control_x, tl.control_y[int(training::obj_Trainer::Control::NextOrHelp)]);
        h->steps(2);
        EXPECT_EQ(h->state().Level, 5);
        EXPECT_EQ(h->state().Paused, 0);
        EXPECT_NE(training::trainer_of(w), nullptr);
        // The next drill must begin with a fresh trainer; a Success carried over would count it as
        // passed before it was played.
        EXPECT_EQ(training::trainer_of(w)->Success, 0);
    }
}

TEST(Trainer, TheSuccessPanelOffersNextAndTheThumbsUpTheFailurePanelHelp) {
    for (int verdict : {1, -1}) {
        auto h = start_in("rm_Practice", 3);
        h->steps(100);
        training::obj_Trainer* t = training::trainer_of(h->world());
        (verdict > 0 ? t->Success : t->Failure) = 1;
        t->timer[training::obj_Trainer::kTimerPause] = 1;
        h->steps(2);
        rt::RecordingRenderer r;
        h->world().render(r);
        std::set<std::string> sprites, texts;
        // Collects what was drawn as names and strings. Both are sets, so the counts below are 0
        // or 1 however often something was drawn.
        for (const auto& c : r.calls) {
            if (c.op == rt::RecordingRenderer::Op::Sprite) sprites.insert(h->assets.sprite_def(c.s.sprite)->name);
            if (c.op == rt::RecordingRenderer::Op::Text) texts.insert(c.t.text);
        }
        EXPECT_TRUE(sprites.count("spr_Restart"));
        EXPECT_TRUE(sprites.count("spr_GoToMenu"));
        EXPECT_EQ(sprites.count("spr_Right"), verdict > 0 ? 1u : 0u);
        EXPECT_EQ(sprites.count("spr_Help"), verdict > 0 ? 0u : 1u);
        EXPECT_EQ(sprites.count("spr_GuideHand"), verdict > 0 ? 1u : 0u);
        const game::GameState& s = h->state();
        EXPECT_TRUE(texts.count(s.text(72)));
        // Texts 72 and 74 stand on both panels, while the text checked here tells them apart: 41
        // after a success, 5 after a failure.
        EXPECT_TRUE(texts.count(s.text(verdict > 0 ? 41 : 5)));
        EXPECT_TRUE(texts.count(s.text(74)));
    }
}

TEST(Trainer, AChaserChargingFromTheStartRunsAtTheBallOncePlayOpens) {
    auto h = start_in("rm_Practice", 5);
    auto* chaser = h->world().first<players::obj_P2RugbyPlayer>();
    ASSERT_TRUE(chaser);
    const double from = chaser->x;
    h->steps(89);
    EXPECT_EQ(chaser->x, from);  // the opening pause holds everyone
    h->steps(30);
    EXPECT_EQ(chaser->Charge, 1);
    // The chaser runs towards lower x. Rspeed is in pixels a second, so 30 * Rspeed / 60 is the
    // ground covered in 30 frames at that speed: 150 pixels for an Rspeed of 300. Part of the 30
    // steps still belongs to the opening pause, so getting past that mark needs a higher speed.
    EXPECT_LT(chaser->x, from - 30 * chaser->Rspeed / 60);  // faster than a run
}

// --- the tutorial -----------------------------------------------------------------

TEST(Tutorial, FromTheModeScreenPlaysEveryLessonWithoutATapAndReturns) {
    auto h = start_in("rm_HowTo", 0);
    rt::World& w = h->world();
    std::set<int> seen;
    // The limit of 60 * 60 frames is one minute of play; a lesson that never moves on ends the
    // loop there and fails the checks below.
    for (long i = 0; i < 60 * 60 && w.scene().name == std::string("rm_HowTo"); ++i) {
        // Recorded before the step, so that lesson 0 is in the set even if it were to last a
        // single frame.
        seen.insert(h->state().Level);
        h->steps(1);
    }
    EXPECT_EQ(w.scene().name, std::string("rm_Modes"));
    // The last lesson leaves for rm_Modes without raising Level, so 13 and not 14 stands at the
    // end.
    EXPECT_EQ(h->state().Level, 13);
    std::set<int> all;
    for (int l = 0; l <= 13; ++l) all.insert(l);
    EXPECT_EQ(seen, all);
}

// What shows that a lesson's move really happened on the field.
struct LessonMove {
    // happened is asked in every frame until it has once been true; shows is the wording used when
    // it never was.
    int level;
    const char* shows;
    std::function<bool(app::HeadlessApp&)> happened;
};

// Gives null while nobody holds the ball, as during a pass or a kick, so the predicates below test
// the result before using it.
players::par_RugbyPlayer* carrier(app::HeadlessApp& h) { return players::ball_carrier(h.world()); }

TEST(Tutorial, EachLessonsMovePlaysOutOnTheField) {
    // Takes the first P1 player as the passer and waits for a teammate to hold the ball. A lesson
    // that began with the ball in another player's hands would satisfy this at once and prove
    // nothing.
    auto caught_by_other = [](app::HeadlessApp& h) {
        auto* c = carrier(h);
        auto* first = h.world().first<players::obj_P1RugbyPlayer>();
        return c && c->team() == 1 && first && !first->HasBall && c != first;
    };
    // Returns a predicate that keeps its own copy of the wanted state, so it stays valid in the
    // table after this call has ended.
    auto state_is = [](game::MatchState s) { return [s](app::HeadlessApp& h) { return h.state().MatchState == s; }; };
    auto carrier_runs = [](int anim) {
        return [anim](app::HeadlessApp& h) {
            auto* c = carrier(h);
            return c && c->running == anim;
        };
    };
    auto tackled = [](app::HeadlessApp& h) { return h.state().TackleCount == 1; };
    // Lesson 13 has no row: it ends by leaving the scene with Level unchanged, so the check for
    // level + 1 at the end of the loop could not hold for it.
    const LessonMove moves[] = {
        {0, "the pass down is caught", caught_by_other},
        {1, "the skip pass is caught", caught_by_other},
        {2, "the pass back is caught", caught_by_other},
        {3, "the up and under flies", state_is(game::MatchState::CatchPositions)},
        {4, "the distance kick flies", state_is(game::MatchState::CatchPositions)},
        {5, "the conversion is kicked", state_is(game::MatchState::ConversionAttempt)},
        {6, "the drop goal goes over", state_is(game::MatchState::DropGoal)},
        {7, "the hand-off breaks the tackle", carrier_runs(players::kAnimHandOff)},
        {8, "the sidestep beats the defender", carrier_runs(players::kAnimSidestep)},
        {9, "the charge knocks the ball on", state_is(game::MatchState::KnockOn)},
        {10, "the blitz knocks the ball on", state_is(game::MatchState::KnockOn)},
        {11, "the standing tackle is made", tackled},
        {12, "the shoulder tackle is made", tackled},
    };
    for (const LessonMove& m : moves) {
        auto h = start_in("rm_HowTo", m.level);
        bool seen = false;
        for (int i = 0; i < 600 && h->state().Level == m.level; ++i) {
            // Latches the first sighting, since the move may show for a few frames only and be
            // over before the lesson ends. The field is looked at before the step, so the frame in
            // which Level changes is not credited to this lesson.
            seen = seen || m.happened(*h);
            h->steps(1);
        }
        EXPECT_TRUE(seen) << "lesson " << m.level << ": " << m.shows;
        // Catches a lesson that showed its move but was still running after 600 frames, which is
        // 10 seconds.
        EXPECT_EQ(h->state().Level, m.level + 1) << "lesson " << m.level << " went on";
    }
}

TEST(Tutorial, KicksAreSentWhilePressingAndTapsAndSwipesWhenTheHandLifts) {
    struct Case {
        int level;
        game::Action action;
        int picture;
    };
    // Picture 2 is the pressing hand. Lessons 3 and 4 show both halves of a kick: Kicking is sent
    // with the hand down, Kick once it has lifted to picture 1.
    const Case cases[] = {
        {0, game::Action::PassDown, 0}, {1, game::Action::SkipPassDown, 0}, {2, game::Action::PassBack, 0},
        {3, game::Action::Kicking, 2},  {3, game::Action::Kick, 1},         {4, game::Action::Kicking, 2},
        {4, game::Action::Kick, 1},     {5, game::Action::PlacedKick, 2},   {7, game::Action::HandOff, 1},
        {8, game::Action::Sidestep, 1},
    };
    for (const Case& c : cases) {
        auto h = start_in("rm_HowTo", c.level);
        // Clears the action so that a match in the loop must have been sent while the lesson was
        // running.
        h->state().P1Action = game::Action::Nil;
        // Stays -1 if the action is never sent, which differs from every picture in the table and
        // so fails the check.
        int picture = -1;
        for (int i = 0; i < 600 && h->state().Level == c.level && picture < 0; ++i) {
            h->steps(1);
            // The picture is taken in the first frame that shows the action; the loop then stops,
            // so later frames cannot replace it. The cast drops any fraction of the animation
            // frame.
            if (h->state().P1Action == c.action) picture = int(training::guide_of(h->world())->frame);
        }
        EXPECT_EQ(picture, c.picture) << "lesson " << c.level << " " << c.action;
    }
}

TEST(Tutorial, TheHandGlidesAt800PixelsASecondAndTheTrailLivesOnlyWhilePressing) {
    auto h = start_in("rm_HowTo", 2);  // a swipe back of 400 pixels
    training::obj_Guide* g = training::guide_of(h->world());
    while (g->DrawTrail == 0) h->steps(1);
    // The swipe set its target 400 pixels back and took its first step.
    const double to = g->TargetX, from = to + 400, step = 800.0 / 60;
    EXPECT_EQ(int(g->frame), 2);
    EXPECT_NEAR(from - g->x, step, 1e-6);
    h->steps(14);
    // 15 steps of 800 / 60 pixels make 200, half of the swipe, which shows an even speed and not
    // one that eases in.
    EXPECT_NEAR(from - g->x, 15 * step, 1e-6);
    EXPECT_GT(g->trail.size(), 10);
    // 35 steps in all would carry the hand about 467 pixels, while the swipe is 400 and ends after
    // 30. The extra steps test that it stops on the target.
    h->steps(20);
    EXPECT_DOUBLE_EQ(g->x, to);  // lands exactly, never past
    while (int(g->frame) == 2) h->steps(1);
    EXPECT_EQ(g->DrawTrail, 0);
    EXPECT_EQ(g->trail.size(), 0);
}

TEST(Tutorial, TheHandItsTouchAndItsTrailAreDrawnOverTheCaptions) {
    auto h = start_in("rm_HowTo", 2);  // mid-swipe 15 frames into the glide
    h->steps(56);
    ASSERT_EQ(int(training::guide_of(h->world())->frame), 2);
    rt::RecordingRenderer r;
    h->world().render(r);
    using Op = rt::RecordingRenderer::Op;
    // Each index is overwritten by later calls of its kind and so ends at the last one. Being
    // above caption therefore means being drawn over every caption, and since caption is at least
    // 0, it also means that the thing was drawn at all.
    long band = -1, caption = -1, touch = -1, trail = -1, hand = -1;
    for (size_t i = 0; i < r.calls.size(); ++i) {
        const auto& c = r.calls[i];
        if (c.op == Op::Rect) band = long(i);
        if (c.op == Op::Text) caption = long(i);
        if (c.op == Op::Ellipse) touch = long(i);
        if (c.op == Op::Trail) trail = long(i);
        if (c.op == Op::Sprite && h->assets.sprite_def(c.s.sprite)->name == "spr_GuideHand") hand = long(i);
    }
    ASSERT_GE(band, 0);
    ASSERT_GE(caption, 0);
    EXPECT_GT(touch, caption);
    EXPECT_GT(trail, caption);
    EXPECT_GT(hand, trail);
    EXPECT_EQ(hand, long(r.calls.size()) - 1);  // the last thing drawn
}

TEST(Tutorial, EachLessonAndDrillShowsItsOwnTeamsField) {
    // Team 11 -> field 16, team 7 -> 13, team 13 -> 18, team 8 -> 12.
    struct Case {
        const char* scene;
        int level;
        const char* field;
    };
    const Case cases[] = {{"rm_HowTo", 0, "bg_16"},
                          {"rm_HowTo", 4, "bg_13"},
                          {"rm_HowTo", 9, "bg_18"},
                          {"rm_Practice", 4, "bg_13"},
                          {"rm_Practice", 5, "bg_12"}};
    for (const Case& c : cases) {
        auto h = start_in(c.scene, c.level);
        h->steps(3);
        rt::RecordingRenderer r;
        h->world().render(r);
        const rt::BackgroundId want = h->assets.background(c.field);
        // An unknown name must fail here, before the count below is made against an id that stands
        // for nothing.
        ASSERT_NE(want, rt::kNone) << c.field;
        // The wanted background adds 1 and any other takes away 100, so one sum checks both: the
        // right field drawn once gives 1, drawn twice 2, and together with one other field -99.
        int drawn = 0;
        for (const auto& call : r.calls)
            if (call.op == rt::RecordingRenderer::Op::Background) drawn += call.id == want ? 1 : -100;
        EXPECT_EQ(drawn, 1) << c.scene << " " << c.level;
    }
}

TEST(Tutorial, AReleaseAnywhereLeavesAndLessonsPastTheLastWaitForIt) {
    for (int level : {4, 14}) {
        auto h = start_in("rm_HowTo", level);
        rt::World& w = h->world();
        // Lesson 14 gets 900 frames, 15 seconds, to show that it does not leave by itself; lesson
        // 4 gets 40, so that the release comes while it is still playing.
        h->steps(level == 14 ? 900 : 40);
        ASSERT_EQ(w.scene().name, std::string("rm_HowTo"));
        EXPECT_EQ(h->state().Level, level);
        if (level == 14) {
            training::obj_GuideHUD* hud = w.first<training::obj_GuideHUD>();
            EXPECT_EQ(hud->ActionText, h->state().text(45));
            EXPECT_EQ(hud->InputText, "");
        }
        w.input.press(300, 300);
        w.input.release(300, 300);
        h->steps(1);
        EXPECT_EQ(w.scene().name, std::string("rm_Modes")) << "lesson " << level;
    }
}

TEST(Tutorial, CaptionsComeFromTheLessonTableInTheCurrentLanguage) {
    auto h = start_in("rm_HowTo", 0);
    game::GameState& s = h->state();
    // Both sides of each check look up their text in the language set here, so what is tested is
    // which entries a lesson uses: lesson 9 joins two with a space, 13 has no input text, and
    // numbers past the last lesson fall back to 45.
    for (int lang = 0; lang < 5; ++lang) {
        s.language = lang;
        EXPECT_EQ(training::lesson_action_text(s, 9), s.text(60) + " " + s.text(63));
        EXPECT_EQ(training::lesson_input_text(s, 9), s.text(68));
        EXPECT_EQ(training::lesson_action_text(s, 0), s.text(11));
        EXPECT_EQ(training::lesson_input_text(s, 13), "");
        EXPECT_EQ(training::lesson_action_text(s, 15), s.text(45));
    }
}

TEST(Tutorial, HelpFromAMatchsPauseScreenOpensTheLessonOfTheRound) {
    // Level is the round in rm_Match and the lesson in rm_HowTo. Help leaves the number as it is,
    // so round 3 opens lesson 3.
    auto h = start_in("rm_Match", 3);
    rt::World& w = h->world();
    h->steps(120);
    match::obj_HUD* hud = match::hud_of(w);
    hud->timer[match::obj_HUD::kTimerPause] = 1;
    h->steps(2);
    ASSERT_EQ(h->state().Paused, 1);
    auto l = hud->layout();
    tap_at(w, l.button_x, l.button_y[int(match::obj_HUD::Button::Help)]);
    h->steps(1);
    ASSERT_EQ(w.scene().name, std::string("rm_HowTo"));
    EXPECT_EQ(h->state().Paused, 0);
    EXPECT_EQ(h->state().Level, 3);
    training::obj_Guide* g = training::guide_of(w);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->demonstration_name(), "tlg_up_and_under");
    h->steps(120);
    EXPECT_EQ(h->state().MatchState, game::MatchState::CatchPositions);  // the kick is in the air
}

TEST(Tutorial, ThePassBackLessonDrawsItsLaneAtEveryStart) {
    // Lanes 5 and 6 of team 1: depth 10 or 12 spacings, drawn afresh each
    // time the lesson starts.
    auto h = start_in("rm_HowTo", 2);
    std::set<double> depths;
    for (int start = 0; start < 12; ++start) {
        h->steps(2);
        // Depths go into the set as exact doubles, so the ball's y has to be an exact multiple of
        // the spacing for the comparison with 10 and 12 to hold.
        depths.insert(match::ball_of(h->world())->y / h->state().spacing);
        h->world().restart_scene();
    }
    // Equality asks for both lanes to turn up within the twelve starts and for no other depth to
    // appear.
    EXPECT_EQ(depths, (std::set<double>{10, 12}));
}

TEST(Tutorial, TheLastLessonsApplauseStopsWhenItLeaves) {
    auto h = start_in("rm_HowTo", 13);
    rt::World& w = h->world();
    const rt::SoundId applause = h->assets.sound("snd_stadium_applause");
    bool playing = false;  // in the lesson's last frame
    for (int i = 0; i < 400; ++i) {
        // Read before the step, because the step that leaves the lesson also silences the sound.
        // The value is kept only if that step stayed in rm_HowTo, so playing holds a reading from
        // within the lesson.
        const bool now = h->audio.is_playing(applause);
        h->steps(1);
        if (w.scene().name != std::string("rm_HowTo")) break;
        playing = now;
    }
    ASSERT_EQ(w.scene().name, std::string("rm_Modes"));
    EXPECT_TRUE(playing);
    EXPECT_FALSE(h->audio.is_playing(applause));
}

TEST(Tutorial, NoMusicCarriesIntoALessonOrADrill) {
    for (const char* scene : {"rm_HowTo", "rm_Practice"}) {
        auto h = start_in("rm_Modes", 0);
        h->steps(10);
        // Either menu track counts as music, so the test does not depend on which of the two is
        // playing.
        auto music = [&] {
            return h->audio.is_playing(h->assets.sound("bgm_menu_0")) ||
                   h->audio.is_playing(h->assets.sound("bgm_menu_1"));
        };
        // Music has to be playing before the change of scene, or its absence afterwards would show
        // nothing.
        ASSERT_TRUE(music());
        h->world().goto_scene(h->world().scene_index_by_name(scene));
        h->steps(1);
        EXPECT_FALSE(music()) << scene;
    }
}

}  // namespace

namespace {

// How far a box, cut to the field scene (nothing past it can be shown: a
// high kick over the stands, a drop goal into the dead-ball area), lies
// outside the view, in pixels (0: wholly inside).
double outside(const rt::World& w, training::SightBox b) {
    const rt::View& v = w.view();
    const double W = w.scene_width(), H = w.scene_height();
    // Cutting to the scene shrinks a box that lies wholly beyond an edge to a line on that edge,
    // so a ball above the stands counts as out of view only if the scene's edge itself is.
    b = {std::clamp(b.x0, 0.0, W), std::clamp(b.y0, 0.0, H), std::clamp(b.x1, 0.0, W), std::clamp(b.y1, 0.0, H)};
    // The largest overhang of the four sides, never below 0. With a view from x 100 to 1380, a box
    // from 90 to 1400 is 10 out on the left and 20 on the right, giving 20.
    return std::max({0.0, v.x - b.x0, v.y - b.y0, b.x1 - (v.x + v.w), b.y1 - (v.y + v.h)});
}

// The worst distances over a lesson, in pixels. A thing that was never measured stays at 0, the
// same as one always in view, so frames is kept to show that the lesson was watched at all.
struct LessonSight {
    double hand = 0, ball = 0, carrier = 0, receiver = 0;
    long frames = 0;
};

// Every frame of lesson `level` until it hands on to the next one: how far
// the hand, the drawn ball, the carrier and the player a loose ball is
// going to stood outside the view at worst.
LessonSight watch_lesson(int level, int display_w, int display_h) {
    app::AppConfig cfg;
    cfg.seed = 9;
    cfg.start_scene = "rm_HowTo";
    // The display size is set before the game is built, because the size of the field view depends
    // on it; this is why the function does not use start_in.
    cfg.display_w = display_w;
    cfg.display_h = display_h;
    cfg.after_startup = [level](game::Game& g) { g.state.Level = level; };
    app::HeadlessApp h(cfg);
    rt::World& w = h.world();
    LessonSight s;
    auto worst = [&](double& at, const rt::Entity& e) { at = std::max(at, outside(w, training::sprite_box(e))); };
    for (int i = 0; i < 600 && h.state().Level == level && w.scene().name == std::string("rm_HowTo"); ++i) {
        h.steps(1);
        // The step may have begun the next lesson, whose players and view must not be counted
        // against this one.
        if (h.state().Level != level) break;
        ++s.frames;
        // The last lesson can leave for another scene in this step with Level unchanged, so the
        // guide and the ball are tested for null before they are measured.
        if (auto* g = training::guide_of(w)) worst(s.hand, *g);
        match::obj_Ball* b = match::ball_of(w);
        if (b && b->image) worst(s.ball, *b->image);
        if (auto* c = players::ball_carrier(w)) {
            worst(s.carrier, *c);
        } else if (b) {
            // Loose: whoever stands nearest where it is going, within 3 spacings.
            const players::par_RugbyPlayer* near = nullptr;
            // Serves as both the limit and the shortest distance so far: a player farther than 3
            // spacings from the target is never taken, and each nearer one lowers the bar for the
            // rest.
            double best = 3 * h.state().spacing;
            for (auto* p : w.all<players::par_RugbyPlayer>()) {
                const double d = std::hypot(p->x - b->TargetX, p->y - b->TargetY);
                if (d <= best) best = d, near = p;
            }
            // A ball on its way to empty ground has no receiver, and the frame then adds nothing
            // to that measure.
            if (near) worst(s.receiver, *near);
        }
    }
    return s;
}

}  // namespace

TEST(Tutorial, EveryLessonKeepsTheHandTheBallTheCarrierAndTheReceiverInView) {
    // The desktop's window and a wide phone, whose field view is shallower.
    for (auto [dw, dh] : {std::pair{1280, 720}, std::pair{844, 390}}) {
        for (int level = 0; level < training::kLessonCount; ++level) {
            const LessonSight s = watch_lesson(level, dw, dh);
            const std::string where = "lesson " + std::to_string(level) + " at " + std::to_string(dw) + "x" +
                                      std::to_string(dh);
            // Guards the four checks below, which would pass on their initial zeros if the lesson
            // had ended at once.
            EXPECT_GT(s.frames, 60) << where;
            // Half a pixel is let through for fractions in the positions; anything a full pixel
            // out of view in a single frame fails.
            EXPECT_LT(s.hand, 0.5) << where;
            EXPECT_LT(s.ball, 0.5) << where;
            EXPECT_LT(s.carrier, 0.5) << where;
            EXPECT_LT(s.receiver, 0.5) << where;
        }
    }
}
