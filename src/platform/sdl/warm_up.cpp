#include "platform/sdl/warm_up.h"

#include <vector>

namespace sdl {

std::vector<TextureCache::WarmItem> warm_items(app::App& game) {
    rt::World& w = game.game.world;
    rt::Renderer* keep = w.measurer;
    rt::RecordingRenderer probe;
    game.render(probe);
    w.measurer = keep;
    using Op = rt::RecordingRenderer::Op;
    std::vector<TextureCache::WarmItem> items;
    for (const auto& c : probe.calls) {
        if (c.op == Op::Sprite || c.op == Op::Silhouette)
            items.push_back({false, c.s.sprite, c.op == Op::Silhouette, c.s.xscale < 0});
        else if (c.op == Op::Background)
            items.push_back({true, c.id, false, false});
    }
    return items;
}

void warm_up(app::App& game, Renderer& renderer) { renderer.textures().warm(warm_items(game)); }

}  // namespace sdl
