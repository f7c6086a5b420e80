#include "platform/sdl/run.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/app.h"
#include "app/parse_numbers.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/desktop_platform.h"
#include "platform/sdl/event_input.h"
#include "platform/sdl/focus.h"
#include "platform/sdl/memory.h"
#include "platform/sdl/owners.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/png.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/warm_up.h"
#include "platform/sdl/window_renderer.h"
#include "platform/sdl/window_size.h"
#include "runtime/draw_list.h"
#include "runtime/frame_pacer.h"
#include "runtime/mixer.h"

namespace sdl {

namespace {

constexpr const char* kUsage =
    "usage: tryline [--scene NAME] [--seed N] [--screenshot-after N FILE.png] [--p1-ai]\n"
    "               [--window WxH] [--frame-log FILE.tsv]\n";

// --- timing ---

double seconds_now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

double display_hz(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// To the tenth of a millisecond where the system allows: a present held
// for its refresh is only as even as this sleep.
void sleep_for(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void sleep_until(double when) { sleep_for(when - seconds_now()); }

// The first thing on screen, shown while a scene's art is painted.
void show_splash(Renderer& renderer, SDL_Renderer* sr, const rt::View& view) {
    renderer.begin_frame(rt::ViewRect{0, 0, view.w, view.h});
    renderer.rect(0, 0, view.w, view.h, 0x1C5226, 1, false);
    rt::TextDraw t;
    t.font = renderer.assets().font("fnt_Noisy");
    t.x = view.w / 2;
    t.y = view.h / 2;
    t.text = "TRYLINE SEVENS";
    t.halign = rt::HAlign::Center;
    t.valign = rt::VAlign::Middle;
    t.scale = 1.6f;
    renderer.text(t);
    renderer.end_frame();
    SDL_RenderPresent(sr);
}

}  // namespace

// Declared in the order they are made; they go in the reverse order, so the
// game goes before the textures, the textures before SDL's renderer, and SDL
// itself last.
struct GameLoop::Parts {
    RunOptions opt;
    int status = 0;
    SdlSession session;
    std::unique_ptr<rt::DiskFiles> files;
    LogRoute log;
    WindowOwner window;
    RendererOwner sdl_renderer;
    std::unique_ptr<rt::Assets> assets;
    std::unique_ptr<rt::Mixer> mixer;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Platform> platform;
    std::unique_ptr<app::App> game;
    std::thread prepare;

    rt::FramePacer pacer;
    rt::DrawList drawn[2];  // the newest logic frame's drawing and the one before
    int newest = 0;
    int warmed_scene = -1;
    bool menus_ahead = false;       // this scene has started painting the menus' art
    bool installing_ahead = false;  // and not all of it is installed yet
    int display_w = 1280, display_h = 720;
    WindowedSize windowed;
    EventInput events;
    Focus focus;
    bool vsync = false, minimised = false, ended = false;
    // Memory given back after a present: a new scene's after its first
    // frame (and logged); when the menus' art starts, what the match let go
    // for it, and once all of it is in, what the painting used.
    enum class Trim { None, AfterWarmUp, AfterPaintingAhead } trim_owed = Trim::None;
    double art_ms = 0;  // what that scene's art cost before its first frame
    // --frame-log: each present's turn start, picture ready, shown, returned
    // (seconds from the first), the resident memory after it, and the work
    // done after it (how long, and which); kept in memory and written at
    // the end.
    enum class After { Nothing, Dropped, Trimmed, Installed };
    struct Present {
        double turn, ready, shown, back, rss;
        int scene;
        double after = 0;
        After did = After::Nothing;
    };
    std::vector<Present> presents;
    double log_origin = -1;
    void write_frame_log() const;

    bool open();
    void make_game();
    void pump_events();
    void logic(int steps);
    void record();
    void warm_if_new_scene();
    void render(float between);
    bool leave();
    After after_present();
    void lose_focus();
    void gain_focus();
    void follow_full_screen();
    void shut_down();
};

bool GameLoop::Parts::open() {
    tune_memory();
    take_prefaulted_blocks();
    // One finger, one pointer: no touch turned into mouse or the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Where the game draws in software, the window shows its pixels itself:
    // handing them to OpenGL first would load a whole software GL (tens of
    // megabytes and a thread per core) to copy a picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start the video: %s\n", SDL_GetError());
        return false;
    }
    session.started = true;
    files = make_files();
    log.route(*files);

    window.reset(open_window(opt.window_w, opt.window_h, opt.window_given));
    if (!window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return false;
    }
    std::string software_gl;
    sdl_renderer.reset(make_window_renderer(window.get(), software_gl));
    if (!sdl_renderer) {
        std::fprintf(stderr, "cannot draw in the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_renderer.get(), &info);
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    const double hz = display_hz(window.get());
    files->log(std::string("renderer: ") + (info.name ? info.name : "?") + (vsync ? " with vsync" : "") + ", " +
               std::to_string(int(hz)) + " Hz" +
               (software_gl.empty() ? "" : " (OpenGL here is " + software_gl + ", a software rasteriser)"));
    // Presents keep to the display's rate whether or not the driver waits.
    pacer.set_display(hz, vsync);
    pacer.set_interpolate(true);
    SDL_GetRendererOutputSize(sdl_renderer.get(), &display_w, &display_h);

    assets = std::make_unique<rt::Assets>();
    // An artist's PNGs in data/art replace the drawn images of the same name.
    app::register_assets(*assets, files->data_dir() + "/art", [this](const std::string& s) { files->log(s); });
    mixer = std::make_unique<rt::Mixer>(*assets);
    audio = std::make_unique<AudioDevice>(*mixer);
    audio->open();
    renderer = std::make_unique<Renderer>(sdl_renderer.get(), *assets, files->data_dir());
    renderer->set_log([this](const std::string& s) { files->log(s); });
    for (rt::DrawList& d : drawn) d.set_measure(renderer.get());
    platform = std::make_unique<Platform>(*files);
    platform->set_renderer(renderer.get());
    // A prompt stops the loop while it is up; its time is not game time.
    platform->after_modal = [this] { pacer.restart(seconds_now()); };

    make_game();
    show_splash(*renderer, sdl_renderer.get(), game->game.world.view());
    warm_if_new_scene();
    return true;
}

void GameLoop::Parts::make_game() {
    game.reset();
    app::AppConfig cfg;
    cfg.seed = opt.seed;
    cfg.start_scene = opt.scene;
    cfg.display_w = display_w;
    cfg.display_h = display_h;
    cfg.desktop = true;
    cfg.p1_computer = opt.p1_ai;
    cfg.quick_match_in_match = true;
    game = std::make_unique<app::App>(*assets, *mixer, *files, *platform, cfg);
    game->start();
    // The frame before the first step is drawn too, as every frame after it.
    drawn[0] = rt::DrawList(renderer.get());
    drawn[1] = rt::DrawList(renderer.get());
    newest = 0;
    warmed_scene = -1;
    record();
}

// Full screen takes the screen's shape as the game's start would; back in
// the window, the window's. A window resized by hand keeps its views and
// shows them letterboxed.
void GameLoop::Parts::follow_full_screen() {
    const bool full = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full && !windowed.restoring) return;
    if (!full) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        if (w == windowed.w && h == windowed.h) windowed.restoring = false;
    }
    SDL_GetRendererOutputSize(sdl_renderer.get(), &display_w, &display_h);
    game->display_changed(display_w, display_h);
}

void GameLoop::Parts::lose_focus() { focus.lose(*game, events, *mixer, pacer, seconds_now()); }

void GameLoop::Parts::gain_focus() { focus.gain(*game, *mixer, pacer, seconds_now()); }

void GameLoop::Parts::pump_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: platform->quit(); break;
            case SDL_APP_WILLENTERBACKGROUND: lose_focus(); break;
            case SDL_APP_DIDENTERFOREGROUND: gain_focus(); break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET: renderer->release_textures(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: lose_focus(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: gain_focus(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        lose_focus();
                        break;
                    case SDL_WINDOWEVENT_RESTORED: minimised = false; break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: pacer.set_display(display_hz(window.get()), vsync); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: follow_full_screen(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11) {
                    if (!e.key.repeat) toggle_fullscreen(window.get(), windowed);
                    break;
                }
                [[fallthrough]];
            default: {
                int ww = 1, wh = 1;
                SDL_GetWindowSize(window.get(), &ww, &wh);
                PointerMap map{float(ww), float(wh), renderer->view().w, renderer->view().h};
                events.handle(e, map, game->game.world.input);
                break;
            }
        }
    }
}

// Each logic frame is drawn once, right after it runs: draw handlers that
// keep state see every frame exactly once, at any display rate.
void GameLoop::Parts::record() {
    rt::World& w = game->game.world;
    newest ^= 1;
    game->render(drawn[newest]);
    // Layout asks the real renderer for text sizes between frames.
    w.measurer = renderer.get();
}

// A new scene brings new art: paint it all at once, on every core.
void GameLoop::Parts::warm_if_new_scene() {
    const int scene = game->game.world.current_scene();
    if (scene == warmed_scene) return;
    const double t0 = seconds_now();
    warm_up(*game, drawn[newest], *renderer);
    warmed_scene = scene;
    menus_ahead = installing_ahead = false;
    const double t1 = seconds_now();
    art_ms = (t1 - t0) * 1e3;
    trim_owed = Trim::AfterWarmUp;
    pacer.restart(t1);
}

// Work that can wait until a picture is up, in the time before the next
// turn: it costs no frame its refresh.
GameLoop::Parts::After GameLoop::Parts::after_present() {
    const double idle = std::clamp(pacer.wait(seconds_now()) - 0.001, 0.0005, 0.004);
    // The textures the game let go first, then the memory, then art to come.
    if (renderer->textures().let_dropped_go(idle)) return After::Dropped;
    if (trim_owed != Trim::None) {
        // The memory the painting used goes back to the system.
        const bool warm_up = trim_owed == Trim::AfterWarmUp;
        trim_owed = Trim::None;
        const double t0 = seconds_now();
        release_free_memory();
        if (!warm_up) return After::Trimmed;
        // What a new scene costs, for anyone chasing a hitch.
        char line[160];
        std::snprintf(line, sizeof line, "%s: art ready in %.1f ms, memory given back in %.1f ms after its first frame",
                      game->game.world.scene().name.c_str(), art_ms, (seconds_now() - t0) * 1e3);
        files->log(line);
        return After::Trimmed;
    }
    if (!installing_ahead) return After::Nothing;
    if (!renderer->textures().install_ahead_some(idle)) {
        installing_ahead = false;
        trim_owed = Trim::AfterPaintingAhead;
    }
    return After::Installed;
}

void GameLoop::Parts::logic(int steps) {
    for (int k = 0; k < steps; ++k) {
        game->step();
        record();
        if (game->game.world.current_scene() != warmed_scene) {
            warm_if_new_scene();
            break;  // the time spent painting is not game time
        }
        if (!menus_ahead && paint_menus_after_match(*game, *renderer, drawn[newest])) {
            menus_ahead = installing_ahead = true;
            trim_owed = Trim::AfterPaintingAhead;  // the kept poses were small blocks of the heap
        }
        if (opt.screenshot_frame >= 0 && game->game.world.frame() >= opt.screenshot_frame) break;
    }
}

void GameLoop::Parts::render(float between) { drawn[newest].play(*renderer, &drawn[newest ^ 1], between); }

// Carries out what the frame asked: a screenshot that ends the run, a quit.
bool GameLoop::Parts::leave() {
    if (opt.screenshot_frame >= 0 && game->game.world.frame() >= opt.screenshot_frame) {
        drawn[newest].play(*renderer);
        if (!save_png(sdl_renderer.get(), opt.screenshot_path)) {
            std::fprintf(stderr, "cannot write %s\n", opt.screenshot_path.c_str());
            status = 1;
        }
        return true;
    }
    return platform->quit_requested();
}

void GameLoop::Parts::write_frame_log() const {
    if (opt.frame_log.empty()) return;
    FILE* f = std::fopen(opt.frame_log.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", opt.frame_log.c_str());
        return;
    }
    std::fprintf(f, "turn\tready\tshown\treturned\tresident_mb\tscene\tafter\tdid\n");
    static const char* const kDid[] = {"-", "dropped", "trimmed", "installed"};
    for (const Present& p : presents)
        std::fprintf(f, "%.6f\t%.6f\t%.6f\t%.6f\t%.1f\t%d\t%.6f\t%s\n", p.turn, p.ready, p.shown, p.back, p.rss,
                     p.scene, p.after, kDid[int(p.did)]);
    std::fclose(f);
}

void GameLoop::Parts::shut_down() {
    write_frame_log();
    game.reset();
    if (audio) audio->close();
    // Music takes seconds to make; stop after the sound being made so
    // closing the window never waits on the rest.
    if (mixer) mixer->cancel_prepare();
    if (prepare.joinable()) prepare.join();
    if (platform) platform->set_renderer(nullptr);
}

GameLoop::GameLoop() : p_(std::make_unique<Parts>()) {}

GameLoop::~GameLoop() { p_->shut_down(); }

std::unique_ptr<GameLoop> GameLoop::start(const RunOptions& options, int& status) {
    std::unique_ptr<GameLoop> loop(new GameLoop());
    loop->p_->opt = options;
    if (!loop->p_->open()) {
        status = 1;
        return nullptr;
    }
    status = 0;
    return loop;
}

bool GameLoop::frame() {
    Parts& p = *p_;
    if (p.ended) return false;
    p.pump_events();
    if (p.platform->quit_requested()) return !(p.ended = true);
    if (p.platform->take_restart()) {
        p.make_game();
        p.events.reset();
        p.warm_if_new_scene();
    }
    if (p.minimised) {
        p.pacer.restart(seconds_now());
        return true;
    }
    const double start = seconds_now();
    const rt::FramePacer::Turn turn = p.pacer.turn(start);
    p.logic(turn.steps);
    if (p.leave()) return !(p.ended = true);
    if (!turn.present) return true;
    p.render(float(turn.alpha));
    const double ready = seconds_now();
    p.pacer.worked(ready - start);
    sleep_until(turn.present_at);
    const double shown = seconds_now();
    SDL_RenderPresent(p.sdl_renderer.get());
    const bool logging = !p.opt.frame_log.empty();
    if (logging) {
        if (p.log_origin < 0) p.log_origin = start;
        const double o = p.log_origin;
        p.presents.push_back(
            {start - o, ready - o, shown - o, seconds_now() - o, resident_mb(), p.game->game.world.current_scene()});
    }
    const double after_start = logging ? seconds_now() : 0;
    const Parts::After did = p.after_present();
    if (logging) {
        p.presents.back().after = seconds_now() - after_start;
        p.presents.back().did = did;
    }
    // Start-up stays quick: the sounds are made once the first frame is up.
    if (!p.prepare.joinable())
        p.prepare = std::thread([m = p.mixer.get()] {
            m->prepare_all();
            release_free_memory();
        });
    return true;
}

double GameLoop::idle_seconds() const {
    if (p_->minimised) return 0.1;
    return p_->pacer.wait(seconds_now());
}

int GameLoop::status() const { return p_->status; }

RunOptions parse_args(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](size_t k) -> const std::string* { return i + k < args.size() ? &args[i + k] : nullptr; };
        long n = 0;
        if (a == "--scene" && value(1)) {
            o.scene = *value(1);
            i += 1;
        } else if (a == "--seed" && value(1) && app::to_u64(*value(1), o.seed)) {
            i += 1;
        } else if (a == "--screenshot-after" && value(2) && app::to_long(*value(1), n) && n >= 0) {
            o.screenshot_frame = n;
            o.screenshot_path = *value(2);
            i += 2;
        } else if (a == "--p1-ai") {
            o.p1_ai = true;
        } else if (a == "--window" && value(1) && app::to_size(*value(1), o.window_w, o.window_h)) {
            o.window_given = true;
            i += 1;
        } else if (a == "--frame-log" && value(1)) {
            o.frame_log = *value(1);
            i += 1;
        } else {
            o.error = "cannot read the argument \"" + a + "\"";
            return o;
        }
    }
    return o;
}

int run(int argc, char** argv) {
    RunOptions opt = parse_args(std::vector<std::string>(argv + 1, argv + argc));
    if (!opt.error.empty()) {
        std::fprintf(stderr, "%s\n%s", opt.error.c_str(), kUsage);
        return 2;
    }
    int status = 0;
    std::unique_ptr<GameLoop> loop = GameLoop::start(opt, status);
    if (!loop) return status;
    while (loop->frame()) sleep_for(loop->idle_seconds());
    return loop->status();
}

}  // namespace sdl
