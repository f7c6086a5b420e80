// result.h - what a finished match means: titles, unlocks, the next scene.
//
// Runs once, 3.5 s after "MatchEnded" (the overlay's timer 3). The decision
// is a pure function of the game state and one random draw, so every rule
// can be tested without a scene; apply_match_result then saves the team
// table when a record changed and asks the world for the next scene.
//
// Team records live in the `teams` table as decimal text, in the columns
// game/competition.h names.
#pragma once
#include <string>

#include "game/competition.h"

namespace game {
struct GameState;
class Game;
}  // namespace game
namespace rt {
class Random;
}

namespace match {

using game::kColChallenge;
using game::kColNorth;
using game::kColPacific;
using game::kColSouth;
using game::kColWorld;

struct ResultDecision {
    int next_scene = -1;      // scene number (game::scene)
    bool save_teams = false;  // the team table changed and must be written
    bool completed = false;   // a tournament was completed
    int unlocked = -1;        // special team unlocked by this result, or -1
};

// Applies the result rules to the state (Level, team records) and says
// where to go. `rnd` is drawn only for a won quick match while unrated.
ResultDecision decide_match_result(game::GameState& s, rt::Random& rnd);

// The overlay's timer 3: decide, save the teams when needed, release cached
// textures and change scene.
ResultDecision apply_match_result(game::Game& g);

}  // namespace match
