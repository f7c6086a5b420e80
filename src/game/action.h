// action.h - the actions a team is told to carry out, and their one name table.
//
// A controller writes one into its team's slot (P1Action, P2Action); the
// players and the ball read it back. The ball and the tackles write a few of
// their own (Try, KnockOn, DropKick, ResetOnOut) for the players to act on.
// The names are what traces and the debug line show; they appear nowhere else.
#pragma once
#include <iosfwd>
#include <iterator>
#include <optional>
#include <string_view>

namespace game {

enum class Action {
    Nil,  // nothing to do (also what a slot holds before any action)
    PassUp,
    PassDown,
    SkipPassUp,
    SkipPassDown,
    PassBack,
    Kicking,  // the wind-up of a kick from the hand
    Kick,
    DropKick,
    ShowMeter,  // the kicker's meter at a kick-off or conversion
    PlacedKick,
    Sidestep,
    HandOff,
    Charge,
    ChargeBack,
    Standing,
    Shoulder,
    Blitz,
    ShiftUp,  // the keyboard's line shifts
    ShiftDown,
    Try,  // the carrier grounds the ball
    KnockOn,
    ResetOnOut,  // the restart after the ball went out
};

struct ActionName {
    Action action;
    const char* name;
};

inline constexpr ActionName kActionNames[] = {
    {Action::Nil, "Nil"},
    {Action::PassUp, "PassUp"},
    {Action::PassDown, "PassDown"},
    {Action::SkipPassUp, "SkipPassUp"},
    {Action::SkipPassDown, "SkipPassDown"},
    {Action::PassBack, "PassBack"},
    {Action::Kicking, "Kicking"},
    {Action::Kick, "Kick"},
    {Action::DropKick, "DropKick"},
    {Action::ShowMeter, "ShowMeter"},
    {Action::PlacedKick, "PlacedKick"},
    {Action::Sidestep, "Sidestep"},
    {Action::HandOff, "HandOff"},
    {Action::Charge, "Charge"},
    {Action::ChargeBack, "ChargeBack"},
    {Action::Standing, "Standing"},
    {Action::Shoulder, "Shoulder"},
    {Action::Blitz, "Blitz"},
    {Action::ShiftUp, "ShiftUp"},
    {Action::ShiftDown, "ShiftDown"},
    {Action::Try, "Try"},
    {Action::KnockOn, "KnockOn"},
    {Action::ResetOnOut, "ResetOnOut"},
};

// The table lists every action once, in the enum's order.
constexpr bool action_table_in_order() {
    int i = 0;
    for (const ActionName& n : kActionNames)
        if (int(n.action) != i++) return false;
    return i == int(Action::ResetOnOut) + 1;
}
static_assert(action_table_in_order());

// The action's name; "?" for a value outside the enum.
constexpr const char* action_name(Action a) {
    const int i = int(a);
    if (i < 0 || i >= int(std::size(kActionNames))) return "?";
    return kActionNames[i].name;
}

std::ostream& operator<<(std::ostream& os, Action a);

}  // namespace game
