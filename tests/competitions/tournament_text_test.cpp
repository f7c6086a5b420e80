// The match intro's headline and round line, in the shipped wording of two
// languages, for numbered and named rounds and for challenges.
#include <gtest/gtest.h>

#include "competitions/tournament_text.h"
#include "comps_fixture.h"

namespace {

// Checks the headline and the round line that get_tournament_text builds from a state's
// Tournament, Level and language. Each row of the table sets these three on a fresh state and
// gives both texts as they must come out. Level counts from 0, so Level 2 is Match 3, until the
// last rounds take names.
struct TextCase {
    game::Competition tournament;
    int level;
    int language;
    const char* headline;
    const char* round;
};

TEST(TournamentText, HeadlinesAndRoundsInTwoLanguages) {
    // The named rounds depend on the tournament's length: the final is Level 7 in the World, 5 in
    // the North and 3 in the South and the Pacific. Level 5 is thus a quarter-final in the World
    // but the final in the North. Challenges have an empty round line and keep the # in their
    // headline.
    const TextCase cases[] = {
        {game::Competition::World, 0, 0, "World Cup", "Match 1"},
        {game::Competition::World, 4, 0, "World Cup", "Match 5"},
        {game::Competition::World, 5, 0, "World Cup", "Quarter-final"},
        {game::Competition::World, 6, 0, "World Cup", "Semi-final"},
        {game::Competition::World, 7, 0, "World Cup", "Final"},
        {game::Competition::World, 0, 2, "Coppa del Mondo", "Partita 1"},
        {game::Competition::World, 5, 2, "Coppa del Mondo", "Quarti di finale"},
        {game::Competition::North, 2, 0, "North Championship", "Match 3"},
        {game::Competition::North, 3, 0, "North Championship", "Quarter-final"},
        {game::Competition::North, 5, 2, "Campionato del Nord", "Finale"},
        {game::Competition::South, 2, 2, "Campionato del Sud", "Partita 3"},
        {game::Competition::South, 3, 0, "South Championship", "Final"},
        {game::Competition::Pacific, 0, 0, "Pacific Nations Cup", "Match 1"},
        {game::Competition::Pacific, 3, 2, "Coppa delle Nazioni del Pacifico", "Finale"},
        {game::Competition::Warriors, 0, 0, "Warriors#Challenge", ""},
        {game::Competition::AllStars, 0, 2, "Stelle#Sfida", ""},
        {game::Competition::Lions, 0, 9, "Lions#Challenge", ""},  // no language chosen yet: English
        {game::Competition::QuickMatch, 0, 0, "", ""},
    };
    for (const TextCase& c : cases) {
        game::GameState s = compstest::fresh_state(c.language);
        s.Tournament = c.tournament;
        s.Level = c.level;
        competitions::TournamentText t = competitions::get_tournament_text(s);
        EXPECT_EQ(t.headline, c.headline) << c.tournament << " level " << c.level;
        EXPECT_EQ(t.round, c.round) << c.tournament << " level " << c.level;
    }
}

TEST(TournamentText, OnlyTheFirstLineBreakOfATitleBecomesASpace) {
    game::GameState s = compstest::fresh_state();
    // Row 8, column 0 holds the World title in English, and # marks a line break. A title with two
    // breaks is needed to tell replacing the first from replacing them all.
    s.menu_text.set(8, 0, "The#Big#Cup");
    s.Tournament = game::Competition::World;
    EXPECT_EQ(competitions::get_tournament_text(s).headline, "The Big#Cup");
}

}  // namespace
