// art.h - every image, sound and font the game names, made by our own code.
//
// register_* add definitions to an asset registry by name. Painting and
// synthesis happen only when a renderer or mixer asks, so registering is cheap.
#pragma once
#include "runtime/assets.h"

namespace art {

void register_images(rt::Assets& assets);  // sprites and backgrounds
void register_sounds(rt::Assets& assets);  // effects, ambiences and music
void register_fonts(rt::Assets& assets);   // fnt_Bebas, fnt_Noisy
inline void register_all(rt::Assets& assets) {
    register_images(assets);
    register_sounds(assets);
    register_fonts(assets);
}

}  // namespace art
