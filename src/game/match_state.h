// match_state.h - the match states and the one table of their names.
//
// GameState holds the state as this enum, so a mistyped state cannot
// compile and a switch over it is checked for a state left out. The names
// are what traces, logs, the debug line and --until-state show and read;
// they appear nowhere else.
#pragma once
#include <iosfwd>
#include <iterator>
#include <optional>
#include <string_view>

namespace game {

enum class MatchState {
    None,  // no match in play (menus, start-up)
    KickOff,
    CatchPositions,  // a kick in the air, players running to catch it
    PlayOn,
    TackleReset,
    KnockOn,
    Out,
    Try,
    Conversion,
    ConversionAttempt,
    DropGoal,
    MatchEnded,
    StartChallenge,  // a drill waiting for its first move
};

struct MatchStateName {
    MatchState state;
    const char* name;
};

inline constexpr MatchStateName kMatchStateNames[] = {
    {MatchState::None, ""},
    {MatchState::KickOff, "KickOff"},
    {MatchState::CatchPositions, "CatchPositions"},
    {MatchState::PlayOn, "PlayOn"},
    {MatchState::TackleReset, "TackleReset"},
    {MatchState::KnockOn, "KnockOn"},
    {MatchState::Out, "Out"},
    {MatchState::Try, "Try"},
    {MatchState::Conversion, "Conversion"},
    {MatchState::ConversionAttempt, "ConversionAttempt"},
    {MatchState::DropGoal, "DropGoal"},
    {MatchState::MatchEnded, "MatchEnded"},
    {MatchState::StartChallenge, "StartChallenge"},
};

// The table lists every state once, in the enum's order.
constexpr bool match_state_table_in_order() {
    int i = 0;
    for (const MatchStateName& n : kMatchStateNames)
        if (int(n.state) != i++) return false;
    return i == int(MatchState::StartChallenge) + 1;
}
static_assert(match_state_table_in_order());

// The state's name; "?" for a value outside the enum (a corrupted state).
constexpr const char* state_name(MatchState s) {
    const int i = int(s);
    if (i < 0 || i >= int(std::size(kMatchStateNames))) return "?";
    return kMatchStateNames[i].name;
}

constexpr bool is_known_state(MatchState s) { return int(s) >= 0 && int(s) < int(std::size(kMatchStateNames)); }

// The state of this name, or nullopt.
constexpr std::optional<MatchState> state_named(std::string_view name) {
    for (const MatchStateName& n : kMatchStateNames)
        if (name == n.name) return n.state;
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, MatchState s);

}  // namespace game
