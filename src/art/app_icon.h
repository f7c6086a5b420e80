// app_icon.h - the icon a phone shows for the game on its home screen.
#pragma once
#include "runtime/assets.h"

namespace art {

// size x size pixels, 0xAARRGGBB. Rounded corners, transparent outside; a
// maskable icon fills the square and keeps its picture in the middle 80%.
void paint_app_icon(rt::Image& out, int size, bool maskable);

}  // namespace art
