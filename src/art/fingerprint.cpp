/*
 * Paints a registered image by name and boils a region of an image down to a grid of brightness
 * numbers. paint_named fills an rt::Image and fingerprint reads one pixel by pixel, so a caller
 * can chain the two; neither keeps state between calls.
 */
#include "art/fingerprint.h"

#include <algorithm>

namespace art {

bool paint_named(const rt::Assets& assets, const std::string& name, rt::Image& out) {
    // Sprites are tried first, so a sprite hides a background of the same name.
    if (const rt::SpriteDef* d = assets.sprite_def(assets.sprite(name))) {
        out.resize(d->w, d->h);
        if (d->paint) d->paint(0, out);
        return true;
    }
    if (const rt::BackgroundDef* d = assets.background_def(assets.background(name))) {
        out.resize(d->w, d->h);
        if (d->paint) d->paint(out);
        return true;
    }
    return false;
}

std::string fingerprint(const rt::Image& img, int x, int y, int w, int h, int cols, int rows) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(img.w, x + w), y1 = std::min(img.h, y + h);
    if (x1 <= x0 || y1 <= y0 || cols <= 0 || rows <= 0) return "[]";
    std::string out = "[";
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Neighbouring cells share their computed edge, so rounding leaves no gap: 10 pixels
            // in 3 columns split at 0, 3, 6, 10. With more columns than pixels, some cells are
            // empty and print 0.
            const int cx0 = x0 + (x1 - x0) * c / cols, cx1 = x0 + (x1 - x0) * (c + 1) / cols;
            const int cy0 = y0 + (y1 - y0) * r / rows, cy1 = y0 + (y1 - y0) * (r + 1) / rows;
            double sum = 0;
            int n = 0;
            for (int py = cy0; py < cy1; ++py)
                for (int px = cx0; px < cx1; ++px) {
                    const uint32_t p = img.at(px, py);
                    const double a = (p >> 24 & 255) / 255.0;
                    const double luma = 0.299 * (p >> 16 & 255) + 0.587 * (p >> 8 & 255) + 0.114 * (p & 255);
                    sum += luma * a;
                    ++n;
                }
            out += (out.size() > 1 ? "," : "") + std::to_string(n ? int(sum / n + 0.5) : 0);
        }
    return out + "]";
}

}  // namespace art
