// ai.h - the computer opponent.
//
// The computer drives a team the way a person would: it writes an action
// name into its team's slot and signals its players. What makes it the
// computer is when it decides and how it chooses.
//
// When: only while its input is open (the protocol's signal 1), after a
// delay taken from its team's reaction time (timer 0):
//   "KickOff"      2 x Reaction      "TackleReset"  0.5 x Reaction
//   "PlayOn"       Reaction, and only while a player holds the ball
//   "Conversion"   Reaction
// Waiting is 1 from then until the decision, so one opening of input is one
// decision. Timer 1 releases a planned kick after its wind-up; timer 2 sends
// a defensive "Standing" a little later than it was chosen (the quicker the
// team, the longer it holds back).
//
// How: every consideration (tackle count, field position, team style, the
// opponent's last action, line breaks, time left, its own last action) casts
// one candidate name, and the decision is a uniform draw among the
// candidates, so considerations that agree weigh more. Kicks are planned as a
// direction and a wind-up time, copied to the ball's InputAngle and
// InputDuration; the kick itself leaves when the wind-up has run.
//
// The rules are written for team 2 (attacking toward x = 0). The same brain
// drives team 1 (obj_P1AI, direction +1): the far end is then x = scene
// width, the aim point is on the right goal line, the kick-off angles are
// mirrored about the vertical, and its own and the opponent's slots and
// scores swap. Angles that the rules write with Cgoal already mirror.
//
// The choosing is split from the entity: ai_situation() gathers what a
// decision reads, attack_decision() and defence_decision() are pure draws
// over it, and attacking_ai() / defensive_ai() apply a result to the
// controller and the ball.
#pragma once
#include <string>

#include "controllers/controller.h"
#include "match/state_rules.h"

namespace rt {
class Random;
}
namespace players {
struct par_RugbyPlayer;
}

namespace controllers {

enum class AttackStyle { Sidestep, HandOff, Mixed };
enum class DefenceStyle { Hold, Rush, Reactive, None };

// What a team's computer is like.
struct AiTeam {
    double Reaction;       // s, base delay of a decision
    double KickError;      // degrees either side of a goal kick's aim
    double DropGoalRange;  // scene widths from the far end
    AttackStyle attack;
    DefenceStyle defence;
};
// By team id; any id off the table is slow, inaccurate, mixed and passive.
AiTeam ai_team(int team_id);

// On Easy, the chance that a side holds back a sidestep or hand-off in open
// play and runs straight instead: none for the slowest sides (0.3 s), the
// most for the quickest (0.15 s), so the strongest are beatable without
// making the weakest a gift.
double easy_hold_back(const AiTeam& team);

// On Easy, the share of their pace the side's players run at (1 on Normal).
double easy_pace(int team_id);

// Everything a decision reads, worked out afresh each time.
struct AiSituation {
    game::MatchState MatchState = game::MatchState::None;
    int InputReady = 0;
    int InPossession = 0;
    int TackleCount = 0;
    int LineBreak = 0, SecondBreak = 0;
    double TimeLeft = 1;              // 1 at kick-off, 0 from the siren on
    double GoalDistance = 0;          // ball to the far end's middle, in scene widths
    int ScoreDiff = 0;                // own score - opponent's
    Action LastAction = Action::Nil;  // own slot
    Action OppAction = Action::Nil;   // opponent's slot
    int Cgoal = -1;
    double ball_x = 0, ball_y = 0;
    double W = 0, H = 0, sp = 100;
    double aim_x = 0, aim_y = 0;  // middle of the goal line attacked
};

// A decision: the action to send, and for a kick its plan (angle in radians).
struct AiDecision {
    Action action = Action::Nil;
    bool kick = false;  // Duration and Angle hold a plan; timer 1 releases it
    double Duration = 0;
    double Angle = 0;
};

AiDecision attack_decision(const AiSituation& s, const AiTeam& t, rt::Random& r);
Action defence_decision(const AiSituation& s, const AiTeam& t, rt::Random& r);

// The candidate lists of the play-the-ball table by the ball's depth.
// Exposed so tests can hold the drawn names against the table.
enum class Lane { Middle, Low, High, Bottom, Top };
Lane play_the_ball_lane(double ball_y, double sp);

// The brain shared by both sides' computer controllers.
struct AiMind {
    static constexpr int kTimerDecide = 0;
    static constexpr int kTimerKick = 1;
    static constexpr int kTimerStand = 2;

    double Reaction = 0.3;  // s, fixed at creation from the team
    // Easy: the opponent of a person defends without reading the person's
    // move and always commits to a charge or a stand, its quickest sides
    // hold back some of their breaks, and its players run at `pace` (see
    // easy_pace). Never set for the computer playing team 1.
    bool easy = false;
    double pace = 1;
    int Waiting = 0;      // 1 while a decision is scheduled on timer 0
    double Duration = 0;  // s, wind-up of the planned kick
    double Angle = 0;     // radians, direction of the planned kick
    AiTeam style{0.3, 12, 0.2, AttackStyle::Mixed, DefenceStyle::None};
    // The player who last caught the ball (the ball sets it on a catch), by
    // entity id so that a player removed since (drills do) is simply gone.
    long Player = 0;
    players::par_RugbyPlayer* current_player(rt::World& w) const;

    virtual ~AiMind() = default;

    AiSituation ai_situation(par_Controller& self);
    // Both computers decide in the timer phase, team 1's first; a decision
    // reads the opponent's slot as it stood when the frame began, so that
    // neither side answers a move the other made in the same frame.
    Action OppAtFrameStart = Action::Nil;
    long opp_frame = -1;
    Action attacking_ai(par_Controller& self);
    Action defensive_ai(par_Controller& self);

protected:
    // Sets timer i to fire `frames` frames from now (at least one).
    void arm(par_Controller& self, int i, int frames);

    void mind_create(par_Controller& self, int team_id);
    void mind_begin_update(par_Controller& self);
    void mind_update(par_Controller& self);
    void mind_timer(par_Controller& self, int n);
    void run_timer(par_Controller& self, int n);
    void decide(par_Controller& self);
};

// A computer on one side: that side's controller, run by the mind.
template <class Side>
struct AiController : Side, AiMind {
    void on_create() override;
    void on_begin_update() override;
    void on_update() override;
    void on_timer(int n) override;
    Action attacking_ai() { return AiMind::attacking_ai(*this); }
    Action defensive_ai() { return AiMind::defensive_ai(*this); }
};

// Team 2's computer: the opponent of every match against the computer.
struct obj_P2AI : AiController<par_P2Controller> {
    RT_KIND(obj_P2AI, par_P2Controller)
};

// Team 1's computer, for demonstrations and computer-against-computer runs.
struct obj_P1AI : AiController<par_P1Controller> {
    RT_KIND(obj_P1AI, par_P1Controller)
};

// The brain of a controller, or null when it is not a computer.
AiMind* mind_of(par_Controller& c);

}  // namespace controllers
