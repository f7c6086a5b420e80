// match_scene.h - what rm_Match holds and how it is set up.
//
// Here, above the play libraries, because the scene gathers all three: the
// rules' ball and overlay, the players and the controllers.
//
// The scene places the ball at the centre (it makes the visual ball, which
// makes the camera), the overlay, team 1's controller and the computer for
// team 2. Its creation code then builds the field and the fourteen players
// and sets "KickOff". Team 1 is the touch controller, or the computer when
// asked (soak runs, benchmarks, the headless tool's --p1-ai).
#pragma once
#include "runtime/scene.h"

namespace rt {
class World;
}

namespace app {

struct MatchSceneOptions {
    bool p1_computer = false;  // the computer drives team 1 too
};

void setup_match_scene(rt::SceneDef& def, MatchSceneOptions options = {});

// The two halves, exposed for tests that build a scene by hand.
void place_match_scene(rt::World& w, const MatchSceneOptions& options);
void match_scene_creation_code(rt::World& w);

}  // namespace app
