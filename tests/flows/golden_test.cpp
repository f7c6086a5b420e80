// golden_test.cpp - whole runs of the headless tool whose traces are pinned.
//
// Each run has a fixed seed, fixed teams and fixed input; the hash covers
// every trace line (state, scores, actions, ball, carrier, sounds, scene
// changes) of every frame. Any change to what a match does, however small,
// changes the hash, so a refactoring that should change nothing proves it.
//
// Beside each hash lies the run's event log, tests/golden/<file>.log: one
// line per change of scene, state, score, tackle count, possession or ball
// carrier, with its frame. A hash that differs brings the first event that
// differs into the failure message, so a break is found by frame, not by
// bisecting.
//
// A deliberate change to the rules changes these hashes too. Then, and only
// then, update on purpose:
//   TRYLINE_UPDATE_GOLDEN=1 ./flows_tests --gtest_filter='GoldenRuns.*'
// rewrites the logs (the test still fails on the hashes and prints the new
// ones); read the logs' diff to check it is what the change meant, and paste
// the new hashes into kGolden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// The raw text of a field of a flat JSON trace line: a number, a quoted
// string, or a whole {...} / [...] value; "" when the line has none.
std::string field(const std::string& line, const std::string& key) {
    const std::string tag = "\"" + key + "\":";
    size_t at = line.find(tag);
    if (at == std::string::npos) return "";
    at += tag.size();
    size_t end = at;
    int depth = 0;
    bool quoted = false;
    for (; end < line.size(); ++end) {
        const char c = line[end];
        if (quoted) {
            if (c == '\\') ++end;
            else if (c == '"') quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) break;
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return line.substr(at, end - at);
}

// The readable events of a trace: what changed, frame by frame. The last
// line (the summary) closes the log.
std::string event_log(const std::string& trace) {
    static const char* const kWatched[] = {"scene",       "MatchState",   "P1TeamScore", "P2TeamScore",
                                           "TackleCount", "InPossession", "carrier"};
    std::vector<std::string> last(std::size(kWatched));
    std::ostringstream log;
    std::istringstream in(trace);
    std::string line, summary;
    while (std::getline(in, line)) {
        if (line.rfind("{\"frame\":", 0) != 0) {
            summary = line;
            continue;
        }
        std::string changes;
        for (size_t i = 0; i < std::size(kWatched); ++i) {
            std::string now = field(line, kWatched[i]);
            if (now.size() >= 2 && now.front() == '"') now = now.substr(1, now.size() - 2);
            if (now == last[i]) continue;
            changes += std::string(changes.empty() ? "" : " ") + kWatched[i] + "=" + now;
            last[i] = std::move(now);
        }
        if (!changes.empty()) log << field(line, "frame") << " " << changes << "\n";
    }
    log << "end " << summary << "\n";
    return log.str();
}

// "" when the logs agree, else the first line that differs on each side.
std::string first_difference(const std::string& pinned, const std::string& now) {
    std::istringstream a(pinned), b(now);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool more_a = bool(std::getline(a, la)), more_b = bool(std::getline(b, lb));
        if (!more_a && !more_b) return "";
        if (!more_a) la = "(the pinned log ends here)";
        if (!more_b) lb = "(the run's log ends here)";
        if (la == lb) continue;
        // The runs part at the earlier of the two frames.
        auto frame_of = [](bool more, const std::string& l) {
            const bool numbered = more && !l.empty() && std::isdigit(static_cast<unsigned char>(l[0]));
            return numbered ? std::atol(l.c_str()) : LONG_MAX;
        };
        const long frame = std::min(frame_of(more_a, la), frame_of(more_b, lb));
        const std::string at = frame == LONG_MAX ? "in the summary" : "at frame " + std::to_string(frame);
        return "the runs part " + at + " (log line " + std::to_string(n) + "):\n  pinned: " + la + "\n  now:    " + lb;
    }
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One finger playing through a match: every 50 frames a gesture about the
// ball, cycling through taps ahead and behind, swipes each way and a hold.
std::string touch_script() {
    struct Gesture {
        double px, py, rx, ry;
        int hold;
    };
    const Gesture gestures[] = {
        {150, 0, 150, 0, 4},        // tap ahead
        {-150, 20, -150, 20, 4},    // tap behind, below the ball
        {0, 100, 0, -120, 10},      // swipe up
        {-200, -20, -200, 10, 25},  // held tap behind
        {-100, 0, 120, 0, 8},       // swipe forward
        {0, -100, 0, 120, 10},      // swipe down
        {100, 0, -120, 0, 8},       // swipe back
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
    const char* file;  // the event log, tests/golden/<file>.log
    std::vector<std::string> args;
    bool touch;        // team 1 played by touch_script()
    const char* hash;  // of the whole trace
};

// The pinned outcomes. A rule change updates these on purpose (see the top).
const GoldenRun kGolden[] = {
    {"computer against computer, seed 7",
     "computer_seed7",
     {"--p1-ai", "--seed", "7", "--p1", "0", "--p2", "1", "--until-scene", "rm_Teams"},
     false,
     "0x28054d9f6b922cec"},
    {"computer against computer, seed 21, level 9",
     "computer_seed21_level9",
     {"--p1-ai", "--seed", "21", "--p1", "9", "--p2", "12", "--level", "9", "--until-scene", "rm_Teams"},
     false,
     "0x1a49cd361af54b66"},
    {"scripted touch against the computer, seed 3",
     "touch_seed3",
     {"--seed", "3", "--p1", "4", "--p2", "16", "--frames", "9000"},
     true,
     "0x71aa770d95903be3"},
};

TEST(GoldenRuns, TracesHashAsPinned) {
    const fs::path script = fs::temp_directory_path() /
                            ("tryline_golden_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                             ".txt");
    std::ofstream(script) << touch_script();
    const bool update = std::getenv("TRYLINE_UPDATE_GOLDEN") != nullptr;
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
        const fs::path log_path = fs::path(TRYLINE_SOURCE_ROOT) / "tests/golden" / (std::string(run.file) + ".log");
        const std::string events = event_log(text);
        if (update) std::ofstream(log_path, std::ios::binary | std::ios::trunc) << events;
        const std::string pinned = read_file(log_path);
        const std::string hash = hex(fnv1a(text));
        if (hash == run.hash) {
            const std::string where = first_difference(pinned, events);
            EXPECT_EQ(where, "") << run.name << ": the hash holds but " << log_path
                                 << " does not match; rewrite it with TRYLINE_UPDATE_GOLDEN=1";
            continue;
        }
        std::string where = first_difference(pinned, events);
        if (where.empty()) where = "the events agree; the difference is in a field the log leaves out";
        ADD_FAILURE() << run.name << ": trace hash " << hash << ", pinned " << run.hash << "\n"
                      << where << "\nended " << summary;
    }
    std::error_code ec;
    fs::remove(script, ec);
}

}  // namespace
