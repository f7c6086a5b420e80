/*
 * Draws, checks and resumes the opponents of the four tournaments. The rules sit in pool and
 * acceptable, and both the draw and schedule_is_valid go through them, so a rule changed there
 * also decides which saved schedules still stand. At a match intro prepare_match_intro runs
 * check_progress, draws a schedule if one is needed, then sets the opponent and saves.
 */
#include "competitions/schedule.h"

#include <algorithm>
#include <vector>

#include "competitions/challenges.h"
#include "competitions/flag_sequence.h"
#include "game/game.h"
#include "game/saves.h"
#include "runtime/files.h"
#include "runtime/random.h"

namespace competitions {

namespace {

using game::Competition;

constexpr int kWorld01[] = {2, 8, 14, 16};
constexpr int kWorld23[] = {7, 10, 11, 13};
constexpr int kWorld45[] = {0, 4, 6, 15};
constexpr int kWorld67[] = {1, 3, 5, 9, 12};

constexpr int kPacific0[] = {2, 8, 14};
constexpr int kPacific12[] = {4, 10, 13};
constexpr int kPacific3[] = {1, 9};

constexpr int kNorth0[] = {7, 11};
constexpr int kNorth1[] = {7, 11, 15};
constexpr int kNorth2[] = {7, 11, 15, 6};
constexpr int kNorth345[] = {7, 11, 15, 6, 3, 5};

constexpr int kSouth0[] = {0, 1};
constexpr int kSouth12[] = {0, 1, 9, 12};
constexpr int kSouth3[] = {1, 9, 12};

// At entry 0 the callers ask for the range -1 to -1 or 0 to -1; with first raised to 0 both are
// empty, so nothing is excluded.
bool among(const Schedule& s, int first, int last, int team) {
    for (int k = std::max(first, 0); k <= last; ++k)
        if (s[k] == team) return true;
    return false;
}

// Filters the pool first and then picks once, so no draw has to be repeated. For player 7 in the
// North, entry 0 can only be 11, entry 1 only 15 and entry 2 only 6; entries 3 and 4 are then 3
// and 5 in either order.
int draw(Competition tournament, rt::Random& rnd, int i, const Schedule& so_far, int player) {
    std::vector<int> ok;
    for (int team : pool(tournament, i))
        if (acceptable(tournament, i, team, so_far, player)) ok.push_back(team);
    // Every pool is large enough for its exclusions, whoever the player is;
    // the fallback only keeps a corrupted caller from looping.
    if (ok.empty()) return pool(tournament, i).empty() ? 0 : pool(tournament, i).front();
    return ok[rnd.below(int(ok.size()))];
}

}  // namespace

std::span<const int> entrants(Competition t) { return game::info(t).teams; }

bool can_enter(Competition t, int team, const game::Table& teams) {
    const auto e = entrants(t);
    return std::find(e.begin(), e.end(), team) != e.end() || secret_team_reachable(team, e, teams);
}

int drawn_entries(Competition t) { return game::info(t).rounds; }

std::span<const int> pool(Competition t, int i) {
    if (t == Competition::World) {
        switch (i) {
            case 0:
            case 1: return kWorld01;
            case 2:
            case 3: return kWorld23;
            case 4:
            case 5: return kWorld45;
            case 6:
            case 7: return kWorld67;
        }
    } else if (t == Competition::Pacific) {
        switch (i) {
            case 0: return kPacific0;
            case 1:
            case 2: return kPacific12;
            case 3: return kPacific3;
        }
    } else if (t == Competition::North) {
        switch (i) {
            case 0: return kNorth0;
            case 1: return kNorth1;
            case 2: return kNorth2;
            case 3:
            case 4:
            case 5: return kNorth345;
        }
    } else if (t == Competition::South) {
        switch (i) {
            case 0: return kSouth0;
            case 1:
            case 2: return kSouth12;
            case 3: return kSouth3;
        }
    }
    return {};
}

// Reads only entries before i, so it works on a schedule still being filled as well as on a
// finished one. An entry past the last has an empty pool and is refused by the pool test.
bool acceptable(Competition t, int i, int team, const Schedule& s, int player) {
    const auto p = pool(t, i);
    if (team == player || std::find(p.begin(), p.end(), team) == p.end()) return false;
    // Different pools of these two tournaments share no team, so looking one entry back is enough
    // to keep a team from coming twice.
    if (t == Competition::World || t == Competition::Pacific) return !among(s, i - 1, i - 1, team);
    if (t == Competition::North) return i == 5 ? team != s[4] : !among(s, 0, i - 1, team);
    if (t == Competition::South) return i == 3 || !among(s, 0, i - 1, team);
    return false;
}

int get_World_Match(const game::GameState& s, rt::Random& rnd, int i, const Schedule& so_far) {
    return draw(Competition::World, rnd, i, so_far, s.P1TeamID);
}
int get_Pacific_Match(const game::GameState& s, rt::Random& rnd, int i, const Schedule& so_far) {
    return draw(Competition::Pacific, rnd, i, so_far, s.P1TeamID);
}
int get_North_Match(const game::GameState& s, rt::Random& rnd, int i, const Schedule& so_far) {
    return draw(Competition::North, rnd, i, so_far, s.P1TeamID);
}
int get_South_Match(const game::GameState& s, rt::Random& rnd, int i, const Schedule& so_far) {
    return draw(Competition::South, rnd, i, so_far, s.P1TeamID);
}

Schedule get_schedule(game::GameState& s, rt::Random& rnd, Competition t) {
    Schedule out{};
    s.Level = 0;
    using Draw = int (*)(const game::GameState&, rt::Random&, int, const Schedule&);
    Draw fn = t == Competition::World     ? get_World_Match
              : t == Competition::Pacific ? get_Pacific_Match
              : t == Competition::North   ? get_North_Match
              : t == Competition::South   ? get_South_Match
                                          : nullptr;
    if (!fn) return out;
    // out doubles as the entries drawn so far, so the loop must run upwards. Entries past the
    // tournament's last one stay zero.
    for (int i = 0; i < drawn_entries(t); ++i) out[i] = fn(s, rnd, i, out);
    return out;
}

bool schedule_is_valid(Competition t, const Schedule& schedule, int player) {
    const int n = drawn_entries(t);
    if (n == 0) return false;
    for (int i = 0; i < n; ++i)
        if (!acceptable(t, i, schedule[i], schedule, player)) return false;
    return true;
}

// Checks the tournament, then the level, then the schedule, because the last test means something
// only for a known tournament, and prepare_match_intro later uses Level as an index into Schedule.
// At level 0 without KeepSchedule the schedule is not checked, as a new one is drawn anyway.
bool check_progress(game::GameState& s, rt::Files& files) {
    std::string why;
    const std::string name = game::competition_name(s.Tournament);
    if (!game::is_tournament(s.Tournament)) {
        why = "\"" + name + "\" is not a tournament; a new Pacific tournament starts";
        s.Tournament = Competition::Pacific;
    } else if (s.Level < 0 || s.Level >= drawn_entries(s.Tournament)) {
        why = "level " + std::to_string(s.Level) + " is past the end of the " + name + " tournament; it starts afresh";
    } else if ((s.Level > 0 || s.KeepSchedule) && !schedule_is_valid(s.Tournament, s.Schedule, s.P1TeamID)) {
        why = "the " + name + " schedule is not one its draw can make for team " + std::to_string(s.P1TeamID) +
              "; the tournament starts afresh";
    }
    if (why.empty()) return true;
    s.Level = 0;
    s.KeepSchedule = false;
    files.log("progress: " + why);
    return false;
}

void prepare_match_intro(game::Game& g) {
    game::GameState& s = g.state;
    if (game::is_tournament(s.Tournament)) {
        // A continued tournament meets the opponent it was left at, even in
        // its first match; a progress that does not stand draws anew.
        const bool keep = check_progress(s, g.world.files) && s.KeepSchedule;
        // check_progress stands first in the && so that it repairs the state even when
        // KeepSchedule is false. A repair leaves Level at 0 and keep false, which leads to a new
        // draw here; at level 2 the schedule stands and entry 2 is the opponent.
        if (s.Level == 0 && !keep) s.Schedule = get_schedule(s, g.world.random, s.Tournament);
        // Cleared once used and before the save, so it holds for this intro only.
        s.KeepSchedule = false;
        s.LostFirstMatch = false;
        s.P2TeamID = s.Schedule[s.Level];
        game::save_game(g);
    } else if (const Challenge* c = find_challenge(s.Tournament)) {
        s.Level = 0;
        // The challenge screen sets the opponent; it can only be this team.
        s.P2TeamID = c->special_team;
    }
}

}  // namespace competitions
