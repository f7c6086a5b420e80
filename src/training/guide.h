// guide.h - the guided tutorial: rm_HowTo, the hand (obj_Guide) and its captions.
//
// Each run of the scene is one lesson, numbered by Level. The guide is team
// 1's controller: at scene start it builds the lesson's small field and
// starts the lesson's demonstration (demonstrations.h), a timeline that
// moves the hand, changes its picture and sends the move's actions itself.
// The last step of a demonstration adds 1 to Level and restarts the scene;
// the thumbs-up of lesson 13 leaves for the mode screen, and so does a
// release of the pointer anywhere, at any moment.
//
// The hand glides toward (TargetX, TargetY) at HandSpeed pixels a second and
// stops exactly on it. Its pictures: 0 lifted, 1 lowered, 2 pressing, 3
// thumbs up. A swipe's trail lives only while the picture is 2.
#pragma once
#include <string>
#include <vector>

#include "controllers/controller.h"
#include "game/match_state.h"
#include "runtime/scene.h"
#include "runtime/trail.h"

namespace game {
struct GameState;
}

namespace training {

// Guide timeline numbers; they follow the players' 0..20.
enum GuideAnimation : int {
    kTlgIdle = 21,
    kTlgPassDown = 22,
    kTlgSkipPassDown = 23,
    kTlgUpAndUnder = 24,
    kTlgDistanceKick = 25,
    kTlgPlacedKick = 26,
    kTlgPassBack = 27,
    kTlgHandoff = 28,
    kTlgBlitzTackle = 29,
    kTlgChargeTackle = 30,
    kTlgSidestep = 31,
    kTlgPassToDropgoal = 32,
    kTlgUnused = 33,  // no lesson starts it
    kTlgSidestepTackle = 34,
    kTlgShoulderTackle = 35,
    kTlgThumbsUp = 36,
};

inline constexpr int kLessonCount = 14;  // 0..13; 14 and above show an empty scene

struct Lesson {
    int demonstration;  // GuideAnimation
    int p1_team;
    int goal;
    game::MatchState state;
    bool possession;
    int action_row, action_row2;  // second row -1 when there is none
    int input_row;                // -1: no gesture caption
};
// The lesson of a level; null for 14 and above.
const Lesson* lesson_of(int level);

struct obj_Guide : controllers::par_P1Controller {
    RT_KIND(obj_Guide, controllers::par_P1Controller)

    static constexpr int kTimerOpen = 0;

    double TargetX = 0, TargetY = 0;
    double HandSpeed = 800;
    int animation = kTlgIdle;
    int animation_change = 0;
    int DrawTrail = 0;
    rt::Trail trail;
    int step = -1;         // the demonstration step last run (-1 before the first)
    bool resting = false;  // lifted after its gesture: it keeps to the view until placed again
    bool pressed = false;  // has pressed since it was last placed

    void on_create() override;
    void on_scene_start() override;
    void on_timer(int n) override;
    void on_update() override;
    void on_end_update() override;
    void on_pointer_release(double sx, double sy) override;
    void on_draw(rt::Renderer& r) override;

    // Jumps to (x, y) and stays there.
    void place_at(double px, double py);
    // Starts a swipe trail and glides `dx`, `dy` pixels from where the hand is.
    void swipe(double dx, double dy);
    std::string demonstration_name() const;
};

// Steers the lesson's camera so that lesson_sights stay in view: it aims as
// the match camera does, a little ahead of the ball, glides there, and is
// pushed just far enough for every sight to fit (the more important ones
// win when not all can). Made after the ball, so it sees this frame's
// drawn ball; it also keeps the resting hand inside the view.
struct obj_LessonFrame : rt::Entity {
    RT_KIND(obj_LessonFrame, rt::Entity)
    static constexpr double kEase = 80;  // the room it aims to leave round each sight
    void on_create() override { visible = false; }
    void on_end_update() override;
};

struct obj_GuideHUD : rt::Entity {
    RT_KIND(obj_GuideHUD, rt::Entity)
    // The captions' band: its middle below the view's top, and half its height.
    static constexpr double kBandMiddle = 100, kBandHalf = 64;

    std::string ActionText, InputText;
    int bg_Field = -1;  // chosen at the first background pass

    void on_create() override;
    void on_scene_start() override;
    void on_scene_end() override;
    void on_draw_background(rt::Renderer& r) override;
    void on_draw(rt::Renderer& r) override;
};

// Places the guide and its captions; the creation code opens in "TackleReset".
void setup_howto_scene(rt::SceneDef& def);

// A carrier made away from the ball's depth (his own lane) has it in his
// hands from the first frame: the ball moves to him.
void ball_to_carrier(rt::World& w);

// The running guide of a world, or null.
obj_Guide* guide_of(rt::World& w);

// A box in scene pixels.
struct SightBox {
    double x0, y0, x1, y1;
};
// Where an entity's sprite frame is drawn; a point if it has none.
SightBox sprite_box(const rt::Entity& e);
// What a lesson must keep in view, least important first: the resting hand,
// the carrier, the player a loose ball is going to, the drawn ball (its
// flight above the stands cut at the field's top edge), the hand at work.
std::vector<SightBox> lesson_sights(rt::World& w);

// The two captions of a lesson in the current language.
std::string lesson_action_text(const game::GameState& s, int level);
std::string lesson_input_text(const game::GameState& s, int level);

}  // namespace training
