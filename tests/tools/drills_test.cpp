// drills_test.cpp - the sixteen drills played through the headless tool's
// input script, and the ways out of the drill scene.
//
// Every drill gets one input that passes it and one that fails it. Scripts
// are written "FRAME press|release DX DY" with the point DX, DY from the
// ball at that frame; play opens at frame 90. Drills 6 and 7 draw their
// set-up at random and drills 8 and 13 draw team 2's moves, so every run
// uses one seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_app.h"
#include "app/headless_run.h"
#include "match/ball.h"
#include "match/hud.h"
#include "runtime/headless.h"
#include "training/drills.h"
#include "training/guide.h"
#include "training/trainer.h"

namespace {

namespace fs = std::filesystem;

// "161 press -100 100; 164 release -100 100" -> the tool's script lines.
std::string script_of(const std::string& compact) {
    std::istringstream in(compact);
    std::string out;
    // An item without all four words is dropped, and an empty string gives an empty script, which
    // is how a drill is run with no touch at all. The space after a ';' is skipped by the word
    // reads, so "161 press -100 100" becomes "161 press ball -100 100".
    for (std::string item; std::getline(in, item, ';');) {
        std::istringstream words(item);
        std::string frame, kind, dx, dy;
        if (words >> frame >> kind >> dx >> dy) out += frame + " " + kind + " ball " + dx + " " + dy + "\n";
    }
    return out;
}

// What one run of a drill came to, as read from its trace. Success and failure are separate flags
// and can both be 1. `paused_after` counts frames from the result to the first paused line and
// stays -1 if the game never paused after it.
struct Verdict {
    long frame = -1;      // first frame with a result, -1 for none
    int success = 0, failure = 0;
    bool stood = true;    // unchanged from then on
    long paused_after = -1;
    std::string state, p1_action;
};

// Reads one value from a flat trace line without a JSON parser. The value ends at the first comma
// or brace, so this suits numbers and plain strings only. The first match of the key wins, and a
// missing key gives an empty string.
std::string field(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    // Steps over the key, its two quotes and the colon: for "Success" that is 7 + 3 = 10
    // characters, which lands on the value.
    at += key.size() + 3;
    size_t end = line.find_first_of(",}", at);
    std::string v = line.substr(at, end - at);
    if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

// Writes the script to a file, runs the tool on the practice scene with seed 9, then works out the
// verdict from the trace it left. The default of 1300 frames leaves room after the latest release
// in the table, at frame 1035, for a result and the pause that follows it.
Verdict play_drill(int level, const std::string& compact, long frames = 1300) {
    // The level and an address go into the name to keep runs apart. The passing and the failing
    // run of a level may still get the same folder, which works because they follow each other and
    // each removes it at its end.
    const fs::path dir = fs::temp_directory_path() / ("tryline_drill_" + std::to_string(level) + "_" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(&compact)));
    fs::create_directories(dir);
    const std::string input = (dir / "input.txt").string(), trace = (dir / "trace.jsonl").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool opens it.
    std::ofstream(input) << script_of(compact);
    std::ostringstream out, err;
    int code = app::headless_main({"--scene", "rm_Practice", "--level", std::to_string(level), "--seed", "9",
                                   "--frames", std::to_string(frames), "--input", input, "--trace", trace,
                                   "--check"},
                                  {}, out, err);
    // ASSERT cannot be used in a function that returns a value, so a failed run is recorded here
    // and the trace is still read.
    EXPECT_EQ(code, 0) << err.str();
    Verdict v;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        // std::stoi throws on an empty string, so every trace line has to carry both Success and
        // Failure.
        int s = std::stoi(field(line, "Success")), f = std::stoi(field(line, "Failure"));
        // Only the first line with a result gets in here, because v.frame is no longer negative
        // afterwards. State and action come from that same line, so they describe the moment of
        // the result and not the end of the run.
        if (v.frame < 0 && (s || f)) {
            v.frame = std::stol(field(line, "frame"));
            v.success = s;
            v.failure = f;
            v.state = field(line, "MatchState");
            v.p1_action = field(line, "P1Action");
        } else if (v.frame >= 0) {
            // A change on a single later frame is enough, even if the old values come back.
            if (s != v.success || f != v.failure) v.stood = false;
            // Keeps the first paused frame only. A result at frame 400 and a pause at 460 give 60.
            if (v.paused_after < 0 && field(line, "Paused") == "1")
                v.paused_after = std::stol(field(line, "frame")) - v.frame;
        }
    }
    // With an error code, a folder that cannot be removed does not throw and spoil the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return v;
}

// The two scripts drive the runs; `passes_by` and `fails_by` appear only in the failure messages.
struct DrillCase {
    int level;
    const char* passes_by;
    const char* pass;
    const char* fails_by;
    const char* fail;
};

// Row 0 has to stay drill 0, because the last test takes its script by index. The frames are tuned
// to seed 9 and to the drills' present timing, so a change to either can make a gesture miss. At
// 60 frames a second, drill 4 holds from 100 to 154, which is 54 frames or 0.9 s. Points follow
// the ball: "release 0 0" lets go on the ball wherever it has moved by then, which makes the swipe
// a charge at it.
const DrillCase kDrillCases[] = {
    {0, "passes down and up the two lanes to a try",
     "161 press -100 100; 164 release -100 100; 272 press -100 -100; 275 release -100 -100; "
         "383 press -100 100; 386 release -100 100; 449 press -100 -100; 452 release -100 -100; "
         "560 press -100 100; 563 release -100 100; 671 press -100 -100; 674 release -100 -100",
     "a pass up leaves the two lanes",
     "161 press -100 -100; 164 release -100 -100"},
    {1, "skip and short passes to a try",
     "151 press -100 100; 154 release -100 100; 262 press -100 100; 265 release -100 100; 373 "
         "press -100 -100; 376 release -100 -100; 405 press -100 -100; 408 release -100 -100; 490 "
         "press -100 100; 493 release -100 100; 571 press -100 100; 574 release -100 100; 672 "
         "press -100 -100; 675 release -100 -100; 763 press -100 100; 766 release -100 100",
     "a kick is not a pass",
     "151 press 200 0; 160 release 200 0"},
    {2, "passes across the line to a try",
     "161 press -100 -100; 164 release -100 -100; 272 press -100 100; 275 release -100 100; "
         "383 press -100 -100; 386 release -100 -100; 539 press -100 100; 542 release -100 100; "
         "650 press -100 100; 653 release -100 100; 680 press -100 100; 683 release -100 100",
     "a skip pass up leaves the band in the air",
     "130 press -100 -100; 160 release -100 -100"},
    {3, "passes along the whole line to a try",
     "161 press -100 -100; 164 release -100 -100; 292 press -100 -100; 295 release -100 -100; "
         "383 press -100 100; 386 release -100 100; 419 press -100 100; 422 release -100 100; 460 "
         "press -100 100; 463 release -100 100; 501 press -100 100; 504 release -100 100; 542 "
         "press -100 100; 545 release -100 100; 673 press -100 -100; 676 release -100 -100; 714 "
         "press -100 -100; 717 release -100 -100; 755 press -100 -100; 758 release -100 -100; 796 "
         "press -100 -100; 799 release -100 -100; 837 press -100 -100; 840 release -100 -100; 948 "
         "press -100 100; 951 release -100 100; 978 press -100 100; 981 release -100 100",
     "no pass: the carrier is tackled",
     ""},
    {4, "a press held 0.9 s",
     "100 press 200 0; 154 release 200 0",
     "a press of 0.5 s is too short",
     "100 press 200 0; 130 release 200 0"},
    {5, "a press held 0.3 s",
     "100 press 200 0; 118 release 200 0",
     "a press of 0.6 s is too long",
     "100 press 200 0; 148 release 200 0"},
    {6, "aimed high at the posts, held 0.83 s",
     "100 press 300 -100; 150 release 300 -100",
     "a short kick falls short",
     "100 press 300 0; 120 release 300 0"},
    {7, "pass back, then the wind-up held into a drop kick",
     "100 press 50 -150; 108 release -250 -150; 150 press 300 -150; 230 release 300 -150",
     "releasing before the drop kick kicks from hand",
     "100 press 50 -150; 108 release -250 -150; 150 press 300 -150; 190 release 300 -150"},
    {8, "a charge forces a knock-on",
     "93 press -300 0; 99 release 0 0",
     "standing off lets them score",
     "93 press -300 -100; 99 release -300 100; 251 press -300 -100; 257 release -300 100; 271 "
         "press -300 -100; 277 release -300 100; 454 press -300 -100; 460 release -300 100; 509 "
         "press -300 -100; 515 release -300 100; 664 press -300 -100; 670 release -300 100; 723 "
         "press -300 -100; 729 release -300 100; 851 press -300 -100; 857 release -300 100; 871 "
         "press -300 -100; 877 release -300 100; 1009 press -300 -100; 1015 release -300 100; 1029 "
         "press -300 -100; 1035 release -300 100"},
    {9, "charges bring the runner down",
     "93 press -300 0; 99 release 0 0; 178 press -300 0; 184 release 0 0",
     "a swipe back is not a tackle",
     "93 press -300 0; 99 release -600 0"},
    {10, "charges make the first tackle",
     "100 press -300 0; 106 release 0 0; 159 press -300 0; 165 release 0 0",
     "standing off lets them score",
     "100 press -300 -100; 106 release -300 100; 159 press -300 -100; 165 release -300 100; "
         "194 press -300 -100; 200 release -300 100"},
    {11, "an early charge reaches the kicker",
     "95 press -300 0; 100 release 0 0",
     "no charge: the drop goal goes over",
     ""},
    {12, "two sidesteps along the lane",
     "151 press 100 -200; 157 release 100 0; 236 press 100 -200; 242 release 100 0",
     "a pass is not allowed",
     "151 press -100 100; 154 release -100 100"},
    {13, "a chip over the last man, regathered",
     "100 press 300 0; 118 release 300 0",
     "a hand-off against the charging man knocks on",
     "100 press -100 -200; 106 release 200 -200"},
    {14, "pass back, then a hand-off",
     "100 press 50 -150; 108 release -250 -150; 140 press -100 0; 146 release 200 0",
     "the receiver is tackled",
     "100 press 50 -150; 108 release -250 -150"},
    {15, "dummy kick, sidestep, sidestep",
     "100 press 50 -100; 108 release -250 -100; 145 press 200 -100; 165 release 200 150; 238 "
         "press 100 -100; 244 release 100 150",
     "releasing the dummy kicks the ball",
     "100 press 50 -100; 108 release -250 -100; 145 press 200 -100; 160 release 200 -100"},
};

// Runs each row twice and compares both verdicts with what the row promises.
TEST(Drills, EachDrillIsPassedByOneInputAndFailedByAnother) {
    for (const DrillCase& c : kDrillCases) {
        // Only success is checked for the passing run. Its failure flag may be 1 as well, as the
        // test below shows for a try.
        Verdict pass = play_drill(c.level, c.pass);
        EXPECT_EQ(pass.success, 1) << "drill " << c.level << ": " << c.passes_by << " (ended in " << pass.state
                                   << ", " << pass.p1_action << ")";
        Verdict fail = play_drill(c.level, c.fail);
        EXPECT_EQ(fail.success, 0) << "drill " << c.level << ": " << c.fails_by;
        // Checked besides success being 0, because a run that reached no result at all would also
        // have success 0.
        EXPECT_EQ(fail.failure, 1) << "drill " << c.level << ": " << c.fails_by << " (ended in " << fail.state
                                   << ", " << fail.p1_action << ")";
        // The first result stands, and the game stops on it 1 s later.
        for (const Verdict* v : {&pass, &fail}) {
            // `stood` starts out true and stays so without a result, so it means something only
            // together with the checks above.
            EXPECT_TRUE(v->stood) << "drill " << c.level;
            // 60 frames are the 1 s. A run that never paused has -1 here and fails too.
            EXPECT_EQ(v->paused_after, 60) << "drill " << c.level;
        }
    }
}

TEST(Drills, ATryWhereTryIsNoAllowedActionIsASuccess) {
    // The try writes "Try" into P1Action, which the passing drills forbid.
    Verdict v = play_drill(0, kDrillCases[0].pass);
    // State and action are taken from the first line with a result, so the try itself has to be
    // what ended the drill.
    EXPECT_EQ(v.state, "Try");
    EXPECT_EQ(v.p1_action, "Try");
    // Both flags are up on that one line: the try counts as a success while "Try" as an action
    // counts as a failure. Whoever reads a drill's outcome can't take failure alone to mean that
    // it was lost.
    EXPECT_EQ(v.success, 1);
    EXPECT_EQ(v.failure, 1);
}

}  // namespace
