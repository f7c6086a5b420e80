// app.cpp - assembling the scenes and starting the game.
//
// Every run opens in rm_Logo, whose menu controller runs the start-up
// (init_global, auto_scaler) in its game start. A run that names another
// scene (the headless tool, tests) then enters it at once, before the first
// frame, as if the game had led there.
#include "app/app.h"
#include "app/match_scene.h"

#include "art/art.h"
#include "art/overrides.h"
#include "game/scenes.h"
#include "game/startup.h"
#include "match/camera.h"
#include "match/hud.h"
#include "match/state_rules.h"
#include "screens/layouts.h"
#include "training/guide.h"
#include "training/trainer.h"

namespace app {

void register_assets(rt::Assets& assets, const std::string& art_dir,
                     const std::function<void(const std::string&)>& log) {
    art::register_all(assets);
    art::register_image_overrides(assets, art_dir, log);
}

void assemble_game(game::Game& g, game::Platform& platform, const AppConfig& cfg) {
    g.platform = &platform;
    g.world.display_w = cfg.display_w;
    g.world.display_h = cfg.display_h;
    game::add_scenes(g.world, [&cfg](rt::SceneDef& def) {
        namespace sc = game::scene;
        if (def.number == sc::kMatch) setup_match_scene(def, {cfg.p1_computer});
        else if (def.number == sc::kPractice) training::setup_practice_scene(def);
        else if (def.number == sc::kHowTo) training::setup_howto_scene(def);
        else screens::setup_menu_scene(def);
        if (cfg.scene_setup) cfg.scene_setup(def);
    });
}

App::App(rt::Assets& a, rt::Audio& audio, rt::Files& files, game::Platform& platform, AppConfig cfg)
    : assets(a), game(a, audio, files, game::GameOptions{cfg.seed, cfg.desktop}), config(cfg) {
    assemble_game(game, platform, config);
}

App::~App() = default;

void App::start() {
    game.world.start(0);
    if (config.quick_match_in_match && config.start_scene == game::scene_name(game::scene::kMatch))
        game.state.Tournament = game::Competition::QuickMatch;
    if (config.after_startup) config.after_startup(game);
    int index = config.start_scene.empty() ? -1 : game.world.scene_index_by_name(config.start_scene);
    if (index > 0) game.world.enter_now(index);
}

void App::display_changed(int w, int h) { game::display_changed(game, w, h); }

void App::focus_lost() {
    rt::World& w = game.world;
    w.input.release_all();
    w.audio.set_suspended(true);
    if (!game::in_scene(w, game::scene::kMatch) && !game::in_scene(w, game::scene::kPractice)) return;
    match::obj_HUD* hud = match::hud_of(w);
    // A match that has ended is already on its way to the result screen.
    if (hud && !hud->suspended && game.state.Paused == 0 && game.state.MatchState != match::MatchState::MatchEnded)
        match::pause_game(*hud);
}

void App::focus_gained() { game.world.audio.set_suspended(false); }

}  // namespace app
