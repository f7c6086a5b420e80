// scene.h - a scene: its number, size, frame rate, view and how it is built.
#pragma once
#include <functional>
#include <string>

#include "runtime/view.h"

namespace rt {

class World;

struct SceneDef {
    int number = -1;   // the fixed number menu items use; -1 if none
    std::string name;  // rm_*
    int width = 1280, height = 800;
    int fps = 60;
    View view;
    // Places the scene's entities (their create handlers run as they are made).
    std::function<void(World&)> place;
    // Runs after every placed entity is created, before scene start.
    std::function<void(World&)> creation_code;
};

}  // namespace rt
