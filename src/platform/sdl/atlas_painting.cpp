/*
 * Packs the painted frames of a sprite into texture pages and can derive a mirrored copy of the
 * result. paint_atlas first cuts each frame to its visible box, then assigns places, and only then
 * allocates the pages, because their sizes are known once the last frame is placed. The cells link
 * these passes: one without a positive src.w holds nothing visible and is skipped, in mirroring
 * too. Pixels are 32-bit with alpha in the top byte.
 */
#include "platform/sdl/atlas_painting.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/texture_device.h"

namespace sdl {

namespace {
// Widest atlas page: wide enough for a player's frames in a few rows.
constexpr int kPageWidth = 2048;
}  // namespace

// Gives fully transparent pixels the average colour of their visible neighbours but leaves alpha
// at 0, so filtered sampling at an outline doesn't mix in black. Two neighbours with red 200 and
// 100 give 150.
void bleed_edges(std::vector<uint32_t>& px, int w, int h) {
    std::vector<uint32_t> src = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (src[size_t(y) * w + x] >> 24) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    uint32_t p = src[size_t(ny) * w + nx];
                    if (!(p >> 24)) continue;
                    r += (p >> 16) & 255;
                    g += (p >> 8) & 255;
                    b += p & 255;
                    ++n;
                }
            if (n) px[size_t(y) * w + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
}

PaintedAtlas paint_atlas(const rt::SpriteDef& def, int max_w, int max_h) {
    PaintedAtlas a;
    const int frames = std::max(1, def.frames);
    const int page_limit_w = std::min(max_w, kPageWidth);
    a.cells.resize(size_t(frames));

    // Each frame painted and cut to its visible box.
    struct Cut {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
    };
    std::vector<Cut> cuts(static_cast<size_t>(frames));
    rt::Image img;
    for (int f = 0; f < frames; ++f) {
        img.resize(def.w, def.h);
        if (def.paint) def.paint(f, img);
        // A painter that resized its image still fits its frame.
        int iw = std::min(img.w, def.w), ih = std::min(img.h, def.h);
        // A pixel buffer shorter than the image's stated size counts as an empty frame, which
        // keeps the scan from reading past its end.
        if (img.px.size() < size_t(img.w) * img.h) iw = ih = 0;
        // The box starts inside out, so x1 is still -1 if no visible pixel is found.
        int x0 = iw, y0 = ih, x1 = -1, y1 = -1;
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x)
                if (img.at(x, y) >> 24) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        AtlasCell& c = a.cells[size_t(f)];
        if (x1 < 0) continue;  // nothing to see in this frame
        Cut& cut = cuts[size_t(f)];
        // A cut too big for a page loses its right and bottom edges, so that it fits an empty page
        // with its gutters.
        cut.w = std::min(x1 - x0 + 1, page_limit_w - 2 * kGutter);
        cut.h = std::min(y1 - y0 + 1, max_h - 2 * kGutter);
        cut.px.resize(size_t(cut.w) * cut.h);
        for (int y = 0; y < cut.h; ++y)
            for (int x = 0; x < cut.w; ++x) cut.px[size_t(y) * cut.w + x] = img.at(x0 + x, y0 + y);
        c.dx = x0;
        c.dy = y0;
        c.src.w = cut.w;
        c.src.h = cut.h;
    }

    // Shelves, left to right and top to bottom; a new page when one is full.
    int page = 0, x = 0, y = 0, shelf = 0, used_w = 0;
    std::vector<std::pair<int, int>> sizes;  // per page: width, height used
    auto close_page = [&] { sizes.emplace_back(std::max(used_w, 1), std::max(y + shelf, 1)); };
    for (int f = 0; f < frames; ++f) {
        AtlasCell& c = a.cells[size_t(f)];
        if (c.src.w <= 0) continue;
        const int cw = c.src.w + 2 * kGutter, ch = c.src.h + 2 * kGutter;
        if (x + cw > page_limit_w) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Tested after the wrap, since a new row raises y; a frame taller than its current shelf
        // can also end the page without wrapping.
        if (y + ch > max_h) {
            close_page();
            ++page;
            x = y = shelf = used_w = 0;
        }
        c.page = page;
        c.src.x = x + kGutter;
        c.src.y = y + kGutter;
        x += cw;
        shelf = std::max(shelf, ch);
        used_w = std::max(used_w, x);
    }
    // Closes the last page, and gives a sprite with no visible frame one 1 by 1 page.
    close_page();

    a.pages.resize(sizes.size());
    for (size_t p = 0; p < sizes.size(); ++p) {
        a.pages[p].w = sizes[p].first;
        a.pages[p].h = sizes[p].second;
        a.pages[p].px.assign(size_t(a.pages[p].w) * a.pages[p].h, 0);
    }
    for (int f = 0; f < frames; ++f) {
        const AtlasCell& c = a.cells[size_t(f)];
        if (c.src.w <= 0) continue;
        PaintedPage& pg = a.pages[size_t(c.page)];
        const Cut& cut = cuts[size_t(f)];
        for (int yy = 0; yy < cut.h; ++yy)
            std::copy_n(&cut.px[size_t(yy) * cut.w], cut.w, &pg.px[size_t(c.src.y + yy) * pg.w + c.src.x]);
    }
    // Must follow the copying, so that colour spreads into the gutters.
    for (PaintedPage& pg : a.pages) bleed_edges(pg.px, pg.w, pg.h);
    return a;
}

PaintedAtlas mirrored_atlas(const PaintedAtlas& plain) {
    PaintedAtlas m = plain;
    for (PaintedPage& pg : m.pages)
        for (int y = 0; y < pg.h; ++y)
            std::reverse(pg.px.begin() + ptrdiff_t(y) * pg.w, pg.px.begin() + ptrdiff_t(y + 1) * pg.w);
    // On a page 100 wide, a cell at 10 with width 30 moves to 60; dx and dy keep their unmirrored
    // values.
    for (AtlasCell& c : m.cells)
        if (c.src.w > 0) c.src.x = m.pages[size_t(c.page)].w - c.src.x - c.src.w;
    return m;
}

}  // namespace sdl
