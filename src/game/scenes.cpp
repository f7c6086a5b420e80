// scenes.cpp - the scene list put into a world.
#include "game/scenes.h"

#include "runtime/world.h"

namespace game {

void add_scenes(rt::World& world, const std::function<void(rt::SceneDef&)>& setup) {
    for (const SceneInfo& info : kScenes) {
        rt::SceneDef def;
        def.number = info.number;
        def.name = info.name;
        def.width = info.field ? kFieldWidth : kMenuWidth;
        def.height = info.field ? kFieldHeight : kMenuHeight;
        if (setup) setup(def);
        world.add_scene(def);
    }
}

}  // namespace game
