// saves_fuzz.cpp - any bytes as Save.ini and as Tournament.ini: the readers
// never crash and only ever hand the game values it can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/saves.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rt::MemoryFiles files;
    files.written["Save.ini"] = text;
    files.written["Tournament.ini"] = text;
    game::GameState s;
    game::load_options(s, files);
    if (!((s.language >= 0 && s.language <= 4) || s.language == 9)) std::abort();
    game::load_game(s, files);
    if (!game::is_tournament(s.Tournament)) std::abort();
    if (s.Level < 0 || s.Level > 7 || s.P1TeamID < 0 || s.P1TeamID > 20) std::abort();
    for (int id : s.Schedule)
        if (id < 0 || id > 20) std::abort();

    // What was read saves and reads back unchanged.
    game::GameState back;
    if (!game::save_options(s, files) || !game::save_game(s, files)) std::abort();
    game::load_options(back, files);
    game::load_game(back, files);
    if (back.language != s.language || back.commentary != s.commentary || back.rated != s.rated ||
        back.Tournament != s.Tournament || back.Level != s.Level || back.P1TeamID != s.P1TeamID ||
        back.Schedule != s.Schedule)
        std::abort();
    return 0;
}
