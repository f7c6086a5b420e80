// startup.h - the start of a run: init_global, then auto_scaler.
//
// Both run once, from the game-start handler of the menu controller, in
// that order. init_global loads the three tables, draws the menu background
// and music, reads the options and sets every global of GameState to its
// start value. auto_scaler sizes view 0 of every scene to the display:
//
//   aspect = display w / h
//   aspect <  1.55: view 800 high,  ceil(800 x aspect) wide    (4:3 -> 1067 x 800)
//   aspect >= 1.55: view 1280 wide, ceil(1280 / aspect) high   (16:9 -> 1280 x 720)
//
// Menu scenes take the smallest view of the display's shape that holds the
// whole 1200 x 800 design frame, where the rule above would cut it (16:9 ->
// 1423 x 800, 4:3 -> 1200 x 900); from 3:2 to 16:10 both rules agree.
//
// The view is stretched over the whole display (port = display). Every view
// is visible and enabled at the origin, with borders of half its size and no
// speed limit, so a followed entity stays centred. Menu scenes take the view's
// size, so their 1200 x 800 design frame centres on screen; field scenes keep
// 3600 x 1400. The kinds that views follow belong to later layers, so the
// caller passes them in (null: the view stays at the origin).
#pragma once
#include "runtime/kind.h"

namespace game {

class Game;

struct FollowKinds {
    const rt::Kind* camera = nullptr;     // rm_Practice, rm_HowTo, rm_Match
    const rt::Kind* role_call = nullptr;  // rm_RoleCall
    const rt::Kind* credits = nullptr;    // rm_Credits
};

struct ViewSize {
    int w = 1280, h = 800;
};

// The view for a display of w x h pixels (exact integer arithmetic).
ViewSize view_size_for(int display_w, int display_h);
// The view of a menu scene for that display.
ViewSize menu_view_size_for(int display_w, int display_h);
inline constexpr int kDesignWidth = 1200, kDesignHeight = 800;

void init_global(Game& game);
void auto_scaler(Game& game, const FollowKinds& follow = {});

// The display took another shape (full screen on or off): every view is
// sized for it as at start. A running menu scene keeps its size (its items
// stand where they were laid out) and is shown through a view of the new
// shape centred on it, until it is left; size_left_scene, run at every
// scene start, then gives it its new size.
void display_changed(Game& game, int display_w, int display_h);
void size_left_scene(Game& game);

}  // namespace game
