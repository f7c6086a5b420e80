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

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

#include "art/app_icon.h"

namespace {

bool write_png(const std::string& path, const rt::Image& img) {
    std::vector<unsigned char> rgba(img.px.size() * 4);
    for (size_t i = 0; i < img.px.size(); ++i) {
        const uint32_t p = img.px[i];
        rgba[i * 4] = p >> 16 & 255;
        rgba[i * 4 + 1] = p >> 8 & 255;
        rgba[i * 4 + 2] = p & 255;
        rgba[i * 4 + 3] = p >> 24 & 255;
    }
    return stbi_write_png(path.c_str(), img.w, img.h, 4, rgba.data(), img.w * 4) != 0;
}

}  // namespace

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
        if (!write_png(path, img)) {
            std::fprintf(stderr, "tryline-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
