// hud_fixture.h - a small game with the overlay on its own, for HUD and result tests.
//
// The scenes carry the real names (rm_Match, rm_Practice, the menus the pause
// screen leads to), but rm_Match places only the overlay and a Counter that
// shows whether the rest of the scene is running; the match rules are not
// needed to test a clock, a pause or a result. The tables hold just what the
// overlay reads: team names (column language) and abbreviations (column 5),
// the records, and a few menu texts.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/art.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/hud.h"
#include "match/state_rules.h"
#include "runtime/audio.h"
#include "runtime/files.h"
#include "runtime/headless.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace hudtest {

// Counts its updates and timer firings; persistent ones stand for the menu controller.
struct Counter : rt::Entity {
    RT_KIND(Counter, rt::Entity)
    int updates = 0, timer_fired = 0;
    void on_create() override { timer[0] = 1; }
    void on_update() override { ++updates; }
    void on_timer(int) override {
        ++timer_fired;
        timer[0] = 1;
    }
};

inline const char* kAbbr[21] = {"ARG", "AUS", "CAN", "ENG", "FIJ", "FRA", "IRL", "ITA", "JPN", "NZL", "SAM",
                                "SCO", "SAF", "TON", "USA", "WAL", "ZIM", "WAR", "LIO", "BAR", "VAS"};

inline void fill_tables(game::GameState& s) {
    s.teams.rows.clear();
    for (int t = 0; t <= 20; ++t) {
        std::string a = kAbbr[t];
        s.teams.rows.push_back({a + " en", a + " fr", a + " it", a + " es", a + " af", a, "0", "0", "0", "0", "0"});
    }
    s.menu_text.rows.assign(143, {});
    for (int r = 0; r < 143; ++r)
        for (int l = 0; l < 5; ++l) s.menu_text.set(r, l, "text" + std::to_string(r) + "/" + std::to_string(l));
    s.language = 0;
}

struct HudGame : ::testing::Test {
    rt::Assets assets;
    std::unique_ptr<rt::RecordingAudio> audio;
    rt::MemoryFiles files;
    std::unique_ptr<game::Game> game;
    game::HeadlessPlatform platform;
    rt::RecordingRenderer renderer;
    Counter* persistent = nullptr;

    void SetUp() override {
        art::register_all(assets);
        audio = std::make_unique<rt::RecordingAudio>(assets);
        files.quiet = true;
        game = std::make_unique<game::Game>(assets, *audio, files, game::GameOptions{7, true});
        game->platform = &platform;
        game::add_scenes(game->world, [](rt::SceneDef& d) {
            d.view.enabled = true;
            d.view.w = 1280;
            d.view.h = 720;
            if (game::find_scene(d.name)->field && d.name != "rm_HowTo")
                d.place = [](rt::World& w) {
                    w.create<match::obj_HUD>(0, 0);
                    w.create<Counter>(0, 0);
                };
        });
        fill_tables(state());
    }

    game::GameState& state() { return game->state; }
    rt::World& world() { return game->world; }
    // The tutorial scene places a Counter, standing in for the lessons.
    void build_tutorial() {
        world().scene_def(world().scene_index_by_name("rm_HowTo")).place = [](rt::World& w) {
            w.create<Counter>(0, 0);
        };
    }
    match::obj_HUD* hud() { return match::hud_of(world()); }
    Counter* counter() {
        for (Counter* c : world().all<Counter>())
            if (!c->persistent) return c;
        return nullptr;
    }

    // Starts a scene by name with a persistent entity already alive, as the
    // menu controller would be.
    void start(const std::string& scene, match::MatchState match_state = match::MatchState::PlayOn) {
        int i = world().scene_index_by_name(scene);
        ASSERT_GE(i, 0) << scene;
        world().scene_def(i).creation_code = [this, match_state](rt::World& w) {
            game->state.MatchState = match_state;
            if (!persistent) {
                persistent = w.create<Counter>(0, 0);
                persistent->persistent = true;
            }
        };
        world().start(i);
    }

    void run(long frames, const rt::InputScript* script = nullptr) { rt::run_frames(world(), frames, script); }
    void step_with(const rt::InputScript& s) { run(1, &s); }
    // View pixels of a scene point, with the view as it stands.
    float vx(double sx) { return float(sx - world().view().x); }
    float vy(double sy) { return float(sy - world().view().y); }

    void draw() { world().render(renderer); }
    int count_sounds(const std::string& name) {
        int n = 0;
        rt::SoundId id = assets.sound(name);
        for (const auto& e : audio->events)
            if (e.id == id && (e.op == rt::RecordingAudio::Op::Play || e.op == rt::RecordingAudio::Op::Loop)) ++n;
        return n;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& c : renderer.calls)
            if (c.op == rt::RecordingRenderer::Op::Text) out.push_back(c.t.text);
        return out;
    }
    const rt::RecordingRenderer::Call* sprite_drawn(const std::string& name) {
        rt::SpriteId id = assets.sprite(name);
        for (const auto& c : renderer.calls)
            if (c.op == rt::RecordingRenderer::Op::Sprite && c.s.sprite == id) return &c;
        return nullptr;
    }
};

}  // namespace hudtest
