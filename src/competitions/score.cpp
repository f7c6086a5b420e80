#include "competitions/score.h"

#include <initializer_list>

namespace competitions {

int check_score(const game::Table& t) {
    auto term = [&](std::initializer_list<int> rows, int col, int weight) {
        int sum = 0;
        for (int r : rows) sum += t.number(r, col, 0) > 0 ? weight : 0;
        return sum;
    };
    int world = 0;
    for (int r = 0; r <= 16; ++r) world += t.number(r, 6, 0) > 0 ? 4 : 0;
    return world + term({1, 2, 4, 8, 9, 10, 13, 14}, 7, 1) + term({3, 5, 6, 7, 11, 15}, 8, 2) +
           term({0, 1, 9, 12}, 9, 3) + term({17, 18, 19, 20}, 10, 1);
}

}  // namespace competitions
