// signals.h - what the rules tell the players and whoever drives a team.
//
// The rules (the ball, its flight, the restarts) sit below the players and
// the controllers and never name them. They see a player as a par_Player and
// a controller as a par_TeamDriver; the players and the controllers derive
// from these and answer the signals below, so the calls go one way.
#pragma once
#include "runtime/entity.h"

namespace rt {
class World;
}

namespace match {

// A player as the rules see him: his place in the line, his side, the ball,
// where he stands and is going. players::par_RugbyPlayer is the only kind.
struct par_Player : rt::Entity {
    RT_KIND(par_Player, rt::Entity)

    // Signals a player answers.
    static constexpr int kSignalTeam1Action = 1;   // carry out P1Action
    static constexpr int kSignalTeam2Action = 2;   // carry out P2Action
    static constexpr int kSignalOffsideCheck = 4;  // a kick left or a tackle ended: am I offside?

    int Position = 0;       // 0 full-back, 1 and 6 wings
    double MaxSpeed = 300;  // sprint, pixels per second
    double TargetX = 0, TargetY = 0;
    int Pgoal = 1;  // +1 team 1, -1 team 2
    int HasBall = 0;
    int Offside = 0;      // may not tackle or catch; retreats to OnsideX
    double Py = 0;        // row across the field plane (y is where he is drawn)
    double Rspeed = 300;  // open-play running speed

    int team() const { return Pgoal == 1 ? 1 : 2; }
    // He has just caught the ball below leaping height.
    virtual void show_catch() {}
};

// Whoever drives a team: the touch device, the keyboard, the computer, the
// tutorial's guide, the drill trainer. controllers::par_Controller is the
// only kind.
struct par_TeamDriver : rt::Entity {
    RT_KIND(par_TeamDriver, rt::Entity)

    static constexpr int kSignalClose = 0;  // a tackle, a knock-on, the ball out
    static constexpr int kSignalOpen = 1;   // a restart, a catch, the end of a tackle

    // The player with this entity id has caught the ball.
    virtual void follow_catcher(int player_id) { (void)player_id; }
};

// Opens (signal 1) or closes (signal 0) input for every driver of both teams.
void open_input(rt::World& w);
void close_input(rt::World& w);
// Tells every driver who caught the ball (the computer follows him).
void note_catcher(rt::World& w, const par_Player& catcher);
// Tells the players of one team (1 or 2) to carry out its action slot
// (P1Action or P2Action), in the order they were made.
void signal_team_players(rt::World& w, int team);

}  // namespace match
