// The match intro's competition set-up on a real game: the draw at the
// first match, the opponent and the saved progress at every match, and a
// tournament left and continued in a new game from its saved file.
#include <gtest/gtest.h>

#include <memory>

#include "competitions/schedule.h"
#include "comps_fixture.h"
#include "game/game.h"
#include "game/saves.h"
#include "runtime/assets.h"
#include "runtime/audio.h"

namespace {

// Runs competitions::prepare_match_intro on real Game objects and checks the state and the saved
// progress it leaves behind. A test sets Tournament, Level and P1TeamID, calls the function for
// each match, then reads Schedule, P2TeamID and Level back. The in-memory files belong to the
// fixture and not to a game, so one game can save and a second one can load. The assets come first
// because the audio is built from them.
struct Intro : ::testing::Test {
    rt::Assets assets;
    rt::RecordingAudio audio{assets};
    rt::MemoryFiles files;

    // Swaps in fresh_state() after construction, so the games start from the same state and differ
    // by seed and by the fields a test sets.
    std::unique_ptr<game::Game> new_game(uint64_t seed) {
        auto g = std::make_unique<game::Game>(assets, audio, files, game::GameOptions{seed, true});
        g->state = compstest::fresh_state();
        return g;
    }
};

TEST_F(Intro, FirstMatchDrawsTheScheduleAndSavesTheProgress) {
    auto g = new_game(11);
    game::GameState& s = g->state;
    s.Tournament = game::Competition::World;
    s.Level = 0;
    s.P1TeamID = 9;
    s.P2TeamID = 16;
    competitions::prepare_match_intro(*g);
    EXPECT_TRUE(competitions::schedule_is_valid(game::Competition::World, s.Schedule, 9));
    EXPECT_EQ(s.P2TeamID, s.Schedule[0]);
    // Loading into a separate state shows that the values come from the file and not from the
    // game's own memory.
    game::GameState saved;
    game::load_game(saved, files);
    EXPECT_EQ(saved.Tournament, game::Competition::World);
    EXPECT_EQ(saved.Level, 0);
    EXPECT_EQ(saved.P1TeamID, 9);
    EXPECT_EQ(saved.Schedule, s.Schedule);
}

TEST_F(Intro, LaterMatchesKeepTheScheduleAndTakeTheNextEntry) {
    auto g = new_game(12);
    game::GameState& s = g->state;
    s.Tournament = game::Competition::Pacific;
    s.Level = 0;
    s.P1TeamID = 1;
    competitions::prepare_match_intro(*g);
    // Copied, not referenced: with a reference, a redraw would change both sides of the comparison
    // below and go unnoticed.
    const competitions::Schedule drawn = s.Schedule;
    for (int level = 1; level < 4; ++level) {
        s.Level = level;  // a won match
        competitions::prepare_match_intro(*g);
        EXPECT_EQ(s.Schedule, drawn);
        EXPECT_EQ(s.P2TeamID, drawn[level]);
    }
}

TEST_F(Intro, ATournamentLeftAfterTwoWinsContinuesInANewGameWithoutANewDraw) {
    competitions::Schedule drawn;
    {
        auto g = new_game(21);
        game::GameState& s = g->state;
        s.Tournament = game::Competition::North;
        s.Level = 0;
        s.P1TeamID = 7;
        competitions::prepare_match_intro(*g);
        drawn = s.Schedule;
        s.Level = 1;
        competitions::prepare_match_intro(*g);
        s.Level = 2;
        competitions::prepare_match_intro(*g);  // the third match, then the game is left
    }
    auto g = new_game(99);  // another seed: a new draw would differ
    game::GameState& s = g->state;
    // Wrong values on purpose: the load has to overwrite them, or the checks below would see World
    // and team 0.
    s.Tournament = game::Competition::World;
    s.P1TeamID = 0;
    game::load_game(*g);
    competitions::prepare_match_intro(*g);
    EXPECT_EQ(s.Tournament, game::Competition::North);
    EXPECT_EQ(s.Level, 2);
    EXPECT_EQ(s.P1TeamID, 7);
    EXPECT_EQ(s.Schedule, drawn);
    EXPECT_EQ(s.P2TeamID, drawn[2]);
}

TEST_F(Intro, ADamagedProgressNeverReachesAMatchWithABrokenOpponent) {
    auto g = new_game(5);
    game::GameState& s = g->state;
    s.Tournament = game::Competition::South;
    s.Level = 2;
    s.P1TeamID = 12;
    // Entry 2, the opponent at Level 2, is a sound 9, yet the bad entry 1 already behind the
    // player must still bring a new draw and Level 0.
    s.Schedule = {1, 12, 9, 9, 0, 0, 0, 0};  // the player's own team at entry 1
    competitions::prepare_match_intro(*g);
    EXPECT_EQ(s.Level, 0);
    EXPECT_TRUE(competitions::schedule_is_valid(game::Competition::South, s.Schedule, 12));
    EXPECT_EQ(s.P2TeamID, s.Schedule[0]);
}

TEST_F(Intro, AChallengePlaysItsSpecialTeamFromLevelZeroAndSavesNothing) {
    auto g = new_game(5);
    game::GameState& s = g->state;
    s.Tournament = game::Competition::Barbarians;
    s.Level = 3;
    s.P1TeamID = 2;
    s.P2TeamID = 1;
    competitions::prepare_match_intro(*g);
    EXPECT_EQ(s.Level, 0);
    EXPECT_EQ(s.P2TeamID, 19);
    EXPECT_EQ(s.P1TeamID, 2);
    // GoogleTest builds a new fixture for each test, so a progress file found here could only come
    // from this test.
    EXPECT_FALSE(files.exists(game::kProgressFile));
}

}  // namespace
