/*
 * Expands one 64-bit seed into four state words and steps them per draw; the other draws go
 * through next_u64, so an extra one shifts all later results.
 */
#include "runtime/random.h"

#include <chrono>
#include <random>

namespace rt {

static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void Random::seed_with(uint64_t seed) {
    // splitmix advances seed by reference, so the four words differ and cannot all be zero, a
    // state next_u64 would never leave.
    for (auto& s : s_) s = splitmix(seed);
}

uint64_t Random::unpredictable_seed() {
    std::random_device rd;
    uint64_t t = uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    return (uint64_t(rd()) << 32 ^ rd()) ^ t;
}

uint64_t Random::next_u64() {
    uint64_t result = rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below.
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

double Random::real(double upper) { return double(next_u64() >> 11) * (1.0 / 9007199254740992.0) * upper; }
// An n of 1 or less gives 0 without advancing the state.
int Random::below(int n) { return n <= 1 ? 0 : int(next_u64() % uint64_t(n)); }
int Random::range(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }
double Random::range_real(double lo, double hi) { return lo + real(hi - lo); }

}  // namespace rt
