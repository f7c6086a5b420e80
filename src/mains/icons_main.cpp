// tryline-icons - the page's home-screen icons, painted by the game's art.
//
//   tryline-icons OUTDIR
//
// Writes icon-N.png for each size the manifest names and
// icon-maskable-512.png. The page's build runs it (under node, built with
// emcc) so the icons always come from the art in the same commit.
#include <cstdio>
#include <string>
#include <vector>

#include "art/app_icon.h"
#include "mains/png_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tryline-icons OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Icon {
        int size;
        bool maskable;
    };
    const Icon icons[] = {{72, false},  {96, false},  {128, false}, {192, false},
                          {256, false}, {512, false}, {512, true}};
    for (const Icon& i : icons) {
        rt::Image img;
        art::paint_app_icon(img, i.size, i.maskable);
        const std::string path = dir + "/icon-" + (i.maskable ? "maskable-" : "") + std::to_string(i.size) + ".png";
        if (!mains::write_png(path, img.w, img.h, img.px)) {
            std::fprintf(stderr, "tryline-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
