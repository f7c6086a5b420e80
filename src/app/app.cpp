// app.cpp - assembling the scenes and starting the game.
//
// Until the title and menus exist, start-up (init_global, auto_scaler) runs
// here instead of in the menu controller's game-start handler, and a start
// without a named scene goes straight into a quick match.
#include "app/app.h"
#include "app/placeholder.h"
#include "app/stand_in.h"

#include "art/art.h"
#include "art/overrides.h"
#include "game/scenes.h"
#include "game/startup.h"
#include "match/camera.h"
#include "match/hud.h"
#include "match/match_scene.h"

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
        if (def.name == "rm_Match") match::setup_match_scene(def, {cfg.p1_computer});
        if (cfg.scene_setup) cfg.scene_setup(def);
    });
    if (cfg.placeholder) add_placeholder(g.world, 0);
    add_stand_ins(g.world);
}

App::App(rt::Assets& a, rt::Audio& audio, rt::Files& files, game::Platform& platform, AppConfig cfg)
    : assets(a), game(a, audio, files, game::GameOptions{cfg.seed, cfg.desktop}), config(cfg) {
    assemble_game(game, platform, config);
}

App::~App() = default;

void App::start() {
    game::init_global(game);
    game::FollowKinds follow;
    follow.camera = &match::obj_Camera::static_kind();
    game::auto_scaler(game, follow);

    std::string name = config.start_scene;
    if (name.empty() && config.placeholder) name = game.world.scene_def(0).name;
    if (name.empty()) {
        name = "rm_Match";
        game.state.Tournament = "QuickMatch";
    }
    if (config.after_startup) config.after_startup(game);
    int index = game.world.scene_index_by_name(name);
    game.world.start(index < 0 ? 0 : index);
}

void App::focus_lost() {
    rt::World& w = game.world;
    w.input.release_all();
    w.audio.set_suspended(true);
    if (w.current_scene() < 0) return;
    const std::string& scene = w.scene().name;
    if (scene != "rm_Match" && scene != "rm_Practice") return;
    match::obj_HUD* hud = match::hud_of(w);
    // A match that has ended is already on its way to the result screen.
    if (hud && !hud->suspended && game.state.Paused == 0 && game.state.MatchState != "MatchEnded")
        match::pause_game(*hud);
}

void App::focus_gained() { game.world.audio.set_suspended(false); }

}  // namespace app
