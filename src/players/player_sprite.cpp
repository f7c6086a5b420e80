/*
 * Looks sheets up by name, from most to least specific, until the assets hold one.
 */
#include "players/player_sprite.h"

#include <string>

#include "art/kits.h"

namespace players {

rt::SpriteId player_sprite(const rt::Assets& assets, int team, int player_id, int p1_team, int p2_team) {
    const std::string id = std::to_string(player_id);
    if (team == 2 && art::kits_clash(p1_team, p2_team)) {
        rt::SpriteId away = assets.sprite("spr_PlayerAway" + id);
        // Without an away sheet his own serves, despite the clash.
        if (away != rt::kNone) return away;
    }
    rt::SpriteId own = assets.sprite("spr_Player" + id);
    if (own != rt::kNone) return own;
    // If this too is rt::kNone, choose_sprite keeps the current sprite.
    return assets.sprite(team == 1 ? "spr_P1Player" : "spr_P2Player");
}

}  // namespace players
