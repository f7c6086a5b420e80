// The 32 poses every player sprite has, frame by frame. The timelines pick
// frames by number, so the numbering below is fixed:
//   0 stand            1-4 run            5-8 charge          9-11 dive
//   12-14 hit, fall, ground               15/16 pass up/down  17 crouch, turn
//   18 stand with ball 19-21 run with ball 22-25 hand-off     26 kick wind-up
//   27-30 kick: line up, swing, strike, follow-through        31 leaping catch
// Running cycles alternate which leg leads so that the loop reads as strides;
// the dive, the fall and the ground poses are centred because the body lies
// along the ground there.
#include "art/figure.h"

namespace art {

namespace {

Pose make(float lean, float head, Limb nl, Limb fl, float nf, float ff, Limb na, Limb fa,
          BallHold ball = BallHold::None, float pitch = 0, float lift = 0, bool centre = false) {
    Pose p;
    p.lean = lean;
    p.head = head;
    p.near_leg = nl;
    p.far_leg = fl;
    p.near_foot = nf;
    p.far_foot = ff;
    p.near_arm = na;
    p.far_arm = fa;
    p.ball = ball;
    p.pitch = pitch;
    p.lift = lift;
    p.centre = centre;
    return p;
}

// Leg positions of a stride, shared by the running poses.
constexpr Limb kReach{36, 8}, kPush{-24, -78}, kUnder{6, -6}, kSwing{48, -28};
constexpr float kReachFoot = -12, kPushFoot = 42, kUnderFoot = 0, kSwingFoot = 22;
// Running arms: one forward with the forearm up, one back.
constexpr Limb kArmFwd{40, 130}, kArmBack{-40, 48}, kArmMidF{14, 100}, kArmMidB{-12, 72};
// Carrying the ball in both hands in front of the chest.
constexpr Limb kCarryNear{22, 112}, kCarryFar{28, 104};

const Pose kPoses[kPlayerPoses] = {
    // 0 standing, a relaxed ready stance
    make(3, 0, {8, -5}, {-3, -9}, 0, 0, {10, 28}, {-8, 10}),
    // 1-4 run: near leg reaching, passing, far leg reaching, passing
    make(14, -4, kReach, kPush, kReachFoot, kPushFoot, kArmBack, kArmFwd),
    make(14, -4, kUnder, kSwing, kUnderFoot, kSwingFoot, kArmMidB, kArmMidF),
    make(14, -4, kPush, kReach, kPushFoot, kReachFoot, kArmFwd, kArmBack),
    make(14, -4, kSwing, kUnder, kSwingFoot, kUnderFoot, kArmMidF, kArmMidB, BallHold::None, 0, 3),
    // 5-8 charge: lower, longer strides, arms driving
    make(32, -14, {44, 12}, {-32, -84}, -10, 48, {-55, 30}, {62, 150}),
    make(32, -14, {8, -8}, {56, -30}, 0, 25, {-20, 70}, {22, 115}),
    make(32, -14, {-32, -84}, {44, 12}, 48, -10, {62, 150}, {-55, 30}),
    make(32, -14, {56, -30}, {8, -8}, 25, 0, {22, 115}, {-20, 70}, BallHold::None, 0, 3),
    // 9 dive take-off: pushing off the back leg, arms reaching
    make(52, -30, {-34, -42}, {38, -18}, 50, 10, {104, 100}, {94, 90}, BallHold::None, 0, 0, true),
    // 10 dive flight: stretched out, knees bent behind
    make(84, -55, {-64, -132}, {-52, -118}, 70, 60, {128, 124}, {112, 104}, BallHold::None, 0, 14, true),
    // 11 dive landing: along the ground, face down
    make(88, -62, {-72, -134}, {-64, -120}, 80, 70, {98, 58}, {52, 4}, BallHold::None, 0, 0, true),
    // 12 hit: jolted back, arms thrown up
    make(-18, 18, {24, 14}, {-12, -28}, -20, 12, {70, 142}, {-52, -12}, BallHold::None, 0, 5),
    // 13 falling backward
    make(-8, 10, {42, 26}, {22, 2}, -10, -20, {140, 160}, {96, 148}, BallHold::None, -48, 6, true),
    // 14 on the ground, on his back, one knee up
    make(0, 12, {48, -38}, {20, 2}, -10, -30, {24, 48}, {-12, 30}, BallHold::None, -90, 0, true),
    // 15 pass toward the top: arms swung up and across
    make(6, -8, {26, 10}, {-20, -30}, -10, 20, {118, 142}, {104, 130}),
    // 16 pass toward the bottom: arms swung low
    make(22, 8, {26, 6}, {-20, -30}, -10, 20, {56, 72}, {46, 62}),
    // 17 crouched, turning
    make(38, -22, {78, -18}, {22, -62}, 0, 30, {52, 82}, {40, 70}),
    // 18 standing with the ball held in front
    make(4, 2, {8, -5}, {-3, -9}, 0, 0, kCarryNear, kCarryFar, BallHold::Chest),
    // 19-21 running with the ball (cycle 20, 21, 20, 19)
    make(14, -4, kReach, kPush, kReachFoot, kPushFoot, kCarryNear, kCarryFar, BallHold::Chest),
    make(14, -4, kUnder, kSwing, kUnderFoot, kSwingFoot, {18, 108}, {24, 100}, BallHold::Chest, 0, 2),
    make(14, -4, kPush, kReach, kPushFoot, kReachFoot, kCarryNear, kCarryFar, BallHold::Chest),
    // 22-25 hand-off: near arm straight out to fend, ball tucked in the far arm
    make(18, -8, kReach, kPush, kReachFoot, kPushFoot, {84, 90}, {-8, 84}, BallHold::Tucked),
    make(18, -8, kUnder, kSwing, kUnderFoot, kSwingFoot, {88, 92}, {-8, 84}, BallHold::Tucked),
    make(18, -8, kPush, kReach, kPushFoot, kReachFoot, {92, 94}, {-8, 84}, BallHold::Tucked),
    make(18, -8, kSwing, kUnder, kSwingFoot, kUnderFoot, {86, 90}, {-8, 84}, BallHold::Tucked, 0, 3),
    // 26 kick wind-up: ball held out low in both hands
    make(12, 10, {22, 6}, {-16, -28}, -6, 30, {46, 70}, {40, 64}, BallHold::Hands),
    // 27-30 kick with the near leg
    make(8, 6, {-36, -98}, {10, 2}, 62, 0, {-36, -8}, {50, 82}),
    make(0, 10, {-6, -72}, {8, -2}, 52, 0, {-30, -14}, {62, 92}),
    make(-10, 8, {58, 62}, {-4, -6}, 40, 0, {-60, -40}, {80, 102}),
    make(-22, 0, {104, 112}, {-6, -10}, 10, 22, {-72, -60}, {96, 124}),
    // 31 leaping catch: arms straight up, knees tucked
    make(-6, -28, {62, -40}, {30, -62}, 30, 40, {170, 176}, {160, 170}),
};

}  // namespace

const Pose& player_pose(int frame) {
    int f = frame % kPlayerPoses;
    if (f < 0) f += kPlayerPoses;
    return kPoses[f];
}

}  // namespace art
