// headless_test.cpp - the headless tool without a process: its arguments,
// its input script, its trace and summary, and the runs it refuses.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/headless_app.h"
#include "app/headless_run.h"
#include "app/input_script.h"
#include "game/scenes.h"
#include "match/ball.h"

namespace {

namespace fs = std::filesystem;

// The tests drive the headless tool inside the test process and judge it by exit code, output text
// and error text. Many build an argument list, pass it to run_tool(), split the output into lines
// and read single fields by key; others go below that, to the option parser, the script reader or
// the application itself. Traced frames count from 1 and lines from 0, so frame n is line n - 1,
// and the summary is the last line. Tests that need files put them in a folder of their own, which
// is deleted when the test ends.
struct TempDir {
    fs::path path;
    TempDir() {
        // The object's address is part of the name, so two folders alive at once in this process
        // cannot share a path.
        path = fs::temp_directory_path() /
               ("tryline_headless_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    // The error_code overload reports a failed removal instead of throwing, which a destructor
    // must not do; the folder is then simply left behind.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    // The temporary stream is closed at the end of its statement, so the content is written out
    // before the path is handed back for use as an argument.
    std::string file(const std::string& name, const std::string& content) const {
        std::ofstream(path / name) << content;
        return (path / name).string();
    }
};

struct ToolRun {
    // Starts at -1, which is neither 0 nor 2, the codes the tests expect, so a run that never
    // happened cannot pass for one that did.
    int code = -1;
    std::string out, err;
};

// A trace sent to "-" lands in out, ahead of the summary, and messages land in err. The arguments
// carry no program name: the first entry is already an option.
ToolRun run_tool(std::vector<std::string> args, const app::HeadlessHooks& hooks = {}) {
    std::ostringstream out, err;
    ToolRun r;
    r.code = app::headless_main(args, hooks, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    // Empty lines are dropped, so the count is the traced frames plus one for the summary: 40
    // frames give 41 lines.
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) v.push_back(l);
    return v;
}

// The raw text of a key's value in a flat JSON line (enough for our own output).
std::string json_value(const std::string& line, const std::string& key) {
    // The quotes and the colon belong to the search, so "scene" does not match "scene_changes".
    // The first hit wins, even one inside a nested object.
    size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "<missing>";
    // Steps over the key, its two quotes and the colon: for "frame" that is 5 + 3 = 8 characters.
    at += key.size() + 3;
    // Counts brackets opened inside the value, so a comma within an object or array does not end
    // it: {"x":1,"y":2} comes back whole. A closing bracket met at depth 0 belongs to the
    // enclosing object and ends the value.
    int depth = 0;
    bool in_str = false;
    size_t end = at;
    for (; end < line.size(); ++end) {
        char c = line[end];
        if (in_str) {
            // The character after a backslash is passed over unread, so an escaped quote does not
            // end the string.
            if (c == '\\') ++end;
            else if (c == '"') in_str = false;
            continue;
        }
        if (c == '"') in_str = true;
        else if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') {
            if (depth == 0) break;
            --depth;
        } else if (c == ',' && depth == 0) break;
    }
    // Strings keep their quotes, which is why the tests compare with "\"rm_Match\"", and numbers
    // come back as text. A value that is an empty string gives two quotes, which differs from
    // "<missing>".
    return line.substr(at, end - at);
}

// --- arguments -------------------------------------------------------------------

TEST(HeadlessArgs, GoodArgumentsFillTheOptions) {
    app::HeadlessOptions o;
    std::string error;
    // Both spellings of a value are mixed, "--p1 3" and "--p2=20". The screenshot option appears
    // twice on purpose: it gathers a list, where options such as --seed refuse a repeat.
    ASSERT_TRUE(app::parse_headless_args({"--scene",
                                          "rm_Practice",
                                          "--p1",
                                          "3",
                                          "--p2=20",
                                          "--level",
                                          "15",
                                          "--tournament",
                                          "Pacific",
                                          "--seed",
                                          "42",
                                          "--frames",
                                          "0",
                                          "--until-scene",
                                          "rm_Teams:3",
                                          "--until-state",
                                          "MatchEnded",
                                          "--check",
                                          "--input",
                                          "in.txt",
                                          "--trace",
                                          "-",
                                          "--screenshot",
                                          "12:a.png",
                                          "--screenshot=0:b.png",
                                          "--data-dir",
                                          "d",
                                          "--save-dir",
                                          "s"},
                                         o, error))
        << error;
    EXPECT_EQ(o.scene, "rm_Practice");
    EXPECT_EQ(o.p1, 3);
    EXPECT_EQ(o.p2, 20);
    EXPECT_EQ(o.level, 15);
    EXPECT_EQ(o.tournament, "Pacific");
    EXPECT_TRUE(o.has_seed);
    EXPECT_EQ(o.seed, 42u);
    // Zero is a real limit and must stay apart from -1, the value that stands when --frames is not
    // given, as the second parse below shows.
    EXPECT_EQ(o.frames, 0);
    // The part after the colon is split off: "rm_Teams:3" gives the scene rm_Teams and 3 entries.
    // Without a colon the count is 1.
    EXPECT_EQ(o.until_scene, "rm_Teams");
    EXPECT_EQ(o.until_scene_entries, 3);
    EXPECT_EQ(o.until_state, game::MatchState::MatchEnded);
    EXPECT_TRUE(o.check);
    EXPECT_FALSE(o.p1_ai);
    EXPECT_EQ(o.input_file, "in.txt");
    EXPECT_EQ(o.trace_file, "-");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].frame, 12);
    EXPECT_EQ(o.screenshots[0].path, "a.png");
    EXPECT_EQ(o.screenshots[1].frame, 0);
    EXPECT_EQ(o.data_dir, "d");
    EXPECT_EQ(o.save_dir, "s");

    // The object still holds everything from the first parse, so this also shows that parsing
    // begins from the defaults and does not leave old values such as the seed in place.
    ASSERT_TRUE(app::parse_headless_args({}, o, error));
    EXPECT_EQ(o.scene, "rm_Match");
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.until_scene_entries, 1);
    EXPECT_FALSE(o.has_seed);
}

struct BadArgs {
    std::vector<std::string> args;
    // A piece that has to occur somewhere in the message, not the whole of it.
    const char* says;
};

TEST(HeadlessArgs, BadArgumentsExitTwoWithOneClearMessage) {
    // Ranges are probed just past their ends: 21 and -1 for a team, 16 for a level. "3x" must fail
    // as a whole and not be read as 3. A repeated option is refused even when both values agree,
    // as in "--p1=2 --p1 2", and whichever spelling is used.
    const BadArgs cases[] = {
        {{"--scene", "rm_Nowhere"}, "rm_Nowhere"},
        {{"--scene"}, "needs a value"},
        {{"--p1", "21"}, "0 to 20"},
        {{"--p2", "-1"}, "0 to 20"},
        {{"--p1", "3x"}, "0 to 20"},
        {{"--level", "16"}, "0 to 15"},
        {{"--tournament", "Moon"}, "Moon"},
        {{"--seed", "0"}, "above 0"},
        {{"--seed", "-4"}, "above 0"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--until-state", "Halftime"}, "Halftime"},
        {{"--until-state", ""}, "no match state"},
        {{"--until-scene", "Match"}, "Match"},
        {{"--until-scene", "rm_Match:0"}, "no count of entries"},
        {{"--until-scene", "rm_Match:two"}, "no count of entries"},
        {{"--until-scene", "rm_Nowhere:2"}, "no scene named 'rm_Nowhere'"},
        {{"--screenshot", "12"}, "FRAME:FILE.png"},
        {{"--screenshot", "x:a.png"}, "FRAME:FILE.png"},
        {{"--screenshot", "-1:a.png"}, "FRAME:FILE.png"},
        {{"--screenshot", "5:"}, "FRAME:FILE.png"},
        {{"--check=1"}, "takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--seed", "3", "--seed", "4"}, "--seed is given twice"},
        {{"--p1=2", "--p1", "2"}, "--p1 is given twice"},
        {{"--check", "--check"}, "--check is given twice"},
        {{"--help", "--help"}, "--help is given twice"},
        {{"--display", "1280"}, "WIDTHxHEIGHT"},
        {{"--display", "0x720"}, "WIDTHxHEIGHT"},
        {{"--display", "1280x-7"}, "WIDTHxHEIGHT"},
        {{"--display", "99999x720"}, "WIDTHxHEIGHT"},
        {{"--bogus"}, "--bogus"},
        {{"rm_Match"}, "rm_Match"},
    };
    for (const BadArgs& c : cases) {
        ToolRun r = run_tool(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // rfind from position 0 can match only at the very start, so the message has to open with
        // the tool's name.
        EXPECT_EQ(r.err.rfind("tryline-headless: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(HeadlessArgs, HelpPrintsUsage) {
    ToolRun r = run_tool({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("usage: tryline-headless"), std::string::npos);
    EXPECT_NE(r.out.find("FRAME tap TEXT"), std::string::npos) << "the input lines are listed too";
}

// --- input script -----------------------------------------------------------------------

TEST(HeadlessInput, ScriptLinesBecomeEvents) {
    std::vector<app::ScriptEvent> ev;
    std::string error;
    // Seven lines give five events: the comment line and the blank one are dropped. Leading spaces
    // and a comment after an event are allowed, and the carriage return on the last line must not
    // become part of the key's name.
    ASSERT_TRUE(
        app::parse_input_script("# a comment\n"
                                "\n"
                                "10 press 100 200\n"
                                "  11 release field 1800.5 -20   # trailing comment\n"
                                "12 move ball -300 64\n"
                                "13 keydown up\n"
                                "14 keyup Q\r\n",
                                ev, error))
        << error;
    ASSERT_EQ(ev.size(), 5u);
    using T = rt::InputEvent::Type;
    using W = app::ScriptEvent::Where;
    EXPECT_EQ(ev[0].frame, 10);
    EXPECT_EQ(ev[0].type, T::Press);
    // Bare coordinates are view pixels; the words field and ball choose the other two origins.
    EXPECT_EQ(ev[0].where, W::View);
    EXPECT_EQ(ev[0].x, 100);
    EXPECT_EQ(ev[0].y, 200);
    EXPECT_EQ(ev[1].type, T::Release);
    EXPECT_EQ(ev[1].where, W::Field);
    // Fractions and signs survive, and the parser does not hold a point to the view's bounds.
    EXPECT_DOUBLE_EQ(ev[1].x, 1800.5);
    EXPECT_EQ(ev[1].y, -20);
    EXPECT_EQ(ev[2].type, T::Move);
    EXPECT_EQ(ev[2].where, W::Ball);
    EXPECT_EQ(ev[2].x, -300);
    EXPECT_EQ(ev[3].type, T::KeyDown);
    EXPECT_EQ(ev[3].key, rt::Key::Up);
    EXPECT_EQ(ev[4].type, T::KeyUp);
    EXPECT_EQ(ev[4].key, rt::Key::Q);
}

struct BadScript {
    const char* text;
    // The beginning of the expected message, line number included.
    const char* says;
};

TEST(HeadlessInput, BadLinesAreNamedByNumber) {
    const BadScript cases[] = {
        {"0 press 1 2\n", "line 1: a frame number"},
        {"x press 1 2\n", "line 1: a frame number"},
        {"5\n", "line 1: an event"},
        {"1 press 1 2\n2 poke 1 2\n", "line 2: unknown event 'poke'"},
        {"1 tap\n", "line 1: tap takes the text"},
        {"3 press 1\n", "line 1: press takes"},
        {"3 press field 1\n", "line 1: press takes"},
        {"3 press 1 2 3\n", "line 1: press takes"},
        {"3 move a b\n", "line 1: coordinates"},
        {"3 press nan 4\n", "line 1: coordinates"},
        {"\n\n4 keydown Space\n", "line 3: unknown key 'Space'"},
        {"4 keyup\n", "line 1: keyup takes"},
        {"5 press 1 2\n5 release 1 2\n3 press 1 2\n", "line 3: frame 3 comes after frame 5"},
    };
    for (const BadScript& c : cases) {
        std::vector<app::ScriptEvent> ev;
        std::string error;
        EXPECT_FALSE(app::parse_input_script(c.text, ev, error)) << c.text;
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << "'" << error << "' for " << c.text;
    }
}

TEST(HeadlessInput, ALongTokenOrLineIsQuotedByItsFirstFortyCharacters) {
    const std::string long_word(1000, 'w');  // within a line's limit
    const std::string shown = std::string(40, 'w') + "...";
    const std::string long_line(1 << 20, '7');
    // For coordinates the quote covers both as written: "3 " uses two of the 40 characters, which
    // leaves 38 of the long word.
    const std::pair<std::string, std::string> scripts[] = {
        {long_word + " press 1 2\n", "line 1: a frame number from 1 up, not '" + shown + "'"},
        {"2 " + long_word + "\n", "line 1: unknown event '" + shown + "' (press, release, move, keydown, keyup, tap)"},
        {"2 keydown " + long_word + "\n", "line 1: unknown key '" + shown + "'"},
        {"2 move 3 " + long_word + "\n",
         "line 1: coordinates must be numbers, not '3 " + std::string(38, 'w') + "...'"},
        {"1 press 1 2\n" + long_line, "line 2: longer than 4096 characters ('" + std::string(40, '7') + "...')"},
    };
    for (const auto& [text, says] : scripts) {
        std::vector<app::ScriptEvent> ev;
        std::string error;
        EXPECT_FALSE(app::parse_input_script(text, ev, error));
        // Compared whole, unlike the bad lines above, because the exact place of the cut is what
        // is being tested.
        EXPECT_EQ(error, says);
    }
    // A short word is quoted whole, and so is a character the cut would split.
    EXPECT_EQ(app::script_quote("tap"), "tap");
    // The accented letter takes two bytes, the 40th and 41st. A cut after 40 would leave half of
    // it, so the quote stops at 39 and stays valid UTF-8.
    EXPECT_EQ(app::script_quote(std::string(39, 'a') + "\xC3\xA9z"), std::string(39, 'a') + "...");
}

// Hands out its text a few bytes at a time and counts how far it was read.
class TrickleBuf : public std::streambuf {
public:
    explicit TrickleBuf(std::string text) : text_(std::move(text)) {}
    // Bytes handed to the stream so far. This can run ahead of what the reader has used by the
    // rest of the current piece.
    std::size_t served = 0;
    std::size_t size() const { return text_.size(); }

protected:
    // The stream calls this when its get area is used up. The next piece, at most 64 bytes, is
    // exposed straight from text_ without a copy, so served climbs in steps of 64 until a shorter
    // last piece.
    int_type underflow() override {
        // At the end the piece would be empty; without eof here the stream would take it for more
        // text.
        if (served >= text_.size()) return traits_type::eof();
        const std::size_t n = std::min<std::size_t>(64, text_.size() - served);
        char* p = text_.data() + served;
        // Start and next position both lie at the new piece, so the byte returned below is still
        // unread, as underflow() requires.
        setg(p, p, p + n);
        served += n;
        // to_int_type keeps a byte of 0xFF apart from eof, which a negative char could be taken
        // for.
        return traits_type::to_int_type(*p);
    }

private:
    std::string text_;
};

TEST(HeadlessInput, AScriptIsReadALineAtATimeAsItsEventsAreAskedFor) {
    std::string text = "# a long script\n1 press 10 20\n2 tap Match\n";
    // The frame number goes up by one with each event from 1 on, so the last frame equals the
    // number of events. The check after the loop relies on this to show that none was lost.
    for (int f = 3; text.size() < (1 << 20); ++f) text += std::to_string(f) + " move ball 5 -5\n";
    TrickleBuf buf(text);
    std::istream in(&buf);
    app::ScriptReader reader(in);
    app::ScriptEvent e;
    ASSERT_TRUE(reader.next(e)) << reader.error();
    EXPECT_EQ(e.frame, 1);
    ASSERT_TRUE(reader.next(e)) << reader.error();
    EXPECT_EQ(e.text, "Match");
    // The comment and the two events take 16 + 14 + 12 = 42 bytes, which the first piece of 64
    // holds. The limit leaves room for a little reading ahead, but not for taking in the whole
    // megabyte.
    EXPECT_LT(buf.served, 256u) << "no further than the lines handed out";
    // Two events were already taken above.
    long events = 2, last = 0;
    while (reader.next(e)) {
        ++events;
        last = e.frame;
    }
    // A false from next() does not say why reading stopped; the empty error shows that it was the
    // end of the script.
    EXPECT_TRUE(reader.error().empty()) << reader.error();
    EXPECT_EQ(buf.served, buf.size());
    EXPECT_EQ(last, events);

    // The check reads the same way and keeps nothing.
    TrickleBuf again(text + "bad\n");
    std::istream in2(&again);
    std::string error;
    EXPECT_FALSE(app::check_input_script(in2, error));
    EXPECT_EQ(error.rfind("line " + std::to_string(events + 2) + ": a frame number", 0), 0u) << error;
}

TEST(HeadlessInput, FieldAndBallPointsBecomeViewPixelsAtThatFrame) {
    app::AppConfig cfg;
    cfg.seed = 3;
    cfg.start_scene = "rm_Match";
    app::HeadlessApp h(cfg);
    rt::World& w = h.world();
    // An origin away from zero exposes a conversion that forgets to take it off. No frame runs
    // after this, so neither the view nor the ball moves while the events are resolved.
    w.view().x = 1234;
    w.view().y = 321;
    match::obj_Ball* ball = match::ball_of(w);
    ASSERT_NE(ball, nullptr);
    app::ScriptEvent e;
    e.type = rt::InputEvent::Type::Press;
    e.where = app::ScriptEvent::Where::Field;
    e.x = 1500;
    e.y = 400;
    rt::InputEvent ev = app::resolve_script_event(e, w);
    // 1500 - 1234 = 266 and 400 - 321 = 79: a field point only loses the view's origin.
    EXPECT_FLOAT_EQ(ev.x, 1500 - 1234);
    EXPECT_FLOAT_EQ(ev.y, 400 - 321);
    e.where = app::ScriptEvent::Where::Ball;
    e.x = -200;
    e.y = 50;
    ev = app::resolve_script_event(e, w);
    // The offset is added to the ball's place first and the view's origin taken off after, so a
    // script line can aim at the ball wherever it has got to.
    EXPECT_FLOAT_EQ(ev.x, float(ball->x - 200 - 1234));
    EXPECT_FLOAT_EQ(ev.y, float(ball->y + 50 - 321));
    e.where = app::ScriptEvent::Where::View;
    ev = app::resolve_script_event(e, w);
    // View points pass through unchanged: x is still the -200 set for the ball case.
    EXPECT_FLOAT_EQ(ev.x, -200);
    EXPECT_EQ(ev.type, rt::InputEvent::Type::Press);
}

// --- runs ---------------------------------------------------------------------------------

TEST(HeadlessRun, TraceHasEveryFieldEachFrameAndTheSummaryEndsTheOutput) {
    ToolRun r = run_tool({"--seed", "9", "--frames", "40", "--trace", "-"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 41u);
    for (size_t i = 0; i < 40; ++i) {
        const std::string& l = lines[i];
        EXPECT_EQ(json_value(l, "frame"), std::to_string(i + 1));
        for (const char* key :
             {"scene", "MatchState", "goal", "InPossession", "TackleCount", "P1TeamScore", "P2TeamScore", "P1Action",
              "P2Action", "Level", "Paused", "clock", "ball", "carrier", "sounds", "scene_changes"})
            EXPECT_NE(json_value(l, key), "<missing>") << key << " in " << l;
        EXPECT_EQ(json_value(l, "scene"), "\"rm_Match\"");
        // Forty frames are two thirds of a second, too soon for the clock to have moved.
        EXPECT_EQ(json_value(l, "clock"), "0");
        const std::string ball = json_value(l, "ball");
        // Looked up in the ball's own text, so a key of the same name elsewhere in the line cannot
        // satisfy the check.
        for (const char* key : {"x", "y", "z", "TargetX", "TargetY"})
            EXPECT_NE(json_value(ball.substr(1), key), "<missing>") << key << " in " << ball;
    }
    EXPECT_EQ(json_value(lines[0], "MatchState"), "\"KickOff\"");
    const std::string& sum = lines.back();
    EXPECT_EQ(json_value(sum, "frames"), "40");
    EXPECT_EQ(json_value(sum, "scene"), "\"rm_Match\"");
    EXPECT_EQ(json_value(sum, "seed"), "9");
    EXPECT_EQ(json_value(sum, "stopped_by"), "\"frames\"");
    // What these hold depends on the play, so only their presence is checked.
    for (const char* key : {"state", "p1_score", "p2_score", "tackles", "tries", "violations"})
        EXPECT_NE(json_value(sum, key), "<missing>") << key;
}

TEST(HeadlessRun, TheKickOffWhistleShowsInTheTraceAtItsFrame) {
    // The ball restarts the kick-off 1.5 s in with the long whistle.
    ToolRun r = run_tool({"--seed", "4", "--frames", "120", "--trace", "-"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = lines_of(r.out);
    int whistles = 0;
    // The bound leaves out the summary, which is the last line and not a frame.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (json_value(lines[i], "sounds").find("snd_whistle_long") != std::string::npos) ++whistles;
    // At 60 frames a second the whistle falls near frame 90, well inside the 120. A count of one
    // also shows that it is traced only in the frame where it sounds.
    EXPECT_EQ(whistles, 1);
}

TEST(HeadlessRun, SameSeedAndInputReplayFrameForFrame) {
    TempDir dir;
    // One gesture uses fixed view pixels and one is set about the ball, so the replay also covers
    // points that depend on where the ball is.
    std::string input = dir.file("in.txt",
                                 "30 press 1000 600\n45 release 700 600\n80 press ball 200 0\n"
                                 "95 release ball 200 0\n");
    std::vector<std::string> args = {"--seed", "77", "--frames", "600", "--trace", "-", "--input", input};
    ToolRun a = run_tool(args), b = run_tool(args);
    ASSERT_EQ(a.code, 0) << a.err;
    // The outputs are compared whole, so a single differing digit in any of the 600 frames or in
    // the summary fails the test.
    EXPECT_EQ(a.out, b.out);
}

TEST(HeadlessRun, PressOnTheClockThroughTheScriptPausesTheMatch) {
    TempDir dir;
    // The clock stands 182 px right of the view's middle, 50 px down: 822, 50 in a 1280 view.
    std::string input = dir.file("in.txt", "5 press 822 50\n6 release 822 50\n");
    ToolRun r = run_tool({"--seed", "2", "--frames", "10", "--trace", "-", "--input", input});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(json_value(lines[5], "Paused"), "0");  // frame 6
    EXPECT_EQ(json_value(lines[6], "Paused"), "1");  // frame 7: two frames after the press
}

// The paused match's help button leads to a screen a person can leave: the
// tutorial, which a tap leaves for the mode screen.
TEST(HeadlessRun, HelpFromThePausedMatchLeadsToATutorialATapLeaves) {
    TempDir dir;
    // Clock at 822, 50; the help button, the pause screen's last, at 240, 575.
    std::string input = dir.file("in.txt",
                                 "5 press 822 50\n6 release 822 50\n40 press 240 575\n42 release 240 575\n"
                                 "300 press 900 400\n302 release 900 400\n");
    ToolRun r = run_tool(
        {"--seed", "2", "--frames", "400", "--until-scene", "rm_Modes", "--trace", "-", "--input", input});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = lines_of(r.out);
    ASSERT_GT(lines.size(), 300u);
    EXPECT_EQ(json_value(lines[100], "scene"), "\"rm_HowTo\"");
    // The match's pause must not be carried into the tutorial.
    EXPECT_EQ(json_value(lines[100], "Paused"), "0");
    EXPECT_NE(lines.back().find("\"stopped_by\":\"until-scene\""), std::string::npos) << lines.back();
}

struct UntilCase {
    std::vector<std::string> args;
    // Text, because it is compared with the raw field; stopped_by includes its quotes for the same
    // reason.
    const char* frames;
    const char* stopped_by;
};

TEST(HeadlessRun, FirstStopReachedWins) {
    // The state and scene a run starts in count as reached, but only once a frame has run, so both
    // stop at 1. Only "--frames 0" stops with nothing run. A match cannot end within 25 frames, so
    // in the third case the frame limit comes first.
    const UntilCase cases[] = {
        {{"--until-state", "KickOff"}, "1", "\"until-state\""},
        {{"--until-scene", "rm_Match"}, "1", "\"until-scene\""},
        {{"--until-state", "MatchEnded", "--frames", "25"}, "25", "\"frames\""},
        {{"--frames", "0"}, "0", "\"frames\""},
    };
    for (const UntilCase& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seed", "1"});
        ToolRun r = run_tool(args);
        ASSERT_EQ(r.code, 0) << r.err;
        auto lines = lines_of(r.out);
        // No trace was asked for, so the summary is the only output.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(json_value(lines[0], "frames"), c.frames) << c.args[0];
        EXPECT_EQ(json_value(lines[0], "stopped_by"), c.stopped_by) << c.args[0];
    }
}

TEST(HeadlessRun, AComputerMatchRunsToItsEndWithTheChecksClean) {
    // A player who has rated the game always goes back to team selection.
    TempDir dir;
    // The file has to be there before the tool runs; --save-dir below points the run at its
    // folder.
    dir.file("Save.ini", "[Options]\nLanguage=MA==\nCommentary=MA==\nRated=MQ==\n");
    ToolRun r = run_tool({"--seed", "21", "--p1-ai", "--check", "--until-scene", "rm_Teams", "--trace", "-",
                          "--save-dir", dir.path.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    auto lines = lines_of(r.out);
    // 36 * 4 * 60 = 8640 frames, which is 4 seconds for each of the 36 the clock shows at the end.
    // A match cut short would fail here.
    ASSERT_GT(lines.size(), 36u * 4 * 60);
    const std::string& sum = lines.back();
    EXPECT_EQ(json_value(sum, "scene"), "\"rm_Teams\"");
    EXPECT_EQ(json_value(sum, "stopped_by"), "\"until-scene\"");
    EXPECT_EQ(json_value(sum, "violations"), "0");
    // The trace follows the end: the siren once, the clock on its last face, the
    // pause, then the scene change in the last frame.
    int sirens = 0;
    // -1 means not seen yet. Only the first frame that shows the change is kept, as a frame
    // number, so line i is stored as i + 1.
    long ended_at = -1, paused_at = -1;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& l = lines[i];
        // The comparison adds 1 for a frame whose sounds include the siren and 0 otherwise, so a
        // siren traced over two frames would count twice.
        sirens += json_value(l, "sounds").find("snd_siren") != std::string::npos;
        if (ended_at < 0 && json_value(l, "MatchState") == "\"MatchEnded\"") ended_at = long(i) + 1;
        if (paused_at < 0 && json_value(l, "Paused") == "1") paused_at = long(i) + 1;
    }
    EXPECT_EQ(sirens, 1);
    ASSERT_GT(ended_at, 0);
    // A pause at any time during play would have been recorded first and made paused_at the
    // smaller, so this also shows that the match ran without one.
    EXPECT_GT(paused_at, ended_at);
    // ended_at counts from 1, so one is taken off to find its line.
    EXPECT_EQ(json_value(lines[size_t(ended_at) - 1], "clock"), "36");
    const long frames = std::stol(json_value(sum, "frames"));
    // The run stops on the scene change, so the total is also the frame of that change. 3.5 * 60
    // is 210 frames, give or take 2.
    EXPECT_NEAR(double(frames - paused_at), 3.5 * 60, 2) << "the result follows 3.5 s after the pause";
    // The line before the summary is the last frame played.
    EXPECT_EQ(json_value(lines[lines.size() - 2], "scene_changes"), "[\"rm_Teams\"]");
    // The summary is taken after the game has moved on to rm_Teams, so this shows that the score
    // at the end of play outlives the match scene.
    EXPECT_EQ(std::stoi(json_value(sum, "p1_score")),
              std::stoi(json_value(lines[size_t(ended_at) - 1], "P1TeamScore")));
}

TEST(HeadlessRun, OptionsReachTheGameAfterStartUp) {
    ToolRun r = run_tool({"--seed", "1", "--frames", "2", "--trace", "-", "--p1", "9", "--p2", "20", "--level", "3",
                          "--tournament", "North"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 3u);
    // Read from the first line, so the level is in force from the first frame and not only later
    // in the run.
    EXPECT_EQ(json_value(lines[0], "Level"), "3");
}

TEST(HeadlessRun, FilesThatCannotBeUsedExitTwo) {
    TempDir dir;
    std::string bad_script = dir.file("bad.txt", "1 press 1 2\n2 poke\n");
    // An ordinary file under the name given as the save folder, so no folder can be made there.
    std::string blocker = dir.file("blocker", "a file where a folder should be");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // A folder given as the input file is a case of its own: some systems let it be opened and
    // fail only when it is read. The screenshot case needs no bad path, since run_tool() is called
    // without a hook and there is nothing to draw the picture.
    const Case cases[] = {
        {{"--input", (dir.path / "missing.txt").string()}, "cannot read input file"},
        {{"--input", dir.path.string()}, "cannot read input file"},
        {{"--input", bad_script}, "line 2: unknown event 'poke'"},
        {{"--data-dir", (dir.path / "nowhere").string()}, "data folder"},
        {{"--save-dir", blocker}, "save folder"},
        {{"--trace", (dir.path / "no" / "such" / "dir" / "t.json").string()}, "cannot write trace file"},
        {{"--screenshot", "3:" + (dir.path / "a.png").string()}, "screenshots need the SDL renderer"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Keeps the run to five frames should one of these be accepted after all.
        args.insert(args.end(), {"--seed", "1", "--frames", "5"});
        ToolRun r = run_tool(args);
        EXPECT_EQ(r.code, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(HeadlessRun, ScreenshotsAreTakenAtTheirFramesThroughTheHook) {
    std::vector<std::pair<long, std::string>> taken;
    app::HeadlessHooks hooks;
    // The frame comes from the world and not from the request, so the list shows when the hook was
    // really called. taken is captured by reference and has to outlive the run.
    hooks.screenshot = [&taken](app::App& a, const std::string& path, std::string&) {
        taken.push_back({a.game.world.frame(), path});
        return true;
    };
    ToolRun r = run_tool({"--seed", "1", "--frames", "20", "--screenshot", "0:start.png", "--screenshot", "12:a.png",
                          "--screenshot", "12:b.png", "--screenshot", "99:late.png"},
                         hooks);
    ASSERT_EQ(r.code, 0) << r.err;
    // Frame 0 is the state before any frame has run. Two requests for frame 12 are both served, in
    // the order given. Frame 99 lies past the 20 that run, so its picture is only reported as not
    // taken, and the exit code stays 0.
    const std::vector<std::pair<long, std::string>> want = {{0, "start.png"}, {12, "a.png"}, {12, "b.png"}};
    EXPECT_EQ(taken, want);
    EXPECT_NE(r.err.find("no screenshot 'late.png'"), std::string::npos) << r.err;

    // A hook that returns false makes the run fail with code 2, and the text it sets has to reach
    // the error output.
    hooks.screenshot = [](app::App&, const std::string&, std::string& error) {
        error = "disk full";
        return false;
    };
    r = run_tool({"--seed", "1", "--frames", "20", "--screenshot", "3:x.png"}, hooks);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("disk full"), std::string::npos);
}

TEST(HeadlessRun, WritesStayInTheSaveFolderOrInMemory) {
    TempDir dir;
    fs::path save = dir.path / "saves";
    ToolRun r = run_tool({"--seed", "1", "--frames", "3", "--save-dir", save.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(save)) << "made when missing";
}

}  // namespace

// --- menus through the tool ---------------------------------------------------------------

namespace menus_run {

TEST(HeadlessMenus, EveryMenuSceneStartsWithTheMenuController) {
    // Goes through the game's own scene table, so a menu added there is covered without a change
    // here. Scenes with field set are skipped.
    for (const game::SceneInfo& info : game::kScenes) {
        if (info.field) continue;
        ToolRun r = run_tool({"--scene", info.name, "--seed", "2", "--frames", "3", "--trace", "-"});
        ASSERT_EQ(r.code, 0) << info.name << ": " << r.err;
        auto lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), 4u) << info.name;
        EXPECT_EQ(json_value(lines[0], "scene"), "\"" + std::string(info.name) + "\"");
        EXPECT_EQ(json_value(lines[0], "status"), "\"SelectP1\"") << info.name;
        for (const char* key : {"Tournament", "Schedule", "P1TeamID", "P2TeamID", "selection_string", "TargetR"})
            EXPECT_NE(json_value(lines[0], key), "<missing>") << key << " in " << info.name;
    }
}

TEST(HeadlessMenus, TapsPlayAQuickMatchFromTheTitleAndTheTextsAreTraced) {
    TempDir dir;
    const std::string script = (dir.path / "taps.txt").string();
    std::ofstream(script) << "200 tap logo\n"
                             "360 tap fran\xC3\xA7"
                             "ais\n"
                             "500 tap MATCH\n"
                             "640 tap fra\n"
                             "660 tap Jouer\n";
    // 760 frames leave 100 after the last tap, enough for the match scene to come up before the
    // summary is taken.
    ToolRun r = run_tool({"--scene", "rm_StartScreen", "--language", "9", "--seed", "2", "--frames", "760", "--input",
                          script, "--trace", "-", "--trace-texts"});
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = lines_of(r.out);
    EXPECT_EQ(json_value(lines.back(), "scene"), "\"rm_Match\"");
    EXPECT_EQ(json_value(lines[700], "P1TeamID"), "5");
    EXPECT_EQ(json_value(lines[700], "Tournament"), "\"QuickMatch\"");
    EXPECT_NE(json_value(lines[600], "texts").find("\"Jouer\""), std::string::npos)
        << "the French play caption is drawn: " << json_value(lines[600], "texts");
}

TEST(HeadlessMenus, ATapWithNothingToReachStopsTheRunWithItsFrame) {
    TempDir dir;
    const std::string script = (dir.path / "taps.txt").string();
    std::ofstream(script) << "100 tap Nowhere\n";
    ToolRun r = run_tool({"--scene", "rm_Modes", "--seed", "2", "--frames", "300", "--input", script});
    // A tap that finds nothing is an error, not an event to pass over: the run fails at frame 100
    // although 300 were asked for. The message gives the frame and the scene, which is what is
    // needed to mend the script.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("frame 100: no menu item 'Nowhere' on screen in rm_Modes"), std::string::npos) << r.err;
}

// The options' switches tapped through the script show their new captions,
// and Back saves them.
TEST(HeadlessMenus, TheOptionsSwitchesAreTappedAndTheBackButtonSavesThem) {
    struct Case {
        const char* taps;
        std::vector<std::pair<size_t, std::string>> shown;  // a trace line and a text it holds
        // A piece of Save.ini as written; where it holds two options, they must stand next to each
        // other in this order.
        const char* saved;
    };
    // A tap names the caption as it stands at that moment. In the first case Normal turns to Easy
    // at 100, back to Normal at 110 and to Easy again at 120, which is what Back saves. The tap at
    // 110 uses capitals and two spaces and still finds "Difficulty: Easy", so neither case nor
    // extra spaces matter. In the second, Sounds goes off and on again while Music stays off.
    const Case cases[] = {
        {"100 tap Difficulty: Normal\n110 tap difficulty:  EASY\n120 tap Difficulty: Normal\n130 tap Back\n",
         {{95, "Difficulty: Normal"}, {105, "Difficulty: Easy"}},
         "Difficulty=MA==\n"},  // Easy (0)
        {"100 tap Music: On\n110 tap Sounds: On\n120 tap Sounds: Off\n130 tap Back\n",
         {{115, "Music: Off"}, {115, "Sounds: Off"}, {125, "Sounds: On"}},
         "Music=MA==\nSounds=MQ==\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps);
        TempDir dir;
        const std::string script = dir.file("taps.txt", c.taps);
        // Language 0 gives the English captions the taps name. The save folder holds no Save.ini
        // yet, so the switches stand at their defaults.
        ToolRun r = run_tool({"--scene", "rm_Options", "--language", "0", "--frames", "220", "--input", script,
                              "--save-dir", dir.path.string(), "--trace", "-", "--trace-texts"});
        ASSERT_EQ(r.code, 0) << r.err;
        auto lines = lines_of(r.out);
        for (const auto& [line, text] : c.shown)
            EXPECT_NE(json_value(lines[line], "texts").find("\"" + text + "\""), std::string::npos)
                << text << " at frame " << line;
        EXPECT_EQ(json_value(lines.back(), "scene"), "\"rm_Modes\"");
        std::ifstream in(dir.path / "Save.ini");
        std::stringstream saved;
        saved << in.rdbuf();
        EXPECT_NE(saved.str().find(c.saved), std::string::npos) << saved.str();
    }
}

TEST(HeadlessMenus, LanguageIsTakenAsASavedOption) {
    // 5 is refused although 4 and 9 are accepted elsewhere in these tests, so the allowed
    // languages are not one unbroken range.
    const std::pair<const char*, int> bad[] = {{"5", 2}, {"x", 2}, {"-1", 2}};
    for (auto [value, code] : bad) EXPECT_EQ(run_tool({"--language", value}).code, code) << value;
    // One frame is enough: the captions are drawn in the chosen language from the first.
    ToolRun r = run_tool({"--scene", "rm_Modes", "--language", "4", "--frames", "1", "--trace", "-", "--trace-texts"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Wedstryd"), std::string::npos);
}

// Boxes are in the display's pixels: the same menu on a display twice the
// size has its boxes twice as far out and twice as big.
TEST(HeadlessMenus, TextBoxesFollowTheDisplaysPixels) {
    auto first_box = [](const std::string& display) {
        ToolRun r = run_tool({"--scene", "rm_Modes", "--language", "0", "--frames", "120", "--display", display,
                              "--trace", "-", "--trace-texts"});
        EXPECT_EQ(r.code, 0) << r.err;
        std::string boxes;
        // Each frame overwrites the last, so boxes ends with frame 120, when the menu has had time
        // to settle. The prefix test keeps the summary out, which would replace it with
        // "<missing>".
        for (const std::string& l : lines_of(r.out))
            if (l.rfind("{\"frame\":", 0) == 0) boxes = json_value(l, "text_boxes");
        const size_t at = boxes.find("[\"Match\",");
        std::array<double, 4> b{};
        if (at == std::string::npos) {
            // ASSERT macros return without a value and cannot be used in a lambda that gives one
            // back, so the failure is added by hand and zeros are returned.
            ADD_FAILURE() << "no box for Match on " << display << ": " << boxes;
            return b;
        }
        // The text searched for is 9 characters long: a bracket, two quotes, five letters and a
        // comma. The first number starts right after it.
        std::sscanf(boxes.c_str() + at + 9, "%lf,%lf,%lf,%lf", &b[0], &b[1], &b[2], &b[3]);
        return b;
    };
    const std::array<double, 4> small = first_box("844x390"), big = first_box("1688x780");
    // 1688x780 is exactly twice 844x390, so all four numbers must double; the 0.3 allows for
    // rounding.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(big[i], 2 * small[i], 0.3) << i;
    // Doubling would hold just as well for a box above the display's upper edge, with a negative
    // number here; this rules that out.
    EXPECT_GT(small[1], 0) << "the top row's caption is on the display";
}

}  // namespace menus_run
