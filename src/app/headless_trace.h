// headless_trace.h - one JSON line a frame, and the summary of a run.
//
// The trace is what a script checks and what the golden runs hash: every
// field a rule can change shows in it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class App;

struct HeadlessSummary {
    long frames = 0;
    std::string scene, state;
    int p1_score = 0, p2_score = 0, tackles = 0, tries = 0;
    long violations = 0;
    uint64_t seed = 0;
    std::string stopped_by;                 // "frames", "cap", "until-scene", "until-state"
    std::vector<std::string> failed_saves;  // "NAME: reason"; in the JSON only when a save failed
};
std::string summary_json(const HeadlessSummary& s);

// A drawn text's box on the display, in its pixels.
struct TextBox {
    std::string text;
    float x = 0, y = 0, w = 0, h = 0;
};

// One trace line for the app's current frame (without the newline).
// With texts, they follow under "texts" (every text drawn that frame, in
// draw order) and their boxes under "text_boxes": [[text, x, y, w, h], ...].
std::string trace_line(App& app, const std::vector<std::string>& sounds, const std::vector<TextBox>* texts = nullptr);

}  // namespace app
