// fingerprint.h - a painted image summed up in a coarse grid, so that two
// builds (the desktop's and the page's) can be compared for painting the
// same picture without shipping the pictures.
#pragma once
#include <string>

#include "runtime/assets.h"

namespace art {

// The sprite (its first frame) or background of that name, painted; false
// when the registry has no such image.
bool paint_named(const rt::Assets& assets, const std::string& name, rt::Image& out);

// The region (x, y, w, h) of the image, clipped to it, in cols x rows cells:
// each cell's mean brightness over white-on-black (alpha counted), 0 to 255,
// as a JSON array row by row. An empty region gives "[]".
std::string fingerprint(const rt::Image& img, int x, int y, int w, int h, int cols, int rows);

}  // namespace art
