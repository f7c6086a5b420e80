// window_size.h - the window's size: opened inside the screen's usable
// area at the wanted shape, and F11's full screen and back.
//
// The loop's thread only; nothing is kept but what the caller holds.
#pragma once

struct SDL_Window;

namespace sdl {

// F11: the window fills the screen, or goes back to the size it had before.
// `restoring` stays set until the window has its old size back, so the
// game's views follow the screen in and the window out.
struct WindowedSize {
    int w = 0, h = 0;
    bool restoring = false;
};
void toggle_fullscreen(SDL_Window* window, WindowedSize& before);

struct WindowSize {
    int w = 0, h = 0;
};
// The window's size at start: the wanted size where the display's usable
// area (less the window's frame) holds it, else the largest size of the
// wanted shape that fits. Nothing known of the display: the wanted size.
WindowSize window_size_for(int usable_w, int usable_h, int want_w = 1280, int want_h = 720);

// The game's window, at window_size_for() of the display's usable area
// and then of that area less the frame the window manager adds (known only
// once the window is up); at want_w x want_h as asked where `given`. Null
// when it cannot be opened.
SDL_Window* open_window(int want_w, int want_h, bool given);

}  // namespace sdl
