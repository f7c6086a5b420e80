// scenes.cpp - the scene list put into a world.
#include "game/scenes.h"

#include <stdexcept>
#include <string>

#include "runtime/world.h"

namespace game {

void add_scenes(rt::World& world, const std::function<void(rt::SceneDef&)>& setup) {
    for (const SceneInfo& info : kScenes) {
        rt::SceneDef def;
        def.number = info.number;
        def.name = info.name;
        def.width = info.field ? kFieldWidth : kMenuWidth;
        def.height = info.field ? kFieldHeight : kMenuHeight;
        // Runs once name and size are set, so setup can branch on them or override them before the
        // world receives the definition.
        if (setup) setup(def);
        world.add_scene(def);
    }
}

int scene_index(const rt::World& world, int number) {
    const char* name = scene_name(number);
    // Negative numbers have no name here, so asking for kLogo throws too.
    const int i = name ? world.scene_index_by_number(number) : -1;
    if (i < 0)
        throw std::logic_error(
            "no scene numbered " + std::to_string(number) +
            (name ? std::string(" (") + name + ") in this world" : std::string(" in the scene list")));
    return i;
}

bool in_scene(const rt::World& world, int number) {
    // The index is tested before scene() because it is negative while no scene runs; kLogo gives
    // false even in rm_Logo.
    return scene_name(number) && world.current_scene() >= 0 && world.scene().number == number;
}

}  // namespace game
