#include "platform/sdl/paths.h"

#include <SDL.h>

#include <filesystem>
#include <mutex>

#include "game/data_files.h"

namespace sdl {

std::string pref_dir() {
    char* p = SDL_GetPrefPath("Tryline", "TrylineSevens");
    if (!p) return "./";
    std::string s = p;
    SDL_free(p);
    return s;
}

std::unique_ptr<rt::DiskFiles> make_files() {
    std::string pref = pref_dir();
    // Every start logs each table cell it reads; keeping only this run and the
    // one before stops the log from growing without end.
    std::error_code ec;
    std::filesystem::rename(pref + "debug.log", pref + "debug.old.log", ec);
    return std::make_unique<rt::DiskFiles>(game::default_data_dir(), pref, pref + "debug.log");
}

namespace {
std::mutex log_mutex;

void SDLCALL to_files(void* user, int, SDL_LogPriority, const char* message) {
    // SDL may log from its audio thread; the log file is shared.
    std::lock_guard<std::mutex> lock(log_mutex);
    static_cast<rt::Files*>(user)->log(std::string("SDL: ") + message);
}
}  // namespace

void route_sdl_log(rt::Files& files) { SDL_LogSetOutputFunction(&to_files, &files); }

}  // namespace sdl
