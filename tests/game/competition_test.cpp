// The competitions' one table: names that round-trip, names that do not,
// and challenges that agree with the tournaments they are tied to.
#include <gtest/gtest.h>

#include "game/competition.h"

namespace {

using game::Competition;

TEST(Competitions, EveryNameFindsItsCompetitionAndNothingElseDoes) {
    for (const game::CompetitionInfo& c : game::kCompetitions) {
        ASSERT_TRUE(game::competition_named(c.name)) << c.name;
        EXPECT_EQ(*game::competition_named(c.name), c.id);
    }
    // A misspelt or foreign name never becomes a competition (the match
    // result once sent such a name to the start screen).
    for (const char* name : {"Friendly", "", "world", "All Stars", "Pacific "})
        EXPECT_FALSE(game::competition_named(name)) << '"' << name << '"';
}

TEST(Competitions, EachChallengeMeetsTheTeamItsTiedTournamentUnlocks) {
    for (Competition ch : {Competition::Warriors, Competition::Lions, Competition::Barbarians, Competition::AllStars}) {
        EXPECT_TRUE(game::is_challenge(ch)) << ch;
        EXPECT_EQ(game::info(ch).rounds, 0) << ch;
        bool tied = false;
        for (const game::CompetitionInfo& t : game::kCompetitions)
            tied |= game::is_tournament(t.id) && t.special_team == game::info(ch).special_team &&
                    t.title_column == game::info(ch).title_column;
        EXPECT_TRUE(tied) << ch;
    }
}

}  // namespace
