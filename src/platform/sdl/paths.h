// paths.h - where the desktop game reads and writes.
//
// The shipped tables live in the game's data folder; everything the game
// writes (options, progress, the team table with its titles, the debug log)
// goes to the platform's preference folder, which is the game's working
// directory: a copy written there wins over the shipped file.
#pragma once
#include <memory>
#include <string>

#include "runtime/files.h"

namespace sdl {

// Ends with a separator; "./" when the platform has no preference folder.
std::string pref_dir();
// The previous run's debug log is kept as debug.old.log.
std::unique_ptr<rt::DiskFiles> make_files();
// Sends SDL's own messages to the game's debug log instead of the terminal.
void route_sdl_log(rt::Files& files);

}  // namespace sdl
