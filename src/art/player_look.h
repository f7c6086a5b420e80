// player_look.h - what makes one player look like himself.
//
// Skin tone, hair, beard, headgear and boots are drawn from the player's row
// (team x 7 + position) by a fixed hash, so a player keeps his look from run
// to run and between his home and change kits. The spread of skin tones
// leans by team toward what a squad from that part of the world shows.
#pragma once
#include "runtime/color.h"

namespace art {

enum class Hair { Crop, Buzz, Curls, Bun, Shaved };

struct Look {
    rt::Color skin = 0xD9A27C;
    rt::Color hair = 0x3B2416;
    Hair hair_style = Hair::Crop;
    bool beard = false;
    bool headgear = false;  // a scrum cap, in the kit's trim colour
    rt::Color boots = 0x161616;
};

Look player_look(int player_id);

}  // namespace art
