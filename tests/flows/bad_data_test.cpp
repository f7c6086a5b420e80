// Damaged data and save files through the headless tool: the match still
// runs to its end, the damage is logged, and nothing the player won is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_run.h"
#include "game/base64.h"
#include "game/csv.h"
#include "game/data_files.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped data folder in which one table can be damaged.
struct DataCopy {
    fs::path root;
    explicit DataCopy(const std::string& tag) {
        root = fs::temp_directory_path() / ("tryline_bad_data_" + tag + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "save");
        for (const auto& [name, text] : game::shipped_files()) std::ofstream(root / "data" / name) << text;
    }
    ~DataCopy() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string data() const { return (root / "data").string(); }
    std::string save() const { return (root / "save").string(); }
    std::vector<std::vector<std::string>> rows(const fs::path& file) const {
        std::ifstream in(file);
        std::vector<std::vector<std::string>> out;
        for (std::string line; std::getline(in, line);) out.push_back(game::csv_split(*game::base64_decode(line)));
        return out;
    }
    // Sets one column of every `every`-th row of a data table, from row `first` to `last`.
    void damage(const std::string& name, int column, const std::string& value, int every = 1, size_t first = 0,
                size_t last = 1000) {
        auto table = rows(root / "data" / name);
        std::ofstream out(root / "data" / name, std::ios::trunc);
        for (size_t r = 0; r < table.size(); ++r) {
            if (r >= first && r <= last && (r - first) % size_t(every) == 0) table[r][size_t(column)] = value;
            out << game::base64_encode(game::csv_join(table[r])) << "\n";
        }
    }
    // New Zealand (team 9) as strong and fast as a player can be, the Warriors
    // (team 17) as weak: New Zealand wins the Warriors challenge whatever the seed.
    void stack_the_challenge() {
        for (int col : {1, 3, 4, 5, 6}) {
            damage(game::kPlayersFile, col, col == 1 ? "600" : "100", 1, 63, 69);
            damage(game::kPlayersFile, col, col == 1 ? "200" : "0", 1, 119, 125);
        }
    }
};

struct ToolRun {
    int code = -1;
    std::string out, err;
};

ToolRun run_tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ToolRun r;
    r.code = app::headless_main(args, {}, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The Warriors challenge, stacked for New Zealand, played by the computer up
// to its role call with the copy's data and saves.
ToolRun play_the_challenge(DataCopy& d) {
    d.stack_the_challenge();
    return run_tool({"--seed", "5", "--p1-ai", "--tournament", "Warriors", "--p1", "9", "--p2", "17", "--until-scene",
                     "rm_RoleCall", "--data-dir", d.data(), "--save-dir", d.save()});
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(BadData, RatingsOutOfRangeNeverStopAMatch) {
    struct Case {
        int column;
        const char* value;
    };
    // Speed 0 or below froze the match waiting for a catch; a huge one put the
    // ball off its carrier.
    const Case cases[] = {{1, "0"},
                          {1, "-5"},
                          {1, "-1e308"},
                          {1, "1e308"},
                          {7, "-1e308"},
                          {4, "fast"},
                          // Whitespace alone read as a silent 0.
                          {4, " "},
                          {6, "\t"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " = " + c.value);
        DataCopy d("ratings");
        d.damage(game::kPlayersFile, c.column, c.value);
        // A whole match runs 18 000 to 21 000 frames; twice that is a match that never ends.
        ToolRun r = run_tool({"--seed", "21", "--p1-ai", "--check", "--until-state", "MatchEnded", "--frames", "40000",
                              "--data-dir", d.data()});
        EXPECT_EQ(r.code, 0) << r.err.substr(0, 2000);
        EXPECT_TRUE(has(r.out, "\"stopped_by\":\"until-state\"")) << r.out;
        EXPECT_TRUE(has(r.err, "BLXp.dat: row 0 column " + std::to_string(c.column))) << r.err.substr(0, 500);
    }
}

TEST(BadData, MarkingsOffTheFieldAreLeftOutAndTheRestIsBuilt) {
    struct Case {
        int column;
        const char* value;
    };
    // An empty last cell leaves the row a cell short (a trailing separator adds none).
    // Whitespace alone read as 0 (an x or an angle of 0); a length of 32
    // carries every one of the five off the field though each centre is on it.
    const Case cases[] = {{0, "1e308"}, {0, "-1e308"}, {0, "37"}, {1, "nan"}, {2, "-1"}, {3, "1e308"},
                          {3, ""},      {0, " "},      {3, "\r"}, {1, "\t"},  {2, "32"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " = " + c.value);
        DataCopy d("markings");
        d.damage(game::kMarkingsFile, c.column, c.value, 10);  // rows 0, 10, 20, 30, 40
        ToolRun r = run_tool({"--seed", "3", "--check", "--frames", "30", "--data-dir", d.data()});
        EXPECT_EQ(r.code, 0) << r.err.substr(0, 2000);
        int refused = 0;
        for (size_t at = 0; (at = r.err.find("the marking is left out", at)) != std::string::npos; ++at) ++refused;
        EXPECT_EQ(refused, 5) << r.err;
        EXPECT_TRUE(has(r.err, "BLXf.dat: row 40 ")) << r.err;
    }
}

TEST(BadData, AnEmptySavedTeamTableLosesNoRecordAfterAWin) {
    DataCopy d("teams");
    // Records already won, shipped with the data here so the save folder's
    // empty copy is the only damage.
    auto teams = d.rows(d.root / "data" / game::kTeamsFile);
    ASSERT_EQ(teams.size(), 21u);
    teams[3][6] = "2";
    teams[17][10] = "1";
    teams[18][10] = "1";
    {
        std::ofstream out(d.root / "data" / game::kTeamsFile, std::ios::trunc);
        for (const auto& row : teams) out << game::base64_encode(game::csv_join(row)) << "\n";
    }
    std::ofstream(d.root / "save" / game::kTeamsFile).flush();
    ToolRun r = play_the_challenge(d);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(has(r.out, "\"scene\":\"rm_RoleCall\"")) << r.out;
    EXPECT_TRUE(has(r.err, "does not match the shipped table")) << r.err;
    EXPECT_TRUE(fs::exists(d.root / "save" / "BLXt.dat.damaged"));
    auto saved = d.rows(d.root / "save" / game::kTeamsFile);
    ASSERT_EQ(saved.size(), 21u);
    EXPECT_EQ(saved[3][6], "2");
    EXPECT_EQ(saved[9][10], "1");
    EXPECT_EQ(saved[17][10], "2");
    EXPECT_EQ(saved[18][10], "1");
    EXPECT_EQ(saved[20][5], "VAS");
    EXPECT_FALSE(has(r.out, "failed_saves")) << "listed only when a save failed: " << r.out;
}

TEST(BadData, AStrayCommaInTheShippedTeamTableKeepsTheSoundSavedCopyAndItsTitles) {
    DataCopy d("stray_comma");
    // The saved copy: the sound shipped table with titles won.
    auto teams = d.rows(d.root / "data" / game::kTeamsFile);
    teams[3][6] = "2";
    teams[17][10] = "1";
    {
        std::ofstream out(d.root / "save" / game::kTeamsFile);
        for (const auto& row : teams) out << game::base64_encode(game::csv_join(row)) << "\n";
    }
    d.damage(game::kTeamsFile, 1, "Fi,dji", 1, 4, 4);  // one stray comma in Fiji's French name
    ToolRun r = play_the_challenge(d);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(has(r.out, "\"scene\":\"rm_RoleCall\"")) << r.out;
    EXPECT_TRUE(has(r.err,
                    "BLXt.dat: the shipped table is damaged (row 4 has 12 cells where a team has 11); "
                    "using the saved copy"))
        << r.err;
    EXPECT_FALSE(has(r.err, "does not match the shipped table")) << r.err;
    EXPECT_FALSE(fs::exists(d.root / "save" / "BLXt.dat.damaged"));
    auto saved = d.rows(d.root / "save" / game::kTeamsFile);
    ASSERT_EQ(saved.size(), 21u);
    for (const auto& row : saved) EXPECT_EQ(row.size(), 11u) << row[0];
    EXPECT_EQ(saved[4][1], "Fidji");
    EXPECT_EQ(saved[3][6], "2");
    EXPECT_EQ(saved[9][10], "1");
    EXPECT_EQ(saved[17][10], "2");
}

TEST(BadData, StartUpClearsTheGamesStaleTemporariesAndNoOneElses) {
    DataCopy d("stale_temporaries");
    const fs::path save = d.root / "save";
    std::ofstream(save / "Save.ini") << "[Options]\n";
    std::ofstream(save / "Save.ini.tmp") << "[Opt";         // a save killed mid-write
    std::ofstream(save / "Tournament.ini.tmp") << "[Prog";  // the first save of it, never finished
    std::ofstream(save / "BLXt.dat.tmp") << "QVJH";
    std::ofstream(save / "notes.tmp") << "the player's own";
    std::ofstream(save / "other.tmp") << "the player's own";
    ToolRun r = run_tool({"--seed", "5", "--frames", "3", "--data-dir", d.data(), "--save-dir", d.save()});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* gone : {"Save.ini.tmp", "Tournament.ini.tmp", "BLXt.dat.tmp"})
        EXPECT_FALSE(fs::exists(save / gone)) << gone;
    for (const char* stays : {"Save.ini", "notes.tmp", "other.tmp"}) EXPECT_TRUE(fs::exists(save / stays)) << stays;
    EXPECT_FALSE(fs::exists(save / "Tournament.ini"));
    EXPECT_TRUE(has(r.err, "removed 3 temporary files left by saves cut short")) << r.err;
}

TEST(BadData, ASaveThatFailsIsNamedInTheSummaryAndTheRunGoesOn) {
    DataCopy d("failed_save");
    // A folder where the save's temporary file must go: no save can be made there.
    fs::create_directories(d.root / "save" / "BLXt.dat.tmp" / "inside");
    ToolRun r = play_the_challenge(d);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "\"scene\":\"rm_RoleCall\"")) << r.out;
    EXPECT_TRUE(has(r.out, "\"failed_saves\":[\"BLXt.dat: cannot create BLXt.dat.tmp")) << r.out;
    EXPECT_TRUE(has(r.err, "BLXt.dat: could not be written")) << r.err;
    EXPECT_FALSE(fs::exists(d.root / "save" / "BLXt.dat"));
}

TEST(BadData, TheToolsTraceShowsTheNoticeOfAFailedSaveOnceWhileTheIntroGoesOn) {
    DataCopy d("notice");
    fs::create_directories(d.root / "save" / "Tournament.ini.tmp" / "inside");
    ToolRun r = run_tool({"--seed", "3", "--scene", "rm_MatchIntro", "--frames", "420", "--trace", "-", "--trace-texts",
                          "--data-dir", d.data(), "--save-dir", d.save()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    int with_notice = 0, first = -1, last = -1, frame = 0;
    bool in_texts = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"frame\":", 0) != 0) continue;
        ++frame;
        if (!has(line, "\"notice\":\"Could not save\"")) continue;
        ++with_notice;
        if (first < 0) first = frame;
        last = frame;
        in_texts = in_texts || has(line, "[\"Could not save\",");
    }
    EXPECT_EQ(with_notice, 150) << "2.5 s, once";
    EXPECT_EQ(last - first + 1, with_notice) << "in one piece";
    EXPECT_TRUE(in_texts) << "drawn, so its box is traced";
    EXPECT_TRUE(has(r.out, "\"scene\":\"rm_Match\"")) << "the intro still starts its match";
    EXPECT_TRUE(has(r.out, "\"failed_saves\":[\"Tournament.ini: cannot create Tournament.ini.tmp"));
    EXPECT_FALSE(fs::exists(d.root / "save" / "Tournament.ini"));
}

}  // namespace
