// run.h - the desktop game: window, loop, and the development switches.
//
// GameLoop::start opens the window and the sound and starts the game;
// frame() is one turn of the loop (events, logic, drawing, present) and is
// all a host's own loop needs to call, a browser's animation frame included;
// destroying the loop shuts everything down in order on every path. run()
// is the desktop's loop: a frame, then a sleep until the next is worth taking.
//
// Logic runs at a fixed 60 frames a second and each logic frame is drawn
// exactly once, into a list that is shown at every display refresh, placed
// between the last two logic frames (rt::FramePacer, rt::DrawList). Losing
// focus (or being minimised, or sent to the background) tells the game,
// silences the sound and forgets the time that passed, so coming back never
// replays a burst of frames.
//
// Switches, for development only (the game itself takes none):
//   --scene NAME                    start in that scene
//   --seed N                        fixed random seed
//   --screenshot-after N FILE.png   save logic frame N as a PNG and quit
//   --p1-ai                         the computer plays team 1 too (a demo)
//   --window WxH                    the window's size at start (1280x720, or
//                                   the largest 16:9 window the screen holds)
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/window_size.h"

namespace sdl {

struct RunOptions {
    std::string scene;
    uint64_t seed = 0;
    long screenshot_frame = -1;
    std::string screenshot_path;
    bool p1_ai = false;
    int window_w = 1280, window_h = 720;
    bool window_given = false;  // --window: kept as asked, even past the screen
    // Where to write, at the end, when each present's turn began, its
    // picture was ready, it was shown and the present returned, and the
    // resident memory after it.
    std::string frame_log;
    std::string error;  // set when the command line could not be read
};

RunOptions parse_args(const std::vector<std::string>& args);

class GameLoop {
public:
    // Null when the window or its renderer cannot be had; status says why.
    static std::unique_ptr<GameLoop> start(const RunOptions& options, int& status);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // One turn: false once the game has ended (status() tells how).
    bool frame();
    // Seconds the host may sleep before the next frame is worth taking.
    double idle_seconds() const;
    int status() const;

    struct Parts;

private:
    GameLoop();
    std::unique_ptr<Parts> p_;
};

int run(int argc, char** argv);

}  // namespace sdl
