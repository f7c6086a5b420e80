// match_scene.cpp - placing rm_Match and running its creation code.
#include "app/match_scene.h"

#include "controllers/ai.h"
#include "controllers/touch_device.h"
#include "game/game.h"
#include "match/ball.h"
#include "match/field.h"
#include "match/hud.h"
#include "match/state_rules.h"
#include "players/rugby_player.h"
#include "runtime/world.h"

namespace app {

void place_match_scene(rt::World& w, const MatchSceneOptions& options) {
    w.create<match::obj_Ball>(w.scene_width() / 2.0, w.scene_height() / 2.0);
    w.create<match::obj_HUD>(0, 0);
    // The side whose entities are made first acts first in every phase of a
    // frame, an edge worth several matches in a hundred between identical
    // computer teams. A coin decides which side that is, so neither has it
    // for good; the teams follow their controllers' order.
    const bool team2_first = w.random.below(2) == 1;
    if (team2_first) w.create<controllers::obj_P2AI>(0, 0);
    if (options.p1_computer) w.create<controllers::obj_P1AI>(0, 0);
    else w.create<controllers::obj_P1TouchDevice>(0, 0);
    if (!team2_first) w.create<controllers::obj_P2AI>(0, 0);
}

void match_scene_creation_code(rt::World& w) {
    game::GameState& s = game::game_of(w).state;
    s.InPossession = 0;
    s.TackleCount = 0;
    match::init_field(w);
    const controllers::par_Controller* first = w.first<controllers::par_Controller>();
    const bool team2_first = first && first->team() == 2;
    const rt::Kind& p1 = players::obj_P1RugbyPlayer::static_kind();
    const rt::Kind& p2 = players::obj_P2RugbyPlayer::static_kind();
    players::spawn_team(w, team2_first ? p2 : p1);
    players::spawn_team(w, team2_first ? p1 : p2);
    s.MatchState = match::MatchState::KickOff;
}

void setup_match_scene(rt::SceneDef& def, MatchSceneOptions options) {
    def.place = [options](rt::World& w) { place_match_scene(w, options); };
    def.creation_code = [](rt::World& w) { match_scene_creation_code(w); };
}

}  // namespace app
