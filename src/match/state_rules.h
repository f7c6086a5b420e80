// state_rules.h - the match states as the match sees them.
//
// The enum and its names live with GameState (game/match_state.h), which
// holds the state; the match's rules about the states live here.
//
// Who moves between them (the whole table lives in ball_rules.cpp):
//   ball update       PlayOn, Out, Try, MatchEnded
//   catch             PlayOn
//   goal-frame test   DropGoal
//   ball timer 0      KickOff, Conversion, TackleReset, MatchEnded
//   pass and kick     CatchPositions, ConversionAttempt
//   tackles           TackleReset, KnockOn
//   tutorial, drills  KickOff, PlayOn, TackleReset, Conversion, StartChallenge
#pragma once
#include "game/match_state.h"

namespace match {

using game::MatchState;
using game::state_name;
using game::state_named;

// The clock runs, and the loose ball can be caught or gathered, only here.
constexpr bool is_open_play(MatchState s) {
    switch (s) {
        case MatchState::CatchPositions:
        case MatchState::PlayOn: return true;
        case MatchState::None:
        case MatchState::KickOff:
        case MatchState::TackleReset:
        case MatchState::KnockOn:
        case MatchState::Out:
        case MatchState::Try:
        case MatchState::Conversion:
        case MatchState::ConversionAttempt:
        case MatchState::DropGoal:
        case MatchState::MatchEnded:
        case MatchState::StartChallenge: return false;
    }
    return false;
}

// Points.
inline constexpr int kTryPoints = 5;
inline constexpr int kConversionPoints = 2;
inline constexpr int kDropGoalPoints = 3;

}  // namespace match
