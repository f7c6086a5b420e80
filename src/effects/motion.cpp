// motion.cpp - pulsing scale and rocking angle, one frame at a time.
#include <cmath>

#include "effects/effects.h"

namespace effects {

void pulsing(rt::Entity& e, double& TargetS, double& size_step) {
    double limit = std::fabs(TargetS - 1);
    if (e.xscale < 1 - limit || e.xscale > 1 + limit) {
        size_step = -size_step;
        TargetS = 2 - TargetS;
    }
    e.xscale += size_step;
    e.yscale += size_step;
}

double wobble(double& angle_deviation, double& angle_step, double mid, double change) {
    double a = mid + angle_deviation;
    if (a < mid - change || a > mid + change) angle_step = -angle_step;
    angle_deviation += angle_step;
    return a;
}

}  // namespace effects
