// ball_rules.h - the match rules the ball carries out, shared by its files.
//
// Each function is one row of the state table: what happens when the ball
// crosses a line, is grounded for a try, or hits the goal frame.
#pragma once

namespace rt {
class World;
}

namespace match {

struct obj_Ball;

// A kick in flight ("CatchPositions") left the field.
void kick_went_out(obj_Ball& b);
// The ball left the field in open play ("PlayOn").
void ball_went_out(obj_Ball& b);
// The attacking carrier stands in the opponents' in-goal.
void score_try(obj_Ball& b);

// Goal-frame geometry: where the two tests run (one rule for both goals).
// The score test: within this many units of the goal line along x, on
// either side, and this far past the posts in depth.
inline constexpr double kScoreZoneHalfWidth = 150;
inline constexpr double kScoreZoneDepthMargin = 25;
// The uprights: a ball this close to a post's depth and this close to the
// goal line along x touches the post.
inline constexpr double kUprightDepthReach = 15;
inline constexpr double kUprightXReach = 25;

// The crossbar stands on the goal line: a ball meets it only moving toward
// the line and no farther from it than this (or across it in this very
// frame's step). A ball flying away from a goal line never hits its bar.
inline constexpr double kBarReach = 20;

// Which zone the ball is in, for the tests: -1 left goal, +1 right goal, 0 none.
int score_zone(const obj_Ball& b);
// Which crossbar the ball is meeting along x and depth (height aside):
// -1 left, +1 right, 0 none.
int bar_contact(const obj_Ball& b);
int upright_contact(const obj_Ball& b);

}  // namespace match
