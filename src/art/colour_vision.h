// colour_vision.h - how far apart two colours look, also to colour-blind eyes.
//
// Distances are measured in OKLab, where equal steps look about equally big:
// L is lightness (0 black .. 1 white) and the a/b plane holds hue and
// chroma. The three common kinds of colour blindness are simulated on linear
// RGB (full-strength protanopia, deuteranopia, tritanopia); two kits that
// only differ in what such an eye loses would be confused on the pitch.
#pragma once
#include "runtime/color.h"

namespace art {

struct Lab {
    float L = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protan, Deutan, Tritan };
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protan, Vision::Deutan, Vision::Tritan};

Lab to_lab(rt::Color c, Vision v = Vision::Normal);

struct ColourGap {
    float lightness = 0;  // |dL|
    float hue = 0;        // distance in the a/b plane (hue and chroma)
};
ColourGap gap(rt::Color x, rt::Color y, Vision v = Vision::Normal);

}  // namespace art
