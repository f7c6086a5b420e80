// headless_args.h - the headless tool's command line.
//
// Every flag is named once (only --screenshot repeats); a bad value, an
// unknown word, a value given to a flag that takes none and a repeated flag
// are all refused with one line naming the fault.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/match_state.h"

namespace app {

struct ScreenshotRequest {
    long frame = 0;  // 0: right after the start, before any step
    std::string path;
};

struct HeadlessOptions {
    std::string scene = "rm_Match";
    int p1 = -1, p2 = -1, level = -1;  // -1: as start-up leaves them
    std::string tournament;            // "": a quick match in rm_Match, else untouched
    bool has_seed = false;
    uint64_t seed = 0;
    long frames = -1;  // -1: the default cap
    std::string until_scene;
    long until_scene_entries = 1;  // stop on this entry into until_scene
    std::optional<game::MatchState> until_state;
    bool p1_ai = false;
    double p1_human = -1;                // >= 0: a human-like finger of this skill plays team 1
    bool p1_random = false;              // a random tapper plays team 1
    int difficulty = -1;                 // -1: as the saved options say
    std::string input_file, trace_file;  // trace "-" writes to the output stream
    std::vector<ScreenshotRequest> screenshots;
    std::string data_dir, save_dir;  // "": shipped data; writes kept in memory
    bool check = false;
    bool help = false;
    int language = -1;                      // -1: as the saved options say
    bool trace_texts = false;               // every text drawn, under "texts", and its box
    int display_w = 1280, display_h = 720;  // every view sized as for this display
};

// Keeps every run finite: 20 minutes of frames, longer than any match.
inline constexpr long kDefaultFrameCap = 20L * 60 * 60;

// Parses argv[1..]; on failure returns false and sets error to one line.
bool parse_headless_args(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);
std::string headless_usage();

}  // namespace app
