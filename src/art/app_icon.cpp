// The home-screen icon: a tilted ball over a mown pitch, "7s" in the
// captions' face. Drawn at any size from one layout of 512 units, so every
// size is a sharp painting, not a scaled picture.
#include "art/app_icon.h"

#include "art/figure.h"
#include "art/raster.h"
#include "art/text.h"

namespace art {

void paint_app_icon(rt::Image& out, int size, bool maskable) {
    Canvas c(size, size);
    const float u = float(size) / 512;
    // A maskable icon is cut to any shape by the launcher: it bleeds to the
    // edges and keeps what matters inside the middle four fifths.
    const float r = maskable ? 0 : 96 * u;
    const Path tile = r > 0 ? rounded_rect(0, 0, float(size), float(size), r) : rect(0, 0, float(size), float(size));
    c.fill(tile, linear({0, 0}, rgba(0x2E7A3A), {0, float(size)}, rgba(0x0D2912)));
    // Mown stripes: the tile's own shape, lightened a band at a time.
    for (int i = 0; i < 8; i += 2) {
        c.clip(i * 64 * u, 0, (i + 1) * 64 * u, float(size));
        c.fill(tile, 0xFFFFFF, 0.06f);
        c.unclip();
    }
    const float k = maskable ? 0.8f : 1.0f;  // the safe middle of a maskable icon
    auto at = [&](float x, float y) { return Vec2{256 * u + (x - 256) * u * k, 256 * u + (y - 256) * u * k}; };
    draw_rugby_ball(c, at(256, 170), 28, 10.5f * u * k, 0.1f);
    const float cap = 150 * u * k;
    const Vec2 base = at(256, 440);
    Path word = text_path(Face::Bebas, "7s", cap, base.x, base.y, 0.5f);
    Path thick = word;
    thick.add(stroke_path(word, 22 * u * k));
    c.fill(thick, 0x141418);
    c.fill(word, linear({0, base.y - cap}, rgba(0xFFF06A), {0, base.y}, rgba(0xFF6A00)));
    c.to_image(out);
}

}  // namespace art
