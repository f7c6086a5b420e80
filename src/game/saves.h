// saves.h - the options file Save.ini and the progress file Tournament.ini.
//
//   Save.ini        [Options]   Language, Commentary, Rated
//   Tournament.ini  [Progress]  Tournament, Level, TeamID, Schedule0..Schedule7
//
// Every value is the Base64 of its text ("2" -> "Mg==", "Pacific" ->
// "UGFjaWZpYw=="). A missing file or key reads as the stored default below.
// A value that is not Base64, does not decode to a whole number, or lies
// outside what the game can use (a language other than 0-4 or 9; a level
// outside 0-7; a team outside 0-20; a tournament other than the four) is
// replaced by its default, with one log line naming the key: a damaged file
// never crashes the game or sends it to a team row that does not exist.
//
// A file over kMaxSaveBytes (a few hundred times a real one) or a folder in
// its place is refused with a log line and reads as missing.
//
// A save writes exactly the file's keys, in this order, and nothing else.
// The whole text goes to rt::Files::write in one piece, which replaces the
// old file atomically: if the game dies mid-save, the previous file stands.
// Saves report false (and log, naming the file and the reason) when the
// file could not be written; the game carries on with the old file.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "game/data_files.h"
#include "game/state.h"
#include "runtime/files.h"

namespace game {

class Game;

inline constexpr const char* kOptionsFile = "Save.ini";
inline constexpr const char* kProgressFile = "Tournament.ini";
inline constexpr std::size_t kMaxSaveBytes = 64 << 10;

// Every file the game itself writes: the options, the progress, and the
// team table with its titles. Start-up clears their stale temporaries.
inline constexpr const char* kSavedFiles[] = {kOptionsFile, kProgressFile, kTeamsFile};

// One section of one of the game's INI files, read as these two are: a
// file over kMaxSaveBytes or a folder is refused, a line holding a NUL byte
// is skipped, each with one log line. The values by key as written; nullopt
// when the file is missing or refused.
std::optional<std::map<std::string, std::string>> read_ini_section(rt::Files& files, const char* file,
                                                                   const char* section);

void load_options(GameState& state, rt::Files& files);
bool save_options(const GameState& state, rt::Files& files);
void load_game(GameState& state, rt::Files& files);
bool save_game(const GameState& state, rt::Files& files);

// The same on a running game (its state and its world's files).
void load_options(Game& game);
bool save_options(Game& game);
void load_game(Game& game);
bool save_game(Game& game);

// Hands the music and sounds switches of the state to the game's audio.
void apply_sound_switches(Game& game);

}  // namespace game
