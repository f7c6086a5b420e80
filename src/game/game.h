// game.h - the running game: its world, its state, its assets.
//
// Entities reach the game through their world (game_of). Nothing here is a
// C++ global, so tests build as many fresh games as they like.
#pragma once
#include <memory>
#include <optional>

#include "game/links.h"
#include "game/platform.h"
#include "game/state.h"
#include "runtime/world.h"

namespace game {

struct GameOptions {
    uint64_t seed = 0;    // 0: seed from an unpredictable source
    bool desktop = true;  // the platform whose shortcut keys work
};

class Game {
public:
    Game(rt::Assets& assets, rt::Audio& audio, rt::Files& files, GameOptions options = {});
    ~Game();

    rt::World world;
    GameState state;
    GameOptions options;
    Platform* platform = nullptr;  // never null once the app has started
    // A menu scene still sized for the display before the last change.
    int unsized_scene = -1;
    // links.ini, once read (links_of).
    std::optional<Links> links;
};

inline Game& game_of(rt::World& w) { return *static_cast<Game*>(w.owner); }
inline Game& game_of(rt::Entity& e) { return game_of(*e.world); }
inline GameState& state_of(rt::Entity& e) { return game_of(e).state; }

}  // namespace game
