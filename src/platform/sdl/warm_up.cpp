#include "platform/sdl/warm_up.h"

#include <vector>

#include "screens/menu.h"

namespace sdl {

std::vector<TextureCache::WarmItem> warm_items(const rt::DrawList& drawn) {
    std::vector<TextureCache::WarmItem> items;
    drawn.each_image([&](bool background, int id, bool silhouette, bool mirrored, rt::Color fill) {
        // A black silhouette is drawn from the sprite itself.
        items.push_back({background, id, silhouette && fill != rt::kBlack, mirrored});
    });
    return items;
}

void warm_up(const rt::DrawList& drawn, Renderer& renderer) {
    std::vector<TextureCache::WarmItem> items = warm_items(drawn);
    renderer.textures().warm(items);
    renderer.prepare_backgrounds(drawn.view(), items);
}

void warm_up(app::App& game, Renderer& renderer) {
    rt::World& w = game.game.world;
    rt::Renderer* keep = w.measurer;
    rt::DrawList probe(&renderer);
    game.render(probe);
    w.measurer = keep;
    warm_up(probe, renderer);
}

void warm_menu_art(app::App& game, Renderer& renderer) {
    rt::DrawList probe(&renderer);
    screens::draw_menu_art(game.game.world, probe);
    warm_up(probe, renderer);
}

}  // namespace sdl
