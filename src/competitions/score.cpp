/*
 * Adds up weighted points from the team table's record columns, with one reader for all five terms
 * so that their bad cells end in a single log line.
 */
#include "competitions/score.h"

#include <initializer_list>

#include "competitions/record_reader.h"
#include "game/competition.h"

namespace competitions {

int check_score(const game::Table& teams, rt::Files& files) {
    RecordReader rec(teams);
    int score = 0;
    auto term = [&](std::initializer_list<int> rows, int col, int weight) {
        for (int r : rows)
            if (rec.present(r, col)) score += weight;
    };
    // The five terms can give 68 + 8 + 12 + 12 + 4 = 104 points; without row 16's World title,
    // worth 4, that is 100.
    term({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, game::kColWorld, 4);
    term({1, 2, 4, 8, 9, 10, 13, 14}, game::kColPacific, 1);
    term({3, 5, 6, 7, 11, 15}, game::kColNorth, 2);
    term({0, 1, 9, 12}, game::kColSouth, 3);
    term({17, 18, 19, 20}, game::kColChallenge, 1);
    rec.log_bad_cells(files, "completion score");
    return score;
}

std::string score_text(const game::Table& teams, rt::Files& files) {
    return std::to_string(check_score(teams, files)) + "%";
}

}  // namespace competitions
