// invariants.cpp - the frame checks of invariants.h.
//
// Positions are checked for the things that stand on the field (ball,
// landing marker, players). The visual ball may legitimately be drawn above
// the top of the scene during a high kick, and the camera may glide past an
// edge (the view is clamped), so for them only finiteness counts.
#include "match/invariants.h"

#include <cmath>
#include <sstream>

#include "game/game.h"
#include "game/scenes.h"
#include "match/ball.h"
#include "match/signals.h"
#include "match/state_rules.h"
#include "runtime/world.h"

namespace match {

namespace {

std::string where(const rt::Entity& e) {
    std::ostringstream o;
    o << e.kind().name << "#" << e.id << " at (" << e.x << ", " << e.y << ")";
    return o.str();
}

}  // namespace

std::vector<std::string> check_invariants(game::Game& g) {
    std::vector<std::string> out;
    rt::World& w = g.world;
    const game::GameState& s = g.state;
    const double W = w.scene_width(), H = w.scene_height();

    if (!is_known_state(s.MatchState)) out.push_back("unknown MatchState " + std::to_string(int(s.MatchState)));
    if (s.goal != 1 && s.goal != -1) out.push_back("goal is " + std::to_string(s.goal));
    if (s.TackleCount < 0 || s.TackleCount > 6) out.push_back("TackleCount is " + std::to_string(s.TackleCount));
    if (!std::isfinite(s.z)) out.push_back("ball height z is not a number");

    for (rt::Entity* e : w.all_of(rt::Entity::static_kind()))
        if (!std::isfinite(e->x) || !std::isfinite(e->y)) out.push_back("not a number: " + where(*e));

    auto inside = [&](const rt::Entity& e, double y) {
        if (e.x < 0 || e.x > W || y < 0 || y > H) out.push_back("outside the scene: " + where(e));
    };
    for (obj_Ball* b : w.all<obj_Ball>()) {
        inside(*b, b->y);
        if (!std::isfinite(b->TargetX) || !std::isfinite(b->TargetY) || !std::isfinite(b->BallSpeed))
            out.push_back("ball target or speed is not a number");
        if (b->image && !std::isfinite(b->image->Vz)) out.push_back("visual ball speed is not a number");
    }
    for (obj_Target* t : w.all<obj_Target>()) inside(*t, t->y);

    // The passing drills line later waves of defenders up past the right
    // edge, out of sight, to run in one after another.
    const bool waves = game::in_scene(w, game::scene::kPractice);
    std::vector<par_Player*> carriers;
    for (par_Player* p : w.all<par_Player>()) {
        if (waves && p->team() == 2 && p->x > W && p->Py >= 0 && p->Py <= H) {
        } else {
            inside(*p, p->Py);
        }
        if (!std::isfinite(p->Py) || !std::isfinite(p->TargetX) || !std::isfinite(p->TargetY))
            out.push_back("player field is not a number: " + where(*p));
        if (p->HasBall) carriers.push_back(p);
    }
    if (carriers.size() > 1) out.push_back(std::to_string(carriers.size()) + " players hold the ball");
    for (auto* p : carriers)
        if (p->Pgoal != s.goal) out.push_back("carrier of the side without goal: " + where(*p));

    // The carrier drags the ball before his own step, so after a frame the
    // ball trails him by at most one stride.
    // A pause freezes the frame it began in, which may sit between a restart
    // moving the ball and the carrier's next step.
    if (s.InPossession == 1 && carriers.size() == 1 && s.Paused == 0) {
        if (obj_Ball* b = ball_of(w)) {
            const auto* p = carriers.front();
            const double stride = std::max(p->MaxSpeed, p->Rspeed) / w.fps() + 2;
            if (std::fabs(b->x - p->x) > stride || std::fabs(b->y - p->y) > stride)
                out.push_back("carried ball is off its carrier: ball at (" + std::to_string(b->x) + ", " +
                              std::to_string(b->y) + "), " + where(*p));
        }
    }
    return out;
}

}  // namespace match
