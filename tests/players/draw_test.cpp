// The player's draw: shadow, ball in hand, kick meter, silhouettes, facing.
#include <gtest/gtest.h>

#include <cmath>

#include "players_fixture.h"
#include "runtime/renderer.h"

namespace players_test {
namespace {

using players::par_RugbyPlayer;
using Op = rt::RecordingRenderer::Op;

// Draws the world into a recording renderer and picks out the calls that belong to one player.
// Drawing is not passive here: it can turn him, fill his meter and lower the ball, so the number
// of draws a test makes matters. order() goes through calls(), so it draws a frame too.
class Draw : public PlayersTest {
public:
    rt::RecordingRenderer r;
    par_RugbyPlayer* p = nullptr;

    // A lone team-1 carrier at (1800, 600), standing, one frame in.
    void carrier() {
        p = player(1, 3);
        // calls() knows him by sprite id alone, so a teammate drawn from the same sheet would be
        // counted as him.
        keep_only({p});
        put_player(*p, 1800, 600);
        give_ball(*p, match::MatchState::TackleReset);
        step();
    }
    // The calls that draw this player (his sheet, the ball, its shadow, the meter).
    std::vector<rt::RecordingRenderer::Call> calls() {
        world().render(r);
        const rt::SpriteId mine[] = {p->sprite, assets.sprite("spr_RugbyBall"), assets.sprite("spr_BallShadow"),
                                     assets.sprite("spr_Meter")};
        std::vector<rt::RecordingRenderer::Call> out;
        for (const auto& c : r.calls) {
            if (c.op != Op::Sprite && c.op != Op::Silhouette) continue;
            // kNone must match nothing, or calls without a sprite would be taken for his; the
            // break lists a call once even if two ids are equal.
            for (rt::SpriteId id : mine)
                if (id != rt::kNone && c.s.sprite == id) {
                    out.push_back(c);
                    break;
                }
        }
        return out;
    }
    const char* name_of(const rt::RecordingRenderer::Call& c) {
        if (c.s.sprite == p->sprite) return c.op == Op::Silhouette ? "silhouette" : "body";
        if (c.s.sprite == assets.sprite("spr_RugbyBall")) return "ball";
        if (c.s.sprite == assets.sprite("spr_BallShadow")) return "ball shadow";
        if (c.s.sprite == assets.sprite("spr_Meter")) return "meter";
        return "?";
    }
    std::string order() {
        std::string s;
        for (const auto& c : calls()) s += std::string(s.empty() ? "" : ", ") + name_of(c);
        return s;
    }
};

TEST_F(Draw, ShadowFirstThenTheBodyFacingHisAttack) {
    carrier();
    auto c = calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].op, Op::Silhouette);
    EXPECT_EQ(c[0].color, rt::kBlack);
    EXPECT_FLOAT_EQ(c[0].s.alpha, 0.5f);
    EXPECT_FLOAT_EQ(c[0].s.yscale, 0.5f);
    EXPECT_FLOAT_EQ(c[0].s.y, float(p->Py - 4));
    EXPECT_EQ(c[1].op, Op::Sprite);
    EXPECT_FLOAT_EQ(c[1].s.x, float(p->x));
    EXPECT_FLOAT_EQ(c[1].s.y, float(p->y));
    EXPECT_FLOAT_EQ(c[1].s.xscale, 1.0f) << "the carrier faces the way his team attacks";
    EXPECT_EQ(p->depth, -p->y);
}

TEST_F(Draw, TheBallInHandGoesBehindOrInFrontOfTheBody) {
    carrier();
    p->DrawBall = 1;
    p->Bx = 50;
    p->By = 70;
    p->Bo = -10;
    p->B4 = 0;
    auto c = calls();
    EXPECT_EQ(order(), "silhouette, ball, body");
    ASSERT_EQ(c.size(), 3u);
    EXPECT_FLOAT_EQ(c[1].s.x, float(p->x + 50));
    EXPECT_FLOAT_EQ(c[1].s.y, float(p->y - 70));
    // The angle turns about 90: facing forward it is 90 + (-10 - 90) = -10, and mirrored, as
    // checked below, 90 - (-100) = 190.
    EXPECT_FLOAT_EQ(c[1].s.angle, float(90 + (-10 - 90)));

    // Held low, behind the body the ball is never drawn below his waist.
    p->By = 5;
    c = calls();
    EXPECT_FLOAT_EQ(c[1].s.y, float(p->y - 16));

    p->B4 = 1;
    // 15 is under the 16-pixel floor checked above, so the ball drawn at y - 15 shows that the
    // floor does not hold in front of the body.
    p->By = 15;
    p->face(-1);
    p->MoveToPosition = 0;  // a timeline's facing stands
    c = calls();
    EXPECT_EQ(order(), "silhouette, body, ball");
    EXPECT_FLOAT_EQ(c[2].s.x, float(p->x - 50));
    EXPECT_FLOAT_EQ(c[2].s.y, float(p->y - 15));
    EXPECT_FLOAT_EQ(c[2].s.xscale, -1.0f);
    EXPECT_FLOAT_EQ(c[2].s.angle, float(90 - (-10 - 90)));
}

TEST_F(Draw, TheWindUpDropsTheBallTowardTheFootFasterAsTheMeterFills) {
    carrier();
    p->animation = players::kAnimKicking;
    p->DrawBall = 1;
    p->By = 80;
    p->Bo = 120;
    p->ShowMeter = 1;
    p->Meter = 14;
    // This is the only draw after the setup, so the values below show one frame's change: 80 - 14
    // / 7 = 78, and 120 to 120.2. Another draw before them would spoil both.
    EXPECT_EQ(order(), "silhouette, ball shadow, ball, meter, body");
    EXPECT_DOUBLE_EQ(p->By, 80 - 14.0 / 7);
    EXPECT_DOUBLE_EQ(p->Bo, 120.2);
}

TEST_F(Draw, TheMeterShowsItsFillAndFillsOnlyWhileSomeoneWindsUp) {
    carrier();
    p->ShowMeter = 1;
    p->Meter = 12.5;
    auto c = calls();
    ASSERT_EQ(order(), "silhouette, meter, body");
    // A fill of 12.5 shows frame 12. c is from the first draw and order() has drawn again since,
    // so the unchanged 12.5 below covers two frames.
    EXPECT_EQ(c[1].s.frame, 12);
    EXPECT_FLOAT_EQ(c[1].s.y, float(p->y - 128));
    EXPECT_DOUBLE_EQ(p->Meter, 12.5) << "team 1 without a finger held ahead: no fill";

    // A finger held ahead of him (in view pixels; the view starts at its x).
    world().input.press(float(p->x + 300 - world().view().x), float(p->y - world().view().y));
    world().input.apply(world().input.take().front());
    calls();
    // One draw with the finger down adds 0.5, from 12.5 to 13.
    EXPECT_DOUBLE_EQ(p->Meter, 13);

    // Limited to 0..30; off, it reads 0.
    p->Meter = 42;
    c = calls();
    EXPECT_EQ(c[1].s.frame, 30);
    p->ShowMeter = 0;
    calls();
    EXPECT_EQ(p->Meter, 0);
}

TEST_F(Draw, TheComputersKickerFillsHisMeterInSixtyDrawnFrames) {
    p = player(2, 0);
    keep_only({p});
    state().goal = -1;
    step();  // kick-off places
    p->ShowMeter = 1;
    // No finger is pressed: his meter rises by itself, 30 over 60 draws being 0.5 each.
    for (int i = 0; i < 60; ++i) calls();
    EXPECT_DOUBLE_EQ(p->Meter, 30);
}

TEST_F(Draw, FlashAndRedDrawFlatSilhouettes) {
    carrier();
    p->Red = 1;
    auto c = calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1].op, Op::Silhouette);
    EXPECT_EQ(c[1].color, rt::kRed);
    p->Flash = 1;
    c = calls();
    EXPECT_EQ(c[1].color, rt::kWhite) << "white wins over red";
    // One timer ends both colours: at 1 it runs out in the next step, and the body is a plain
    // sprite again.
    p->timer[par_RugbyPlayer::kTimerFlash] = 1;
    step();
    EXPECT_EQ(p->Flash + p->Red, 0);
    EXPECT_EQ(calls()[1].op, Op::Sprite);
}

TEST_F(Draw, AFreePlayerFacesWhereHeGoes) {
    struct Case {
        const char* name;
        double vx;
        double target_dx;
        int want;
    };
    // Movement decides first, and the target's side counts when he stands still. The first two
    // cases put the target on his own spot so that only the speed can turn him.
    const Case cases[] = {
        {"moving back", -5, 0, -1},
        {"moving on", 5, 0, 1},
        {"standing, target behind", 0, -100, -1},
        {"standing on his target", 0, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // keep_only destroyed the other players, so each case starts a new match and must fetch p
        // again.
        SetUp();
        p = player(1, 4);
        keep_only({p});
        put_player(*p, 1800, 800);
        p->Vx = k.vx;
        p->TargetX = p->x + k.target_dx;
        calls();
        EXPECT_EQ(p->facing(), k.want);
    }
}

}  // namespace
}  // namespace players_test
