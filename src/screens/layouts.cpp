/*
 * Builds the contents of the menu scenes. setup_menu_scene hooks a scene definition up to
 * build_menu_scene, which looks the scene up by name and switches on its number. The cases lean on
 * small helpers that turn design-frame positions into scene positions, create an item there and
 * set its resting point to the same place. That resting point matters more than the starting one,
 * because the items are moved off it when the scene starts and ease back to it.
 */
#include "screens/layouts.h"

#include <span>
#include <string>
#include <vector>

#include "art/block_pictures.h"
#include "competitions/schedule.h"
#include "competitions/score.h"
#include "game/game.h"
#include "game/scenes.h"
#include "runtime/world.h"
#include "screens/buttons.h"
#include "screens/challenge_block.h"
#include "screens/options.h"
#include "screens/role_call.h"
#include "screens/teams.h"
#include "training/drills.h"

namespace screens {

namespace {

namespace sc = game::scene;

game::GameState& st(rt::World& w) { return game::game_of(w).state; }

// Creates a T that fills a slot. T needs TargetX, TargetY, width and height; the slot's size
// replaces the type's own defaults, so a caller that wants another size sets it on the returned
// item.
template <class T>
T* at_slot(rt::World& w, Slot s) {
    Rect r = slot_rect(s);
    T* b = w.create<T>(design_x(w, r.x), design_y(w, r.y));
    b->TargetX = b->x;
    b->TargetY = b->y;
    b->width = r.w;
    b->height = r.h;
    return b;
}

// row is the caption's row in the game's text table, kept in index as well as resolved into text.
// TargetL starts at 0, and the drill scenes overwrite it on the returned button.
obj_BlockButton* block(rt::World& w, Slot s, int row, int target) {
    auto* b = at_slot<obj_BlockButton>(w, s);
    b->index = row;
    b->text = st(w).text(row);
    b->TargetR = target;
    b->TargetL = 0;
    return b;
}

void back(rt::World& w, int target) { at_slot<obj_BackButton>(w, Slot::BottomLeft)->TargetR = target; }

void play(rt::World& w, int target) {
    auto* b = at_slot<obj_GoToMatch>(w, Slot::BottomRight);
    b->index = 73;
    b->text = st(w).text(73);
    b->TargetR = target;
    b->TargetL = 0;
}

// As at_slot, but for a free point of the design frame: the item keeps the size its own type gives
// it.
template <class T>
T* item(rt::World& w, double X, double Y) {
    T* e = w.create<T>(design_x(w, X), design_y(w, Y));
    e->TargetX = e->x;
    e->TargetY = e->y;
    return e;
}

enum class Labels { Under, Beside };

// Lays the teams out row by row, columns to a row, with x0, y0 as the first flag's point. With 4
// columns from (671.25, 115) and steps of 112.5 and 130, team i = 5 falls in column 1, row 1, at
// (783.75, 245). An empty list makes nothing.
void flags(rt::World& w, const std::vector<int>& teams, int columns, double x0, double dx, double y0, double dy,
           Labels labels) {
    const game::GameState& s = st(w);
    const int lang = s.language_column();
    for (size_t i = 0; i < teams.size(); ++i) {
        const double X = x0 + double(i % columns) * dx, Y = y0 + double(i / columns) * dy;
        const int t = teams[i];
        // The code label under a flag is the same in all languages, since it comes from a fixed
        // column; the full name beside a flag is read from the current language's column.
        if (labels == Labels::Under) {
            auto* l = item<obj_TeamShort>(w, X, Y);
            l->index = t;
            l->text = s.teams.cell(t, game::kColCode);
        } else {
            auto* l = item<obj_TeamText>(w, X, Y);
            l->index = t;
            l->text = s.teams.cell(t, lang);
        }
        // The flag gets the same point as its label, so the two slide in and out together.
        item<obj_FlagButton>(w, X, Y)->team = t;
    }
}

std::vector<int> to_vector(std::span<const int> teams) { return {teams.begin(), teams.end()}; }

std::vector<int> nations(game::Competition tournament) { return to_vector(competitions::entrants(tournament)); }

// Every nation: the World tournament's entrants.
std::vector<int> all_flags() { return nations(game::Competition::World); }

template <class T>
void team_block(rt::World& w, Slot s) {
    at_slot<T>(w, s);
}

// The tournament block stands where the quick match selection has its team 2 block, so a scene may
// use one or the other but not both.
void map_block(rt::World& w) {
    Rect r = slot_rect(Slot::MiddleLeft);
    item<obj_TournamentBlock>(w, r.x, r.y);
}

// The common part of the selection scenes: team 1's block, the flags, back, difficulty and play.
// The caller fills the middle left slot itself. play_to and back_to are scene numbers.
void selection(rt::World& w, const std::vector<int>& teams, int columns, Labels labels, int play_to, int back_to) {
    team_block<obj_P1TeamBlock>(w, Slot::TopLeft);
    // The grids divide the right column, 450 wide from x = 615, into equal cells and start at the
    // middle of the first: 4 x 112.5 or 2 x 225. A single column of up to four teams is spaced 135
    // apart, ending at y = 127 + 3 x 135 = 532; a longer one closes up to 90, so a fifth team
    // stands at 105 + 4 x 90 = 465.
    if (columns == 4) flags(w, teams, 4, 615 + 56.25, 112.5, 115, 130, labels);
    else if (columns == 2) flags(w, teams, 2, 615 + 112.5, 225, 115, 130, labels);
    else if (teams.size() <= 4) flags(w, teams, 1, 615 + 56, 0, 127, 135, labels);
    else flags(w, teams, 1, 615 + 56, 0, 105, 90, labels);
    // The back button gives the right of its slot to the difficulty, so
    // the setting is met where the match is chosen.
    Rect r = slot_rect(Slot::BottomLeft);
    auto* b = at_slot<obj_BackButton>(w, Slot::BottomLeft);
    b->TargetR = back_to;
    // Together the narrowed button, a gap of 15 and the difficulty fill the slot's width exactly,
    // so the difficulty's right edge is the slot's own.
    b->width = r.w - obj_MatchDifficulty::kWidth - 15;
    item<obj_MatchDifficulty>(w, r.x + r.w - obj_MatchDifficulty::kWidth, r.y);
    play(w, play_to);
}

}  // namespace

// Does nothing for a name the scene table lacks. Positions given as parts of W and H follow the
// view's shape, while those that go through the helpers keep their design distances from the
// centre.
void build_menu_scene(rt::World& w, const std::string& name) {
    const game::SceneInfo* info = game::find_scene(name);
    if (!info) return;
    game::Game& g = game::game_of(w);
    const double W = w.scene().width, H = w.scene().height;
    switch (info->number) {
        case -1: {  // rm_Logo: rests at a scene point, not in the design frame
            // (600, 600) of a 1280x800 view, kept as far from the centre on a
            // view of another shape, so a wide display does not push it aside.
            const double x = W / 2 - 40, y = H / 2 + 200;
            auto* e = w.create<obj_LogoSplash>(x, y);
            e->TargetX = x;
            e->TargetY = y;
            break;
        }
        // Both are set as fractions of the view: at 1280x800 the logo stands at (640, 250) and the
        // prompt at (640, 600).
        case sc::kStartScreen: {
            auto* logo = w.create<obj_Logo>(W / 2, 0.3125 * H);
            logo->TargetX = logo->x;
            logo->TargetY = logo->y;
            auto* prompt = w.create<obj_BlinkText>(W / 2, 0.75 * H);
            prompt->TargetX = prompt->x;
            prompt->TargetY = prompt->y;
            break;
        }
        case sc::kModes: {
            block(w, Slot::TopLeft, 1, sc::kTeams)->picture = art::kPictureTackle;
            auto* t = block(w, Slot::TopRight, 2, sc::kTournaments);
            t->draw_score = 1;
            t->score_text = competitions::score_text(g.state.teams, w.files);
            t->picture = art::kPictureTrophy;
            block(w, Slot::MiddleLeft, 3, sc::kChallenges)->picture = art::kPictureCones;
            auto* howto = block(w, Slot::BottomLeft, 5, sc::kHowTo);
            howto->height = 130;
            howto->picture = art::kPictureWhistle;
            auto* options = block(w, Slot::BottomRight, 6, sc::kOptions);
            options->height = 130;
            options->picture = art::kPictureCog;
            break;
        }
        case sc::kTournaments: {
            block(w, Slot::TopLeft, 8, sc::kWorldSelect)->flag_teams = nations(game::Competition::World);
            block(w, Slot::TopRight, 7, sc::kNorthSelect)->flag_teams = nations(game::Competition::North);
            block(w, Slot::MiddleLeft, 10, sc::kPacificSelect)->flag_teams = nations(game::Competition::Pacific);
            block(w, Slot::MiddleRight, 9, sc::kSouthSelect)->flag_teams = nations(game::Competition::South);
            back(w, sc::kModes);
            // Always offered: without a saved tournament it starts a new one.
            auto* c = at_slot<obj_ContinueButton>(w, Slot::BottomRight);
            c->index = 88;
            c->text = g.state.text(88);
            c->TargetR = sc::kMatchIntro;
            break;
        }
        case sc::kTeams:
            selection(w, all_flags(), 4, Labels::Under, sc::kMatch, sc::kModes);
            team_block<obj_P2TeamBlock>(w, Slot::MiddleLeft);
            break;
        case sc::kWorldSelect:
            selection(w, all_flags(), 4, Labels::Under, sc::kMatchIntro, sc::kTournaments);
            map_block(w);
            break;
        case sc::kPacificSelect:
            selection(w, to_vector(competitions::entrants(game::Competition::Pacific)), 2, Labels::Under,
                      sc::kMatchIntro, sc::kTournaments);
            map_block(w);
            break;
        case sc::kSouthSelect:
            selection(w, to_vector(competitions::entrants(game::Competition::South)), 1, Labels::Beside,
                      sc::kMatchIntro, sc::kTournaments);
            map_block(w);
            break;
        case sc::kNorthSelect:
            selection(w, to_vector(competitions::entrants(game::Competition::North)), 1, Labels::Beside,
                      sc::kMatchIntro, sc::kTournaments);
            map_block(w);
            break;
        case sc::kChallengeSelect:
            selection(w, all_flags(), 4, Labels::Under, sc::kMatchIntro, sc::kChallengeMatches);
            map_block(w);
            break;
        case sc::kMatchIntro: {
            for (int side = 1; side <= 2; ++side) {
                // The casts give both branches of the conditional one type. The blocks are made at
                // (0, 0) and placed just below; their team names are filled in by
                // obj_Menu::on_scene_start.
                par_TeamBlock* b = side == 1 ? static_cast<par_TeamBlock*>(w.create<obj_P1TeamBlock>(0, 0))
                                             : static_cast<par_TeamBlock*>(w.create<obj_P2TeamBlock>(0, 0));
                b->x = b->TargetX = design_x(w, side == 1 ? 135 : 615);
                // obj_Menu::on_draw sets the headline and the round line from this same third of
                // the height, so the two places must change together.
                b->y = b->TargetY = H / 3;
            }
            break;
        }
        case sc::kChallenges: {
            block(w, Slot::TopLeft, 11, sc::kPassing)->picture = art::kPicturePass;
            block(w, Slot::TopRight, 12, sc::kAttacking)->picture = art::kPictureRunner;
            block(w, Slot::MiddleLeft, 13, sc::kKicking)->picture = art::kPictureKick;
            block(w, Slot::MiddleRight, 14, sc::kDefending)->picture = art::kPictureDive;
            auto* challenges = block(w, Slot::BottomRight, 56, sc::kChallengeMatches);
            challenges->height = 130;
            challenges->picture = art::kPictureChallenge;
            back(w, sc::kModes);
            break;
        }
        case sc::kPassing:
        case sc::kKicking:
        case sc::kDefending:
        case sc::kAttacking: {
            // Four drills a group; the passing drills read across, the
            // others down each column (their first and third drill on top).
            const int first = (info->number - sc::kPassing) * 4;
            const bool across = info->number == sc::kPassing;
            const Slot slots[4] = {Slot::TopLeft, across ? Slot::TopRight : Slot::MiddleLeft,
                                   across ? Slot::MiddleLeft : Slot::TopRight, Slot::MiddleRight};
            for (int i = 0; i < 4; ++i) {
                const int level = first + i;
                // All the drill buttons lead to the same practice scene; the level in TargetL is
                // what tells them apart there.
                block(w, slots[i], training::drill_info(level).button_row, sc::kPractice)->TargetL = level;
            }
            block(w, Slot::BottomRight, 56, sc::kChallengeMatches)->height = 130;
            back(w, sc::kChallenges);
            break;
        }
        case sc::kChallengeMatches: build_challenge_matches(w); break;
        case sc::kOptions:
        case sc::kLanguageSelect:
        case sc::kRequestRating: build_option_scene(w, info->number); break;
        case sc::kRoleCall: w.create<obj_RoleCall>(W / 2, H / 2); break;
        case sc::kCredits: w.create<obj_Credits>(W / 2, H / 2); break;
        default: break;
    }
}

// Leaves the definition untouched when the name is unknown or belongs to a field scene.
void setup_menu_scene(rt::SceneDef& def) {
    const game::SceneInfo* info = game::find_scene(def.name);
    if (!info || info->field) return;
    def.place = [](rt::World& w) { ensure_menu(w); };
    // The creation code runs later, so it holds its own copy of the name instead of a reference to
    // def.
    const std::string name = def.name;
    def.creation_code = [name](rt::World& w) { build_menu_scene(w, name); };
}

}  // namespace screens
