// drills_test.cpp - the sixteen drills played through the headless tool's
// input script, and the ways out of the drill scene.
//
// Every drill gets one input that passes it and one that fails it. Scripts
// are written "FRAME press|release DX DY" with the point DX, DY from the
// ball at that frame; play opens at frame 90. Several drills draw at random
// (the conversion's and the drop goal's set-ups, team 2's moves in the
// defending drills and in drill 13), so each input is tried under a few
// seeds and the first draw that shows the result is kept: the kicks are
// aimed from the set-up the tool's trace shows, and where a drill's answer
// depends on team 2's draw the row lists one answer for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/headless_app.h"
#include "app/headless_run.h"
#include "match/ball.h"
#include "match/field.h"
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
    for (std::string item; std::getline(in, item, ';');) {
        std::istringstream words(item);
        std::string frame, kind, dx, dy;
        if (words >> frame >> kind >> dx >> dy) out += frame + " " + kind + " ball " + dx + " " + dy + "\n";
    }
    return out;
}

struct Verdict {
    long frame = -1;  // first frame with a result, -1 for none
    int success = 0, failure = 0;
    bool stood = true;  // unchanged from then on
    long paused_after = -1;
    std::string state, p1_action, why;
    bool loose = false;  // nobody held the ball at the result
};

std::string field(const std::string& line, const std::string& key) {
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    at += key.size() + 3;
    size_t end = line.find_first_of(",}", at);
    std::string v = line.substr(at, end - at);
    if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

Verdict play_drill(int level, const std::string& compact, long frames = 1300, uint64_t seed = 9) {
    const fs::path dir = fs::temp_directory_path() / ("tryline_drill_" + std::to_string(level) + "_" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(&compact)));
    fs::create_directories(dir);
    const std::string input = (dir / "input.txt").string(), trace = (dir / "trace.jsonl").string();
    std::ofstream(input) << script_of(compact);
    std::ostringstream out, err;
    int code = app::headless_main({"--scene", "rm_Practice", "--level", std::to_string(level), "--seed",
                                   std::to_string(seed), "--frames", std::to_string(frames), "--input", input,
                                   "--trace", trace, "--check"},
                                  {}, out, err);
    EXPECT_EQ(code, 0) << err.str();
    Verdict v;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        int s = std::stoi(field(line, "Success")), f = std::stoi(field(line, "Failure"));
        if (v.frame < 0 && (s || f)) {
            v.frame = std::stol(field(line, "frame"));
            v.success = s;
            v.failure = f;
            v.state = field(line, "MatchState");
            v.p1_action = field(line, "P1Action");
            v.why = field(line, "Why");
            v.loose = line.find("\"carrier\":null") != std::string::npos;
        } else if (v.frame >= 0) {
            if (s != v.success || f != v.failure) v.stood = false;
            if (v.paused_after < 0 && field(line, "Paused") == "1")
                v.paused_after = std::stol(field(line, "frame")) - v.frame;
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return v;
}

struct DrillCase {
    int level;
    const char* passes_by;
    const char* pass;
    const char* fails_by;
    const char* fail;
};

// One defensive swipe, from the ball, over and over while play lasts; those
// that come while input is closed do nothing.
#define STAND(F, G) F " press -300 -100; " G " release -300 100; "
#define SHOULDER(F, G) F " press -300 100; " G " release -300 -100; "
#define CHARGE(F, G) F " press -300 0; " G " release 0 0; "
// clang-format reflows these lines differently on every run: kept as written.
// clang-format off
#define EVERY_40(S)                                                                                       \
    S("93", "99") S("133", "139") S("173", "179") S("213", "219") S("253", "259") S("293", "299")        \
        S("333", "339") S("373", "379") S("413", "419") S("453", "459") S("493", "499") S("533", "539") \
            S("573", "579") S("613", "619") S("653", "659") S("693", "699") S("733", "739")             \
                S("773", "779") S("813", "819") S("853", "859") S("893", "899") S("933", "939")
#define EVERY_90(S)                                                                                         \
    S("93", "99") S("183", "189") S("273", "279") S("363", "369") S("453", "459") S("543", "549")          \
        S("633", "639") S("723", "729") S("813", "819") S("903", "909") S("993", "999")
// clang-format on

const DrillCase kDrillCases[] = {
    {0, "passes down and up the two lanes to a try",
     "161 press -100 100; 164 release -100 100; 272 press -100 -100; 275 release -100 -100; "
     "383 press -100 100; 386 release -100 100; 449 press -100 -100; 452 release -100 -100; "
     "560 press -100 100; 563 release -100 100; 671 press -100 -100; 674 release -100 -100",
     "a pass up leaves the two lanes", "161 press -100 -100; 164 release -100 -100"},
    {1, "skip and short passes to a try",
     "151 press -100 100; 154 release -100 100; 262 press -100 100; 265 release -100 100; 373 "
     "press -100 -100; 376 release -100 -100; 405 press -100 -100; 408 release -100 -100; 490 "
     "press -100 100; 493 release -100 100; 571 press -100 100; 574 release -100 100; 672 "
     "press -100 -100; 675 release -100 -100; 763 press -100 100; 766 release -100 100",
     "a kick is not a pass", "151 press 200 0; 160 release 200 0"},
    {2, "passes across the line to a try",
     "161 press -100 -100; 164 release -100 -100; 272 press -100 100; 275 release -100 100; "
     "383 press -100 -100; 386 release -100 -100; 539 press -100 100; 542 release -100 100; "
     "650 press -100 100; 653 release -100 100; 680 press -100 100; 683 release -100 100",
     "a skip pass up leaves the band in the air", "130 press -100 -100; 160 release -100 -100"},
    {3, "passes along the whole line to a try",
     "161 press -100 -100; 164 release -100 -100; 292 press -100 -100; 295 release -100 -100; "
     "383 press -100 100; 386 release -100 100; 419 press -100 100; 422 release -100 100; 460 "
     "press -100 100; 463 release -100 100; 501 press -100 100; 504 release -100 100; 542 "
     "press -100 100; 545 release -100 100; 673 press -100 -100; 676 release -100 -100; 714 "
     "press -100 -100; 717 release -100 -100; 755 press -100 -100; 758 release -100 -100; 796 "
     "press -100 -100; 799 release -100 -100; 837 press -100 -100; 840 release -100 -100; 948 "
     "press -100 100; 951 release -100 100; 978 press -100 100; 981 release -100 100",
     "no pass: the carrier is tackled", ""},
    {4, "a press held 0.9 s", "100 press 200 0; 154 release 200 0", "a press of 0.5 s is too short",
     "100 press 200 0; 130 release 200 0"},
    {5, "a press held 0.3 s", "100 press 200 0; 118 release 200 0", "a press of 0.6 s is too long",
     "100 press 200 0; 148 release 200 0"},
    {6, "aimed at the posts and held for a kick 3 sp past them", "", "a short kick falls short",
     "100 press 300 0; 120 release 300 0"},
    {7, "pass back, then the wind-up aimed at the posts and held into a drop kick", "",
     "releasing before the drop kick kicks from hand",
     "100 press 50 -150; 108 release -250 -150; 150 press 300 -150; 190 release 300 -150"},
    {8, "a charge forces a knock-on", "93 press -300 0; 99 release 0 0", "standing off lets them score",
     EVERY_40(STAND) " | " EVERY_90(STAND)},
    {9, "shoulder tackles bring the runner down", EVERY_40(SHOULDER), "a swipe back is not a tackle",
     "93 press -300 0; 99 release -600 0"},
    {10, "charges, or shoulders, make the first tackle", EVERY_40(CHARGE) " | " EVERY_40(SHOULDER),
     "standing off lets them score", EVERY_40(STAND) " | " EVERY_90(STAND)},
    {11, "an early charge reaches the kicker", "95 press -300 0; 100 release 0 0", "no charge: the drop goal goes over",
     ""},
    {12, "two sidesteps along the lane", "151 press 100 -200; 157 release 100 0; 236 press 100 -200; 242 release 100 0",
     "a pass is not allowed", "151 press -100 100; 154 release -100 100"},
    {13, "a chip over a charging man, a hand-off against one who waits",
     "100 press 300 0; 118 release 300 0 | 100 press -100 -200; 106 release 200 -200", "a sidestep is not allowed",
     "100 press 100 -200; 106 release 100 0"},
    {14, "pass back, then a hand-off", "100 press 50 -150; 108 release -250 -150; 140 press -100 0; 146 release 200 0",
     "the receiver is tackled", "100 press 50 -150; 108 release -250 -150"},
    {15, "dummy kick, sidestep, sidestep",
     "100 press 50 -100; 108 release -250 -100; 145 press 200 -100; 165 release 200 150; 238 "
     "press 100 -100; 244 release 100 150",
     "releasing the dummy kicks the ball",
     "100 press 50 -100; 108 release -250 -100; 145 press 200 -100; 160 release 200 -100"},
};

// Where the ball stands when the drill opens, from the tool's first trace line.
std::pair<double, double> opening_ball(int level, uint64_t seed) {
    std::ostringstream out, err;
    app::headless_main({"--scene", "rm_Practice", "--level", std::to_string(level), "--seed", std::to_string(seed),
                        "--frames", "1", "--trace", "-"},
                       {}, out, err);
    const std::string line = out.str();
    const std::string ball = line.substr(line.find("\"ball\":"));
    return {std::stod(field(ball, "x")), std::stod(field(ball, "y"))};
}

// A press 300 pixels from the ball toward a point, held for `hold` frames.
std::string aimed(long at, double fx, double fy, double tx, double ty, int hold) {
    const double n = std::hypot(tx - fx, ty - fy), dx = 300 * (tx - fx) / n, dy = 300 * (ty - fy) / n;
    const std::string p = std::to_string(int(std::lround(dx))) + " " + std::to_string(int(std::lround(dy)));
    return std::to_string(at) + " press " + p + "; " + std::to_string(at + hold) + " release " + p;
}

// The inputs of a drill under one seed, split at '|': most are fixed; the
// conversion and the drop goal aim at the posts from wherever the ball was
// drawn.
std::vector<std::string> inputs_for(const DrillCase& c, const char* fixed, uint64_t seed, bool passing) {
    std::vector<std::string> out;
    const double posts_y = 700, posts_x = match::field_point(match::FieldLine::xRGL, posts_y, 3600, 1400);
    if (passing && c.level == 6) {
        auto [bx, by] = opening_ball(6, seed);
        // Kick length (4 + 1.25 x rating 6.2 x hold) spacings, to 3 spacings past the posts.
        const double hold = ((std::hypot(posts_x - bx, posts_y - by) + 300) / 100 - 4) / (1.25 * 6.2);
        out.push_back(aimed(100, bx, by, posts_x, posts_y, int(std::lround(std::clamp(hold, 0.2, 1.25) * 60))));
        return out;
    }
    if (passing && c.level == 7) {
        // From the two touchline lanes the drop goal is a matter of luck:
        // only an inner lane is tried.
        auto [bx, by] = opening_ball(7, seed);
        if (by < 400 || by > 1000) return out;
        // The pass back goes 6 spacings straight back.
        out.push_back("100 press 50 -150; 108 release -250 -150; " + aimed(150, bx - 600, by, posts_x, posts_y, 80));
        return out;
    }
    std::istringstream in(fixed);
    for (std::string one; std::getline(in, one, '|');) out.push_back(one);
    if (out.empty()) out.push_back("");  // no touch at all
    return out;
}

// The first run, over seeds and inputs, that passes the drill (or, with
// `passing` false, fails it); the last run tried if none does.
Verdict first_showing(const DrillCase& c, bool passing, uint64_t* seed_used) {
    Verdict v;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        for (const std::string& script : inputs_for(c, passing ? c.pass : c.fail, seed, passing)) {
            v = play_drill(c.level, script, 1300, seed);
            *seed_used = seed;
            if (passing ? v.success == 1 : (v.failure == 1 && v.success == 0)) return v;
        }
    }
    return v;
}

TEST(Drills, EachDrillIsPassedByOneInputAndFailedByAnother) {
    for (const DrillCase& c : kDrillCases) {
        uint64_t pass_seed = 0, fail_seed = 0;
        const Verdict pass = first_showing(c, true, &pass_seed);
        EXPECT_EQ(pass.success, 1) << "drill " << c.level << ": " << c.passes_by << " (ended in " << pass.state << ", "
                                   << pass.p1_action << ")";
        const Verdict fail = first_showing(c, false, &fail_seed);
        EXPECT_EQ(fail.success, 0) << "drill " << c.level << ": " << c.fails_by;
        EXPECT_EQ(fail.failure, 1) << "drill " << c.level << ": " << c.fails_by << " (ended in " << fail.state << ", "
                                   << fail.p1_action << ")";
        // The first result stands, and the game stops on it 1 s later.
        for (const Verdict* v : {&pass, &fail}) {
            EXPECT_TRUE(v->stood) << "drill " << c.level;
            EXPECT_EQ(v->paused_after, 60) << "drill " << c.level;
        }
        std::printf(
            "drill %2d  passed (seed %2d, frame %4ld, %s, %s): %s\n"
            "          failed (seed %2d, frame %4ld, %s, %s): %s\n",
            c.level, int(pass_seed), pass.frame, pass.state.c_str(), pass.p1_action.c_str(), c.passes_by,
            int(fail_seed), fail.frame, fail.state.c_str(), fail.p1_action.c_str(), c.fails_by);
    }
}

TEST(Drills, ATryWhereTryIsNoAllowedActionIsASuccess) {
    // The try writes "Try" into P1Action, which the passing drills forbid.
    Verdict v = play_drill(0, kDrillCases[0].pass);
    EXPECT_EQ(v.state, "Try");
    EXPECT_EQ(v.p1_action, "Try");
    EXPECT_EQ(v.success, 1);
    EXPECT_EQ(v.failure, 1);
}

TEST(Drills, APassLeavingTheDepthBandFailsWhileTheBallIsInTheAir) {
    // Drill 0 takes the lanes at 6 and 8 sp, drill 2 those from 3 to 10 sp.
    const std::pair<int, const char*> passes[] = {{0, "161 press -100 -100; 164 release -100 -100"},
                                                  {2, "130 press -100 -100; 160 release -100 -100"}};
    for (auto [level, script] : passes) {
        Verdict v = play_drill(level, script, 400, 1);
        EXPECT_EQ(v.failure, 1) << "drill " << level;
        EXPECT_TRUE(v.loose) << "drill " << level;
        EXPECT_EQ(v.state, "PlayOn") << "drill " << level;
    }
}

TEST(Drills, ASkipPassFromTheTopLaneTowardItsTouchlineIsNotThrownAndWinsNothing) {
    // The first skip pass goes up to the top lane; the second, from there,
    // could only land on the passer's own row: he keeps the ball and is
    // tackled instead of catching his own pass and scoring.
    Verdict v = play_drill(3, "155 press -60 -60; 180 release -60 -60; 376 press -60 -60; 401 release -60 -60", 800, 1);
    EXPECT_EQ(v.success, 0);
    EXPECT_EQ(v.failure, 1);
    EXPECT_FALSE(v.loose);
    EXPECT_EQ(v.state, "TackleReset");
}

// Every trace line of a drill run.
std::vector<std::string> trace_lines(int level, const std::string& compact, long frames, uint64_t seed) {
    const fs::path dir = fs::temp_directory_path() / ("tryline_lines_" + std::to_string(level) + "_" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(&compact)));
    fs::create_directories(dir);
    const std::string input = (dir / "input.txt").string(), trace = (dir / "trace.jsonl").string();
    std::ofstream(input) << script_of(compact);
    std::ostringstream out, err;
    EXPECT_EQ(app::headless_main({"--scene", "rm_Practice", "--level", std::to_string(level), "--seed",
                                  std::to_string(seed), "--frames", std::to_string(frames), "--input", input, "--trace",
                                  trace},
                                 {}, out, err),
              0)
        << err.str();
    std::vector<std::string> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return lines;
}

TEST(Drills, AConversionOffAPostFailsAtOnceAndAShortOneWhenItComesDown) {
    // Long, high kicks at one upright or the other, over a few draws of the
    // ball's place, until one meets a post.
    const double far = 575, near = 825;
    bool hit = false;
    for (uint64_t seed = 1; seed <= 12 && !hit; ++seed) {
        auto [bx, by] = opening_ball(6, seed);
        for (double post_y : {far, near}) {
            for (int hold : {60, 70, 75}) {
                const double post_x = match::field_point(match::FieldLine::xRGL, post_y, 3600, 1400);
                const auto lines = trace_lines(6, aimed(100, bx, by, post_x, post_y, hold), 400, seed);
                long post = -1, failed = -1;
                int success = 0;
                std::string why;
                for (const std::string& l : lines) {
                    const long f = std::stol(field(l, "frame"));
                    if (post < 0 && l.find("\"snd_goal_post\"") != std::string::npos) post = f;
                    if (failed < 0 && field(l, "Failure") == "1") {
                        failed = f;
                        why = field(l, "Why");
                    }
                    success |= field(l, "Success") == "1";
                }
                if (post < 0) continue;
                hit = true;
                EXPECT_EQ(success, 0) << "seed " << seed;
                EXPECT_EQ(why, "HitPost") << "seed " << seed;
                EXPECT_GE(failed, post) << "seed " << seed;
                EXPECT_LE(failed, post + 1) << "seed " << seed;
                break;
            }
            if (hit) break;
        }
    }
    EXPECT_TRUE(hit) << "no kick met a post";

    // A kick 20 frames long falls short: it fails as it comes down, not
    // while it flies.
    const auto lines = trace_lines(6, "100 press 300 0; 120 release 300 0", 400, 1);
    double z_at_failure = -1000;
    long first_in_air = -1, failed = -1;
    for (const std::string& l : lines) {
        const long f = std::stol(field(l, "frame"));
        if (first_in_air < 0 && field(l, "MatchState") == "ConversionAttempt") first_in_air = f;
        if (field(l, "Failure") == "1") {
            failed = f;
            z_at_failure = std::stod(field(l.substr(l.find("\"ball\":")), "z"));
            break;
        }
    }
    ASSERT_GT(failed, 0);
    EXPECT_GT(failed - first_in_air, 30);  // a second or so of flight first
    EXPECT_GT(z_at_failure, -10);          // on the ground, or all but
}

TEST(Drills, DrillSevenFailsOnItsFirstTackle) {
    // The pass back caught, no kick: the receiver is brought down.
    Verdict v = play_drill(7, "100 press 50 -150; 108 release -250 -150", 400, 1);
    EXPECT_EQ(v.state, "TackleReset");
    EXPECT_EQ(v.failure, 1);
    EXPECT_EQ(v.success, 0);
}

TEST(Drills, DrillEightIsWonByTeamTwosKnockOnOrByItsSixthTackle) {
    // A knock-on sets the failing state and hands the ball over in one
    // frame: the ball won back counts.
    Verdict knock = play_drill(8, "93 press -300 0; 99 release 0 0", 400, 1);
    EXPECT_EQ(knock.state, "KnockOn");
    EXPECT_EQ(knock.success, 1);
    // Untouched, team 1's defenders tackle on their own; the sixth tackle of
    // team 2's set turns the ball over. Team 2 scores on some draws, so the
    // first seed that runs to six tackles is kept.
    Verdict six;
    for (uint64_t seed = 1; seed <= 12 && six.state != "TackleReset"; ++seed) six = play_drill(8, "", 1300, seed);
    EXPECT_EQ(six.state, "TackleReset");
    EXPECT_EQ(six.success, 1);
    EXPECT_EQ(six.failure, 0);
}

TEST(Drills, TheLongKickAcceptsHoldsFromPointEightToOneSecondAndTheWindUpOutlastsThem) {
    // The wind-up runs 61 frames before it becomes a drop kick, which the
    // kicking drills do not allow.
    struct Hold {
        int frames;
        int success;
        const char* action;
    };
    const Hold holds[] = {{47, 0, "Kick"}, {48, 1, "Kick"}, {60, 1, "Kick"}, {61, 0, "Kick"}, {70, 0, "DropKick"}};
    for (const Hold& h : holds) {
        Verdict v = play_drill(4, "100 press 200 0; " + std::to_string(100 + h.frames) + " release 200 0", 400);
        EXPECT_EQ(v.success, h.success) << h.frames << " frames";
        EXPECT_EQ(v.failure, 1 - h.success) << h.frames << " frames";
        EXPECT_EQ(v.p1_action, h.action) << h.frames << " frames";
    }
}

// What a lesson's trace lines must show for its move to have played out.
struct LessonShows {
    const char* demo;
    const char* move;
    std::vector<std::string> states;  // each seen at least once
    bool caught;                      // a pass or a kick landed in another team-1 player's hands
    int tackles;                      // most tackles counted
    int points;                       // team 1's points
};

TEST(TutorialTrace, FromTheModeScreenEveryLessonPlaysItsMoveAndTheLastReturns) {
    const fs::path dir = fs::temp_directory_path() /
                         ("tryline_tutorial_" + std::to_string(reinterpret_cast<uintptr_t>(&dir)));
    fs::create_directories(dir);
    const std::string trace = (dir / "trace.jsonl").string(), input = (dir / "input.txt").string();
    // The mode screen's button sets the lesson to 0 whatever Level held.
    std::ofstream(input) << "60 tap How to play\n";
    std::ostringstream out, err;
    ASSERT_EQ(app::headless_main({"--scene", "rm_Modes", "--level", "5", "--seed", "4", "--frames", "4200",
                                  "--language", "0", "--input", input, "--trace", trace, "--check"},
                                 {}, out, err),
              0)
        << err.str();
    const LessonShows lessons[] = {
        {"tlg_pass_down", "the pass down lands", {"PlayOn"}, true, 0, 0},
        {"tlg_skip_pass_down", "the skip pass lands", {"PlayOn"}, true, 0, 0},
        {"tlg_pass_back", "the pass back lands", {"PlayOn"}, true, 0, 0},
        {"tlg_up_and_under", "the kick flies", {"CatchPositions"}, false, 0, 0},
        {"tlg_distance_kick", "the kick flies to touch", {"CatchPositions", "Out"}, false, 0, 0},
        {"tlg_placed_kick", "the conversion goes over", {"ConversionAttempt"}, false, 0, 2},
        {"tlg_pass_to_dropgoal",
         "the pass back lands and the drop goal goes over",
         {"CatchPositions", "DropGoal"},
         true,
         0,
         0},
        {"tlg_handoff", "the runner is not brought down", {"PlayOn"}, false, 0, 0},
        {"tlg_sidestep", "the runner is not brought down", {"PlayOn"}, false, 0, 0},
        {"tlg_charge_tackle", "the charge knocks the ball on", {"KnockOn"}, false, 0, 0},
        {"tlg_blitz_tackle", "the blitz knocks the ball on", {"PlayOn", "KnockOn"}, false, 0, 0},
        {"tlg_sidestep_tackle", "the standing tackle is made", {"PlayOn"}, false, 1, 0},
        {"tlg_shoulder_tackle", "the shoulder tackle is made", {"PlayOn"}, false, 1, 0},
        {"tlg_thumbs_up", "the thumbs-up", {"KickOff"}, false, 0, 0},
    };
    struct Seen {
        std::string demo;
        std::set<std::string> states;
        std::vector<std::string> carriers;  // each change, null included
        int tackles = 0, points = 0, steps = 0, last_step = -1;
    };
    std::vector<Seen> seen;
    std::vector<std::string> scenes;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const std::string scene = field(line, "scene");
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        size_t at = line.find("\"demo\":{\"name\":\"");
        if (at == std::string::npos) continue;
        at += 16;
        const std::string name = line.substr(at, line.find('"', at) - at);
        if (seen.empty() || seen.back().demo != name) seen.push_back({name, {}, {}, 0, 0, 0, -1});
        Seen& s = seen.back();
        const int step = std::stoi(field(line.substr(line.find("\"step\":")), "step"));
        if (step != s.last_step) ++s.steps, s.last_step = step;
        s.states.insert(field(line, "MatchState"));
        s.tackles = std::max(s.tackles, std::stoi(field(line, "TackleCount")));
        s.points = std::max(s.points, std::stoi(field(line, "P1TeamScore")));
        size_t c = line.find("\"carrier\":");
        c += 10;
        const std::string carrier = line[c] == 'n' ? "null" : line.substr(c, line.find('}', c) + 1 - c);
        if (s.carriers.empty() || s.carriers.back() != carrier) s.carriers.push_back(carrier);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"rm_Modes", "rm_HowTo", "rm_Modes"}));
    ASSERT_EQ(seen.size(), std::size(lessons));
    for (size_t i = 0; i < seen.size(); ++i) {
        const LessonShows& l = lessons[i];
        const Seen& s = seen[i];
        ASSERT_EQ(s.demo, l.demo) << "lesson " << i;
        EXPECT_GE(s.steps, 3) << l.demo;
        for (const std::string& state : l.states) EXPECT_TRUE(s.states.count(state)) << l.demo << ": " << l.move;
        // A catch: after the ball was loose, a team-1 player other than the
        // one who let it go holds it.
        bool caught = false;
        for (size_t k = 2; k < s.carriers.size(); ++k)
            caught = caught ||
                     (s.carriers[k - 1] == "null" && s.carriers[k].find("\"team\":1") != std::string::npos &&
                      s.carriers[k] != s.carriers[k - 2] && s.carriers[k - 2].find("\"team\":1") != std::string::npos);
        EXPECT_EQ(caught, l.caught) << l.demo << ": " << l.move;
        EXPECT_EQ(s.tackles, l.tackles) << l.demo << ": " << l.move;
        EXPECT_EQ(s.points, l.points) << l.demo << ": " << l.move;
        if (std::string(l.demo) == "tlg_handoff" || std::string(l.demo) == "tlg_sidestep") {
            EXPECT_EQ(s.carriers.size(), 1u) << l.demo << ": the carrier keeps the ball";
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

TEST(Drills, AFailedDrillKnowsWhy) {
    // Each row fails its drill by a scripted input; random draws are tried
    // under a few seeds until the failure comes.
    struct Case {
        int level;
        const char* script;
        const char* why;
    };
    const Case cases[] = {
        {0, "161 press -100 -100; 164 release -100 -100", "OutOfLane"},  // a pass up out of the two lanes
        {1, "151 press 200 0; 160 release 200 0", "NotAllowed"},         // a kick in a passing drill
        {3, "", "Tackled"},                                              // no pass at all
        {4, "100 press 200 0; 130 release 200 0", "KickTooShort"},
        {5, "100 press 200 0; 148 release 200 0", "KickTooLong"},
        {4, "100 press 200 0; 170 release 200 0", "KickTooLong"},    // held on into the drop kick
        {6, "100 press 300 0; 120 release 300 0", "KickMissed"},     // falls short
        {7, "100 press 50 -150; 108 release -250 -150", "Tackled"},  // the receiver brought down
        {8, EVERY_40(STAND), "TryConceded"},
        {9, "93 press -300 0; 99 release -600 0", "NotAllowed"},  // a swipe back is no tackle
        {11, "", "DropGoalConceded"},
        {12, "151 press -100 100; 154 release -100 100", "NotAllowed"},  // a pass
        {14, "100 press 50 -150; 108 release -250 -150", "Tackled"},
        {15, "100 press 50 -100; 108 release -250 -100; 145 press 200 -100; 160 release 200 -100", "NotAllowed"},
    };
    for (const Case& c : cases) {
        Verdict v;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            v = play_drill(c.level, c.script, 1300, seed);
            if (v.failure == 1 && v.success == 0) break;
        }
        ASSERT_EQ(v.failure, 1) << "drill " << c.level << " (" << c.why << ")";
        EXPECT_EQ(v.why, c.why) << "drill " << c.level << " ended in " << v.state << ", " << v.p1_action;
    }
}

#undef EVERY_40
#undef EVERY_90
#undef STAND
#undef SHOULDER
#undef CHARGE

TEST(Drills, APassedDrillGivesNoReason) {
    const Verdict v = play_drill(4, "100 press 200 0; 154 release 200 0", 400);
    EXPECT_EQ(v.success, 1);
    EXPECT_EQ(v.why, "None");
}
