#include "art/player_look.h"

#include "art/raster.h"

namespace art {

namespace {

constexpr rt::Color kSkin[8] = {0xF2D0B0, 0xE8B995, 0xD9A27C, 0xC68A62, 0xA86F4C, 0x8D5A3B, 0x6E4429, 0x4F301D};
constexpr rt::Color kHair[7] = {0x1B1410, 0x2E1C12, 0x4A2E1A, 0x6A4426, 0x8C6239, 0xC9A25E, 0x9E4A1E};
constexpr rt::Color kBoots[8] = {0x161616, 0x161616, 0x161616, 0x161616, 0x161616, 0xF0F0F0, 0xFF6A13, 0x1E88E5};

// Weights over the eight skin tones, by region.
constexpr int kTones[5][8] = {
    {5, 6, 5, 3, 2, 2, 1, 1},  // Europe and the Americas
    {1, 1, 2, 3, 5, 6, 5, 3},  // Pacific islands
    {3, 6, 6, 3, 1, 0, 0, 0},  // Japan
    {3, 3, 3, 3, 3, 3, 3, 3},  // Southern Africa, New Zealand, Australia, mixed squads
    {2, 3, 3, 3, 3, 3, 2, 2},  // invitation sides drawn from everywhere
};

int region_of(int team) {
    switch (team) {
        case 4:
        case 10:
        case 13:
        case 17: return 1;
        case 8: return 2;
        case 1:
        case 9:
        case 12:
        case 16: return 3;
        case 18:
        case 19:
        case 20: return 4;
        default: return 0;
    }
}

int pick(const int* weights, int n, uint32_t h) {
    int total = 0;
    for (int i = 0; i < n; ++i) total += weights[i];
    int r = int(h % uint32_t(total));
    for (int i = 0; i < n; ++i) {
        if (r < weights[i]) return i;
        r -= weights[i];
    }
    return n - 1;
}

}  // namespace

Look player_look(int player_id) {
    uint32_t id = uint32_t(player_id < 0 ? 0 : player_id);
    auto h = [id](uint32_t salt) { return hash32(id * 2654435761U + salt * 0x9E3779B9U + 17U); };
    Look look;
    int tone = pick(kTones[region_of(player_id / 7)], 8, h(1));
    look.skin = kSkin[tone];
    // Fair hair is rare on darker skin; red hair rarer still.
    int hair_weights[7] = {5, 5, 4, 3, 2, tone <= 2 ? 2 : 0, tone <= 1 ? 1 : 0};
    look.hair = kHair[pick(hair_weights, 7, h(2))];
    int style_weights[5] = {6, 3, tone >= 4 ? 4 : 1, 1, 2};
    look.hair_style = Hair(pick(style_weights, 5, h(3)));
    look.beard = h(4) % 100 < 28;
    look.headgear = h(5) % 100 < 14;
    look.boots = kBoots[h(6) % 8];
    return look;
}

}  // namespace art
