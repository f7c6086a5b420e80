// Floating texts, pulse and wobble, smoke and dust, fades, blink, weather.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "effects/effects.h"
#include "game/game.h"
#include "runtime/headless.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace {

using namespace effects;

// Runs each effect in a real game world with no window: the fixture builds a one-scene game, the
// tests spawn effects, advance whole frames with step(), then read the entity's fields or the draw
// calls a recording renderer collected. Every test gets a fresh fixture, so state changed in one,
// such as the language or an added sound, does not reach the next.
struct Effects : ::testing::Test {
    rt::Assets assets;
    rt::MemoryFiles files;
    // Must stay below assets, since members are built in declaration order and this one takes
    // assets. The game comes last for the same reason, and so it is also destroyed first.
    rt::RecordingAudio audio{assets};
    std::unique_ptr<game::Game> game;

    void SetUp() override {
        // The only sprite registered here, so smoke is drawn without one in the dust test.
        rt::SpriteDef blink;
        blink.name = "spr_Blink";
        blink.w = blink.h = 10;
        assets.add_sprite(blink);
        game = std::make_unique<game::Game>(assets, audio, files, game::GameOptions{5, true});
        rt::SceneDef s;
        s.name = "rm_Field";
        s.width = 3600;
        s.height = 1400;
        world().add_scene(s);
        world().start(0);
        auto& t = game->state.menu_text;
        // Arguments are row, language, text. Only row 59 has a second language; rows 61 and 63
        // need language 0.
        t.set(59, 0, "TRY!");
        t.set(59, 1, "ESSAI !");
        t.set(63, 0, "TACKLE");
        t.set(61, 0, "SIDESTEP");
        game->state.language = 0;
    }
    rt::World& world() { return game->world; }
    void step(int n = 1) { rt::run_frames(world(), n); }
};

TEST_F(Effects, AFloatingTextShowsItsRowInTheLanguageWithItsExtra) {
    struct Case {
        int language;
        int row;
        std::optional<std::string> extra;
        const char* text;
    };
    // Language 9 has no column and falls back to the first one. An unknown row gives an empty
    // text, but an extra is still joined with its space, hence " 2".
    const Case cases[] = {
        {0, 59, std::nullopt, "TRY!"}, {1, 59, std::nullopt, "ESSAI !"}, {9, 59, std::nullopt, "TRY!"},
        {0, 63, "3", "TACKLE 3"},      {0, 999, std::nullopt, ""},       {0, 999, "2", " 2"},
    };
    for (const Case& c : cases) {
        game->state.language = c.language;
        EXPECT_EQ(floating_text(game->state, c.row, c.extra), c.text);
    }
    // Relies on the last case above having left the language at 0, the only one in which row 63 is
    // filled.
    vfx_SpawnText* t = spawn_text(world(), 100, 500, 63, 4);
    EXPECT_EQ(t->text, "TACKLE 4");
}

// The rough orange headline face is hard to read on grass or crowd: a
// floating text keeps that face and colour, with the dark outline of the
// labels, larger than the font's own size, fading as a whole as it rises.
TEST_F(Effects, AFloatingTextIsOrangeOutlinedInBlackAndLarge) {
    spawn_text(world(), 400, 500, 63, 2);
    // 20 frames at 0.75 px rise 15 px of the default 100, which gives the 0.85 opacity checked
    // below.
    step(20);
    rt::RecordingRenderer r;
    world().render(r);
    // Points into r.calls, so it holds only while nothing more is rendered into r. The loop keeps
    // the last text drawn.
    const rt::TextDraw* t = nullptr;
    for (const auto& c : r.calls)
        if (c.op == rt::RecordingRenderer::Op::Text) t = &c.t;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->font, world().assets.font("fnt_Noisy"));
    EXPECT_EQ(t->color, rt::kOrange);
    EXPECT_EQ(t->outline, 4);
    EXPECT_EQ(t->outline_color, rt::kBlack);
    EXPECT_GE(t->scale, 1.5f);
    EXPECT_NEAR(t->alpha, 1 - 20 * 0.75 / 100, 1e-6);
    EXPECT_EQ(t->halign, rt::HAlign::Center);
    EXPECT_EQ(t->valign, rt::VAlign::Bottom);
}

TEST_F(Effects, OnlyOneFloatingTextATheSecondTakesOverAndRisesItsFullHeight) {
    vfx_SpawnText* first = spawn_text(world(), 100, 500, 63, 1);
    // By now the first text is 30 px up and at 0.7 opacity. Taking over must reset both, or the
    // second would vanish early.
    step(40);
    EXPECT_NEAR(first->y, 500 - 40 * 0.75, 1e-9);
    vfx_SpawnText* second = spawn_text(world(), 900, 800, 61);
    EXPECT_EQ(second, first);
    EXPECT_EQ(world().count<vfx_SpawnText>(), 1);
    EXPECT_EQ(second->text, "SIDESTEP");
    EXPECT_EQ(second->x, 900);
    EXPECT_EQ(second->y, 800);
    EXPECT_EQ(second->depth, -(800 + 100));
    EXPECT_DOUBLE_EQ(second->opacity(), 1);
    // 100 px at 0.75 a frame: gone on the 134th frame, fading evenly.
    step(66);
    EXPECT_NEAR(second->opacity(), 1 - 66 * 0.75 / 100, 1e-9);
    // 66 + 67 = 133 frames have risen 99.75 px, just short of 100, so the text is still there; the
    // next frame passes the limit and removes it.
    step(67);
    EXPECT_EQ(world().count<vfx_SpawnText>(), 1);
    step(1);
    EXPECT_EQ(world().count<vfx_SpawnText>(), 0);
}

TEST_F(Effects, AFloatingTextIsDrawnOrangeCentredOnItsBottomEdge) {
    // The last argument is the height to rise. Against 50 px, ten frames (7.5 px) already cost
    // 0.15 of the opacity, where the default height would cost 0.075.
    spawn_text(world(), 300, 600, 59, std::nullopt, 50);
    step(10);
    rt::RecordingRenderer r;
    world().render(r);
    ASSERT_EQ(r.calls.size(), 1u);
    const rt::TextDraw& d = r.calls[0].t;
    EXPECT_EQ(d.text, "TRY!");
    EXPECT_EQ(d.color, rt::kOrange);
    EXPECT_EQ(d.halign, rt::HAlign::Center);
    EXPECT_EQ(d.valign, rt::VAlign::Bottom);
    EXPECT_FLOAT_EQ(d.alpha, float(1 - 7.5 / 50));
    EXPECT_FLOAT_EQ(d.y, 600 - 7.5f);
}

TEST_F(Effects, PulsingSwingsAroundOneAndTurnsAtTheLimit) {
    rt::Entity* e = world().create<rt::Entity>(0, 0);
    // pulsing() changes step_size in place, and the loop counts a turn whenever it differs from
    // the last call. A full swing of 0.1 takes about 60 calls, so 600 calls leave ample room for
    // four turns.
    double target = 1.05, step_size = 0.1 / 60;
    double lo = 10, hi = 0;
    int turns = 0;
    double last_step = step_size;
    for (int i = 0; i < 600; ++i) {
        pulsing(*e, target, step_size);
        lo = std::min(lo, e->xscale);
        hi = std::max(hi, e->xscale);
        if (step_size != last_step) ++turns;
        last_step = step_size;
        EXPECT_EQ(e->xscale, e->yscale);
    }
    // A turn comes only once the limit is reached or passed, so the extremes may miss it by a step
    // or so.
    EXPECT_NEAR(lo, 0.95, 2 * 0.1 / 60);
    EXPECT_NEAR(hi, 1.05, 2 * 0.1 / 60);
    EXPECT_GE(turns, 4);
}

TEST_F(Effects, WobbleReturnsTheAngleBeforeItsStepAndBouncesAtTheLimit) {
    double dev = 0, st = 3;
    std::vector<double> got;
    for (int i = 0; i < 12; ++i) got.push_back(wobble(dev, st, 100, 10));
    // The fourth call returns 109 and moves the deviation to 12, past the limit of 10, which
    // reverses the step. The fifth therefore still returns 112 before the angle comes back.
    const double expect[] = {100, 103, 106, 109, 112, 109, 106, 103, 100, 97, 94, 91};
    for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(got[i], expect[i]) << i;
    // Far below, it turns back at once.
    double dev2 = -50, st2 = -3;
    wobble(dev2, st2, 0, 10);
    EXPECT_EQ(st2, 3);
}

TEST_F(Effects, DustIsFourGreyPuffsAtTheFeet) {
    rt::Entity* e = world().create<rt::Entity>(500, 900);
    dust_landing(*e);
    auto puffs = world().all<vfx_Smoke>();
    ASSERT_EQ(puffs.size(), 4u);
    // The row starts 30 px left of the entity and goes on in steps of 30, so it reaches further
    // right (60) than left. The puffs are expected in the order they were created.
    const double xs[] = {470, 500, 530, 560};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(puffs[i]->x, xs[i]);
        EXPECT_EQ(puffs[i]->y, 890);
        EXPECT_EQ(puffs[i]->tint, rt::kGrey);
        EXPECT_EQ(puffs[i]->size, PuffSize::Medium);
    }
    // They fade and go; a missing smoke sprite still draws something.
    rt::RecordingRenderer r;
    world().render(r);
    EXPECT_EQ(r.calls.size(), 4u);
    step(60);
    EXPECT_EQ(world().count<vfx_Smoke>(), 0);
}

TEST_F(Effects, FadeOutAndBack) {
    auto* f = world().create<vfx_fade>(0, 0);
    step(60);
    EXPECT_NEAR(f->a, 0, 1e-9);
    step(60);
    EXPECT_NEAR(f->a, 1, 1e-9);
    // Back at full value the entity still exists, and it goes within the next two frames. f must
    // not be read after that.
    EXPECT_EQ(world().count<vfx_fade>(), 1);
    step(2);
    EXPECT_EQ(world().count<vfx_fade>(), 0);
}

TEST_F(Effects, FadeOutInHalfASecondThenGone) {
    auto* f = world().create<vfx_fade_out>(0, 0);
    step(15);
    EXPECT_NEAR(f->a, 0.5, 1e-9);
    rt::RecordingRenderer r;
    world().render(r);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].op, rt::RecordingRenderer::Op::Rect);
    EXPECT_EQ(r.calls[0].color, rt::kBlack);
    EXPECT_NEAR(r.calls[0].alpha, 0.5, 1e-6);
    EXPECT_EQ(r.calls[0].c, 3600);  // the whole scene: views are off here
    step(15);
    // The fade is complete at frame 30 but the entity stays for that frame and goes on the 31st.
    EXPECT_EQ(world().count<vfx_fade_out>(), 1);
    step(1);
    EXPECT_EQ(world().count<vfx_fade_out>(), 0);
}

TEST_F(Effects, FadeInOverTwoSecondsUnlessAFadeOutStarts) {
    auto* f = world().create<vfx_fade_in>(0, 0);
    step(60);
    EXPECT_NEAR(f->a, 0.5, 1e-9);
    step(60);
    EXPECT_NEAR(f->a, 1, 1e-9);
    step(1);
    EXPECT_EQ(world().count<vfx_fade_in>(), 0);

    // This fade-in is only 11 of its 120 frames old when it is checked, so its end can come only
    // from the fade-out, not from its own age.
    world().create<vfx_fade_in>(0, 0);
    step(10);
    world().create<vfx_fade_out>(0, 0);
    step(1);
    EXPECT_EQ(world().count<vfx_fade_in>(), 0);
}

TEST_F(Effects, BlinkSwingsEachHalfSecond) {
    auto* b = world().create<vfx_blink>(10, 10);
    b->sprite = assets.sprite("spr_Blink");
    step(30);
    EXPECT_NEAR(b->a, 0, 1e-9);
    step(30);
    EXPECT_NEAR(b->a, 1, 1e-9);
    // 75 frames in: one full swing down and up (60), then half of the next way down, hence 0.5.
    step(15);
    rt::RecordingRenderer r;
    world().render(r);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_NEAR(r.calls[0].s.alpha, 0.5, 1e-6);
    EXPECT_EQ(b->alpha, 1);  // its own opacity is left alone
}

TEST_F(Effects, SnowStreamsFromAboveTheTopInAFixedPool) {
    auto* snow = world().create<particles_snow>(0, 0);
    EXPECT_EQ(snow->depth, 0);
    step(1);
    ASSERT_EQ(snow->system.live(), 1);
    for (const Particle& p : snow->system.particles()) {
        if (!p.alive) continue;
        // Births spread over the 3600 px scene plus 100 px on either side. The 2 px of slack in y
        // allows for movement in the frame of birth.
        EXPECT_GE(p.x, -100);
        EXPECT_LE(p.x, 3700);
        EXPECT_GE(p.y, -10 - 2);
        EXPECT_LE(p.y, -5 + 2);
        EXPECT_GE(p.size, 0.05);
        EXPECT_LE(p.size, 0.25);
        EXPECT_GE(p.life, 100);
        EXPECT_LE(p.life, 150);
    }
    // One flake is born per frame and none lives less than 100 frames, so all 100 are still there.
    step(99);
    EXPECT_EQ(snow->system.live(), 100);
    step(1000);
    // Once births and deaths balance, one birth a frame with lives of 100 to 150 frames keeps the
    // count between those two numbers.
    EXPECT_LE(snow->system.live(), 150);
    EXPECT_GE(snow->system.live(), 100);
    // Falling, faster with age.
    for (const Particle& p : snow->system.particles())
        if (p.alive && p.age > 50) {
            EXPECT_GT(p.y, 0);
        }
    // The system is read after destroy() with no step between; stepping first could leave the
    // pointer dangling.
    snow->destroy();
    EXPECT_EQ(snow->system.live(), 0);
}

TEST_F(Effects, RainFallsOverTheViewAndIsClearedWithItsEntity) {
    auto* rain = world().create<particle_simple_rain>(0, 0);
    step(500);
    EXPECT_GT(rain->drops.live(), 0);
    EXPECT_LE(rain->drops.live(), 256);
    rt::RecordingRenderer r;
    world().render(r);
    // Each live drop makes exactly one draw call, and nothing else in this scene draws.
    EXPECT_EQ(int(r.calls.size()), rain->drops.live());
    rain->destroy();
    EXPECT_EQ(rain->drops.live(), 0);
    auto* snow = world().create<particle_simple_snow>(0, 0);
    step(500);
    EXPECT_GT(snow->flakes.live(), 0);
    snow->destroy();
    EXPECT_EQ(snow->flakes.live(), 0);
}

TEST_F(Effects, SoundsByNameSkipMissingOnes) {
    rt::SoundDef d;
    d.name = "snd_pass";
    // Added after the game was built, yet found by name, because the game and the audio work on
    // this same assets object.
    assets.add_sound(d);
    play_sound(world(), "snd_pass");
    play_sound(world(), "snd_missing");
    // The missing sound must leave no event, so the one recorded is snd_pass.
    EXPECT_EQ(audio.events.size(), 1u);
    EXPECT_TRUE(sound_playing(world(), "snd_pass"));
    EXPECT_FALSE(sound_playing(world(), "snd_missing"));
    stop_sound(world(), "snd_missing");
    stop_sound(world(), "snd_pass");
    EXPECT_FALSE(sound_playing(world(), "snd_pass"));
}

}  // namespace
