// camera.h - the point the field view keeps centred.
//
// The view of the field scenes follows obj_Camera (borders of half the view
// keep it in the middle). The camera glides a tenth of the way to its target
// each frame, which is a smooth exponential approach, and its target is set
// after the move, so it always chases where the ball was a frame ago: two
// spacings ahead of the ball in the attacking direction, a third of the way
// up toward the ball as drawn in the air.
//
// A hard hit sets `shake` and sends signal 1: for 0.5 s after the latest
// signal both axes jitter by up to `shake` pixels.
//
// At the start of rm_Match the camera starts the crowd loop that belongs to
// the opponent (P2TeamID).
#pragma once
#include "runtime/entity.h"

namespace match {

struct obj_Camera : rt::Entity {
    RT_KIND(obj_Camera, rt::Entity)

    static constexpr int kTimerShake = 0;
    static constexpr int kSignalShake = 1;  // shake for half a second

    double TargetX = 0, TargetY = 0;
    double shake = 0;
    bool steered = false;  // its scene places it itself (the tutorial frames its lesson)

    void on_create() override;
    void on_update() override;
    void on_signal(int n) override;
    void on_timer(int n) override;
    void on_scene_start() override;
};

// Stadium ambience 1..9 for an opponent team id.
int ambience_for_team(int team_id);
// Its sound name: ambience n is "snd_ambience_<n - 1>".
const char* ambience_sound_name(int ambience);

// Sets every camera's shake and signals them (the tackle timelines' "shake n").
void shake_cameras(rt::World& w, double amount);

}  // namespace match
