/*
 * Ties each special team to the emblems its challenge block draws and works out which of them are
 * lit. The challenge table is built at compile time, with special team and title column taken from
 * game::info, so a slot list holds only frames and positions. read_emblems walks a challenge's
 * slots through one RecordReader and logs the unreadable cells together at the end.
 */
#include "competitions/challenges.h"

#include "competitions/record_reader.h"

namespace competitions {

namespace {

constexpr EmblemSlot kWarriors[] = {
    {1, 0, true},  {2, 1, true},   {4, 2, true},   {8, 3, true},
    {9, 0, false}, {10, 1, false}, {13, 2, false}, {14, 3, false},
};
constexpr EmblemSlot kLions[] = {
    {3, 0, true}, {5, 1, true}, {6, 2, true}, {7, 0, false}, {11, 1, false}, {15, 2, false},
};
constexpr EmblemSlot kBarbarians[] = {{0, 0, false}, {1, 1, false}, {9, 2, false}, {12, 3, false}};
constexpr EmblemSlot kAllStars[] = {{kWorldEmblem, 0, false}, {17, 1, false}, {18, 2, false}, {19, 3, false}};

constexpr Challenge challenge(game::Competition c, std::span<const EmblemSlot> emblems) {
    return {c, game::info(c).special_team, game::info(c).title_column, emblems};
}

constexpr std::array<Challenge, 4> kChallenges = {{
    challenge(game::Competition::Warriors, kWarriors),
    challenge(game::Competition::Lions, kLions),
    challenge(game::Competition::Barbarians, kBarbarians),
    challenge(game::Competition::AllStars, kAllStars),
}};

}  // namespace

const std::array<Challenge, 4>& challenges() { return kChallenges; }

const Challenge* find_challenge(game::Competition id) {
    for (const Challenge& c : kChallenges)
        if (c.id == id) return &c;
    return nullptr;
}

std::vector<Emblem> read_emblems(const Challenge& c, const game::Table& teams, float block_height, rt::Files& files) {
    RecordReader rec(teams);
    std::vector<Emblem> out;
    for (const EmblemSlot& e : c.emblems) {
        bool lit;
        if (e.frame == kWorldEmblem) {
            lit = true;
            // present stands left of the && so that it runs for all sixteen rows; a row without
            // the title must not hide unreadable cells in later ones.
            for (int r = 0; r <= 15; ++r) lit = rec.present(r, game::kColWorld) && lit;
        } else if (e.frame >= 17) {
            // kWorldEmblem (21) is above 17 as well, so it has to be tested first.
            lit = rec.present(e.frame, game::kColChallenge);
        } else {
            lit = rec.present(e.frame, c.record_column);
        }
        // In a block 120 high, column 2 of the top row has its centre at dx 150, dy 30.
        out.push_back({e.frame, 30.0f + 60.0f * e.column, block_height - (e.top ? 90.0f : 30.0f), lit});
    }
    rec.log_bad_cells(files, std::string(game::competition_name(c.id)) + " challenge");
    return out;
}

}  // namespace competitions
