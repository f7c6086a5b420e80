// headless_args.cpp - reading the headless tool's command line.
#include "app/headless_args.h"

#include <cstdlib>
#include <set>

#include "app/parse_numbers.h"
#include "game/competition.h"
#include "game/scenes.h"
#include "game/state.h"

namespace app {

namespace {

// Scene names must match the game's own list, so a misspelt one is refused here, before a run
// begins.
bool known_scene(const std::string& name) { return game::find_scene(name) != nullptr; }

bool known_tournament(const std::string& t) { return game::competition_named(t).has_value(); }

// Joins the names with ", " for the message that refuses an unknown competition. The separator
// goes in front of each name but the first, so none trails at the end.
std::string competition_names() {
    std::string out;
    for (const game::CompetitionInfo& c : game::kCompetitions) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

// Like the readers in the table below, returns "" when the value is good and the fault as one line
// otherwise. On a fault out keeps its earlier value.
std::string team_id(const char* name, const std::string& value, int& out) {
    long v = 0;
    // The range is checked while the number is still a long, so the cast to int below cannot cut a
    // huge number down to one that looks valid.
    if (!to_long(value, v) || v < 0 || v > 20)
        return std::string(name) + " must be a team id from 0 to 20, not '" + value + "'";
    out = int(v);
    return "";
}

// For options where any text will do except none. An empty value can arrive as "--input=" or as an
// empty quoted argument; then what is returned as the fault and out is left alone.
std::string needs(const char* what, const std::string& value, std::string& out) {
    if (value.empty()) return what;
    out = value;
    return "";
}

// Every option once: its name, the value it takes as the usage shows it
// (nullptr: a flag), and how it lands in the options ("" or the fault, one
// line). The table both reads the command line and writes the usage.
struct Option {
    const char* name;
    const char* value;
    // A plain function pointer, so the lambdas in the table can capture nothing: whatever they
    // read has to go into o.
    std::string (*read)(const std::string& value, HeadlessOptions& o);
    bool repeats = false;  // may be given more than once
};

// The usage lists the options in this order. A row that leaves out the last field gets repeats =
// false.
const Option kOptions[] = {
    {"--scene", "rm_NAME",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         if (!known_scene(v)) return "--scene: no scene named '" + v + "'";
         o.scene = v;
         return "";
     }},
    {"--p1", "ID", [](const std::string& v, HeadlessOptions& o) { return team_id("--p1", v, o.p1); }},
    {"--p2", "ID", [](const std::string& v, HeadlessOptions& o) { return team_id("--p2", v, o.p2); }},
    {"--level", "N",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         long n = 0;
         if (!to_long(v, n) || n < 0 || n > 15) return "--level must be a whole number from 0 to 15, not '" + v + "'";
         o.level = int(n);
         return "";
     }},
    {"--tournament", "NAME",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         if (!known_tournament(v)) return "--tournament: unknown competition '" + v + "' (" + competition_names() + ")";
         o.tournament = v;
         return "";
     }},
    {"--seed", "N",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         // 0 is refused because AppConfig takes a seed of 0 to mean unpredictable, which would
         // defeat asking for a given seed.
         if (!to_u64(v, o.seed) || o.seed == 0) return "--seed must be a whole number above 0, not '" + v + "'";
         o.has_seed = true;
         return "";
     }},
    {"--frames", "N",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         // The number is read straight into o.frames, so a negative one is already stored when it
         // is refused. Options from a failed parse are not to be used.
         if (!to_long(v, o.frames) || o.frames < 0) return "--frames must be a whole number of frames, not '" + v + "'";
         return "";
     }},
    {"--until-scene", "rm_NAME[:N]",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         // rm_NAME:N stops the N-th time the run enters the scene.
         std::string name = v;
         // A name without a count stops the run at the first entry.
         long times = 1;
         const size_t colon = v.find(':');
         if (colon != std::string::npos) {
             name = v.substr(0, colon);
             // "rm_Match:3" splits into the name rm_Match and the count 3. The count is checked
             // before the name, so when both are wrong the message is about the count.
             if (!to_long(v.substr(colon + 1), times) || times < 1)
                 return "--until-scene: '" + v.substr(colon + 1) + "' is no count of entries from 1";
         }
         if (!known_scene(name)) return "--until-scene: no scene named '" + name + "'";
         o.until_scene = name;
         o.until_scene_entries = times;
         return "";
     }},
    {"--until-state", "STATE",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         // "" names no state in play, which a run never waits for.
         std::optional<game::MatchState> st = game::state_named(v);
         if (v.empty() || !st) return "--until-state: no match state named '" + v + "'";
         o.until_state = st;
         return "";
     }},
    {"--p1-ai", nullptr, [](const std::string&, HeadlessOptions& o) { return (o.p1_ai = true, std::string()); }},
    {"--p1-human", "SKILL",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         double skill = 0;
         if (!to_double(v, skill) || skill < 0 || skill > 1)
             return "--p1-human must be a skill from 0 to 1, not '" + v + "'";
         // A skill of 0 is a real choice: the check at the end of the parse counts 0 and above as
         // given.
         o.p1_human = skill;
         return "";
     }},
    {"--p1-random", nullptr,
     [](const std::string&, HeadlessOptions& o) { return (o.p1_random = true, std::string()); }},
    {"--difficulty", "easy|normal",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         if (v == "easy") o.difficulty = game::kDifficultyEasy;
         else if (v == "normal") o.difficulty = game::kDifficultyNormal;
         else return "--difficulty must be easy or normal, not '" + v + "'";
         return "";
     }},
    {"--input", "FILE",
     [](const std::string& v, HeadlessOptions& o) { return needs("--input needs a file name", v, o.input_file); }},
    {"--trace", "FILE|-",
     [](const std::string& v, HeadlessOptions& o) {
         return needs("--trace needs a file name (or -)", v, o.trace_file);
     }},
    {"--screenshot", "FRAME:FILE.png",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         // Only the first colon splits, so the path may hold more of them: "120:C:/a.png" is frame
         // 120 and the path "C:/a.png".
         size_t colon = v.find(':');
         ScreenshotRequest r;
         if (colon == std::string::npos || !to_long(v.substr(0, colon), r.frame) || r.frame < 0 ||
             colon + 1 >= v.size())
             return "--screenshot wants FRAME:FILE.png, not '" + v + "'";
         r.path = v.substr(colon + 1);
         // Each use of the option adds a request, kept in command-line order.
         o.screenshots.push_back(r);
         return "";
     },
     true},
    {"--data-dir", "DIR",
     [](const std::string& v, HeadlessOptions& o) { return needs("--data-dir needs a folder", v, o.data_dir); }},
    {"--save-dir", "DIR",
     [](const std::string& v, HeadlessOptions& o) { return needs("--save-dir needs a folder", v, o.save_dir); }},
    {"--check", nullptr, [](const std::string&, HeadlessOptions& o) { return (o.check = true, std::string()); }},
    {"--language", "0-4|9",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         long n = 0;
         if (!to_long(v, n) || !((n >= 0 && n <= 4) || n == 9))
             return "--language must be 0 to 4 (English, French, Italian, Spanish, Afrikaans) or 9, not '" + v + "'";
         o.language = int(n);
         return "";
     }},
    {"--trace-texts", nullptr,
     [](const std::string&, HeadlessOptions& o) { return (o.trace_texts = true, std::string()); }},
    {"--display", "WxH",
     [](const std::string& v, HeadlessOptions& o) -> std::string {
         if (!to_size(v, o.display_w, o.display_h))
             return "--display wants WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + v + "'";
         return "";
     }},
    {"--help", nullptr, [](const std::string&, HeadlessOptions& o) { return (o.help = true, std::string()); }},
};

}  // namespace

std::string headless_usage() {
    const std::string head = "usage: tryline-headless ";
    std::string usage = head, line;
    for (const Option& opt : kOptions) {
        // A flag comes out as "[--check]", an option with a value as "[--level N]", and one that
        // may be repeated has "..." after the bracket.
        std::string word = std::string("[") + opt.name + (opt.value ? std::string(" ") + opt.value : "") + "]" +
                           (opt.repeats ? "..." : "");
        // Wraps at 88 columns, counting the 24 of the head. The first four options fill 49, so 24
        // + 49 = 73; "[--tournament NAME]" would add 1 + 19 and reach 93, so it starts a new line.
        // The test for an empty line keeps an overlong word from leaving a blank line before it.
        if (!line.empty() && head.size() + line.size() + 1 + word.size() > 88) {
            usage += line + "\n" + std::string(head.size(), ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The loop writes a line out only when the next word does not fit, so the last one is still
    // waiting here.
    usage += line + "\n";
    return usage +
           "input lines (--input FILE), one event each, FRAME from 1 and never going back:\n"
           "  FRAME press|release|move X Y       view pixels; 'field X Y' or 'ball DX DY' instead\n"
           "  FRAME keydown|keyup KEY            left right up down q t r m l f11 escape\n"
           "  FRAME tap TEXT                     press, and release two frames later, the first menu\n"
           "                                     item showing TEXT or a flag's team code\n";
}

// Stops at the first fault, with o holding what was read up to then. Go by the return value: with
// no arguments at all, error is not touched. The program's own name must not be in args, since
// args[0] is read as an option.
bool parse_headless_args(const std::vector<std::string>& args, HeadlessOptions& o, std::string& error) {
    o = HeadlessOptions{};
    // Holds bare option names, so "--p1 3 --p1=4" counts as a repeat, and so does -h after --help.
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i] == "-h" ? "--help" : args[i], value;
        // Only an argument that begins with "--" is split, and at its first '=', so
        // "--save-dir=a=b" gives the value "a=b".
        const size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
        const bool inline_value = eq != std::string::npos;
        if (inline_value) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
        }
        const Option* opt = nullptr;
        for (const Option& candidate : kOptions)
            if (a == candidate.name) opt = &candidate;
        if (!opt) {
            error = "unknown argument '" + args[i] + "'";
            return false;
        }
        // Two values for one setting: which one was meant is a guess.
        if (!opt->repeats && !seen.insert(a).second) {
            error = a + " is given twice";
            return false;
        }
        // Even "--check=" with nothing after it is refused, as the test is for the sign and not
        // for the text.
        if (!opt->value && inline_value) {
            error = a + " takes no value";
            return false;
        }
        if (opt->value && !inline_value) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, which lets "--trace -" work;
            // "--scene --p1" is then refused as a scene named "--p1". Moving i on keeps the value
            // from being read as an option.
            value = args[++i];
        }
        error = opt->read(value, o);
        if (!error.empty()) return false;
    }
    // Counted after the loop, so the order of the three options does not matter. A p1_human below
    // 0 stands for not given.
    const int players = int(o.p1_ai) + int(o.p1_human >= 0) + int(o.p1_random);
    if (players > 1) {
        error = "--p1-ai, --p1-human and --p1-random each choose who plays team 1: give one";
        return false;
    }
    return true;
}

}  // namespace app
