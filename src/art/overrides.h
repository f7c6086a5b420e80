// overrides.h - an artist's PNG files in place of the procedural images.
//
// For every registered sprite "spr_X" of N frames, each w x h, a file
// DIR/spr_X.png holding the N frames side by side (N*w x h) replaces the
// painter; origin, box and frame count stay, so game code never notices.
// A background "bg_N" is replaced by DIR/bg_N.png at that file's own size.
// A file of the wrong size is skipped with a log line; nothing is read until
// the renderer asks for the pixels.
#pragma once
#include <functional>
#include <string>

#include "runtime/assets.h"

namespace art {

// Returns how many images were replaced.
int register_image_overrides(rt::Assets& assets, const std::string& dir,
                             const std::function<void(const std::string&)>& log = {});

}  // namespace art
