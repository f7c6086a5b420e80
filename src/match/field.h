// field.h - the pitch: its lines, posts, flags, and where players stand.
//
// The field is seen from the side and above. x runs along it, y is the
// depth across it (small y = far touch line), and the goal, 22-metre and
// dead-ball lines slant one unit of x for every twelve of y, leaning toward
// the centre at the top of the screen. Everything is measured in `spacing`
// (sp), the scene height / 14: 100 in every field scene we ship.
//
// field_point answers "where is this line at this depth" from the fixed end
// points below (unit 100, W and H of the current scene). Players and the
// ball ask it every update, so it is a pure function of its inputs.
//
//   line   end at y = 100   end at y = H - 100
//   xLDB   150              50
//   xRDB   W - 150          W - 50
//   xLGL   450              350
//   xRGL   W - 450          W - 350
//   x22L   1125             1075
//   x22R   W - 1125         W - 1075
//
// The field items are plain sprites; only the crossbars do anything in play
// (they re-sort against the ball every update so it passes in front of or
// behind the bar).
#pragma once
#include <string_view>

#include "runtime/entity.h"

namespace rt {
class World;
}

namespace match {

// --- geometry ----------------------------------------------------------------

// Slope of the slanted lines: `opposite` units of y for `adjacent` of x.
inline constexpr double kOpposite = 12;
inline constexpr double kAdjacent = 1;

// The x shift of a point 1.25 sp from the centre along a goal line.
double post_x_adj(double sp);

// The slanted lines by name: xLDB, xRDB, xLGL, xRGL, x22L, x22R.
enum class FieldLine { xLDB, xRDB, xLGL, xRGL, x22L, x22R };

// x of a line at depth y in a scene of width W and height H.
double field_point(FieldLine line, double y, double W, double H);
// The same in the world's current scene.
double field_point(const rt::World& w, FieldLine line, double y);

// The nearest multiple of 2 sp (halves away from zero, rt::round_half).
// Every pass and kick lands on this grid, the grid of the home rows.
double snap_row(double y, double sp);

// Channel of a position: 0 for 0, then -5, -3, -1, 1, 3, 5 for 1..6.
int channel_of(int position);
// Home row (depth) of a channel for a team direction (+1 team 1, -1 team 2).
double home_row(double H, double sp, int channel, int pgoal);

// Goal-post design (frame 0..7) of a team id.
int post_frame_for_team(int team_id);

// Running speed of every player, units per second.
inline double get_running_speed() { return 300; }

// --- field items -------------------------------------------------------------

// Field items do not animate.
struct par_FieldItem : rt::Entity {
    RT_KIND(par_FieldItem, rt::Entity)
    void on_create() override;
};
// A painted line: spr_Line stretched to its length and turned by its angle.
struct obj_SolidLine : par_FieldItem {
    RT_KIND(obj_SolidLine, par_FieldItem)
    void on_create() override;
};
struct obj_GoalPost : par_FieldItem {
    RT_KIND(obj_GoalPost, par_FieldItem)
    void on_create() override;
};
// Its depth follows the ball's depth within the posts' span each update.
struct obj_Crossbar : par_FieldItem {
    RT_KIND(obj_Crossbar, par_FieldItem)
    void on_create() override;
    void on_update() override;
};
struct obj_FieldLetters : par_FieldItem {
    RT_KIND(obj_FieldLetters, par_FieldItem)
    void on_create() override;
};
// Kinds with no behaviour of their own (init_field stops their animation).
struct obj_CornerFlag : rt::Entity {
    RT_KIND(obj_CornerFlag, rt::Entity)
};
struct obj_LeftGoalLine : rt::Entity {
    RT_KIND(obj_LeftGoalLine, rt::Entity)
};
struct obj_RightGoalLine : rt::Entity {
    RT_KIND(obj_RightGoalLine, rt::Entity)
};
struct obj_DeadBallLine : rt::Entity {
    RT_KIND(obj_DeadBallLine, rt::Entity)
};
struct obj_SideLine : rt::Entity {
    RT_KIND(obj_SideLine, rt::Entity)
};

// Stretches and turns a line entity: xscale = length / sprite width.
void shape_line(rt::Entity& line, double length, double angle_deg);

// Crossbar depth band: the ball sorts in front of the bar when nearer the
// viewer than the posts' span, behind it when farther.
inline constexpr double kCrossbarDepthMin = -824;
inline constexpr double kCrossbarDepthMax = -576;

// --- set-up --------------------------------------------------------------------

// Builds the field in the current scene (replacing one built before);
// resets both scores and TackleCount and sets spacing = H / 14. Reads the
// markings from BLXf.dat.
void init_field(rt::World& w);
// Removes every field item of the current scene.
void clear_field(rt::World& w);

// The kick-off line-up x of a position, for the kicking team (pgoal == goal)
// or the receiving one.
double kickoff_x(double W, double sp, int position, int pgoal, int goal);

}  // namespace match
