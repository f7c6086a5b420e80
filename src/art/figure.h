// figure.h - the rugby player drawn from a pose.
//
// A pose is a handful of joint angles (the body seen from the side, a little
// turned toward the viewer, facing right); draw_figure turns it into limbs,
// kit, head and hair with a dark outline. The game mirrors the sprite for
// players facing left, so only the right-facing figure is ever drawn.
//
// Sizes, at scale 1: a standing player is about 140 pixels from boot sole to
// the top of the head, 1.4 field units, so that on a 1280 x 720 view of the
// 100-pixel field unit he reads as a person and not a token. Everything
// scales together for the large portraits of the menus.
#pragma once
#include "art/kits.h"
#include "art/player_look.h"
#include "art/raster.h"

namespace art {

// Angles in degrees. Limb angles are measured from straight down, positive
// swinging forward (toward the facing side); the trunk's lean from upright,
// positive forward; the whole-body pitch turns everything about the hip.
struct Limb {
    float upper = 0, lower = 0;
};

enum class BallHold { None, Chest, Hands, Tucked };

struct Pose {
    float lean = 0;
    float head = 0;                     // head tilt on the trunk, positive looks down
    Limb near_leg, far_leg;             // thigh, shin
    float near_foot = 0, far_foot = 0;  // 0 flat, positive toes down
    Limb near_arm, far_arm;             // upper arm, forearm
    float pitch = 0;
    float lift = 0;  // pixels above the ground (at scale 1)
    BallHold ball = BallHold::None;
    bool centre = false;  // centre the figure's extent on the origin (lying poses)
};

constexpr int kPlayerPoses = 32;
const Pose& player_pose(int frame);  // 0..31, wraps

struct FigureStyle {
    Kit kit;
    Pattern pattern = Pattern::Plain;
    Look look;
};

// Draws the figure with its ground point (feet, or the body's middle for a
// centred pose) at origin.
void draw_figure(Canvas& c, const FigureStyle& style, const Pose& pose, Vec2 origin, float scale);

// The game ball, shared by the ball sprites and the balls players carry.
// angle in degrees counterclockwise; phase 0..1 turns the seams about the
// long axis (the spin cycle).
void draw_rugby_ball(Canvas& c, Vec2 centre, float angle_deg, float scale, float phase = 0,
                     rt::Color outline = 0x141418);

}  // namespace art
