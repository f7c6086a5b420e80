#include "runtime/assets.h"

#include <utility>

namespace rt {

// A second definition under a known name replaces the first, so an artist's
// file registered after the procedural art wins.
template <class Def>
static int add(std::vector<Def>& defs, std::unordered_map<std::string, int>& ids, Def def) {
    auto it = ids.find(def.name);
    if (it != ids.end()) {
        defs[it->second] = std::move(def);
        return it->second;
    }
    int id = int(defs.size());
    ids.emplace(def.name, id);
    defs.push_back(std::move(def));
    return id;
}

SpriteId Assets::add_sprite(SpriteDef def) { return add(sprites_, sprite_ids_, std::move(def)); }
BackgroundId Assets::add_background(BackgroundDef def) { return add(backgrounds_, background_ids_, std::move(def)); }
SoundId Assets::add_sound(SoundDef def) {
    ++sounds_version_;
    return add(sounds_, sound_ids_, std::move(def));
}
FontId Assets::add_font(FontDef def) { return add(fonts_, font_ids_, std::move(def)); }

}  // namespace rt
