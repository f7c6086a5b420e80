// sounds.cpp - every sound the game plays, registered by name.
//
// Registration only writes the definitions (name, length, loop flag,
// volume, synthesiser); nothing is synthesised until a mixer asks. The order
// is that of kSoundNames, music first, because a mixer preparing everything
// in the background goes in registration order and the menu music is the
// first thing the game plays.
#include <unordered_map>

#include "art/art.h"
#include "art/sound_library.h"
#include "art/sound_names.h"

namespace art {

void register_sounds(rt::Assets& assets) {
    std::unordered_map<std::string, rt::SoundDef> defs;
    for (auto* family : {&music_sounds, &effect_sounds, &crowd_sounds})
        for (rt::SoundDef& d : (*family)()) defs.emplace(d.name, std::move(d));
    for (const char* name : kSoundNames) {
        auto it = defs.find(name);
        if (it != defs.end()) assets.add_sound(std::move(it->second));
    }
}

}  // namespace art
