#include "platform/sdl/window_size.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace sdl {

void toggle_fullscreen(SDL_Window* window, WindowedSize& before) {
    if (!window) return;
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) SDL_GetWindowSize(window, &before.w, &before.h);
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Not every video driver gives the window its old size back.
    if (full && before.w > 0 && before.h > 0) SDL_SetWindowSize(window, before.w, before.h);
    before.restoring = full;
}

WindowSize window_size_for(int usable_w, int usable_h, int want_w, int want_h) {
    if (want_w <= 0 || want_h <= 0) return {1280, 720};
    if (usable_w <= 0 || usable_h <= 0 || (want_w <= usable_w && want_h <= usable_h)) return {want_w, want_h};
    // Exactly the wanted shape: whole steps of its reduced ratio (16:9 for 1280 x 720).
    int a = want_w, b = want_h;
    while (b) {
        const int t = a % b;
        a = b;
        b = t;
    }
    const int64_t step_w = want_w / a, step_h = want_h / a;
    const int64_t k = std::min(usable_w / step_w, usable_h / step_h);
    if (k < 1) return {std::max(1, usable_w), std::max(1, usable_h)};
    return {int(k * step_w), int(k * step_h)};
}

SDL_Window* open_window(int want_w, int want_h, bool given) {
    // A window larger than the screen would cut the menus off at both ends.
    SDL_Rect usable{0, 0, 0, 0};
    if (!given && SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    const WindowSize size = window_size_for(usable.w, usable.h, want_w, want_h);
    SDL_Window* window = SDL_CreateWindow("Tryline Sevens", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w,
                                          size.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return nullptr;
    // The frame a window manager adds is known only once the window is up.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (usable.w > 0 && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 &&
        (top || left || bottom || right)) {
        const WindowSize inner = window_size_for(usable.w - left - right, usable.h - top - bottom, want_w, want_h);
        if (inner.w != size.w || inner.h != size.h) {
            SDL_SetWindowSize(window, inner.w, inner.h);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    return window;
}

}  // namespace sdl
