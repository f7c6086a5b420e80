#include "game/startup.h"

#include <cstdint>
#include <string>

#include "game/csv.h"
#include "game/data_files.h"
#include "game/game.h"
#include "game/ratings.h"
#include "game/records.h"
#include "game/saves.h"
#include "game/scenes.h"

namespace game {

ViewSize view_size_for(int display_w, int display_h) {
    if (display_w <= 0 || display_h <= 0) return {};
    const int64_t w = display_w, h = display_h;
    // aspect < 1.55, compared in integers so 1550 x 1000 sits exactly on the line.
    if (100 * w < 155 * h) return {int((800 * w + h - 1) / h), 800};
    return {1280, int((1280 * h + w - 1) / w)};
}

void init_global(Game& game) {
    GameState& s = game.state;
    rt::World& world = game.world;

    if (game.platform) game.platform->set_double_tap_translation(false);
    // A fixed seed (tests, the headless tool) keeps its run reproducible.
    if (game.options.seed == 0) world.random.seed_with(rt::Random::unpredictable_seed());

    s.teams = load_teams(world.files);
    s.players = load_players(world.files);
    s.menu_text = csv_load_enc(world.files, kTextsFile);

    s.menu_bg = world.random.below(3);
    s.bgm_menu = world.random.below(2);

    load_options(s, world.files);
    apply_sound_switches(game);

    s.Tournament = Competition::World;
    s.Paused = 0;
    s.Level = 0;
    for (int i = int(s.Schedule.size()) - 1; i >= 0; --i) s.Schedule[i] = i;
    s.MatchState = MatchState::None;
    s.InPossession = 0;
    s.LineBreak = 0;
    s.SecondBreak = 0;
    s.TackleCount = 0;
    s.TackleSign = 1;
    s.P1Action = Action::Nil;
    s.P1TeamID = 0;
    s.P1TeamScore = 0;
    s.P2Action = Action::Nil;
    s.P2TeamID = 1;
    s.P2TeamScore = 0;
    s.goal = 1;
    s.g = 20;
    s.z = 0;
    s.spacing = 100;
    s.CatcherReady = 0;
}

namespace {

const rt::Kind* follow_kind(int scene_number, const FollowKinds& k) {
    switch (scene_number) {
        case scene::kPractice: case scene::kHowTo: case scene::kMatch: return k.camera;
        case scene::kRoleCall: return k.role_call;
        case scene::kCredits: return k.credits;
    }
    return nullptr;
}

}  // namespace

void auto_scaler(Game& game, const FollowKinds& follow) {
    rt::World& world = game.world;
    const ViewSize size = view_size_for(world.display_w, world.display_h);
    // Every scene, the running one included: our scene list carries no views
    // of its own, so a scene reached from a test or tool start is sized too.
    for (int i = 0; i < world.scene_count(); ++i) {
        rt::SceneDef& scene = world.scene_def(i);
        rt::View& v = scene.view;
        v.enabled = true;
        v.visible = true;
        v.x = v.y = 0;
        v.w = float(size.w);
        v.h = float(size.h);
        v.port_x = v.port_y = 0;
        v.port_w = float(world.display_w);
        v.port_h = float(world.display_h);
        v.hborder = float(size.w / 2);
        v.vborder = float(size.h / 2);
        v.hspeed = v.vspeed = -1;
        v.follow = follow_kind(scene.number, follow);
        const SceneInfo* info = find_scene(scene.name);
        if (!info || !info->field) {
            scene.width = size.w;
            scene.height = size.h;
        }
    }
}

}  // namespace game
