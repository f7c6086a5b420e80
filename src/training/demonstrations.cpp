// demonstrations.cpp - the fourteen lessons' timelines, step by step.
//
// Steps act as the touch controller would have: the tap and swipe lessons
// send their action when the hand lifts, the kick lessons send "Kicking"
// (or "PlacedKick") while it presses and "Kick" when it lifts. The tackling
// lessons also make team 2 act, so that there is something to tackle.
#include "training/demonstrations.h"

#include "art/sound_names.h"
#include "controllers/controller.h"
#include "effects/effects.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "match/state_rules.h"
#include "players/actions.h"
#include "players/rugby_player.h"
#include "runtime/mathx.h"
#include "runtime/world.h"
#include "training/guide.h"

// Hand-laid as tables (a step, a row, an outline a line): clang-format would
// break each one over many lines.
// clang-format off

namespace training {

namespace {

using game::Action;

// Builds one timeline by chained calls: each at() adds a step and hands back the same Demo, and
// the finished tl is copied out by the lesson function. Steps are numbered in the order they are
// written, not by their frame, so keep the calls in frame order if g.step is to rise with time.
struct Demo {
    rt::Timeline tl;
    int next_step = 0;
    explicit Demo(const char* name) { tl.name = name; }
    // Step number next_step at `frame`.
    template <class F>
    Demo& at(int frame, F fn) {
        // Taken now and captured by value, so the step keeps its own number however many steps are
        // added after it.
        const int n = next_step++;
        // The closure outlives this call, so fn must capture by value, as the lessons below do; a
        // captured sound name is only a pointer and has to stay alive as long as the timeline. The
        // cast is unchecked: only an obj_Guide may run these timelines.
        tl.at(frame, [fn, n](rt::Entity& e) {
            auto& g = static_cast<obj_Guide&>(e);
            g.step = n;
            fn(g);
        });
        return *this;
    }
};

game::GameState& gs(obj_Guide& g) { return game::state_of(g); }
double sp(obj_Guide& g) { return gs(g).spacing; }

// The hand jumps to (a, b) spacings from the ball, a along the guide's attack.
void place(obj_Guide& g, double a, double b) {
    // Looked up at each call because the ball moves. Without a ball the offset counts from where
    // the hand already is.
    match::obj_Ball* ball = match::ball_of(*g.world);
    const double bx = ball ? ball->x : g.x, by = ball ? ball->y : g.y;
    // Only a follows the attack direction. With Cgoal 1 and a spacing of 50, place(g, 3, -1) lands
    // 150 right of the ball and 50 above it; with Cgoal -1 it lands 150 left, still 50 above.
    g.place_at(bx + a * g.Cgoal * sp(g), by + b * sp(g));
}
void picture(obj_Guide& g, int n) { g.frame = n; }
void sound(obj_Guide& g, const char* name) { effects::play_sound(*g.world, name); }
void send_p1(obj_Guide& g, Action a) { controllers::send_to_team(*g.world, 1, a); }
void send_p2(obj_Guide& g, Action a) { controllers::send_to_team(*g.world, 2, a); }
// Does nothing when there is no ball. The kick lessons call it before they send the kick action,
// so the angle, stored in radians, and the duration are already on the ball when the action
// arrives.
void kick_setting(obj_Guide& g, double degrees, double seconds) {
    if (match::obj_Ball* b = match::ball_of(*g.world)) {
        b->InputAngle = rt::rad(degrees);
        b->InputDuration = seconds;
    }
}
// The row is a y position on the field. Any team other than 1 picks team 2's players.
void charge(obj_Guide& g, int team, double row) {
    players::player_charge(*g.world, row,
                           team == 1 ? players::obj_P1RugbyPlayer::static_kind()
                                     : players::obj_P2RugbyPlayer::static_kind());
}
double ball_depth(obj_Guide& g) {
    match::obj_Ball* b = match::ball_of(*g.world);
    return b ? b->y : g.y;
}
// Raises Level before asking for the restart, so that what the scene sets up afterwards can go by
// the new number.
void next_lesson(obj_Guide& g) {
    gs(g).Level += 1;
    g.world->restart_scene();
}

// The three tap-and-press passes share their shape: place, lower, press,
// lift, send on lifting, next.
rt::Timeline pass_lesson(const char* name, double a, double b, const char* press_sound, int press_frames,
                         Action action, int next_at) {
    // Times after the press shift with press_frames: with 10 the hand lifts at 60 and the action
    // goes out at 70, with 40 at 90 and 100. next_at has to come later than 60 + press_frames,
    // with room for the pass to be seen.
    Demo d(name);
    d.at(0, [a, b](obj_Guide& g) { place(g, a, b); })
        .at(30, [](obj_Guide& g) { picture(g, 1); })
        .at(50, [press_sound](obj_Guide& g) { picture(g, 2); sound(g, press_sound); })
        .at(50 + press_frames, [](obj_Guide& g) { picture(g, 1); })
        .at(60 + press_frames, [action](obj_Guide& g) { picture(g, 0); send_p1(g, action); })
        .at(next_at, next_lesson);
    return d.tl;
}

// Has no closing step, so this timeline never moves on to another lesson by itself.
rt::Timeline make_idle() {
    Demo d("tlg_idle");
    d.at(0, [](obj_Guide& g) { picture(g, 0); });
    return d.tl;
}

// Kicks from hand: "Kick" comes `hold` frames after "Kicking".
rt::Timeline kick_lesson(const char* name, double a, double b, bool click, double degrees, double seconds) {
    // Rounds to the nearest frame at 60 a second: 0.3 s gives 18, so "Kick" goes out at frame 49;
    // 0.81 s gives 48.6, rounded to 49, so it goes out at 80. The hand's last picture comes 10
    // frames later and must stay before the restart at 240.
    const int hold = int(seconds * 60 + 0.5);
    Demo d(name);
    d.at(0, [](obj_Guide& g) { gs(g).MatchState = game::MatchState::PlayOn; })
        .at(1, [a, b](obj_Guide& g) { place(g, a, b); picture(g, 1); })
        .at(30, [click](obj_Guide& g) {
            picture(g, 2);
            if (click) sound(g, art::snd_click);
            sound(g, art::snd_riser);
        })
        .at(31, [degrees, seconds](obj_Guide& g) { kick_setting(g, degrees, seconds); send_p1(g, Action::Kicking); })
        .at(31 + hold, [](obj_Guide& g) { picture(g, 1); send_p1(g, Action::Kick); })
        .at(41 + hold, [](obj_Guide& g) { picture(g, 0); })
        .at(240, next_lesson);
    return d.tl;
}

rt::Timeline make_placed_kick() {
    // The hold is written out here: 0.7 s is 42 frames, and 30 + 42 = 72 is where "Kick" is sent.
    // Change the duration and that frame together.
    Demo d("tlg_placed_kick");
    d.at(0, [](obj_Guide& g) { place(g, 3, -1); picture(g, 1); })
        .at(30, [](obj_Guide& g) {
            sound(g, art::snd_riser);
            picture(g, 2);
            kick_setting(g, 15, 0.7);
            send_p1(g, Action::PlacedKick);
        })
        .at(72, [](obj_Guide& g) { picture(g, 1); send_p1(g, Action::Kick); })
        .at(85, [](obj_Guide& g) { picture(g, 0); })
        .at(230, next_lesson);
    return d.tl;
}

// Swipes: the glide takes 30 frames; the picture changes after it.
rt::Timeline make_pass_back() {
    // The swipe begins at 40 and ends at 70, so the hand lifts at 75 and the pass is sent at 82,
    // after the gesture has been seen in full.
    Demo d("tlg_pass_back");
    d.at(0, [](obj_Guide& g) { place(g, 2, -1.5); })
        .at(25, [](obj_Guide& g) { picture(g, 1); })
        .at(40, [](obj_Guide& g) { picture(g, 2); g.swipe(-400, 0); })
        .at(75, [](obj_Guide& g) { picture(g, 1); })
        .at(82, [](obj_Guide& g) { picture(g, 0); send_p1(g, Action::PassBack); })
        .at(190, next_lesson);
    return d.tl;
}

rt::Timeline make_pass_to_dropgoal() {
    // Up to frame 82 this repeats the pass back. The pass is then caught at about 82 + 9 + 20 =
    // 111, so the placing at 130 measures from the ball in its new holder's hands.
    Demo d("tlg_pass_to_dropgoal");
    d.at(0, [](obj_Guide& g) { place(g, 2, -1.5); })
        .at(25, [](obj_Guide& g) { picture(g, 1); })
        .at(40, [](obj_Guide& g) { picture(g, 2); g.swipe(-400, 0); })
        .at(75, [](obj_Guide& g) { picture(g, 1); })
        .at(82, [](obj_Guide& g) { picture(g, 0); send_p1(g, Action::PassBack); })
        // The pass back (released 9 frames on, 20 in the air) is caught by now.
        .at(130, [](obj_Guide& g) { place(g, 6, 0); picture(g, 1); })
        .at(150, [](obj_Guide& g) {
            picture(g, 2);
            kick_setting(g, 10, 1.1);
            send_p1(g, Action::Kicking);
            sound(g, art::snd_riser);
        })
        // No "Kick": the wind-up runs out into a drop kick about 62 frames on.
        .at(220, [](obj_Guide& g) { picture(g, 1); })
        .at(232, [](obj_Guide& g) { picture(g, 0); })
        .at(330, next_lesson);
    return d.tl;
}

rt::Timeline make_handoff() {
    // The swipe ends at 55, just before the hand lifts and the hand-off is sent at 60.
    Demo d("tlg_handoff");
    d.at(0, [](obj_Guide& g) { place(g, 0, -1.5); picture(g, 1); })
        .at(25, [](obj_Guide& g) { picture(g, 2); g.swipe(400, 0); })
        .at(60, [](obj_Guide& g) { picture(g, 1); send_p1(g, Action::HandOff); })
        .at(70, [](obj_Guide& g) { picture(g, 0); })
        // Over once the hand-off has broken the tackle, before the beaten
        // defender, still at his heels, can turn round on the runner.
        .at(176, next_lesson);
    return d.tl;
}

rt::Timeline make_sidestep() {
    Demo d("tlg_sidestep");
    d.at(0, [](obj_Guide& g) { place(g, 5, -2); picture(g, 1); })
        .at(25, [](obj_Guide& g) { picture(g, 2); g.swipe(0, 400); })
        .at(45, [](obj_Guide& g) {
            // Team 2 sets off while the hand is still gliding, 15 frames before the sidestep is
            // sent, so a defender is already coming. The row is the ball's y at this moment, not
            // at the start of the lesson.
            gs(g).P2Action = Action::Charge;
            charge(g, 2, ball_depth(g));
        })
        .at(60, [](obj_Guide& g) { picture(g, 1); send_p1(g, Action::Sidestep); })
        .at(70, [](obj_Guide& g) { picture(g, 0); })
        .at(300, next_lesson);
    return d.tl;
}

// Defending lessons: team 2 carries toward the left, the hand plays team 1.
rt::Timeline make_charge_tackle() {
    Demo d("tlg_charge_tackle");
    d.at(0, [](obj_Guide& g) { place(g, -6, -1.5); picture(g, 1); })
        .at(25, [](obj_Guide& g) { picture(g, 2); g.swipe(400, 0); })
        .at(58, [](obj_Guide& g) { gs(g).MatchState = game::MatchState::PlayOn; })
        .at(60, [](obj_Guide& g) {
            // The carrier's action goes out first and the charge follows in the same frame, aimed
            // at the ball's row. Play was switched on two frames earlier.
            send_p2(g, Action::HandOff);
            picture(g, 1);
            gs(g).P1Action = Action::Charge;
            charge(g, 1, ball_depth(g));
        })
        .at(70, [](obj_Guide& g) { picture(g, 0); })
        .at(250, next_lesson);
    return d.tl;
}

rt::Timeline make_blitz_tackle() {
    Demo d("tlg_blitz_tackle");
    d.at(0, [](obj_Guide& g) { place(g, 2.5, -4); picture(g, 1); })
        .at(20, [](obj_Guide& g) { send_p2(g, Action::PassUp); })
        .at(35, [](obj_Guide& g) { picture(g, 2); sound(g, art::snd_click); })
        .at(45, [](obj_Guide& g) {
            // The charge goes along the hand's own row, set at frame 0 four spacings above the
            // ball, not along the ball's present row. It starts at 45, before the first pass is
            // caught at about 20 + 9 + 20 = 49 and before the second is sent at 62.
            picture(g, 1);
            gs(g).P1Action = Action::Charge;
            charge(g, 1, g.y);
        })
        // The first pass (released 9 frames on, 20 in the air) is caught by now.
        .at(62, [](obj_Guide& g) { send_p2(g, Action::PassUp); })
        .at(70, [](obj_Guide& g) { picture(g, 0); })
        .at(250, next_lesson);
    return d.tl;
}

rt::Timeline make_sidestep_tackle() {
    Demo d("tlg_sidestep_tackle");
    d.at(0, [](obj_Guide& g) { place(g, -2, -1.5); picture(g, 1); })
        .at(25, [](obj_Guide& g) { picture(g, 2); g.swipe(0, 400); })
        .at(58, [](obj_Guide& g) { gs(g).MatchState = game::MatchState::PlayOn; })
        .at(60, [](obj_Guide& g) {
            // Both teams act in the same frame, team 2 first. Team 1's answer is a sent action
            // here, with no charge along a row.
            send_p2(g, Action::Sidestep);
            picture(g, 1);
            send_p1(g, Action::Standing);
        })
        .at(70, [](obj_Guide& g) { picture(g, 0); })
        .at(250, next_lesson);
    return d.tl;
}

rt::Timeline make_shoulder_tackle() {
    Demo d("tlg_shoulder_tackle");
    // The hand starts below the ball and swipes upward, the reverse of the sidestep tackle.
    d.at(0, [](obj_Guide& g) { place(g, -2, 1.5); picture(g, 1); })
        .at(25, [](obj_Guide& g) { picture(g, 2); g.swipe(0, -400); })
        .at(58, [](obj_Guide& g) { gs(g).MatchState = game::MatchState::PlayOn; })
        .at(60, [](obj_Guide& g) {
            send_p2(g, Action::HandOff);
            picture(g, 1);
            send_p1(g, Action::Shoulder);
        })
        .at(70, [](obj_Guide& g) { picture(g, 0); })
        .at(250, next_lesson);
    return d.tl;
}

rt::Timeline make_thumbs_up() {
    Demo d("tlg_thumbs_up");
    d.at(0, [](obj_Guide& g) {
         const rt::View& v = g.world->view();
         const double cx = v.enabled ? v.x + v.w / 2 : g.world->scene_width() / 2.0;
         const double cy = v.enabled ? v.y + v.h / 2 : g.world->scene_height() / 2.0;
         g.place_at(cx, cy);
     })
        .at(10, [](obj_Guide& g) { picture(g, 3); sound(g, art::snd_stadium_applause); })
        .at(100, [](obj_Guide& g) { picture(g, 3); })
        .at(200, [](obj_Guide& g) {
            g.world->goto_scene(game::scene_index(*g.world, game::scene::kModes));
        });
    return d.tl;
}

}  // namespace

const rt::Timeline* guide_timeline(int n) {
    // Built once, on the first call, and kept until the program ends, so the returned pointers
    // stay valid and are shared by all callers. The entries are found by position: their order
    // must match the kTlg numbers, from kTlgIdle to kTlgThumbsUp, with no gaps.
    static const rt::Timeline kTimelines[] = {
        make_idle(),
        pass_lesson("tlg_pass_down", -1, 1, art::snd_click, 10, Action::PassDown, 170),
        pass_lesson("tlg_skip_pass_down", -2.5, 3, art::snd_riser, 40, Action::SkipPassDown, 230),
        kick_lesson("tlg_up_and_under", 6, 0, true, 0, 0.3),
        kick_lesson("tlg_distance_kick", 5.5, -1, false, 30, 0.81),
        make_placed_kick(),
        make_pass_back(),
        make_handoff(),
        make_blitz_tackle(),
        make_charge_tackle(),
        make_sidestep(),
        make_pass_to_dropgoal(),
        // No lesson starts it; it mirrors the pass down for a lesson that might.
        pass_lesson("tlg_pass_up", -1, -1, art::snd_click, 10, Action::PassUp, 170),
        make_sidestep_tackle(),
        make_shoulder_tackle(),
        make_thumbs_up(),
    };
    // Numbers outside the table give null, which the caller has to check for.
    if (n < kTlgIdle || n > kTlgThumbsUp) return nullptr;
    return &kTimelines[n - kTlgIdle];
}

}  // namespace training
// clang-format on
