// desktop_platform.h - what the desktop answers when the game asks of its device.
//
// The desktop build calls itself "Windows": that is the platform whose
// shortcut keys the game honours. Link addresses come from settings a player
// could edit, so only plain web addresses are handed to the browser; anything
// else (a file:, a script, a stray command) is refused and logged. Quitting
// and restarting are requests the main loop carries out between frames.
#pragma once
#include <functional>
#include <string>

#include "game/platform.h"
#include "runtime/files.h"

namespace sdl {

class Renderer;

// http:// or https:// (any case), a host, and no spaces or control characters.
bool is_web_address(const std::string& url);

class Platform : public game::Platform {
public:
    explicit Platform(rt::Files& files) : files_(files) {}

    std::string identity() const override { return "Windows"; }
    void open_url(const std::string& url) override;
    void quit() override { quit_ = true; }
    void restart() override { restart_ = true; }
    void ask_yes_no(const std::string& question) override;
    void release_textures() override;
    // SDL never turns a second tap into another button, and our input sends
    // every button-down as a press, so there is nothing to switch.
    void set_double_tap_translation(bool) override {}

    void set_renderer(Renderer* r) { renderer_ = r; }
    bool quit_requested() const { return quit_; }
    bool take_restart() {
        bool r = restart_;
        restart_ = false;
        return r;
    }
    // Runs after a modal prompt, which stops the loop while it is up.
    std::function<void()> after_modal;
    // Replaced in tests so no browser opens.
    std::function<bool(const std::string&)> open_in_browser;

private:
    rt::Files& files_;
    Renderer* renderer_ = nullptr;
    bool quit_ = false, restart_ = false;
};

}  // namespace sdl
