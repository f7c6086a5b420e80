// tournament_runs_test.cpp - tournaments played by the headless tool, the
// computer on both sides and every file on disk, across runs of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/headless_run.h"
#include "competitions/schedule.h"
#include "game/base64.h"
#include "game/csv.h"
#include "game/data_files.h"
#include "game/saves.h"
#include "match/result.h"
#include "progress_file.h"
#include "runtime/files.h"

namespace {

using flows_test::progress_file;

namespace fs = std::filesystem;

// A data folder in which New Zealand (team 9) is as strong and fast as a
// player can be and every other team slow and weak, so that the computer
// playing New Zealand wins whatever the seed; and an empty save folder.
struct StackedGame {
    fs::path root;
    StackedGame() {
        // The process id keeps test programs that run side by side apart. Within one process the
        // path is the same each time, so two of these objects must not be alive at once.
        root = fs::temp_directory_path() / ("tryline_tournament_runs_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so that the save folder
        // really starts empty.
        fs::remove_all(root);
        fs::create_directories(root / "data");
        fs::create_directories(root / "save");
        for (const auto& [name, text] : game::shipped_files()) {
            std::ofstream out(root / "data" / name);
            if (name != game::kPlayersFile) {
                out << text;
                continue;
            }
            // Each line of the player file is a CSV row encoded in base64 on its own, so it is
            // decoded, changed and encoded again line by line. Columns not listed below keep their
            // shipped values.
            std::istringstream in(text);
            size_t row = 0;
            for (std::string line; std::getline(in, line); ++row) {
                std::vector<std::string> cells = game::csv_split(*game::base64_decode(line));
                // Seven rows to a team, counted from 0 with no header: rows 63 to 69 give 9 when
                // divided by 7, so they are team 9. A changed squad size or a header line would
                // strengthen the wrong players.
                const bool strong = row / 7 == 9;
                for (size_t col : {1, 3, 4, 5, 6})
                    cells[col] = col == 1 ? (strong ? "600" : "200") : (strong ? "100" : "0");
                out << game::base64_encode(game::csv_join(cells)) << "\n";
            }
        }
    }
    ~StackedGame() {
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string data() const { return (root / "data").string(); }
    std::string save() const { return (root / "save").string(); }

    // The files as the game reads them at its next start.
    rt::MemoryFiles saved() {
        // The save folder becomes the written layer and the data folder the shipped one. These are
        // copies in memory, so loading from them changes nothing on disk.
        rt::MemoryFiles files;
        for (auto [layer, folder] : {std::pair{&files.written, "save"}, std::pair{&files.shipped, "data"}})
            for (const auto& e : fs::directory_iterator(root / folder)) {
                std::ifstream in(e.path());
                std::ostringstream text;
                text << in.rdbuf();
                (*layer)[e.path().filename().string()] = text.str();
            }
        return files;
    }
    // Loads into a fresh state with the game's own loader, so what it returns can only come from
    // the files and not from the run that wrote them.
    game::GameState progress() {
        rt::MemoryFiles files = saved();
        game::GameState s;
        game::load_game(s, files);
        return s;
    }
    // The row is the team id. The cell comes back as text, which is why callers compare it with
    // "0" and "1".
    std::string record(int team, int column) {
        rt::MemoryFiles files = saved();
        return game::csv_load_enc(files, game::kTeamsFile).cell(team, column);
    }
};

struct GameRun {
    // Stays -1 until the tool returns, so it cannot pass for the 0 of a good run.
    int code = -1;
    std::string summary, err;
    std::vector<int> opponents;       // team 2 of each match played, in order
    std::vector<std::string> scenes;  // each scene entered, in order
};

// One run of the tool: its taps, then until the stop; the trace is read
// for the matches played and the scenes passed through.
GameRun run_game(StackedGame& g, const std::string& scene, const std::string& taps, const std::string& until,
                 uint64_t seed, long frames = 400000) {
    // Both lie beside the save folder and not in it, because the first test checks every file
    // found there against the game's list of saved files.
    const fs::path script = g.root / "taps.txt", trace = g.root / "trace.txt";
    // The unnamed stream closes at the end of this statement, so the taps are on disk before the
    // tool opens them.
    std::ofstream(script) << taps;
    std::ostringstream out, err;
    GameRun r;
    // The tool runs inside this process on the folders of g. A second call with the same g
    // therefore starts from what the first one saved, as a new run of the game would.
    r.code = app::headless_main({"--scene", scene, "--p1-ai", "--seed", std::to_string(seed), "--input",
                                 script.string(), "--until-scene", until, "--frames", std::to_string(frames),
                                 "--data-dir", g.data(), "--save-dir", g.save(), "--trace", trace.string()},
                                {}, out, err);
    r.summary = out.str();
    r.err = err.str();
    std::ifstream in(trace);
    // Cuts one value out of a flat JSON line. In {"scene":"rm_Match","P2TeamID":4} the key scene
    // is found at 1, the value starts at 1 + 5 + 3 = 9 and ends before the comma. Strings keep
    // their quotes, hence the escaped quotes in the comparisons; a missing key gives an empty
    // string.
    auto value = [](const std::string& line, const std::string& key) {
        const size_t at = line.find("\"" + key + "\":");
        if (at == std::string::npos) return std::string();
        const size_t from = at + key.size() + 3;
        return line.substr(from, line.find_first_of(",}", from) - from);
    };
    for (std::string line; std::getline(in, line);) {
        const std::string now = value(line, "scene");
        if (now.empty()) continue;
        // Lines that repeat the current scene are skipped, so each entry is a change of scene.
        if (r.scenes.empty() || r.scenes.back() != now) {
            r.scenes.push_back(now);
            // Read from the line that opens the match. std::stoi throws on an empty value, so that
            // line must carry P2TeamID.
            if (now == "\"rm_Match\"") r.opponents.push_back(std::stoi(value(line, "P2TeamID")));
        }
    }
    return r;
}

TEST(TournamentRuns, AWorldCupLeftAfterTwoWinsIsWonInANewRunFromTheSavedFile) {
    StackedGame g;
    // First run: New Zealand chosen, two matches won; the game is closed at
    // the third match's intro.
    GameRun first = run_game(g, "rm_WorldSelect", "150 tap NZL\n170 tap Play\n", "rm_MatchIntro:3", 11);
    ASSERT_EQ(first.code, 0) << first.err;
    // Exit code 0 is not enough: a run that uses up its frames without reaching the scene returns
    // 0 too, as the damaged files below show.
    ASSERT_NE(first.summary.find("\"stopped_by\":\"until-scene\""), std::string::npos) << first.summary;
    const game::GameState left = g.progress();
    EXPECT_EQ(left.Tournament, game::Competition::World);
    EXPECT_EQ(left.P1TeamID, 9);
    EXPECT_EQ(left.Level, 2) << "the saved progress is the third match, about to be played";
    EXPECT_TRUE(competitions::schedule_is_valid(game::Competition::World, left.Schedule, 9));
    // Level 2 means that slots 0 and 1 have been played, so the trace and the saved draw must name
    // the same two teams.
    EXPECT_EQ(first.opponents, (std::vector<int>{left.Schedule[0], left.Schedule[1]}));
    // The starting value, so that the "1" after the second run is known to come from that run.
    EXPECT_EQ(g.record(9, match::kColWorld), "0");

    // Second run, another seed: continue, the six matches left, the title.
    GameRun second = run_game(g, "rm_Tournaments", "150 tap Continue\n", "rm_RoleCall", 12);
    ASSERT_EQ(second.code, 0) << second.err;
    ASSERT_NE(second.summary.find("\"scene\":\"rm_RoleCall\""), std::string::npos) << second.summary;
    EXPECT_EQ(second.opponents, std::vector<int>(left.Schedule.begin() + 2, left.Schedule.end())) << "no new draw";
    // The start, six pairs of intro and match, and the role call: 14 entries. A replayed or extra
    // match would make the list longer.
    std::vector<std::string> scenes = {"\"rm_Tournaments\""};
    for (int i = 0; i < 6; ++i) scenes.insert(scenes.end(), {"\"rm_MatchIntro\"", "\"rm_Match\""});
    scenes.push_back("\"rm_RoleCall\"");
    EXPECT_EQ(second.scenes, scenes) << "every match won, none replayed";
    EXPECT_EQ(g.record(9, match::kColWorld), "1") << "the title is in the saved team table";
    EXPECT_EQ(g.progress().Schedule, left.Schedule);
    // Whatever a whole tournament writes, start-up knows to clear its stale temporaries.
    for (const auto& f : fs::directory_iterator(g.root / "save"))
        EXPECT_NE(std::find(std::begin(game::kSavedFiles), std::end(game::kSavedFiles), f.path().filename().string()),
                  std::end(game::kSavedFiles))
            << f.path();
}

TEST(TournamentRuns, ADamagedProgressFileIsRefusedByContinueWithOneLineAndNoMatch) {
    struct Damaged {
        const char* name;
        std::string file;
    };
    // The three files from progress_file are well formed and wrong only in what they say, so the
    // check of the values has to catch them. The first and last are written by hand, since the
    // game's save would not produce them.
    const Damaged cases[] = {
        {"an unknown tournament", "[Progress]\nTournament=RnJpZW5kbHk=\nLevel=MQ==\nTeamID=OQ==\n"},
        {"a level past the South's four matches",
         progress_file(game::Competition::South, 4, 0, {1, 9, 12, 9, 0, 0, 0, 0})},
        {"the player's own team to meet", progress_file(game::Competition::Pacific, 1, 9, {2, 9, 13, 1, 0, 0, 0, 0})},
        {"a team id beyond the table", progress_file(game::Competition::North, 2, 7, {11, 15, 44, 3, 5, 3, 0, 0})},
        {"half a file", "[Progress]\nTournament=V29y"},
    };
    for (const Damaged& d : cases) {
        SCOPED_TRACE(d.name);
        StackedGame g;
        std::ofstream(g.root / "save" / game::kProgressFile) << d.file;
        // The tap comes at frame 150 and the run is capped at 400, which leaves 250 frames for a
        // wrongly accepted file to reach the intro. Here the cap is the expected end.
        GameRun r = run_game(g, "rm_Tournaments", "150 tap Continue\n", "rm_MatchIntro", 3, 400);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.scenes, std::vector<std::string>{"\"rm_Tournaments\""});
        int refusals = 0, progress_lines = 0;
        std::istringstream err(r.err);
        for (std::string line; std::getline(err, line);) {
            // rfind with position 0 matches only at the start of the line; the result adds 0 or 1.
            refusals += line.rfind("continue refused: ", 0) == 0;
            // A line with both words counts once, so a refusal that names the file is still a
            // single line.
            progress_lines += line.find("Tournament.ini") != std::string::npos ||
                              line.find("progress") != std::string::npos;
        }
        EXPECT_EQ(refusals, 1) << r.err;
        EXPECT_EQ(progress_lines, 1) << r.err;
        EXPECT_EQ(g.saved().written[game::kProgressFile], d.file) << "the file is left for the player to see";
    }
}

}  // namespace
