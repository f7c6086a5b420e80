/*
 * Turns SDL events into presses, moves, releases and key changes on rt::Input. PointerMap converts
 * the coordinates first, and the held flags with the stored touch and finger ids decide which
 * events belong to the gesture in progress. Events of a handled type return true even when they
 * are ignored, so true doesn't mean the input changed.
 */
#include "platform/sdl/event_input.h"

namespace sdl {

std::optional<rt::Key> key_of(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT: return rt::Key::Left;
        case SDLK_RIGHT: return rt::Key::Right;
        case SDLK_UP: return rt::Key::Up;
        case SDLK_DOWN: return rt::Key::Down;
        case SDLK_q: return rt::Key::Q;
        case SDLK_t: return rt::Key::T;
        case SDLK_r: return rt::Key::R;
        case SDLK_m: return rt::Key::M;
        case SDLK_l: return rt::Key::L;
        case SDLK_ESCAPE: return rt::Key::Escape;
        default: return std::nullopt;
    }
}

bool EventInput::handle(const SDL_Event& e, const PointerMap& map, rt::Input& in) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            mouse_down_ = true;
            in.press(map.mouse_x(float(e.button.x)), map.mouse_y(float(e.button.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            // Without a press on record, as after reset(), a late button-up must not reach the
            // game as a release.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_down_) return true;
            mouse_down_ = false;
            in.release(map.mouse_x(float(e.button.x)), map.mouse_y(float(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            // Moves pass without a button held, but a finger that is down owns the pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_down_) return true;
            in.move(map.mouse_x(float(e.motion.x)), map.mouse_y(float(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
            if (finger_down_) return true;
            finger_down_ = true;
            touch_ = e.tfinger.touchId;
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, not pixels, hence the
            // separate touch mapping.
            in.press(map.touch_x(e.tfinger.x), map.touch_y(e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            // Both ids must match, so lifting a second finger leaves the first one's press held.
            if (!finger_down_ || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_) return true;
            finger_down_ = false;
            in.release(map.touch_x(e.tfinger.x), map.touch_y(e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (!finger_down_ || e.tfinger.touchId != touch_ || e.tfinger.fingerId != finger_) return true;
            in.move(map.touch_x(e.tfinger.x), map.touch_y(e.tfinger.y));
            return true;
        case SDL_KEYDOWN:
            if (e.key.repeat) return true;
            if (auto k = key_of(e.key.keysym.sym)) in.key_down(*k);
            return true;
        case SDL_KEYUP:
            if (auto k = key_of(e.key.keysym.sym)) in.key_up(*k);
            return true;
        default: return false;
    }
}

}  // namespace sdl
