// tackle.h - a defender meets the ball carrier.
//
// In open play ("PlayOn") a carrier overlapping an onside opponent is
// resolved at once, without chance: the carrier's ratings and armed move
// (hand-off, sidestep) against the tackler's Tackling and readied move
// (charge, standing, shoulder). decide_tackle is that rule alone, a pure
// function; resolve_contact is the whole contact (the guards, TackleSign,
// then the outcome's effects).
//
// A tackle from behind (TackleSign equal to the carrier's Pgoal) turns a
// sidestep or either knock-on into a normal tackle; a broken tackle stands.
#pragma once
#include "runtime/kind.h"

namespace players {

struct par_RugbyPlayer;

enum class TackleOutcome {
    Normal,           // carrier tl_tackled, tackler tl_tackling
    Shoulder,         // carrier tl_tackled, tackler tl_shoulder_tackling
    KnockOn,          // carrier tl_knock_on, tackler tl_knock_on_tackling
    ShoulderKnockOn,  // carrier tl_knock_on, tackler tl_shoulder_knock_on
    Broken,           // carrier tl_hand_off, tackler tl_tackle_broken
    Sidestep,         // carrier tl_sidestep, tackler tl_tackling
};

const char* outcome_name(TackleOutcome o);

struct TackleInput {
    // Carrier.
    bool hand_off = false, sidestep = false;
    double handling = 0, breaking = 0, sidestepping = 0;
    // Tackler.
    bool charge = false, standing = false, shoulder = false;
    double tackling = 0;
    // TackleSign equals the carrier's Pgoal.
    bool from_behind = false;
};

// The outcome table, with the from-behind rule applied.
TackleOutcome decide_tackle(const TackleInput& in);

// The tackle's inputs read from the two players (TackleSign already set).
TackleInput tackle_input(const par_RugbyPlayer& carrier, const par_RugbyPlayer& tackler, int tackle_sign);

// He carries the ball in "PlayOn" and is not passing, knocking on, handing
// off or sidestepping: only then can a contact tackle him.
bool may_be_tackled(const par_RugbyPlayer& carrier);

// The contact handler of a player: nothing unless he may be tackled and an
// onside opponent overlaps him. Returns true when a tackle was resolved.
bool resolve_contact(par_RugbyPlayer& carrier);

// The outcomes, run as the carrier.
void normal_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler);
void shoulder_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler);
void knock_on_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler);
void shoulder_knock_on(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler);
void break_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler);
void sidestep_tackle(par_RugbyPlayer& carrier, par_RugbyPlayer& tackler);

// Floating-text rows of the outcomes.
inline constexpr int kTextKnockOn = 60;
inline constexpr int kTextSidestep = 61;
inline constexpr int kTextBroken = 62;
inline constexpr int kTextTackle = 63;
inline constexpr int kTextDropKick = 22;
inline constexpr int kTacklesToTurnOver = 6;

}  // namespace players
