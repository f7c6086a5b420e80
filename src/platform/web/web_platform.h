// web_platform.h - what the page answers when the game asks of its device.
//
// As the desktop's, but a page has no process to end: leaving the game
// starts it again from its first scene, as a phone that cannot close an
// app does. Links open in a new tab (SDL's own web OpenURL).
#pragma once
#include "platform/sdl/platform.h"

namespace web {

class WebPlatform : public sdl::Platform {
public:
    using sdl::Platform::Platform;
    void quit() override { restart(); }
};

}  // namespace web
