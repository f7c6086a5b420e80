/*
 * Builds a tournament's opponent list and works out the two text lines shown for the current
 * level. get_schedule picks one of the get_*_Match functions by name and calls it in rising order
 * of i, since each draw reads the entries already filled. Those functions differ in their pools
 * and in which earlier opponents they rule out. get_tournament_text reads Tournament and Level
 * from the game state and changes nothing.
 */
#include "competitions/tournaments.h"

#include <vector>

namespace competitions {

namespace {

using Pool = std::vector<int>;

// Looks only at the filled part: later entries still hold 0, which is also a team row, so scanning
// all eight would wrongly rule out team 0.
bool in_first(const Schedule& s, int count, int team) {
    for (int k = 0; k < count; ++k)
        if (s[k] == team) return true;
    return false;
}

// Draws from the pool until a team passes; a pool with no team left falls
// back to its first team rather than spinning.
template <class Excluded>
int draw(const Pool& pool, rt::Random& rnd, Excluded excluded) {
    // The pool is checked first because the loop below ends only if some team passes.
    bool any = false;
    for (int t : pool) any = any || !excluded(t);
    if (!any) return pool.front();
    for (;;) {
        int t = pool[rnd.below(int(pool.size()))];
        if (!excluded(t)) return t;
    }
}

}  // namespace

int get_World_Match(int i, const Schedule& s, int p1, rt::Random& rnd) {
    // Two consecutive matches share a pool, so i = 4 and i = 5 both use the third. The pools have
    // no team in common, so barring the previous opponent is enough to keep all eight different.
    static const Pool kPools[4] = {{2, 8, 14, 16}, {7, 10, 11, 13}, {0, 4, 6, 15}, {1, 3, 5, 9, 12}};
    return draw(kPools[(i / 2) % 4], rnd, [&](int t) { return t == p1 || (i > 0 && s[i - 1] == t); });
}

int get_Pacific_Match(int i, const Schedule& s, int p1, rt::Random& rnd) {
    static const Pool kPools[4] = {{2, 8, 14}, {4, 10, 13}, {4, 10, 13}, {1, 9}};
    return draw(kPools[i % 4], rnd, [&](int t) { return t == p1 || (i > 0 && s[i - 1] == t); });
}

int get_North_Match(int i, const Schedule& s, int p1, rt::Random& rnd) {
    static const Pool kPools[5] = {{7, 11}, {7, 11, 15}, {7, 11, 15, 6}, {7, 11, 15, 6, 3, 5}, {7, 11, 15, 6, 3, 5}};
    return draw(kPools[i % 5], rnd, [&](int t) { return t == p1 || in_first(s, i, t); });
}

int get_South_Match(int i, const Schedule& s, int p1, rt::Random& rnd) {
    static const Pool kPools[4] = {{0, 1}, {0, 1, 9, 12}, {0, 1, 9, 12}, {1, 9, 12}};
    // The last match drops the repeat check: had 1, 9 and 12 all been met already, its pool would
    // have nobody left.
    return draw(kPools[i % 4], rnd, [&](int t) { return t == p1 || (i < 3 && in_first(s, i, t)); });
}

Schedule get_schedule(game::GameState& st, rt::Random& rnd, const std::string& t) {
    Schedule s{};
    st.Level = 0;
    int last = -1;
    int (*fn)(int, const Schedule&, int, rt::Random&) = nullptr;
    if (t == "World") last = 7, fn = get_World_Match;
    else if (t == "Pacific") last = 3, fn = get_Pacific_Match;
    else if (t == "North") last = 4, fn = get_North_Match;
    else if (t == "South") last = 3, fn = get_South_Match;
    // An unknown name leaves last at -1, so the null fn is never called.
    for (int i = 0; i <= last; ++i) s[i] = fn(i, s, st.P1TeamID, rnd);
    if (t == "North") s[5] = s[4];
    return s;
}

namespace {

std::string first_break_as_space(std::string text) {
    size_t hash = text.find('#');
    if (hash != std::string::npos) text[hash] = ' ';
    return text;
}

}  // namespace

TournamentText get_tournament_text(const game::GameState& s) {
    struct Rounds { const char* name; int title_row; int numbered_last; int named[3]; };
    static const Rounds kRounds[] = {
        {"World", 8, 4, {90, 91, 92}},
        {"North", 7, 2, {90, 91, 92}},
        {"South", 9, 2, {92, -1, -1}},
        {"Pacific", 10, 2, {92, -1, -1}},
    };
    TournamentText out;
    for (const Rounds& r : kRounds) {
        if (s.Tournament != r.name) continue;
        out.headline = first_break_as_space(s.text(r.title_row));
        if (s.Level <= r.numbered_last) {
            out.round = s.text(1) + " " + std::to_string(s.Level + 1);
        } else {
            // For World at Level 5, k is 5 - 4 - 1 = 0, giving row 90.
            int k = s.Level - r.numbered_last - 1;
            int row = k >= 0 && k < 3 ? r.named[k] : -1;
            out.round = row >= 0 ? s.text(row) : std::string();
        }
        return out;
    }
    static const std::pair<const char*, int> kChallenges[] = {
        {"Warriors", 17}, {"Lions", 18}, {"Barbarians", 19}, {"AllStars", 20}};
    for (auto& [name, row] : kChallenges)
        if (s.Tournament == name) {
            int lang = s.language == 9 ? 0 : s.language;
            out.headline = s.teams.cell(row, lang) + "#" + s.text(86);
        }
    return out;
}

}  // namespace competitions
