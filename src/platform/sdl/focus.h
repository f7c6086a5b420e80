// focus.h - the game put away (focus lost, minimised, the page hidden) and
// brought back, the same in the window and the web page.
#pragma once
#include "app/app.h"
#include "platform/sdl/event_input.h"
#include "runtime/frame_pacer.h"
#include "runtime/mixer.h"

namespace sdl {

// Away, a running match opens its pause screen, held presses let go and the
// sound stops; either way the pacer starts afresh, so the time away is not
// made up in a burst of logic frames.
struct Focus {
    bool away = false;

    void lose(app::App& game, EventInput& events, rt::Mixer& mixer, rt::FramePacer& pacer, double now) {
        if (away) return;
        away = true;
        game.focus_lost();
        events.reset();
        mixer.set_suspended(true);
        pacer.restart(now);
    }
    void gain(app::App& game, rt::Mixer& mixer, rt::FramePacer& pacer, double now) {
        if (!away) return;
        away = false;
        game.focus_gained();
        mixer.set_suspended(false);
        pacer.restart(now);
    }
};

}  // namespace sdl
