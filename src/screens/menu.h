// menu.h - the menu controller and what every menu item shares.
//
// obj_Menu is made once, in the opening scene, and lives through every
// scene. Its game start runs init_global and auto_scaler; its scene start
// picks the music and background and sets the competition globals of the
// selection scenes and the match intro. A change of scene is asked for by
// setting offset (+1 forward, -1 back) and TargetR and sending it signal 0:
//
//   signal 0 -> timer 0 at 0.5 s: items ease out (whoosh, except from the title)
//            -> timer 1 at 1 s:   the scene changes; items ease in from the
//                                 side they left by
//
// A second request restarts both timers and replaces the target; nothing is
// queued. In the match intro timer 2 starts the match after 6 s.
//
// Items are placed in a design frame 1200 x 800 centred on the scene.
#pragma once
#include <string>
#include <vector>

#include "runtime/entity.h"
#include "runtime/renderer.h"

namespace game {
class Game;
struct GameState;
}  // namespace game
namespace rt {
class World;
}

namespace screens {

inline constexpr double kDesignW = 1200, kDesignH = 800;

// A design point in scene coordinates.
double design_x(const rt::World& w, double X);
double design_y(const rt::World& w, double Y);

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The six places buttons and blocks take, in design coordinates.
enum class Slot { TopLeft, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomRight };
Rect slot_rect(Slot s);

// The quick match's and the tournaments' team selection screens (scene numbers).
bool is_team_selection(int scene);

struct obj_Menu : rt::Entity {
    RT_KIND(obj_Menu, rt::Entity)

    static constexpr int kTimerSlideOut = 0;
    static constexpr int kTimerChange = 1;
    static constexpr int kTimerMatch = 2;
    static constexpr int kSignalTransition = 0;

    std::string status = "SelectP1";
    int offset = 1;
    int TargetR = -1;
    std::string selection_string;
    std::string TournamentText, RoundText;
    int draw_menu_bg = 0;  // 0 none, 1 the menus' background, 2 the same dimmed

    void on_create() override;
    void on_game_start() override;
    void on_scene_start() override;
    void on_scene_end() override;
    void on_signal(int n) override;
    void on_timer(int n) override;
    void on_pointer_release(double sx, double sy) override;
    void on_key_down(rt::Key k) override;
    void on_draw_background(rt::Renderer& r) override;
    void on_draw(rt::Renderer& r) override;

    // Asks for a transition: +1 forward, -1 back.
    void request(int target_scene, int direction);
};

obj_Menu* menu_of(rt::World& w);
// The menu controller, made if the game has none yet (the opening scene).
obj_Menu& ensure_menu(rt::World& w);

// The intro track for a team 2 and level, as the match intro finds them.
const char* intro_track(int p2_team, int level);
// The scene number of the world's current scene (-1 for rm_Logo).
int current_scene_number(rt::World& w);
// Goes to the scene with this number at the end of the frame, without a transition.
void go_to_scene(rt::World& w, int number);

// --- menu items -------------------------------------------------------------

// Every button, block, flag and label of a menu scene. x, y ease toward
// TargetX, TargetY by 5 % a frame; area() is where a press lands on it.
struct par_MenuItems : rt::Entity {
    RT_KIND(par_MenuItems, rt::Entity)

    double TargetX = 0, TargetY = 0;
    int index = -1;
    std::string text;
    bool pressed_here = false;  // the pointer went down on this item

    void on_scene_start() override;
    void on_update() override;
    void on_pointer_press(double sx, double sy) override;
    void on_pointer_release(double sx, double sy) override;
    void on_draw(rt::Renderer& r) override { (void)r; }

    // Where presses land, in scene coordinates; empty for labels.
    virtual Rect area() const { return {}; }
    // Pressed, and the release came over it.
    virtual void on_item_press() {}
    virtual void on_item_release() {}
    // The caption as it shows now, and any other name a script may tap it by.
    virtual std::string shown_caption() const { return text; }
    virtual std::string short_code() const { return {}; }
    // The point a script taps, in scene coordinates.
    virtual void tap_point(double& px, double& py) const;

    game::GameState& state();
    obj_Menu* menu();
};

// The options scene's entries, whose caption follows the language.
struct par_OptionItems : par_MenuItems {
    RT_KIND(par_OptionItems, par_MenuItems)
    // Reads text again from row index in the current language.
    void reread_caption();
};

// Draws, once, every image a menu scene may show (the chosen menu
// background, flags, star players both ways, map, emblems, icons, logo,
// lit block, credits pictures), so a probe can list them and the window can
// paint them all behind its start-up splash: no menu scene then stops to
// paint its art while its items slide in.
void draw_menu_art(rt::World& w, rt::Renderer& r);

// Small drawing helpers every screen uses.
rt::TextDraw caption(rt::World& w, const std::string& text, float x, float y, rt::HAlign h, rt::VAlign v);
// Shrinks a text that would run wider than max_w (its longest line).
void fit(rt::World& w, rt::TextDraw& t, float max_w);
// `fade` (0-1) dims the panel or frame as it fades in or out.
void panel(rt::Renderer& r, double x1, double y1, double x2, double y2, float fade = 1);
void frame_around(rt::Renderer& r, const Rect& a, int width, rt::Color c, float fade = 1);

}  // namespace screens
