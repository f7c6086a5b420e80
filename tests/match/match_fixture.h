// match_fixture.h - a whole match, headless, for the match-folder tests.
//
// Builds a fresh game through app::App, as the game itself starts (every
// scene, init_global on the shipped tables held in memory, auto_scaler with
// the camera followed), and enters rm_Match. Nothing touches the disk
// after construction: writes land in MemoryFiles::written.
//
//   MatchFixture f;                       // or derive your test from it
//   f.start();                            // rm_Match with its controllers
//   f.start({.controllers = false});      // ball, overlay, field, players only
//   f.step(90);                           // ninety frames
//   f.step_until([&] { return f.state().MatchState == match::MatchState::PlayOn; }, 600);
//   auto* p = f.player(1, 3);             // team 1, position 3
//   f.give_ball(*p);                      // he holds it in open play
//   f.release(Action::PassUp);            // the ball runs P1Action = PassUp
//
// With check_invariants_every_frame set, every step runs
// match::check_invariants and keeps the first failures in `broken`.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "art/art.h"
#include "game/data_files.h"
#include "game/game.h"
#include "game/scenes.h"
#include "game/startup.h"
#include "match/ball.h"
#include "match/camera.h"
#include "match/field.h"
#include "match/hud.h"
#include "match/invariants.h"
#include "match/state_rules.h"
#include "players/rugby_player.h"
#include "runtime/headless.h"
#include "runtime/renderer.h"
#include "runtime/world.h"

namespace match_test {

using game::Action;

struct MatchOptions {
    uint64_t seed = 7;
    bool controllers = true;  // the scene's touch controller and computer opponent
    bool hud = true;          // the overlay (clock, siren)
    int p1_team = 0;
    int p2_team = 1;
    bool p1_computer = false;  // with controllers: the computer plays team 1 too
    int goal = 0;              // 0: as the ball draws it; else forced after the start
    std::string scene = "rm_Match";
};

// The shipped data files, read once from the data folder into memory.
inline const std::map<std::string, std::string>& shipped_data() {
    static const std::map<std::string, std::string> files = game::shipped_files();
    return files;
}

class MatchFixture {
public:
    rt::Assets assets;
    rt::MemoryFiles files;
    rt::RecordingAudio audio{assets};
    game::HeadlessPlatform platform;
    std::unique_ptr<app::App> app;
    game::Game* game = nullptr;  // the app's
    rt::InputScript script;
    bool check_invariants_every_frame = false;
    std::vector<std::string> broken;  // first invariant failures, with their frame

    MatchFixture() { art::register_all(assets); }

    // Builds the game and enters the scene (rm_Match by default).
    void start(const MatchOptions& o = {}) {
        files.shipped = shipped_data();
        files.quiet = true;
        app::AppConfig cfg;
        cfg.seed = o.seed;
        cfg.start_scene = o.scene;
        cfg.p1_computer = o.p1_computer;
        if (!o.controllers) {
            const bool hud = o.hud;
            cfg.scene_setup = [hud](rt::SceneDef& def) {
                if (def.name != "rm_Match") return;
                def.place = [hud](rt::World& world) {
                    world.create<match::obj_Ball>(world.scene_width() / 2.0, world.scene_height() / 2.0);
                    if (hud) world.create<match::obj_HUD>(0, 0);
                };
            };
        }
        cfg.after_startup = [o](game::Game& g) {
            g.state.P1TeamID = o.p1_team;
            g.state.P2TeamID = o.p2_team;
        };
        game = nullptr;
        app.reset();
        app = std::make_unique<app::App>(assets, audio, files, platform, cfg);
        game = &app->game;
        app->start();
        if (o.goal != 0) game->state.goal = o.goal;
    }

    rt::World& world() { return game->world; }
    game::GameState& state() { return game->state; }
    match::obj_Ball& ball() { return *match::ball_of(world()); }
    match::obj_ImageBall& image() { return *ball().image; }
    match::obj_Camera* camera() { return world().first<match::obj_Camera>(); }
    match::obj_HUD* hud() { return match::hud_of(world()); }
    double sp() { return state().spacing; }
    long frame() { return world().frame(); }

    void step(long n = 1) {
        for (long i = 0; i < n; ++i) {
            script.feed(world());
            world().step();
            if (check_invariants_every_frame) check_now();
        }
    }
    // Steps until pred holds (checked after each frame); false if it never did.
    bool step_until(const std::function<bool()>& pred, long max_frames) {
        for (long i = 0; i < max_frames; ++i) {
            step();
            if (pred()) return true;
        }
        return false;
    }
    bool step_until_state(match::MatchState st, long max_frames) {
        return step_until([&] { return state().MatchState == st; }, max_frames);
    }
    void check_now() {
        if (broken.size() >= 20) return;
        for (const std::string& s : match::check_invariants(*game))
            broken.push_back("frame " + std::to_string(frame()) + ": " + s);
    }

    // Team 1 or 2; position 0..6.
    std::vector<players::par_RugbyPlayer*> team(int t) {
        std::vector<players::par_RugbyPlayer*> out;
        for (auto* p : world().all<players::par_RugbyPlayer>())
            if (p->team() == t) out.push_back(p);
        return out;
    }
    players::par_RugbyPlayer* player(int t, int position) {
        for (auto* p : team(t))
            if (p->Position == position) return p;
        return nullptr;
    }
    players::par_RugbyPlayer* carrier() {
        for (auto* p : world().all<players::par_RugbyPlayer>())
            if (p->HasBall) return p;
        return nullptr;
    }

    // The player holds the ball in open play, his team attacking.
    void give_ball(players::par_RugbyPlayer& p, match::MatchState st = match::MatchState::PlayOn) {
        for (auto* q : world().all<players::par_RugbyPlayer>()) q->HasBall = 0;
        game::GameState& s = state();
        s.goal = p.Pgoal;
        s.InPossession = 1;
        s.MatchState = st;
        p.HasBall = 1;
        match::obj_Ball& b = ball();
        b.x = b.TargetX = p.x;
        b.y = b.TargetY = p.y;
        s.z = match::kCarriedHeight;
        image().Vz = 0;
    }
    // Moves a player (and his row) at once.
    void put_player(players::par_RugbyPlayer& p, double x, double row) {
        p.x = p.TargetX = x;
        p.Py = p.TargetY = row;
        p.y = row;
    }
    // The loose ball at rest at (x, y).
    void put_ball(double x, double y) {
        match::obj_Ball& b = ball();
        state().InPossession = 0;
        for (auto* q : world().all<players::par_RugbyPlayer>()) q->HasBall = 0;
        b.x = b.TargetX = x;
        b.y = b.TargetY = y;
        b.BallSpeed = 0;
        state().z = 0;
        image().Vz = 0;
    }
    // The ball runs an action as if a player of `team` released it.
    void release(Action action, int team = 1) {
        if (team == 1) state().P1Action = action;
        else state().P2Action = action;
        world().signal(ball(), match::obj_Ball::release_signal(team));
    }
    // Names of the sounds started since frame `from` (inclusive).
    std::vector<std::string> sounds_since(long from) {
        std::vector<std::string> out;
        for (const auto& e : audio.events)
            if (e.frame >= from && (e.op == rt::RecordingAudio::Op::Play || e.op == rt::RecordingAudio::Op::Loop))
                if (const rt::SoundDef* d = assets.sound_def(e.id)) out.push_back(d->name);
        return out;
    }
};

}  // namespace match_test
