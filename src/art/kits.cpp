#include "art/kits.h"

#include <algorithm>
#include <cmath>

#include "art/colour_vision.h"

namespace art {

namespace {

struct TeamKits {
    Kit home;
    Pattern home_pattern;
    Kit change;
    Pattern change_pattern;
};

// The nations in their familiar colours; the hidden and special teams in
// colours of their own (lime, orange, purple, black-and-white hoops, teal).
// A change kit sits at the far end of the lightness scale from every home
// kit that its own home kit can be mistaken for: mostly white for the
// mid-toned reds, greens and blues, dark for the light kits.
const TeamKits kKits[kTeamCount] = {
    // 0 ARG: sky-blue and white hoops
    {{0x6CB4EE, 0x1C2951, 0x1C2951, 0xFFFFFF}, Pattern::Hoops, {0x1C2951, 0x1C2951, 0x1C2951, 0x6CB4EE}, Pattern::Band},
    // 1 AUS: gold with green
    {{0xFFC72C, 0x00573F, 0x00573F, 0x00843D},
     Pattern::Plain,
     {0x00573F, 0xFFC72C, 0x00573F, 0xFFC72C},
     Pattern::Plain},
    // 2 CAN: red and black
    {{0xD80621, 0x151515, 0xD80621, 0x151515},
     Pattern::Plain,
     {0xF4F4F4, 0x151515, 0xF4F4F4, 0xD80621},
     Pattern::Plain},
    // 3 ENG: white with navy
    {{0xF4F4F4, 0xF4F4F4, 0x1B2650, 0x1B2650},
     Pattern::Plain,
     {0x3B2273, 0x3B2273, 0x3B2273, 0xC8102E},
     Pattern::Plain},
    // 4 FIJ: white with black
    {{0xF7F7F7, 0x111111, 0x111111, 0x111111}, Pattern::Vee, {0x111111, 0x111111, 0x111111, 0x68BFE5}, Pattern::Vee},
    // 5 FRA: blue, white shorts, red socks
    {{0x1F3C88, 0xF4F4F4, 0xE4002B, 0xE4002B}, Pattern::Plain, {0xF4F4F4, 0x1F3C88, 0xF4F4F4, 0xE4002B}, Pattern::Band},
    // 6 IRL: green and white
    {{0x0D7F3F, 0xF4F4F4, 0x0D7F3F, 0xFFFFFF},
     Pattern::Plain,
     {0xF4F4F4, 0x0D7F3F, 0xF4F4F4, 0x0D7F3F},
     Pattern::Plain},
    // 7 ITA: azure and white
    {{0x1B6FD1, 0xF4F4F4, 0x1B6FD1, 0xFFFFFF},
     Pattern::Plain,
     {0xF4F4F4, 0x1B6FD1, 0xF4F4F4, 0x1B6FD1},
     Pattern::Plain},
    // 8 JPN: red and white hoops
    {{0xE60012, 0xF4F4F4, 0xE60012, 0xFFFFFF},
     Pattern::Hoops,
     {0xF4F4F4, 0x16213F, 0xF4F4F4, 0xE60012},
     Pattern::Plain},
    // 9 NZL: black
    {{0x101010, 0x101010, 0x101010, 0xFFFFFF},
     Pattern::Plain,
     {0xF4F4F4, 0x101010, 0x101010, 0x101010},
     Pattern::Plain},
    // 10 SAM: royal blue with a white chevron
    {{0x0050A0, 0x0050A0, 0x0050A0, 0xFFFFFF}, Pattern::Vee, {0xF4F4F4, 0x0050A0, 0xF4F4F4, 0x0050A0}, Pattern::Plain},
    // 11 SCO: navy
    {{0x14224E, 0xF4F4F4, 0x14224E, 0xFFFFFF},
     Pattern::Plain,
     {0xD7C8EE, 0x14224E, 0xD7C8EE, 0x5E3A87},
     Pattern::Plain},
    // 12 SAF: green and gold
    {{0x006B3F, 0xF4F4F4, 0x006B3F, 0xFFB612},
     Pattern::Plain,
     {0xF4F4F4, 0x006B3F, 0xF4F4F4, 0xFFB612},
     Pattern::Plain},
    // 13 TON: red and white
    {{0xC8102E, 0xF4F4F4, 0xC8102E, 0xFFFFFF},
     Pattern::Plain,
     {0xF4F4F4, 0xC8102E, 0xF4F4F4, 0xC8102E},
     Pattern::Plain},
    // 14 USA: navy with a red band
    {{0x1A2B5F, 0xF4F4F4, 0xC8102E, 0xC8102E}, Pattern::Band, {0xF4F4F4, 0x1A2B5F, 0x1A2B5F, 0xC8102E}, Pattern::Band},
    // 15 WAL: red
    {{0xD3131A, 0xF4F4F4, 0xD3131A, 0xFFFFFF},
     Pattern::Plain,
     {0x1A1A1A, 0x1A1A1A, 0x1A1A1A, 0xF2C230},
     Pattern::Plain},
    // 16 ZIM: lime green with a black sash
    {{0x7CC242, 0x111111, 0x7CC242, 0x111111}, Pattern::Sash, {0xF4F4F4, 0x111111, 0x7CC242, 0x7CC242}, Pattern::Plain},
    // 17 WAR: orange with a black chevron
    {{0xF26B1D, 0x111111, 0xF26B1D, 0x111111}, Pattern::Vee, {0x1A1A1A, 0x1A1A1A, 0x1A1A1A, 0xF26B1D}, Pattern::Plain},
    // 18 LIO: purple and gold
    {{0x5B2C8F, 0xF4F4F4, 0x5B2C8F, 0xF2C230}, Pattern::Band, {0xF4F4F4, 0x5B2C8F, 0xF4F4F4, 0xF2C230}, Pattern::Plain},
    // 19 BAR: black and white hoops
    {{0x111111, 0x111111, 0x2E2E2E, 0xFFFFFF},
     Pattern::Hoops,
     {0xF4F4F4, 0x111111, 0x111111, 0x111111},
     Pattern::Plain},
    // 20 VAS: teal with a white sash
    {{0x00A19C, 0x0B2E33, 0x00A19C, 0xFFFFFF}, Pattern::Sash, {0x0B2E33, 0x0B2E33, 0x0B2E33, 0x00A19C}, Pattern::Plain},
};

const TeamKits kNeutral = {{0x9A9A9A, 0x3A3A3A, 0x9A9A9A, 0xFFFFFF},
                           Pattern::Plain,
                           {0x3A3A3A, 0x9A9A9A, 0x3A3A3A, 0xFFFFFF},
                           Pattern::Plain};

const TeamKits& kits_of(int team) { return team >= 0 && team < kTeamCount ? kKits[team] : kNeutral; }

// Share of the jersey, seen small, that the trim colour covers.
float trim_share(Pattern p) {
    switch (p) {
        case Pattern::Hoops: return 0.45f;
        case Pattern::Band: return 0.22f;
        case Pattern::Sash: return 0.2f;
        case Pattern::Vee: return 0.15f;
        case Pattern::Plain: break;
    }
    return 0.0f;
}

// Lightness steps of about 0.16 and hue steps of about 0.11 (OKLab) are what
// a glance at a 130-pixel player reliably separates.
constexpr float kLightnessStep = 0.16f;
constexpr float kHueStep = 0.11f;

}  // namespace

Kit home_kit(int team) { return kits_of(team).home; }
Kit change_kit(int team) { return kits_of(team).change; }
Pattern home_pattern(int team) { return kits_of(team).home_pattern; }
Pattern change_pattern(int team) { return kits_of(team).change_pattern; }

rt::Color kit_look(const Kit& kit, Pattern pattern) {
    // Mixed as the eye sums a small patterned area, in display (gamma) terms:
    // a black jersey with a white collar still reads as black.
    rt::Color a = kit.jersey, b = kit.trim;
    float t = trim_share(pattern);
    auto ch = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
    return rt::rgb(ch(rt::red(a), rt::red(b)), ch(rt::green(a), rt::green(b)), ch(rt::blue(a), rt::blue(b)));
}

float kit_separation(rt::Color a, rt::Color b) {
    float worst = 1e9f;
    for (Vision v : kVisions) {
        ColourGap g = gap(a, b, v);
        worst = std::min(worst, std::hypot(g.lightness / kLightnessStep, g.hue / kHueStep));
    }
    return worst;
}

const char* team_code(int team) {
    static const char* const kCodes[kTeamCount] = {"ARG", "AUS", "CAN", "ENG", "FIJ", "FRA", "IRL",
                                                   "ITA", "JPN", "NZL", "SAM", "SCO", "SAF", "TON",
                                                   "USA", "WAL", "ZIM", "WAR", "LIO", "BAR", "VAS"};
    return team >= 0 && team < kTeamCount ? kCodes[team] : "";
}

bool kits_clash(int team1, int team2) {
    if (team1 == team2) return true;
    return kit_separation(kit_look(home_kit(team1), home_pattern(team1)),
                          kit_look(home_kit(team2), home_pattern(team2))) < 1.0f;
}

}  // namespace art
