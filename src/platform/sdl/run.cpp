#include "platform/sdl/run.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/app.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/input.h"
#include "platform/sdl/paths.h"
#include "platform/sdl/platform.h"
#include "platform/sdl/png.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/warm_up.h"
#include "runtime/fixed_step.h"
#include "runtime/mixer.h"

namespace sdl {

namespace {

bool parse_number(const std::string& s, long long lo, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo) return false;
    out = v;
    return true;
}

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

constexpr const char* kUsage =
    "usage: tryline [--scene NAME] [--seed N] [--screenshot-after N FILE.png] [--placeholder]\n";

}  // namespace

RunOptions parse_args(const std::vector<std::string>& args) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](size_t k) -> const std::string* { return i + k < args.size() ? &args[i + k] : nullptr; };
        long long n = 0;
        if (a == "--scene" && value(1)) {
            o.scene = *value(1);
            i += 1;
        } else if (a == "--seed" && value(1) && parse_number(*value(1), 0, n)) {
            o.seed = uint64_t(n);
            i += 1;
        } else if (a == "--screenshot-after" && value(2) && parse_number(*value(1), 0, n)) {
            o.screenshot_frame = long(n);
            o.screenshot_path = *value(2);
            i += 2;
        } else if (a == "--placeholder") {
            o.placeholder = true;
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

    // One finger, one pointer: no touch turned into mouse or the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start the video: %s\n", SDL_GetError());
        return 1;
    }
    std::unique_ptr<rt::DiskFiles> files = make_files();
    SDL_LogOutputFunction old_log = nullptr;
    void* old_log_data = nullptr;
    SDL_LogGetOutputFunction(&old_log, &old_log_data);
    route_sdl_log(*files);

    SDL_Window* window = SDL_CreateWindow("Tryline Sevens", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* sr = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sr) sr = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sr) {
        std::fprintf(stderr, "cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sr, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    files->log(std::string("renderer: ") + (info.name ? info.name : "?") + (vsync ? " with vsync" : ""));
    int display_w = 1280, display_h = 720;
    SDL_GetRendererOutputSize(sr, &display_w, &display_h);

    int status = 0;
    {
        rt::Assets assets;
        // An artist's PNGs in data/art replace the drawn images of the same name.
        app::register_assets(assets, files->data_dir() + "/art", [&](const std::string& s) { files->log(s); });
        rt::Mixer mixer(assets);
        AudioDevice audio(mixer);
        audio.open();
        Renderer renderer(sr, assets, files->data_dir());
        renderer.set_log([&](const std::string& s) { files->log(s); });
        Platform platform(*files);
        platform.set_renderer(&renderer);

        rt::FixedStep step(60);
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = double(SDL_GetPerformanceFrequency());
        // A prompt stops the loop while it is up; its time is not game time.
        platform.after_modal = [&] {
            step.reset();
            last = SDL_GetPerformanceCounter();
        };

        auto make_app = [&] {
            app::AppConfig cfg;
            cfg.seed = opt.seed;
            cfg.start_scene = opt.scene;
            cfg.display_w = display_w;
            cfg.display_h = display_h;
            cfg.desktop = true;
            cfg.placeholder = opt.placeholder;
            auto a = std::make_unique<app::App>(assets, mixer, *files, platform, cfg);
            a->start();
            return a;
        };
        std::unique_ptr<app::App> game = make_app();
        show_splash(renderer, sr, game->game.world.view());
        warm_up(*game, renderer);
        int warmed_scene = game->game.world.current_scene();

        EventInput events;
        bool away = false, minimised = false;
        auto lose_focus = [&] {
            if (away) return;
            away = true;
            game->focus_lost();
            events.reset();
            mixer.set_suspended(true);
            step.reset();
        };
        auto gain_focus = [&] {
            if (!away) return;
            away = false;
            game->focus_gained();
            mixer.set_suspended(false);
            step.reset();
            last = SDL_GetPerformanceCounter();
        };

        std::thread prepare;
        while (!platform.quit_requested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                switch (e.type) {
                    case SDL_QUIT: platform.quit(); break;
                    case SDL_APP_WILLENTERBACKGROUND: lose_focus(); break;
                    case SDL_APP_DIDENTERFOREGROUND: gain_focus(); break;
                    case SDL_RENDER_TARGETS_RESET:
                    case SDL_RENDER_DEVICE_RESET: renderer.release_textures(); break;
                    case SDL_WINDOWEVENT:
                        switch (e.window.event) {
                            case SDL_WINDOWEVENT_FOCUS_LOST: lose_focus(); break;
                            case SDL_WINDOWEVENT_FOCUS_GAINED: gain_focus(); break;
                            case SDL_WINDOWEVENT_MINIMIZED: minimised = true; lose_focus(); break;
                            case SDL_WINDOWEVENT_RESTORED: minimised = false; break;
                            default: break;
                        }
                        break;
                    case SDL_KEYDOWN:
                        if (e.key.keysym.sym == SDLK_F11) {
                            if (!e.key.repeat) {
                                bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                            }
                            break;
                        }
                        [[fallthrough]];
                    default: {
                        int ww = 1, wh = 1;
                        SDL_GetWindowSize(window, &ww, &wh);
                        PointerMap map{float(ww), float(wh), renderer.view().w, renderer.view().h};
                        events.handle(e, map, game->game.world.input);
                        break;
                    }
                }
            }
            if (platform.quit_requested()) break;
            if (platform.take_restart()) {
                game.reset();
                game = make_app();
                warm_up(*game, renderer);
                events.reset();
                step.reset();
                last = SDL_GetPerformanceCounter();
            }
            if (minimised) {
                SDL_WaitEventTimeout(nullptr, 100);
                last = SDL_GetPerformanceCounter();
                continue;
            }

            Uint64 now = SDL_GetPerformanceCounter();
            int n = step.steps(double(now - last) / ticks);
            last = now;
            for (int k = 0; k < n; ++k) game->step();
            // A new scene brings new art: paint it all at once, on every core.
            if (game->game.world.current_scene() != warmed_scene) {
                warm_up(*game, renderer);
                warmed_scene = game->game.world.current_scene();
                step.reset();
                last = SDL_GetPerformanceCounter();
            }

            game->render(renderer);
            renderer.end_frame();
            if (opt.screenshot_frame >= 0 && game->game.world.frame() >= opt.screenshot_frame) {
                if (!save_png(sr, opt.screenshot_path)) {
                    std::fprintf(stderr, "cannot write %s\n", opt.screenshot_path.c_str());
                    status = 1;
                }
                break;
            }
            SDL_RenderPresent(sr);
            // Start-up stays quick: the sounds are made once the first frame is up.
            if (!prepare.joinable())
                prepare = std::thread([&mixer] { mixer.prepare_all(); });
            if (!vsync) {
                double spent = double(SDL_GetPerformanceCounter() - now) / ticks;
                double rest = step.step_seconds() - spent;
                if (rest > 0.002) SDL_Delay(Uint32(rest * 1000.0));
            }
        }
        game.reset();
        audio.close();
        // Music takes seconds to make; stop after the sound being made so
        // closing the window never waits on the rest.
        mixer.cancel_prepare();
        if (prepare.joinable()) prepare.join();
        platform.set_renderer(nullptr);
    }
    // The renderer's textures are gone with it; only now may SDL's renderer go.
    SDL_DestroyRenderer(sr);
    SDL_DestroyWindow(window);
    SDL_LogSetOutputFunction(old_log, old_log_data);
    SDL_Quit();
    return status;
}

}  // namespace sdl
