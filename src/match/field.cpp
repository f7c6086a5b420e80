// field.cpp - building the pitch and where players stand on it.
//
// Every position is in spacings of the current scene, except what the
// geometry pins to the 3600 x 1400 match scene: the corner flags, the line
// end points field_point uses, and the posts' depths the ball tests.
#include "match/field.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/csv.h"
#include "game/data_files.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace match {

// --- geometry ------------------------------------------------------------------

namespace {

// Why a marking row cannot be painted on a field of w x h spacings, or "".
std::string marking_fault(const game::Table& t, int row, double w, double h) {
    // Ranges are in spacings, as the file's cells are, and both limits count as inside. A length
    // may reach the longer side of the field, so 36 is the most on a 36 x 14 one.
    struct Bound {
        const char* what;
        double lo, hi;
    };
    const Bound bounds[4] = {{"x", 0, w}, {"y", 0, h}, {"length", 0, std::max(w, h)}, {"angle", -360, 360}};
    for (int c = 0; c < 4; ++c) {
        // NAN as the fallback tells a cell that is no number apart from a real 0, which is a valid
        // x, y or angle.
        double v = t.number(row, c, NAN);
        if (std::isnan(v))
            return std::string("column ") + std::to_string(c) + " (" + bounds[c].what + ") holds \"" + t.cell(row, c) +
                   "\", not a number";
        if (v < bounds[c].lo || v > bounds[c].hi)
            return std::string("column ") + std::to_string(c) + " (" + bounds[c].what + ") holds " + t.cell(row, c) +
                   ", outside the field";
    }
    // A centre on the field is not enough: a long segment would still run
    // off it as a stray line.
    const double x = t.number(row, 0), y = t.number(row, 1), half = t.number(row, 2) / 2;
    // The loop has proved all four cells numeric by now. The sine is subtracted because y grows
    // down the screen while angles turn counter-clockwise. A centre at x = 2 with length 6 and
    // angle 0 passes the ranges, yet its left end lands at 2 - 3 = -1 and the row is refused.
    const double a = rt::rad(t.number(row, 3));
    for (int end : {-1, 1}) {
        const double ex = x + end * half * std::cos(a), ey = y - end * half * std::sin(a);
        if (ex < 0 || ex > w || ey < 0 || ey > h)
            return "column 2 (length) holds " + t.cell(row, 2) + ", which carries an end outside the field";
    }
    return "";
}

}  // namespace

// A rise of 1.25 sp along a 12:1 slope moves x by 1.25 / 12 sp, about 10.4 units at sp = 100.
double post_x_adj(double sp) { return sp * 1.25 * kAdjacent / kOpposite; }

double field_point(FieldLine line, double y, double W, double H) {
    double x1, x2;  // at y1 = 100 and y2 = H - 100
    switch (line) {
        case FieldLine::xLDB:
            x1 = 150;
            x2 = 50;
            break;
        case FieldLine::xRDB:
            x1 = W - 150;
            x2 = W - 50;
            break;
        case FieldLine::xLGL:
            x1 = 450;
            x2 = 350;
            break;
        case FieldLine::xRGL:
            x1 = W - 450;
            x2 = W - 350;
            break;
        case FieldLine::x22L:
            x1 = 1125;
            x2 = 1075;
            break;
        case FieldLine::x22R:
            x1 = W - 1125;
            x2 = W - 1075;
            break;
        default: return 0;
    }
    const double y1 = 100, y2 = H - 100;
    // Line through both end points, solved for x. The two x values differ in every case, so m is
    // finite; H must not be 200, which would make m zero. For xLDB with H = 1400, m = 1200 / -100
    // = -12 and k = 1900, so y = 700 gives x = 100. A y beyond the ends is extrapolated, not
    // clamped.
    const double m = (y2 - y1) / (x2 - x1);
    const double k = y1 - m * x1;
    return (y - k) / m;
}

double field_point(const rt::World& w, FieldLine line, double y) {
    return field_point(line, y, w.scene_width(), w.scene_height());
}

double snap_row(double y, double sp) {
    // Without a spacing there is no grid, and the division below would be by zero.
    if (sp <= 0) return y;
    // With sp = 100 the rows are 200 apart: 690 is 3.45 steps and goes to 600, while 700 is
    // exactly 3.5 and goes to 800.
    return 2 * sp * rt::round_half(y / (2 * sp));
}

// The sign factor turns position 0 into channel 0 instead of -7; for 1 to 6 it is 1 and leaves 2 *
// position - 7.
int channel_of(int position) { return int(rt::round_half((2.0 * position - 7) * rt::sign(position))); }

// A pgoal of -1 mirrors the team across the middle row: with H = 1400 and sp = 100, channel -5 is
// row 200 for one side and 1200 for the other.
double home_row(double H, double sp, int channel, int pgoal) { return H / 2 + channel * sp * pgoal; }

int post_frame_for_team(int team_id) {
    static constexpr int kFrames[] = {0, 3, 4, 4, 6, 1, 3, 0, 5, 6, 1, 1, 2, 4, 4, 5, 2, 6, 7, 7, 0};
    // The table is indexed by team id, 0 to 20; an id outside it gets design 1 rather than reading
    // past the end.
    if (team_id < 0 || team_id >= int(std::size(kFrames))) return 1;
    return kFrames[team_id];
}

double kickoff_x(double W, double sp, int position, int pgoal, int goal) {
    const bool kicking = pgoal == goal;
    double back;
    // Distance behind the halfway line in spacings. Multiplying by pgoal puts each team on its own
    // side: with W = 3600 and sp = 100, a kicking position 1 with pgoal 1 stands at 1800 - 350 =
    // 1450, and a receiving position 2 with pgoal -1 at 1800 + 400 = 2200.
    if (kicking) back = position == 0 ? 1 : (position == 1 || position == 6) ? 3.5 : 1.5;
    else back = (position == 0 || position == 1 || position == 6) ? 8 : 4;
    return W / 2 - pgoal * back * sp;
}

// --- field items -------------------------------------------------------------------

void par_FieldItem::on_create() { frame_speed = 0; }

void obj_SolidLine::on_create() {
    par_FieldItem::on_create();
    sprite = world->assets.sprite("spr_Line");
    // Painted on the grass: under everything that stands on it.
    depth = 10;
}

void obj_GoalPost::on_create() {
    par_FieldItem::on_create();
    sprite = world->assets.sprite("spr_GoalPost");
    still = true;
}

void obj_Crossbar::on_create() {
    par_FieldItem::on_create();
    sprite = world->assets.sprite("spr_Crossbar");
}

void obj_Crossbar::on_update() {
    // In a 1400-high scene the posts sort at -825 and -575, and the band stops one unit short of
    // both, so the bar stays between its far and near post wherever the ball goes. With no ball
    // the last depth stands.
    if (obj_Ball* b = ball_of(*world)) depth = rt::clamp(-b->y, kCrossbarDepthMin, kCrossbarDepthMax);
}

void obj_FieldLetters::on_create() {
    par_FieldItem::on_create();
    sprite = world->assets.sprite("spr_FieldLetters");
    depth = 0;
    still = true;
}

void shape_line(rt::Entity& line, double length, double angle_deg) {
    const rt::SpriteDef* def = line.world->assets.sprite_def(line.sprite);
    // 64 stands in for a missing or zero-width sprite and keeps the division valid. The sprite
    // must therefore be set before this call; a length of 1200 on a width of 64 gives a scale of
    // 18.75.
    double w = def && def->w > 0 ? def->w : 64;
    line.xscale = length / w;
    line.angle = angle_deg;
}

namespace {

// Serves both obj_SolidLine, which sets its own sprite and depth, and the bare line kinds, which
// get them here. A depth of 0 is read as "not set", so a kind that wants 0 must set it after this
// call.
template <class T>
T* place_line(rt::World& w, double x, double y, double length, double angle) {
    T* e = w.create<T>(x, y);
    if (e->sprite == rt::kNone) e->sprite = w.assets.sprite("spr_Line");
    e->frame_speed = 0;
    e->still = true;
    if (e->depth == 0) e->depth = 10;
    shape_line(*e, length, angle);
    return e;
}

}  // namespace

// --- set-up --------------------------------------------------------------------------

void clear_field(rt::World& w) {
    auto gone = [&](const rt::Kind& k) {
        for (rt::Entity* e : w.all_of(k)) e->destroy();
    };
    // Covers the kinds derived from par_FieldItem. Those below derive straight from rt::Entity and
    // have to be named one by one; a new kind like them that is not added here would pile up with
    // each rebuild.
    gone(par_FieldItem::static_kind());
    gone(obj_CornerFlag::static_kind());
    gone(obj_LeftGoalLine::static_kind());
    gone(obj_RightGoalLine::static_kind());
    gone(obj_DeadBallLine::static_kind());
    gone(obj_SideLine::static_kind());
}

void init_field(rt::World& w) {
    game::GameState& s = game::game_of(w).state;
    // A drill or lesson builds its field again for every exercise: the old
    // one goes first, so the scene never holds two sets of posts and lines.
    clear_field(w);
    const double W = w.scene_width(), H = w.scene_height();

    s.P1TeamScore = 0;
    s.P2TeamScore = 0;
    s.TackleCount = 0;
    // Set before anything is placed, since all the positions below are multiples of it: 1400 / 14
    // = 100.
    s.spacing = H / 14;
    const double sp = s.spacing;
    const double adj = post_x_adj(sp);

    // Posts: the opponent's design in a match, the player's own in practice.
    const int post_team = game::in_scene(w, game::scene::kMatch) ? s.P2TeamID : s.P1TeamID;
    const int post_frame = post_frame_for_team(post_team);
    // Each pair straddles its goal line's centre and follows the slant. With sp = 100 the near
    // left post is at x = 400 - 10.4 = 389.6, y = 825, which is what field_point gives for xLGL at
    // that depth.
    const double posts[4][2] = {
        {4 * sp - adj, H / 2 + 1.25 * sp},
        {4 * sp + adj, H / 2 - 1.25 * sp},
        {W - 4 * sp - adj, H / 2 - 1.25 * sp},
        {W - 4 * sp + adj, H / 2 + 1.25 * sp},
    };
    for (const auto& p : posts) {
        auto* post = w.create<obj_GoalPost>(p[0], p[1]);
        // Items left of the halfway line are mirrored, so one sprite serves both ends.
        post->xscale = rt::sign(p[0] - W / 2);
        // Depth is minus y: a post lower on the screen is nearer the viewer and sorts in front of
        // the farther one.
        post->depth = -p[1];
        post->frame = post_frame;
    }

    auto* left_bar = w.create<obj_Crossbar>(4 * sp, H / 2 - 2 * sp);
    left_bar->xscale = -1;
    // A starting depth midway between the posts, in use until obj_Crossbar::on_update finds a ball
    // to follow.
    left_bar->depth = -H / 2;
    auto* right_bar = w.create<obj_Crossbar>(W - 4 * sp, H / 2 - 2 * sp);
    right_bar->depth = -H / 2;

    // Flags stand at fixed places of the 36 x 14 field, not relative to W.
    const double flags[8][2] = {
        {3.5 * sp - adj, 13 * sp}, {4.5 * sp, 1 * sp}, {31.5 * sp, 1 * sp}, {32.5 * sp, 13 * sp},
        {0.5 * sp, 13 * sp},       {1.5 * sp, 1 * sp}, {34.5 * sp, 1 * sp}, {35.5 * sp, 13 * sp},
    };
    for (const auto& f : flags) {
        auto* flag = w.create<obj_CornerFlag>(f[0], f[1]);
        // This kind has no on_create, so its sprite and stopped animation have to come from here.
        flag->sprite = w.assets.sprite("spr_CornerFlag");
        flag->frame_speed = 0;
        flag->still = true;
        flag->xscale = rt::sign(f[0] - W / 2);
        flag->depth = -f[1];
    }

    // The 22 lines shift only half a spacing in x over their 12 of y, so they stand steeper than
    // the goal lines: about 87.6 degrees against 85.2. Lengths are the hypotenuses, about 1201 and
    // 1204 units at sp = 100.
    const double t22_angle = rt::deg(std::atan(kOpposite / (0.5 * kAdjacent)));
    const double t22_length = sp * std::sqrt(kOpposite * kOpposite + 0.25 * kAdjacent * kAdjacent);
    const double gl_angle = rt::deg(std::atan(kOpposite / kAdjacent));
    const double gl_length = sp * std::sqrt(kOpposite * kOpposite + kAdjacent * kAdjacent);
    place_line<obj_SolidLine>(w, W / 2, H / 2, H - 2 * sp, 90);
    // A positive angle leans the top of a line to the right and a negative one to the left, so
    // both halves lean toward the centre.
    place_line<obj_SolidLine>(w, W - 11 * sp, H / 2, t22_length, -t22_angle);
    place_line<obj_SolidLine>(w, 11 * sp, H / 2, t22_length, t22_angle);
    place_line<obj_RightGoalLine>(w, W - 4 * sp, H / 2, gl_length, -gl_angle);
    place_line<obj_LeftGoalLine>(w, 4 * sp, H / 2, gl_length, gl_angle);
    place_line<obj_DeadBallLine>(w, W - 1 * sp, H / 2, gl_length, -gl_angle);
    place_line<obj_DeadBallLine>(w, 1 * sp, H / 2, gl_length, gl_angle);
    // The far side line is shorter because the dead-ball lines close in toward the top: with W =
    // 3600 it runs from 150 to 3450, the near one from 50 to 3550, meeting their ends.
    place_line<obj_SideLine>(w, W / 2, 1 * sp, W - 3 * sp, 0);
    place_line<obj_SideLine>(w, W / 2, H - 1 * sp, W - 1 * sp, 0);

    // Markings: a short or missing row draws nothing rather than a stray
    // line at the corner, and one that leaves the field is refused.
    game::Table marks = game::csv_load_enc(w.files, game::kMarkingsFile);
    // Rows past the first 50 are ignored.
    for (int row = 0; row < 50 && row < marks.row_count(); ++row) {
        // The cell count is tested first, so marking_fault is only given rows that have all four
        // columns. Dividing by sp passes the field size in the file's own unit.
        std::string fault = marks.rows[row].size() < 4
                                ? "has " + std::to_string(marks.rows[row].size()) + " of its 4 cells"
                                : marking_fault(marks, row, W / sp, H / sp);
        if (!fault.empty()) {
            w.files.log(std::string(game::kMarkingsFile) + ": row " + std::to_string(row) + " " + fault +
                        "; the marking is left out");
            continue;
        }
        // Position and length are scaled from spacings to scene units; the angle is already in
        // degrees and is not.
        place_line<obj_SolidLine>(w, sp * marks.number(row, 0), sp * marks.number(row, 1), sp * marks.number(row, 2),
                                  marks.number(row, 3));
    }

    const double letters[4][2] = {{10.8 * sp, 11.75 * sp},
                                  {11.16 * sp, 3.25 * sp},
                                  {24.84375 * sp, 3.25 * sp},
                                  {25.2 * sp, 11.75 * sp}};
    for (const auto& l : letters) {
        auto* e = w.create<obj_FieldLetters>(l[0], l[1]);
        // Frame 1 goes to the two letterings right of the halfway line, frame 0 to the left two.
        e->frame = l[0] > W / 2 ? 1 : 0;
        e->depth = 0;
    }
}

}  // namespace match
