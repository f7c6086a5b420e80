// finger_test.cpp - the scripted fingers play whole matches through the
// touch controller, and the tool's flags that choose them.
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless_args.h"
#include "app/headless_run.h"

namespace {

// Plays whole matches in-process through the headless tool's entry point and judges them by exit
// code, error text and the last line printed. The helper below fills this record from one run; the
// first two tests read match state and score out of that last line by plain text search, so they
// depend on the exact spelling of its keys. The final test plays nothing and only feeds flags to
// the argument parser.
struct Summary {
    int code = -1;
    std::string last, err;
};

Summary run(std::vector<std::string> args) {
    std::ostringstream out, err;
    Summary s;
    // The list was taken by value, so these flags never reach the caller's copy.
    args.insert(args.end(), {"--check", "--until-state", "MatchEnded"});
    s.code = app::headless_main(args, {}, out, err);
    std::string text = out.str();
    // Searching from size - 2 skips the newline that ends the output, so the match is the one
    // before the last line. With a single line rfind gives npos, and npos + 1 wraps to 0, which
    // keeps the whole text.
    s.last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    s.err = err.str();
    return s;
}

TEST(Fingers, PlayWholeMatchesToTheirEndWithTheChecksClean) {
    const std::vector<std::vector<std::string>> players = {{"--p1-human", "0.3"},
                                                           {"--p1-human", "0.9"},
                                                           {"--p1-random"},
                                                           {"--p1-human", "0.6", "--difficulty", "easy"}};
    for (const auto& who : players) {
        std::vector<std::string> args = who;
        // Seed and teams are the same for each row, so rows differ only in who plays and, in the
        // last, the difficulty.
        args.insert(args.end(), {"--seed", "4", "--p1", "3", "--p2", "8"});
        Summary s = run(args);
        EXPECT_EQ(s.code, 0) << who[0] << ": " << s.err;
        EXPECT_NE(s.last.find("\"state\":\"MatchEnded\""), std::string::npos) << who[0] << " " << s.last;
        // The state alone doesn't say why the run stopped; this pins it to the requested state.
        EXPECT_NE(s.last.find("\"stopped_by\":\"until-state\""), std::string::npos) << s.last;
    }
}

TEST(Fingers, AHumanFingerScoresAndTheRandomTapperRarelyDoes) {
    // Over a few seeds against a first-round team the plan must get the ball
    // over the line, which taps at random points almost never do.
    int human = 0, random = 0;
    for (const char* seed : {"1", "2", "3", "4", "5", "6"}) {
        for (bool is_human : {true, false}) {
            std::vector<std::string> args = {"--seed", seed, "--p1", "9", "--p2", "2"};
            if (is_human) args.insert(args.end(), {"--p1-human", "0.9", "--difficulty", "easy"});
            else args.push_back("--p1-random");
            Summary s = run(args);
            // A failed run ends the test here, before its last line is parsed for a score.
            ASSERT_EQ(s.code, 0) << s.err;
            const size_t at = s.last.find("\"p1_score\":");
            (is_human ? human : random) += std::stoi(s.last.substr(at + 11));
        }
    }
    // Both totals are sums over six matches: if random scores 0, human needs at least 6; if random
    // scores 10, at least 26.
    EXPECT_GT(human, 2 * random + 5) << "human " << human << ", random " << random;
}

TEST(Fingers, FlagsChoosingThePlayerAreCheckedAndExclusive) {
    const struct {
        std::vector<std::string> args;
        // Matched as a substring, so the wording around it may change.
        const char* error_part;  // nullptr: accepted
    } cases[] = {
        {{"--p1-human", "0.6"}, nullptr},
        {{"--p1-human", "0"}, nullptr},
        {{"--p1-human", "1"}, nullptr},
        {{"--p1-human", "1.5"}, "skill from 0 to 1"},
        {{"--p1-human", "-0.1"}, "skill from 0 to 1"},
        {{"--p1-human", "nan"}, "skill from 0 to 1"},
        {{"--p1-human", "0.5x"}, "skill from 0 to 1"},
        {{"--p1-human"}, "needs a value"},
        {{"--p1-human", "0.5", "--p1-ai"}, "give one"},
        {{"--p1-random", "--p1-ai"}, "give one"},
        {{"--difficulty", "easy"}, nullptr},
        {{"--difficulty", "normal"}, nullptr},
        {{"--difficulty", "hard"}, "easy or normal"},
    };
    for (const auto& c : cases) {
        // Fresh options for each case, so a player chosen by one row can't clash with the next.
        app::HeadlessOptions o;
        std::string error;
        const bool ok = app::parse_headless_args(c.args, o, error);
        if (!c.error_part) {
            EXPECT_TRUE(ok) << c.args[0] << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.args[0];
            EXPECT_NE(error.find(c.error_part), std::string::npos) << error;
        }
    }
}

}  // namespace
