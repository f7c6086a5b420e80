// scene_names_test.cpp - the game names its scenes only through the scene
// table: a scene spelt out anywhere else could be misspelt and go unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Where a scene's name may stand: the table itself, and the headless tool's
// options, which take names from the command line.
bool may_name_scenes(const fs::path& rel) {
    const std::string p = rel.generic_string();
    return p == "src/game/scenes.h" || p == "src/game/scenes.cpp" || p.rfind("src/app/headless_args", 0) == 0;
}

TEST(SceneNames, OnlyTheSceneTableSpellsThem) {
    const fs::path root = fs::path(TRYLINE_SOURCE_ROOT);
    const std::regex name("\"rm_[A-Za-z]+\"");
    std::string report;
    int files = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / "src")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        const fs::path rel = fs::relative(e.path(), root);
        if (may_name_scenes(rel)) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, name))
                report += "\n  " + rel.generic_string() + ":" + std::to_string(n) + ": " + line;
    }
    ASSERT_GT(files, 50) << "no sources under " << root;
    EXPECT_TRUE(report.empty()) << "scenes named outside the scene table (use game::scene and game::scene_index):"
                                << report;
}

}  // namespace
