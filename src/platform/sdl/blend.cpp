/*
 * Blends one translucent colour over a rectangle directly in a surface's memory. blend_fill() cuts
 * the rectangle to the clip and the surface, works out the colour's share once, and adds it to
 * what remains of each pixel. With SSE2 it takes four pixels at a time and leaves the rest of the
 * row to blend_pixel(); both must round alike, or the row's end would show.
 */
#include "platform/sdl/blend.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {

namespace {

// One pixel: red and blue in one word, alpha and green in another.
inline uint32_t blend_pixel(uint32_t d, uint32_t inva, uint32_t pre_rb, uint32_t pre_ag) {
    // At alpha 128 a channel of 200 under 255 gives 200 * 127 / 255 = 99, plus 128, so 227. The
    // shares are at most 255 - a and a, so no sum passes 255 into its neighbour.
    const uint32_t rb = div255_pair((d & 0x00FF00FFu) * inva) + pre_rb;
    const uint32_t ag = div255_pair(((d >> 8) & 0x00FF00FFu) * inva) + pre_ag;
    return rb | ag << 8;
}

}  // namespace

bool blend_fill(SDL_Surface* surface, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color c) {
    if (!surface) return false;
    SDL_Rect area;
    // Where the surface has no alpha, SDL leaves that byte 0.
    const Uint32 format = surface->format->format;
    if (!argb_layout(format)) return false;
    // Nothing to draw counts as done; false means the surface could not be blended here.
    if (!SDL_IntersectRect(&rect, &clip, &area)) return true;
    const uint32_t keep_alpha = format == SDL_PIXELFORMAT_ARGB8888 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&area, &whole, &area)) return true;
    const uint32_t a = c.a, inva = 255 - a;
    auto pre = [a](uint32_t v) { return (v * a) / 255; };
    const uint32_t pre_rb = pre(c.r) << 16 | pre(c.b), pre_ag = pre(255) << 16 | pre(c.g);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in a 16-bit lane: the same sums.
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), inv = _mm_set1_epi16(short(inva));
    // Lanes are listed from the highest down, so blue ends up lowest, as in the pixel's bytes.
    const __m128i add = _mm_set_epi16(short(pre(255)), short(pre(c.r)), short(pre(c.g)), short(pre(c.b)),
                                      short(pre(255)), short(pre(c.r)), short(pre(c.g)), short(pre(c.b)));
    const __m128i mask = _mm_set1_epi32(int(keep_alpha));
    auto half = [&](__m128i v) {
        v = _mm_mullo_epi16(v, inv);
        // The largest product, 65025, grows to 65025 + 1 + 254 = 65280, which still fits 16 bits.
        v = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
        return _mm_add_epi16(v, add);
    };
#endif
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    ptrdiff_t(y) * surface->pitch) +
                        area.x;
        int x = 0;
#if defined(__SSE2__)
        // A row 10 wide takes two rounds and leaves 2 pixels to the loop below.
        for (; x + 4 <= area.w; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero)), half(_mm_unpackhi_epi8(d, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(out, mask));
        }
#endif
        for (; x < area.w; ++x) row[x] = blend_pixel(row[x], inva, pre_rb, pre_ag) & keep_alpha;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace sdl
