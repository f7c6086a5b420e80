/*
 * Fills the challenge matches scene and runs its blocks. The builder places one block for each
 * entry of the challenge list, and setup then copies in what the block draws, its team name and
 * emblem states. Drawing works from those copies, while a release writes the match choice into the
 * shared game state and asks the menu controller for the selection scene.
 */
#include "screens/challenge_block.h"

#include "game/game.h"
#include "game/scenes.h"
#include "screens/buttons.h"

namespace screens {

// The emblems are laid out from the block's current height, so the height must be set before this
// call, as build_challenge_matches does.
void obj_ChallengeBlock::setup(const competitions::Challenge& c) {
    challenge = &c;
    index = c.special_team;
    const game::GameState& s = state();
    text = s.teams.cell(index, s.language_column());
    emblems = competitions::read_emblems(c, s.teams, float(height), world->files);
}

void obj_ChallengeBlock::on_item_release() {
    if (!challenge) return;
    game::GameState& s = state();
    s.P2TeamID = index;
    // Team 1 keeps the team it came with, unless that is this very team
    // (taken by its flag sequence in a quick match): a side never meets itself.
    if (s.P1TeamID == index) s.P1TeamID = 0;
    s.Level = 0;
    s.Tournament = challenge->id;
    if (obj_Menu* m = menu()) m->request(game::scene::kChallengeSelect, +1);
}

void obj_ChallengeBlock::on_draw(rt::Renderer& r) {
    const Rect a = area();
    panel(r, a.x, a.y, a.x + a.w, a.y + a.h);
    // The rectangle is grown by one pixel so that the three outlines fall 1, 2 and 3 pixels
    // outside the panel and cover none of it.
    frame_around(r, {a.x - 1, a.y - 1, a.w + 2, a.h + 2}, 3, rt::kBlack);
    rt::SpriteDraw star;
    star.sprite = world->assets.sprite("spr_StarPlayer");
    star.frame = index;
    star.x = float(a.x + 322);
    star.y = float(a.y);
    star.xscale = -1;
    if (star.sprite != rt::kNone) r.sprite(star);
    rt::SpriteDraw ball;
    ball.sprite = world->assets.sprite("spr_TeamBalls");
    if (ball.sprite != rt::kNone)
        for (const competitions::Emblem& e : emblems) {
            ball.frame = e.frame;
            ball.x = float(a.x + e.dx);
            ball.y = float(a.y + e.dy);
            if (e.lit) r.sprite(ball);
            else r.silhouette(ball, rt::kBlack);
        }
    r.text(caption(*world, text, float(a.x + 10), float(a.y + 10), rt::HAlign::Left, rt::VAlign::Top));
}

void build_challenge_matches(rt::World& w) {
    const Slot slots[4] = {Slot::TopLeft, Slot::TopRight, Slot::MiddleLeft, Slot::MiddleRight};
    // i indexes slots directly, so the challenge list may hold at most four entries.
    for (size_t i = 0; i < competitions::challenges().size(); ++i) {
        const Rect r = slot_rect(slots[i]);
        auto* b = w.create<obj_ChallengeBlock>(design_x(w, r.x), design_y(w, r.y));
        b->TargetX = b->x;
        b->TargetY = b->y;
        b->width = r.w;
        b->height = r.h;
        b->setup(competitions::challenges()[i]);
    }
    const Rect back = slot_rect(Slot::BottomLeft);
    auto* b = w.create<obj_BackButton>(design_x(w, back.x), design_y(w, back.y));
    b->TargetX = b->x;
    b->TargetY = b->y;
    b->width = back.w;
    b->height = back.h;
    b->TargetR = game::scene::kChallenges;
}

}  // namespace screens
