#include "game/data_files.h"

#include <filesystem>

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

}  // namespace game
