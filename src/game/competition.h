// competition.h - what a match belongs to (a quick match, one of the four
// tournaments or one of the four challenges) and its one table of facts.
//
// GameState::Tournament holds one; the progress file, traces and the
// headless tool's --tournament spell it by its name, which appears nowhere
// else. Team table columns 6..9 count the World, Pacific, North and South
// titles, column 10 the challenge wins (teams 0..16) or the unlock mark of
// a special team (17..20).
#pragma once
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

namespace game {

// Team table columns.
inline constexpr int kColCode = 5;  // the three letters a team goes by
inline constexpr int kColWorld = 6;
inline constexpr int kColPacific = 7;
inline constexpr int kColNorth = 8;
inline constexpr int kColSouth = 9;
inline constexpr int kColChallenge = 10;

enum class Competition { QuickMatch, World, South, North, Pacific, Warriors, Lions, Barbarians, AllStars };

enum class CompetitionKind { QuickMatch, Tournament, Challenge };

struct CompetitionInfo {
    Competition id;
    const char* name;
    CompetitionKind kind;
    int rounds;                  // wins that complete a tournament; 0 for the others
    int named_rounds;            // its last rounds named (final, semi, quarter) instead of numbered
    int title_row;               // menu_text row of a tournament's name; -1 for the others
    int title_column;            // team column of its titles; a challenge's tied tournament's
    int special_team;            // the team a tournament unlocks, the team a challenge meets; -1
    std::span<const int> teams;  // a tournament's flag teams, each needing its title to unlock
};

namespace detail {
inline constexpr int kWorldTeams[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
inline constexpr int kPacificTeams[] = {1, 2, 4, 8, 9, 10, 13, 14};
inline constexpr int kNorthTeams[] = {3, 5, 6, 7, 11, 15};
inline constexpr int kSouthTeams[] = {0, 1, 9, 12};
}  // namespace detail

inline constexpr CompetitionInfo kCompetitions[] = {
    {Competition::QuickMatch, "QuickMatch", CompetitionKind::QuickMatch, 0, 0, -1, -1, -1, {}},
    {Competition::World, "World", CompetitionKind::Tournament, 8, 3, 8, kColWorld, 20, detail::kWorldTeams},
    {Competition::South, "South", CompetitionKind::Tournament, 4, 1, 9, kColSouth, 19, detail::kSouthTeams},
    {Competition::North, "North", CompetitionKind::Tournament, 6, 3, 7, kColNorth, 18, detail::kNorthTeams},
    {Competition::Pacific, "Pacific", CompetitionKind::Tournament, 4, 1, 10, kColPacific, 17, detail::kPacificTeams},
    {Competition::Warriors, "Warriors", CompetitionKind::Challenge, 0, 0, -1, kColPacific, 17, {}},
    {Competition::Lions, "Lions", CompetitionKind::Challenge, 0, 0, -1, kColNorth, 18, {}},
    {Competition::Barbarians, "Barbarians", CompetitionKind::Challenge, 0, 0, -1, kColSouth, 19, {}},
    {Competition::AllStars, "AllStars", CompetitionKind::Challenge, 0, 0, -1, kColWorld, 20, {}},
};

// The table lists every competition once, in the enum's order.
constexpr bool competition_table_in_order() {
    int i = 0;
    for (const CompetitionInfo& c : kCompetitions)
        if (int(c.id) != i++) return false;
    return i == int(Competition::AllStars) + 1;
}
static_assert(competition_table_in_order());

constexpr const CompetitionInfo& info(Competition c) { return kCompetitions[int(c)]; }
constexpr const char* competition_name(Competition c) { return info(c).name; }
constexpr bool is_tournament(Competition c) { return info(c).kind == CompetitionKind::Tournament; }
constexpr bool is_challenge(Competition c) { return info(c).kind == CompetitionKind::Challenge; }

// The competition of this name (exact spelling), or nullopt.
constexpr std::optional<Competition> competition_named(std::string_view name) {
    for (const CompetitionInfo& c : kCompetitions)
        if (name == c.name) return c.id;
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, Competition c);

}  // namespace game
