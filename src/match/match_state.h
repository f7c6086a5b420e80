// match_state.h - the names of the match states, in one place.
//
// MatchState is a plain string in GameState so that every entity can read
// it and the debug overlay can print it. These constants keep typos out of
// the comparisons; is_known_state is what the invariant check and the
// headless tool use to notice a state nobody should ever write.
//
// Who moves between them (the whole table lives in ball_rules.cpp):
//   ball update       "PlayOn", "Out", "Try", "MatchEnded"
//   catch             "PlayOn"
//   goal-frame test   "DropGoal"
//   ball timer 0      "KickOff", "Conversion", "TackleReset", "MatchEnded"
//   pass and kick     "CatchPositions", "ConversionAttempt"
//   tackles           "TackleReset", "KnockOn"
//   tutorial, drills  "KickOff", "PlayOn", "TackleReset", "Conversion", "StartChallenge"
#pragma once
#include <string_view>

namespace match {

inline constexpr const char* kNoMatch = "";
inline constexpr const char* kKickOff = "KickOff";
inline constexpr const char* kCatchPositions = "CatchPositions";
inline constexpr const char* kPlayOn = "PlayOn";
inline constexpr const char* kTackleReset = "TackleReset";
inline constexpr const char* kKnockOn = "KnockOn";
inline constexpr const char* kOut = "Out";
inline constexpr const char* kTry = "Try";
inline constexpr const char* kConversion = "Conversion";
inline constexpr const char* kConversionAttempt = "ConversionAttempt";
inline constexpr const char* kDropGoal = "DropGoal";
inline constexpr const char* kMatchEnded = "MatchEnded";
inline constexpr const char* kStartChallenge = "StartChallenge";

inline constexpr const char* kAllStates[] = {
    kNoMatch, kKickOff, kCatchPositions, kPlayOn, kTackleReset, kKnockOn, kOut,
    kTry, kConversion, kConversionAttempt, kDropGoal, kMatchEnded, kStartChallenge,
};

inline bool is_known_state(std::string_view s) {
    for (const char* k : kAllStates)
        if (s == k) return true;
    return false;
}

// The clock runs, and the loose ball can be caught or gathered, only here.
inline bool is_open_play(std::string_view s) { return s == kCatchPositions || s == kPlayOn; }

// Points.
inline constexpr int kTryPoints = 5;
inline constexpr int kConversionPoints = 2;
inline constexpr int kDropGoalPoints = 3;

}  // namespace match
