// attack_sign.h - which way team 1 attacks, shown at every kick-off.
//
// A newcomer cannot tell the ends apart, so for a little over a second
// after a kick-off is set up the field carries a painted arrow toward the
// end team 1 attacks, with team 1's short code on it. It lies on the grass:
// the players run over it, the overlay stays above it. The ball's camera
// makes one in every scene with a ball. It reads the match and never
// changes it.
#pragma once
#include "runtime/entity.h"

namespace match {

struct obj_AttackSign : rt::Entity {
    RT_KIND(obj_AttackSign, rt::Entity)

    static constexpr double kSeconds = 1.2;  // shown this long from the kick-off
    long shown_from = -1;                    // frame of the latest kick-off, -1 before any
    bool was_kick_off = false;

    void on_create() override;
    void on_update() override;
    void on_draw(rt::Renderer& r) override;
    // 0 (gone) to 1: fades in quickly, holds, fades out over its last third.
    double opacity() const;
};

}  // namespace match
