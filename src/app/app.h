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

namespace app {

struct AppConfig {
    uint64_t seed = 0;                 // 0: unpredictable
    std::string start_scene;           // "" = the opening scene
    int display_w = 1280, display_h = 720;
    bool desktop = true;
    bool p1_computer = false;          // the computer drives team 1 in rm_Match
    // Runs after start-up (tables, options, view sizes) and before the first
    // scene is entered: the headless tool sets teams and level here.
    std::function<void(game::Game&)> after_startup;
    // Shows obj_Placeholder in the opening scene, which a start without a
    // named scene then enters (a look at the fonts and renderer).
    bool placeholder = false;
};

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

    rt::Assets& assets;
    game::Game game;
    AppConfig config;
};

// Registers the procedural art, sounds and fonts into a registry; PNG files
// in art_dir named after an image replace its drawing (art/overrides.h).
void register_assets(rt::Assets& assets, const std::string& art_dir = "",
                     const std::function<void(const std::string&)>& log = {});

}  // namespace app
