// drills.cpp - the catalogue: what each drill sets up and how it is judged.
//
// Positions are in spacings (sp) from the top-left of the field; team 2's
// lanes mirror team 1's, so team 2's p4 runs at 6 sp and its p3 at 8 sp.
// Players start where they are made: "StartChallenge" leaves every target
// alone until the trainer opens play.
#include "training/drills.h"

#include <algorithm>
#include <cmath>

#include "controllers/controller.h"
#include "controllers/touch_device.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "match/field.h"
#include "match/hud.h"
#include "match/state_rules.h"
#include "players/actions.h"
#include "players/rugby_player.h"
#include "runtime/mathx.h"
#include "runtime/world.h"
#include "training/guide.h"
#include "training/trainer.h"

namespace training {

namespace {

using game::Action;
using players::obj_P1RugbyPlayer;
using players::obj_P2RugbyPlayer;
using players::par_RugbyPlayer;

// kDrills below is filled from these two lists, so they must stay above it: objects in one file
// are initialised in the order they are defined.
const std::vector<Action> kPassing = {Action::PassUp, Action::PassDown, Action::Kicking, Action::SkipPassUp,
                                      Action::SkipPassDown};
const std::vector<Action> kTackling = {Action::Charge, Action::Blitz, Action::Standing, Action::Shoulder};

// The row number is the level, and the switches below rely on it, so a row cannot move without its
// cases. An empty list at the end of a row turns the check of moves in drill_rules off; it does
// not forbid every move.
const DrillInfo kDrills[kDrillCount] = {
    {15, 11, 1, true, Action::PassDown, game::MatchState::PlayOn, kPassing},
    {16, 13, 1, true, Action::PassDown, game::MatchState::PlayOn, kPassing},
    {17, 15, 1, true, Action::PassDown, game::MatchState::PlayOn, kPassing},
    {18, 9, 1, true, Action::PassDown, game::MatchState::PlayOn, kPassing},
    {19, 7, 1, true, Action::Kicking, game::MatchState::PlayOn, {Action::Kicking, Action::Kick}},
    {20, 8, 1, true, Action::Kicking, game::MatchState::PlayOn, {Action::Kicking, Action::Kick}},
    {21, 3, 1, false, Action::PlacedKick, game::MatchState::Conversion, {}},
    {22,
     0,
     1,
     true,
     Action::PassBack,
     game::MatchState::TackleReset,
     {Action::PassBack, Action::Kicking, Action::DropKick}},
    {23, 14, -1, true, Action::ShiftDown, game::MatchState::PlayOn, {}},
    {24, 2, -1, true, Action::Blitz, game::MatchState::PlayOn, kTackling},
    {25, 10, -1, true, Action::Charge, game::MatchState::TackleReset, {}},
    {26,
     1,
     -1,
     true,
     Action::Charge,
     game::MatchState::TackleReset,
     {Action::Charge, Action::Blitz, Action::Standing, Action::Shoulder, Action::ShiftUp, Action::ShiftDown}},
    {27, 4, 1, true, Action::HandOff, game::MatchState::PlayOn, {Action::Sidestep, Action::HandOff, Action::Kicking}},
    {28, 6, 1, true, Action::HandOff, game::MatchState::PlayOn, {Action::HandOff, Action::Kicking, Action::Kick}},
    {29,
     12,
     1,
     true,
     Action::PassBack,
     game::MatchState::TackleReset,
     {Action::Kicking, Action::Kick, Action::PassBack, Action::HandOff}},
    // Drill 15 judges its actions one by one in its rules.
    {30, 5, 1, true, Action::PassBack, game::MatchState::TackleReset, {}},
};

// The pieces every set-up and rule works with.
struct Drill {
    // A short-lived bundle of references into the world: set_up_drill and drill_rules each build
    // their own, and nothing in it is kept between calls.
    obj_Trainer& t;
    rt::World& w;
    game::GameState& s;
    // Declared after w and s because the constructor fills them from both, and members are
    // initialised in declaration order.
    double sp, W, H;

    explicit Drill(obj_Trainer& tr)
        : t(tr), w(*tr.world), s(game::state_of(tr)), sp(s.spacing), W(w.scene_width()), H(w.scene_height()) {}

    double at(match::FieldLine line, double depth) const { return match::field_point(w, line, depth); }
    match::obj_Ball* ball() const { return match::ball_of(w); }

    // InPossession must be set before this runs, since it decides the starting height;
    // set_up_drill does so. The set-ups make the ball before the players because charging() needs
    // it and many places are measured from it.
    match::obj_Ball* make_ball(double x, double y) {
        match::obj_Ball* b = w.create<match::obj_Ball>(x, y);
        s.z = s.InPossession ? match::kCarriedHeight : 0;
        return b;
    }
    // Drawn and touched where he stands from the first frame, not from his first update.
    static par_RugbyPlayer* placed(par_RugbyPlayer* p) {
        // Null passes through here, and carries() and charging() accept it too, so the set-ups can
        // nest these calls without checks.
        if (p) p->y = std::round(p->Py + p->Pz);
        return p;
    }
    par_RugbyPlayer* p1(double x, int position) {
        return placed(players::spawn_player(w, x, obj_P1RugbyPlayer::static_kind(), position));
    }
    par_RugbyPlayer* p2(double x, int position) {
        return placed(players::spawn_player(w, x, obj_P2RugbyPlayer::static_kind(), position));
    }
    // This sets the flag and moves nothing; set_up_drill calls ball_to_carrier once the whole
    // drill stands.
    static void carries(par_RugbyPlayer* p) {
        if (p) p->HasBall = 1;
    }
    // A defender running at the ball from the first frame of play, through
    // it as a charge picked by player_charge would.
    void charging(par_RugbyPlayer* p) {
        match::obj_Ball* b = ball();
        if (!p || !b) return;
        p->Charge = 1;
        p->SignX = int(rt::sign(b->x - p->x));
        // The target lies 5 sp beyond the ball on the far side from him. In level 5 he starts at
        // 18 sp with the ball at 8, so SignX is -1 and he aims for 3 sp, keeping his own lane.
        p->ChargeTargetX = rt::round_half(b->x + p->SignX * 5 * sp);
        p->ChargeTargetY = p->Py;
    }

    // --- scripted team 2 ---
    void send(Action a) { t.send_action(a); }
    // InputReady is cleared even when there is no ball, so ready() stays false and the rules order
    // nothing more until it is set to 1 again.
    void charge_at_ball() {
        if (match::obj_Ball* b = ball()) players::player_charge(w, b->y, obj_P2RugbyPlayer::static_kind());
        t.InputReady = 0;
    }
    template <class... A>
    Action draw(A... names) {
        return w.random.choose<Action>({names...});
    }
    bool state(game::MatchState st) const { return s.MatchState == st; }
    bool ready() const { return t.InputReady == 1; }
    double ball_depth() const { return ball() ? ball()->y : 0; }
    // Both ends count. Without a ball the depth is 0, which lies outside every range the rules ask
    // for.
    bool depth_in(double lo, double hi) const { return ball_depth() >= lo * sp && ball_depth() <= hi * sp; }
    void fail(Why w) { t.fail(w); }
    // Every state a drill does not name fails it, for the reason the state tells.
    void fail_state() {
        switch (s.MatchState) {
            case game::MatchState::TackleReset: fail(Why::Tackled); break;
            case game::MatchState::KnockOn: fail(Why::KnockedOn); break;
            case game::MatchState::Out: fail(Why::BallOut); break;
            case game::MatchState::Try: fail(s.goal == -1 ? Why::TryConceded : Why::PlayStopped); break;
            case game::MatchState::DropGoal: fail(s.goal == -1 ? Why::DropGoalConceded : Why::PlayStopped); break;
            default: fail(Why::PlayStopped); break;
        }
    }
    // The ball changed hands: a knock-on says so, anything else lost it.
    void fail_lost() { fail(state(game::MatchState::KnockOn) ? Why::KnockedOn : Why::BallLost); }
    // This sets a flag and does not end the rule: a later check in the same call can still call
    // fail.
    void pass() { t.Success = 1; }
};

// Levels 0 to 3 are one drill with more lanes each time. Team 1's position p runs at 2p sp and
// team 2's at 2(7 - p), so team 2's 4 faces team 1's 3 at 6 sp. The pairs given to spread are a
// position and an x in spacings.
void set_up_passing(Drill& d, int level) {
    const double sp = d.sp;
    d.make_ball(8 * sp, 6 * sp);
    auto spread = [&](std::initializer_list<std::pair<int, double>> team2) {
        for (auto [pos, x] : team2) d.p2(x * sp, pos);
    };
    switch (level) {
        case 0:
            d.t.xMin = 5 * sp;
            d.t.yMin = 5 * sp;
            d.t.yMax = 8 * sp;
            d.carries(d.p1(8 * sp, 3));
            d.p1(6 * sp, 4);
            // The defenders stand 9 sp apart and alternate between 6 and 8 sp, the lanes of team
            // 1's 3 and 4, so the ball has to change hands between one defender and the next.
            spread({{4, 18}, {3, 27}, {4, 36}, {3, 45}, {4, 54}, {3, 63}});
            break;
        case 1:
            d.t.xMin = 3 * sp;
            d.t.yMin = 5 * sp;
            d.t.yMax = 10 * sp;
            d.carries(d.p1(8 * sp, 3));
            d.p1(6 * sp, 4);
            d.p1(4 * sp, 5);
            // The runners use 6, 8 and 10 sp, and every pair of defenders leaves one of these
            // open: 10 sp at x 27, 6 sp at 36, 8 sp at 45 and again at 62.
            spread({{4, 18}, {4, 27}, {3, 27}, {3, 36}, {2, 36}, {4, 45}, {2, 45}, {3, 54}, {4, 62}, {2, 62}, {3, 69}});
            break;
        case 2:
            d.t.xMin = 3 * sp;
            d.t.yMin = 3 * sp;
            d.t.yMax = 10 * sp;
            d.p1(6 * sp, 2);
            d.carries(d.p1(8 * sp, 3));
            d.p1(6 * sp, 4);
            d.p1(4 * sp, 5);
            // The runners use 4 to 10 sp. The last three lines have three defenders each and leave
            // a single lane open: 4 sp at x 45, 6 sp at 54 and 10 sp at 63.
            spread({{4, 18},
                    {3, 18},
                    {5, 27},
                    {3, 27},
                    {4, 36},
                    {2, 36},
                    {4, 45},
                    {3, 45},
                    {2, 45},
                    {5, 54},
                    {3, 54},
                    {2, 54},
                    {5, 63},
                    {4, 63},
                    {3, 63}});
            break;
        // Level 3 leaves xMin, yMin and yMax as the trainer has them. All six lanes are filled,
        // each man 2 sp further back for every lane between him and the carrier.
        default:
            d.p1(4 * sp, 1);
            d.p1(6 * sp, 2);
            d.carries(d.p1(8 * sp, 3));
            d.p1(6 * sp, 4);
            d.p1(4 * sp, 5);
            d.p1(2 * sp, 6);
            // From x 40 to 48 the defenders form a slant from the 2 sp lane to the 10 sp lane,
            // which leaves 12 open. From 59 to 67 a second slant runs from 12 back to 4 and leaves
            // 2 open, so the ball has to cross the field between them.
            spread({{4, 18}, {3, 18}, {2, 18}, {5, 29}, {4, 29}, {3, 29}, {1, 29}, {6, 40}, {5, 42}, {4, 44}, {3, 46},
                    {2, 48}, {1, 59}, {2, 61}, {3, 63}, {4, 65}, {5, 67}, {6, 76}, {5, 76}, {3, 76}, {2, 76}});
            break;
    }
}

void set_up(Drill& d, int level) {
    const double sp = d.sp;
    if (level <= 3) {
        set_up_passing(d, level);
        return;
    }
    switch (level) {
        case 4:
        case 5: {
            d.make_ball(8 * sp, 6 * sp);
            d.t.xMin = 7 * sp;
            d.carries(d.p1(8 * sp, 0));
            par_RugbyPlayer* chaser = d.p2(18 * sp, 0);
            // The one difference between the two levels: in level 4 the chaser starts without a
            // charge.
            if (level == 5) d.charging(chaser);
            break;
        }
        case 6: {
            // Draws of 0, 1 and 2 all become 2 sp, so the kick is never set closer than that to
            // the top edge.
            const double depth = sp * std::max(2, d.w.random.range(0, 12));
            match::obj_Ball* b = d.make_ball(d.at(match::FieldLine::x22R, depth), depth);
            d.p1(b->x - sp, 0);
            break;
        }
        case 7: {
            const int lane = d.w.random.range(1, 6);
            // Lane n lies at 2n sp, so lane 3 puts the ball at 6 sp, level with the runner made
            // below.
            const double depth = 2 * lane * sp;
            match::obj_Ball* b = d.make_ball(d.at(match::FieldLine::x22R, depth) + d.w.random.range_real(-4, 4) * sp,
                                             depth);
            d.t.xMin = b->x - 8 * sp;
            d.carries(d.p1(b->x, lane));
            d.p1(b->x - 6 * sp, 0);
            // 7 - lane is the mirrored position, so this defender shares the carrier's lane: for
            // lane 3 it is team 2's 4, also at 6 sp.
            d.p2(b->x + 4 * sp, 7 - lane);
            break;
        }
        case 8: {
            match::obj_Ball* b = d.make_ball(d.at(match::FieldLine::x22L, 6 * sp), 6 * sp);
            // Positions 2, 3 and 4 run at 4, 6 and 8 sp, the lanes of team 2's 5, 4 and 3, so
            // every attacker has a man opposite.
            for (int p : {2, 3, 4}) d.p1(b->x - 4 * sp, p);
            d.p2(b->x + 2 * sp, 5);
            d.carries(d.p2(b->x, 4));
            d.p2(b->x + 2 * sp, 3);
            break;
        }
        case 9: {
            match::obj_Ball* b = d.make_ball(d.W / 2, 10 * sp);
            // Team 1's 5 and team 2's 2 both run at 10 sp, so the first defender is already in the
            // carrier's lane.
            d.p1(b->x - 8 * sp, 5);
            d.p1(b->x - 16 * sp, 0);
            d.carries(d.p2(b->x, 2));
            break;
        }
        case 10: {
            match::obj_Ball* b = d.make_ball(d.at(match::FieldLine::x22L, 6 * sp), 6 * sp);
            // These four cover 4 to 10 sp against six attackers, so the outer lanes at 2 and 12 sp
            // start with nobody opposite.
            for (int p : {2, 3, 4, 5}) d.p1(b->x - 4 * sp, p);
            d.p2(b->x + 6 * sp, 6);
            d.p2(b->x + 4 * sp, 5);
            d.p2(b->x + 2 * sp, 4);
            d.carries(d.p2(b->x, 3));
            d.p2(b->x + 2 * sp, 2);
            d.p2(b->x + 4 * sp, 1);
            break;
        }
        case 11: {
            match::obj_Ball* b = d.make_ball(d.at(match::FieldLine::xLGL, 6 * sp) + 4 * sp, 6 * sp);
            // 2 sp in front of the ball, not 4: from 4 sp no charge reaches the
            // kicker, 6 sp behind the ball, before his drop kick (1.2 s after
            // the catch), and the drill could not be passed at all.
            for (int p : {2, 3, 4, 5}) d.p1(b->x - 2 * sp, p);
            d.p1(b->x - 8 * sp, 0);
            for (int p : {6, 0, 1}) d.p2(b->x + 6 * sp, p);
            d.carries(d.p2(b->x, 4));
            break;
        }
        case 12: {
            match::obj_Ball* b = d.make_ball(d.W / 2, 10 * sp);
            d.t.xMin = b->x - sp;
            // The limits lie 1 sp either side of the carrier's lane at 10 sp, the lane of both
            // defenders too. Their x is measured from the left edge, not from the ball.
            d.t.yMin = 9 * sp;
            d.t.yMax = 11 * sp;
            d.carries(d.p1(b->x, 5));
            d.p2(26 * sp, 2);
            d.p2(40 * sp, 2);
            break;
        }
        case 13: {
            match::obj_Ball* b = d.make_ball(d.at(match::FieldLine::x22R, 10 * sp), 10 * sp);
            d.t.xMin = 22 * sp;
            d.t.yMin = 9 * sp;
            d.t.yMax = 11 * sp;
            d.carries(d.p1(b->x, 5));
            d.p2(d.at(match::FieldLine::xRGL, b->y), 2);
            break;
        }
        case 14: {
            match::obj_Ball* b = d.make_ball(d.at(match::FieldLine::xRGL, 6 * sp) - 4 * sp, 6 * sp);
            d.t.xMin = b->x - 7 * sp;
            for (int p : {1, 0, 6}) d.p1(b->x - 6 * sp, p);
            d.carries(d.p1(b->x, 3));
            for (int p : {5, 3, 2}) d.p2(b->x + 4 * sp, p);
            // Team 2's 4 shares the carrier's lane at 6 sp and is the only one here that starts
            // with a charge; his target is 5 sp behind the ball.
            d.charging(d.p2(b->x + 4 * sp, 4));
            d.p2(b->x + 8 * sp, 0);
            break;
        }
        default: {
            match::obj_Ball* b = d.make_ball(d.at(match::FieldLine::xRGL, 6 * sp) - 7 * sp, 6 * sp);
            d.t.xMin = b->x - 10 * sp;
            d.t.yMin = 5 * sp;
            d.t.yMax = 7 * sp;
            d.carries(d.p1(b->x, 3));
            d.p1(b->x - 6 * sp, 0);
            d.p2(b->x + 4 * sp, 4);
            d.p2(b->x + 10 * sp, 0);
            break;
        }
    }
}

// --- rules ---------------------------------------------------------------------------

void rules_kick_length(Drill& d, double lo, double hi) {
    // The hold is judged once the state reaches CatchPositions; while it is PlayOn there is no
    // verdict yet. Without a ball held is -1, which counts as too short.
    if (d.state(game::MatchState::CatchPositions)) {
        match::obj_Ball* b = d.ball();
        const double held = b ? b->InputDuration : -1;
        d.t.held = held;
        // Hold times are whole milliseconds; the ends of the range count.
        if (held >= lo - 1e-9 && held <= hi + 1e-9) d.pass();
        else d.fail(held < lo ? Why::KickTooShort : Why::KickTooLong);
    } else if (!d.state(game::MatchState::PlayOn)) {
        d.fail_state();
    }
}

void rules_defending(Drill& d, int level) {
    game::GameState& s = d.s;
    // These drills start with goal at -1, so 1 means that play has turned round in team 1's
    // favour. Level 9 leaves this out and passes on the tackle or a knock-on.
    if (level != 9 && s.goal == 1) d.pass();
    if (d.state(game::MatchState::Try)) {
        d.fail(Why::TryConceded);
        return;
    }
    switch (level) {
        case 8:
            if (d.state(game::MatchState::PlayOn)) {
                if (!d.ready()) return;
                // Team 2 gets harder to stop as tackles mount: nothing at first, a sidestep in one
                // of two draws after one or two tackles, then an evasion in three of four, since
                // Sidestep is listed twice.
                if (s.TackleCount > 2) d.send(d.draw(Action::Nil, Action::Sidestep, Action::Sidestep, Action::HandOff));
                else if (s.TackleCount >= 1) d.send(d.draw(Action::Nil, Action::Sidestep));
                else d.send(Action::Nil);
            } else if (d.state(game::MatchState::TackleReset)) {
                if (!d.ready()) return;
                // In the middle the pass may go either way; elsewhere it goes back toward the
                // middle. A ball at 10 sp is passed up, one at 4 sp down.
                if (d.depth_in(5, 7)) d.send(d.draw(Action::PassUp, Action::PassDown));
                else if (d.ball_depth() > 7 * d.sp) d.send(d.draw(Action::PassUp, Action::SkipPassUp));
                else d.send(d.draw(Action::PassDown, Action::SkipPassDown));
            } else {
                d.fail_state();
            }
            break;
        case 9:
            if (d.state(game::MatchState::PlayOn)) {
                if (d.ready() && s.InPossession == 1) d.send(d.draw(Action::HandOff, Action::Sidestep));
            } else if (d.state(game::MatchState::TackleReset) || d.state(game::MatchState::KnockOn)) {
                d.pass();
            } else {
                d.fail_state();
            }
            break;
        case 10:
            if (d.state(game::MatchState::TackleReset)) {
                // The table gives this level TackleReset as its state, so the state alone proves
                // no tackle; the count does.
                if (s.TackleCount > 0) d.pass();
                if (d.ready()) d.send(d.draw(Action::PassUp, Action::PassDown, Action::SkipPassUp));
            } else if (d.state(game::MatchState::PlayOn)) {
                if (!d.ready()) return;
                // 3 to 7 sp takes in the lanes at 4 and 6, and 9 to 11 the lane at 10. In the
                // remaining lanes Nil takes the place of the pass.
                if (d.depth_in(3, 7)) s.P2Action = d.draw(Action::PassUp, Action::HandOff, Action::Sidestep);
                else if (d.depth_in(9, 11)) s.P2Action = d.draw(Action::PassDown, Action::HandOff, Action::Sidestep);
                else s.P2Action = d.draw(Action::Nil, Action::HandOff, Action::Sidestep);
                d.t.InputReady = 0;
                // The action is chosen now, but kTimerSend is set instead of calling send(), so
                // InputReady has to be cleared by hand above. The max keeps the wait at one frame
                // or more.
                d.t.timer[obj_Trainer::kTimerSend] = std::max(1, d.w.seconds(0.1));
            } else {
                d.fail_state();
            }
            break;
        default:  // 11
            // The empty CatchPositions branch below is needed: without it that state would reach
            // fail_state and end the drill.
            if (d.state(game::MatchState::DropGoal)) {
                d.fail(Why::DropGoalConceded);
            } else if (d.state(game::MatchState::CatchPositions)) {
            } else if (d.state(game::MatchState::TackleReset)) {
                if (s.TackleCount > 0) d.pass();
                if (d.ready()) d.send(Action::PassBack);
            } else if (d.state(game::MatchState::PlayOn)) {
                // P2Action doubles as the mark that the kick has begun; without that test the
                // timers would be set again on later calls and the kick put off. It relies on
                // set_up_drill resetting the action to Nil.
                if (d.ready() && d.depth_in(5, 7) && s.P2Action != Action::Kicking) {
                    s.P2Action = Action::Kicking;
                    if (match::obj_Ball* b = d.ball()) {
                        b->InputAngle = 185.0 * rt::kPi / 180.0;
                        b->InputDuration = 1.1;
                    }
                    d.t.timer[obj_Trainer::kTimerSend] = std::max(1, d.w.seconds(0.2));
                    // 1.3 s less the 0.2 s of the first timer is 1.1 s, the same as InputDuration
                    // above; change them together.
                    d.t.timer[obj_Trainer::kTimerKick] = std::max(1, d.w.seconds(1.3));
                }
            } else {
                d.fail_state();
            }
            break;
    }
}

// Drills 14 and 15 share their states.
void rules_close_range(Drill& d) {
    if (d.s.goal == -1) d.fail_lost();
    if (d.state(game::MatchState::Try)) d.pass();
    else if (d.state(game::MatchState::TackleReset)) {
        // Both drills have TackleReset as their state in the table, so it fails only once a tackle
        // has been counted.
        if (d.s.TackleCount > 0) d.fail(Why::Tackled);
    } else if (!d.state(game::MatchState::CatchPositions) && !d.state(game::MatchState::PlayOn)) {
        d.fail_state();
    }
}

void rules_for(Drill& d, int level) {
    game::GameState& s = d.s;
    if (level <= 3) {
        // Three separate checks without fail_state: a knock-on or a ball in touch gives no verdict
        // here as long as goal stays 1.
        if (d.state(game::MatchState::Try)) d.pass();
        if (d.state(game::MatchState::TackleReset)) d.fail(Why::Tackled);
        if (s.goal != 1) d.fail_lost();
        return;
    }
    switch (level) {
        case 4:
        case 5: {
            const match::HoldRange r = match::drill_hold_range(level);
            rules_kick_length(d, r.lo, r.hi);
            break;
        }
        case 6: {
            match::obj_Ball* b = d.ball();
            if (!b) break;
            // Converted is asked first, so a kick that bounced and still scored passes.
            if (b->Converted) d.pass();
            else if (b->Bounced) d.fail(Why::HitPost);
            if ((d.state(game::MatchState::ConversionAttempt) || d.state(game::MatchState::Out)) && b->GoalKick == 0 &&
                !b->Converted)
                d.fail(Why::KickMissed);
            break;
        }
        case 7: {
            match::obj_Ball* b = d.ball();
            if (d.state(game::MatchState::DropGoal)) d.pass();
            // The count is used because this level has TackleReset as its state in the table;
            // testing the state would fail the drill at once.
            if (s.TackleCount >= 1) d.fail(Why::Tackled);
            if (b && b->Bounced) d.fail(Why::HitPost);
            if (b && (d.state(game::MatchState::CatchPositions) || d.state(game::MatchState::Out)) && b->GoalKick == 0)
                d.fail(Why::KickMissed);
            break;
        }
        case 8:
        case 9:
        case 10:
        case 11: rules_defending(d, level); break;
        case 12:
            if (d.state(game::MatchState::Try)) d.pass();
            else if (d.state(game::MatchState::PlayOn)) {
                if (d.ready()) d.charge_at_ball();
            } else {
                d.fail_state();
            }
            break;
        case 13:
            if (d.state(game::MatchState::Try)) d.pass();
            else if (d.state(game::MatchState::PlayOn)) {
                if (d.ready()) {
                    // InputReady is cleared on both outcomes, so there is one draw for each time
                    // team 2 is ready. Otherwise the draw would repeat on every call and a charge
                    // would follow almost at once.
                    if (d.w.random.below(2)) d.charge_at_ball();
                    else d.t.InputReady = 0;
                }
            } else if (!d.state(game::MatchState::CatchPositions)) {
                d.fail_state();
            }
            break;
        case 14: rules_close_range(d); break;
        default: {  // 15
            rules_close_range(d);
            // Kicking and HandOff both bring a charge, but a kick does so only while LineBreak is
            // 0. Sidestep and PassBack pass without an answer, and any other action fails, Kick
            // included.
            const Action a = s.P1Action;
            if (a == Action::Kicking) {
                if (d.ready() && s.LineBreak == 0) d.charge_at_ball();
            } else if (a == Action::HandOff) {
                if (d.ready()) d.charge_at_ball();
            } else if (a != Action::Sidestep && a != Action::PassBack) {
                d.t.forbidden = a;
                d.fail(Why::NotAllowed);
            }
            break;
        }
    }
}

}  // namespace

// A level out of range gets the nearest row, so 20 reads row 15.
const DrillInfo& drill_info(int level) { return kDrills[std::clamp(level, 0, kDrillCount - 1)]; }

void set_up_drill(obj_Trainer& t, int level) {
    level = std::clamp(level, 0, kDrillCount - 1);
    game::GameState& s = game::state_of(t);
    const DrillInfo& info = drill_info(level);
    s.P1TeamID = info.p1_team;
    match::init_field(*t.world);
    s.goal = info.goal;
    s.InPossession = info.possession ? 1 : 0;
    // This action must be in the row's own list unless the list is empty, because drill_rules
    // checks P1Action before the player has done anything.
    s.P1Action = info.first_action;
    // A drill left mid-kick must not leave the scripted kicker believing
    // his wind-up is still pending.
    s.P2Action = Action::Nil;
    Drill d(t);
    set_up(d, level);
    // This has to come last: the ball and the player with HasBall exist only after set_up.
    ball_to_carrier(*t.world);
}

namespace {
controllers::obj_P1TouchDevice* w_touch(obj_Trainer& t) { return t.world->first<controllers::obj_P1TouchDevice>(); }
}  // namespace

void drill_rules(obj_Trainer& t, int level) {
    // Unlike set_up_drill, which clamps, a level out of range is not judged at all.
    if (level < 0 || level >= kDrillCount) return;
    Drill d(t);
    // A forbidden move is named first: the state it led to (a kick's flight,
    // a tackle) is only its consequence.
    const std::vector<Action>& allowed = drill_info(level).allowed;
    // In the kick-length drills the drop kick is what a press held on too
    // long turns into: say so, with how long the finger has been down.
    if ((level == 4 || level == 5) && d.s.P1Action == Action::DropKick) {
        // Both times are in milliseconds, so 1200 between them gives 1.2 s. Without a touch device
        // held keeps its earlier value.
        if (auto* touch = w_touch(t)) t.held = (controllers::clock_ms(*t.world) - touch->TouchTime) / 1000.0;
        // DropKick is missing from the lists of these two levels, so the check below fires as
        // well; this call stands above it so that the long hold is named first.
        d.fail(Why::KickTooLong);
    }
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), d.s.P1Action) == allowed.end()) {
        t.forbidden = d.s.P1Action;
        d.fail(Why::NotAllowed);
    }
    // The rules of the level run even after a forbidden move, so team 2's script and the verdicts
    // are still worked through in that call.
    rules_for(d, level);
}

}  // namespace training
