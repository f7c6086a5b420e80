#include "platform/sdl/quad.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/blend.h"

namespace sdl {

namespace {

// Where along a row a pixel centre x + 0.5 has a + b * (x + 0.5) in [0, 1):
// the two crossings are straight lines down the rows, lo + y * slope and
// hi + y * slope, worked out once.
struct Edges {
    bool flat = false;      // b is 0: the whole row, or none of it
    double a0 = 0, a1 = 0;  // a = a0 + a1 * yc, for a flat one
    double lo = 0, hi = 0, slope = 0;
    Edges(double base, double per_x, double per_y) {
        flat = per_x == 0;
        a0 = base;
        a1 = per_y;
        if (flat) return;
        lo = -base / per_x;
        hi = (1 - base) / per_x;
        slope = -per_y / per_x;
    }
    // Narrows [first, last] to this row's pixels, a pixel to spare each side:
    // the loop tests each pixel again.
    void narrow(double yc, int& first, int& last) const {
        if (flat) {
            const double a = a0 + a1 * yc;
            if (a < 0 || a >= 1) last = first - 1;
            return;
        }
        double x0 = lo + slope * yc - 0.5, x1 = hi + slope * yc - 0.5;
        if (x0 > x1) std::swap(x0, x1);
        // Kept within the row before becoming whole numbers: a quad near
        // flat has its crossings far off.
        if (x0 > first) first = x0 >= last + 1 ? last + 1 : int(x0);
        if (x1 + 1 < last) last = x1 + 1 <= first - 1 ? first - 1 : int(x1) + 1;
    }
};

// SDL's blend: the source tinted, premultiplied by its alpha, then laid
// over the destination, each quotient rounded down. Red and blue share a
// word, as do alpha and green.
inline uint32_t blend(uint32_t texel, uint32_t d, const SDL_Color& mod, bool plain, bool keeps_alpha) {
    uint32_t a = texel >> 24;
    if (!plain) {
        const uint32_t r = ((texel >> 16) & 255) * mod.r / 255, g = ((texel >> 8) & 255) * mod.g / 255,
                       b = (texel & 255) * mod.b / 255;
        a = a * mod.a / 255;
        texel = a << 24 | r << 16 | g << 8 | b;
    }
    if (a == 0) return d;
    if (a == 255) return keeps_alpha ? texel : texel & 0x00FFFFFFu;
    const uint32_t inv = 255 - a;
    const uint32_t rb = div255_pair((texel & 0x00FF00FFu) * a) + div255_pair((d & 0x00FF00FFu) * inv);
    const uint32_t ag = div255_pair((((texel >> 8) & 0x00FF00FFu) | 0x00FF0000u) * a) +
                        div255_pair(((d >> 8) & 0x00FF00FFu) * inv);
    const uint32_t out = rb | (ag & 0xFFu) << 8;
    return keeps_alpha ? out | (ag >> 16) << 24 : out;
}

}  // namespace

bool blit_quad(SDL_Surface* surface, const SDL_Rect& clip, const Texels& src, const Quad& q, SDL_Color mod) {
    if (!surface || !src.px) return false;
    const Uint32 format = surface->format->format;
    if (!argb_layout(format)) return false;
    const bool keeps_alpha = format == SDL_PIXELFORMAT_ARGB8888;
    const double det = double(q.across.x) * q.down.y - double(q.across.y) * q.down.x;
    if (std::fabs(det) < 1e-9 || src.rect.w <= 0 || src.rect.h <= 0 || mod.a == 0) return true;
    SDL_Rect area;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&clip, &whole, &area)) return true;
    const double xs[4] = {q.corner.x, q.corner.x + q.across.x, q.corner.x + q.down.x,
                          q.corner.x + q.across.x + q.down.x};
    const double ys[4] = {q.corner.y, q.corner.y + q.across.y, q.corner.y + q.down.y,
                          q.corner.y + q.across.y + q.down.y};
    const int top = std::max(area.y, int(std::floor(*std::min_element(ys, ys + 4))));
    const int bottom = std::min(area.y + area.h - 1, int(std::ceil(*std::max_element(ys, ys + 4))));
    const int left = std::max(area.x, int(std::floor(*std::min_element(xs, xs + 4))));
    const int right = std::min(area.x + area.w - 1, int(std::ceil(*std::max_element(xs, xs + 4))));
    if (top > bottom || left > right) return true;
    // Where a pixel centre falls in the quad, (s, t) in [0, 1) each way.
    const double ds_dx = q.down.y / det, dt_dx = -q.across.y / det;
    const double ds_dy = -q.down.x / det, dt_dy = q.across.x / det;
    const double s00 = -(q.corner.x * ds_dx + q.corner.y * ds_dy), t00 = -(q.corner.x * dt_dx + q.corner.y * dt_dy);
    const Edges s_edges(s00, ds_dx, ds_dy), t_edges(t00, dt_dx, dt_dy);
    const int tw = src.rect.w, th = src.rect.h;
    // The texel steps by a fixed amount along a row: 32.32 fixed point, so a
    // pixel costs no rounding.
    constexpr double kOne = 4294967296.0;
    constexpr int kAhead = 8;
    // A quad thinner than a billionth of a texel a pixel covers nothing.
    if (std::fabs(ds_dx * tw) >= 0x1p30 || std::fabs(dt_dx * th) >= 0x1p30) return true;
    const int64_t du = int64_t(ds_dx * tw * kOne), dv = int64_t(dt_dx * th * kOne);
    const uint64_t u_end = uint64_t(tw) << 32, v_end = uint64_t(th) << 32;
    const uint8_t* texels = reinterpret_cast<const uint8_t*>(src.px) + ptrdiff_t(src.rect.y) * src.pitch;
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    for (int y = top; y <= bottom; ++y) {
        const double yc = y + 0.5;
        int first = left, last = right;
        s_edges.narrow(yc, first, last);
        t_edges.narrow(yc, first, last);
        if (first > last) continue;
        const double xc = first + 0.5;
        int64_t u = int64_t((s00 + yc * ds_dy + xc * ds_dx) * tw * kOne);
        int64_t v = int64_t((t00 + yc * dt_dy + xc * dt_dx) * th * kOne);
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                    ptrdiff_t(y) * surface->pitch);
        // Rows a picture's width apart are each a miss: ask for one well
        // ahead, where a steep quad's span will be by then.
        if (y + kAhead <= bottom)
            __builtin_prefetch(reinterpret_cast<uint8_t*>(row + first) + ptrdiff_t(kAhead) * surface->pitch, 1);
        for (int x = first; x <= last; ++x, u += du, v += dv) {
            // Outside the quad, either way, is past the end as unsigned.
            if (uint64_t(u) >= u_end || uint64_t(v) >= v_end) continue;
            const uint32_t texel = reinterpret_cast<const uint32_t*>(texels + ptrdiff_t(v >> 32) *
                                                                                  src.pitch)[src.rect.x + int(u >> 32)];
            row[x] = blend(texel, row[x], mod, plain, keeps_alpha);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

}  // namespace sdl
