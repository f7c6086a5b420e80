// golden_test.cpp - whole runs of the headless tool whose traces are pinned.
//
// Each run has a fixed seed, fixed teams and fixed input; the hash covers
// every trace line (state, scores, actions, ball, carrier, sounds, scene
// changes) of every frame. Any change to what a match does, however small,
// changes the hash, so a refactoring that should change nothing proves it.
//
// A deliberate change to the rules changes these hashes too. Then, and only
// then, update kGolden on purpose: run the test, check the new summaries in
// its failure message are what the change meant, and paste the new hashes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_run.h"

namespace {

namespace fs = std::filesystem;

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// One finger playing through a match: every 50 frames a gesture about the
// ball, cycling through taps ahead and behind, swipes each way and a hold.
std::string touch_script() {
    struct Gesture { double px, py, rx, ry; int hold; };
    const Gesture gestures[] = {
        {150, 0, 150, 0, 4},       // tap ahead
        {-150, 20, -150, 20, 4},   // tap behind, below the ball
        {0, 100, 0, -120, 10},     // swipe up
        {-200, -20, -200, 10, 25}, // held tap behind
        {-100, 0, 120, 0, 8},      // swipe forward
        {0, -100, 0, 120, 10},     // swipe down
        {100, 0, -120, 0, 8},      // swipe back
    };
    std::ostringstream s;
    long frame = 120;
    for (int i = 0; frame < 8900; ++i, frame += 50) {
        const Gesture& g = gestures[i % std::size(gestures)];
        s << frame << " press ball " << g.px << " " << g.py << "\n";
        s << frame + g.hold << " release ball " << g.rx << " " << g.ry << "\n";
    }
    return s.str();
}

struct GoldenRun {
    const char* name;
    std::vector<std::string> args;
    bool touch;            // team 1 played by touch_script()
    const char* hash;      // of the whole trace
};

// The pinned outcomes. A rule change updates these on purpose (see the top).
const GoldenRun kGolden[] = {
    {"computer against computer, seed 7",
     {"--p1-ai", "--seed", "7", "--p1", "0", "--p2", "1", "--until-scene", "rm_Teams"}, false,
     "0x28054d9f6b922cec"},
    {"computer against computer, seed 21, level 9",
     {"--p1-ai", "--seed", "21", "--p1", "9", "--p2", "12", "--level", "9", "--until-scene", "rm_Teams"}, false,
     "0x1a49cd361af54b66"},
    {"scripted touch against the computer, seed 3",
     {"--seed", "3", "--p1", "4", "--p2", "16", "--frames", "9000"}, true,
     "0x71aa770d95903be3"},
};

TEST(GoldenRuns, TracesHashAsPinned) {
    const fs::path script = fs::temp_directory_path() /
                            ("tryline_golden_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                             ".txt");
    std::ofstream(script) << touch_script();
    for (const GoldenRun& run : kGolden) {
        std::vector<std::string> args = run.args;
        args.insert(args.end(), {"--trace", "-", "--check"});
        if (run.touch) args.insert(args.end(), {"--input", script.string()});
        std::ostringstream out, err;
        int code = app::headless_main(args, {}, out, err);
        EXPECT_EQ(code, 0) << run.name << ": " << err.str();
        // The last line is the summary; the hash covers it and every frame.
        const std::string text = out.str();
        size_t last = text.rfind('\n', text.size() - 2);
        const std::string summary = text.substr(last + 1);
        EXPECT_EQ(hex(fnv1a(text)), run.hash) << run.name << " ended " << summary;
    }
    std::error_code ec;
    fs::remove(script, ec);
}

}  // namespace
