#include "platform/sdl/warm_up.h"

#include <vector>

#include "game/match_state.h"
#include "game/scenes.h"
#include "screens/menu.h"

namespace sdl {

namespace {

void list(const rt::DrawList& drawn, std::vector<TextureCache::WarmItem>& items) {
    drawn.each_image([&](bool background, int id, bool silhouette, bool mirrored, rt::Color fill) {
        // A black silhouette is drawn from the sprite itself.
        items.push_back({background, id, silhouette && fill != rt::kBlack, mirrored});
    });
}

const game::SceneInfo* current_scene(app::App& game) {
    const rt::World& w = game.game.world;
    return w.current_scene() >= 0 ? game::find_scene(w.scene().name) : nullptr;
}

bool menu_scene(app::App& game) {
    const game::SceneInfo* info = current_scene(game);
    return info && !info->field;
}

}  // namespace

void warm_up(const rt::DrawList& drawn, Renderer& renderer) {
    std::vector<TextureCache::WarmItem> items;
    list(drawn, items);
    renderer.plan_for(drawn.view());
    renderer.textures().warm(items);
    renderer.prepare_backgrounds(drawn.view(), items);
}

std::vector<TextureCache::WarmItem> drawn_items(const rt::DrawList& drawn) {
    std::vector<TextureCache::WarmItem> items;
    list(drawn, items);
    return items;
}

std::vector<TextureCache::WarmItem> warm_items(app::App& game, const rt::DrawList& drawn, Renderer& renderer) {
    std::vector<TextureCache::WarmItem> items = drawn_items(drawn);
    if (menu_scene(game)) {
        const std::vector<TextureCache::WarmItem> art = menu_art_items(game, renderer);
        items.insert(items.end(), art.begin(), art.end());
    }
    return items;
}

void warm_up(app::App& game, const rt::DrawList& drawn, Renderer& renderer) {
    std::vector<TextureCache::WarmItem> items = warm_items(game, drawn, renderer);
    renderer.plan_for(drawn.view());
    renderer.textures().warm(items);
    renderer.prepare_backgrounds(drawn.view(), items);
}

std::vector<TextureCache::WarmItem> menu_art_items(app::App& game, Renderer& renderer) {
    rt::DrawList probe(&renderer);
    screens::draw_menu_art(game.game.world, probe);
    std::vector<TextureCache::WarmItem> items;
    list(probe, items);
    return items;
}

void warm_up(app::App& game, Renderer& renderer) {
    rt::World& w = game.game.world;
    rt::Renderer* keep = w.measurer;
    rt::DrawList probe(&renderer);
    game.render(probe);
    w.measurer = keep;
    warm_up(game, probe, renderer);
}

bool paint_menus_after_match(app::App& game, Renderer& renderer, const rt::DrawList& drawn) {
    // Asked every logic frame: the state first, the scene's name only once it has ended.
    if (game.game.state.MatchState != game::MatchState::MatchEnded) return false;
    const game::SceneInfo* info = current_scene(game);
    if (!info || !info->field) return false;
    // The result shows the players as they stood: a few poses, made again,
    // each player in the one facing he stands in.
    renderer.textures().let_kept_poses_go();
    std::vector<TextureCache::WarmItem> standing;
    list(drawn, standing);
    renderer.textures().let_undrawn_go(standing);
    // Every scene has the one view size: the menus are drawn at the match's scale.
    const rt::View& v = game.game.world.view();
    renderer.paint_ahead(menu_art_items(game, renderer), rt::ViewRect{0, 0, v.w, v.h});
    return true;
}

void warm_menu_art(app::App& game, Renderer& renderer) {
    rt::DrawList probe(&renderer);
    screens::draw_menu_art(game.game.world, probe);
    warm_up(probe, renderer);
}

}  // namespace sdl
