// event_input.h - SDL's mouse, touch and key events as the game's one pointer.
//
// The mouse is the finger: the left button presses and releases, motion
// moves. Touch feeds the same pointer, following only the first finger down
// (the game is played with one finger; a second one resting on the glass
// must not steal the gesture). SDL's own touch-to-mouse and mouse-to-touch
// translations are switched off by the platform, so nothing arrives twice,
// and every button-down is a press: a quick second tap is a second press,
// never swallowed as a double click. Key repeats are not new presses.
#pragma once
#include <SDL.h>

#include <optional>

#include "platform/sdl/pointer_map.h"
#include "runtime/input.h"

namespace sdl {

std::optional<rt::Key> key_of(SDL_Keycode k);

class EventInput {
public:
    // Feeds a pointer or key event into the game's input; false for anything else.
    bool handle(const SDL_Event& e, const PointerMap& map, rt::Input& in);
    // Forget what is held (focus lost: the game releases everything itself).
    void reset() { mouse_down_ = finger_down_ = false; }

private:
    bool mouse_down_ = false;
    bool finger_down_ = false;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
};

}  // namespace sdl
