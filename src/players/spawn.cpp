// spawn.cpp - making a team's players for a scene.
#include "game/game.h"
#include "game/ratings.h"
#include "match/ball.h"
#include "match/field.h"
#include "players/rugby_player.h"
#include "runtime/world.h"

namespace players {

// Creates one player of either side at x, numbers him, and uses that number to look up his ratings
// before choosing his sprite and target row. A kind that is neither P1 nor P2 yields nullptr, and
// spawn_team calls this for positions 0 to 6.
par_RugbyPlayer* spawn_player(rt::World& w, double x, const rt::Kind& kind, int position) {
    par_RugbyPlayer* p = nullptr;
    if (&kind == &obj_P1RugbyPlayer::static_kind()) p = w.create<obj_P1RugbyPlayer>(x, 0);
    else if (&kind == &obj_P2RugbyPlayer::static_kind()) p = w.create<obj_P2RugbyPlayer>(x, 0);
    else return nullptr;

    const game::GameState& s = game::game_of(w).state;
    const double H = w.scene_height();
    p->Position = position;
    // Seven ids to a team: TeamID 1, position 3 gives 10. Must be set before the rating lookups
    // below, which are keyed by it.
    p->PlayerID = p->TeamID * 7 + position;
    p->Pchannel = match::channel_of(position);

    // Held to their ranges here too: the table may not have come from a file.
    const game::Table& t = s.players;
    p->MaxSpeed = game::player_rating(t, p->PlayerID, 1, p->MaxSpeed);
    p->Breaking = game::player_rating(t, p->PlayerID, 3, p->Breaking);
    p->Tackling = game::player_rating(t, p->PlayerID, 4, p->Tackling);
    p->Handling = game::player_rating(t, p->PlayerID, 5, p->Handling);
    p->Sidestepping = game::player_rating(t, p->PlayerID, 6, p->Sidestepping);
    p->Kicking = game::player_rating(t, p->PlayerID, 7, p->Kicking);
    p->choose_sprite();

    p->TargetX = x;
    // Position 0 takes the ball's row, or mid-height if no ball exists yet, and is put there at
    // once; the others get only a target row.
    if (position == 0) {
        match::obj_Ball* b = match::ball_of(w);
        p->y = p->TargetY = b ? b->y : H / 2;
    } else {
        p->TargetY = match::home_row(H, s.spacing, p->Pchannel, p->Pgoal);
    }
    // run_pose compares Py with TargetY to pick the standing frame, so the two start equal.
    p->Py = p->TargetY;
    return p;
}

// Stops at 6 because position 7 would repeat the next TeamID's first PlayerID.
void spawn_team(rt::World& w, const rt::Kind& kind) {
    for (int pos = 0; pos <= 6; ++pos) spawn_player(w, 0, kind, pos);
}

}  // namespace players
