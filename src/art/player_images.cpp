// Player sprites: one per player row and kit, 32 poses each, plus the two
// kind fallbacks used when a player row has no sprite of its own.
#include <string>

#include "art/figure.h"
#include "art/sizes.h"
#include "art/sprite_kit.h"

namespace art {

namespace {

constexpr int kPlayerRows = kTeamCount * 7;

void add_player(rt::Assets& assets, std::string name, FigureStyle style) {
    add_sprite(assets, std::move(name), kPlayerPoses, kPlayerW, kPlayerH, kPlayerOriginX, kPlayerOriginY,
               {kPlayerBoxLeft, kPlayerBoxTop, kPlayerBoxRight, kPlayerBoxBottom}, [style](int frame, Canvas& c) {
                   draw_figure(c, style, player_pose(frame), {kPlayerOriginX, kPlayerOriginY}, 1.0f);
               });
}

}  // namespace

void register_player_images(rt::Assets& assets) {
    for (int id = 0; id < kPlayerRows; ++id) {
        int team = id / 7;
        Look look = player_look(id);
        add_player(assets, "spr_Player" + std::to_string(id), {home_kit(team), home_pattern(team), look});
        add_player(assets, "spr_PlayerAway" + std::to_string(id), {change_kit(team), change_pattern(team), look});
    }
    // Fallbacks in plain blue and red, clearly apart from each other.
    Look plain;
    add_player(assets, "spr_P1Player", {{0x2F6FD6, 0xF4F4F4, 0x2F6FD6, 0xFFFFFF}, Pattern::Plain, plain});
    add_player(assets, "spr_P2Player", {{0xD83A2E, 0x1A1A1A, 0xD83A2E, 0xFFFFFF}, Pattern::Plain, plain});
}

}  // namespace art
