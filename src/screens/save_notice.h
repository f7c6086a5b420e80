// save_notice.h - "Could not save", told to the player once a run.
//
// A failed save is logged and the game goes on with the old file; this
// tells the player too. obj_SaveNotice is made at game start beside the menu
// controller and lives through every scene. It watches the files' list of
// failed saves, and at the first failure of the run shows a small dark
// plate framed in orange near the top of the view for 2.5 s:
// it fades in and out, stands over any pause, veil or panel, and stops
// nothing (no input taken, no pause). Later failures are only logged: a
// device that cannot save one file rarely saves the next, and a run of
// notices would nag about what the player cannot mend mid-game.
#pragma once
#include <cstddef>
#include <string>

#include "runtime/entity.h"

namespace rt {
class World;
}

namespace screens {

inline constexpr int kCouldNotSaveText = 143;

struct obj_SaveNotice : rt::Entity {
    RT_KIND(obj_SaveNotice, rt::Entity)

    static constexpr double kShownSeconds = 2.5;

    bool told = false;  // the run's one notice has been shown
    int shown = -1;     // frames since it came up; -1 while none shows

    void on_create() override;
    void on_begin_update() override;
    void on_draw_overlay(rt::Renderer& r) override;

    bool showing() const { return shown >= 0; }
    double opacity() const;
    // The words in the player's language.
    std::string words() const;
};

// The notice of this world, made if it has none yet.
obj_SaveNotice& ensure_save_notice(rt::World& w);

}  // namespace screens
