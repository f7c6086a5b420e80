/*
 * Builds a game whose world points back to it, as game_of needs, and seeds its randomness.
 */
#include "game/game.h"

namespace game {

Game::Game(rt::Assets& assets, rt::Audio& audio, rt::Files& files, GameOptions opts)
    : world(assets, audio, files), options(opts) {
    world.owner = this;
    world.random.seed_with(opts.seed ? opts.seed : rt::Random::unpredictable_seed());
}

Game::~Game() = default;

}  // namespace game
