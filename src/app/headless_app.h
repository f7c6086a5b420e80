// headless_app.h - a whole game without a window, for tests and benchmarks.
//
// Owns everything an App needs: the art registry, a recording audio, files
// in memory over the shipped data folder (the real tables, and nothing ever
// reaches a player's saves) and a headless platform. Started on creation.
//
//   app::HeadlessApp h(cfg);
//   h.app->step();
#pragma once
#include <functional>
#include <memory>

#include "app/app.h"
#include "game/data_files.h"
#include "game/platform.h"
#include "runtime/audio.h"
#include "runtime/files.h"

namespace app {

struct HeadlessApp {
    rt::Assets assets;
    rt::RecordingAudio audio{assets};
    rt::MemoryFiles files;
    game::HeadlessPlatform platform;
    std::unique_ptr<App> app;

    // before_start sees the files (and platform) before the game starts:
    // a test leaves a saved file there.
    explicit HeadlessApp(AppConfig cfg, const std::function<void(HeadlessApp&)>& before_start = {}) {
        register_assets(assets);
        files.shipped = game::shipped_files();
        files.quiet = true;
        if (before_start) before_start(*this);
        app = std::make_unique<App>(assets, audio, files, platform, std::move(cfg));
        app->start();
    }
    rt::World& world() { return app->game.world; }
    game::GameState& state() { return app->game.state; }
    void steps(long n) {
        for (long i = 0; i < n; ++i) app->step();
    }
};

}  // namespace app
