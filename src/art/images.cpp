// Every image of the game, registered by the names game code asks for.
// Nothing is painted here: each entry carries its painter for later.
#include "art/art.h"
#include "art/sprite_kit.h"

namespace art {

void register_images(rt::Assets& assets) {
    register_player_images(assets);
    register_field_images(assets);
    register_hud_images(assets);
    register_flag_images(assets);
    register_menu_images(assets);
    register_effect_images(assets);
    register_backgrounds(assets);
}

}  // namespace art
