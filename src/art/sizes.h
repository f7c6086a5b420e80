// sizes.h - the measures of the game's images that other code may lean on.
//
// The field unit is 100 scene pixels. A standing player is about 1.4 units
// tall; his sprite's origin is between his feet, so mirroring him (negative
// xscale) keeps him standing on the same spot. His collision box is the lower
// body and torso, half a unit wide, so a tackle needs real contact.
#pragma once

namespace art {

// Player sprites: 32 frames each.
constexpr int kPlayerW = 160, kPlayerH = 160;
constexpr float kPlayerOriginX = 80, kPlayerOriginY = 156;
constexpr float kPlayerBoxLeft = 55, kPlayerBoxTop = 61, kPlayerBoxRight = 105, kPlayerBoxBottom = 156;

// The painted line: stretched to length / kLineW along x, rotated about its centre.
constexpr int kLineW = 64, kLineH = 6;

// Goal posts stand on their origin; the crossbar meets them 200 pixels up.
constexpr int kPostW = 40, kPostH = 560;
constexpr float kCrossbarHeight = 200;

// Star player portraits: drawn with their top-centre at the given point.
constexpr int kStarW = 256, kStarH = 250;

// The world map, drawn with its top-left at the map block's point.
constexpr int kMapW = 450, kMapH = 250;

// Field backgrounds tile along x from the scene origin; one tile is the
// field scene's full height.
constexpr int kFieldTileW = 1200, kFieldTileH = 1400;
// Menu backgrounds cover any menu view from 4:3 (1200 x 900) to 21:9
// and 2560 x 1080 (1897 x 800) in one tile, drawn centred on the scene.
constexpr int kMenuBgW = 1920, kMenuBgH = 900;

}  // namespace art
