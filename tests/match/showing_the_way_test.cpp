// What shows a newcomer the way in a match: the arrow of team 1's attack at
// each kick-off, and a score panel that never hides the play or the
// floating texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/effects.h"
#include "match/attack_sign.h"
#include "match/hud.h"
#include "match_fixture.h"

namespace {

using match::MatchState;
using match::obj_AttackSign;
using match::obj_HUD;
using Op = rt::RecordingRenderer::Op;

struct ShowingTheWay : ::testing::Test, match_test::MatchFixture {
    void SetUp() override { start({.controllers = false}); }
    // Holds the drawing calls of the newest frame. The tests count on a fresh list at each render,
    // for one orange line left from an earlier frame would keep arrow_drawn true.
    rt::RecordingRenderer r;
    void render() { world().render(r); }
    // The arrow is known by its colour: an orange line with some alpha left. Lines faded to zero
    // do not count, so an arrow still drawn but invisible is taken as gone.
    bool arrow_drawn() {
        render();
        return std::any_of(r.calls.begin(), r.calls.end(),
                           [](const auto& c) { return c.op == Op::Line && c.color == rt::kOrange && c.alpha > 0; });
    }
};

TEST_F(ShowingTheWay, TheArrowShowsForALittleOverASecondAtEveryKickOff) {
    ASSERT_EQ(world().count<obj_AttackSign>(), 1) << "one with the scene's camera";
    ASSERT_EQ(state().MatchState, MatchState::KickOff);
    step(6);
    EXPECT_TRUE(arrow_drawn()) << "the match opens with a kick-off";
    step(world().seconds(obj_AttackSign::kSeconds));
    EXPECT_FALSE(arrow_drawn()) << "gone while the kick-off still waits";

    // The next kick-off (after a score) shows it again, for as long.
    state().MatchState = MatchState::PlayOn;
    step(30);
    EXPECT_FALSE(arrow_drawn());
    state().MatchState = MatchState::KickOff;
    step(2);
    EXPECT_TRUE(arrow_drawn());
    // With N steps in kSeconds, 2 have passed since the kick-off, so this check falls at N - 6 and
    // the next at N + 2: the arrow must vanish between them.
    step(world().seconds(obj_AttackSign::kSeconds) - 8);
    EXPECT_TRUE(arrow_drawn());
    step(8);
    EXPECT_FALSE(arrow_drawn());
}

TEST_F(ShowingTheWay, TheArrowLiesOnTheGrassPointingAtTeamOnesEndWithItsCode) {
    step(6);
    const auto* sign = world().first<obj_AttackSign>();
    // A larger depth is drawn earlier, so the sign has to lie deeper than the players, the ball
    // and the panel to stay beneath them.
    for (auto* p : world().all<players::par_RugbyPlayer>()) EXPECT_GT(sign->depth, p->depth) << "players run over it";
    EXPECT_GT(sign->depth, ball().depth);
    EXPECT_GT(sign->depth, hud()->depth);
    render();
    // Starting values beyond any real x: if no orange line is found, tip - tail stays hugely
    // negative and the length check fails.
    float tip = -1e9f, tail = 1e9f;
    bool code = false;
    for (const auto& c : r.calls) {
        if (c.op == Op::Line && c.color == rt::kOrange) {
            tip = std::max({tip, c.a, c.c});
            tail = std::min({tail, c.a, c.c});
        }
        if (c.op == Op::Text && c.t.text == state().teams.cell(state().P1TeamID, 5)) code = true;
    }
    EXPECT_TRUE(code);
    const rt::View& v = world().view();
    EXPECT_GT(tip - tail, 0.25 * v.w) << "long enough to read at a glance";
    EXPECT_GE(tail, v.x);
    EXPECT_LE(tip, v.x + v.w) << "inside the view";
}

TEST_F(ShowingTheWay, ThePanelFadesWhileTheCarrierRunsBeneathItAndComesBack) {
    step(2);
    auto* p = player(1, 3);
    give_ball(*p);
    const obj_HUD::Layout l = hud()->layout();
    // Each call draws a frame and finds the panel by its black rectangle with the left edge at cx
    // - 170. The -1 for a missing panel is no possible alpha, so the comparisons fail.
    auto panel_rect_alpha = [&] {
        render();
        for (const auto& c : r.calls)
            if (c.op == Op::Rect && c.color == rt::kBlack && c.a == float(l.cx - 170)) return c.alpha;
        return -1.0f;
    };
    EXPECT_FALSE(hud()->covers_play());
    EXPECT_FLOAT_EQ(panel_rect_alpha(), 0.3f);

    // Under the score line, then under the clock: the figure reaches up into it.
    for (double x : {l.cx - 20, l.clock_x}) {
        put_player(*p, x, l.ty + 60);
        // The ball is moved by hand because no step runs here in which it could follow its
        // carrier.
        ball().x = p->x;
        ball().y = p->y;
        EXPECT_TRUE(hud()->covers_play()) << x;
        // The fade moves on with each frame drawn, not with game steps, so 20 renders bring it
        // within 0.01 of its end value.
        for (int i = 0; i < 20; ++i) panel_rect_alpha();
        // The ghost factor multiplies the rectangle's own alpha of 0.3, while the clock sprite
        // below ends at the factor itself.
        EXPECT_NEAR(panel_rect_alpha(), 0.3f * obj_HUD::kPanelGhost, 0.01f);
        for (const auto& c : r.calls) {
            if (c.op == Op::Sprite && c.s.sprite == world().assets.sprite("spr_Clock")) {
                EXPECT_NEAR(c.s.alpha, obj_HUD::kPanelGhost, 0.01f);
            }
        }
    }
    // Well below the panel it is whole again.
    put_player(*p, l.cx, l.ty + 4 * sp());
    ball().x = p->x;
    ball().y = p->y;
    EXPECT_FALSE(hud()->covers_play());
    for (int i = 0; i < 20; ++i) panel_rect_alpha();
    EXPECT_NEAR(panel_rect_alpha(), 0.3f, 0.01f);
}

TEST_F(ShowingTheWay, AFloatingTextIsDrawnOverThePanelAndNotOverAPause) {
    step(2);
    effects::spawn_text(world(), hud()->layout().cx, hud()->layout().ty + 20, 63, 2);
    step();
    const obj_HUD::Layout l = hud()->layout();
    render();
    long panel = -1, text = -1;
    // The list is in drawing order, so the larger index is on top; -1 means not found, and the
    // asserts below catch it.
    for (size_t i = 0; i < r.calls.size(); ++i) {
        const auto& c = r.calls[i];
        if (c.op == Op::Rect && c.color == rt::kBlack && c.a == float(l.cx - 170)) panel = long(i);
        if (c.op == Op::Text && c.t.font == world().assets.font("fnt_Noisy")) text = long(i);
    }
    ASSERT_GE(panel, 0);
    ASSERT_GE(text, 0);
    EXPECT_GT(text, panel) << "drawn after the panel, so over it";

    match::pause_game(*hud());
    render();
    for (const auto& c : r.calls)
        EXPECT_FALSE(c.op == Op::Text && c.t.font == world().assets.font("fnt_Noisy")) << "not over the pause screen";
}

}  // namespace
