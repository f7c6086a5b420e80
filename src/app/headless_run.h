// headless_run.h - the game without a window, run frame by frame.
//
// tryline-headless runs the very code of the game with the recording
// renderer and audio. Everything but the PNG screenshot (which needs SDL and
// comes in through a hook) lives in src/app, so the tests drive it without
// starting a process: the command line (headless_args.h), the input script
// (input_script.h), the trace and summary (headless_trace.h) and the run.
#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_args.h"
#include "app/headless_trace.h"
#include "app/input_script.h"

namespace rt {
class Renderer;
class RecordingRenderer;
}  // namespace rt

namespace app {

class App;

struct HeadlessHooks {
    // Renders the app's current frame into a PNG; false (with error) on failure.
    std::function<bool(App&, const std::string& path, std::string& error)> screenshot;
    // Measures text in the game's fonts, as the window does; without it
    // --trace-texts boxes take the recording renderer's fixed sizes.
    std::function<std::shared_ptr<rt::Renderer>(App&)> measurer;
};

// Where each text of a recorded frame lies on a display of w x h pixels,
// its view fitted as the window fits it; sizes come from `measure`.
std::vector<TextBox> text_boxes(const rt::RecordingRenderer& frame, rt::Renderer& measure, int display_w,
                                int display_h);

// Runs one headless session; prints the summary line (and any trace "-") to
// out, messages to err. Returns the exit code: 0 fine, 1 invariant
// violations, 2 a bad argument or a file that could not be read or written.
int run_headless(const HeadlessOptions& options, const HeadlessHooks& hooks, std::ostream& out, std::ostream& err,
                 HeadlessSummary* summary = nullptr);
// Parse, then run.
int headless_main(const std::vector<std::string>& args, const HeadlessHooks& hooks, std::ostream& out,
                  std::ostream& err);

}  // namespace app
