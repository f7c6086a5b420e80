#include "app/app.h"

#include "art/art.h"
#include "game/scenes.h"

namespace app {

void register_assets(rt::Assets& assets) { art::register_all(assets); }

App::App(rt::Assets& a, rt::Audio& audio, rt::Files& files, game::Platform& platform, AppConfig cfg)
    : assets(a), game(a, audio, files, game::GameOptions{cfg.seed, cfg.desktop}), config(cfg) {
    game.platform = &platform;
    game.world.display_w = cfg.display_w;
    game.world.display_h = cfg.display_h;
    for (const game::SceneInfo& info : game::kScenes) {
        rt::SceneDef def;
        def.number = info.number;
        def.name = info.name;
        def.width = info.field ? game::kFieldWidth : 1280;
        def.height = info.field ? game::kFieldHeight : 800;
        game.world.add_scene(def);
    }
}

App::~App() = default;

void App::start() {
    int index = config.start_scene.empty() ? 0 : game.world.scene_index_by_name(config.start_scene);
    game.world.start(index < 0 ? 0 : index);
}

void App::focus_lost() { game.world.input.release_all(); }

}  // namespace app
