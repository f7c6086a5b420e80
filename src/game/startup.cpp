#include "game/startup.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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
    // A zero or negative size gives the default 1280 x 800 and keeps the divisions below from
    // dividing by zero.
    if (display_w <= 0 || display_h <= 0) return {};
    const int64_t w = display_w, h = display_h;
    // aspect < 1.55, compared in integers so 1550 x 1000 sits exactly on the line.
    if (100 * w < 155 * h) return {int((800 * w + h - 1) / h), 800};
    // Adding w - 1 before dividing rounds up: 1366 x 768 gives (983040 + 1365) / 1366 = 720, where
    // plain division would give 719.
    return {1280, int((1280 * h + w - 1) / w)};
}

ViewSize menu_view_size_for(int display_w, int display_h) {
    const ViewSize field = view_size_for(display_w, display_h);
    if (display_w <= 0 || display_h <= 0) return field;
    if (field.w >= kDesignWidth && field.h >= kDesignHeight) return field;
    // The smallest view of the display's shape that holds the whole frame.
    const int64_t w = display_w, h = display_h;
    if (kDesignHeight * w >= kDesignWidth * h) return {int((kDesignHeight * w + h - 1) / h), kDesignHeight};
    return {kDesignWidth, int((kDesignWidth * h + w - 1) / w)};
}

void init_global(Game& game) {
    GameState& s = game.state;
    rt::World& world = game.world;

    if (game.platform) game.platform->set_double_tap_translation(false);
    // A fixed seed (tests, the headless tool) keeps its run reproducible.
    if (game.options.seed == 0) world.random.seed_with(rt::Random::unpredictable_seed());

    // Saves killed mid-write leave their temporaries until saved again.
    rt::remove_stale_temporaries(world.files, {std::begin(kSavedFiles), std::end(kSavedFiles)});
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
        case scene::kPractice:
        case scene::kHowTo:
        case scene::kMatch: return k.camera;
        case scene::kRoleCall: return k.role_call;
        case scene::kCredits: return k.credits;
    }
    return nullptr;
}

}  // namespace

namespace {

void size_view(rt::View& v, const ViewSize& size, int display_w, int display_h) {
    v.enabled = true;
    v.visible = true;
    v.x = v.y = 0;
    v.w = float(size.w);
    v.h = float(size.h);
    v.port_x = v.port_y = 0;
    v.port_w = float(display_w);
    v.port_h = float(display_h);
    v.hborder = float(size.w / 2);
    v.vborder = float(size.h / 2);
    v.hspeed = v.vspeed = -1;
}

bool is_field(const rt::SceneDef& scene) {
    const SceneInfo* info = find_scene(scene.name);
    return info && info->field;
}

// Every scene but `keep` sized for the world's display.
void size_scenes(rt::World& world, int keep) {
    const ViewSize field = view_size_for(world.display_w, world.display_h);
    const ViewSize menu = menu_view_size_for(world.display_w, world.display_h);
    for (int i = 0; i < world.scene_count(); ++i) {
        if (i == keep) continue;
        rt::SceneDef& scene = world.scene_def(i);
        const bool on_field = is_field(scene);
        const ViewSize& size = on_field ? field : menu;
        size_view(scene.view, size, world.display_w, world.display_h);
        if (!on_field) {
            scene.width = size.w;
            scene.height = size.h;
        }
    }
}

}  // namespace

void auto_scaler(Game& game, const FollowKinds& follow) {
    rt::World& world = game.world;
    // Every scene, the running one included: our scene list carries no views
    // of its own, so a scene reached from a test or tool start is sized too.
    size_scenes(world, -1);
    game.unsized_scene = -1;
    for (int i = 0; i < world.scene_count(); ++i) {
        rt::SceneDef& scene = world.scene_def(i);
        scene.view.follow = follow_kind(scene.number, follow);
    }
}

void display_changed(Game& game, int display_w, int display_h) {
    rt::World& world = game.world;
    if (display_w <= 0 || display_h <= 0) return;
    if (display_w == world.display_w && display_h == world.display_h) return;
    world.display_w = display_w;
    world.display_h = display_h;
    const int current = world.current_scene();
    if (current < 0 || is_field(world.scene_def(current))) {
        const float cx = current < 0 ? 0 : world.view().x + world.view().w / 2;
        const float cy = current < 0 ? 0 : world.view().y + world.view().h / 2;
        size_scenes(world, -1);
        if (current < 0) return;
        // The field's view keeps its centre; the follow then holds it to its entity.
        rt::View& v = world.view();
        v.x = std::clamp(cx - v.w / 2, 0.0f, std::max(0.0f, float(world.scene_width()) - v.w));
        v.y = std::clamp(cy - v.h / 2, 0.0f, std::max(0.0f, float(world.scene_height()) - v.h));
        return;
    }
    // A menu's items were laid out for its old size: it keeps that size
    // until it is left, seen through a view of the new shape centred on it.
    size_scenes(world, current);
    rt::SceneDef& scene = world.scene_def(current);
    const ViewSize size = menu_view_size_for(display_w, display_h);
    const float x = world.view().x, y = world.view().y;
    const float old_w = world.view().w, old_h = world.view().h;
    size_view(scene.view, size, display_w, display_h);
    scene.view.x = x + (old_w - scene.view.w) / 2;
    scene.view.y = y + (old_h - scene.view.h) / 2;
    game.unsized_scene = current;
}

void size_left_scene(Game& game) {
    rt::World& world = game.world;
    const int stale = game.unsized_scene;
    if (stale < 0 || stale == world.current_scene()) return;
    rt::SceneDef& scene = world.scene_def(stale);
    const ViewSize size = menu_view_size_for(world.display_w, world.display_h);
    size_view(scene.view, size, world.display_w, world.display_h);
    scene.width = size.w;
    scene.height = size.h;
    game.unsized_scene = -1;
}

}  // namespace game
