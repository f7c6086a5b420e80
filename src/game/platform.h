// platform.h - what the game asks of the device it runs on.
//
// The SDL build answers for the desktop; tests and the headless tool use
// HeadlessPlatform, which only records what was asked.
#pragma once
#include <string>
#include <vector>

namespace game {

class Platform {
public:
    virtual ~Platform() = default;
    // "Windows" (the desktop, whose shortcut keys T, R, M, L work), "iOS" or "Android".
    virtual std::string identity() const = 0;
    virtual void open_url(const std::string& url) = 0;
    virtual void quit() = 0;
    virtual void restart() = 0;
    // A yes/no question; the answer arrives later through the game (false if none).
    virtual void ask_yes_no(const std::string& question) = 0;
    virtual void release_textures() {}
    // Whether a quick second tap turns into a secondary-button press. The game
    // switches it off at start so that two taps arrive as two presses.
    virtual void set_double_tap_translation(bool on) { (void)on; }
};

class HeadlessPlatform : public Platform {
public:
    std::string id = "Windows";
    std::string identity() const override { return id; }
    void open_url(const std::string& url) override { opened.push_back(url); }
    void quit() override { quit_asked = true; }
    void restart() override { restart_asked = true; }
    void ask_yes_no(const std::string& q) override { questions.push_back(q); }
    void set_double_tap_translation(bool on) override { double_tap_translation = on; }
    void release_textures() override { ++textures_released; }
    std::vector<std::string> opened, questions;
    int textures_released = 0;
    bool quit_asked = false, restart_asked = false;
    bool double_tap_translation = true;
};

}  // namespace game
