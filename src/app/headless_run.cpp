// headless_run.cpp - one headless session: files, the frame loop, its stops.
//
// A run is reproducible: the seed is always fixed (drawn and printed when
// not given), input comes only from the script, and writes go to memory
// unless a save folder is named, so a run never touches a player's files.
#include "app/headless_run.h"

#include "controllers/finger.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "app/app.h"
#include "competitions/schedule.h"
#include "game/data_files.h"
#include "game/saves.h"
#include "match/hud.h"
#include "match/invariants.h"
#include "match/result.h"
#include "match/state_rules.h"
#include "runtime/audio.h"
#include "runtime/files.h"
#include "runtime/random.h"
#include "runtime/renderer.h"
#include "runtime/view.h"
#include "runtime/world.h"

namespace app {

namespace {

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
            if (it != written_.end())
                return {it->second.size() <= max_bytes ? std::optional(it->second) : std::nullopt,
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

// Used when a save folder is named: writes really reach the disk, and log lines go to the run's
// error stream.
class QuietDiskFiles : public rt::DiskFiles {
public:
    QuietDiskFiles(const std::string& data_dir, const std::string& save_dir, std::ostream& err)
        : rt::DiskFiles(data_dir, save_dir), err_(err) {}
    void log(const std::string& line) override { err_ << line << "\n"; }

private:
    std::ostream& err_;
};

// The input script, opened; null (with the message) when it cannot be read.
std::unique_ptr<std::ifstream> open_script(const std::string& path, std::ostream& err) {
    std::error_code ec;
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(path, ec) || !*in) {
        err << "tryline-headless: cannot read input file '" << path << "'\n";
        return nullptr;
    }
    return in;
}

// The whole input script checked before the run starts, a line at a time
// and keeping nothing; false (with the message) on a fault.
bool check_script(const HeadlessOptions& o, std::ostream& err) {
    if (o.input_file.empty()) return true;
    std::unique_ptr<std::ifstream> in = open_script(o.input_file, err);
    if (!in) return false;
    std::string error;
    if (!check_input_script(*in, error)) {
        err << "tryline-headless: " << o.input_file << ": " << error << "\n";
        return false;
    }
    return true;
}

// The run's files: the data folder read, writes to the save folder or kept
// in memory, a --language saved as an option would be. Null on a fault.
std::unique_ptr<rt::Files> open_files(const HeadlessOptions& o, std::ostream& err) {
    namespace fs = std::filesystem;
    std::string data_dir = o.data_dir.empty() ? game::default_data_dir() : o.data_dir;
    std::error_code ec;
    if (!fs::is_directory(data_dir, ec)) {
        err << "tryline-headless: data folder '" << data_dir << "' does not exist\n";
        return nullptr;
    }
    std::unique_ptr<rt::Files> files;
    if (!o.save_dir.empty()) {
        fs::create_directories(o.save_dir, ec);
        if (!fs::is_directory(o.save_dir, ec)) {
            err << "tryline-headless: cannot use save folder '" << o.save_dir << "'\n";
            return nullptr;
        }
        files = std::make_unique<QuietDiskFiles>(data_dir, o.save_dir, err);
    } else {
        files = std::make_unique<KeptWritesFiles>(data_dir, err);
    }
    files->quiet = true;
    if (o.language >= 0) {
        // As a saved option would: the other options stay as they were.
        game::GameState saved;
        game::load_options(saved, *files);
        saved.language = o.language;
        game::save_options(saved, *files);
    }
    return files;
}

// Where the trace goes: nowhere, the output stream ("-") or a file.
// False (with the message) when the file cannot be written.
bool open_trace(const HeadlessOptions& o, std::ostream& out, std::ofstream& file, std::ostream*& trace,
                std::ostream& err) {
    trace = nullptr;
    if (o.trace_file.empty()) return true;
    if (o.trace_file == "-") {
        trace = &out;
        return true;
    }
    file.open(o.trace_file, std::ios::trunc);
    if (!file) {
        err << "tryline-headless: cannot write trace file '" << o.trace_file << "'\n";
        return false;
    }
    trace = &file;
    return true;
}

// The game as the options set it up: scene, teams, level, competition.
AppConfig run_config(const HeadlessOptions& o, uint64_t seed) {
    AppConfig cfg;
    cfg.seed = seed;
    cfg.start_scene = o.scene;
    cfg.p1_computer = o.p1_ai;
    cfg.display_w = o.display_w;
    cfg.display_h = o.display_h;
    cfg.quick_match_in_match = true;
    cfg.after_startup = [&o](game::Game& g) {
        game::GameState& s = g.state;
        if (auto c = game::competition_named(o.tournament)) s.Tournament = *c;
        if (o.p1 >= 0) s.P1TeamID = o.p1;
        if (o.p2 >= 0) s.P2TeamID = o.p2;
        if (o.level >= 0) s.Level = o.level;
        if (o.difficulty >= 0) s.difficulty = o.difficulty;
        // A tournament asked for past its first match needs the schedule its
        // first intro would have drawn. Only when asked: the draw takes from
        // the run's random numbers, and a drill's --level is no round.
        if (s.Level > 0 && !o.tournament.empty() && game::is_tournament(s.Tournament)) {
            s.Schedule = competitions::get_schedule(s, g.world.random, s.Tournament);
            s.Level = o.level;
        }
    };
    return cfg;
}

// Feeds the script's events to the world, each on its frame, reading the
// script as the frames come; a tap presses a menu item and releases it two
// frames later, wherever it is by then.
class ScriptFeeder {
public:
    explicit ScriptFeeder(const std::string& path) : path_(path) {}

    // Pushes the input of frame `next`; false (with the message) when a tap
    // finds no item, or the script cannot be read again as it was checked.
    bool feed(rt::World& w, long next, std::ostream& err) {
        if (!path_.empty() && !reader_ && !done_) {
            in_ = open_script(path_, err);
            if (!in_) return false;
            reader_ = std::make_unique<ScriptReader>(*in_);
        }
        while (reader_ && (pending_ || read_next(err))) {
            if (pending_->frame > next) break;
            const ScriptEvent e = std::move(*pending_);
            pending_.reset();
            // Before the first frame fed: never reached, as when it was checked.
            if (e.frame < next) continue;
            if (!e.tap) {
                w.input.push(resolve_script_event(e, w));
                continue;
            }
            rt::Entity* item = find_tap_item(w, e.text);
            if (!item) {
                err << "tryline-headless: frame " << next << ": no menu item '" << script_quote(e.text)
                    << "' on screen in " << w.scene().name << "\n";
                return false;
            }
            w.input.push(tap_event(w, *item, rt::InputEvent::Type::Press));
            releases_.push_back({next + 2, item->id, tap_event(w, *item, rt::InputEvent::Type::Release)});
        }
        if (failed_) return false;
        for (auto r = releases_.begin(); r != releases_.end();) {
            if (r->frame != next) {
                ++r;
                continue;
            }
            // Where the item is now, if it is still there.
            for (rt::Entity* e : w.all_of(rt::Entity::static_kind()))
                if (e->id == r->id) r->at = tap_event(w, *e, rt::InputEvent::Type::Release);
            w.input.push(r->at);
            r = releases_.erase(r);
        }
        return true;
    }

private:
    // The next event into pending_; at the end the reader is let go.
    bool read_next(std::ostream& err) {
        ScriptEvent e;
        if (reader_->next(e)) {
            pending_ = std::move(e);
            return true;
        }
        if (!reader_->error().empty()) {
            err << "tryline-headless: " << path_ << ": " << reader_->error() << "\n";
            failed_ = true;
        }
        reader_.reset();
        in_.reset();
        done_ = true;
        return false;
    }

    struct PendingRelease {
        long frame;
        long id;
        rt::InputEvent at;
    };
    std::string path_;
    std::unique_ptr<std::ifstream> in_;
    std::unique_ptr<ScriptReader> reader_;
    std::optional<ScriptEvent> pending_;
    bool done_ = false, failed_ = false;
    std::vector<PendingRelease> releases_;
};

// The screenshots asked for, taken on their frames through the hook.
class Screenshots {
public:
    explicit Screenshots(const std::vector<ScreenshotRequest>& requests) {
        for (const ScreenshotRequest& r : requests) shots_[r.frame].push_back(r.path);
    }

    // False (with the message) when one could not be taken.
    bool take(App& app, long frame, const HeadlessHooks& hooks, std::ostream& err) const {
        auto it = shots_.find(frame);
        if (it == shots_.end()) return true;
        for (const std::string& path : it->second) {
            std::string error;
            if (!hooks.screenshot) {
                err << "tryline-headless: screenshots need the SDL renderer, which this build lacks\n";
                return false;
            }
            if (!hooks.screenshot(app, path, error)) {
                err << "tryline-headless: screenshot of frame " << frame << " to '" << path << "' failed: " << error
                    << "\n";
                return false;
            }
        }
        return true;
    }

    // Those past the run's end are named, not silently dropped.
    void report_missed(long last_frame, std::ostream& err) const {
        for (const auto& [frame, paths] : shots_)
            if (frame > last_frame)
                for (const std::string& path : paths)
                    err << "tryline-headless: no screenshot '" << path << "': the run ended at frame " << last_frame
                        << ", before frame " << frame << "\n";
    }

private:
    std::map<long, std::vector<std::string>> shots_;
};

// Counts the tries and tackles of the summary as they happen.
class Tally {
public:
    explicit Tally(const game::GameState& s) : state_(s.MatchState), tackles_(s.TackleCount) {}

    void after_frame(rt::World& w, const game::GameState& s, HeadlessSummary& sum) {
        if (s.MatchState == match::MatchState::Try && state_ != match::MatchState::Try) ++sum.tries;
        state_ = s.MatchState;
        // A tackle shows as the count going up, or as the sixth, which resets it.
        const match::obj_HUD* hud = match::hud_of(w);
        const int six = hud ? hud->SixTackles : 0;
        if (s.TackleCount > tackles_ || (six && !six_)) ++sum.tackles;
        tackles_ = s.TackleCount;
        six_ = six;
    }

private:
    game::MatchState state_;
    int tackles_, six_ = 0;
};

// Whether the run has reached the scene or state it was to stop at.
class Stop {
public:
    explicit Stop(const HeadlessOptions& o) : o_(o) {}

    // The reason for the summary's "stopped_by", or nullptr to go on.
    const char* after_frame(rt::World& w, const game::GameState& s) {
        const bool in_until_scene = w.scene().name == o_.until_scene;
        if (in_until_scene && !was_in_) ++entries_;
        was_in_ = in_until_scene;
        if (!o_.until_scene.empty() && entries_ >= o_.until_scene_entries) return "until-scene";
        if (o_.until_state && s.MatchState == *o_.until_state) return "until-state";
        return nullptr;
    }

private:
    const HeadlessOptions& o_;
    long entries_ = 0;
    bool was_in_ = false;
};

// One trace line for the frame just stepped, with the texts drawn and their
// boxes if asked; `measure` (may be null) sizes them in the game's fonts.
void write_trace(App& app, rt::RecordingAudio& audio, bool texts_too, rt::RecordingRenderer& texts_renderer,
                 rt::Renderer* measure, std::ostream& trace) {
    rt::World& w = app.game.world;
    std::vector<TextBox> texts;
    if (texts_too) {
        app.render(texts_renderer);
        texts = text_boxes(texts_renderer, measure ? *measure : texts_renderer, app.game.world.display_w,
                           app.game.world.display_h);
        // Layout between frames measures as the window's does.
        if (measure) w.measurer = measure;
    }
    trace << trace_line(app, audio.started_in(w.frame()), texts_too ? &texts : nullptr) << "\n";
}

}  // namespace

int run_headless(const HeadlessOptions& o, const HeadlessHooks& hooks, std::ostream& out, std::ostream& err,
                 HeadlessSummary* summary_out) {
    if (!check_script(o, err)) return 2;
    std::unique_ptr<rt::Files> files = open_files(o, err);
    if (!files) return 2;
    std::ofstream trace_file;
    std::ostream* trace = nullptr;
    if (!open_trace(o, out, trace_file, trace, err)) return 2;

    HeadlessSummary sum;
    sum.seed = o.has_seed ? o.seed : rt::Random::unpredictable_seed();
    if (sum.seed == 0) sum.seed = 1;

    rt::Assets assets;
    register_assets(assets);
    rt::RecordingAudio audio(assets);
    game::HeadlessPlatform platform;
    App app(assets, audio, *files, platform, run_config(o, sum.seed));
    app.start();
    rt::World& w = app.game.world;

    // A scripted finger plays team 1 through the touch controller, with its
    // own draws so the match's are those of a run without it.
    std::unique_ptr<controllers::Finger> finger;
    if (o.p1_human >= 0) finger = std::make_unique<controllers::HumanFinger>(o.p1_human, sum.seed);
    else if (o.p1_random) finger = std::make_unique<controllers::RandomFinger>(sum.seed);

    ScriptFeeder feeder(o.input_file);
    const Screenshots shots(o.screenshots);
    Tally tally(app.game.state);
    Stop stop(o);
    rt::RecordingRenderer texts_renderer;
    // Made after the app, so it goes before it.
    std::shared_ptr<rt::Renderer> measure_owner = o.trace_texts && hooks.measurer ? hooks.measurer(app) : nullptr;
    rt::Renderer* measure = measure_owner.get();
    if (measure) w.measurer = measure;
    int code = shots.take(app, 0, hooks, err) ? 0 : 2;
    const long cap = o.frames >= 0 ? o.frames : kDefaultFrameCap;
    sum.stopped_by = o.frames >= 0 ? "frames" : "cap";
    for (long i = 0; i < cap && code != 2; ++i) {
        if (!feeder.feed(w, w.frame() + 1, err)) {
            code = 2;
            break;
        }
        if (finger) finger->before_frame(w);
        app.step();
        ++sum.frames;
        tally.after_frame(w, app.game.state, sum);
        if (o.check)
            for (const std::string& v : match::check_invariants(app.game)) {
                ++sum.violations;
                err << "frame " << w.frame() << ": " << v << "\n";
            }
        if (trace) write_trace(app, audio, o.trace_texts, texts_renderer, measure, *trace);
        if (!shots.take(app, w.frame(), hooks, err)) code = 2;
        if (const char* why = stop.after_frame(w, app.game.state)) {
            sum.stopped_by = why;
            break;
        }
    }
    shots.report_missed(w.frame(), err);
    if (trace_file.is_open()) {
        trace_file.flush();
        if (!trace_file) {
            err << "tryline-headless: writing trace file '" << o.trace_file << "' failed\n";
            code = 2;
        }
    }

    sum.scene = w.scene().name;
    sum.state = game::state_name(app.game.state.MatchState);
    sum.p1_score = app.game.state.P1TeamScore;
    sum.p2_score = app.game.state.P2TeamScore;
    sum.failed_saves = files->failed_saves;
    out << summary_json(sum) << "\n";
    if (summary_out) *summary_out = sum;
    if (code == 0 && sum.violations > 0) code = 1;
    return code;
}

// Arguments are checked before help is looked at, so --help beside a bad flag still gives the
// error and code 2.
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

std::vector<TextBox> text_boxes(const rt::RecordingRenderer& frame, rt::Renderer& measure, int display_w,
                                int display_h) {
    const rt::ViewRect& v = frame.last_view;
    const rt::Letterbox fit = rt::fit_view(float(display_w), float(display_h), v.w, v.h);
    std::vector<TextBox> out;
    for (const auto& c : frame.calls) {
        if (c.op != rt::RecordingRenderer::Op::Text) continue;
        const rt::TextDraw& t = c.t;
        const float w = measure.text_width(t.font, t.text) * t.scale;
        const float h = measure.text_height(t.font, t.text) * t.scale;
        float x = t.x, y = t.y;
        if (t.halign == rt::HAlign::Center) x -= w / 2;
        else if (t.halign == rt::HAlign::Right) x -= w;
        if (t.valign == rt::VAlign::Middle) y -= h / 2;
        else if (t.valign == rt::VAlign::Bottom) y -= h;
        out.push_back(
            {t.text, fit.x + (x - v.x) * fit.scale, fit.y + (y - v.y) * fit.scale, w * fit.scale, h * fit.scale});
    }
    return out;
}

}  // namespace app
