// ai.cpp - when the computer decides, and what it chooses.
//
// The rules read as team 2's; `c` (Cgoal) mirrors them for team 1. Every
// candidate list below is written out as the draw it is, a name listed twice
// being twice as likely, so the code can be held against the rules line by
// line.
#include "controllers/ai.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "game/game.h"
#include "match/ball.h"
#include "match/field.h"
#include "match/hud.h"
#include "match/state_rules.h"
#include "players/rugby_player.h"
#include "runtime/mathx.h"
#include "runtime/random.h"
#include "runtime/world.h"

namespace controllers {

using S = AttackStyle;
using D = DefenceStyle;

AiTeam ai_team(int id) {
    static const AiTeam kTeams[] = {
        {0.25, 4, 0.4, S::Sidestep, D::Hold},      // 0 ARG
        {0.15, 8, 0.3, S::Sidestep, D::Hold},      // 1 AUS
        {0.3, 12, 0.2, S::Mixed, D::Hold},         // 2 CAN
        {0.25, 4, 0.4, S::HandOff, D::Hold},       // 3 ENG
        {0.15, 8, 0.3, S::Sidestep, D::Rush},      // 4 FIJ
        {0.15, 8, 0.3, S::Sidestep, D::Reactive},  // 5 FRA
        {0.25, 8, 0.3, S::HandOff, D::Reactive},   // 6 IRL
        {0.3, 8, 0.3, S::Mixed, D::None},          // 7 ITA
        {0.3, 12, 0.2, S::Mixed, D::None},         // 8 JPN
        {0.15, 8, 0.3, S::HandOff, D::Reactive},   // 9 NZL
        {0.3, 12, 0.2, S::Mixed, D::Rush},         // 10 SAM
        {0.3, 4, 0.4, S::Mixed, D::None},          // 11 SCO
        {0.15, 4, 0.4, S::Mixed, D::Reactive},     // 12 SAF
        {0.3, 12, 0.2, S::HandOff, D::Rush},       // 13 TON
        {0.3, 12, 0.2, S::Mixed, D::Rush},         // 14 USA
        {0.25, 8, 0.3, S::Mixed, D::None},         // 15 WAL
        {0.3, 12, 0.2, S::Mixed, D::None},         // 16 ZIM
        {0.25, 12, 0.2, S::HandOff, D::Rush},      // 17 WAR
        {0.15, 4, 0.4, S::Sidestep, D::Hold},      // 18 LIO
        {0.25, 12, 0.2, S::Mixed, D::None},        // 19 BAR
        {0.15, 4, 0.4, S::Mixed, D::Reactive},     // 20 VAS
    };
    if (id < 0 || id >= int(std::size(kTeams))) return {0.3, 12, 0.2, S::Mixed, D::None};
    return kTeams[id];
}

constexpr double kEasyHoldBack = 0.4;  // for the quickest sides

// Grows as Reaction falls: 0.3 gives 0, 0.25 gives 0.4 * 0.05 / 0.15, about 0.13, and 0.15 gives
// the full 0.4. attacking_ai uses it as the chance of dropping a sidestep or hand-off.
double easy_hold_back(const AiTeam& team) { return kEasyHoldBack * std::clamp((0.3 - team.Reaction) / 0.15, 0.0, 1.0); }

double easy_pace(int id) {
    // Measured with the scripted fingers: each side slowed until a fair
    // newcomer beats it, and no further, so that tapping at random still
    // loses. The weakest first-round sides are hardly slowed at all.
    static const double kPace[] = {
        0.87,  // 0 ARG
        0.86,  // 1 AUS
        0.98,  // 2 CAN
        0.83,  // 3 ENG
        0.78,  // 4 FIJ
        0.85,  // 5 FRA
        0.88,  // 6 IRL
        0.90,  // 7 ITA
        0.93,  // 8 JPN
        0.85,  // 9 NZL
        0.82,  // 10 SAM
        0.87,  // 11 SCO
        0.82,  // 12 SAF
        0.87,  // 13 TON
        0.91,  // 14 USA
        0.88,  // 15 WAL
        0.98,  // 16 ZIM
        0.85,  // 17 WAR
        0.82,  // 18 LIO
        0.87,  // 19 BAR
        0.82,  // 20 VAS
    };
    if (id < 0 || id >= int(std::size(kPace))) return 0.9;
    return kPace[id];
}

namespace {

Action draw(rt::Random& r, std::initializer_list<Action> names) { return names.begin()[r.below(int(names.size()))]; }

// Open play can draw a kick plan among the actions; a drawn plan is sent as
// Kicking with the plan's angle and wind-up.
enum class KickPlan { None, Chip, Punt, Drop };
// The implicit constructors let one list mix actions and plans. A plan brings the action Kicking
// with it, so the picked choice tells both what to send and which angle and wind-up belong to it.
struct Choice {
    Action action = Action::Nil;
    KickPlan plan = KickPlan::None;
    Choice(Action a) : action(a) {}
    Choice(KickPlan p) : action(Action::Kicking), plan(p) {}
};

Choice draw(rt::Random& r, std::initializer_list<Choice> choices) {
    return choices.begin()[r.below(int(choices.size()))];
}

bool is_skip(Action a) { return a == Action::SkipPassUp || a == Action::SkipPassDown; }

AiDecision kick_off(const AiSituation& s, rt::Random& r) {
    struct Row {
        double d0, d1, a0, a1;
    };
    // Each row holds a range of wind-up in seconds and one of angle in degrees. The rows near 180
    // wind up longest, the widest ones shortest, and the gap from 179 to 181 leaves out the dead
    // straight kick.
    static const Row kKicks[6] = {
        {0.2, 0.4, 120, 140}, {0.5, 0.7, 140, 160}, {0.6, 0.9, 160, 179},
        {0.6, 0.9, 181, 200}, {0.5, 0.7, 200, 220}, {0.2, 0.4, 220, 240},
    };
    const Row& k = kKicks[r.below(6)];
    AiDecision d;
    d.action = Action::ShowMeter;
    d.kick = true;
    d.Duration = r.range_real(k.d0, k.d1);
    // A draw of 130 becomes 50 and one of 230 becomes -50: the lengthwise direction turns round
    // while the sideways one is kept.
    double deg = r.range_real(k.a0, k.a1);
    // 180 points at team 2's end; team 1's kicks are the mirror image.
    if (s.Cgoal == 1) deg = 180 - deg;
    d.Angle = rt::rad(deg);
    return d;
}

// The error is spread evenly around the line from the ball to the aim point: a KickError of 8
// turns the kick by up to 8 degrees either way. The result is already in radians, so open_play
// must not convert it again.
double goal_kick_angle(const AiSituation& s, const AiTeam& t, rt::Random& r) {
    const double aim = rt::point_direction(s.ball_x, s.ball_y, s.aim_x, s.aim_y);
    return rt::rad(aim + r.range_real(-t.KickError, t.KickError));
}

AiDecision conversion(const AiSituation& s, const AiTeam& t, rt::Random& r) {
    AiDecision d;
    d.action = Action::ShowMeter;
    d.kick = true;
    d.Duration = r.range_real(0.8, 1.0);
    d.Angle = goal_kick_angle(s, t, r);
    return d;
}

AiDecision play_the_ball(const AiSituation& s, const AiTeam& t, rt::Random& r) {
    AiDecision d;
    if (s.InputReady != 1) return d;
    Action loc = Action::Nil;
    // Skip passes are offered both ways from the middle but only back across the pitch from Low
    // and High; from Bottom and Top every pass goes that way.
    switch (play_the_ball_lane(s.ball_y, s.sp)) {
        case Lane::Middle:
            loc = draw(r, {Action::PassUp, Action::PassDown, Action::PassUp, Action::PassDown, Action::SkipPassUp,
                           Action::SkipPassDown});
            break;
        case Lane::Low:
            loc = draw(r, {Action::PassUp, Action::PassDown, Action::PassUp, Action::PassDown, Action::SkipPassUp});
            break;
        case Lane::High:
            loc = draw(r, {Action::PassUp, Action::PassDown, Action::PassUp, Action::PassDown, Action::SkipPassDown});
            break;
        case Lane::Bottom: loc = draw(r, {Action::PassUp, Action::PassUp, Action::SkipPassUp}); break;
        case Lane::Top: loc = draw(r, {Action::PassDown, Action::PassDown, Action::SkipPassDown}); break;
    }
    // Near the line a skip pass gives the defence too long to read it.
    if (s.GoalDistance < 0.15 && is_skip(loc)) loc = loc == Action::SkipPassUp ? Action::PassUp : Action::PassDown;

    Action tackle = loc;
    // A pass back sets up a kick: open_play looks for PassBack as the last action before it plans
    // a drop goal or a punt late in the tackle count. Hence the two distances, near enough for the
    // drop or far enough out to punt for ground.
    if (s.TackleCount >= 4 && (s.GoalDistance < t.DropGoalRange || s.GoalDistance > 0.55)) tackle = Action::PassBack;

    Action time = loc;
    const bool lead_at_end = s.TimeLeft == 0 && s.ScoreDiff > 0;
    const bool drop_at_end = s.TimeLeft == 0 && s.ScoreDiff > -3 && s.GoalDistance >= 0.2 &&
                             s.GoalDistance <= t.DropGoalRange;
    if (lead_at_end || drop_at_end) time = tackle = loc = Action::PassBack;

    // At the end of the match all three can be PassBack, which makes the draw certain. Otherwise
    // only tackle may differ: at TackleCount 4 and GoalDistance 0.6 the pass back comes once in
    // three.
    d.action = draw(r, {tackle, loc, time});
    return d;
}

// Fills seven candidates and draws one of them with equal chance, so a move weighs as much as the
// number of candidates that hold it. Later blocks overwrite earlier candidates, which makes their
// order part of the rules. A side without the ball, or with its input closed, gets the empty
// decision.
AiDecision open_play(const AiSituation& s, const AiTeam& t, rt::Random& r) {
    AiDecision d;
    if (s.InputReady != 1 || s.InPossession != 1) return d;
    const int c = s.Cgoal;

    Choice tackle = s.TackleCount < 3 ? draw(r, {Action::Sidestep, Action::Sidestep, Action::HandOff, Action::Nil})
                                      : draw(r, {Action::HandOff, Action::HandOff, Action::Sidestep, Action::Nil});
    Choice location = s.GoalDistance < 0.3
                          ? draw(r, {Action::HandOff, Action::HandOff, Action::Sidestep})
                          : draw(r, {Action::Sidestep, Action::Sidestep, Action::HandOff, Action::Nil});
    Choice team = Action::Nil;
    switch (t.attack) {
        case S::Sidestep: team = Action::Sidestep; break;
        case S::HandOff: team = Action::HandOff; break;
        case S::Mixed: team = draw(r, {Action::HandOff, Action::Sidestep, Action::Nil}); break;
    }
    Choice brk = team;

    // The kick plans, in degrees until the very end.
    double chip_deg = 0, chip_wind = 0, punt_deg = 0, punt_wind = 0, drop_rad = 0;
    // 90 - 90 * c is the straight line up the pitch: 0 degrees for c = 1, whose far end is at x =
    // W, and 180 for c = -1.
    auto chip_plan = [&] {
        chip_deg = 90 - 90 * c;
        chip_wind = 0.2;
    };
    auto punt_plan = [&](double a0, double a1, double w0, double w1) {
        const double a = r.range_real(a0, a1);
        punt_wind = r.range_real(w0, w1);
        const double b = 90 - 90 * c;
        // Turns the kick to opposite sides in the two halves of the pitch: with c = 1 and a = 70
        // it leaves at 70 degrees from the upper half and at -70 from the lower, with c = -1 at
        // 110 and 250.
        punt_deg = s.ball_y < s.H / 2 ? b + c * a : b - c * a;
    };
    auto drop_plan = [&] { drop_rad = goal_kick_angle(s, t, r); };

    Choice reaction = Action::Nil;
    if (s.OppAction == Action::Charge || s.OppAction == Action::Blitz) {
        reaction = draw(r, {Action::Sidestep, Action::Sidestep, Action::Nil});
        // After a second break the drawn reaction also replaces brk and team, and time and next
        // copy team further down, so it fills five of the seven candidates unless a kick plan
        // takes some back.
        if (s.LineBreak && s.SecondBreak) {
            reaction = draw(r, {Action::HandOff, Action::HandOff, Action::Nil});
            brk = team = reaction;
        } else if (s.LineBreak) {
            // The chip fills brk half the time, so it is played once in fourteen decisions. Its
            // angle is set even when it was not drawn, which does no harm because the last switch
            // reads it only for a picked chip.
            brk = draw(r, {Choice(KickPlan::Chip), reaction});
            chip_plan();
        }
    } else if (s.OppAction == Action::Standing) {
        reaction = draw(r, {Action::HandOff, Action::HandOff, Action::Nil});
    } else {
        reaction = team;
    }

    Choice time = team, next = team;
    // With no time left, a side level or up to 2 behind and within range drops at goal, and a
    // leading side punts. Either plan fills five of the seven candidates and leaves reaction and
    // brk to open play. A side 3 or more behind finds no plan here and plays on.
    if (s.LastAction == Action::PassBack && s.TimeLeft == 0) {
        if (s.ScoreDiff >= -2 && s.ScoreDiff <= 0 && s.GoalDistance < t.DropGoalRange) {
            drop_plan();
            time = next = location = team = tackle = KickPlan::Drop;
        } else if (s.ScoreDiff > 0) {
            punt_plan(60, 80, 0.7, 0.9);
            time = next = location = team = tackle = KickPlan::Punt;
        }
    } else if (s.LastAction == Action::PassBack && s.TackleCount > 3) {
        if (s.ScoreDiff > -4 && s.GoalDistance < t.DropGoalRange) {
            // tackle is left alone in this branch, so the kick holds four candidates of seven
            // instead of five.
            drop_plan();
            next = time = location = team = KickPlan::Drop;
        } else {
            // At most 20 degrees off the straight line, against 60 to 80 for a leading side's last
            // punt, so this one goes mainly for distance.
            punt_plan(-5, 20, 0.5, 0.8);
            next = time = location = team = KickPlan::Punt;
        }
    }

    const Choice pick = draw(r, {tackle, location, team, reaction, brk, time, next});
    d.action = pick.action;
    switch (pick.plan) {
        case KickPlan::None: return d;
        case KickPlan::Chip:
            d.Angle = rt::rad(chip_deg);
            d.Duration = chip_wind;
            break;
        case KickPlan::Punt:
            d.Angle = rt::rad(punt_deg);
            d.Duration = punt_wind;
            break;
        case KickPlan::Drop:
            d.Angle = drop_rad;
            d.Duration = 1.1;
            break;
    }
    d.kick = true;
    return d;
}

}  // namespace

// The order of the tests settles the shared edges. With sp = 10, y from 50 to 90 is Middle, above
// 90 to 110 Low, 30 to below 50 High, above 110 Bottom and below 30 Top.
Lane play_the_ball_lane(double y, double sp) {
    if (y >= 5 * sp && y <= 9 * sp) return Lane::Middle;
    if (y >= 9 * sp && y <= 11 * sp) return Lane::Low;
    if (y >= 3 * sp && y <= 5 * sp) return Lane::High;
    if (y > 11 * sp) return Lane::Bottom;
    return Lane::Top;
}

AiDecision attack_decision(const AiSituation& s, const AiTeam& t, rt::Random& r) {
    using match::MatchState;
    switch (s.MatchState) {
        case MatchState::KickOff: return kick_off(s, r);
        case MatchState::Conversion: return conversion(s, t, r);
        case MatchState::TackleReset: return play_the_ball(s, t, r);
        case MatchState::PlayOn: return open_play(s, t, r);
        // Nothing to decide: the ball is in the air, dead or being restarted.
        case MatchState::None:
        case MatchState::CatchPositions:
        case MatchState::KnockOn:
        case MatchState::Out:
        case MatchState::Try:
        case MatchState::ConversionAttempt:
        case MatchState::DropGoal:
        case MatchState::MatchEnded:
        case MatchState::StartChallenge: break;
    }
    return {};
}

Action defence_decision(const AiSituation& s, const AiTeam& t, rt::Random& r) {
    if (s.MatchState != match::MatchState::PlayOn || s.InputReady != 1) return Action::Nil;

    Action tackle = s.TackleCount > 3 ? Action::Charge : draw(r, {Action::Nil, Action::Charge, Action::Standing});
    // GoalDistance is measured to the end this side attacks, so above 0.7 the ball is near the
    // line it defends and the defenders come out; at 0.3 or less the carrier still has most of the
    // pitch ahead.
    Action location = s.GoalDistance > 0.7   ? Action::Charge
                      : s.GoalDistance > 0.3 ? draw(r, {Action::Nil, Action::Charge, Action::Standing})
                                             : Action::Nil;
    Action reaction = (s.OppAction == Action::Kicking || s.OppAction == Action::HandOff) ? Action::Charge
                                                                                         : Action::Standing;
    Action team = Action::Nil;
    switch (t.defence) {
        case D::Reactive:
            team = (s.LineBreak && !s.SecondBreak) ? draw(r, {Action::Charge, Action::Charge, Action::Nil, reaction})
                                                   : reaction;
            break;
        case D::Rush: team = Action::Charge; break;
        case D::Hold:
            team = s.GoalDistance < 0.7 ? Action::Standing : draw(r, {Action::Charge, Action::Nil, Action::Standing});
            break;
        case D::None: team = Action::Nil; break;
    }
    Action brk = Action::Nil;
    // After a second break the chase back replaces reaction, team and brk whatever the side's
    // style, and is itself ChargeBack two times in three.
    if (s.LineBreak && s.SecondBreak) {
        reaction = draw(r, {Action::ChargeBack, Action::ChargeBack, Action::Nil});
        brk = team = reaction;
    } else if (s.LineBreak) {
        brk = draw(r, {Action::Charge, Action::Standing, Action::Charge, Action::Standing, Action::ChargeBack});
    } else {
        brk = draw(r, {team, reaction, Action::Nil});
    }
    Action time = s.TimeLeft < 0.2 ? Action::Charge : draw(r, {team, reaction, Action::Nil});
    // team is listed twice, so the side's style weighs at least 2 in 7. A Rush side past tackle 3
    // with GoalDistance 0.8 and no second break has Charge in four places or more: tackle,
    // location and both of team.
    return draw(r, {tackle, location, team, team, reaction, brk, time});
}

// --- the brain on its entity ---------------------------------------------------

AiSituation AiMind::ai_situation(par_Controller& self) {
    rt::World& w = *self.world;
    auto& st = game::state_of(self);
    AiSituation s;
    s.MatchState = st.MatchState;
    s.InputReady = self.InputReady;
    s.InPossession = st.InPossession;
    s.TackleCount = st.TackleCount;
    s.LineBreak = st.LineBreak;
    s.SecondBreak = st.SecondBreak;
    s.Cgoal = self.Cgoal;
    s.W = w.scene_width();
    s.H = w.scene_height();
    s.sp = st.spacing;
    const auto* hud = match::hud_of(w);
    const int index = hud ? hud->index : 0;
    // Runs from 1 on face 0 down to 0 on the last face. The clamp works on whole numbers, so the
    // rules can test TimeLeft == 0 exactly. Without a HUD the clock counts as full.
    s.TimeLeft = std::max(0, match::obj_HUD::kLastFace - index) / double(match::obj_HUD::kLastFace);
    if (const auto* ball = match::ball_of(w)) {
        s.ball_x = ball->x;
        s.ball_y = ball->y;
    } else {
        s.ball_x = s.W / 2;
        s.ball_y = s.H / 2;
    }
    const double far_x = self.Cgoal == 1 ? s.W : 0;
    // Straight-line distance to the middle of the far end as a share of the width, so a ball out
    // wide counts as further off. With W 1000, H 600 and Cgoal 1, a ball at (700, 300) gives 0.3
    // and one at (700, 0) about 0.42.
    s.GoalDistance = s.W > 0 ? rt::point_distance(s.ball_x, s.ball_y, far_x, s.H / 2) / s.W : 0;
    const int own = self.team();
    s.ScoreDiff = own == 1 ? st.P1TeamScore - st.P2TeamScore : st.P2TeamScore - st.P1TeamScore;
    s.LastAction = action_slot(st, own);
    s.OppAction = action_slot(st, own == 1 ? 2 : 1);
    s.aim_y = s.H / 2;
    s.aim_x = match::field_point(w, self.Cgoal == 1 ? match::FieldLine::xRGL : match::FieldLine::xLGL, s.aim_y);
    return s;
}

namespace {

// The easier setting changes the computer's own timing, reading and pace
// only, never a rule of the match. Its defence shows its hand: it never
// reads the person's move and never waits to see, so a defender charges or
// stands where a person can see him do it and pick the answer (a sidestep
// beats the charge, a hand-off the stand). Tapping at random gains little
// from that; a slower defence, tried first, helped the person no more than
// the random tapper.
AiSituation decision_situation(AiMind& m, par_Controller& self) {
    AiSituation s = m.ai_situation(self);
    // Takes the opponent's move as noted when this frame began. With the live slot, the side that
    // decides second in a frame would already see the first one's new choice, and the order of the
    // controllers would matter.
    if (m.opp_frame == self.world->frame()) s.OppAction = m.OppAtFrameStart;
    if (m.easy && !self.attacking()) s.OppAction = Action::Nil;
    return s;
}

}  // namespace

// Decides for the side with the ball and, for a kick, starts the wind-up. The caller sends the
// returned action at once, while the strike itself follows from kTimerKick after Duration seconds;
// angle and wind-up are put on the ball beforehand.
Action AiMind::attacking_ai(par_Controller& self) {
    AiDecision d = attack_decision(decision_situation(*this, self), style, self.world->random);
    if (easy && (d.action == Action::Sidestep || d.action == Action::HandOff) &&
        game::state_of(self).MatchState == match::MatchState::PlayOn &&
        self.world->random.real(1) < easy_hold_back(style))
        d.action = Action::Nil;
    if (d.kick) {
        Duration = d.Duration;
        Angle = d.Angle;
        if (auto* ball = match::ball_of(*self.world)) {
            ball->InputAngle = Angle;
            ball->InputDuration = Duration;
        }
        arm(self, kTimerKick, self.world->seconds(Duration));
    }
    Waiting = 0;
    return d.action;
}

Action AiMind::defensive_ai(par_Controller& self) {
    Action a = defence_decision(decision_situation(*this, self), style, self.world->random);
    if (easy && a == Action::Nil) a = self.world->random.real(1) < 0.5 ? Action::Charge : Action::Standing;
    Waiting = 0;
    return a;
}

void AiMind::mind_create(par_Controller& self, int team_id) {
    style = ai_team(team_id);
    // Only team 2 is eased; a computer playing team 1 keeps pace 1 and its full timing at any
    // difficulty.
    easy = self.team() == 2 && game::state_of(self).difficulty == game::kDifficultyEasy;
    pace = easy ? easy_pace(team_id) : 1;
    Reaction = style.Reaction;
    Waiting = 0;
    Duration = Angle = 0;
    Player = 0;
    self.visible = false;
}

void AiMind::mind_begin_update(par_Controller& self) {
    // Set every frame: drills and restarts make players anew.
    if (easy)
        for (auto* p : self.world->all<players::par_RugbyPlayer>())
            if (p->Pgoal == -1) p->pace = pace;
    const int own = self.team();
    OppAtFrameStart = action_slot(game::state_of(self), own == 1 ? 2 : 1);
    opp_frame = self.world->frame();
}

// Arms one decision at a time: Waiting blocks a second timer, and a delay still at -1 means there
// is nothing to decide. With a Reaction of 0.3 a kick-off takes 0.6 s, a play-the-ball 0.15 s, and
// open play or a conversion 0.3 s.
void AiMind::mind_update(par_Controller& self) {
    if (Waiting) return;
    auto& st = game::state_of(self);
    const match::MatchState m = st.MatchState;
    double delay = -1;
    if (self.InputReady) {
        using match::MatchState;
        switch (m) {
            case MatchState::KickOff: delay = 2 * Reaction; break;
            case MatchState::TackleReset: delay = 0.5 * Reaction; break;
            case MatchState::PlayOn:
                if (st.InPossession) delay = Reaction;
                break;
            case MatchState::Conversion: delay = Reaction; break;
            // Nobody on this side has a decision to make.
            case MatchState::None:
            case MatchState::CatchPositions:
            case MatchState::KnockOn:
            case MatchState::Out:
            case MatchState::Try:
            case MatchState::ConversionAttempt:
            case MatchState::DropGoal:
            case MatchState::MatchEnded:
            case MatchState::StartChallenge: break;
        }
    }
    if (delay < 0) return;
    arm(self, kTimerDecide, self.world->seconds(delay));
    Waiting = 1;
}

// Runs when the reaction time is over and goes by the side's role at that moment, not when the
// timer was armed. Closing InputReady at the end keeps mind_update from arming another decision
// until input is opened again.
void AiMind::decide(par_Controller& self) {
    rt::World& w = *self.world;
    auto& slot = action_slot(game::state_of(self), self.team());
    if (self.attacking()) {
        // A pass to oneself is not thrown: input stays open, so the next
        // decision comes after another reaction time.
        if (!send_to_team(w, self.team(), attacking_ai(self))) {
            Waiting = 0;
            return;
        }
    } else {
        // Written at once, even for a stand that is sent later, because the other side's decisions
        // read this slot as OppAction.
        slot = defensive_ai(self);
        if (slot != Action::Standing) {
            signal_team(w, self.team());
        } else {
            // The stand is named now but heard later: the defender waits
            // for the carrier to come to him.
            const double s = w.random.range_real(0.5, 1.2);
            // With s from 0.5 to 1.2, a Reaction of 0.3 gives 0.74 to 0.95 s and one of 0.15 gives
            // 0.92 to about 1.03 s, so a quicker side holds its stand back longer.
            arm(self, kTimerStand, w.seconds(1.1 - s * Reaction));
        }
    }
    self.InputReady = 0;
    Waiting = 0;
}

// At least one frame, so a delay that comes out as 0 still sets the timer.
void AiMind::arm(par_Controller& self, int i, int frames) { self.timer[i] = std::max(1, frames); }

void AiMind::mind_timer(par_Controller& self, int n) { run_timer(self, n); }

void AiMind::run_timer(par_Controller& self, int n) {
    rt::World& w = *self.world;
    auto& st = game::state_of(self);
    if (n == kTimerDecide) {
        decide(self);
    } else if (n == kTimerKick) {
        // The state is looked at again because play may have moved on during the wind-up; outside
        // KickOff, Conversion and PlayOn the kick is dropped.
        if (st.MatchState == match::MatchState::KickOff || st.MatchState == match::MatchState::Conversion) {
            send_to_team(w, self.team(), Action::PlacedKick);
            self.InputReady = 0;
        } else if (st.MatchState == match::MatchState::PlayOn) {
            send_to_team(w, self.team(), Action::Kick);
            self.InputReady = 0;
            Waiting = 0;
        }
    } else if (n == kTimerStand) {
        send_to_team(w, self.team(), Action::Standing);
    }
}

template <class Side>
void AiController<Side>::on_create() {
    Side::on_create();
    const game::GameState& s = game::state_of(*this);
    mind_create(*this, this->team() == 1 ? s.P1TeamID : s.P2TeamID);
}
template <class Side>
void AiController<Side>::on_begin_update() {
    Side::on_begin_update();
    mind_begin_update(*this);
}
template <class Side>
void AiController<Side>::on_update() {
    Side::on_update();
    mind_update(*this);
}
template <class Side>
void AiController<Side>::on_timer(int n) {
    Side::on_timer(n);
    mind_timer(*this, n);
}
// The member functions are templates defined in this file, so both sides are instantiated here for
// other files to link against.
template struct AiController<par_P1Controller>;
template struct AiController<par_P2Controller>;

// Gives nullptr for a controller without an AiMind, so callers such as follow_catcher test the
// result.
AiMind* mind_of(par_Controller& c) { return dynamic_cast<AiMind*>(&c); }

void par_Controller::follow_catcher(int player_id) {
    if (AiMind* m = mind_of(*this)) m->Player = player_id;
}

// Looks the player up by id on each call instead of keeping a pointer, since drills and restarts
// make players anew. An id whose player is gone gives nullptr, and 0 stands for nobody.
players::par_RugbyPlayer* AiMind::current_player(rt::World& w) const {
    if (Player == 0) return nullptr;
    for (auto* p : w.all<players::par_RugbyPlayer>())
        if (p->id == Player) return p;
    return nullptr;
}

}  // namespace controllers
