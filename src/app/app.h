// app.h - the whole game put together, for the window and the headless tool.
//
// An App owns the asset registry and the Game. The platform (or a test)
// gives it the audio, files and platform services, then calls start() once,
// step() sixty times a second and render() whenever it draws.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/game.h"
#include "runtime/assets.h"
#include "runtime/scene.h"

namespace app {

struct AppConfig {
    uint64_t seed = 0;        // 0: unpredictable
    std::string start_scene;  // "" = the opening scene
    int display_w = 1280, display_h = 720;
    bool desktop = true;
    bool p1_computer = false;  // the computer drives team 1 in rm_Match
    // The executables' start: a run begun in rm_Match plays a quick match,
    // so a demo runs through to its result like one chosen from the menus.
    // Tests that build an App keep the tournament start-up left.
    bool quick_match_in_match = false;
    // Runs after start-up (tables, options, view sizes) and before the first
    // scene is entered: the headless tool sets teams and level here.
    std::function<void(game::Game&)> after_startup;
    // Sees each scene after the game has set it up: a test replaces what
    // one scene places here.
    std::function<void(rt::SceneDef&)> scene_setup;
};

// Puts the game together: the platform, the display size and every scene
// set up as the game plays it. App does this on construction; a test that
// wants the whole game without App's start-up calls it on its own Game.
void assemble_game(game::Game& game, game::Platform& platform, const AppConfig& config);

class App {
public:
    App(rt::Assets& assets, rt::Audio& audio, rt::Files& files, game::Platform& platform, AppConfig config);
    ~App();

    void start();
    void step() { game.world.step(); }
    void render(rt::Renderer& r) { game.world.render(r); }
    // The window lost focus or the app went to the background: a running
    // match opens its pause screen and the sound falls silent.
    void focus_lost();
    // The window is back: the sound returns (the match stays on its pause screen).
    void focus_gained();
    // The window or screen took another size (full screen on or off).
    void display_changed(int w, int h);

    rt::Assets& assets;
    game::Game game;
    AppConfig config;
};

// Registers the procedural art, sounds and fonts into a registry; PNG files
// in art_dir named after an image replace its drawing (art/overrides.h).
void register_assets(rt::Assets& assets, const std::string& art_dir = "",
                     const std::function<void(const std::string&)>& log = {});

}  // namespace app
