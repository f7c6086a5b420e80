// competitions_flow_test.cpp - tournaments and challenges played through
// the real scenes, by taps, with each match decided by a test hook as soon
// as it has started (the scores are set and the overlay's result runs).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "app/headless_run.h"
#include "competitions/schedule.h"
#include "game/csv.h"
#include "game/saves.h"
#include "match/result.h"
#include "menus_fixture.h"
#include "progress_file.h"
#include "runtime/renderer.h"
#include "screens/buttons.h"
#include "screens/challenge_block.h"
#include "screens/role_call.h"
#include "screens/teams.h"

namespace {

using flows_test::progress_file;

using menus::Menus;

// Waits for the match the intro leads to, then ends it won or lost.
void play_match(Menus& m, bool win) {
    // The wait is capped at 480 steps, eight seconds at 60 steps a second, so an intro that never
    // ends fails the check below and does not hang the test. If the match has already begun the
    // loop does nothing. A failed ASSERT in this helper leaves only the helper; the calling test
    // carries on.
    for (int i = 0; i < 8 * 60 && m.scene() != "rm_Match"; ++i) m.steps(1);
    ASSERT_EQ(m.scene(), "rm_Match");
    // The match gets half a second to run before its outcome is forced, so the result is applied
    // to a match in progress and not to one still being set up.
    m.steps(30);
    game::GameState& s = m.state();
    // Both scores are overwritten, so whatever was scored during those 30 steps cannot change the
    // outcome: 12 to 0 is a win for team 1, 0 to 7 a loss. Scores and state have to be in place
    // before the result is applied, because the result is worked out from them.
    s.P1TeamScore = win ? 12 : 0;
    s.P2TeamScore = win ? 0 : 7;
    s.MatchState = game::MatchState::MatchEnded;
    match::apply_match_result(m.h->app->game);
    // Callers look at the scene as soon as this returns, with no wait of their own, so the step
    // that follows the result is taken here.
    m.steps(1);
}

screens::obj_Menu& menu(Menus& m) { return m.menu(); }

// One row of the test's table. The length of rounds is also the number of matches to win, so it
// drives the loop as well as the expected texts.
struct WholeTournament {
    const char* block;  // caption of its block on the tournaments screen
    const char* flag;   // the player's team, by its code
    // Must be the id that the flag's code stands for, NZL with 9 for instance; the test checks the
    // pair right after tapping the flag.
    int player;
    std::vector<const char*> rounds;  // the intro's round line, match by match
};

// Wins a tournament from start to end in one run, checking before each match that the state in
// memory and the saved progress agree. It then checks the title in both places, and last starts a
// second run from the first one's files to see what Continue makes of a finished tournament.
TEST(TournamentFlow, EachTournamentIsPlayedFromItsSelectionToTheRoleCall) {
    const WholeTournament cases[] = {
        {"World Cup",
         "NZL",
         9,
         {"Match 1", "Match 2", "Match 3", "Match 4", "Match 5", "Quarter-final", "Semi-final", "Final"}},
        {"North Championship", "ITA", 7, {"Match 1", "Match 2", "Match 3", "Quarter-final", "Semi-final", "Final"}},
        {"South Championship", "SAF", 12, {"Match 1", "Match 2", "Match 3", "Final"}},
        {"Pacific Nations Cup", "TON", 13, {"Match 1", "Match 2", "Match 3", "Final"}},
    };
    // Every case builds its own Menus, so a title or a schedule from one tournament cannot reach
    // the next.
    for (const WholeTournament& c : cases) {
        SCOPED_TRACE(c.block);
        Menus m("rm_Tournaments");
        ASSERT_TRUE(m.tap(c.block));
        m.next_scene();
        ASSERT_TRUE(m.tap(c.flag));
        ASSERT_EQ(m.state().P1TeamID, c.player);
        ASSERT_TRUE(m.tap("Play"));
        ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
        // Tournament and schedule are copied by value here, because the live state moves on while
        // the matches are played and the copies are what it is compared with.
        const game::Competition tournament = m.state().Tournament;
        const competitions::Schedule drawn = m.state().Schedule;
        EXPECT_TRUE(competitions::schedule_is_valid(tournament, drawn, c.player));
        // The index is the level itself, counted from 0, while the screen's match numbers count
        // from 1: level 2 goes with "Match 3" and the opponent in drawn[2].
        for (size_t level = 0; level < c.rounds.size(); ++level) {
            SCOPED_TRACE("match " + std::to_string(level + 1));
            ASSERT_EQ(m.scene(), "rm_MatchIntro");
            EXPECT_EQ(m.state().Level, int(level));
            EXPECT_EQ(menu(m).RoundText, c.rounds[level]);
            EXPECT_EQ(m.state().Schedule, drawn) << "no new draw after the first match";
            EXPECT_EQ(m.state().P2TeamID, drawn[level]);
            // The progress is read back into a fresh state by the game's own loader, so a level
            // that advanced in memory but was not saved shows up. After two wins both must say
            // level 2.
            game::GameState saved;
            game::load_game(saved, m.h->files);
            EXPECT_EQ(saved.Level, int(level)) << "the progress describes the match about to be played";
            EXPECT_EQ(saved.Schedule, drawn);
            play_match(m, true);
        }
        EXPECT_EQ(m.scene(), "rm_RoleCall");
        m.steps(1);
        auto* roll = m.world().first<screens::obj_RoleCall>();
        ASSERT_NE(roll, nullptr);
        EXPECT_EQ(roll->TeamID, c.player) << "the winner's players are presented";
        // The title's column is looked up from the tournament's own description, so the same
        // checks serve all four cases.
        const int col = game::info(tournament).title_column;
        EXPECT_EQ(m.state().teams.cell(c.player, col), "1");
        // The table is loaded again from the files because the check above proves only the copy in
        // memory.
        game::Table written = game::csv_load_enc(m.h->files, game::kTeamsFile);
        EXPECT_EQ(written.cell(c.player, col), "1") << "the title is saved";

        // Nothing writes the progress after the final: continuing replays it.
        Menus again("rm_Tournaments", 0, 8, [&](app::HeadlessApp& h) { h.files.written = m.h->files.written; });
        // The second run has nothing but a copy of the first one's files and another seed, so
        // whatever it resumes comes from the saved progress.
        ASSERT_TRUE(again.tap("Continue"));
        ASSERT_EQ(again.next_scene(), "rm_MatchIntro");
        // The progress was last written for the final, so the level is one less than the number of
        // matches: 7 for the World Cup's eight, 3 for the South's four.
        EXPECT_EQ(again.state().Level, int(c.rounds.size()) - 1);
        EXPECT_EQ(again.state().P2TeamID, drawn[c.rounds.size() - 1]);
        EXPECT_EQ(menu(again).RoundText, c.rounds.back());
    }
}

// The first match is won on purpose before one is lost. A loss at level 0 brings a new draw on
// Continue, so the kept schedule can be shown only from level 1 on.
TEST(TournamentFlow, ALossLeadsBackToTheTournamentsAndContinueReplaysThatMatch) {
    Menus m("rm_Tournaments");
    ASSERT_TRUE(m.tap("South Championship"));
    m.next_scene();
    ASSERT_TRUE(m.tap("Play"));  // Argentina, the screen's own first team
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    const competitions::Schedule drawn = m.state().Schedule;
    play_match(m, true);
    play_match(m, false);
    ASSERT_EQ(m.scene(), "rm_Tournaments");
    // The win took the level from 0 to 1 and the loss left it there, which is why Continue meets
    // drawn[1] again.
    EXPECT_EQ(m.state().Level, 1);
    ASSERT_TRUE(m.tap("Continue"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    EXPECT_EQ(m.state().Level, 1);
    EXPECT_EQ(m.state().Schedule, drawn);
    EXPECT_EQ(m.state().P2TeamID, drawn[1]);
}

// Two runs joined by nothing but the saved files: the first plays to the third intro and ends, the
// second must pick up tournament, team, level and schedule and carry them through to the title.
TEST(TournamentFlow, ATournamentLeftAfterTwoWinsContinuesInANewRunWithoutANewDraw) {
    // Declared outside the block so that the files and the draw outlive the first run, which is
    // destroyed at the block's end before the second one starts.
    std::map<std::string, std::string> left;
    competitions::Schedule drawn;
    {
        Menus m("rm_PacificSelect", 0, 41);
        ASSERT_TRUE(m.tap("FIJ"));
        ASSERT_TRUE(m.tap("Play"));
        ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
        drawn = m.state().Schedule;
        play_match(m, true);
        play_match(m, true);
        ASSERT_EQ(m.scene(), "rm_MatchIntro");  // the third match is introduced, then the game is closed
        left = m.h->files.written;
    }
    // The seed differs from the first run's 41, so an equal schedule below has to come from the
    // saved file and not from repeating the same random numbers.
    Menus m("rm_Tournaments", 0, 42, [&](app::HeadlessApp& h) { h.files.written = left; });
    ASSERT_TRUE(m.tap("Continue"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    EXPECT_EQ(m.state().Tournament, game::Competition::Pacific);
    // 4 is Fiji's row in the team table, the FIJ tapped in the first run.
    EXPECT_EQ(m.state().P1TeamID, 4);
    EXPECT_EQ(m.state().Level, 2);
    EXPECT_EQ(m.state().Schedule, drawn);
    EXPECT_EQ(m.state().P2TeamID, drawn[2]);
    // Two wins were saved, so the level is 2 and the text counts it as the third match. One more
    // win gives level 3, the last of the Pacific's four matches, shown as the final.
    EXPECT_EQ(menu(m).RoundText, "Match 3");
    play_match(m, true);
    EXPECT_EQ(menu(m).RoundText, "Final");
    play_match(m, true);
    EXPECT_EQ(m.scene(), "rm_RoleCall");
    EXPECT_EQ(m.state().teams.cell(4, match::kColPacific), "1");
}

// Unlike the other tournament tests this one does not force results. It reads who won after each
// match and checks the way on that belongs to that outcome, so it holds for wins, draws and losses
// in any order.
TEST(TournamentFlow, RealMatchesWithTheComputerOnBothSidesCarryTheTournamentOn) {
    // Outcomes are the computer's; whatever they are, each result must lead
    // where the rules say, until the title is won or ten matches are played.
    Menus m("rm_PacificSelect", 0, 9);
    app::AppConfig cfg;
    cfg.seed = 9;
    cfg.start_scene = "rm_PacificSelect";
    cfg.p1_computer = true;
    // Items are tapped by their captions, so the language has to be settled once startup is over,
    // before the first tap.
    cfg.after_startup = [](game::Game& g) { g.state.language = 0; };
    // The app that Menus built is thrown away for one whose settings give team 1 to the computer
    // too. Nothing may be kept from the old app across this line; what is read through m below
    // belongs to the new one.
    m.h = std::make_unique<app::HeadlessApp>(cfg);
    ASSERT_TRUE(m.tap("NZL"));
    ASSERT_TRUE(m.tap("Play"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    competitions::Schedule drawn = m.state().Schedule;
    int played = 0;
    // A match not won is played again at the same level, so the number of matches has no natural
    // limit and the count of ten provides one. A win, a loss and three more wins, for example,
    // make five matches at levels 0, 1, 1, 2 and 3.
    while (m.scene() != "rm_RoleCall" && played < 10) {
        ASSERT_EQ(m.scene(), "rm_MatchIntro");
        const int level = m.state().Level;
        // A first match lost and continued is a tournament at level 0 again:
        // its intro draws anew. Past it, the schedule stays.
        if (level == 0) drawn = m.state().Schedule;
        EXPECT_EQ(m.state().Schedule, drawn);
        ASSERT_EQ(m.next_scene(), "rm_Match");
        ASSERT_EQ(m.state().P2TeamID, drawn[level]);
        // The limit is 36 000 steps, ten minutes at 60 a second. A whole match takes roughly 18
        // 000 to 21 000 frames, so a real one fits with room to spare.
        const std::string next = m.next_scene(60 * 60 * 10);
        ++played;
        // The comparison is strict, so a draw counts as not won: 10 to 10 must lead back to the
        // tournaments just as a loss does. The scores are still those of the match just ended,
        // although the scene has already changed.
        const bool won = m.state().P1TeamScore > m.state().P2TeamScore;
        SCOPED_TRACE("match " + std::to_string(played) + (won ? " won" : " not won"));
        if (!won) {
            ASSERT_EQ(next, "rm_Tournaments");
            // The level must not move on a match not won, so the next turn of the loop expects the
            // same opponent, except at level 0, where a new draw is allowed.
            EXPECT_EQ(m.state().Level, level);
            ASSERT_TRUE(m.tap("Continue"));
            ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
        } else if (level == 3) {
            // Level 3 is the Pacific's fourth and last match, so a win there ends the loop through
            // the role call.
            EXPECT_EQ(next, "rm_RoleCall");
        } else {
            ASSERT_EQ(next, "rm_MatchIntro");
            EXPECT_EQ(m.state().Level, level + 1);
        }
    }
    EXPECT_GT(played, 0);
}

// Left in the first match and continued, again and again: the same
// opponent each time, whatever the seed of the run that continues.
TEST(TournamentFlow, AFirstMatchLeftAndContinuedMeetsTheSameOpponent) {
    std::map<std::string, std::string> left;
    competitions::Schedule drawn;
    {
        // Seed 17 makes the draw, and none of the seeds that continue it below is the same, so
        // repeating the random sequence cannot explain an equal schedule.
        Menus m("rm_WorldSelect", 0, 17);
        ASSERT_TRUE(m.tap("CAN"));
        ASSERT_TRUE(m.tap("Play"));
        ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
        drawn = m.state().Schedule;
        left = m.h->files.written;  // the game is closed during the intro
    }
    for (uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE("continued with seed " + std::to_string(seed));
        Menus m("rm_Tournaments", 0, seed, [&](app::HeadlessApp& h) { h.files.written = left; });
        ASSERT_TRUE(m.tap("Continue"));
        ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
        EXPECT_EQ(m.state().Tournament, game::Competition::World);
        EXPECT_EQ(m.state().Level, 0);
        // 2 is Canada, the CAN tapped in the first run.
        EXPECT_EQ(m.state().P1TeamID, 2);
        EXPECT_EQ(m.state().Schedule, drawn);
        EXPECT_EQ(m.state().P2TeamID, drawn[0]);
        // The next seed starts from what this run wrote, not from the first run's files. A
        // continued run that saved something slightly different would therefore be caught one turn
        // later.
        left = m.h->files.written;
    }
}

// A new draw comes only from the selection screen's Play and from a lost
// first match continued; a second match lost keeps the schedule.
TEST(TournamentFlow, ANewDrawComesFromTheSelectionScreenOrALostFirstMatch) {
    // Goes through both cases in one run: a loss at level 0, which must change the schedule, then
    // a win and a loss at level 1, which must not.
    Menus m("rm_WorldSelect", 0, 23);
    ASSERT_TRUE(m.tap("FRA"));
    ASSERT_TRUE(m.tap("Play"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    const competitions::Schedule first = m.state().Schedule;
    play_match(m, false);
    ASSERT_EQ(m.scene(), "rm_Tournaments");
    ASSERT_TRUE(m.tap("Continue"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    const competitions::Schedule second = m.state().Schedule;
    // Two random draws could coincide by chance; the fixed seed of 23 makes this comparison come
    // out the same on every run.
    EXPECT_NE(second, first) << "a lost first match continued is drawn anew";
    // 5 is France, the FRA tapped above. Being different is not enough: the new draw must also be
    // one that this team can play.
    EXPECT_TRUE(competitions::schedule_is_valid(game::Competition::World, second, 5));
    play_match(m, true);
    play_match(m, false);
    ASSERT_EQ(m.scene(), "rm_Tournaments");
    ASSERT_TRUE(m.tap("Continue"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    EXPECT_EQ(m.state().Schedule, second);
    // One win since the new draw puts the level at 1, so the opponent is the second entry of the
    // new schedule.
    EXPECT_EQ(m.state().P2TeamID, second[1]);
}

// The Warriors unlocked, as a Pacific title leaves them.
void unlock_warriors(app::HeadlessApp& h) {
    // This changes the file and not a running state, so it belongs in the setup function given to
    // Menus, before the game has read its team table.
    game::Table t = game::csv_load_enc(h.files, game::kTeamsFile);
    t.set(17, match::kColChallenge, "1");
    game::csv_save_enc(h.files, game::kTeamsFile, t);
}

// The texts drawn in a frame.
std::vector<std::string> texts_drawn(Menus& m) {
    // Draws the world into a recorder without taking a step, then keeps the text calls in the
    // order they were made, repeats included.
    rt::RecordingRenderer r;
    m.world().render(r);
    std::vector<std::string> out;
    for (const auto& c : r.calls)
        if (c.op == rt::RecordingRenderer::Op::Text) out.push_back(c.t.text);
    return out;
}

// Each case puts one bad progress file in place and taps Continue. A refusal has to show in
// several ways at once: the scene stays, the button is marked, one line is logged, the player sees
// a message, and neither the file nor the state is changed.
TEST(TournamentFlow, ContinueRefusesAProgressNoDrawCouldMakeWithASignAndOneLogLine) {
    struct Damaged {
        const char* name;
        std::string file;
    };
    // A complete, well-formed progress from which the cases of damaged text are cut, so that each
    // of them differs from a readable file in one place.
    const std::string good = progress_file(game::Competition::World, 3, 9, {2, 8, 7, 10, 0, 4, 1, 3});
    // The ids and levels explain many refusals. The Pacific has four matches, levels 0 to 3, so
    // level 5 points past its end; a World schedule holding 9 would have team 9 meet itself; and
    // the team table has rows 0 to 20, so 99 names nobody.
    const Damaged cases[] = {
        {"level past the Pacific's end", progress_file(game::Competition::Pacific, 5, 1, {2, 4, 10, 9, 0, 0, 0, 0})},
        {"the player's own team to meet", progress_file(game::Competition::World, 3, 9, {2, 16, 7, 10, 9, 4, 1, 3})},
        {"a special team in the schedule", progress_file(game::Competition::South, 1, 0, {1, 17, 12, 9, 0, 0, 0, 0})},
        {"a team id the table does not have",
         progress_file(game::Competition::South, 1, 0, {1, 99, 12, 9, 0, 0, 0, 0})},
        {"an unknown tournament", "[Progress]\nTournament=RnJpZW5kbHk=\nLevel=MQ==\n"},
        {"a level that is not Base64", "[Progress]\nTournament=V29ybGQ=\nLevel=*?*\n"},
        {"two values that are not numbers", "[Progress]\nTournament=V29ybGQ=\nLevel=YWJj\nTeamID=LTE=\n"},
        // Read as no file, these started a Pacific tournament with team 1.
        {"an empty file", ""},
        {"no [Progress] line", good.substr(good.find('\n') + 1)},
        {"the section's name one bit off", "[Psogress]" + good.substr(good.find('\n'))},
        {"a NUL byte first", std::string(1, '\0') + good},
        {"a NUL byte inside a value",
         good.substr(0, good.find("TeamID=") + 7) + std::string(1, '\0') + good.substr(good.find("TeamID=") + 7)},
        {"keys cut off", good.substr(0, good.find("Schedule2"))},
        // Teams the player could not have entered with.
        {"England in the Pacific", progress_file(game::Competition::Pacific, 1, 3, {2, 4, 10, 9, 0, 0, 0, 0})},
        {"Samoa in the North", progress_file(game::Competition::North, 2, 10, {7, 11, 15, 6, 3, 5, 0, 0})},
        {"the All Stars while locked", progress_file(game::Competition::World, 3, 20, {2, 8, 7, 10, 0, 4, 1, 3})},
        {"the Warriors, unlocked, in the North",
         progress_file(game::Competition::North, 2, 17, {7, 11, 15, 6, 3, 5, 0, 0})},
        {"Zimbabwe, whose flags are not all there, in the South",
         progress_file(game::Competition::South, 1, 16, {1, 9, 12, 9, 0, 0, 0, 0})},
        // Kept in the first match too, the schedule must be one a draw makes.
        {"a first opponent no draw makes", progress_file(game::Competition::Pacific, 0, 1, {2, 8, 4, 9, 15, 5, 3, 9})},
    };
    for (const Damaged& d : cases) {
        SCOPED_TRACE(d.name);
        // The Warriors are unlocked in every case and the All Stars in none. The Warriors in the
        // North are thus refused because of the tournament and not a lock, while the All Stars are
        // refused although their schedule is the well-formed one.
        Menus m("rm_Tournaments", 0, 5, [&](app::HeadlessApp& h) {
            h.files.written[game::kProgressFile] = d.file;
            unlock_warriors(h);
        });
        m.h->files.quiet = false;
        // Lines logged during startup are dropped, so the count below covers the tap and what
        // follows it.
        m.h->files.lines.clear();
        // This has to be a copy: a reference would follow the live state, and the comparisons at
        // the end would compare it with itself.
        const game::GameState before = m.state();
        ASSERT_TRUE(m.tap("Continue"));
        // Two seconds give a progress accepted by mistake the time to leave the screen, and a line
        // logged on every frame the time to pile up.
        m.steps(120);
        EXPECT_EQ(m.scene(), "rm_Tournaments");
        auto* c = m.world().first<screens::obj_ContinueButton>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->refused);
        // Exactly one line is wanted over all 120 steps. The ASSERT also guards the next check,
        // which reads the first line.
        ASSERT_EQ(m.h->files.lines.size(), 1u);
        // rfind with position 0 looks only at the start of the line, so this tests a prefix; the
        // reason that follows it is left open.
        EXPECT_EQ(m.h->files.lines[0].rfind("continue refused: ", 0), 0u) << m.h->files.lines[0];
        // The player is told, in his language, under the crossed-out button.
        const auto shown = texts_drawn(m);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Saved tournament damaged"), shown.end());
        // What was not understood is not rewritten.
        EXPECT_EQ(m.h->files.written[game::kProgressFile], d.file);
        // Nothing of the refused file reaches the game.
        EXPECT_EQ(m.state().Tournament, before.Tournament);
        // Level, team and schedule are compared as well as the tournament, because a progress
        // taken over halfway could leave any one of them behind.
        EXPECT_EQ(m.state().Level, before.Level);
        EXPECT_EQ(m.state().P1TeamID, before.P1TeamID);
        EXPECT_EQ(m.state().Schedule, before.Schedule);
    }
}

// Every team a selection screen can give, its own or spelled by its flags
// (and unlocked), is continued.
TEST(TournamentFlow, ContinueTakesEveryTeamTheTournamentsScreenCouldGive) {
    // A progress that must be accepted. Its level also picks the expected opponent out of its
    // schedule.
    struct Kept {
        const char* name;
        game::Competition tournament;
        int level, team;
        competitions::Schedule schedule;
    };
    // The counterpart of the refused cases: Zimbabwe is taken in the World but not in the South,
    // the Warriors in the Pacific but not in the North. A schedule has eight places, and those
    // past the tournament's last match are 0 here, as in the North's last two and the Pacific's
    // last four.
    const Kept cases[] = {
        {"England in the North", game::Competition::North, 2, 3, {7, 11, 15, 6, 5, 6, 0, 0}},
        {"Zimbabwe in the World", game::Competition::World, 3, 16, {2, 8, 7, 10, 0, 4, 1, 3}},
        {"the Warriors, unlocked, in the Pacific", game::Competition::Pacific, 1, 17, {2, 4, 10, 9, 0, 0, 0, 0}},
        {"a first match", game::Competition::South, 0, 12, {0, 1, 9, 1, 0, 0, 0, 0}},
    };
    for (const Kept& k : cases) {
        SCOPED_TRACE(k.name);
        Menus m("rm_Tournaments", 0, 5, [&](app::HeadlessApp& h) {
            h.files.written[game::kProgressFile] = progress_file(k.tournament, k.level, k.team, k.schedule);
            unlock_warriors(h);
        });
        m.h->files.quiet = false;
        m.h->files.lines.clear();
        ASSERT_TRUE(m.tap("Continue"));
        ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
        // The message after << is evaluated only when the check fails, so the first line is not
        // read while the list is empty.
        EXPECT_TRUE(m.h->files.lines.empty()) << m.h->files.lines[0];
        EXPECT_EQ(m.state().P1TeamID, k.team);
        EXPECT_EQ(m.state().Schedule, k.schedule);
        // For England in the North, level 2 picks the third entry, team 15; for the Warriors,
        // level 1 picks team 4.
        EXPECT_EQ(m.state().P2TeamID, k.schedule[k.level]);
    }
}

TEST(TournamentFlow, TheModeScreenShowsTheScoreAsItStandsWhenItIsEntered) {
    Menus m("rm_Modes");
    // Looks the block up anew on each call, since the screen is left and built again in between.
    // With no block showing a score it returns a text that no expectation matches, so the test
    // fails with a readable reason.
    auto score = [&]() {
        for (auto* b : m.world().all<screens::obj_BlockButton>())
            if (b->draw_score) return b->score_text;
        return std::string("no score");
    };
    EXPECT_EQ(score(), "0%");
    // The title goes straight into the state while the screen is up. The block keeps the text it
    // was built with, so the change can show only after the trip to the options and back.
    m.state().teams.set(0, match::kColSouth, "1");
    EXPECT_EQ(score(), "0%") << "not before the screen is built again";
    ASSERT_TRUE(m.tap("Options"));
    ASSERT_EQ(m.next_scene(), "rm_Options");
    ASSERT_TRUE(m.tap("Back"));
    ASSERT_EQ(m.next_scene(), "rm_Modes");
    EXPECT_EQ(score(), "3%");
}

// --- challenges ---------------------------------------------------------------------

screens::obj_ChallengeBlock* block_of(Menus& m, const std::string& challenge) {
    // The challenge pointer is tested first because a block may have none. The result is null when
    // no block matches, and it belongs to the current screen, so look it up again after a change
    // of scene.
    for (auto* b : m.world().all<screens::obj_ChallengeBlock>())
        if (b->challenge && challenge == game::competition_name(b->challenge->id)) return b;
    return nullptr;
}

// Plays the Lions challenge, team 18, with Wales, team 15. The special team is team 2 from the
// moment the selection opens, and the win must mark the rows of both.
TEST(ChallengeFlow, AWonChallengeRecordsBothTeamsAndShowsTheSpecialTeam) {
    Menus m("rm_ChallengeMatches");
    ASSERT_TRUE(m.tap("Lions"));
    ASSERT_EQ(m.next_scene(), "rm_ChallengeSelect");
    EXPECT_EQ(m.state().Tournament, game::Competition::Lions);
    EXPECT_EQ(m.state().P2TeamID, 18);
    EXPECT_EQ(menu(m).status, "SelectP1");
    // The opponent is fixed by the challenge, so the selection offers no block for choosing team
    // 2.
    EXPECT_EQ(m.world().first<screens::obj_P2TeamBlock>(), nullptr);
    ASSERT_TRUE(m.tap("WAL"));
    ASSERT_TRUE(m.tap("Play"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    EXPECT_EQ(menu(m).TournamentText, "Lions#Challenge");
    EXPECT_EQ(menu(m).RoundText, "");
    EXPECT_EQ(m.state().Level, 0);
    play_match(m, true);
    EXPECT_EQ(m.scene(), "rm_RoleCall");
    m.steps(1);
    auto* roll = m.world().first<screens::obj_RoleCall>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->TeamID, 18) << "the special team's players are presented";
    EXPECT_EQ(roll->TournamentText, "Lions#Challenge");
    EXPECT_EQ(m.state().teams.cell(15, match::kColChallenge), "1");
    // The mark in the special team's own row is the one that counts as its unlocking; the Warriors
    // are unlocked by the same column elsewhere in these tests.
    EXPECT_EQ(m.state().teams.cell(18, match::kColChallenge), "1");
    EXPECT_FALSE(m.h->files.exists(game::kProgressFile)) << "a challenge saves no progress";
}

// Two visits with a special team already in place: the Barbarians facing their own challenge are
// replaced by team 0, while the Lions, brought to the Warriors challenge, stay.
TEST(ChallengeFlow, ASpecialTeamBroughtAsTeamOneNeverMeetsItself) {
    Menus m("rm_ChallengeMatches");
    m.state().P1TeamID = 19;  // the Barbarians, taken by their sequence in a quick match
    ASSERT_TRUE(m.tap("Barbarians"));
    ASSERT_EQ(m.next_scene(), "rm_ChallengeSelect");
    EXPECT_EQ(m.state().P2TeamID, 19);
    EXPECT_EQ(m.state().P1TeamID, 0);
    // Set while the first selection is still open, so it also has to survive the way back through
    // the challenges.
    m.state().P1TeamID = 18;  // another special team is kept
    ASSERT_TRUE(m.tap("Back"));
    ASSERT_EQ(m.next_scene(), "rm_ChallengeMatches");
    ASSERT_TRUE(m.tap("Warriors"));
    ASSERT_EQ(m.next_scene(), "rm_ChallengeSelect");
    EXPECT_EQ(m.state().P1TeamID, 18);
}

TEST(ChallengeFlow, ALostChallengeLeadsBackToTheChallenges) {
    Menus m("rm_ChallengeMatches");
    ASSERT_TRUE(m.tap("All Stars"));
    ASSERT_EQ(m.next_scene(), "rm_ChallengeSelect");
    // No flag is tapped, so the team the screen starts with plays. The helper waits out the intro
    // itself.
    ASSERT_TRUE(m.tap("Play"));
    play_match(m, false);
    EXPECT_EQ(m.scene(), "rm_ChallengeMatches");
    // A loss must leave the special team locked, which is a 0 in its own row.
    EXPECT_EQ(m.state().teams.cell(20, match::kColChallenge), "0");
}

// The emblems of a block are settled when the screen is built, so a Pacific title set while it is
// showing stays dark until the screen has been left and entered again.
TEST(ChallengeFlow, AnEmblemLightsOnlyWhenTheScreenIsEnteredAgain) {
    Menus m("rm_ChallengeMatches");
    m.state().teams.set(9, match::kColPacific, "1");
    auto lit = [&](int team) {
        // The block is searched for on every call because going back and returning replaces it; a
        // pointer kept from the first visit would no longer be valid.
        for (const competitions::Emblem& e : block_of(m, "Warriors")->emblems)
            if (e.frame == team) return e.lit;
        return false;
    };
    EXPECT_FALSE(lit(9));
    ASSERT_TRUE(m.tap("Back"));
    ASSERT_EQ(m.next_scene(), "rm_Challenges");
    ASSERT_TRUE(m.tap("Challenge matches"));
    ASSERT_EQ(m.next_scene(), "rm_ChallengeMatches");
    EXPECT_TRUE(lit(9));
    // Team 1 has no title, so its emblem must stay dark: entering again lights what was won and
    // not the whole row.
    EXPECT_FALSE(lit(1));
}

// Reads the recorded draw calls of one block and checks them piece by piece: emblems, star player,
// panel, frame and caption. The South title is put in the file during setup, so the block is built
// with it.
TEST(ChallengeFlow, ABlockDrawsItsStarPlayerMirroredAndUnwonEmblemsAsSilhouettes) {
    Menus m("rm_ChallengeMatches", 0, 5, [](app::HeadlessApp& h) {
        game::Table t = game::csv_load_enc(h.files, game::kTeamsFile);
        // The cell counts titles, so a 2 must light the emblem just as a 1 does.
        t.set(12, match::kColSouth, "2");
        game::csv_save_enc(h.files, game::kTeamsFile, t);
    });
    m.steps(240);  // the blocks have slid in
    auto* b = block_of(m, "Barbarians");
    ASSERT_NE(b, nullptr);
    rt::RecordingRenderer r;
    m.world().render(r);
    const rt::SpriteId balls = m.world().assets.sprite("spr_TeamBalls");
    const rt::SpriteId star = m.world().assets.sprite("spr_StarPlayer");
    // Maps an emblem's frame, which is the team's id, to the way it was drawn. Should a frame be
    // drawn twice, the later call stands.
    std::map<int, rt::RecordingRenderer::Op> drawn;
    bool star_drawn = false;
    for (const auto& c : r.calls) {
        // The other blocks draw from the same sprites, so calls are sorted by position. The left
        // and top edges count as inside and so does the bottom one, but not the right.
        const bool inside = c.s.x >= b->x && c.s.x < b->x + b->width && c.s.y >= b->y && c.s.y <= b->y + b->height;
        if (!inside) continue;
        if (c.s.sprite == balls) drawn[c.s.frame] = c.op;
        if (c.s.sprite == star && c.op == rt::RecordingRenderer::Op::Sprite) {
            star_drawn = true;
            // 19 is the Barbarians' id, used here as the star player's frame.
            EXPECT_EQ(c.s.frame, 19);
            EXPECT_FLOAT_EQ(c.s.x, float(b->x + 322));
            EXPECT_LT(c.s.xscale, 0) << "mirrored";
        }
    }
    EXPECT_TRUE(star_drawn);
    using Op = rt::RecordingRenderer::Op;
    // The whole map is compared, so a missing emblem or an extra one fails too. Of the four teams
    // only 12 has a title, hence the one plain sprite among three silhouettes.
    EXPECT_EQ(drawn,
              (std::map<int, Op>{{0, Op::Silhouette}, {1, Op::Silhouette}, {9, Op::Silhouette}, {12, Op::Sprite}}));

    // The panel over the block, a 3-pixel black frame just outside it, and
    // the caption in white at its top-left corner.
    bool panel = false, caption = false;
    // Collects the left edges of the frame's outlines. A set ignores repeats, so a size of 3 means
    // three different rectangles and not one drawn three times.
    std::set<float> frame_lines;
    // The edges are worked out as floats, like the recorded coordinates, because they are compared
    // with == below.
    const float x1 = float(b->x), y1 = float(b->y), x2 = x1 + float(b->width), y2 = y1 + float(b->height);
    for (const auto& c : r.calls) {
        if (c.op == Op::Rect && !c.outline && c.a == x1 && c.b == y1 && c.c == x2 && c.d == y2)
            panel = c.color == rt::kBlack && std::abs(c.alpha - 0.8f) < 1e-6f;
        // An outline belongs to the frame when it sticks out equally on both sides. One that
        // starts 2 pixels left of the block must be 4 pixels wider than it, and none may start
        // more than 3 pixels out.
        if (c.op == Op::Rect && c.outline && c.color == rt::kBlack && c.c - c.a == (x1 - c.a) * 2 + float(b->width) &&
            c.a < x1 && c.a >= x1 - 3)
            frame_lines.insert(c.a);
        if (c.op == Op::Text && c.t.text == "Barbarians")
            caption = c.t.x == x1 + 10 && c.t.y == y1 + 10 && c.t.color == rt::kWhite && c.t.outline == 4 &&
                      c.t.font == m.world().assets.font("fnt_Bebas");
    }
    EXPECT_TRUE(panel);
    EXPECT_EQ(frame_lines.size(), 3u);
    EXPECT_TRUE(caption);
}

TEST(ChallengeFlow, TheSelectionMapShowsTheSpecialTeamWithTheSecondPointer) {
    Menus m("rm_ChallengeMatches");
    ASSERT_TRUE(m.tap("Warriors"));
    ASSERT_EQ(m.next_scene(), "rm_ChallengeSelect");
    // Four seconds for the screen to settle before a single frame is recorded.
    m.steps(240);
    rt::RecordingRenderer r;
    m.world().render(r);
    const rt::SpriteId pointer = m.world().assets.sprite("spr_Pointer");
    const rt::SpriteId balls = m.world().assets.sprite("spr_TeamBalls");
    std::vector<int> pointers, emblems;
    for (const auto& c : r.calls) {
        // Calls are picked by sprite whatever the operation, so an emblem drawn as a silhouette is
        // collected as well.
        if (c.s.sprite == pointer) pointers.push_back(c.s.frame);
        if (c.s.sprite == balls) emblems.push_back(c.s.frame);
    }
    // Sorted because the order of drawing does not matter here. Comparing the whole list then
    // demands exactly two pointers, one of each frame.
    std::sort(pointers.begin(), pointers.end());
    EXPECT_EQ(pointers, (std::vector<int>{0, 1}));
    // Other emblems may be on the map too, so the two teams are searched for and the list is not
    // compared as a whole.
    EXPECT_NE(std::find(emblems.begin(), emblems.end(), 17), emblems.end());
    EXPECT_NE(std::find(emblems.begin(), emblems.end(), m.state().P1TeamID), emblems.end());
}

// --- secret flag sequences ---------------------------------------------------------

struct SequenceRun {
    const char* name;
    const char* scene;
    std::vector<const char*> taps;  // flag codes, or "P1" / "P2" for the team blocks
    // Ids of the special teams whose challenge counts as won before the first tap.
    std::vector<int> unlocked;
    int p1, p2;  // after the taps
    // What the screen has gathered after the last tap: the code of the team spelled, even when
    // that team is not given, or else the flags tapped so far.
    const char* selection_string;
    const char* p1_caption;  // "" when not checked
};

TEST(SecretTeams, FlagSequencesThroughTaps) {
    // In the tournament screens team 2 is 16, so spelling ZIM there leaves France, 5, the last
    // flag. Tapping ENG first does no harm, as the four flags after it still count. Tapping the P1
    // block after WAL and JPN drops those two, which leaves ITAFRA and no hidden team.
    const SequenceRun runs[] = {
        {"hidden team in the quick match", "rm_Teams", {"WAL", "JPN", "ITA", "FRA"}, {}, 16, 1, "ZIM", "Zimbabwe"},
        {"hidden team for team 2", "rm_Teams", {"P2", "WAL", "JPN", "ITA", "FRA"}, {}, 0, 16, "ZIM", ""},
        {"hidden team already team 1",
         "rm_Teams",
         {"WAL", "JPN", "ITA", "FRA", "P2", "WAL", "JPN", "ITA", "FRA"},
         {},
         16,
         5,
         "ZIM",
         "Zimbabwe"},
        {"a locked team changes nothing", "rm_Teams", {"TON", "JPN", "SAM", "CAN"}, {}, 2, 1, "WAR", "Canada"},
        {"the last four presses count", "rm_Teams", {"ENG", "WAL", "JPN", "ITA", "FRA"}, {}, 16, 1, "ZIM", ""},
        {"a team block restarts the sequence", "rm_Teams", {"WAL", "JPN", "P1", "ITA", "FRA"}, {}, 5, 1, "ITAFRA", ""},
        {"unlocked Warriors in the Pacific",
         "rm_PacificSelect",
         {"TON", "JPN", "SAM", "CAN"},
         {17},
         17,
         16,
         "WAR",
         "Warriors"},
        {"the hidden team is team 2 of a tournament",
         "rm_WorldSelect",
         {"WAL", "JPN", "ITA", "FRA"},
         {},
         5,
         16,
         "ZIM",
         "France"},
        {"unlocked Lions in the North", "rm_NorthSelect", {"FRA", "ITA", "IRL", "ENG"}, {18}, 18, 16, "LIO", "Lions"},
        {"unlocked Barbarians in the South",
         "rm_SouthSelect",
         {"ARG", "NZL", "AUS", "SAF"},
         {19},
         19,
         16,
         "BAR",
         "Barbarians"},
        {"unlocked All Stars in the Pacific",
         "rm_PacificSelect",
         {"FIJ", "NZL", "USA", "TON"},
         {20},
         20,
         16,
         "VAS",
         "All Stars"},
    };
    for (const SequenceRun& r : runs) {
        SCOPED_TRACE(r.name);
        Menus m(r.scene);
        // Unlocked in the running state after the screen has been built, and still in time,
        // because the lock matters only once a sequence is complete.
        for (int t : r.unlocked) m.state().teams.set(t, match::kColChallenge, "1");
        for (const char* t : r.taps) {
            std::string tap = t;
            // P1 and P2 are turned into a code at the moment of the tap, since earlier taps change
            // the teams shown. In the third run the block for team 2 is tapped after team 1 has
            // become 16.
            if (tap == "P1" || tap == "P2") {
                // A team block, by the team it shows.
                const game::GameState& s = m.state();
                tap = s.teams.cell(tap == "P1" ? s.P1TeamID : s.P2TeamID, 0);
            }
            ASSERT_TRUE(m.tap(tap)) << "no item " << tap;
        }
        EXPECT_EQ(m.state().P1TeamID, r.p1);
        EXPECT_EQ(m.state().P2TeamID, r.p2);
        EXPECT_EQ(menu(m).selection_string, r.selection_string);
        if (*r.p1_caption) {
            EXPECT_EQ(m.world().first<screens::obj_P1TeamBlock>()->text, r.p1_caption);
        }
    }
}

TEST(SecretTeams, TheChallengedTeamCannotBeTakenAsTeamOneButAnotherCan) {
    Menus m("rm_ChallengeMatches");
    // Both teams are unlocked, so when the Warriors are not given below it is not because of a
    // lock.
    for (int t : {17, 18}) m.state().teams.set(t, match::kColChallenge, "1");
    ASSERT_TRUE(m.tap("Warriors"));
    ASSERT_EQ(m.next_scene(), "rm_ChallengeSelect");
    for (const char* t : {"TON", "JPN", "SAM", "CAN"}) ASSERT_TRUE(m.tap(t));
    // 2 is Canada, the last flag of the refused sequence, which stays as an ordinary choice.
    EXPECT_EQ(m.state().P1TeamID, 2) << "the Warriors would meet themselves";
    EXPECT_EQ(menu(m).selection_string, "WAR");
    // The second sequence is tapped straight after the refused one, with nothing to clear it, and
    // must still be recognised. The opponent has to stay 17 throughout.
    for (const char* t : {"FRA", "ITA", "IRL", "ENG"}) ASSERT_TRUE(m.tap(t));
    EXPECT_EQ(m.state().P1TeamID, 18);
    EXPECT_EQ(m.state().P2TeamID, 17);
    EXPECT_EQ(m.world().first<screens::obj_P1TeamBlock>()->text, "Lions");
}

TEST(SecretTeams, ATeamTakenByItsSequenceIsIntroducedAndPlaysTheMatch) {
    Menus m("rm_Teams");
    for (const char* t : {"WAL", "JPN", "ITA", "FRA"}) ASSERT_TRUE(m.tap(t));
    ASSERT_EQ(m.state().P1TeamID, 16);
    ASSERT_TRUE(m.tap("Play"));
    // A quick match goes from its selection straight to rm_Match, without the rm_MatchIntro of
    // tournaments and challenges. The id is checked again there because the change of scene must
    // not put another team in its place.
    ASSERT_EQ(m.next_scene(), "rm_Match");
    EXPECT_EQ(m.state().P1TeamID, 16);
}

// --- the headless tool -------------------------------------------------------------

// The tool's last trace line before its summary.
std::string last_trace_line(const std::vector<std::string>& args, const std::string& script) {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's script.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tryline_comps_" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool opens it.
    std::ofstream(file) << script;
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--input", file.string(), "--trace", "-", "--seed", "3"});
    std::ostringstream out, err;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. It
    // also means the script is removed after a failed run.
    EXPECT_EQ(app::headless_main(all, {}, out, err), 0) << err.str();
    std::filesystem::remove(file);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The summary is the last line, so the trace ends one line before it. With fewer than two
    // lines the result is empty, and the callers' searches for a field then fail.
    return lines.size() >= 2 ? lines[lines.size() - 2] : "";
}

TEST(HeadlessTool, TapsSpellTheHiddenTeamsSequence) {
    // Each line of the script is a frame, an action and its target. The last tap comes at frame
    // 180 of 200, so the final trace line is written well after the sequence is complete.
    const std::string line = last_trace_line({"--scene", "rm_Teams", "--frames", "200"},
                                             "150 tap WAL\n160 tap JPN\n170 tap ITA\n180 tap FRA\n");
    // The comma is part of the text searched for, so that 16 cannot match the start of a longer
    // number.
    EXPECT_NE(line.find("\"P1TeamID\":16,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"selection_string\":\"ZIM\""), std::string::npos) << line;
}

TEST(HeadlessTool, ATournamentStartedAtItsFinalHasADrawnScheduleToMeet) {
    // Level 7 is the last of the World Cup's eight matches. The run starts in the intro, with no
    // selection screen before it to make the draw, so a schedule has to be there all the same.
    const std::string line = last_trace_line({"--scene", "rm_MatchIntro", "--tournament", "World", "--level", "7",
                                              "--p1", "9", "--frames", "5"},
                                             "");
    EXPECT_NE(line.find("\"Level\":7,"), std::string::npos) << line;
    // Team 9 is the player's own, and the final must not set it against itself.
    EXPECT_EQ(line.find("\"P2TeamID\":9,"), std::string::npos) << line;
    // The final's opponent comes from the strongest pool.
    bool strong = false;
    // The closing comma matters most here: without it, 1 would also match an opponent numbered 10
    // to 19.
    for (const char* t : {"1", "3", "5", "12"})
        strong = strong || line.find("\"P2TeamID\":" + std::string(t) + ",") != std::string::npos;
    EXPECT_TRUE(strong) << line;
}

}  // namespace
