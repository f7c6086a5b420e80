// result.h - what a finished match means: titles, unlocks, the next scene.
//
// Runs once, 3.5 s after "MatchEnded" (the overlay's timer 3). The decision
// is a pure function of the game state and one random draw, so every rule
// can be tested without a scene; apply_match_result then saves the team
// table when a record changed and asks the world for the next scene.
//
// Team records live in the `teams` table as decimal text: columns 6..9 are
// the World, Pacific, North and South titles, column 10 the challenge wins
// (teams 0..16) or the unlock mark of a special team (17..20).
#pragma once
#include <string>

namespace game { struct GameState; class Game; }
namespace rt { class Random; }

namespace match {

// Team table columns.
inline constexpr int kColWorld = 6;
inline constexpr int kColPacific = 7;
inline constexpr int kColNorth = 8;
inline constexpr int kColSouth = 9;
inline constexpr int kColChallenge = 10;

// Wins that complete a tournament; 0 for anything that is not one.
int tournament_length(const std::string& tournament);
// Team table column of a tournament's titles; -1 for anything else.
int title_column(const std::string& tournament);
bool is_tournament(const std::string& name);
bool is_challenge(const std::string& name);

struct ResultDecision {
    std::string next_scene;     // rm_* name
    bool save_teams = false;    // the team table changed and must be written
    bool completed = false;     // a tournament was completed
    int unlocked = -1;          // special team unlocked by this result, or -1
};

// Applies the result rules to the state (Level, team records) and says
// where to go. `rnd` is drawn only for a won quick match while unrated.
ResultDecision decide_match_result(game::GameState& s, rt::Random& rnd);

// The overlay's timer 3: decide, save the teams when needed, release cached
// textures and change scene.
ResultDecision apply_match_result(game::Game& g);

}  // namespace match
