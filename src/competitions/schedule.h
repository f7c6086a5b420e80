// schedule.h - the four tournaments' draws and the progress they carry.
//
// A tournament's opponents are drawn at its first match intro, one entry at
// a time, each from the pool of its round, never the player's team nor the
// entries its rule excludes:
//
//   World    8 matches  entries 0-7   excludes the entry just before
//   Pacific  4 matches  entries 0-3   excludes the entry just before
//   North    6 matches  entries 0-5   0-4 exclude every earlier entry, so
//                                     they are the five other North teams;
//                                     the final (5) is a rematch: any North
//                                     team but the player's and entry 4
//   South    4 matches  entries 0-3   1 excludes 0, 2 excludes 0 and 1, the
//                                     final (3) only the player's team
//
// The schedule then lives in GameState and the progress file until the next
// tournament starts. A progress that cannot be played as it stands (a level
// past the tournament's end, an opponent the draw could never have made) is
// started afresh: the level goes to 0, so the intro draws a new schedule.
#pragma once
#include <array>
#include <span>
#include <string>

#include "game/state.h"

namespace rt {
class Random;
class Files;
}  // namespace rt
namespace game {
class Game;
}

namespace competitions {

using Schedule = std::array<int, 8>;

// The teams a tournament's selection screen shows; empty for any other.
std::span<const int> entrants(game::Competition tournament);

// Whether the player can have entered the tournament with `team`: one of its
// entrants, or a secret team its screen's flags can spell (unlocked).
bool can_enter(game::Competition tournament, int team, const game::Table& teams);

// Entries a tournament's draw fills (its matches); 0 for a quick match or a challenge.
int drawn_entries(game::Competition tournament);

// The teams entry i of a tournament is drawn from; empty when there is none.
std::span<const int> pool(game::Competition tournament, int entry);

// Whether `team` may stand at entry i, given the entries before it and the
// player's team.
bool acceptable(game::Competition tournament, int entry, int team, const Schedule& so_far, int player);

// The draw functions: the team for entry i, given the entries before it.
// Each picks uniformly among the pool's acceptable teams.
int get_World_Match(const game::GameState& s, rt::Random& rnd, int i, const Schedule& so_far);
int get_Pacific_Match(const game::GameState& s, rt::Random& rnd, int i, const Schedule& so_far);
int get_North_Match(const game::GameState& s, rt::Random& rnd, int i, const Schedule& so_far);
int get_South_Match(const game::GameState& s, rt::Random& rnd, int i, const Schedule& so_far);

// A new schedule for the tournament; sets Level to 0. A quick match or a
// challenge gives eight zeros.
Schedule get_schedule(game::GameState& s, rt::Random& rnd, game::Competition tournament);

// Whether every entry of the tournament is one its draw could have made for
// this player.
bool schedule_is_valid(game::Competition tournament, const Schedule& schedule, int player);

// Makes a loaded or handed-over progress playable: an unknown tournament
// becomes a new Pacific one, a level past the end or an impossible schedule
// start the tournament afresh (Level 0). Logs one line when it changes
// anything; returns false then.
bool check_progress(game::GameState& s, rt::Files& files);

// The match intro's set-up for tournaments and challenges: a tournament
// draws its schedule on its first match, takes the next opponent and saves
// the progress; a challenge plays its special team from level 0.
void prepare_match_intro(game::Game& g);

}  // namespace competitions
