// block_pictures.cpp - the menu blocks' pictures, in the icons' family:
// white-rimmed shapes with a dark outline and a soft shadow, the players
// drawn by the same figure code as the field's, in two nations' kits.
#include "art/block_pictures.h"

#include <cmath>

#include "art/figure.h"
#include "art/sprite_kit.h"

namespace art {

namespace {

// Paints the ten menu pictures as frames of one sprite. The registered callback,
// paint_block_picture, picks a painter by frame number, then adds a shared drop shadow. The
// painters place shapes at fixed pixel positions in a 240 by 150 frame with y growing downward, so
// changing the frame size does not rescale them. Later shapes cover earlier ones, which makes the
// order of calls part of each picture.
constexpr rt::Color kInk = 0x141418;
constexpr rt::Color kGold = 0xF2C230, kGoldDark = 0xB8860B;
constexpr rt::Color kOrange = 0xFF7300;

// Multiplying by 7 gives each team its own run of looks: team 5, player 4 asks for look 39. Player
// numbers must stay within 0 to 6, since player 7 of team 0 would share look 7 with player 0 of
// team 1.
FigureStyle style_of(int team, int player) {
    return {home_kit(team), home_pattern(team), player_look(team * 7 + player)};
}

// Goes before the figure, so the feet cover it. The height is 22% of the width: rx 50 gives ry 11.
void ground_shadow(Canvas& c, Vec2 at, float rx) { c.fill(ellipse(at, rx, rx * 0.22f), kInk, 0.35f); }

void paint_tackle(Canvas& c) {
    // The carrier runs right with the ball; the tackler flies in at his legs.
    ground_shadow(c, {150, 140}, 50);
    ground_shadow(c, {95, 142}, 55);
    draw_figure(c, style_of(0, 3), player_pose(20), {150, 140}, 0.85f);
    // draw_figure stands the pose's lowest point at about the given y, so 118 against a shadow at
    // 142 lifts the tackler some 24 pixels off the ground. Coming second puts him in front of the
    // carrier.
    draw_figure(c, style_of(5, 4), player_pose(10), {100, 118}, 0.85f);
}

void paint_trophy(Canvas& c) {
    const Vec2 m{120, 70};
    // The gradient is fixed to the canvas, not to a shape, so the handles, cup and stem share one
    // continuous sweep of light.
    Paint gold = linear({80, 0}, rgba(0xFFE27A), {160, 150}, rgba(kGoldDark));
    // Handles, then the cup, the stem and the plinth.
    c.fill_outlined(ring_sector({m.x - 46, m.y - 22}, 14, 22, 180, 360), gold, kInk, 3);
    c.fill_outlined(ring_sector({m.x + 46, m.y - 22}, 14, 22, 0, 180), gold, kInk, 3);
    c.fill_outlined(polygon(smooth({{m.x - 52, m.y - 58},
                                    {m.x + 52, m.y - 58},
                                    {m.x + 40, m.y + 8},
                                    {m.x + 12, m.y + 28},
                                    {m.x - 12, m.y + 28},
                                    {m.x - 40, m.y + 8}},
                                   2)),
                    gold, kInk, 3);
    // Overlaps the cup above and the plinth below by 2 pixels each, so no gap opens between the
    // parts.
    c.fill_outlined(rect(m.x - 9, m.y + 26, m.x + 9, m.y + 50), gold, kInk, 3);
    c.fill_outlined(rounded_rect(m.x - 40, m.y + 48, m.x + 40, m.y + 74, 4), solid(0x3A2A1A), kInk, 3);
    c.fill(rect(m.x - 26, m.y + 56, m.x + 26, m.y + 66), kGold);
    c.fill(star({m.x, m.y - 24}, 17, 7, 5), 0xFFFFFF, 0.85f);
}

// Sizes scale about base, the middle of the foot, but the outlines stay 3 pixels wide at any s.
void cone(Canvas& c, Vec2 base, float s) {
    ground_shadow(c, base, 24 * s);
    Path body = polygon({{base.x - 20 * s, base.y},
                         {base.x - 6 * s, base.y - 52 * s},
                         {base.x + 6 * s, base.y - 52 * s},
                         {base.x + 20 * s, base.y}});
    c.fill_outlined(body, linear({base.x - 20 * s, 0}, rgba(0xFF9A3C), {base.x + 20 * s, 0}, rgba(0xD45400)), kInk, 3);
    // The stripe is slightly narrower than the body: 20 * s up, the side is about 14.6 * s from
    // the middle and the stripe stops at 14 * s, leaving the dark outline uncovered.
    c.fill(polygon({{base.x - 14 * s, base.y - 20 * s},
                    {base.x - 10 * s, base.y - 34 * s},
                    {base.x + 10 * s, base.y - 34 * s},
                    {base.x + 14 * s, base.y - 20 * s}}),
           0xFFFFFF);
    c.fill_outlined(rounded_rect(base.x - 28 * s, base.y - 6 * s, base.x + 28 * s, base.y + 2 * s, 3 * s),
                    solid(kOrange), kInk, 3);
}

void paint_cones(Canvas& c) {
    cone(c, {50, 128}, 0.8f);
    // The larger middle cone stands 10 pixels lower than its neighbours, so it reads as nearer.
    cone(c, {120, 138}, 1.0f);
    cone(c, {190, 128}, 0.8f);
    draw_rugby_ball(c, {150, 108}, 20, 1.6f);
}

void paint_whistle(Canvas& c) {
    const Vec2 m{130, 84};
    Paint metal = linear({70, 40}, rgba(0xF4F6F8), {190, 130}, rgba(0x8A929C));
    // The lanyard's ring and cord, the mouthpiece, the round chamber with its opening.
    c.fill(stroke({{m.x - 92, m.y - 30}, {m.x - 104, m.y + 30}, {m.x - 80, m.y + 56}}, 5), 0xD83A2E);
    c.fill_outlined(ring_sector({m.x - 90, m.y - 30}, 6, 11, 0, 360), solid(0xC9CED4), kInk, 2.5f);
    c.fill_outlined(rounded_rect(m.x - 84, m.y - 22, m.x - 6, m.y + 8, 6), metal, kInk, 3);
    // The chamber's left edge, x = 108, lies inside the mouthpiece, which ends at 124; drawn
    // second, it hides that end.
    c.fill_outlined(circle({m.x + 18, m.y + 8}, 40), metal, kInk, 3);
    c.fill(circle({m.x + 18, m.y + 8}, 16), 0x4A525C);
    c.fill(ellipse({m.x + 4, m.y - 14}, 14, 6, -30), 0xFFFFFF, 0.7f);
    c.fill(rect(m.x - 78, m.y - 16, m.x - 40, m.y - 12), 0x4A525C);
}

void paint_cog(Canvas& c) {
    const Vec2 m{120, 76};
    std::vector<Vec2> teeth;
    for (int i = 0; i < 32; ++i) {
        // Integer division pairs the points: 0 and 1 lie at radius 58, 2 and 3 at 44, and so on.
        // Thirty-two points at 11.25 degrees make eight teeth with flat tops and gaps.
        const float a = float(i) * 3.14159265f / 16, r = (i / 2) % 2 ? 44 : 58;
        teeth.push_back({m.x + r * std::cos(a), m.y + r * std::sin(a)});
    }
    Path cog = polygon(teeth);
    cog.add_hole(circle(m, 20).contours[0]);
    c.fill_outlined(cog, linear({60, 20}, rgba(0xE8EDF2), {180, 140}, rgba(0x7D8794)), kInk, 3);
}

void paint_pass(Canvas& c) {
    ground_shadow(c, {70, 140}, 40);
    draw_figure(c, style_of(0, 2), player_pose(15), {70, 140}, 0.8f);
    // The ball's flight, dashed, toward the waiting hands.
    for (int i = 0; i < 5; ++i) {
        // t runs from 0 to 0.8, so the dots stop at x = 182, short of the ball. Subtracting the
        // sine bends the path upward, from y = 70 to about 49 in the middle.
        const float t = float(i) / 5, x = 110 + t * 90, y = 70 - std::sin(t * 3.14159f) * 22;
        c.fill(circle({x, y}, 3), 0xFFFFFF, 0.8f);
    }
    draw_rugby_ball(c, {210, 72}, -15, 1.5f);
}

void paint_runner(Canvas& c) {
    ground_shadow(c, {120, 140}, 45);
    draw_figure(c, style_of(3, 5), player_pose(23), {120, 140}, 0.9f);
}

void paint_kick(Canvas& c) {
    ground_shadow(c, {90, 140}, 40);
    draw_figure(c, style_of(7, 0), player_pose(29), {90, 140}, 0.85f);
    draw_rugby_ball(c, {190, 46}, 40, 1.6f);
    // Two streaks trail down and left of the ball, the farther one thinner and fainter.
    c.fill(stroke({{150, 92}, {172, 64}}, 4), 0xFFFFFF, 0.6f);
    c.fill(stroke({{140, 80}, {160, 56}}, 3), 0xFFFFFF, 0.45f);
}

void paint_dive(Canvas& c) {
    ground_shadow(c, {120, 138}, 70);
    // The same pose as the tackler's, set 28 pixels above its shadow to hang in the air.
    draw_figure(c, style_of(5, 3), player_pose(10), {120, 110}, 0.9f);
}

void paint_challenge(Canvas& c) {
    const Vec2 m{120, 76};
    Path shield = polygon(
        smooth({{m.x - 50, m.y - 60}, {m.x + 50, m.y - 60}, {m.x + 50, m.y}, {m.x, m.y + 66}, {m.x - 50, m.y}}, 1));
    c.fill_outlined(shield, linear({m.x, m.y - 60}, rgba(0xE0473A), {m.x, m.y + 66}, rgba(0x8E1D16)), kInk, 3);
    c.fill_outlined(star({m.x, m.y - 4}, 30, 13, 5), solid(kGold), kInk, 2.5f);
}

void paint_block_picture(int frame, Canvas& c) {
    switch (frame) {
        case kPictureTackle: paint_tackle(c); break;
        case kPictureTrophy: paint_trophy(c); break;
        case kPictureCones: paint_cones(c); break;
        case kPictureWhistle: paint_whistle(c); break;
        case kPictureCog: paint_cog(c); break;
        case kPicturePass: paint_pass(c); break;
        case kPictureRunner: paint_runner(c); break;
        case kPictureKick: paint_kick(c); break;
        case kPictureDive: paint_dive(c); break;
        // Serves kPictureChallenge and any unlisted frame, so a new picture without its own case
        // shows the shield.
        default: paint_challenge(c); break;
    }
    c.drop_shadow(3, 4, 4, 0.45f);
}

}  // namespace

// The frame count follows the enum, so new pictures belong before kBlockPictureCount. The origin
// is the top left corner and the box spans the whole frame.
void register_block_pictures(rt::Assets& assets) {
    add_sprite(assets, "spr_BlockPictures", kBlockPictureCount, kBlockPictureW, kBlockPictureH, 0, 0,
               {0, 0, float(kBlockPictureW), float(kBlockPictureH)}, paint_block_picture);
}

}  // namespace art
