// The game's two faces. Bebas Neue (fonts-bebas-neue, SIL Open Font
// License) sets every caption; Cabin Sketch Bold (fonts-cabinsketch, SIL Open
// Font License), hand-drawn and rough, sets the headlines. Both cover the
// accented letters and the inverted marks of the five interface languages;
// each names the other as its fallback so that a glyph one lacks is taken
// from the other face rather than left blank.
#include "art/art.h"
#include "art/text.h"

namespace art {

void register_fonts(rt::Assets& assets) {
    rt::FontDef bebas;
    bebas.name = "fnt_Bebas";
    bebas.files = {face_file(Face::Bebas), "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf"};
    bebas.pixel_height = 44;
    rt::FontDef noisy;
    noisy.name = "fnt_Noisy";
    noisy.files = {face_file(Face::Sketch), "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Regular.ttf"};
    noisy.pixel_height = 60;
    int b = assets.add_font(bebas);
    int n = assets.add_font(noisy);
    bebas.fallback = n;
    noisy.fallback = b;
    assets.add_font(bebas);  // same name: replaces the entry, now with its fallback
    assets.add_font(noisy);
}

}  // namespace art
