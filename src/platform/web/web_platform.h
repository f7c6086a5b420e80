// web_platform.h - what the page answers when the game asks of its device.
//
// As the desktop's, but a page has no process to end: leaving the game
// starts it again from its first scene, as a phone that cannot close an
// app does. Links open in a new tab that has no hold on the game's page
// (noopener): the page it shows runs apart and cannot reach back.
#pragma once
#include <emscripten.h>

#include "platform/sdl/desktop_platform.h"

namespace web {

class WebPlatform : public sdl::Platform {
public:
    explicit WebPlatform(rt::Files& files) : sdl::Platform(files) {
        open_in_browser = [](const std::string& url) {
            EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
            return true;
        };
    }
    void quit() override { restart(); }
};

}  // namespace web
