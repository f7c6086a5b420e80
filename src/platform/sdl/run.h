// run.h - the desktop game: window, loop, and the development switches.
//
// The loop runs logic at a fixed 60 frames a second through rt::FixedStep
// and draws as often as the display refreshes; drawing never advances the
// game. Losing focus (or being minimised, or sent to the background) tells
// the game, silences the sound and forgets the time that passed, so coming
// back never replays a burst of frames.
//
// Switches, for development only (the game itself takes none):
//   --scene NAME                    start in that scene
//   --seed N                        fixed random seed
//   --screenshot-after N FILE.png   save logic frame N as a PNG and quit
//   --placeholder                   show the placeholder in the opening scene
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

struct RunOptions {
    std::string scene;
    uint64_t seed = 0;
    long screenshot_frame = -1;
    std::string screenshot_path;
    bool placeholder = false;
    std::string error;   // set when the command line could not be read
};

RunOptions parse_args(const std::vector<std::string>& args);
int run(int argc, char** argv);

}  // namespace sdl
