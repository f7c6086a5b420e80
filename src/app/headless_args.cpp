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

bool known_scene(const std::string& name) { return game::find_scene(name) != nullptr; }

bool known_tournament(const std::string& t) { return game::competition_named(t).has_value(); }

std::string competition_names() {
    std::string out;
    for (const game::CompetitionInfo& c : game::kCompetitions) out += (out.empty() ? "" : ", ") + std::string(c.name);
    return out;
}

}  // namespace

std::string headless_usage() {
    return "usage: tryline-headless [--scene rm_NAME] [--p1 ID] [--p2 ID] [--level N]\n"
           "                        [--tournament NAME] [--seed N] [--frames N]\n"
           "                        [--until-scene rm_NAME[:N]] [--until-state STATE] [--p1-ai]\n"
           "                        [--p1-human SKILL] [--p1-random] [--difficulty easy|normal]\n"
           "                        [--input FILE] [--trace FILE|-] [--screenshot FRAME:FILE.png]...\n"
           "                        [--data-dir DIR] [--save-dir DIR] [--check]\n"
           "                        [--language 0-4|9] [--trace-texts]\n"
           "input lines (--input FILE), one event each, FRAME from 1:\n"
           "  FRAME press|release|move X Y       view pixels; 'field X Y' or 'ball DX DY' instead\n"
           "  FRAME keydown|keyup KEY            left right up down q t r m l f11 escape\n"
           "  FRAME tap TEXT                     press, and release two frames later, the first menu\n"
           "                                     item showing TEXT or a flag's team code\n";
}

bool parse_headless_args(const std::vector<std::string>& args, HeadlessOptions& o, std::string& error) {
    o = HeadlessOptions{};
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i], value;
        bool inline_value = false;
        if (a.rfind("--", 0) == 0) {
            size_t eq = a.find('=');
            if (eq != std::string::npos) {
                value = a.substr(eq + 1);
                a = a.substr(0, eq);
                inline_value = true;
            }
            // Two values for one setting: which one was meant is a guess.
            if (a != "--screenshot" && !seen.insert(a).second) {
                error = a + " is given twice";
                return false;
            }
        }
        auto flag = [&](const char* name) {
            if (a != name) return false;
            if (inline_value) {
                error = std::string(name) + " takes no value";
                return false;
            }
            return true;
        };
        auto take = [&](const char* name) -> bool {
            if (a != name) return false;
            if (!inline_value) {
                if (i + 1 >= args.size()) {
                    error = std::string(name) + " needs a value";
                    return false;
                }
                value = args[++i];
            }
            return true;
        };
        auto team = [&](const char* name, int& out) {
            long v = 0;
            if (!to_long(value, v) || v < 0 || v > 20) {
                error = std::string(name) + " must be a team id from 0 to 20, not '" + value + "'";
                return false;
            }
            out = int(v);
            return true;
        };

        if (a == "-h" || flag("--help")) {
            o.help = true;
        } else if (flag("--p1-ai")) {
            o.p1_ai = true;
        } else if (flag("--p1-random")) {
            o.p1_random = true;
        } else if (take("--difficulty")) {
            if (value == "easy") o.difficulty = game::kDifficultyEasy;
            else if (value == "normal") o.difficulty = game::kDifficultyNormal;
            else { error = "--difficulty must be easy or normal, not '" + value + "'"; return false; }
        } else if (take("--p1-human")) {
            char* end = nullptr;
            const double v = std::strtod(value.c_str(), &end);
            if (value.empty() || *end || !(v >= 0 && v <= 1)) {
                error = "--p1-human must be a skill from 0 to 1, not '" + value + "'";
                return false;
            }
            o.p1_human = v;
        } else if (flag("--check")) {
            o.check = true;
        } else if (flag("--trace-texts")) {
            o.trace_texts = true;
        } else if (take("--language")) {
            long v = 0;
            if (!to_long(value, v) || !((v >= 0 && v <= 4) || v == 9)) {
                error = "--language must be 0 to 4 (English, French, Italian, Spanish, Afrikaans) or 9, not '" +
                        value + "'";
                return false;
            }
            o.language = int(v);
        } else if (take("--scene")) {
            if (!known_scene(value)) { error = "--scene: no scene named '" + value + "'"; return false; }
            o.scene = value;
        } else if (take("--p1")) {
            if (!team("--p1", o.p1)) return false;
        } else if (take("--p2")) {
            if (!team("--p2", o.p2)) return false;
        } else if (take("--level")) {
            long v = 0;
            if (!to_long(value, v) || v < 0 || v > 15) {
                error = "--level must be a whole number from 0 to 15, not '" + value + "'";
                return false;
            }
            o.level = int(v);
        } else if (take("--tournament")) {
            if (!known_tournament(value)) {
                error = "--tournament: unknown competition '" + value + "' (" + competition_names() + ")";
                return false;
            }
            o.tournament = value;
        } else if (take("--seed")) {
            if (!to_u64(value, o.seed) || o.seed == 0) {
                error = "--seed must be a whole number above 0, not '" + value + "'";
                return false;
            }
            o.has_seed = true;
        } else if (take("--frames")) {
            if (!to_long(value, o.frames) || o.frames < 0) {
                error = "--frames must be a whole number of frames, not '" + value + "'";
                return false;
            }
        } else if (take("--until-scene")) {
            // rm_NAME:N stops the N-th time the run enters the scene.
            std::string name = value;
            long times = 1;
            const size_t colon = value.find(':');
            if (colon != std::string::npos) {
                name = value.substr(0, colon);
                if (!to_long(value.substr(colon + 1), times) || times < 1) {
                    error = "--until-scene: '" + value.substr(colon + 1) + "' is no count of entries from 1";
                    return false;
                }
            }
            if (!known_scene(name)) { error = "--until-scene: no scene named '" + name + "'"; return false; }
            o.until_scene = name;
            o.until_scene_entries = times;
        } else if (take("--until-state")) {
            // "" names no state in play, which a run never waits for.
            std::optional<game::MatchState> st = game::state_named(value);
            if (value.empty() || !st) {
                error = "--until-state: no match state named '" + value + "'";
                return false;
            }
            o.until_state = st;
        } else if (take("--input")) {
            if (value.empty()) { error = "--input needs a file name"; return false; }
            o.input_file = value;
        } else if (take("--trace")) {
            if (value.empty()) { error = "--trace needs a file name (or -)"; return false; }
            o.trace_file = value;
        } else if (take("--screenshot")) {
            size_t colon = value.find(':');
            ScreenshotRequest r;
            if (colon == std::string::npos || !to_long(value.substr(0, colon), r.frame) || r.frame < 0 ||
                colon + 1 >= value.size()) {
                error = "--screenshot wants FRAME:FILE.png, not '" + value + "'";
                return false;
            }
            r.path = value.substr(colon + 1);
            o.screenshots.push_back(r);
        } else if (take("--data-dir")) {
            if (value.empty()) { error = "--data-dir needs a folder"; return false; }
            o.data_dir = value;
        } else if (take("--save-dir")) {
            if (value.empty()) { error = "--save-dir needs a folder"; return false; }
            o.save_dir = value;
        } else {
            if (error.empty()) error = "unknown argument '" + args[i] + "'";
            return false;
        }
        if (!error.empty()) return false;
    }
    const int players = int(o.p1_ai) + int(o.p1_human >= 0) + int(o.p1_random);
    if (players > 1) {
        error = "--p1-ai, --p1-human and --p1-random each choose who plays team 1: give one";
        return false;
    }
    return true;
}

}  // namespace app
