// The match intro's headline and round line, in the shipped wording of two
// languages, for numbered and named rounds and for challenges.
#include <gtest/gtest.h>

#include "comps_fixture.h"
#include "competitions/tournament_text.h"

namespace {

// Checks the two texts that get_tournament_text makes from a state's tournament, level and
// language. Each case sets these three on a fresh state and compares both strings; the last test
// changes a title in the menu table to see how its line breaks are treated.
struct TextCase {
    const char* tournament;
    int level;
    int language;
    const char* headline;
    const char* round;
};

TEST(TournamentText, HeadlinesAndRoundsInTwoLanguages) {
    // Levels count from 0, so level 4 reads "Match 5". Where the named rounds begin depends on the
    // tournament: the World names levels 5 to 7 and the North starts at 3, but South level 2 is
    // still "Partita 3" and only its level 3 has a name. Challenges keep the # in their headline
    // and have no round.
    const TextCase cases[] = {
        {"World", 0, 0, "World Cup", "Match 1"},
        {"World", 4, 0, "World Cup", "Match 5"},
        {"World", 5, 0, "World Cup", "Quarter-final"},
        {"World", 6, 0, "World Cup", "Semi-final"},
        {"World", 7, 0, "World Cup", "Final"},
        {"World", 0, 2, "Coppa del Mondo", "Partita 1"},
        {"World", 5, 2, "Coppa del Mondo", "Quarti di finale"},
        {"North", 2, 0, "North Championship", "Match 3"},
        {"North", 3, 0, "North Championship", "Quarter-final"},
        {"North", 5, 2, "Campionato del Nord", "Finale"},
        {"South", 2, 2, "Campionato del Sud", "Partita 3"},
        {"South", 3, 0, "South Championship", "Final"},
        {"Pacific", 0, 0, "Pacific Nations Cup", "Match 1"},
        {"Pacific", 3, 2, "Coppa delle Nazioni del Pacifico", "Finale"},
        {"Warriors", 0, 0, "Warriors#Challenge", ""},
        {"AllStars", 0, 2, "Stelle#Sfida", ""},
        {"Lions", 0, 9, "Lions#Challenge", ""},   // no language chosen yet: English
        {"QuickMatch", 0, 0, "", ""},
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
    // Row 8, column 0 is the World title in language 0. Of its two # marks the first turns into a
    // space and the second stays.
    s.menu_text.set(8, 0, "The#Big#Cup");
    s.Tournament = "World";
    EXPECT_EQ(competitions::get_tournament_text(s).headline, "The Big#Cup");
}

}  // namespace
