// kits.h - what each team wears, and when two teams would be confused.
//
// Every team row 0..20 has a home kit and a change kit. Team 2 wears its
// change kit when kits_clash(team 1, team 2): the two home kits would be
// hard to tell apart on a small figure, for a normal eye or a colour-blind
// one (lightness and hue are compared under each kind of vision). Each
// change kit is chosen so that it stands apart from the home kit of every
// team it can be asked to meet, in lightness as well as in hue.
#pragma once
#include "runtime/color.h"

namespace art {

constexpr int kTeamCount = 21;

struct Kit {
    rt::Color jersey, shorts, socks, trim;
};

// How the trim colour sits on the jersey.
enum class Pattern { Plain, Hoops, Band, Sash, Vee };

// Out-of-range team rows get a plain grey kit rather than a crash.
Kit home_kit(int team);
Kit change_kit(int team);
Pattern home_pattern(int team);
Pattern change_pattern(int team);

bool kits_clash(int team1, int team2);

// The team's three-letter code, as on its emblem ("ARG" .. "VAS"; "" out of range).
const char* team_code(int team);

// The one colour a kit reads as from afar: the jersey with its pattern mixed in.
rt::Color kit_look(const Kit& kit, Pattern pattern);
// How clearly two looks are told apart by the eye that finds it hardest:
// below 1 they clash.
float kit_separation(rt::Color look1, rt::Color look2);

}  // namespace art
