// data_files.h - the shipped data files: their names and where they live.
//
// The game names files by bare name; rt::DiskFiles looks in the writable
// folder first and then in the data folder, so a team table written back
// wins over the shipped one. The build encodes data/src/*.tsv into
// <build>/data; the same files are committed in data/ for builds without
// the encoder step.
#pragma once
#include <map>
#include <string>

namespace game {

inline constexpr const char* kTeamsFile = "BLXt.dat";     // teams (written back by match results)
inline constexpr const char* kPlayersFile = "BLXp.dat";   // players, row = team id x 7 + position
inline constexpr const char* kTextsFile = "BLXm.dat";     // interface texts, column = language
inline constexpr const char* kMarkingsFile = "BLXf.dat";  // field markings in spacing units

// The build's data folder when it holds the tables, else the source tree's data/.
std::string default_data_dir();

// Every file of that folder by name, for rt::MemoryFiles::shipped: a game run
// in memory reads the real tables and never writes to disk.
std::map<std::string, std::string> shipped_files(const std::string& dir = default_data_dir());

}  // namespace game
