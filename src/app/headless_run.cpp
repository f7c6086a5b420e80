// headless_run.cpp - arguments, input script, the run loop and its trace.
//
// A run is reproducible: the seed is always fixed (drawn and printed when
// not given), input comes only from the script, and writes go to memory
// unless a save folder is named, so a run never touches a player's files.
#include "app/headless_run.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "app/app.h"
#include "game/data_files.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "match/hud.h"
#include "match/invariants.h"
#include "match/match_scene.h"
#include "match/match_state.h"
#include "players/rugby_player.h"
#include "runtime/audio.h"
#include "runtime/files.h"
#include "runtime/random.h"


namespace app {

namespace {

// --- small parsing helpers ------------------------------------------------------

bool to_long(const std::string& s, long& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

bool to_u64(const std::string& s, uint64_t& out) {
    if (s.empty() || s[0] == '-') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool to_double(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

bool known_scene(const std::string& name) {
    for (const game::SceneInfo& i : game::kScenes)
        if (name == i.name) return true;
    return false;
}

bool known_tournament(const std::string& t) {
    static const char* kNames[] = {"QuickMatch", "World", "South", "North", "Pacific",
                                   "Warriors", "Lions", "Barbarians", "AllStars"};
    for (const char* n : kNames)
        if (t == n) return true;
    return false;
}

std::string json_str(const std::string& s) {
    std::string o = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += char(c);
                }
        }
    }
    return o + "\"";
}

std::string json_num(double v) {
    if (!std::isfinite(v)) return "null";
    std::ostringstream os;
    os.precision(10);
    os << v;
    return os.str();
}

std::string json_list(const std::vector<std::string>& v) {
    std::string o = "[";
    for (size_t i = 0; i < v.size(); ++i) o += (i ? "," : "") + json_str(v[i]);
    return o + "]";
}

// Reads from the data folder; keeps every write in memory.
class KeptWritesFiles : public rt::Files {
public:
    KeptWritesFiles(const std::string& data_dir, std::ostream& err) : disk_(data_dir, data_dir), err_(err) {
        quiet = true;
    }
    std::optional<std::string> read(const std::string& name) override {
        if (!rt::is_plain_file_name(name) || removed_.count(name)) return std::nullopt;
        auto it = written_.find(name);
        if (it != written_.end()) return it->second;
        return disk_.read(name);
    }
    bool write(const std::string& name, const std::string& content) override {
        if (!rt::is_plain_file_name(name)) return false;
        written_[name] = content;
        removed_.erase(name);
        return true;
    }
    Found read_bounded(const std::string& name, std::size_t max_bytes, Layer layer) override {
        if (!rt::is_plain_file_name(name) || removed_.count(name)) return {};
        if (layer != Layer::Shipped) {
            auto it = written_.find(name);
            if (it != written_.end()) return {it->second.size() <= max_bytes ? std::optional(it->second) : std::nullopt,
                                              it->second.size() <= max_bytes ? "" : "too large"};
            if (layer == Layer::Written) return {};
        }
        return disk_.read_bounded(name, max_bytes, Layer::Shipped);
    }
    bool exists(const std::string& name) override { return read(name).has_value(); }
    bool remove(const std::string& name) override {
        bool had = exists(name);
        written_.erase(name);
        removed_.insert(name);
        return had;
    }
    // Only warnings reach the log (the per-cell trace is quiet): show them.
    void log(const std::string& line) override { err_ << line << "\n"; }

private:
    rt::DiskFiles disk_;
    std::ostream& err_;
    std::map<std::string, std::string> written_;
    std::set<std::string> removed_;
};

class QuietDiskFiles : public rt::DiskFiles {
public:
    QuietDiskFiles(const std::string& data_dir, const std::string& save_dir, std::ostream& err)
        : rt::DiskFiles(data_dir, save_dir), err_(err) {}
    void log(const std::string& line) override { err_ << line << "\n"; }

private:
    std::ostream& err_;
};

}  // namespace

// --- arguments --------------------------------------------------------------------

std::string headless_usage() {
    return "usage: tryline-headless [--scene rm_NAME] [--p1 ID] [--p2 ID] [--level N]\n"
           "                        [--tournament NAME] [--seed N] [--frames N]\n"
           "                        [--until-scene rm_NAME] [--until-state STATE] [--p1-ai]\n"
           "                        [--input FILE] [--trace FILE|-] [--screenshot FRAME:FILE.png]...\n"
           "                        [--data-dir DIR] [--save-dir DIR] [--check]\n";
}

bool parse_headless_args(const std::vector<std::string>& args, HeadlessOptions& o, std::string& error) {
    o = HeadlessOptions{};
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

        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (flag("--p1-ai")) {
            o.p1_ai = true;
        } else if (flag("--check")) {
            o.check = true;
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
                error = "--tournament: unknown competition '" + value +
                        "' (QuickMatch, World, South, North, Pacific, Warriors, Lions, Barbarians, AllStars)";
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
            if (!known_scene(value)) { error = "--until-scene: no scene named '" + value + "'"; return false; }
            o.until_scene = value;
        } else if (take("--until-state")) {
            if (value.empty() || !match::is_known_state(value)) {
                error = "--until-state: no match state named '" + value + "'";
                return false;
            }
            o.until_state = value;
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
    return true;
}

// --- input script ---------------------------------------------------------------------

bool parse_key_name(const std::string& name, rt::Key& key) {
    static const std::pair<const char*, rt::Key> kKeys[] = {
        {"left", rt::Key::Left}, {"right", rt::Key::Right}, {"up", rt::Key::Up},   {"down", rt::Key::Down},
        {"q", rt::Key::Q},       {"t", rt::Key::T},         {"r", rt::Key::R},     {"m", rt::Key::M},
        {"l", rt::Key::L},       {"f11", rt::Key::F11},     {"escape", rt::Key::Escape},
    };
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [n, k] : kKeys)
        if (lower == n) {
            key = k;
            return true;
        }
    return false;
}

bool parse_input_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptEvent e;
        if (!to_long(w[0], e.frame) || e.frame < 1) return fail("a frame number from 1 up, not '" + w[0] + "'");
        if (w.size() < 2) return fail("an event after the frame number");
        const std::string& kind = w[1];
        if (kind == "keydown" || kind == "keyup") {
            e.type = kind == "keydown" ? rt::InputEvent::Type::KeyDown : rt::InputEvent::Type::KeyUp;
            if (w.size() != 3) return fail(kind + " takes one key name");
            if (!parse_key_name(w[2], e.key)) return fail("unknown key '" + w[2] + "'");
        } else if (kind == "press" || kind == "release" || kind == "move") {
            e.type = kind == "press"     ? rt::InputEvent::Type::Press
                     : kind == "release" ? rt::InputEvent::Type::Release
                                         : rt::InputEvent::Type::Move;
            size_t at = 2;
            if (w.size() > 2 && (w[2] == "field" || w[2] == "ball")) {
                e.where = w[2] == "field" ? ScriptEvent::Where::Field : ScriptEvent::Where::Ball;
                at = 3;
            }
            if (w.size() != at + 2) return fail(kind + " takes X Y, field X Y or ball DX DY");
            if (!to_double(w[at], e.x) || !to_double(w[at + 1], e.y))
                return fail("coordinates must be numbers, not '" + w[at] + " " + w[at + 1] + "'");
        } else {
            return fail("unknown event '" + kind + "' (press, release, move, keydown, keyup)");
        }
        out.push_back(e);
    }
    return true;
}

// --- trace -------------------------------------------------------------------------------

std::string trace_line(App& app, const std::vector<std::string>& sounds) {
    rt::World& w = app.game.world;
    const game::GameState& s = app.game.state;
    std::string o = "{";
    o += "\"frame\":" + std::to_string(w.frame());
    o += ",\"scene\":" + json_str(w.current_scene() >= 0 ? w.scene().name : "");
    o += ",\"MatchState\":" + json_str(s.MatchState);
    o += ",\"goal\":" + std::to_string(s.goal);
    o += ",\"InPossession\":" + std::to_string(s.InPossession);
    o += ",\"TackleCount\":" + std::to_string(s.TackleCount);
    o += ",\"P1TeamScore\":" + std::to_string(s.P1TeamScore);
    o += ",\"P2TeamScore\":" + std::to_string(s.P2TeamScore);
    o += ",\"P1Action\":" + json_str(s.P1Action);
    o += ",\"P2Action\":" + json_str(s.P2Action);
    o += ",\"Level\":" + std::to_string(s.Level);
    o += ",\"Paused\":" + std::to_string(s.Paused);
    match::obj_HUD* hud = match::hud_of(w);
    o += ",\"clock\":" + (hud ? std::to_string(hud->index) : std::string("null"));
    match::obj_Ball* ball = match::ball_of(w);
    if (ball) {
        o += ",\"ball\":{\"x\":" + json_num(ball->x) + ",\"y\":" + json_num(ball->y) + ",\"z\":" + json_num(s.z) +
             ",\"TargetX\":" + json_num(ball->TargetX) + ",\"TargetY\":" + json_num(ball->TargetY) + "}";
    } else {
        o += ",\"ball\":null";
    }
    players::par_RugbyPlayer* carrier = players::ball_carrier(w);
    if (carrier)
        o += ",\"carrier\":{\"team\":" + std::to_string(carrier->team()) +
             ",\"position\":" + std::to_string(carrier->Position) + "}";
    else
        o += ",\"carrier\":null";
    o += ",\"sounds\":" + json_list(sounds);
    o += ",\"scene_changes\":" + json_list(w.scene_changes());
    return o + "}";
}

std::string summary_json(const HeadlessSummary& s) {
    std::string o = "{";
    o += "\"frames\":" + std::to_string(s.frames);
    o += ",\"scene\":" + json_str(s.scene);
    o += ",\"state\":" + json_str(s.state);
    o += ",\"p1_score\":" + std::to_string(s.p1_score);
    o += ",\"p2_score\":" + std::to_string(s.p2_score);
    o += ",\"tackles\":" + std::to_string(s.tackles);
    o += ",\"tries\":" + std::to_string(s.tries);
    o += ",\"violations\":" + std::to_string(s.violations);
    o += ",\"seed\":" + std::to_string(s.seed);
    o += ",\"stopped_by\":" + json_str(s.stopped_by);
    o += ",\"failed_saves\":" + json_list(s.failed_saves);
    return o + "}";
}

// --- the run ---------------------------------------------------------------------------------

namespace {

bool read_file(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    if (f.bad()) return false;
    out = ss.str();
    return true;
}

}  // namespace

rt::InputEvent resolve_script_event(const ScriptEvent& e, rt::World& w) {
    rt::InputEvent ev;
    ev.type = e.type;
    ev.key = e.key;
    double x = e.x, y = e.y;
    const rt::View& v = w.view();
    const double vx = v.enabled ? v.x : 0, vy = v.enabled ? v.y : 0;
    if (e.where == ScriptEvent::Where::Field) {
        x -= vx;
        y -= vy;
    } else if (e.where == ScriptEvent::Where::Ball) {
        const match::obj_Ball* ball = match::ball_of(w);
        double bx = ball ? ball->x : w.scene_width() / 2.0, by = ball ? ball->y : w.scene_height() / 2.0;
        x = bx + e.x - vx;
        y = by + e.y - vy;
    }
    ev.x = float(x);
    ev.y = float(y);
    return ev;
}

int run_headless(const HeadlessOptions& o, const HeadlessHooks& hooks, std::ostream& out, std::ostream& err,
                 HeadlessSummary* summary_out) {
    namespace fs = std::filesystem;
    std::vector<ScriptEvent> script;
    if (!o.input_file.empty()) {
        std::string text, error;
        if (!read_file(o.input_file, text)) {
            err << "tryline-headless: cannot read input file '" << o.input_file << "'\n";
            return 2;
        }
        if (!parse_input_script(text, script, error)) {
            err << "tryline-headless: " << o.input_file << ": " << error << "\n";
            return 2;
        }
    }

    std::string data_dir = o.data_dir.empty() ? game::default_data_dir() : o.data_dir;
    std::error_code ec;
    if (!fs::is_directory(data_dir, ec)) {
        err << "tryline-headless: data folder '" << data_dir << "' does not exist\n";
        return 2;
    }
    std::unique_ptr<rt::Files> files;
    if (!o.save_dir.empty()) {
        fs::create_directories(o.save_dir, ec);
        if (!fs::is_directory(o.save_dir, ec)) {
            err << "tryline-headless: cannot use save folder '" << o.save_dir << "'\n";
            return 2;
        }
        files = std::make_unique<QuietDiskFiles>(data_dir, o.save_dir, err);
    } else {
        files = std::make_unique<KeptWritesFiles>(data_dir, err);
    }
    files->quiet = true;

    std::ofstream trace_file;
    std::ostream* trace = nullptr;
    if (!o.trace_file.empty()) {
        if (o.trace_file == "-") {
            trace = &out;
        } else {
            trace_file.open(o.trace_file, std::ios::trunc);
            if (!trace_file) {
                err << "tryline-headless: cannot write trace file '" << o.trace_file << "'\n";
                return 2;
            }
            trace = &trace_file;
        }
    }

    HeadlessSummary sum;
    sum.seed = o.has_seed ? o.seed : rt::Random::unpredictable_seed();
    if (sum.seed == 0) sum.seed = 1;

    rt::Assets assets;
    register_assets(assets);
    rt::RecordingAudio audio(assets);
    game::HeadlessPlatform platform;
    AppConfig cfg;
    cfg.seed = sum.seed;
    cfg.start_scene = o.scene;
    cfg.p1_computer = o.p1_ai;
    cfg.after_startup = [&o](game::Game& g) {
        game::GameState& s = g.state;
        if (!o.tournament.empty()) s.Tournament = o.tournament;
        else if (o.scene == "rm_Match") s.Tournament = "QuickMatch";
        if (o.p1 >= 0) s.P1TeamID = o.p1;
        if (o.p2 >= 0) s.P2TeamID = o.p2;
        if (o.level >= 0) s.Level = o.level;
    };
    App app(assets, audio, *files, platform, cfg);
    app.start();
    rt::World& w = app.game.world;

    std::map<long, std::vector<const ScriptEvent*>> by_frame;
    for (const ScriptEvent& e : script) by_frame[e.frame].push_back(&e);
    std::map<long, std::vector<std::string>> shots;
    for (const ScreenshotRequest& r : o.screenshots) shots[r.frame].push_back(r.path);

    int code = 0;
    auto take_shots = [&](long frame) {
        auto it = shots.find(frame);
        if (it == shots.end()) return true;
        for (const std::string& path : it->second) {
            std::string error;
            if (!hooks.screenshot) {
                err << "tryline-headless: screenshots need the SDL renderer, which this build lacks\n";
                return false;
            }
            if (!hooks.screenshot(app, path, error)) {
                err << "tryline-headless: screenshot of frame " << frame << " to '" << path
                    << "' failed: " << error << "\n";
                return false;
            }
        }
        return true;
    };
    if (!take_shots(0)) code = 2;

    const long cap = o.frames >= 0 ? o.frames : kDefaultFrameCap;
    sum.stopped_by = o.frames >= 0 ? "frames" : "cap";
    std::string previous_state = app.game.state.MatchState;
    int previous_tackles = app.game.state.TackleCount, previous_six = 0;
    for (long i = 0; i < cap && code != 2; ++i) {
        auto it = by_frame.find(w.frame() + 1);
        if (it != by_frame.end())
            for (const ScriptEvent* e : it->second) w.input.push(resolve_script_event(*e, w));
        app.step();
        ++sum.frames;
        const game::GameState& s = app.game.state;
        if (s.MatchState == match::kTry && previous_state != match::kTry) ++sum.tries;
        previous_state = s.MatchState;
        // A tackle shows as the count going up, or as the sixth, which resets it.
        const match::obj_HUD* hud = match::hud_of(w);
        const int six = hud ? hud->SixTackles : 0;
        if (s.TackleCount > previous_tackles || (six && !previous_six)) ++sum.tackles;
        previous_tackles = s.TackleCount;
        previous_six = six;
        if (o.check)
            for (const std::string& v : match::check_invariants(app.game)) {
                ++sum.violations;
                err << "frame " << w.frame() << ": " << v << "\n";
            }
        if (trace) *trace << trace_line(app, audio.started_in(w.frame())) << "\n";
        if (!take_shots(w.frame())) code = 2;
        if (!o.until_scene.empty() && w.scene().name == o.until_scene) {
            sum.stopped_by = "until-scene";
            break;
        }
        if (!o.until_state.empty() && s.MatchState == o.until_state) {
            sum.stopped_by = "until-state";
            break;
        }
    }
    for (const auto& [frame, paths] : shots)
        if (frame > w.frame())
            for (const std::string& path : paths)
                err << "tryline-headless: no screenshot '" << path << "': the run ended at frame " << w.frame()
                    << ", before frame " << frame << "\n";
    if (trace_file.is_open()) {
        trace_file.flush();
        if (!trace_file) {
            err << "tryline-headless: writing trace file '" << o.trace_file << "' failed\n";
            code = 2;
        }
    }

    sum.scene = w.scene().name;
    sum.state = app.game.state.MatchState;
    sum.p1_score = app.game.state.P1TeamScore;
    sum.p2_score = app.game.state.P2TeamScore;
    sum.failed_saves = files->failed_saves;
    out << summary_json(sum) << "\n";
    if (summary_out) *summary_out = sum;
    if (code == 0 && sum.violations > 0) code = 1;
    return code;
}

int headless_main(const std::vector<std::string>& args, const HeadlessHooks& hooks, std::ostream& out,
                  std::ostream& err) {
    HeadlessOptions o;
    std::string error;
    if (!parse_headless_args(args, o, error)) {
        err << "tryline-headless: " << error << " (--help lists the options)\n";
        return 2;
    }
    if (o.help) {
        out << headless_usage();
        return 0;
    }
    return run_headless(o, hooks, out, err);
}

}  // namespace app
