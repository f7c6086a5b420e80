// menus_test.cpp - the menu controller, its buttons and screens, played by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "competitions/schedule.h"
#include "game/links.h"
#include "game/saves.h"
#include "match/result.h"
#include "menus_fixture.h"
#include "screens/buttons.h"
#include "screens/options.h"
#include "screens/role_call.h"
#include "screens/teams.h"

namespace {

using menus::Menus;

// A play event carries just a sound id, so the sound is recognised by the name in its definition.
// An id without a definition gives null and counts as no whoosh, and so does an event that is not
// a Play, such as a loop start.
bool is_whoosh(Menus& m, const rt::RecordingAudio::Event& e) {
    const rt::SoundDef* d = m.h->assets.sound_def(e.id);
    return e.op == rt::RecordingAudio::Op::Play && d && d->name == "snd_menu_whoosh";
}

// Adds one for each whoosh at or after from_frame; the frame itself is included, so passing 0
// counts from the start of the run.
int whooshes(Menus& m, long from_frame) {
    int n = 0;
    for (const auto& e : m.h->audio.events) n += e.frame >= from_frame && is_whoosh(m, e);
    return n;
}

// Gives the frame of the first whoosh in recorded order, or -1 if there was none. As -1 can't
// equal a real frame, a missing whoosh fails the comparison instead of matching by accident.
long whoosh_frame(Menus& m) {
    for (const auto& e : m.h->audio.events)
        if (is_whoosh(m, e)) return e.frame;
    return -1;
}

// Two separate games are used so that their recorded sounds don't mix. The title run must have no
// whoosh in its whole recording. The modes run must have exactly one, 30 frames after the tap
// returned, which is half a second at 60 frames a second.
TEST(Transition, LeavingTheTitleIsSilentAndEveryOtherWayWhooshesOnceHalfASecondIn) {
    Menus title("rm_StartScreen");
    ASSERT_TRUE(title.tap("logo"));
    EXPECT_EQ(title.next_scene(), "rm_Modes");
    EXPECT_EQ(whooshes(title, 0), 0);

    Menus modes("rm_Modes");
    modes.steps(60);
    ASSERT_TRUE(modes.tap("Options"));
    const long released = modes.world().frame();
    EXPECT_EQ(modes.next_scene(), "rm_Options");
    EXPECT_EQ(whooshes(modes, 0), 1);
    EXPECT_EQ(whoosh_frame(modes), released + 30);
}

// A second release has to restart the countdown as well as replace the target. If the second item
// is found at once, its tap ends 23 frames after the first one (20 waited, 3 inside tap). The
// scene must then change 83 frames after the first release, not 60.
TEST(Transition, ASecondButtonWithinASecondWinsOneSecondAfterItsRelease) {
    Menus m("rm_Modes");
    m.steps(60);
    ASSERT_TRUE(m.tap("Match"));
    m.steps(20);
    // The items have not slid out yet: the second button is still in place.
    ASSERT_TRUE(m.tap("Options"));
    const long second = m.world().frame();
    EXPECT_EQ(m.menu().TargetR, game::scene::kOptions);
    // Both keep their lit look until the scene ends.
    for (const char* caption : {"Match", "Options"}) {
        // Starts at -1 so that a caption no block carries fails differently from a block that is
        // found but not lit, which would give 0.
        int lit = -1;
        for (auto* b : m.world().all<screens::obj_BlockButton>())
            if (b->shown_caption() == caption) lit = b->show_block;
        EXPECT_EQ(lit, 1) << caption;
    }
    EXPECT_EQ(m.next_scene(), "rm_Options");
    EXPECT_EQ(m.world().frame(), second + 60);
}

// Directions are read from the sign of x against TargetX: smaller means left of the resting place,
// larger means right. The entities are looked up again after each scene change, because the
// pointers held before it belong to the scene that was left.
TEST(Transition, ItemsLeaveAndEnterOnTheSideTheirDirectionSays) {
    Menus m("rm_Modes");
    m.steps(200);
    auto* block = m.world().first<screens::obj_BlockButton>();
    // After 200 frames the slide in is over, so x equals TargetX exactly and the later comparisons
    // measure just the movement of leaving.
    const double rest = block->TargetX;
    EXPECT_DOUBLE_EQ(block->x, rest);
    ASSERT_TRUE(m.tap("Options"));
    m.steps(40);
    EXPECT_LT(block->x, rest) << "forward: out to the left";
    m.next_scene();
    auto* back = m.world().first<screens::obj_BackButton>();
    // next_scene() returns on the first frame whose scene differs, so the button is still caught
    // on its way in. Extra steps before this check would let it reach TargetX and the side could
    // no longer be told.
    EXPECT_GT(back->x, back->TargetX) << "forward: in from the right";
    m.steps(120);
    ASSERT_TRUE(m.tap("Back"));
    m.next_scene();
    auto* again = m.world().first<screens::obj_BlockButton>();
    EXPECT_LT(again->x, again->TargetX) << "back: in from the left";
}

// Presses and releases go straight into the input, because tap() releases over the item it
// pressed. Three mismatched gestures are tried: button to other button, button to empty space, and
// empty space to button.
TEST(Buttons, APressAndReleaseOnDifferentPlacesFireNothing) {
    Menus m("rm_Modes");
    m.steps(120);
    auto blocks = m.world().all<screens::obj_BlockButton>();
    ASSERT_GE(blocks.size(), 2u);
    auto centre = [&](screens::obj_BlockButton* b) {
        return std::pair<float, float>{float(b->x + b->width / 2), float(b->y + b->height / 2)};
    };
    auto [ax, ay] = centre(blocks[0]);
    auto [bx, by] = centre(blocks[1]);
    // Released on another button.
    m.world().input.press(ax, ay);
    m.steps(3);
    m.world().input.release(bx, by);
    m.steps(1);
    // Dragged off into empty space.
    m.world().input.press(ax, ay);
    m.steps(3);
    m.world().input.release(5, 5);
    m.steps(1);
    // Pressed in empty space, released on a button.
    m.world().input.press(5, 5);
    m.steps(3);
    m.world().input.release(bx, by);
    // Waiting 90 frames covers the 60 that a transition takes, so a button that had fired by
    // mistake would have changed the scene by now.
    m.steps(90);
    EXPECT_EQ(m.scene(), "rm_Modes");
    EXPECT_EQ(blocks[0]->show_block, 0);
    EXPECT_EQ(blocks[1]->show_block, 0);
}

// Back is pressed on four screens and the options file is looked for after the scene has changed.
// A new screen whose back button should save would need its own row here.
TEST(Buttons, OnlyTheOptionsBackButtonSavesTheOptions) {
    struct Case {
        const char* scene;
        bool saves;
    };
    for (const Case c : {Case{"rm_Options", true}, Case{"rm_Teams", false}, Case{"rm_Tournaments", false},
                         Case{"rm_WorldSelect", false}}) {
        Menus m(c.scene);
        // Removes whatever the start may have written, so that the file's presence afterwards can
        // come just from the tap on Back or the scene change it causes.
        m.h->files.written.erase(game::kOptionsFile);
        ASSERT_TRUE(m.tap("Back"));
        m.next_scene();
        EXPECT_EQ(m.h->files.written.count(game::kOptionsFile), c.saves ? 1u : 0u) << c.scene;
    }
}

// A game with no progress stored shows "0%". The count outside the loop is what proves that a
// block with a score exists; the checks inside would pass unnoticed if no block drew one.
TEST(Buttons, TheModeScreenShowsTheCompletionScore) {
    Menus m("rm_Modes", 0, 5, [](app::HeadlessApp&) {});
    auto blocks = m.world().all<screens::obj_BlockButton>();
    int with_score = 0;
    for (auto* b : blocks)
        if (b->draw_score) {
            ++with_score;
            EXPECT_EQ(b->score_text, "0%");
            EXPECT_EQ(b->TargetR, game::scene::kTournaments);
        }
    EXPECT_EQ(with_score, 1);
}

// --- continue -------------------------------------------------------------------------

void leave_progress(app::HeadlessApp& h, const std::string& text) { h.files.written[game::kProgressFile] = text; }

// One frame is recorded, and each sprite drawn from the two picture sheets is matched to a block
// by overlap of rectangles. The frames found in a block form its fingerprint, which must be
// non-empty and differ from the other blocks' on the same screen.
TEST(Buttons, TheModeTournamentAndTrainingBlocksEachShowAPictureOfTheirOwnUnderTheCaption) {
    for (const char* scene : {"rm_Modes", "rm_Tournaments", "rm_Challenges"}) {
        Menus m(scene);
        m.steps(240);  // the blocks have slid in
        rt::RecordingRenderer r;
        m.world().render(r);
        const rt::Assets& a = m.world().assets;
        const rt::SpriteId pictures = a.sprite("spr_BlockPictures"), flags = a.sprite("spr_Flags");
        // Declared inside the scene loop, so pictures must differ within one screen but may be
        // used again on another.
        std::set<std::vector<int>> seen;
        int blocks = 0;
        for (auto* b : m.world().all<screens::par_BlockLook>()) {
            // Back and continue are the screens' controls, not their choices.
            if (b->is(screens::obj_BackButton::static_kind()) || b->is(screens::obj_ContinueButton::static_kind()))
                continue;
            ++blocks;
            const std::string caption = b->shown_caption();
            // Its place and size are the slot grid's, as before it had a picture.
            const screens::Rect area = b->area();
            EXPECT_TRUE(area.h == 250 || area.h == 130) << caption;
            EXPECT_EQ(area.w, 450) << caption;
            // '#' breaks a caption into lines. Captions here are taken to have one or two lines; a
            // third line would not be counted and the clearance below would come out too small.
            const double lines = caption.find('#') == std::string::npos ? 1 : 2;
            std::vector<int> shown;  // the frames drawn in the block, flags as 100 + team
            for (const auto& c : r.calls) {
                if (c.op != rt::RecordingRenderer::Op::Sprite || (c.s.sprite != pictures && c.s.sprite != flags))
                    continue;
                const rt::SpriteDef* d = a.sprite_def(c.s.sprite);
                // A sprite is placed by its origin, so the scaled origin is taken off to get its
                // top left corner. A sprite 100 wide with origin 50, drawn at x 300 with scale
                // 0.5, covers 275 to 325.
                const double x0 = c.s.x - d->ox * c.s.xscale, y0 = c.s.y - d->oy * c.s.yscale;
                const double x1 = x0 + d->w * c.s.xscale, y1 = y0 + d->h * c.s.yscale;
                // Sprites that merely touch the block's edge belong to a neighbour and are
                // skipped. One that overlaps even slightly is counted as this block's, so a
                // picture sticking out at the sides or the bottom is caught by the checks that
                // follow.
                if (x1 <= area.x || x0 >= area.x + area.w || y1 <= area.y || y0 >= area.y + area.h) continue;
                EXPECT_GE(x0, area.x) << caption;
                EXPECT_LE(x1, area.x + area.w) << caption;
                EXPECT_LE(y1, area.y + area.h) << caption;
                // Clear of the caption: below its lines, or right of its text in a small block.
                const bool below = y0 >= area.y + 10 + 40 * lines;
                // Allowed in blocks lower than 250 only. With the recorder's 16 pixels a byte,
                // "World Cup" is 144 wide, so a picture beside it must start at least 154 from the
                // block's left edge. The other way, below the caption, needs 50 from the top for
                // one line and 90 for two.
                const bool beside = area.h < 250 && x0 >= area.x + 10 + r.text_width(a.font("fnt_Bebas"), caption);
                EXPECT_TRUE(below || beside) << caption;
                // Adding 100 keeps the two sheets apart: flag 3 is stored as 103 and picture 3 as
                // 3. This works as long as the picture sheet has at most 100 frames.
                shown.push_back((c.s.sprite == flags ? 100 : 0) + c.s.frame);
            }
            EXPECT_FALSE(shown.empty()) << scene << ": " << caption;
            // insert() reports false when an equal list is already in the set. The lists keep the
            // order of drawing, so the same frames drawn in another order count as a different
            // picture.
            EXPECT_TRUE(seen.insert(shown).second) << scene << ": " << caption << " repeats another block's picture";
        }
        // Guards the loop itself: if no block were found, the checks inside it would not run and
        // the test would pass without testing anything.
        EXPECT_GE(blocks, 4) << scene;
    }
}

// The saved game is written by the callback that is handed to the app at construction, so the file
// is there when the screen is built. A default GameState is enough, since the button is counted
// and not pressed.
TEST(Continue, StandsInItsSlotWithOrWithoutASavedTournament) {
    Menus none("rm_Tournaments");
    EXPECT_EQ(none.world().count<screens::obj_ContinueButton>(), 1);
    Menus saved("rm_Tournaments", 0, 5, [](app::HeadlessApp& h) {
        game::GameState s;
        game::save_game(s, h.files);
    });
    EXPECT_EQ(saved.world().count<screens::obj_ContinueButton>(), 1);
}

// With no progress file the button has to build a whole tournament: competition, level 0, team 1
// and a schedule. The first opponent must be entry 0 of that schedule, and the progress must be
// saved by the time the intro opens.
TEST(Continue, WithoutASavedTournamentStartsAPacificOneWithTeamOneAndAFreshDraw) {
    Menus m("rm_Tournaments");
    // Makes sure the fallback is what runs here, and that the file found at the end was written by
    // this tap.
    ASSERT_FALSE(m.h->files.exists(game::kProgressFile));
    ASSERT_TRUE(m.tap("Continue"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    EXPECT_EQ(m.state().Tournament, game::Competition::Pacific);
    EXPECT_EQ(m.state().Level, 0);
    EXPECT_EQ(m.state().P1TeamID, 1);
    // The stored default schedule is no Pacific draw: a valid one was drawn.
    EXPECT_TRUE(competitions::schedule_is_valid(game::Competition::Pacific, m.state().Schedule, 1));
    EXPECT_EQ(m.state().P2TeamID, m.state().Schedule[0]);
    EXPECT_TRUE(m.h->files.exists(game::kProgressFile));
}

// The saved values differ from the fallback's in competition, level and team, so a button that
// ignored the file would fail. Level 3 picks entry 3 of the saved schedule, counted from 0, which
// is team 10.
TEST(Continue, LoadsTheSavedTournamentAndLeadsToTheIntroWhateverItsTarget) {
    Menus m("rm_Tournaments", 0, 5, [](app::HeadlessApp& h) {
        game::GameState s;
        s.Tournament = game::Competition::World;
        s.Level = 3;
        s.P1TeamID = 6;
        s.Schedule = {2, 8, 7, 10, 0, 4, 1, 3};
        game::save_game(s, h.files);
    });
    // Points the button at another scene on purpose: continue must decide its destination itself
    // and pay no heed to TargetR.
    m.world().first<screens::obj_ContinueButton>()->TargetR = game::scene::kModes;
    ASSERT_TRUE(m.tap("Continue"));
    EXPECT_EQ(m.next_scene(), "rm_MatchIntro");
    EXPECT_EQ(m.state().Tournament, game::Competition::World);
    EXPECT_EQ(m.state().Level, 3);
    EXPECT_EQ(m.state().P1TeamID, 6);
    EXPECT_EQ(m.state().P2TeamID, 10) << "the schedule's entry for the level, with no new draw";
}

// Each text spoils one field and leaves the rest in form, so each kind of damage must be refused
// by itself. Refusal shows in two ways: the scene stays and the button's refused mark is set.
TEST(Continue, ADamagedProgressFileStaysOnTheTournamentsWithASign) {
    const char* damaged[] = {
        "[Progress]\nTournament=V29ybGQ=\nLevel=not base64!\nTeamID=Ng==\n",
        "[Progress]\nTournament=TW9vbg==\nLevel=MA==\nTeamID=Ng==\n",  // "Moon"
        "[Progress]\nTournament=V29ybGQ=\nLevel=MA==\nTeamID=OTk=\n",  // team 99
    };
    for (const char* text : damaged) {
        Menus m("rm_Tournaments", 0, 5, [&](app::HeadlessApp& h) { leave_progress(h, text); });
        ASSERT_TRUE(m.tap("Continue"));
        // Twice the 60 frames of a transition, so a scene change wrongly started by the tap would
        // be over before the scene is checked.
        m.steps(120);
        EXPECT_EQ(m.scene(), "rm_Tournaments") << text;
        auto* c = m.world().first<screens::obj_ContinueButton>();
        EXPECT_TRUE(c->refused) << text;
    }
}

// --- team selection --------------------------------------------------------------------

TEST(Selection, EachScreenStartsWithItsTeamsAndCompetition) {
    struct Case {
        const char* scene;
        game::Competition tournament;
        int p1, p2;
        size_t flags;
    };
    const Case cases[] = {
        {"rm_Teams", game::Competition::QuickMatch, 0, 1, 16},
        {"rm_WorldSelect", game::Competition::World, 0, 16, 16},
        {"rm_SouthSelect", game::Competition::South, 0, 16, 4},
        {"rm_NorthSelect", game::Competition::North, 3, 16, 6},
        {"rm_PacificSelect", game::Competition::Pacific, 1, 16, 8},
    };
    for (const Case& c : cases) {
        Menus m(c.scene);
        EXPECT_EQ(m.state().Tournament, c.tournament) << c.scene;
        EXPECT_EQ(m.state().P1TeamID, c.p1) << c.scene;
        EXPECT_EQ(m.state().P2TeamID, c.p2) << c.scene;
        EXPECT_EQ(m.state().Level, 0) << c.scene;
        EXPECT_EQ(m.world().all<screens::obj_FlagButton>().size(), c.flags) << c.scene;
        for (auto* f : m.world().all<screens::obj_FlagButton>()) EXPECT_NE(f->team, 16);
        // Team 2 can be picked on rm_Teams alone among these screens; the others show the
        // tournament in a block instead.
        EXPECT_EQ(m.world().count<screens::obj_P2TeamBlock>(), std::string(c.scene) == "rm_Teams" ? 1 : 0);
        EXPECT_EQ(m.world().count<screens::obj_TournamentBlock>(), std::string(c.scene) == "rm_Teams" ? 0 : 1);
    }
}

// Flags are found by their codes, which stay the same in Spanish, while the block's name is
// translated. A press on the other side's flag is refused but still adds to selection_string, and
// what it adds is the code of the team already held. That is why AUS after FRA leaves "FRAFRA".
TEST(Selection, FlagsChooseTheSideBeingChosenAndNeverTheOtherSidesTeam) {
    Menus m("rm_Teams", 3);  // Spanish captions
    m.steps(90);
    ASSERT_TRUE(m.tap("FRA"));
    EXPECT_EQ(m.state().P1TeamID, 5);
    EXPECT_EQ(m.world().first<screens::obj_P1TeamBlock>()->text, "Francia");
    ASSERT_TRUE(m.tap("AUS"));  // team 2's flag: team 1 stays, its code is added
    EXPECT_EQ(m.state().P1TeamID, 5);
    EXPECT_EQ(m.menu().selection_string, "FRAFRA");
    ASSERT_TRUE(m.tap(m.world().first<screens::obj_P2TeamBlock>()->text));
    EXPECT_EQ(m.menu().status, "SelectP2");
    // Changing sides empties the string, so codes gathered for one side can't run on into the
    // other's.
    EXPECT_EQ(m.menu().selection_string, "");
    ASSERT_TRUE(m.tap("NZL"));
    EXPECT_EQ(m.state().P2TeamID, 9);
    ASSERT_TRUE(m.tap("FRA"));
    EXPECT_EQ(m.state().P2TeamID, 9) << "team 1 has France";
    // The refused FRA adds NZL again, by the same rule that gave "FRAFRA" for team 1.
    EXPECT_EQ(m.menu().selection_string, "NZLNZL");
}

// Memory of a choice is held per screen. The test leaves rm_Teams with 5 and 8, visits two
// tournament screens that must not see those teams, and returns to find 5 and 8 unchanged by the
// tournament picks.
TEST(Selection, EachScreenRemembersTheTeamsLastChosenOnItInThisRun) {
    Menus m("rm_Teams");
    m.steps(90);
    ASSERT_TRUE(m.tap("FRA"));
    ASSERT_TRUE(m.tap(m.world().first<screens::obj_P2TeamBlock>()->text));
    ASSERT_TRUE(m.tap("JPN"));
    ASSERT_TRUE(m.tap("Play"));
    ASSERT_EQ(m.next_scene(), "rm_Match");
    m.state().rated = 1;  // no rating request between
    m.state().P1TeamScore = 10;
    // Ends the match without playing it: the score is set by hand and the result applied directly,
    // and the following step carries out the scene change.
    match::apply_match_result(m.h->app->game);
    m.steps(1);
    ASSERT_EQ(m.scene(), "rm_Teams") << "back from the quick match";
    EXPECT_EQ(m.state().P1TeamID, 5);
    EXPECT_EQ(m.state().P2TeamID, 8);
    EXPECT_EQ(m.world().first<screens::obj_P1TeamBlock>()->text, "France");
    EXPECT_EQ(m.world().first<screens::obj_P2TeamBlock>()->text, "Japan");
    // Team 2 was the side being chosen when the screen was left, so this shows that the side
    // starts again at team 1 while the teams themselves are kept.
    EXPECT_EQ(m.menu().status, "SelectP1");

    // A tournament screen keeps its own pick of team 1 and takes none from
    // the quick match; its opponents stay the schedule's.
    struct Case {
        const char* scene;
        const char* pick;
        int first, picked;
    };
    // first is the screen's own starting team and picked the team behind the tapped flag. By the
    // second row World Cup has already stored 11, yet Pacific must still begin with 1.
    const Case cases[] = {{"rm_WorldSelect", "SCO", 0, 11}, {"rm_PacificSelect", "FIJ", 1, 4}};
    for (const Case& c : cases) {
        m.world().goto_scene(m.world().scene_index_by_name(c.scene));
        m.steps(90);
        EXPECT_EQ(m.state().P1TeamID, c.first) << c.scene;
        ASSERT_TRUE(m.tap(c.pick)) << c.scene;
        // Goes away and comes back so that the selection screen is built anew; otherwise the check
        // would read the team still set from the tap.
        m.world().goto_scene(m.world().scene_index_by_name("rm_Tournaments"));
        m.steps(30);
        m.world().goto_scene(m.world().scene_index_by_name(c.scene));
        m.steps(30);
        EXPECT_EQ(m.state().P1TeamID, c.picked) << c.scene;
        EXPECT_EQ(m.state().P2TeamID, 16) << c.scene;
        EXPECT_EQ(m.state().Tournament,
                  c.scene == std::string("rm_WorldSelect") ? game::Competition::World : game::Competition::Pacific);
    }
    m.world().goto_scene(m.world().scene_index_by_name("rm_Teams"));
    m.steps(30);
    EXPECT_EQ(m.state().P1TeamID, 5);
    EXPECT_EQ(m.state().P2TeamID, 8);
}

// Tapping by the full caption also proves its wording, because tap() fails if the text isn't on
// screen. The first press turns Normal into Easy and the second turns it back, with the file read
// after each one.
TEST(Selection, TheDifficultyIsChosenAndSavedWhereTheMatchIsChosen) {
    struct Case {
        int language;
        const char* normal;
        const char* easy;
    };
    const Case cases[] = {
        {0, "Difficulty:#Normal", "Difficulty:#Easy"},
        {1, "Difficult\xC3\xA9 :#Normale", "Difficult\xC3\xA9 :#Facile"},
        {4, "Moeilikheid:#Normaal", "Moeilikheid:#Maklik"},
    };
    for (const Case& c : cases)
        for (const char* scene : {"rm_Teams", "rm_WorldSelect", "rm_NorthSelect", "rm_ChallengeSelect"}) {
            Menus m(scene, c.language);
            m.steps(90);
            auto* entry = m.world().first<screens::obj_MatchDifficulty>();
            ASSERT_NE(entry, nullptr) << scene;
            auto* back = m.world().first<screens::obj_BackButton>();
            // The right edge of the back button may touch the left edge of the entry but not pass
            // it.
            EXPECT_LE(back->area().x + back->area().w, entry->area().x) << "beside the back button, not over it";
            ASSERT_TRUE(m.tap(c.normal)) << scene << " " << c.language;
            EXPECT_EQ(m.state().difficulty, game::kDifficultyEasy);
            EXPECT_EQ(entry->shown_caption(), c.easy);
            EXPECT_EQ(m.scene(), scene) << "the entry leads nowhere";
            game::GameState saved;
            game::load_options(saved, m.h->files);
            EXPECT_EQ(saved.difficulty, game::kDifficultyEasy) << "saved on the press: play leaves no back to save it";
            ASSERT_TRUE(m.tap(c.easy));
            game::load_options(saved, m.h->files);
            EXPECT_EQ(saved.difficulty, game::kDifficultyNormal);
            EXPECT_EQ(m.menu().selection_string, "") << "no flag was pressed";
        }
}

// The state is filled in by hand as a challenge would leave it: Lions with opponent 18. If the
// side being chosen were carried over from rm_Teams, the tap on WAL would replace the opponent
// instead of setting team 1.
TEST(Selection, TheChallengeSelectionChoosesTeamOneAfterAQuickMatchChoseTeamTwo) {
    Menus m("rm_Teams");
    m.steps(90);
    ASSERT_TRUE(m.tap(m.world().first<screens::obj_P2TeamBlock>()->text));
    ASSERT_EQ(m.menu().status, "SelectP2");
    m.state().Tournament = game::Competition::Lions;
    m.state().P2TeamID = 18;
    m.world().goto_scene(m.world().scene_index_by_name("rm_ChallengeSelect"));
    m.steps(90);
    EXPECT_EQ(m.menu().status, "SelectP1");
    ASSERT_TRUE(m.tap("WAL"));
    EXPECT_EQ(m.state().P1TeamID, 15);
    EXPECT_EQ(m.state().P2TeamID, 18);
    EXPECT_EQ(m.state().Tournament, game::Competition::Lions);
}

// --- the match intro ---------------------------------------------------------------------

TEST(MatchIntro, DrawsTheOpponentSavesTheProgressAndStartsTheMatchAfterSixSeconds) {
    Menus m("rm_WorldSelect");
    m.steps(90);
    ASSERT_TRUE(m.tap("JPN"));
    ASSERT_TRUE(m.tap("Play"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    // Taken on the first frame of the intro. The 30 frames waited and the tap on the team block
    // fall within the 360 counted from here, so the final check also proves that a press neither
    // shortens nor restarts the six seconds.
    const long entered = m.world().frame();
    const game::GameState& s = m.state();
    EXPECT_EQ(s.P1TeamID, 8);
    EXPECT_EQ(s.P2TeamID, s.Schedule[0]);
    // The player's own team must have been left out of the draw, at least as the first opponent.
    EXPECT_NE(s.P2TeamID, 8);
    EXPECT_EQ(m.menu().RoundText, "Match 1");
    EXPECT_EQ(m.menu().TournamentText, "World Cup");
    EXPECT_EQ(m.h->files.written.count(game::kProgressFile), 1u);
    // A press on a team block only changes whose flags would choose.
    m.steps(30);
    ASSERT_TRUE(m.tap(m.world().first<screens::obj_P2TeamBlock>()->text));
    EXPECT_EQ(m.menu().status, "SelectP2");
    EXPECT_EQ(m.next_scene(), "rm_Match");
    EXPECT_EQ(m.world().frame(), entered + 360);
}

TEST(Music, OneMenuLoopThroughTheMenusTheIntroTrackOnceAndTexturesFlushedWhenTheIntroEnds) {
    // The path goes from the modes to the tournaments, into World Cup, back, and into North
    // Championship. tap() waits for each item, so no extra steps are needed between the scenes.
    Menus m("rm_Modes");
    const rt::SoundId menu_music = m.h->assets.sound("bgm_menu_" + std::to_string(m.state().bgm_menu));
    // Counts the starts of one sound by the way it was started. Loop and Play are told apart
    // because the menu music must loop and the intro track must not.
    auto starts = [&](rt::SoundId id, rt::RecordingAudio::Op op) {
        int n = 0;
        for (const auto& e : m.h->audio.events) n += e.id == id && e.op == op;
        return n;
    };
    for (const char* t : {"Tournaments", "World Cup", "Back", "North Championship"}) {
        ASSERT_TRUE(m.tap(t)) << t;
        m.next_scene();
    }
    ASSERT_EQ(m.scene(), "rm_NorthSelect");
    EXPECT_EQ(starts(menu_music, rt::RecordingAudio::Op::Loop), 1) << "started once, looped, never again";
    EXPECT_TRUE(m.h->audio.is_playing(menu_music));
    EXPECT_EQ(m.platform().textures_released, 0);
    ASSERT_TRUE(m.tap("Play"));
    ASSERT_EQ(m.next_scene(), "rm_MatchIntro");
    // A tournament begins at level 0, so the expected track depends on the opponent drawn and that
    // round.
    const rt::SoundId intro = m.h->assets.sound(screens::intro_track(m.state().P2TeamID, 0));
    EXPECT_EQ(starts(intro, rt::RecordingAudio::Op::Play), 1) << "once, not looped";
    EXPECT_FALSE(m.h->audio.is_playing(menu_music)) << "the menu music stopped for it";
    EXPECT_EQ(m.platform().textures_released, 0);
    // Left by a key, so that only the intro's end flushes (a match flushes again).
    m.world().input.key_down(rt::Key::T);
    m.steps(1);
    ASSERT_EQ(m.scene(), "rm_Tournaments");
    EXPECT_EQ(m.platform().textures_released, 1) << "flushed as the intro ended";
    EXPECT_EQ(starts(menu_music, rt::RecordingAudio::Op::Loop), 2) << "the menu music back after the intro";
}

// Opponents 17, 19 and 20 settle the track whatever the round: 17 at level 3 gets the special
// track, where opponent 3 gets the middle one. For opponent 3, levels 0, 1, 2 and 7 have tracks of
// their own, while 3 and 6 share the middle one.
TEST(MatchIntro, PlaysTheTrackOfTheOpponentAndRound) {
    struct Case {
        int p2, level;
        const char* track;
    };
    const Case cases[] = {{17, 3, "bgm_intro_special"}, {19, 0, "bgm_intro_special"}, {20, 5, "bgm_intro_allstars"},
                          {3, 1, "bgm_intro_level1"},   {3, 2, "bgm_intro_level2"},   {3, 3, "bgm_intro_middle"},
                          {3, 6, "bgm_intro_middle"},   {3, 7, "bgm_intro_level7"},   {3, 0, "bgm_intro_opening"}};
    for (const Case& c : cases) EXPECT_STREQ(screens::intro_track(c.p2, c.level), c.track) << c.p2 << " " << c.level;
}

// --- options ---------------------------------------------------------------------------------

TEST(Options, FivePressesOfTheLanguageComeRoundAndEveryCaptionFollows) {
    // Starts at language 2, so the presses lead through 3, 4, 0, 1 and back to 2. The wrap from 4
    // to 0 falls in the middle of the run, and the expected captions are listed in that order.
    Menus m("rm_Options", 2);
    m.steps(90);
    // Relies on the credits being the first obj_OptionButton in the world's order; putting another
    // one ahead of it would make the caption checks read the wrong entry.
    auto* credits = m.world().all<screens::obj_OptionButton>().front();
    const std::vector<std::string> expected = {"Créditos", "Erkennings", "Credits", "Crédits", "Riconoscimenti"};
    for (int i = 0; i < 5; ++i) {
        // The entry is found by its current caption, asked for anew at each press since the press
        // changes it.
        ASSERT_TRUE(m.tap(m.world().first<screens::obj_Language>()->shown_caption()));
        EXPECT_EQ(credits->text, expected[size_t(i)]) << "press " << i + 1;
    }
    EXPECT_EQ(m.state().language, 2);
}

// The press changes the state at once, and the back button answers to "Retour" before anything is
// saved. The file must appear only after that button is used.
TEST(Options, ALanguageChangedInTheOptionsIsSavedOnlyByBack) {
    Menus m("rm_Options", 0);
    m.steps(90);
    ASSERT_TRUE(m.tap("English"));
    EXPECT_EQ(m.state().language, 1);
    EXPECT_EQ(m.h->files.written.count(game::kOptionsFile), 0u);
    ASSERT_TRUE(m.tap("Retour"));
    m.next_scene();
    game::GameState saved;
    game::load_options(saved, m.h->files);
    EXPECT_EQ(saved.language, 1);
}

// Language 9, not chosen yet, is shown as English, which is 0. The press therefore moves on to 1;
// going from 9 to 0 would look to the player as if nothing had happened.
TEST(Options, BeforeALanguageIsChosenTheEntryShowsEnglishAndAPressGoesOnToFrench) {
    Menus m("rm_Options", 9);
    m.steps(90);
    ASSERT_TRUE(m.tap("English"));
    EXPECT_EQ(m.state().language, 1);
    // The expected text is split into two literals because a hex escape takes in as many hex
    // digits as follow. Joined up, the "a" of "ais" would be read as part of the escape.
    EXPECT_EQ(m.world().first<screens::obj_Language>()->shown_caption(),
              "Fran\xC3\xA7"
              "ais");
}

// Here, unlike on the selection screens, the difficulty is held in the state until Back writes it.
// The gauge's frame is checked along with the caption: 5 for normal, 4 for easy.
TEST(Options, TheDifficultyEntrySwitchesOnThePressInEveryLanguageAndOnlyBackSavesIt) {
    struct Case {
        int language;
        const char* normal;
        const char* easy;
        const char* back;
    };
    // Some captions are cut in two after a hex escape, since a following letter from a to f would
    // otherwise be swallowed by it.
    const Case cases[] = {
        {0, "Difficulty: Normal", "Difficulty: Easy", "Back"},
        {1, "Difficult\xC3\xA9 : Normale", "Difficult\xC3\xA9 : Facile", "Retour"},
        {2, "Difficolt\xC3\xA0: Normale", "Difficolt\xC3\xA0: Facile", "Indietro"},
        {3, "Dificultad: Normal",
         "Dificultad: F\xC3\xA1"
         "cil",
         "Atr\xC3\xA1s"},
        {4, "Moeilikheid: Normaal", "Moeilikheid: Maklik", "Terug"},
    };
    for (const Case& c : cases) {
        Menus m("rm_Options", c.language);
        m.steps(90);
        auto* entry = m.world().first<screens::obj_Difficulty>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->frame, 5) << "the gauge turned high";
        ASSERT_TRUE(m.tap(c.normal)) << c.language;
        EXPECT_EQ(m.state().difficulty, game::kDifficultyEasy) << c.language;
        EXPECT_EQ(entry->shown_caption(), c.easy);
        EXPECT_EQ(m.scene(), "rm_Options") << "the entry leads nowhere";
        EXPECT_EQ(m.h->files.written.count(game::kOptionsFile), 0u) << "a press saves nothing";
        // Two more presses bring the entry to normal and back to easy. It ends on the value that
        // isn't the default, so the file read at the end shows that Back really saved the choice.
        ASSERT_TRUE(m.tap(c.easy));
        ASSERT_TRUE(m.tap(c.normal));
        EXPECT_EQ(m.state().difficulty, game::kDifficultyEasy);
        EXPECT_EQ(entry->frame, 4);
        ASSERT_TRUE(m.tap(c.back)) << c.back;
        m.next_scene();
        game::GameState saved;
        game::load_options(saved, m.h->files);
        EXPECT_EQ(saved.difficulty, game::kDifficultyEasy) << c.language;
    }
}

// Music is switched off and left off, sounds are switched off and on again. The two saved values
// therefore differ, 0 and 1, and a mix-up of the two keys would be noticed.
TEST(Options, MusicAndSoundsSwitchTheAudioAtOnceInEveryLanguageAndBackSavesThem) {
    struct Case {
        int language;
        const char* music_on;
        const char* music_off;
        const char* sounds_on;
        const char* sounds_off;
        const char* back;
    };
    const Case cases[] = {
        {0, "Music: On", "Music: Off", "Sounds: On", "Sounds: Off", "Back"},
        {1,
         "Musique : Activ\xC3\xA9"
         "e",
         "Musique : D\xC3\xA9sactiv\xC3\xA9"
         "e",
         "Sons : Activ\xC3\xA9s", "Sons : D\xC3\xA9sactiv\xC3\xA9s", "Retour"},
        {2, "Musica: Attiva", "Musica: Disattiva", "Suoni: Attivi", "Suoni: Disattivi", "Indietro"},
        {3, "M\xC3\xBAsica: Activada", "M\xC3\xBAsica: Desactivada", "Sonidos: Activados", "Sonidos: Desactivados",
         "Atr\xC3\xA1s"},
        {4, "Musiek: Aan", "Musiek: Af", "Klanke: Aan", "Klanke: Af", "Terug"},
    };
    for (const Case& c : cases) {
        Menus m("rm_Options", c.language);
        m.steps(90);
        // This refers to the app's audio and not to anything in the scene, so it can still be
        // asked after Back has led to another screen.
        const rt::Audio& audio = m.h->audio;
        auto* music = m.world().first<screens::obj_MusicSwitch>();
        auto* sounds = m.world().first<screens::obj_SoundsSwitch>();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(sounds, nullptr);
        // Frames stand for the states: music shows 6 when on and 7 when off, sounds 3 when on and
        // 8 when off. The pairs aren't neighbours for both, so the frame can't be worked out by
        // adding one.
        EXPECT_EQ(music->frame, 6);
        EXPECT_EQ(sounds->frame, 3);
        ASSERT_TRUE(m.tap(c.music_on)) << c.language;
        EXPECT_EQ(m.state().music, 0);
        EXPECT_FALSE(audio.channel_on(rt::Channel::Music)) << "the press turns it off, before any save";
        EXPECT_TRUE(audio.channel_on(rt::Channel::Sounds));
        EXPECT_EQ(music->shown_caption(), c.music_off);
        EXPECT_EQ(music->frame, 7);
        ASSERT_TRUE(m.tap(c.sounds_on));
        EXPECT_FALSE(audio.channel_on(rt::Channel::Sounds));
        EXPECT_EQ(sounds->shown_caption(), c.sounds_off);
        EXPECT_EQ(sounds->frame, 8);
        ASSERT_TRUE(m.tap(c.sounds_off));
        EXPECT_TRUE(audio.channel_on(rt::Channel::Sounds));
        EXPECT_EQ(m.scene(), "rm_Options") << "the entries lead nowhere";
        EXPECT_EQ(m.h->files.written.count(game::kOptionsFile), 0u) << "a press saves nothing";
        ASSERT_TRUE(m.tap(c.back)) << c.back;
        m.next_scene();
        EXPECT_FALSE(audio.channel_on(rt::Channel::Music)) << "off in the next scene too";
        game::GameState saved;
        game::load_options(saved, m.h->files);
        EXPECT_EQ(saved.music, 0) << c.language;
        EXPECT_EQ(saved.sounds, 1) << c.language;
    }
}

// The file is put in place before the app starts, and the test steps no frame itself. The channels
// must therefore have been set while starting, with no visit to the options screen.
TEST(Options, ASavedSwitchIsHonouredFromTheFirstFrame) {
    Menus m("rm_StartScreen", 0, 5, [](app::HeadlessApp& h) {
        h.files.written[game::kOptionsFile] = "[Options]\nLanguage=MA==\nMusic=MA==\nSounds=MQ==\n";
    });
    EXPECT_FALSE(m.h->audio.channel_on(rt::Channel::Music));
    EXPECT_TRUE(m.h->audio.channel_on(rt::Channel::Sounds));
}

TEST(Options, TheEntriesStandInTheSlotGrid) {
    // Two columns as wide as the grid's blocks, the first entry's top on the
    // top row's, the last one's bottom on the middle row's.
    Menus m("rm_Options");
    m.steps(90);
    const screens::Rect top_left = screens::slot_rect(screens::Slot::TopLeft);
    const screens::Rect top_right = screens::slot_rect(screens::Slot::TopRight);
    const screens::Rect middle = screens::slot_rect(screens::Slot::MiddleLeft);
    std::vector<screens::par_EntryLook*> left, right;
    for (auto* e : m.world().all<screens::par_EntryLook>()) {
        // Where it rests, not where its slide in has got to.
        screens::Rect a = e->area();
        // The distance still to go is added to the current place. An entry now at x 700 with
        // TargetX 500 has its rectangle moved 200 to the left, which is where it will rest.
        a.x += e->TargetX - e->x;
        a.y += e->TargetY - e->y;
        // slot_rect() is compared in design coordinates, so the place of the design's zero point
        // in the world is taken off first.
        const double dx = a.x - screens::design_x(m.world(), 0), dy = a.y - screens::design_y(m.world(), 0);
        EXPECT_EQ(a.w, top_left.w) << e->shown_caption();
        // Half a pixel of tolerance takes up rounding. An entry in neither column is reported with
        // its caption and left out of both lists, so the counts below fail as well.
        if (std::abs(dx - top_left.x) < 0.5) left.push_back(e);
        else if (std::abs(dx - top_right.x) < 0.5) right.push_back(e);
        else ADD_FAILURE() << e->shown_caption() << " stands out of both columns at x " << dx;
        EXPECT_GE(dy, top_left.y - 0.5) << e->shown_caption();
        EXPECT_LE(dy + a.h, middle.y + middle.h + 0.5) << e->shown_caption();
    }
    EXPECT_EQ(left.size(), 5u);
    EXPECT_EQ(right.size(), 5u);
    for (auto* column : {&left, &right}) {
        // Sorted by resting height, so that front and back are the top and bottom entries whatever
        // order the world lists them in.
        std::sort(column->begin(), column->end(), [](auto* a, auto* b) { return a->TargetY < b->TargetY; });
        // The spacing check reads the entry at index 1, so a column with fewer than two must stop
        // the test here.
        ASSERT_GE(column->size(), 2u);
        const double y0 = screens::design_y(m.world(), 0);
        auto* first = column->front();
        auto* last = column->back();
        // TargetY is the entry's centre, so half_height is taken off for the top edge here and
        // added for the bottom edge of the last entry.
        EXPECT_NEAR(first->TargetY - first->half_height - y0, top_left.y, 0.5);
        EXPECT_NEAR(last->TargetY + last->half_height - y0, middle.y + middle.h, 0.5);
        for (size_t i = 1; i < column->size(); ++i)
            EXPECT_NEAR((*column)[i]->TargetY - (*column)[i - 1]->TargetY, (*column)[1]->TargetY - first->TargetY, 0.5)
                << "even steps";
    }
}

// The difficulty is changed first so that there is something unsaved. Leaving by the credits must
// then write no options file, which keeps whatever was saved before.
TEST(Options, LeavingByTheCreditsKeepsTheSavedDifficulty) {
    Menus m("rm_Options");
    m.steps(90);
    ASSERT_TRUE(m.tap("Difficulty: Normal"));
    ASSERT_TRUE(m.tap("Credits"));
    EXPECT_EQ(m.next_scene(), "rm_Credits");
    EXPECT_EQ(m.h->files.written.count(game::kOptionsFile), 0u);
}

TEST(Options, TheFirstLanguageIsSavedOnThePress) {
    Menus m("rm_LanguageSelect", 9);
    m.steps(90);
    // Picked by place in the list: index 3 is expected to be the button that stores language 3.
    auto* es = m.world().all<screens::obj_SetupLanguage>()[3];
    // The press is sent without a release, because tap() would do both and the test could not tell
    // which of the two saved the language.
    m.world().input.press(float(es->x), float(es->y));
    m.steps(1);
    game::GameState saved;
    game::load_options(saved, m.h->files);
    EXPECT_EQ(saved.language, 3);
    EXPECT_EQ(m.scene(), "rm_LanguageSelect") << "the release moves on, not the press";
}

TEST(Options, SocialEntriesOpenTheirLinks) {
    Menus m("rm_Options", 1);
    m.steps(90);
    // The addresses are recorded in the order of the taps, which is what the indexes below rely
    // on.
    for (const char* t : {"Facebook", "Twitter", "Instagram", "YouTube"}) ASSERT_TRUE(m.tap(t));
    const auto& opened = m.platform().opened;
    ASSERT_EQ(opened.size(), 4u);
    // rfind() with position 0 can match at the very start only, so a result of 0 means that the
    // address begins with this text.
    EXPECT_EQ(opened[0].rfind("https://www.facebook.com/", 0), 0u);
    // The message is in French because the test runs in language 1, and it is percent-encoded so
    // that spaces and the accented letter can stand in a query.
    EXPECT_EQ(opened[1].rfind("https://twitter.com/intent/tweet?text=Je%20joue%20%C3%A0%20Tryline", 0), 0u)
        << opened[1];
    EXPECT_NE(opened[1].find("&hashtags=TrylineSevens&via="), std::string::npos);
    EXPECT_EQ(opened[2].rfind("https://www.instagram.com/", 0), 0u);
    EXPECT_EQ(opened[3].rfind("https://www.youtube.com/", 0), 0u);
}

// Of the four keys given, the two web addresses are taken, with http accepted as well as https.
// The javascript and file addresses are refused one by one: each falls back to the built-in page
// and leaves a line, without spoiling the good keys.
TEST(Links, TheLinksFileNamesThePagesAndOnlyWebAddressesAreTaken) {
    rt::MemoryFiles files;
    files.written["links.ini"] =
        "[Links]\nWebsite=https://our.example/\nFacebook=javascript:alert(1)\nStore=file:///etc/passwd\n"
        "YouTube=http://video.example/v\n";
    game::Links l = game::load_links(files);
    EXPECT_EQ(l.website, "https://our.example/");
    EXPECT_EQ(l.youtube, "http://video.example/v");
    // An empty file store yields the built-in links, so the expected page isn't written out a
    // second time here.
    EXPECT_EQ(l.facebook, game::load_links(*std::make_unique<rt::MemoryFiles>()).facebook);
    EXPECT_EQ(l.store.rfind("https://", 0), 0u);
    EXPECT_EQ(files.lines.size(), 2u) << "one line for each address refused";
}

// Tests both sides of the size limit. The text grows line by line until it is larger than the
// limit, and is later cut to exactly the limit, which must still be accepted.
TEST(Links, AFileOverTheLimitIsRefusedWithALineAndTheBuiltInPagesStand) {
    const game::Links built_in = game::load_links(*std::make_unique<rt::MemoryFiles>());
    rt::MemoryFiles files;
    // The good key comes first: a refused file gives none of its values.
    std::string text = "[Links]\nFacebook=https://big.example/\n";
    while (text.size() <= game::kMaxSaveBytes) text += "; padding padding padding padding padding padding\n";
    files.written[game::kLinksFile] = text;
    game::Links l = game::load_links(files);
    EXPECT_EQ(l.facebook, built_in.facebook);
    ASSERT_EQ(files.lines.size(), 1u);
    EXPECT_EQ(files.lines[0].rfind("links.ini: ", 0), 0u) << files.lines[0];
    EXPECT_NE(files.lines[0].find("larger than 65536 bytes"), std::string::npos) << files.lines[0];

    // Just at the limit it is read.
    text.resize(game::kMaxSaveBytes);
    // The cut falls in the padding, whose lines begin with a semicolon and set no key, so the
    // Facebook line at the top stays whole.
    files.written[game::kLinksFile] = text;
    EXPECT_EQ(game::load_links(files).facebook, "https://big.example/");
}

// Facebook is tapped twice to show that a repeated link doesn't read the file again either: five
// pages opened, one read.
TEST(Options, TheLinksFileIsReadOnceHoweverManyEntriesAreTapped) {
    Menus m("rm_Options", 1);
    m.steps(90);
    for (const char* t : {"Facebook", "Twitter", "Instagram", "YouTube", "Facebook"}) ASSERT_TRUE(m.tap(t));
    EXPECT_EQ(m.platform().opened.size(), 5u);
    EXPECT_EQ(m.h->files.reads[game::kLinksFile], 1) << "read on the first tap and not again";
}

// Values outside 0 to 4 get the page without a suffix, the same as language 0. That covers 9, used
// before a language is chosen, and a negative number.
TEST(Links, TheSuggestionPageFollowsTheLanguage) {
    const std::pair<int, const char*> cases[] = {{0, "suggestion.html"},    {1, "suggestion_FR.html"},
                                                 {2, "suggestion_IT.html"}, {3, "suggestion_ES.html"},
                                                 {4, "suggestion_AF.html"}, {9, "suggestion.html"},
                                                 {-3, "suggestion.html"}};
    for (auto [lang, page] : cases) EXPECT_EQ(screens::suggestion_page(lang), page) << lang;
}

// --- the rating request --------------------------------------------------------------------------

TEST(Rating, ThePromptStaysInTheMiddleUntilItIsAnsweredThenSlidesOutWithTheScene) {
    Menus m("rm_RequestRating");
    ASSERT_TRUE(m.tap("Rate the game"));
    // Longer than a full transition, so a prompt that slid away, or a scene that left as soon as
    // the block was pressed, would be noticed.
    m.steps(120);
    auto* prompt = m.world().first<screens::obj_RatingPrompt>();
    ASSERT_NE(prompt, nullptr);
    const double cx = m.world().scene_width() / 2.0, cy = m.world().scene_height() / 2.0;
    EXPECT_DOUBLE_EQ(prompt->x, cx);
    EXPECT_DOUBLE_EQ(prompt->y, cy);
    ASSERT_TRUE(m.tap("No"));
    // 45 frames after the answer the slide is well under way but the scene, which changes after
    // 60, is still there. The prompt pointer can therefore still be used.
    m.steps(45);
    EXPECT_LT(prompt->x, cx - 100) << "leaving forward, it eases out to the left";
    EXPECT_DOUBLE_EQ(prompt->y, cy);
}

// The four rows pair both blocks with both answers. Whether rated is set depends on the block, and
// whether a page opens depends on the answer, so neither can be derived from the other.
TEST(Rating, TheRatingBlockSetsRatedWhateverTheAnswerAndTheSuggestionNever) {
    struct Case {
        const char* block;
        const char* answer;
        int rated;
        bool opens;
    };
    const Case cases[] = {{"Rate the game", "No", 1, false},
                          {"Rate the game", "Yes", 1, true},
                          {"Send a suggestion", "Yes", 0, true},
                          {"Send a suggestion", "No", 0, false}};
    for (const Case& c : cases) {
        Menus m("rm_RequestRating");
        // Set to 0 explicitly, so that a 1 found later must come from the rating block.
        m.state().rated = 0;
        ASSERT_TRUE(m.tap(c.block));
        EXPECT_EQ(m.scene(), "rm_RequestRating") << "the prompt waits for an answer";
        ASSERT_TRUE(m.tap(c.answer));
        EXPECT_EQ(m.next_scene(), "rm_Modes");
        EXPECT_EQ(m.state().rated, c.rated) << c.block;
        game::GameState saved;
        game::load_options(saved, m.h->files);
        EXPECT_EQ(saved.rated, c.rated) << c.block;
        EXPECT_EQ(m.platform().opened.size(), c.opens ? 1u : 0u) << c.block << " " << c.answer;
        if (c.opens && std::string(c.block) == "Send a suggestion") {
            EXPECT_EQ(m.platform().opened[0], "https://tryline-sevens.example/suggestion.html");
        }
    }
}

// --- role call and credits -------------------------------------------------------------------------

TEST(RoleCall, PresentsTheWinnersTeamOrTheBeatenSpecialTeam) {
    struct Case {
        game::Competition tournament;
        int p1, p2, team;
        const char* headline;
    };
    // The winners' team is shown for the World and Pacific rows, but for the Barbarians it is the
    // opponent, 19. The '#' in a headline starts its second line.
    const Case cases[] = {
        {game::Competition::World, 4, 9, 4, "World Cup#Champions"},
        {game::Competition::Pacific, 1, 9, 1, "Pacific Nations Cup#Champions"},
        {game::Competition::Barbarians, 6, 19, 19, "Barbarians#Challenge"},
        {game::Competition::QuickMatch, 3, 2, 3, "Pacific Nations Cup#Champions"},
    };
    for (const Case& c : cases) {
        Menus m("rm_Modes");
        m.state().Tournament = c.tournament;
        m.state().P1TeamID = c.p1;
        m.state().P2TeamID = c.p2;
        m.world().goto_scene(m.world().scene_index_by_name("rm_RoleCall"));
        m.steps(1);
        auto* rc = m.world().first<screens::obj_RoleCall>();
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(rc->TeamID, c.team) << c.tournament;
        EXPECT_EQ(rc->TournamentText, c.headline) << c.tournament;
        // 660 frames: three seconds to the first player and twice four seconds more, which makes
        // the third player, Count 2. Players are numbered seven to a team, so team 4 shows player
        // 4 * 7 + 2 = 30.
        m.steps(3 * 60 + 4 * 60 * 2);
        EXPECT_EQ(rc->Count, 2);
        EXPECT_EQ(rc->PlayerID, c.team * 7 + 2);
        EXPECT_EQ(rc->PositionText, "Centre");
    }
}

// The art is drawn into a recorder and filtered by the sprites' name prefix. Team 9 owns the
// figures from 9 * 7 = 63 to 69, and they must come in that order. The modes screen, which has no
// role call, must give none.
TEST(RoleCall, ItsSevenFiguresArePaintedAheadWithTheMenuArt) {
    auto figures = [](Menus& m) {
        rt::RecordingRenderer r;
        screens::draw_menu_art(m.world(), r);
        std::vector<std::string> names;
        for (const auto& c : r.calls)
            if (c.op == rt::RecordingRenderer::Op::Sprite) {
                const std::string& n = m.h->assets.sprite_def(c.s.sprite)->name;
                if (n.rfind("spr_Player", 0) == 0) names.push_back(n);
            }
        return names;
    };
    Menus modes("rm_Modes");
    EXPECT_TRUE(figures(modes).empty());
    Menus m("rm_Modes");
    m.state().Tournament = game::Competition::World;
    m.state().P1TeamID = 9;
    m.world().goto_scene(m.world().scene_index_by_name("rm_RoleCall"));
    m.steps(1);
    const std::vector<std::string> expected = {"spr_Player63", "spr_Player64", "spr_Player65", "spr_Player66",
                                               "spr_Player67", "spr_Player68", "spr_Player69"};
    EXPECT_EQ(figures(m), expected);
}

// Frame 179 is the last without a player, so the first appears on frame 180. In the loop one step
// and the 239 that follow make the 240 frames between players. The pose is picked from a fixed
// set, so membership is checked and not one value.
TEST(RoleCall, PlayersAppearEveryFourSecondsFromThreeInTheirPoses) {
    Menus m("rm_RoleCall");
    auto* rc = m.world().first<screens::obj_RoleCall>();
    const std::vector<int> poses = {0, 1, 3, 17, 18, 20, 23, 31};
    m.steps(179);
    EXPECT_EQ(rc->DrawPlayer, 0);
    for (int k = 0; k < 7; ++k) {
        m.steps(1);
        EXPECT_EQ(rc->DrawPlayer, 1);
        EXPECT_EQ(rc->Count, k);
        EXPECT_EQ(rc->PositionText, m.state().text(screens::position_row(k)));
        EXPECT_NE(std::find(poses.begin(), poses.end(), rc->PlayerIndex), poses.end());
        // No wait after the seventh player, since the test has nothing more to check.
        if (k < 6) m.steps(239);
    }
}

TEST(Credits, TenCardsThenTheTitleAndAReleaseLeavesAtOnceWithTheMenuMusicBack) {
    Menus m("rm_Credits");
    auto* c = m.world().first<screens::obj_Credits>();
    m.steps(60);
    EXPECT_EQ(c->Count, 1);
    EXPECT_EQ(c->index, 1);
    // 540 frames are three cards of three seconds each, which takes Count from 1 to 4.
    m.steps(3 * 60 * 3);
    EXPECT_EQ(c->Count, 4);
    EXPECT_EQ(c->index, 0) << "cards 4 to 9 keep card 3's picture";
    // click() ends one frame after its release, so finding the title already there shows that no
    // transition was run.
    m.click(400, 400);
    EXPECT_EQ(m.scene(), "rm_StartScreen");
    const std::string music = "bgm_menu_" + std::to_string(m.state().bgm_menu);
    EXPECT_TRUE(m.h->audio.is_playing(m.h->assets.sound(music)));
    EXPECT_FALSE(m.h->audio.is_playing(m.h->assets.sound("snd_Credits")));
}

// --- the title and the opening ----------------------------------------------------------------------

TEST(Title, ThePromptBlinksAndCyclesTheLanguagesOnAFirstStart) {
    struct Case {
        int language;
        std::vector<int> langs;
    };
    // On a first start the languages run 0 to 4 and the sixth prompt wraps to 0; with language 2
    // chosen, each prompt stays in it. A round of the loop is 180 frames, half shown and half
    // hidden, and the language moves on when the prompt reappears.
    for (const Case& c : {Case{9, {0, 1, 2, 3, 4, 0}}, Case{2, {2, 2, 2, 2, 2, 2}}}) {
        Menus m("rm_StartScreen", c.language);
        auto* p = m.world().first<screens::obj_BlinkText>();
        for (int lang : c.langs) {
            EXPECT_TRUE(p->shown);
            EXPECT_EQ(p->lang, lang);
            m.steps(90);
            EXPECT_FALSE(p->shown);
            m.steps(90);
        }
    }
}

// The game starts with no language chosen and gets one only after the title exists. The logo must
// still lead to the language selection, although a title started with language 0 leads to the
// modes.
TEST(Title, TheLogoTargetIsFixedWhenTheTitleStarts) {
    Menus m("rm_StartScreen", 9);
    m.state().language = 0;  // chosen elsewhere meanwhile
    m.steps(90);
    m.click(100, 100);
    EXPECT_EQ(m.next_scene(), "rm_LanguageSelect");
}

TEST(Title, TheLogoPulsesBetweenItsBounds) {
    Menus m("rm_StartScreen");
    auto* logo = m.world().first<screens::obj_Logo>();
    // Both start outside the possible range on the wrong side, so the first sample replaces them.
    // The bounds are compared loosely because the scale is sampled once a frame and may not land
    // on its extremes.
    double lo = 2, hi = 0;
    for (int i = 0; i < 240; ++i) {
        m.steps(1);
        lo = std::min(lo, logo->xscale);
        hi = std::max(hi, logo->xscale);
    }
    EXPECT_NEAR(lo, 0.95, 0.01);
    EXPECT_NEAR(hi, 1.05, 0.01);
}

// --- shortcut keys ---------------------------------------------------------------------------------

TEST(Shortcuts, TheDesktopKeysGoStraightToTheirScenes) {
    struct Case {
        rt::Key key;
        const char* to;
    };
    const Case cases[] = {{rt::Key::T, "rm_Tournaments"},
                          {rt::Key::R, "rm_RoleCall"},
                          {rt::Key::M, "rm_Teams"},
                          {rt::Key::L, "rm_RequestRating"}};
    for (const Case& c : cases) {
        for (const char* from : {"rm_Modes", "rm_Match", "rm_Credits"}) {
            Menus m(from);
            m.world().input.key_down(c.key);
            m.steps(1);
            EXPECT_EQ(m.scene(), c.to) << from;
            if (c.key == rt::Key::R) {
                EXPECT_GE(m.state().P1TeamID, 2);
                EXPECT_LE(m.state().P1TeamID, 20);
            }
        }
    }
}

// A key changes the scene at once while a countdown may still be running. If that countdown
// survived the change, it would later pull the player out of the new scene.
TEST(Shortcuts, AKeyEndsTheTransitionOrTheIntroCountThatWasRunning) {
    struct Case {
        const char* from;
        const char* tap;
        rt::Key key;
        const char* to;
    };
    const Case cases[] = {
        {"rm_Modes", "Training", rt::Key::L, "rm_RequestRating"},
        {"rm_Tournaments", "World Cup", rt::Key::M, "rm_Teams"},
        {"rm_MatchIntro", nullptr, rt::Key::M, "rm_Teams"},
        {"rm_MatchIntro", nullptr, rt::Key::T, "rm_Tournaments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Menus m(c.from);
        m.steps(60);
        if (c.tap) {
            ASSERT_TRUE(m.tap(c.tap));
        }
        m.world().input.key_down(c.key);
        m.steps(1);
        ASSERT_EQ(m.scene(), c.to);
        // Seven seconds are longer than the 60 frames of a transition and the 360 of the intro, so
        // a leftover count of either kind would have run out by now.
        m.steps(7 * 60);
        EXPECT_EQ(m.scene(), c.to) << "nothing carries the player on";
    }
}

TEST(Shortcuts, OtherPlatformsIgnoreThem) {
    // The platform's name is changed in the callback given to the app at construction, before the
    // first step and the key press.
    Menus m("rm_Modes", 0, 5, [](app::HeadlessApp& h) { h.platform.id = "Android"; });
    m.world().input.key_down(rt::Key::M);
    m.steps(5);
    EXPECT_EQ(m.scene(), "rm_Modes");
}

// Jumping past the language selection must not count as choosing: captions appear in English but
// the state keeps 9. On the next visit to the title the logo must therefore still lead to the
// selection.
TEST(Shortcuts, BeforeALanguageIsChosenTheyShowEnglishAndTheChoiceStillComes) {
    Menus m("rm_StartScreen", 9);
    m.world().input.key_down(rt::Key::M);
    m.steps(1);
    ASSERT_EQ(m.scene(), "rm_Teams");
    EXPECT_EQ(m.world().first<screens::obj_GoToMatch>()->text, "Play");
    EXPECT_EQ(m.state().language, 9);
    m.steps(60);
    ASSERT_TRUE(m.tap("Back"));
    ASSERT_EQ(m.next_scene(), "rm_Modes");
    m.world().goto_scene(m.world().scene_index_by_name("rm_StartScreen"));
    m.steps(60);
    m.click(50, 50);
    EXPECT_EQ(m.next_scene(), "rm_LanguageSelect");
}

}  // namespace

namespace {

// The four flags must be pressed in this order with nothing between them. Team 2 starts as AUS, so
// none of them is refused and their own codes are gathered. The fourth completes the sequence:
// team 1 becomes 16, which has no flag, and the string is replaced by "ZIM".
TEST(Selection, TheHiddenTeamsSequenceGivesItToTheSideBeingChosen) {
    Menus m("rm_Teams");
    m.steps(90);
    for (const char* code : {"WAL", "JPN", "ITA", "FRA"}) ASSERT_TRUE(m.tap(code));
    EXPECT_EQ(m.state().P1TeamID, 16);
    EXPECT_EQ(m.menu().selection_string, "ZIM");
    EXPECT_EQ(m.world().first<screens::obj_P1TeamBlock>()->text, m.state().teams.cell(16, 0));
}

}  // namespace

namespace {

// Forty characters measure 640, so a place 320 wide gives scale 0.5. The third text has the same
// widest line; measuring all its 50 bytes as one line would give 0.4. The first text, 160 wide,
// stays at 1, since fitting never enlarges.
TEST(Captions, ATextTooWideForItsPlaceIsDrawnSmallerByItsWidestLine) {
    // The recording renderer measures 16 pixels a byte.
    Menus m("rm_Modes");
    rt::RecordingRenderer r;
    m.world().measurer = &r;
    struct Case {
        const char* text;
        float max_w, scale;
    };
    const Case cases[] = {
        {"0123456789", 320, 1},  // 160 wide: fits
        {"0123456789012345678901234567890123456789", 320, 0.5f},
        {"short#0123456789012345678901234567890123456789#mid", 320, 0.5f},
    };
    for (const Case& c : cases) {
        rt::TextDraw t = screens::caption(m.world(), c.text, 0, 0, rt::HAlign::Left, rt::VAlign::Top);
        screens::fit(m.world(), t, c.max_w);
        EXPECT_FLOAT_EQ(t.scale, c.scale) << c.text;
    }
    // The recorder is declared after the game and so is destroyed before it. The pointer is
    // cleared here so that the world doesn't keep one to an object that is gone.
    m.world().measurer = nullptr;
}

}  // namespace

namespace {

// The flag alone doesn't decide: rm_Match has it at 1 and still must not show the background. The
// frame is drawn through the app, and the background is looked for by the number held in the
// state.
TEST(MenuBackground, DrawnInMenuScenesOnlyWhereItShows) {
    struct Case {
        const char* scene;
        int flag;
        bool drawn;
    };
    const Case cases[] = {{"rm_Modes", 1, true},      {"rm_Teams", 1, true},    {"rm_Logo", 0, false},
                          {"rm_MatchIntro", 2, true}, {"rm_RoleCall", 2, true}, {"rm_Credits", 2, true},
                          {"rm_Match", 1, false}};
    for (const Case& c : cases) {
        Menus m(c.scene);
        EXPECT_EQ(m.menu().draw_menu_bg, c.flag) << c.scene;
        rt::RecordingRenderer r;
        m.h->app->render(r);
        const rt::BackgroundId bg = m.h->assets.background("bg_" + std::to_string(m.state().menu_bg));
        bool drawn = false;
        for (const auto& call : r.calls)
            drawn = drawn || (call.op == rt::RecordingRenderer::Op::Background && call.id == bg);
        EXPECT_EQ(drawn, c.drawn) << c.scene;
    }
}

}  // namespace

namespace {

// The controller's address is kept and compared in each scene, which catches one that was
// destroyed and made again even when the count stays at one.
TEST(MenuController, OneControllerMadeInTheOpeningLivesThroughEveryScene) {
    Menus m("rm_Logo");
    screens::obj_Menu* first = &m.menu();
    EXPECT_EQ(first->TargetR, -1) << "made in rm_Logo, which has no number";
    EXPECT_FALSE(m.state().menu_text.rows.empty()) << "its game start ran the start-up";
    for (const char* scene : {"rm_StartScreen", "rm_Modes", "rm_Match", "rm_Teams", "rm_Credits", "rm_Options"}) {
        m.world().goto_scene(m.world().scene_index_by_name(scene));
        m.steps(2);
        EXPECT_EQ(m.world().count<screens::obj_Menu>(), 1) << scene;
        EXPECT_EQ(&m.menu(), first) << scene;
        // The controller is centred anew for the scene it is in, so its place must follow that
        // scene's width and not the first one's.
        EXPECT_DOUBLE_EQ(m.menu().x, m.world().scene_width() / 2.0) << scene;
    }
}

}  // namespace
