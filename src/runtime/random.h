// random.h - the one random generator of a running game.
//
// xoshiro256** seeded through splitmix64. The game seeds it from the clock
// and the OS; a test or the headless tool seeds it with a number, and the
// same seed with the same input replays the same run frame for frame.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace rt {

class Random {
public:
    explicit Random(uint64_t seed = 1) { seed_with(seed); }
    void seed_with(uint64_t seed);
    static uint64_t unpredictable_seed();

    uint64_t next_u64();
    double real(double upper);                // [0, upper)
    int below(int n);                         // 0 .. n-1, n > 0
    int range(int lo, int hi);                // lo .. hi inclusive
    double range_real(double lo, double hi);  // [lo, hi)
    template <class T>
    T choose(std::initializer_list<T> items) {
        return items.begin()[below(int(items.size()))];
    }

private:
    uint64_t s_[4];
};

}  // namespace rt
