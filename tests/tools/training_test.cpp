// training_test.cpp - the drill trainer's bounds and ways out, and the
// tutorial's lessons, run on the whole game.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/headless_app.h"
#include "controllers/touch_device.h"
#include "controllers/controller.h"
#include "match/ball.h"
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

// Builds a whole game with a fixed seed, so a run repeats step for step. The level goes in through
// the startup hook, since callers get the app only after it is constructed. The hook captures the
// number by value because it is stored in the config and called later.
std::unique_ptr<app::HeadlessApp> start_in(const char* scene, int level) {
    app::AppConfig cfg;
    cfg.seed = 9;
    cfg.start_scene = scene;
    cfg.after_startup = [level](game::Game& g) { g.state.Level = level; };
    return std::make_unique<app::HeadlessApp>(cfg);
}

// A press and release at a scene point, in the view of this instant.
void tap_at(rt::World& w, double sx, double sy) {
    // Input takes view coordinates, so the view's origin is subtracted: with the view at x 200,
    // scene x 900 is pressed at 700. The origin is read at the call because the view can move
    // between steps. Both events are queued here; the caller must step the game for them to take
    // effect.
    const float vx = float(sx - w.view().x), vy = float(sy - w.view().y);
    w.input.press(vx, vy);
    w.input.release(vx, vy);
}

// --- the trainer ---------------------------------------------------------------------

TEST(Trainer, OpensPlayInTheDrillsStateAfterThePauseWithTheLongWhistle) {
    using MS = game::MatchState;
    struct Case { int level; MS state; };
    const Case cases[] = {{0, MS::PlayOn}, {6, MS::Conversion}, {7, MS::TackleReset}, {12, MS::PlayOn}, {15, MS::TackleReset}};
    for (const Case& c : cases) {
        auto h = start_in("rm_Practice", c.level);
        // Step 89 is the last of the pause and step 90 opens play, which is a second and a half at
        // 60 steps a second. Checking both sides of the edge catches an opening that comes early
        // as well as one that comes late.
        h->steps(89);
        EXPECT_EQ(h->state().MatchState, MS::StartChallenge) << c.level;
        EXPECT_EQ(h->world().first<controllers::obj_P1TouchDevice>()->InputReady, 0);
        h->steps(1);
        EXPECT_EQ(h->state().MatchState, c.state) << c.level;
        EXPECT_EQ(h->world().first<controllers::obj_P1TouchDevice>()->InputReady, 1);
        // The whole list of sounds begun in the opening frame is compared, so an extra sound fails
        // the test just like a missing whistle.
        EXPECT_EQ(h->audio.started_in(h->world().frame()),
                  std::vector<std::string>{"snd_whistle_long"});
    }
}

TEST(Trainer, DepthBoundsHoldInEveryStateAndTheXRangeOnlyInPlay) {
    // Drill 0: xMin 5 sp, depth 5 sp to 8 sp; its own rules leave
    // "CatchPositions" alone.
    using MS = game::MatchState;
    struct Case { MS state; double x, y; int failure; };
    // The cases vary one thing at a time. The point 450, 700 fails in PlayOn and passes in
    // CatchPositions, so the state alone decides there, while 900, 850 shows that the depth band
    // still holds in CatchPositions.
    const Case cases[] = {
        {MS::PlayOn, 900, 700, 0},
        {MS::PlayOn, 450, 700, 1},           // behind xMin in play
        {MS::CatchPositions, 450, 700, 0},   // behind xMin with the ball in the air
        {MS::CatchPositions, 900, 850, 1},   // out of the depth band in the air
        {MS::PlayOn, 900, 450, 1},
    };
    for (const Case& c : cases) {
        // A new game for each case keeps a verdict from carrying over into the next one.
        auto h = start_in("rm_Practice", 0);
        // Play opens at step 90, so at 91 the opening has already written its own match state and
        // the one forced below replaces it.
        h->steps(91);
        training::obj_Trainer* t = training::trainer_of(h->world());
        match::obj_Ball* b = match::ball_of(h->world());
        ASSERT_TRUE(t && b);
        h->state().MatchState = c.state;
        h->state().InPossession = 0;
        // Position and target are set together, so the ball has nowhere left to travel and both
        // agree on the point being judged.
        b->x = b->TargetX = c.x;
        b->y = b->TargetY = c.y;
        // Judging directly, without a step, leaves no time for the ball or the players to move
        // between the setup and the verdict.
        t->judge();
        EXPECT_EQ(t->Failure, c.failure) << c.state << " " << c.x << "," << c.y;
        // Staying inside the bounds must not count as success by itself.
        EXPECT_EQ(t->Success, 0);
    }
}

// The verdict depends on the drill and not on the action alone: Kick passes in drill 4 and fails
// in drill 15. The action is written straight into the state and judged at once, so no play is
// needed to produce it.
TEST(Trainer, AForbiddenActionFailsAndAnAllowedOneDoesNot) {
    struct Case { int level; game::Action action; int failure; };
    const Case cases[] = {
        {4, game::Action::Kicking, 0}, {4, game::Action::Kick, 0}, {4, game::Action::DropKick, 1}, {4, game::Action::PassDown, 1},
        {9, game::Action::Standing, 0}, {9, game::Action::ChargeBack, 1}, {12, game::Action::Sidestep, 0}, {12, game::Action::PassUp, 1},
        {15, game::Action::Sidestep, 0}, {15, game::Action::Kick, 1},
    };
    for (const Case& c : cases) {
        auto h = start_in("rm_Practice", c.level);
        h->steps(91);
        training::obj_Trainer* t = training::trainer_of(h->world());
        h->state().P1Action = c.action;
        t->judge();
        EXPECT_EQ(t->Failure, c.failure) << "drill " << c.level << " " << c.action;
    }
}

struct WayOut {
    int level;
    int verdict;                            // 1 success, -1 failure, 0 the overlay's own pause
    // Held as an int because two different enums share the field. The verdict tells which one it
    // is: nonzero indexes the trainer layout's control_y, zero the HUD layout's button_y.
    int control;                            // trainer control, or the overlay's button
    const char* scene;
    int level_after;
};

TEST(Trainer, EveryWayOutOfADrillLeavesNothingFrozen) {
    using C = training::obj_Trainer::Control;
    using B = match::obj_HUD::Button;
    // NextOrHelp changes meaning with the verdict: after success drill 4 goes on to 5, after
    // failure drill 5 opens the help and keeps its number. Drill 15 has no next drill, so it leads
    // to the challenge matches with Level back at 0. The menu scene depends on the drill, as 9, 13
    // and 6 show.
    const WayOut cases[] = {
        {4, 1, int(C::Restart), "rm_Practice", 4},
        {4, -1, int(C::Restart), "rm_Practice", 4},
        {4, 1, int(C::NextOrHelp), "rm_Practice", 5},
        {15, 1, int(C::NextOrHelp), "rm_ChallengeMatches", 0},
        {5, -1, int(C::NextOrHelp), "rm_HowTo", 5},
        {9, 1, int(C::Menu), "rm_Defending", 9},
        {13, -1, int(C::Menu), "rm_Attacking", 13},
        {2, 0, int(B::Restart), "rm_Practice", 2},
        {6, 0, int(B::Menu), "rm_Kicking", 6},
        {10, 0, int(B::Help), "rm_HowTo", 10},
    };
    for (const WayOut& c : cases) {
        auto h = start_in("rm_Practice", c.level);
        rt::World& w = h->world();
        Persistent* keep = w.create<Persistent>(0, 0);
        // Being persistent, the entity outlives the scene change, so the pointer is still good
        // after the tap and can show whether the freeze was lifted.
        keep->persistent = true;
        h->steps(100);
        training::obj_Trainer* t = training::trainer_of(w);
        match::obj_HUD* hud = match::hud_of(w);
        double x = 0, y = 0;
        if (c.verdict != 0) {
            (c.verdict > 0 ? t->Success : t->Failure) = 1;
            // A timer set to 1 is about to run out, so the pause comes within the two steps below
            // instead of after its usual delay.
            t->timer[training::obj_Trainer::kTimerPause] = 1;
            h->steps(2);
            ASSERT_TRUE(t->panel);
            ASSERT_TRUE(hud->suspended);
            auto l = t->layout();
            // The layout is read once the panel is up. It gives scene points, which tap_at turns
            // into view points.
            x = l.control_x;
            y = l.control_y[c.control];
        } else {
            hud->timer[match::obj_HUD::kTimerPause] = 1;
            h->steps(2);
            auto l = hud->layout();
            x = l.button_x;
            y = l.button_y[c.control];
        }
        // These two checks prove that the freeze was on before the tap. Without them the checks
        // after it would also pass if nothing had ever been suspended.
        ASSERT_EQ(h->state().Paused, 1);
        ASSERT_TRUE(keep->suspended);
        tap_at(w, x, y);
        h->steps(1);
        EXPECT_EQ(w.scene().name, c.scene) << "drill " << c.level << " control " << c.control;
        EXPECT_EQ(h->state().Level, c.level_after) << "drill " << c.level;
        EXPECT_EQ(h->state().Paused, 0);
        EXPECT_FALSE(keep->suspended) << "drill " << c.level << " control " << c.control;
        if (w.scene().name == std::string("rm_HowTo")) {
            // Help opens the lesson numbered like the drill.
            training::obj_Guide* g = training::guide_of(w);
            ASSERT_TRUE(g);
            // Drills 5 and 10 are the two cases that end in the help, so the second name stands
            // for drill 10.
            EXPECT_EQ(g->demonstration_name(), c.level == 5 ? "tlg_placed_kick" : "tlg_blitz_tackle");
        }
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
        // Sets record whether something was drawn, not how often, so the counts below can be only
        // 0 or 1.
        std::set<std::string> sprites, texts;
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
        EXPECT_TRUE(texts.count(s.text(verdict > 0 ? 41 : 5)));
        EXPECT_TRUE(texts.count(s.text(74)));
    }
}

// --- the tutorial -----------------------------------------------------------------

TEST(Tutorial, FromTheModeScreenPlaysEveryLessonWithoutATapAndReturns) {
    auto h = start_in("rm_HowTo", 0);
    rt::World& w = h->world();
    std::set<int> seen;
    // The limit is 3600 steps, a minute at 60 a second, so a lesson that never ends fails the test
    // instead of hanging it.
    for (long i = 0; i < 60 * 60 && w.scene().name == std::string("rm_HowTo"); ++i) {
        // Noted before the step, so the starting lesson is included and no level is recorded after
        // the scene has changed.
        seen.insert(h->state().Level);
        h->steps(1);
    }
    EXPECT_EQ(w.scene().name, std::string("rm_Modes"));
    EXPECT_EQ(h->state().Level, 13);
    std::set<int> all;
    for (int l = 0; l <= 13; ++l) all.insert(l);
    // Equality of the sets catches a skipped lesson as well as one numbered past 13.
    EXPECT_EQ(seen, all);
}

// What shows that a lesson's move really happened on the field.
struct LessonMove {
    int level;
    const char* shows;
    // Asked before every step while the lesson runs, until it first answers true.
    std::function<bool(app::HeadlessApp&)> happened;
};

players::par_RugbyPlayer* carrier(app::HeadlessApp& h) { return players::ball_carrier(h.world()); }

TEST(Tutorial, EachLessonsMovePlaysOutOnTheField) {
    // True once a team 1 player other than the first one carries the ball and the first has let go
    // of it. With no carrier, or while the passer still holds the ball, it is false.
    auto caught_by_other = [](app::HeadlessApp& h) {
        auto* c = carrier(h);
        auto* first = h.world().first<players::obj_P1RugbyPlayer>();
        return c && c->team() == 1 && first && !first->HasBall && c != first;
    };
    // The inner function outlives this call, so it keeps its own copy of the state to compare
    // with.
    auto state_is = [](game::MatchState s) { return [s](app::HeadlessApp& h) { return h.state().MatchState == s; }; };
    auto carrier_runs = [](int anim) {
        return [anim](app::HeadlessApp& h) { auto* c = carrier(h); return c && c->running == anim; };
    };
    auto tackled = [](app::HeadlessApp& h) { return h.state().TackleCount == 1; };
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
            // The answer is latched because a move's state may be gone again before the lesson
            // ends; a single look at the end could miss it.
            seen = seen || m.happened(*h);
            h->steps(1);
        }
        EXPECT_TRUE(seen) << "lesson " << m.level << ": " << m.shows;
        // Also fails when the loop ran out at 600 steps with the lesson still showing.
        EXPECT_EQ(h->state().Level, m.level + 1) << "lesson " << m.level << " went on";
    }
}

TEST(Tutorial, KicksAreSentWhilePressingAndTapsAndSwipesWhenTheHandLifts) {
    struct Case { int level; game::Action action; int picture; };
    // Lessons 3 and 4 are listed twice because one gesture sends two actions: Kicking while the
    // hand shows picture 2, then Kick at picture 1.
    const Case cases[] = {
        {0, game::Action::PassDown, 0}, {1, game::Action::SkipPassDown, 0}, {2, game::Action::PassBack, 0}, {3, game::Action::Kicking, 2}, {3, game::Action::Kick, 1},
        {4, game::Action::Kicking, 2},  {4, game::Action::Kick, 1},         {5, game::Action::PlacedKick, 2}, {7, game::Action::HandOff, 1}, {8, game::Action::Sidestep, 1},
    };
    for (const Case& c : cases) {
        auto h = start_in("rm_HowTo", c.level);
        // Cleared first, so an action left from startup cannot be taken for the one the guide
        // sends.
        h->state().P1Action = game::Action::Nil;
        // No case expects -1, so an action that never arrives fails the comparison below.
        int picture = -1;
        for (int i = 0; i < 600 && h->state().Level == c.level && picture < 0; ++i) {
            h->steps(1);
            if (h->state().P1Action == c.action) picture = int(training::guide_of(h->world())->frame);
        }
        EXPECT_EQ(picture, c.picture) << "lesson " << c.level << " " << c.action;
    }
}

TEST(Tutorial, TheHandGlidesAt800PixelsASecondAndTheTrailLivesOnlyWhilePressing) {
    auto h = start_in("rm_HowTo", 2);   // a swipe back of 400 pixels
    training::obj_Guide* g = training::guide_of(h->world());
    while (g->DrawTrail == 0) h->steps(1);
    // The swipe set its target 400 pixels back and took its first step.
    const double to = g->TargetX, from = to + 400, step = 800.0 / 60;
    EXPECT_EQ(int(g->frame), 2);
    EXPECT_NEAR(from - g->x, step, 1e-6);
    // A step is 800 / 60, about 13.33 pixels. One was taken when the trail began, so 14 more make
    // 15 steps, or 200 pixels, half of the swipe.
    h->steps(14);
    EXPECT_NEAR(from - g->x, 15 * step, 1e-6);
    EXPECT_GT(g->trail.size(), 10);
    // The full 400 pixels need 30 steps. This brings the count to 35, so a hand that did not stop
    // at its target would be seen past it.
    h->steps(20);
    EXPECT_DOUBLE_EQ(g->x, to);   // lands exactly, never past
    while (int(g->frame) == 2) h->steps(1);
    EXPECT_EQ(g->DrawTrail, 0);
    EXPECT_EQ(g->trail.size(), 0);
}

TEST(Tutorial, AReleaseAnywhereLeavesAndLessonsPastTheLastWaitForIt) {
    for (int level : {4, 14}) {
        auto h = start_in("rm_HowTo", level);
        rt::World& w = h->world();
        // Lesson 4 is left while it is still running. Lesson 14 gets 900 steps, fifteen seconds,
        // to show that it does not move on by itself.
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
    // The language is switched in the running game, and both sides are looked up again after it,
    // so a caption kept from an earlier language would not match.
    for (int lang = 0; lang < 5; ++lang) {
        s.language = lang;
        EXPECT_EQ(training::lesson_action_text(s, 9), s.text(60) + " " + s.text(63));
        EXPECT_EQ(training::lesson_input_text(s, 9), s.text(68));
        EXPECT_EQ(training::lesson_action_text(s, 0), s.text(11));
        EXPECT_EQ(training::lesson_input_text(s, 13), "");
        // Lesson 15 lies past the table's last lesson and gets text 45, the same entry that lesson
        // 14 shows on screen.
        EXPECT_EQ(training::lesson_action_text(s, 15), s.text(45));
    }
}

}  // namespace
