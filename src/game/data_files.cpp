/*
 * Picks the folder of the shipped data files and reads such a folder into memory, keyed by bare
 * file name.
 */
#include "game/data_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {

std::string default_data_dir() {
#if defined(TRYLINE_BUILD_DATA_DIR)
    std::error_code ec;
    // The folder alone is not enough: a build that stopped early may leave it empty.
    if (std::filesystem::exists(std::filesystem::path(TRYLINE_BUILD_DATA_DIR) / kTeamsFile, ec))
        return TRYLINE_BUILD_DATA_DIR;
#endif
#if defined(TRYLINE_SOURCE_DATA_DIR)
    return TRYLINE_SOURCE_DATA_DIR;
#else
    return "data";
#endif
}

std::map<std::string, std::string> shipped_files(const std::string& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty map instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        // Binary mode keeps the bytes as stored, without newline translation.
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        files[e.path().filename().string()] = ss.str();
    }
    return files;
}

}  // namespace game
