// The four draws as properties over many seeds and every team that can
// enter each tournament, the North final, and damaged progress files that
// must never reach a match against a broken opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "competitions/schedule.h"
#include "game/base64.h"
#include "game/saves.h"
#include "runtime/files.h"
#include "runtime/random.h"

namespace {

using competitions::get_schedule;
using competitions::Schedule;

// Checks get_schedule by drawing with 400 seeds and testing rules that must hold for each draw,
// then checks check_progress on saved files. kTournaments holds the players and the allowed teams
// per entry; the property tests walk it with a new GameState and a new Random per seed, so a
// failure can be repeated from its seed. The progress tests write a Tournament.ini, load it into a
// state, and look at what check_progress keeps, resets and logs. A schedule has 8 entries, and
// shorter tournaments leave the rest at 0.
constexpr int kSeeds = 400;

bool in(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The players a tournament can have: its own teams, and the special teams
// a flag sequence can take on its selection screen.
struct Entry {
    game::Competition tournament;
    std::vector<int> players;
    // The number of pools is also the number of matches, which tells the tests where the zero
    // entries begin.
    std::vector<std::vector<int>> pools;  // by entry
};

// A pool lists a team even when it may be the player; the tests leave the player out themselves.
// World entries share pools in pairs, so 2, 8, 14 and 16 must supply two different teams for
// entries 0 and 1, with three left to choose from when the player is one of them.
const Entry kTournaments[] = {
    {game::Competition::World,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20},
     {{2, 8, 14, 16},
      {2, 8, 14, 16},
      {7, 10, 11, 13},
      {7, 10, 11, 13},
      {0, 4, 6, 15},
      {0, 4, 6, 15},
      {1, 3, 5, 9, 12},
      {1, 3, 5, 9, 12}}},
    {game::Competition::Pacific, {1, 2, 4, 8, 9, 10, 13, 14, 17, 20}, {{2, 8, 14}, {4, 10, 13}, {4, 10, 13}, {1, 9}}},
    {game::Competition::North,
     {3, 5, 6, 7, 11, 15, 18},
     {{7, 11}, {7, 11, 15}, {7, 11, 15, 6}, {7, 11, 15, 6, 3, 5}, {7, 11, 15, 6, 3, 5}, {7, 11, 15, 6, 3, 5}}},
    {game::Competition::South, {0, 1, 9, 12, 19}, {{0, 1}, {0, 1, 9, 12}, {0, 1, 9, 12}, {1, 9, 12}}},
};

TEST(Schedules, EveryEntryComesFromItsPoolAndNeverIsThePlayersTeam) {
    for (const Entry& t : kTournaments)
        for (int player : t.players) {
            // Which pool members each entry has drawn, to see the draw is not stuck.
            std::vector<std::set<int>> seen(t.pools.size());
            for (int seed = 1; seed <= kSeeds; ++seed) {
                game::GameState s;
                s.P1TeamID = player;
                // Starts above 0 so that the Level of 0 checked below is seen to come from the
                // draw.
                s.Level = 3;
                rt::Random rnd(seed);
                Schedule sch = get_schedule(s, rnd, t.tournament);
                ASSERT_EQ(s.Level, 0) << t.tournament;
                for (size_t i = 0; i < t.pools.size(); ++i) {
                    ASSERT_TRUE(in(t.pools[i], sch[i])) << t.tournament << " entry " << i << " = " << sch[i];
                    ASSERT_NE(sch[i], player) << t.tournament << " entry " << i;
                    seen[i].insert(sch[i]);
                }
                // The World has 8 pools and skips this loop; the Pacific has 4, so entries 4 to 7
                // must be 0.
                for (size_t i = t.pools.size(); i < 8; ++i) EXPECT_EQ(sch[i], 0) << t.tournament;
            }
            // Only here can every pool member but the player's turn up at every entry.
            const game::Competition name = t.tournament;
            // In the North an earlier match can rule a team out for good: player 7 always meets 11
            // first, so entry 1, drawn from 7, 11 and 15, can only be 15.
            if (name != game::Competition::World && name != game::Competition::Pacific) continue;
            for (size_t i = 0; i < t.pools.size(); ++i)
                for (int team : t.pools[i]) {
                    if (team == player) continue;
                    EXPECT_TRUE(seen[i].count(team))
                        << name << " entry " << i << " never drew " << team << " for " << player;
                }
        }
}

TEST(Schedules, WorldAndPacificNeverMeetTheSameTeamTwice) {
    for (const Entry& t : kTournaments) {
        const game::Competition name = t.tournament;
        if (name != game::Competition::World && name != game::Competition::Pacific) continue;
        for (int player : t.players)
            for (int seed = 1; seed <= kSeeds; ++seed) {
                game::GameState s;
                s.P1TeamID = player;
                rt::Random rnd(seed);
                Schedule sch = get_schedule(s, rnd, name);
                // Takes just the entries that are played: the Pacific's trailing zeros would add a
                // fifth value to its four teams.
                std::set<int> distinct(sch.begin(), sch.begin() + t.pools.size());
                ASSERT_EQ(distinct.size(), t.pools.size()) << name << " player " << player << " seed " << seed;
            }
    }
}

TEST(Schedules, NorthMeetsTheFiveOtherTeamsThenARematchInTheFinal) {
    const std::vector<int> north = {3, 5, 6, 7, 11, 15};
    for (int player : {3, 5, 6, 7, 11, 15, 18}) {
        std::set<int> finals;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            game::GameState s;
            s.P1TeamID = player;
            rt::Random rnd(seed);
            Schedule sch = get_schedule(s, rnd, game::Competition::North);
            std::set<int> first_five(sch.begin(), sch.begin() + 5);
            ASSERT_EQ(first_five.size(), 5u) << "player " << player;
            // A team of the North has exactly five others to meet. Player 18 stands outside the
            // six, so its first five matches leave one of them out and the exact set can't be
            // fixed.
            if (in(north, player)) {
                std::set<int> others;
                for (int t : north)
                    if (t != player) others.insert(t);
                ASSERT_EQ(first_five, others) << "player " << player;
            }
            ASSERT_TRUE(in(north, sch[5])) << "final " << sch[5];
            ASSERT_NE(sch[5], player);
            ASSERT_NE(sch[5], sch[4]) << "the final is never the semi-final again";
            finals.insert(sch[5]);
        }
        // The final is drawn, not fixed: every team allowed turns up.
        EXPECT_EQ(finals.size(), in(north, player) ? 5u : 6u) << "player " << player;
    }
}

// Entry 0 draws from 7 and 11; with 7 as the player just 11 is left, whatever the seed.
TEST(Schedules, NorthAsItalyAlwaysMeetsScotlandFirst) {
    for (int seed = 1; seed <= kSeeds; ++seed) {
        game::GameState s;
        s.P1TeamID = 7;
        rt::Random rnd(seed);
        ASSERT_EQ(get_schedule(s, rnd, game::Competition::North)[0], 11) << "seed " << seed;
    }
}

// With player 1 the first match must be 0 and the next two are 9 and 12 in some order, so a final
// drawn from 9 and 12 has to repeat one of them. A repeat of the third match is counted rather
// than required, because it depends on the seed.
TEST(Schedules, SouthFinalMayRepeatTheThirdMatchButEarlierRoundsNever) {
    int repeats = 0;
    for (int player : {0, 1, 9, 12, 19})
        for (int seed = 1; seed <= kSeeds; ++seed) {
            game::GameState s;
            s.P1TeamID = player;
            rt::Random rnd(seed);
            Schedule sch = get_schedule(s, rnd, game::Competition::South);
            ASSERT_NE(sch[1], sch[0]);
            ASSERT_NE(sch[2], sch[0]);
            ASSERT_NE(sch[2], sch[1]);
            if (sch[3] == sch[2]) ++repeats;
        }
    EXPECT_GT(repeats, 0);
}

TEST(Schedules, AnyOtherCompetitionDrawsNothing) {
    for (game::Competition c : {game::Competition::QuickMatch, game::Competition::Lions}) {
        game::GameState s;
        // Even a competition with nothing to draw resets Level, hence a start value other than 0.
        s.Level = 2;
        rt::Random rnd(5);
        EXPECT_EQ(get_schedule(s, rnd, c), Schedule{}) << c;
        EXPECT_EQ(s.Level, 0);
    }
    // Names that only look like one name none.
    for (const char* name : {"", "world"}) EXPECT_FALSE(game::competition_named(name)) << name;
}

TEST(Schedules, TheSameSeedDrawsTheSameSchedule) {
    for (const Entry& t : kTournaments) {
        game::GameState a, b;
        a.P1TeamID = b.P1TeamID = t.players.front();
        // Two generators with one seed: sharing a single one would give the second draw later
        // numbers and a different schedule.
        rt::Random ra(77), rb(77);
        EXPECT_EQ(get_schedule(a, ra, t.tournament), get_schedule(b, rb, t.tournament)) << t.tournament;
    }
}

// --- damaged progress ---------------------------------------------------------

std::string progress(const std::string& tournament, int level, int team, const Schedule& sch) {
    using game::base64_encode;
    // Writes the layout the loader reads: plain keys under [Progress], each value in base64. The
    // player's team goes under TeamID, though the state calls it P1TeamID.
    std::string t = "[Progress]\nTournament=" + base64_encode(tournament) +
                    "\nLevel=" + base64_encode(std::to_string(level)) +
                    "\nTeamID=" + base64_encode(std::to_string(team)) + "\n";
    for (int i = 0; i < 8; ++i)
        t += "Schedule" + std::to_string(i) + "=" + base64_encode(std::to_string(sch[i])) + "\n";
    return t;
}

struct ProgressCase {
    const char* name;
    std::string file;
    game::Competition tournament_after;
    int level_after;  // 0: started afresh
    bool logs;        // one line from the progress check
};

TEST(Progress, ContinuingADamagedTournamentStartsItAfreshWithOneLogLine) {
    const Schedule world = {2, 16, 7, 10, 0, 4, 1, 3};  // a draw the World rules can make
    // Many cases sit on an edge. The South has entries 0 to 3, so Level 4 is already past the end,
    // while the Pacific at Level 3 is sound. World with player 2 fails at entry 0 even though
    // Level 2 has passed it. In the North a team may return only in the final: 3 at entries 3 and
    // 5 is kept, 11 at entries 0 and 1 is not.
    const ProgressCase cases[] = {
        {"sound World progress", progress("World", 3, 5, world), game::Competition::World, 3, false},
        {"sound Pacific progress at its final", progress("Pacific", 3, 1, {2, 4, 10, 9, 0, 0, 0, 0}),
         game::Competition::Pacific, 3, false},
        {"North final against a rematch", progress("North", 5, 7, {11, 15, 6, 3, 5, 3, 0, 0}), game::Competition::North,
         5, false},
        {"level past the end of the Pacific", progress("Pacific", 5, 1, {2, 4, 10, 9, 0, 0, 0, 0}),
         game::Competition::Pacific, 0, true},
        {"level at the end of the South", progress("South", 4, 0, {1, 9, 12, 9, 0, 0, 0, 0}), game::Competition::South,
         0, true},
        {"schedule holds the player's team", progress("World", 2, 2, world), game::Competition::World, 0, true},
        {"schedule holds a team outside the pool", progress("World", 2, 5, {2, 16, 7, 10, 0, 4, 1, 17}),
         game::Competition::World, 0, true},
        {"schedule repeats a North team", progress("North", 1, 7, {11, 11, 6, 3, 5, 3, 0, 0}), game::Competition::North,
         0, true},
        {"North final left at 0, as an old draw did", progress("North", 2, 7, {11, 15, 6, 3, 5, 0, 0, 0}),
         game::Competition::North, 0, true},
        // The loader already replaces an unknown name with the Pacific; the
        // World schedule that came with it does not fit a Pacific.
        {"unknown tournament", progress("Friendly", 2, 5, world), game::Competition::Pacific, 0, true},
        // A level 0 progress draws a new schedule anyway: nothing to mend.
        {"new tournament with a stale schedule", progress("World", 0, 5, {5, 5, 5, 5, 5, 5, 5, 5}),
         game::Competition::World, 0, false},
    };
    for (const ProgressCase& c : cases) {
        rt::MemoryFiles files;
        files.written["Tournament.ini"] = c.file;
        game::GameState s;
        game::load_game(s, files);
        // Clears whatever the loader logged, so the count below holds just the lines of
        // check_progress.
        files.lines.clear();
        bool kept = competitions::check_progress(s, files);
        EXPECT_EQ(s.Tournament, c.tournament_after) << c.name;
        EXPECT_EQ(s.Level, c.level_after) << c.name;
        EXPECT_EQ(kept, !c.logs) << c.name;
        EXPECT_EQ(files.lines.size(), c.logs ? 1u : 0u) << c.name;
    }
}

// No file is loaded here: check_progress must also cope with a state set by hand, where the loader
// had no chance to replace the name.
TEST(Progress, AHandedOverStateThatIsNoTournamentBecomesANewPacific) {
    rt::MemoryFiles files;
    game::GameState s;
    s.Tournament = game::Competition::Lions;
    s.Level = 3;
    EXPECT_FALSE(competitions::check_progress(s, files));
    EXPECT_EQ(s.Tournament, game::Competition::Pacific);
    EXPECT_EQ(s.Level, 0);
    // Has to be an ASSERT: the next line reads lines[0], which doesn't exist in an empty list.
    ASSERT_EQ(files.lines.size(), 1u);
    EXPECT_NE(files.lines[0].find("Lions"), std::string::npos);
}

}  // namespace
