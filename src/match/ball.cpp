// ball.cpp - the logical ball: movement, where it stands, catches.
//
// Frame of the ball, in the world's phase order:
//   begin update  the loose ball steps toward its target (never overshoots)
//   timers        0 restarts (ball_rules.cpp), 1 line break, 10 rebound
//   update        field lines at its depth, in-field and in-goal flags,
//                 the state checks (try, out), the running sound
//   contacts      a falling ball within reach is caught by the first
//                 overlapping player
//   end update    the goal-frame tests, then its ground frame
//
// The goal-frame tests run after the contacts, so the visual ball's height
// of this frame is known; they are geometric (see ball_rules.cpp).
#include "match/ball.h"
#include "match/ball_rules.h"

#include <cmath>

#include "effects/effects.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/field.h"
#include "match/hud.h"
#include "match/signals.h"
#include "match/state_rules.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace match {

void obj_Ball::on_create() {
    game::GameState& s = game::state_of(*this);
    sprite = world->assets.sprite("spr_Ball");
    frame_speed = 0;
    depth = 1;
    if (game::in_scene(*world, game::scene::kMatch)) {
        s.goal = world->random.below(2) ? 1 : -1;
        x = world->scene_width() / 2.0;
        y = world->scene_height() / 2.0;
    }
    TargetX = x;
    TargetY = y;
    KickX = x;
    image = world->create<obj_ImageBall>(x, y - 20);
    image->ball = this;
    target = world->create<obj_Target>(x, y);
    target->ball = this;
}

void obj_Ball::on_destroy() {
    if (image) {
        image->ball = nullptr;
        image->destroy();
        image = nullptr;
    }
    if (target) {
        target->destroy();
        target = nullptr;
    }
}

void obj_Ball::on_scene_start() {
    if (!game::in_scene(*world, game::scene::kMatch)) return;
    game::state_of(*this).MatchState = MatchState::KickOff;
    timer[kTimerRestart] = world->seconds(1.5);
}

void obj_Ball::on_begin_update() {
    game::GameState& s = game::state_of(*this);
    TargetX = rt::round_half(TargetX);
    TargetY = rt::round_half(TargetY);
    if (s.InPossession == 1) return;

    const double dX = TargetX - x, dY = TargetY - y;
    const double dS = std::hypot(dX, dY);
    const double dT = BallSpeed == 0 ? 1 : dS / (BallSpeed / world->fps());
    // The last step lands exactly; the tolerance keeps rounding noise from
    // leaving a sliver of distance for one more frame.
    auto arrives = [](double v, double d) { return std::fabs(v) >= std::fabs(d) - 1e-9; };
    if (dX == 0) Vx = 0;
    else {
        Vx = dX / dT;
        x += arrives(Vx, dX) ? dX : Vx;
    }
    if (dY == 0) Vy = 0;
    else {
        Vy = dY / dT;
        y += arrives(Vy, dY) ? dY : Vy;
    }
}

void obj_Ball::locate() {
    const rt::World& w = *world;
    const double sp = game::state_of(*this).spacing;
    xLDB = field_point(w, FieldLine::xLDB, y);
    xRDB = field_point(w, FieldLine::xRDB, y);
    xLGL = field_point(w, FieldLine::xLGL, y);
    xRGL = field_point(w, FieldLine::xRGL, y);
    x22L = field_point(w, FieldLine::x22L, y);
    x22R = field_point(w, FieldLine::x22R, y);
    InField = (sp < y && y < w.scene_height() - sp && xLDB < x && x < xRDB) ? 1 : 0;
    InLeftGoal = InField && x < xLGL;
    InRightGoal = InField && x > xRGL;
}

void obj_Ball::on_update() {
    game::GameState& s = game::state_of(*this);
    locate();
    if (s.MatchState != MatchState::CatchPositions) s.CatcherReady = 0;

    switch (s.MatchState) {
        case MatchState::TackleReset:
            if (s.InPossession == 0) s.MatchState = MatchState::PlayOn;
            break;
        case MatchState::CatchPositions:
            if (InField == 0) kick_went_out(*this);
            break;
        case MatchState::PlayOn:
            if (InRightGoal) {
                if (s.goal == 1 && s.InPossession == 1) score_try(*this);
            } else if (InLeftGoal) {
                if (s.goal == -1 && s.InPossession == 1) score_try(*this);
            } else if (InField == 0) {
                ball_went_out(*this);
            }
            break;
        // Set pieces and dead balls: the restart timer moves the match on.
        case MatchState::None:
        case MatchState::KickOff:
        case MatchState::KnockOn:
        case MatchState::Out:
        case MatchState::Try:
        case MatchState::Conversion:
        case MatchState::ConversionAttempt:
        case MatchState::DropGoal:
        case MatchState::MatchEnded:
        case MatchState::StartChallenge: break;
    }

    const bool running = s.InPossession == 1 && s.MatchState == MatchState::PlayOn && Vx != 0;
    // Asked every frame: the name is looked up again only when sounds change.
    if (running_sound_version_ != world->assets.sounds_version() || running_sound_version_ == 0) {
        running_sound_version_ = world->assets.sounds_version();
        running_sound_ = world->assets.sound("snd_running");
    }
    if (running_sound_ == rt::kNone) return;
    if (running) {
        if (!world->audio.is_playing(running_sound_)) world->audio.play(running_sound_, 1, true);
    } else if (world->audio.is_playing(running_sound_)) {
        // Only a playing loop is stopped: a stop every frame would flood the
        // audio device (and a recording of it) with nothing to do.
        world->audio.stop(running_sound_);
    }
}

const std::vector<const rt::Kind*>& obj_Ball::contact_kinds() const {
    static const std::vector<const rt::Kind*> kinds = {&par_Player::static_kind()};
    return kinds;
}

// Of the players the ball overlaps, the one standing nearest it, the earliest
// made on a tie. The first the contact phase finds is always the earliest
// made, and team 1's players are made first: a contested loose ball went to
// team 1 every time.
par_Player& obj_Ball::nearest_reaching(par_Player& first) {
    par_Player* best = &first;
    double best_d = std::hypot(first.x - x, first.Py - y);
    for (par_Player* q : world->all<par_Player>()) {
        if (q == &first || !q->overlaps(*this)) continue;
        const double d = std::hypot(q->x - x, q->Py - y);
        if (d < best_d) {
            best_d = d;
            best = q;
        }
    }
    return *best;
}

// Only a loose ball in open play is caught.
static bool catchable(const game::GameState& s) { return s.InPossession == 0 && is_open_play(s.MatchState); }

bool obj_Ball::open_to_contact() const {
    return contact_frame_ != world->frame() && catchable(game::game_of(*world).state);
}

void obj_Ball::on_contact(rt::Entity& other) {
    // One player of those overlapping is considered, once a frame.
    if (contact_frame_ == world->frame()) return;
    contact_frame_ = world->frame();

    game::GameState& s = game::state_of(*this);
    if (!catchable(s)) return;
    auto& p = nearest_reaching(static_cast<par_Player&>(other));
    if (p.Offside) return;
    const double vz = image ? image->Vz : 0;
    if (!(s.z > kReachHeight && vz >= 0)) return;

    s.InPossession = 1;
    if (image) image->Vz = 0;
    // A drop kick caught on the full is over: a later punt is no goal kick.
    GoalKick = 0;
    // In his hands from this frame on, not only from his next update.
    x = p.x;
    y = p.y;
    if (p.Pgoal != s.goal) s.TackleCount = 0;
    s.goal = p.Pgoal;
    p.HasBall = 1;
    if (s.z < kCatchLeapHeight) p.show_catch();
    note_catcher(*world, p);
    effects::play_sound(*world, "snd_catch");
    s.MatchState = MatchState::PlayOn;
    open_input(*world);
}

void obj_Ball::on_end_update() {
    goal_frame_tests();
    frame = game::state_of(*this).InPossession ? 1 : 0;
    depth = 1;
    // The cue lasts while the ball stays in hand; a pass or kick ends it.
    if (InputCue > 0) InputCue = frame == 1 ? InputCue - 1 : 0;
}

double obj_Ball::cue_scale() const {
    if (InputCue <= 0) return 1;
    const double t = 1 - double(InputCue) / kInputCueFrames;
    return 1 + 0.6 * std::sin(rt::kPi * t);
}

void obj_Ball::on_draw(rt::Renderer& r) {
    if (sprite == rt::kNone) return;
    // The pulse is drawn, never given to xscale: the ball's box, which
    // catches, stays the same.
    rt::SpriteDraw d;
    d.sprite = sprite;
    d.frame = int(std::floor(frame));
    d.x = float(x);
    d.y = float(y);
    d.xscale = float(xscale * cue_scale());
    d.yscale = float(yscale * cue_scale());
    d.angle = float(angle);
    d.color = color;
    d.alpha = float(alpha);
    r.sprite(d);
}

void obj_Ball::on_timer(int n) {
    game::GameState& s = game::state_of(*this);
    if (n == kTimerRestart) ball_restart(*this);
    else if (n == kTimerLineBreak) {
        s.LineBreak = 0;
        s.SecondBreak = 0;
    } else if (n == kTimerRebound) {
        Bounced = 0;
        Converted = 0;
        DropGoal = 0;
    }
}

void obj_Ball::on_signal(int n) {
    game::GameState& s = game::state_of(*this);
    if (n == kSignalTeam1Release) ball_input_execution(*this, s.P1Action);
    else if (n == kSignalTeam2Release) ball_input_execution(*this, s.P2Action);
}

}  // namespace match
