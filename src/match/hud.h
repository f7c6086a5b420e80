// hud.h - the match overlay: field background, clock, score line, pause.
//
// obj_HUD stands in the match and drill scenes. It owns three things the
// rest of the match leans on:
//   - the clock: MatchCycles counts frames of playing time (only in
//     "CatchPositions" and "PlayOn"), index is the face shown, 0..36, one
//     face per 4 s, and Siren is set once the last face is reached;
//   - the pause: while paused every other entity is suspended, so the HUD's
//     own timers, draw and buttons are all that run;
//   - the end of a match: the ball sets timer 0 when the match has ended;
//     timer 0 pauses and starts timer 3, which runs the match result.
// Other entities poke it directly: the ball sets timer[kTimerPause], the
// tackle rules set SixTackles and timer[kTimerSixTackles], the computer reads
// index for the time left.
//
// Everything it draws is placed in the view (x0, y0 the view's top-left,
// w, h its size), so it stays put while the camera moves.
#pragma once
#include <string>

#include "runtime/entity.h"
#include "runtime/renderer.h"

namespace game {
struct GameState;
}
namespace rt {
class World;
}

namespace match {

struct obj_HUD : rt::Entity {
    RT_KIND(obj_HUD, rt::Entity)

    // Timer numbers other entities set.
    static constexpr int kTimerPause = 0;  // pauses; after the match, starts the result
    static constexpr int kTimerResume = 1;
    static constexpr int kTimerResult = 3;
    static constexpr int kTimerSixTackles = 6;  // clears SixTackles

    static constexpr int kClockFaces = 37;  // faces 0..36
    static constexpr int kLastFace = 36;
    static constexpr double kSecondsPerFace = 4;
    static constexpr double kButtonReach = 48;  // buttons answer this close to their centre

    long MatchCycles = 0;
    int index = 0;
    int Siren = 0;
    int SixTackles = 0;
    std::string P1Abbr, P2Abbr;
    std::string task, permissions;
    int bg_Field = -1;                   // background number; -1 until the first background pass
    bool press_on_pause_screen = false;  // the pointer went down while paused
    // Opacity of the score panel and the clock: they fade while the ball or
    // its carrier runs beneath them (draw only; the match never reads it).
    float panel_alpha = 1;
    static constexpr float kPanelGhost = 0.25f;

    void on_create() override;
    void on_scene_start() override;
    void on_scene_end() override;
    void on_update() override;
    void on_timer(int n) override;
    void on_pointer_press(double sx, double sy) override;
    void on_pointer_release(double sx, double sy) override;
    void on_draw_background(rt::Renderer& r) override;
    void on_draw(rt::Renderer& r) override;

    // The clock face for a number of frames of playing time.
    static int face_for(long cycles, int fps);

    // Where things stand in the view of this instant (scene coordinates).
    struct Layout {
        double x0, y0, w, h, cx, ty;
        double clock_x, clock_y;
        double button_x;
        double button_y[4];  // restart, go to menu, resume, help
    };
    Layout layout() const;
    // The result card: both sides' flags and names, the score, the verdict.
    void draw_result(rt::Renderer& r, const Layout& l) const;
    // The panel's reach (score, tackles, clock) in the scene, and whether
    // the ball as drawn or the carrier's figure is under it now.
    struct Box {
        double x1, y1, x2, y2;
    };
    static Box panel_box(const Layout& l);
    bool covers_play() const;

    enum class Button { None = -1, Restart = 0, Menu = 1, Resume = 2, Help = 3 };
    Button button_at(double sx, double sy) const;
    // What a pause-screen button does; public so tests can press it directly.
    void press_button(Button b);
};

// The tutorial scene the help button leads to, or -1 while it places
// nothing (the button is then neither drawn nor answered).
int tutorial_scene(rt::World& w);

// The background number (4..25) for the current scene and teams.
int field_background(const std::string& scene_name, int p1_team, int p2_team);
int select_field(rt::World& w);
// Tiles background number bg_Field ("bg_<n>") over the scene from (0, 0).
void draw_bg(const obj_HUD& hud, rt::Renderer& r);

// Paused = 1 and every entity but the caller is suspended.
void pause_game(rt::Entity& caller);
// Paused = 0 and every suspended entity is resumed.
void unpause_game(rt::World& w);

// The drill captions (menu text rows) by Level; -1 for none.
struct DrillTexts {
    int task;
    int permissions;
};
DrillTexts drill_texts(int level);
// The press a kick-length drill asks for, in seconds (drills 4 and 5); both 0 for the others.
struct HoldRange {
    double lo = 0, hi = 0;
};
HoldRange drill_hold_range(int level);
// The drill's opening caption in the current language, its range filled in.
std::string drill_permissions_text(const game::GameState& s, int level);

// Scene number (game::scene) the pause screen's "go to menu" leads to from a scene.
int menu_scene_for(const std::string& scene_name, int level);
// The menu scene of a drill's group: rm_Passing, rm_Kicking, rm_Defending,
// rm_Attacking; drills 0..3, and any level a drill should never have, the
// passing drills.
int drill_menu_scene(int level);

// Four lines of the match state, drawn in the overlay pass.
struct obj_DebugText : rt::Entity {
    RT_KIND(obj_DebugText, rt::Entity)
    void on_create() override;
    void on_draw(rt::Renderer&) override {}
    void on_draw_overlay(rt::Renderer& r) override;
    static std::string text_for(const game::GameState& s);
};

// The running match overlay of a world, or null.
obj_HUD* hud_of(rt::World& w);

}  // namespace match
