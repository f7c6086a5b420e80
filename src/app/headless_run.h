// headless_run.h - the game without a window: arguments, input script, run.
//
// tryline-headless runs the very code of the game, frame by frame, with the
// recording renderer and audio. Everything but the PNG screenshot (which
// needs SDL and comes in through a hook) lives here, so the tests drive it
// without starting a process.
//
// Input script, one event a line ('#' starts a comment, blank lines skip):
//   FRAME press X Y          view pixels
//   FRAME release field X Y  field (scene) coordinates
//   FRAME move ball DX DY    the field point DX, DY from the ball at that frame
//   FRAME keydown KEY        KEY: Left Right Up Down Q T R M L F11 Escape
//   FRAME keyup KEY
// FRAME counts from 1, the first step; an event of frame f is handled in the
// input phase of frame f.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/input.h"

namespace rt { class World; }

namespace app {

class App;

struct ScreenshotRequest {
    long frame = 0;          // 0: right after the start, before any step
    std::string path;
};

struct HeadlessOptions {
    std::string scene = "rm_Match";
    int p1 = -1, p2 = -1, level = -1;   // -1: as start-up leaves them
    std::string tournament;              // "": a quick match in rm_Match, else untouched
    bool has_seed = false;
    uint64_t seed = 0;
    long frames = -1;                    // -1: the default cap
    std::string until_scene, until_state;
    bool p1_ai = false;
    std::string input_file, trace_file;  // trace "-" writes to the output stream
    std::vector<ScreenshotRequest> screenshots;
    std::string data_dir, save_dir;      // "": shipped data; writes kept in memory
    bool check = false;
    bool help = false;
};

// Keeps every run finite: 20 minutes of frames, longer than any match.
inline constexpr long kDefaultFrameCap = 20L * 60 * 60;

// Parses argv[1..]; on failure returns false and sets error to one line.
bool parse_headless_args(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);
std::string headless_usage();

struct ScriptEvent {
    enum class Where { View, Field, Ball };
    long frame = 1;
    rt::InputEvent::Type type = rt::InputEvent::Type::Move;
    Where where = Where::View;
    double x = 0, y = 0;
    rt::Key key = rt::Key::Count;
};

// Parses an input script; on failure returns false with "line N: ..." in error.
bool parse_input_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
bool parse_key_name(const std::string& name, rt::Key& key);
// The event in view pixels, with the view and the ball of this instant.
rt::InputEvent resolve_script_event(const ScriptEvent& e, rt::World& w);

struct HeadlessHooks {
    // Renders the app's current frame into a PNG; false (with error) on failure.
    std::function<bool(App&, const std::string& path, std::string& error)> screenshot;
};

struct HeadlessSummary {
    long frames = 0;
    std::string scene, state;
    int p1_score = 0, p2_score = 0, tackles = 0, tries = 0;
    long violations = 0;
    uint64_t seed = 0;
    std::string stopped_by;   // "frames", "cap", "until-scene", "until-state"
    std::vector<std::string> failed_saves;   // "NAME: reason" for every save that failed
};
std::string summary_json(const HeadlessSummary& s);

// Runs one headless session; prints the summary line (and any trace "-") to
// out, messages to err. Returns the exit code: 0 fine, 1 invariant
// violations, 2 a bad argument or a file that could not be read or written.
int run_headless(const HeadlessOptions& options, const HeadlessHooks& hooks, std::ostream& out,
                 std::ostream& err, HeadlessSummary* summary = nullptr);
// Parse, then run.
int headless_main(const std::vector<std::string>& args, const HeadlessHooks& hooks, std::ostream& out,
                  std::ostream& err);

// One trace line for the app's current frame (without the newline).
std::string trace_line(App& app, const std::vector<std::string>& sounds);

}  // namespace app
