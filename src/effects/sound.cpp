// sound.cpp - sounds by name; a name the registry lacks is silently skipped,
// so the game runs the same before and after the art lands.
#include <string>

#include "effects/effects.h"
#include "runtime/world.h"

namespace effects {

void play_sound(rt::World& w, std::string_view name, int priority, bool loop) {
    rt::SoundId id = w.assets.sound(std::string(name));
    if (id != rt::kNone) w.audio.play(id, priority, loop);
}

void stop_sound(rt::World& w, std::string_view name) {
    rt::SoundId id = w.assets.sound(std::string(name));
    if (id != rt::kNone) w.audio.stop(id);
}

bool sound_playing(rt::World& w, std::string_view name) {
    rt::SoundId id = w.assets.sound(std::string(name));
    return id != rt::kNone && w.audio.is_playing(id);
}

}  // namespace effects
