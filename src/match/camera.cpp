// camera.cpp - glide, shake and the crowd.
#include "match/camera.h"

#include "effects/effects.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/attack_sign.h"
#include "match/ball.h"
#include "runtime/world.h"

namespace match {

// Ids without a case, such as 1 and 2, take the default 5, so the result stays within 1..9.
int ambience_for_team(int team_id) {
    switch (team_id) {
        case 20: return 1;
        case 19: return 2;
        case 17: return 3;
        case 18: return 4;
        case 10:
        case 12:
        case 16: return 6;
        case 6:
        case 13:
        case 14:
        case 15: return 7;
        case 0:
        case 3:
        case 5:
        case 7: return 8;
        case 4:
        case 8:
        case 9:
        case 11: return 9;
        default: return 5;
    }
}

const char* ambience_sound_name(int ambience) {
    static constexpr const char* kNames[] = {"snd_ambience_0", "snd_ambience_1", "snd_ambience_2",
                                             "snd_ambience_3", "snd_ambience_4", "snd_ambience_5",
                                             "snd_ambience_6", "snd_ambience_7", "snd_ambience_8"};
    // Checked before the subtraction below, so 0 or 10 becomes 5 and yields "snd_ambience_4"
    // instead of indexing outside the table.
    if (ambience < 1 || ambience > 9) ambience = 5;
    return kNames[ambience - 1];
}

// A second call replaces the amount and does not add to it.
void shake_cameras(rt::World& w, double amount) {
    for (obj_Camera* c : w.all<obj_Camera>()) {
        c->shake = amount;
        w.signal(*c, obj_Camera::kSignalShake);
    }
}

void obj_Camera::on_create() {
    // Starting with the target on the camera itself keeps it from gliding toward (0, 0) before the
    // first target is set.
    TargetX = x;
    TargetY = y;
    visible = false;
    // Every scene with a ball has one camera, and each shows the way at its kick-offs.
    world->create<obj_AttackSign>(x, y);
}

void obj_Camera::on_update() {
    // Leaves before the jitter as well as the glide, so a steered camera does not shake either.
    if (steered) return;
    // Drawing the jitter only while shaking leaves the random sequence of a
    // calm match to the players and the computer.
    double jx = 0, jy = 0;
    if (shake > 0) {
        jx = world->random.range_real(-shake, shake);
        jy = world->random.range_real(-shake, shake);
    }
    // The jitter moves the real position, so later frames glide it away: 10 units off a still
    // target becomes 9, then 8.1.
    x += (TargetX - x) / 10 + jx;
    y += (TargetY - y) / 10 + jy;

    obj_Ball* b = ball_of(*world);
    // With no ball or drawn ball the last target stands, and the camera settles there.
    if (b && b->image) {
        const game::GameState& s = game::state_of(*this);
        TargetX = b->x + s.goal * 2 * s.spacing;
        // A ball at y 600 drawn at 300 gives (1200 + 300) / 3 = 500.
        TargetY = (2 * b->y + b->image->y) / 3;
    }
}

void obj_Camera::on_signal(int n) {
    if (n == kSignalShake) timer[kTimerShake] = world->seconds(0.5);
}

void obj_Camera::on_timer(int n) {
    if (n == kTimerShake) shake = 0;
}

void obj_Camera::on_scene_start() {
    // Comes before the crowd loop is started, which it would otherwise silence.
    world->audio.stop_all();
    if (!game::in_scene(*world, game::scene::kMatch)) return;
    const char* name = ambience_sound_name(ambience_for_team(game::state_of(*this).P2TeamID));
    if (!effects::sound_playing(*world, name)) effects::play_sound(*world, name, 1, true);
}

}  // namespace match
