// web_main.cpp - the game as a web page.
//
// The same App, renderer, mixer and input as the desktop, and the same
// frame: each animation frame pumps SDL's events, runs the 60 Hz logic
// frames rt::FramePacer asks for, each drawn once into an rt::DrawList, and
// shows the newest placed between the last two, as sdl::GameLoop does.
//
// A page has no threads unless its host sends cross-origin isolation
// headers, so what the desktop does on worker threads is spread over frames
// here: a scene's art is painted a slice at a time before its first frame
// (the page's loading bar shows the share done). At the page's start only
// what the first frame draws comes before it; the rest of the opening
// scene's art (the menus', behind the opening splash) follows a few
// milliseconds a frame, and what is left of it when the splash ends is
// painted by the next scene's warm-up. The short sounds are
// synthesised a few per frame afterwards (or when first played), and a long
// one (music, a crowd) in the frame after a play asks for it. Saves go to
// the preference folder, which the page mounts on the browser's storage
// before main runs and writes back after every save.
//
// Drawing starts at the screen's pixel ratio and steps down when the browser
// cannot fill that many pixels in time (rt::PixelRatioGovernor); the page
// reads the ratio through library.js.
//
// Page arguments (from the address, see index.html):
//   --scene NAME   start in that scene      --seed N   fixed random seed
//   --p1-ai        the computer plays both sides of rm_Match
//   --full-ratio   keep the screen's pixel ratio however late the frames
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/headless_trace.h"
#include "app/input_script.h"
#include "app/parse_numbers.h"
#include "art/fingerprint.h"
#include "game/saves.h"
#include "game/scenes.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/desktop_platform.h"
#include "platform/sdl/event_input.h"
#include "platform/sdl/focus.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/pointer_map.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/warm_up.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_files.h"
#include "platform/web/web_platform.h"
#include "runtime/draw_list.h"
#include "runtime/frame_pacer.h"
#include "runtime/mixer.h"
#include "runtime/pixel_ratio.h"
#include "screens/menu.h"

namespace {

struct PageOptions {
    std::string scene;
    uint64_t seed = 0;
    bool p1_ai = false;
    bool full_ratio = false;
};

PageOptions parse_page_args(int argc, char** argv) {
    PageOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc) o.scene = argv[++i];
        else if (a == "--seed" && i + 1 < argc)
            app::to_u64(argv[++i], o.seed);  // a seed that is no number leaves it unset
        else if (a == "--p1-ai") o.p1_ai = true;
        else if (a == "--full-ratio") o.full_ratio = true;
    }
    return o;
}

// How long one animation frame may spend painting art or making sounds;
// drawing and the logic take the rest of a 60 Hz frame.
constexpr double kPaintBudgetMs = 40;
// Before the first frame nothing plays yet, and each animation frame given
// back to the browser only to move the loading bar costs the wait for the
// next one: longer slices there.
constexpr double kFirstPaintBudgetMs = 120;
constexpr double kSoundBudgetMs = 6;
constexpr double kLaterArtBudgetMs = 4;
constexpr size_t kFrameLog = 20000;

class Page {
public:
    Page(SDL_Window* window, SDL_Renderer* sr, PageOptions opt)
        : window_(window),
          sr_(sr),
          opt_(std::move(opt)),
          files_(web::make_files()),
          mixer_(assets_),
          audio_(mixer_, assets_),
          device_(mixer_),
          renderer_(sr, assets_, files_->data_dir()),
          platform_(*files_),
          ratio_(emscripten_get_device_pixel_ratio(), opt_.full_ratio) {
        mixer_.make_long_sounds_on_caller();  // no worker thread to make them on
        pacer_.set_display(60, true);         // one turn an animation frame
        pacer_.set_interpolate(true);
        for (rt::DrawList& d : drawn_) d.set_measure(&renderer_);
        app::register_assets(assets_, "", [this](const std::string& s) { files_->log(s); });
        renderer_.set_log([this](const std::string& s) { files_->log(s); });
        platform_.set_renderer(&renderer_);
        device_.open();
        // Told at once, not at the next animation frame: a hidden page gets none,
        // and its sound would play on until the player came back.
        emscripten_set_visibilitychange_callback(this, false, &Page::on_visibility);
        start_game();
    }

    void frame();
    std::string state() { return game_ ? app::trace_line(*game_, audio_.started_in(game_->game.world.frame())) : "{}"; }
    std::string frame_times() const;
    std::string tap_point(const std::string& text);
    double pixel_ratio() const { return ratio_.ratio(); }
    // Art the page has still to paint, before its next frame or after it.
    size_t art_waiting() const { return pending_.size() - painted_ + later_.size() - painted_later_; }
    void request_quit() { platform_.quit(); }
    game::Game* game() { return game_ ? &game_->game : nullptr; }
    rt::DiskFiles& files() { return *files_; }
    rt::Assets& assets() { return assets_; }

private:
    void start_game();
    void record();
    void begin_painting(bool at_start);
    void paint_pending(double budget_ms);
    void paint_later(double since, double budget_ms);
    void lose_focus();
    void gain_focus();
    void handle(const SDL_Event& e);
    void judge_ratio(double now, double interval, double work);
    void follow_display();
    void put_away();
    void tell_scene();
    static EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
        auto* page = static_cast<Page*>(user);
        page->hidden_ = e->hidden;
        page->put_away();
        return 0;
    }

    SDL_Window* window_;
    SDL_Renderer* sr_;
    PageOptions opt_;
    std::unique_ptr<rt::DiskFiles> files_;
    rt::Assets assets_;
    rt::Mixer mixer_;
    web::TracedAudio audio_;
    sdl::AudioDevice device_;
    sdl::Renderer renderer_;
    web::WebPlatform platform_;
    std::unique_ptr<app::App> game_;
    sdl::EventInput events_;
    rt::FramePacer pacer_;
    rt::DrawList drawn_[2];  // the newest logic frame's drawing and the one before
    int newest_ = 0;
    sdl::Focus focus_;
    bool hidden_ = false, upright_ = false;  // the page hidden; the turn-your-device hint up
    bool first_drawn_ = false;
    int warmed_scene_ = -1;
    std::vector<sdl::TextureCache::WarmItem> pending_;  // painted before the scene's next frame
    size_t painted_ = 0;
    std::vector<sdl::TextureCache::WarmItem> later_;  // the start's rest, painted after its first frame
    size_t painted_later_ = 0;
    rt::SoundId next_sound_ = 0;
    double prev_frame_ = 0;
    rt::PixelRatioGovernor ratio_;
    std::vector<float> intervals_, work_;
};

double now_s() { return emscripten_get_now() / 1000.0; }

// A frame draws one image many times (the field's lines): each is listed
// once, so a share of the list is a share of the painting.
void drop_repeats(std::vector<sdl::TextureCache::WarmItem>& items) {
    std::vector<sdl::TextureCache::WarmItem> kept;
    for (const sdl::TextureCache::WarmItem& it : items) {
        bool seen = false;
        for (const sdl::TextureCache::WarmItem& k : kept)
            seen |= k.background == it.background && k.id == it.id && k.silhouette == it.silhouette &&
                    k.mirrored == it.mirrored;
        if (!seen) kept.push_back(it);
    }
    items = std::move(kept);
}

// The end of a step of the page's start, for the bench (index.html keeps them).
void mark(const char* step) {
    EM_ASM(
        {
            if (Module.trylineMark) Module.trylineMark(UTF8ToString($0));
        },
        step);
}

void Page::start_game() {
    game_.reset();
    app::AppConfig cfg;
    cfg.seed = opt_.seed;
    cfg.start_scene = opt_.scene;
    // The game is sized for the screen held sideways, even when the page
    // opens upright behind its turn-your-device hint.
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sr_, &w, &h);
    cfg.display_w = std::max(w, h);
    cfg.display_h = std::min(w, h);
    cfg.desktop = true;
    cfg.p1_computer = opt_.p1_ai;
    cfg.quick_match_in_match = true;
    game_ = std::make_unique<app::App>(assets_, audio_, *files_, platform_, cfg);
    game_->start();
    drawn_[0] = rt::DrawList(&renderer_);
    drawn_[1] = rt::DrawList(&renderer_);
    newest_ = 0;
    record();
    warmed_scene_ = game_->game.world.current_scene();
    tell_scene();
    begin_painting(true);
    events_.reset();
}

// Each logic frame is drawn once, right after it runs, as on the desktop.
void Page::record() {
    newest_ ^= 1;
    game_->render(drawn_[newest_]);
    game_->game.world.measurer = &renderer_;
}

// What the newest frame draws is painted over the next frames, before it
// is shown. A new scene's list has all a menu scene may show; at the start
// that waits until after the first frame (paint_later), which shows only the
// opening splash. A page opened into a match paints no menus' art at all: the
// match lets its textures go at its end, and the menu scene after it paints
// what it shows.
void Page::begin_painting(bool at_start) {
    pending_ = sdl::warm_items(*game_, drawn_[newest_], renderer_);
    later_.clear();
    if (at_start) {
        const size_t own = sdl::drawn_items(drawn_[newest_]).size();  // listed first
        later_.assign(pending_.begin() + std::ptrdiff_t(own), pending_.end());
        pending_.resize(own);
    }
    drop_repeats(pending_);
    drop_repeats(later_);
    painted_ = painted_later_ = 0;
}

void Page::paint_pending(double budget_ms) {
    double until = emscripten_get_now() + budget_ms;
    // Behind the loading bar a quarter of the list at most: the bar moves on
    // the quickest machine too.
    const size_t stop = first_drawn_ ? pending_.size()
                                     : std::min(pending_.size(), painted_ + (pending_.size() + 3) / 4);
    while (painted_ < stop && emscripten_get_now() < until) renderer_.textures().make({pending_[painted_++]});
    if (!first_drawn_)
        EM_ASM(
            {
                if (Module.trylineArt) Module.trylineArt($0, $1);
            },
            int(painted_), int(pending_.size()));
    if (painted_ < pending_.size()) return;
    // All made: this lets go of large atlases the scene does not draw.
    renderer_.textures().warm(pending_);
    renderer_.prepare_backgrounds(drawn_[newest_].view(), pending_);
    pending_.clear();
    painted_ = 0;
    pacer_.restart(now_s());
    ratio_.settle(emscripten_get_now());
}

// At least one item a frame (each is painted whole), more while the frame
// that began at `since` has time; the backgrounds at the view's scale once
// all are made.
void Page::paint_later(double since, double budget_ms) {
    do renderer_.textures().make({later_[painted_later_++]});
    while (painted_later_ < later_.size() && emscripten_get_now() - since < budget_ms);
    if (painted_later_ < later_.size()) return;
    renderer_.prepare_backgrounds(drawn_[newest_].view(), later_);
    later_.clear();
    painted_later_ = 0;
}

void Page::lose_focus() { focus_.lose(*game_, events_, mixer_, pacer_, now_s()); }

// Hidden, or held upright behind the hint, the game is put away: a running
// match pauses and the sound stops. Turned back, the sound returns and the
// match stays on its pause screen, as after the page was hidden.
void Page::put_away() {
    if (hidden_ || upright_) lose_focus();
    else gain_focus();
}

// The page keeps the screen awake while a match is played.
// The page keeps the screen awake while a scene on the field is played.
void Page::tell_scene() {
    const game::SceneInfo* info = game::find_scene(game_->game.world.scene().name);
    EM_ASM(
        {
            if (Module.trylineScene) Module.trylineScene($0 != 0);
        },
        info && info->field ? 1 : 0);
}

// Full screen on or off, the address bar gone, the phone turned: the views
// take the canvas's shape as at start, held sideways.
void Page::follow_display() {
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(sr_, &w, &h);
    game_->display_changed(std::max(w, h), std::min(w, h));
}

void Page::gain_focus() { focus_.gain(*game_, mixer_, pacer_, now_s()); }

void Page::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: break;  // closing the tab ends the page, not the game's loop
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: renderer_.release_textures(); break;
        case SDL_WINDOWEVENT:
            // Only the page hidden (on_visibility) is the desktop's focus loss: a
            // click outside the page keeps the game going, as it is still seen.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) follow_display();
            break;
        default: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            sdl::PointerMap map{float(ww), float(wh), renderer_.view().w, renderer_.view().h};
            events_.handle(e, map, game_->game.world.input);
            break;
        }
    }
}

void Page::frame() {
    double now = emscripten_get_now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    const bool upright = EM_ASM_INT({ return Module.trylineUpright ? Module.trylineUpright() : 0; }) != 0;
    if (upright != upright_) {
        upright_ = upright;
        put_away();
    }
    if (platform_.take_restart()) {
        // Leaving the game: it starts again from its opening scene, whatever
        // the address asked for at first.
        opt_.scene.clear();
        start_game();
    }
    if (!pending_.empty()) {
        paint_pending(first_drawn_ ? kPaintBudgetMs : kFirstPaintBudgetMs);
        if (!pending_.empty()) return;
    }

    const rt::FramePacer::Turn turn = pacer_.turn(now_s());
    for (int k = 0; k < turn.steps; ++k) {
        game_->step();
        record();
        // A match begun behind the hint (or a scene that starts one) pauses at once.
        if (focus_.away) game_->focus_lost();
        // A new scene brings new art: its first frame waits until it is painted.
        if (game_->game.world.current_scene() != warmed_scene_) {
            warmed_scene_ = game_->game.world.current_scene();
            tell_scene();
            begin_painting(false);
            paint_pending(kPaintBudgetMs);
            if (!pending_.empty()) return;
            break;
        }
    }
    if (!turn.present && first_drawn_) return;
    drawn_[newest_].play(renderer_, &drawn_[newest_ ^ 1], float(turn.alpha));
    SDL_RenderPresent(sr_);
    // What the game's texture flush let go, a few milliseconds a frame.
    renderer_.textures().let_dropped_go(0.004);
    if (!first_drawn_) {
        first_drawn_ = true;
        EM_ASM(
            {
                if (Module.trylineFirstFrame) Module.trylineFirstFrame($0);
            },
            int(art_waiting()));
    }

    // After the first frame: a long sound (music, crowd) a play waits for,
    // else the rest of the start's art, else a few short sounds while time is left.
    double end = emscripten_get_now();
    if (!mixer_.make_waiting_long_sound()) {
        if (!later_.empty()) paint_later(now, kLaterArtBudgetMs);
        else
            while (next_sound_ < assets_.sound_count() && emscripten_get_now() - now < kSoundBudgetMs)
                mixer_.prepare(next_sound_++);
    }

    if (prev_frame_ > 0) {
        if (intervals_.size() < kFrameLog) {
            intervals_.push_back(float(now - prev_frame_));
            work_.push_back(float(end - now));
        }
        judge_ratio(now, now - prev_frame_, end - now);
    }
    prev_frame_ = now;
}

void Page::judge_ratio(double now, double interval, double work) {
    if (!ratio_.frame(now, interval, work)) return;
    char line[96];
    std::snprintf(line, sizeof line, "drawing at %.2g pixels a point: the browser missed refreshes", ratio_.ratio());
    files_->log(line);
    // SDL sizes the canvas again on a resize; outside this frame, which is SDL's too.
    EM_ASM(
        {
            Module.trylinePixelRatioCap = $0;
            setTimeout(
                function() { window.dispatchEvent(new Event('resize')); }, 0);
        },
        ratio_.ratio());
}

std::string Page::frame_times() const {
    auto list = [](const std::vector<float>& v) {
        std::string o = "[";
        char buf[32];
        for (size_t i = 0; i < v.size(); ++i) {
            std::snprintf(buf, sizeof buf, "%s%.2f", i ? "," : "", double(v[i]));
            o += buf;
        }
        return o + "]";
    };
    return "{\"interval\":" + list(intervals_) + ",\"work\":" + list(work_) + "}";
}

// Where a tap on the menu item showing `text` lands, in the page's CSS
// pixels: tests touch menu items where a player would.
std::string Page::tap_point(const std::string& text) {
    if (!game_) return "null";
    rt::World& w = game_->game.world;
    rt::Entity* item = app::find_tap_item(w, text);
    if (!item) return "null";
    rt::InputEvent ev = app::tap_event(w, *item, rt::InputEvent::Type::Press);
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    sdl::Letterbox box = sdl::fit_view(float(ww), float(wh), renderer_.view().w, renderer_.view().h);
    char buf[64];
    std::snprintf(buf, sizeof buf, "{\"x\":%.1f,\"y\":%.1f}", double(box.x + ev.x * box.scale),
                  double(box.y + ev.y * box.scale));
    return buf;
}

Page* g_page = nullptr;  // the one page, for the browser's callbacks

void animation_frame() { g_page->frame(); }

}  // namespace

extern "C" {

void tryline_keep_sdl_helpers();  // library.js

// window.trylineState(): the same JSON as a line of the headless tool's trace.
EMSCRIPTEN_KEEPALIVE const char* tryline_state() {
    static std::string s;
    s = g_page ? g_page->state() : "{}";
    return s.c_str();
}

// Pixels a point the page draws at now.
EMSCRIPTEN_KEEPALIVE double tryline_pixel_ratio() { return g_page ? g_page->pixel_ratio() : 1; }

// Art items the page has still to paint (what the splash paints behind it).
EMSCRIPTEN_KEEPALIVE int tryline_art_waiting() { return g_page ? int(g_page->art_waiting()) : -1; }

// Time between animation frames and time spent in each, in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* tryline_frame_times() {
    static std::string s;
    s = g_page ? g_page->frame_times() : "{}";
    return s.c_str();
}

// Where to touch the menu item showing `text` (JSON {x, y}, or null).
EMSCRIPTEN_KEEPALIVE const char* tryline_tap_point(const char* text) {
    static std::string s;
    s = g_page && text ? g_page->tap_point(text) : "null";
    return s.c_str();
}

// What the options' quit entry asks of the platform.
EMSCRIPTEN_KEEPALIVE void tryline_request_quit() {
    if (g_page) g_page->request_quit();
}

// What the language choice does: set the language and save the options.
// The page's tests use it to check that a save outlives a reload.
EMSCRIPTEN_KEEPALIVE int tryline_save_language(int language) {
    game::Game* g = g_page ? g_page->game() : nullptr;
    if (!g) return 0;
    g->state.language = language;
    return game::save_options(*g) ? 1 : 0;
}

// A fingerprint of the sprite or background `name` as this page paints it
// (art/fingerprint.h): the tests hold it against the desktop's.
EMSCRIPTEN_KEEPALIVE const char* tryline_art_fingerprint(const char* name, int x, int y, int w, int h, int cols,
                                                         int rows) {
    static std::string s;
    rt::Image img;
    s = g_page && name && art::paint_named(g_page->assets(), name, img) ? art::fingerprint(img, x, y, w, h, cols, rows)
                                                                        : "null";
    return s.c_str();
}

// The language start-up read from the options.
EMSCRIPTEN_KEEPALIVE int tryline_language() {
    game::Game* g = g_page ? g_page->game() : nullptr;
    return g ? g->state.language : -1;
}

// The browser storage refused a write back: a failed save like any other,
// logged and told to the player. The game's copy in memory stands.
EMSCRIPTEN_KEEPALIVE void tryline_storage_failed(const char* why) {
    if (!g_page) return;
    const std::string reason = why ? why : "";
    g_page->files().log("saving to the browser storage failed: " + reason);
    g_page->files().failed_saves.push_back("browser storage: " + reason);
    g_page->files().flush_log();
}

}  // extern "C"

int main(int argc, char** argv) {
    tryline_keep_sdl_helpers();
    PageOptions opt = parse_page_args(argc, argv);
    // One finger, one pointer: no touch turned into mouse or the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keys reach the game without the page scrolling; the browser keeps its own shortcuts.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start the video: %s\n", SDL_GetError());
        return 1;
    }
    int css_w = EM_ASM_INT({ return window.innerWidth; });
    int css_h = EM_ASM_INT({ return window.innerHeight; });
    // The canvas takes its size from the page's style; high density drawn at full resolution.
    SDL_Window* window = SDL_CreateWindow("Tryline Sevens", 0, 0, std::max(1, css_w), std::max(1, css_h),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* sr = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sr) {
        EM_ASM(
            {
                if (Module.trylineFailed) Module.trylineFailed(UTF8ToString($0));
            },
            SDL_GetError());
        return 1;
    }
    mark("window");
    g_page = new Page(window, sr, opt);
    mark("game");
    emscripten_set_main_loop(animation_frame, 0, 0);
    return 0;
}
