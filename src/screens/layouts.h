// layouts.h - what each menu scene holds and where.
//
// setup_menu_scene fills a scene's place and creation code. Placing makes
// the menu controller if the game has none yet (the opening scene); the
// creation code, which runs after the controller's game start has sized the
// views, makes the scene's items at their resting points in the design frame.
// Field scenes are left to the match and training set-ups.
#pragma once
#include "runtime/scene.h"

namespace rt {
class World;
}

namespace screens {

void setup_menu_scene(rt::SceneDef& def);

// The items of one menu scene, by name (creation code).
void build_menu_scene(rt::World& w, const std::string& name);

}  // namespace screens
