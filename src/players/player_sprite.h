// player_sprite.h - which sheet a player wears.
//
// A player wears his own sheet spr_Player<PlayerID> when the art has one,
// else his kind's fallback (spr_P1Player, spr_P2Player). Team 2 changes into
// spr_PlayerAway<PlayerID> when the two teams' kits would be confused.
#pragma once
#include "runtime/assets.h"

namespace players {

// The sprite for a player of team 1 or 2, or rt::kNone when no sheet exists.
rt::SpriteId player_sprite(const rt::Assets& assets, int team, int player_id, int p1_team, int p2_team);

}  // namespace players
