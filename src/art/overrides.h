// overrides.h - an artist's PNG files in place of the procedural images.
//
// For every registered sprite "spr_X" of N frames, each w x h, a file
// DIR/spr_X.png holding the N frames side by side (N*w x h) replaces the
// painter; origin, box and frame count stay, so game code never notices.
// A background "bg_N" is replaced by DIR/bg_N.png: a menu background at its
// drawn size exactly, a field tile at its height and any width from half to
// twice the drawn one.
//
// Each file is checked whole at start-up: its header's size against those
// rules before anything is read for it, then its bytes (no more than that
// size can need) decoded under a cap on every allocation, so a file that
// claims a huge size, is cut short or inflates to more than its header says
// is refused with one log line and the drawn art stands. The pixels are
// decoded again when the renderer first asks for them.
#pragma once
#include <functional>
#include <string>

#include "runtime/assets.h"

namespace art {

// Returns how many images were replaced.
int register_image_overrides(rt::Assets& assets, const std::string& dir,
                             const std::function<void(const std::string&)>& log = {});

}  // namespace art
