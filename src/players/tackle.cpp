// tackle.cpp - the contact between a carrier and a defender, and its outcomes.
//
// The rule reads as a table (decide_tackle); the order of its rows matters:
// a charging tackler is judged first and only by his own four rows, against
// him an armed sidestep beats an armed hand-off, against anyone else the
// hand-off counts first, and a tackler both standing and shoulder-ready is
// judged as shoulder-ready.
#include "players/tackle.h"

#include <string>

#include "effects/effects.h"
#include "game/game.h"
#include "game/scenes.h"
#include "match/hud.h"
#include "match/signals.h"
#include "match/state_rules.h"
#include "players/actions.h"
#include "players/links.h"
#include "players/rugby_player.h"
#include "players/timelines.h"
#include "runtime/mathx.h"
#include "runtime/world.h"

namespace players {

const char* outcome_name(TackleOutcome o) {
    switch (o) {
        case TackleOutcome::Normal: return "Normal";
        case TackleOutcome::Shoulder: return "Shoulder";
        case TackleOutcome::KnockOn: return "KnockOn";
        case TackleOutcome::ShoulderKnockOn: return "ShoulderKnockOn";
        case TackleOutcome::Broken: return "Broken";
        case TackleOutcome::Sidestep: return "Sidestep";
    }
    return "?";
}

TackleOutcome decide_tackle(const TackleInput& in) {
    const double T = in.tackling;
    TackleOutcome o = TackleOutcome::Normal;
    if (in.charge) {
        if (in.sidestep) o = TackleOutcome::Sidestep;
        else if (in.hand_off) o = TackleOutcome::KnockOn;
        else if (in.handling <= T) o = TackleOutcome::KnockOn;
        else o = TackleOutcome::Normal;
    } else if (in.shoulder) {
        if (in.hand_off) {
            if (in.breaking > T) o = TackleOutcome::Broken;
            else if (in.handling < T) o = TackleOutcome::ShoulderKnockOn;
            else o = TackleOutcome::Shoulder;
        } else if (in.sidestep) {
            o = in.sidestepping >= T ? TackleOutcome::Sidestep : TackleOutcome::Normal;
        }
    } else if (in.standing) {
        if (in.hand_off) o = TackleOutcome::Broken;
    } else {
        if (in.hand_off) o = in.breaking >= T ? TackleOutcome::Broken : TackleOutcome::Normal;
        else if (in.sidestep) o = in.sidestepping >= T ? TackleOutcome::Sidestep : TackleOutcome::Normal;
    }
    if (in.from_behind &&
        (o == TackleOutcome::Sidestep || o == TackleOutcome::KnockOn || o == TackleOutcome::ShoulderKnockOn))
        o = TackleOutcome::Normal;
    return o;
}

TackleInput tackle_input(const par_RugbyPlayer& c, const par_RugbyPlayer& t, int tackle_sign) {
    TackleInput in;
    in.hand_off = c.HandOff != 0;
    in.sidestep = c.Sidestep != 0;
    in.handling = c.Handling;
    in.breaking = c.Breaking;
    in.sidestepping = c.Sidestepping;
    in.charge = t.Charge != 0;
    in.standing = t.Standing != 0;
    in.shoulder = t.Shoulder != 0;
    in.tackling = t.Tackling;
    in.from_behind = tackle_sign == c.Pgoal;
    return in;
}

namespace {

bool from_behind(par_RugbyPlayer& carrier) { return game::state_of(carrier).TackleSign == carrier.Pgoal; }

// Requests animation n unless it is the one already asked for; true when it changed.
bool animate(par_RugbyPlayer& p, int n) {
    if (p.animation == n) return false;
    p.request_animation(n);
    return true;
}

void text_over(par_RugbyPlayer& carrier, int row) {
    effects::spawn_text(*carrier.world, carrier.x, carrier.y - 100, row);
}

void crowd(rt::World& w, const char* sound, int priority) {
    if (game::in_scene(w, game::scene::kMatch)) play(w, sound, priority);
}

void completed_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler, bool shoulder) {
    rt::World& w = *carrier.world;
    auto& st = game::state_of(carrier);
    st.MatchState = match::MatchState::TackleReset;
    for (auto* p : w.all<par_RugbyPlayer>()) {
        p->Standing = 0;
        if (shoulder) p->Shoulder = 0;
        w.signal(*p, par_RugbyPlayer::kSignalOffsideCheck);
    }
    st.TackleCount += 1;
    match::close_input(w);
    animate(carrier, kAnimTackled);
    animate(tackler, shoulder ? kAnimShoulderTackling : kAnimTackling);

    if (st.TackleCount >= kTacklesToTurnOver) {
        carrier.HasBall = 0;
        st.goal = -st.goal;
        // The ball goes with him now, not a frame later when he drags it.
        take_ball(tackler);
        st.TackleCount = 0;
        if (auto* hud = match::hud_of(w)) {
            hud->SixTackles = 1;
            hud->timer[match::obj_HUD::kTimerSixTackles] = w.seconds(1);
        }
    } else {
        effects::spawn_text(w, carrier.x, carrier.y - 100, kTextTackle, st.TackleCount);
    }
}

void knock_on(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler, bool shoulder) {
    if (from_behind(carrier)) {
        normal_tackle(carrier, tackler);
        return;
    }
    rt::World& w = *carrier.world;
    auto& st = game::state_of(carrier);
    // Two copies at once make the groan of a full stadium.
    crowd(w, "snd_stadium_disappointment", 2);
    crowd(w, "snd_stadium_disappointment", 3);
    st.MatchState = match::MatchState::KnockOn;
    st.TackleCount = 0;
    match::close_input(w);
    if (animate(carrier, kAnimKnockOn)) text_over(carrier, kTextKnockOn);
    tackler.request_animation(shoulder ? kAnimShoulderKnockOn : kAnimKnockOnTackling);
}

}  // namespace

void normal_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler) { completed_tackle(carrier, tackler, false); }
void shoulder_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler) { completed_tackle(carrier, tackler, true); }
void knock_on_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler) { knock_on(carrier, tackler, false); }
void shoulder_knock_on(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler) { knock_on(carrier, tackler, true); }

void break_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler) {
    rt::World& w = *carrier.world;
    crowd(w, "snd_stadium_applause", 2);
    for (auto* p : w.all<par_RugbyPlayer>()) p->Standing = 0;
    if (animate(carrier, kAnimHandOff)) text_over(carrier, kTextBroken);
    tackler.request_animation(kAnimTackleBroken);
    toggle_LineBreak(w);
}

void sidestep_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler) {
    if (from_behind(carrier)) {
        normal_tackle(carrier, tackler);
        return;
    }
    if (animate(carrier, kAnimSidestep)) text_over(carrier, kTextSidestep);
    tackler.request_animation(kAnimTackling);
    toggle_LineBreak(*carrier.world);
}

bool may_be_tackled(const par_RugbyPlayer& carrier) {
    if (!carrier.HasBall || game::game_of(*carrier.world).state.MatchState != match::MatchState::PlayOn) return false;
    switch (carrier.animation) {
        case kAnimPassUp:
        case kAnimPassDown:
        case kAnimPassBack:
        case kAnimKnockOn:
        case kAnimHandOff:
        case kAnimSidestep: return false;
        default: return true;
    }
}

bool resolve_contact(par_RugbyPlayer& carrier) {
    auto& st = game::state_of(carrier);
    if (!may_be_tackled(carrier)) return false;
    // The first onside opponent touching him: an offside one standing in the
    // way neither tackles nor shields the carrier from one who may.
    rt::World& w = *carrier.world;
    par_RugbyPlayer* tackler = nullptr;
    for (rt::Entity* e : w.all_of(carrier.opponent_kind())) {
        auto* p = static_cast<par_RugbyPlayer*>(e);
        // A defender whose tackle was just broken is on his way to the
        // ground: he cannot turn round and take the runner who beat him.
        if (p->Offside || p->animation == kAnimTackleBroken || !p->overlaps(carrier)) continue;
        tackler = p;
        break;
    }
    if (!tackler) return false;

    st.TackleSign = carrier.x == tackler->x ? tackler->Pgoal : int(rt::sign(carrier.x - tackler->x));
    switch (decide_tackle(tackle_input(carrier, *tackler, st.TackleSign))) {
        case TackleOutcome::Normal: normal_tackle(carrier, *tackler); break;
        case TackleOutcome::Shoulder: shoulder_tackle(carrier, *tackler); break;
        case TackleOutcome::KnockOn: knock_on_tackle(carrier, *tackler); break;
        case TackleOutcome::ShoulderKnockOn: shoulder_knock_on(carrier, *tackler); break;
        case TackleOutcome::Broken: break_tackle(carrier, *tackler); break;
        case TackleOutcome::Sidestep: sidestep_tackle(carrier, *tackler); break;
    }
    return true;
}

}  // namespace players
