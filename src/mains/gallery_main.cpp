// tryline-gallery - every image of the game on contact sheets, for looking at.
//
//   tryline-gallery [OUTDIR [FILTER]]      (default build/gallery)
//
// With FILTER only the sheets whose name contains it are made (for example
// "spr_Flags", "bg_", "players", "kits"), which is quicker while drawing.
// Writes one PNG per sprite (all frames, origin marked in red, collision box
// in cyan), one sheet per team and kit for the players (seven players by 32
// poses), a kit overview, the clash table (what team 2 wears against each
// team 1), every background at full size, a small overview of the fields and
// a preview of the left goal put together as a match shows it, and the map
// with every team's pointer at its home.
// When the sound gallery is built in, the sounds are written as WAV files
// into OUTDIR/sounds.
//
//   tryline-gallery --fingerprint NAME X Y W H COLS ROWS
//
// prints the region's fingerprint (art/fingerprint.h) of the sprite or
// background NAME, which the page's tests hold against the page's own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "art/art.h"
#include "art/figure.h"
#include "art/fingerprint.h"
#include "art/kits.h"
#include "art/map.h"
#include "art/sound_gallery.h"
#include "art/text.h"
#include "mains/png_file.h"
#include "runtime/assets.h"

namespace {

namespace fs = std::filesystem;

const char* kAbbr[art::kTeamCount] = {"ARG", "AUS", "CAN", "ENG", "FIJ", "FRA", "IRL", "ITA", "JPN", "NZL", "SAM",
                                      "SCO", "SAF", "TON", "USA", "WAL", "ZIM", "WAR", "LIO", "BAR", "VAS"};

// An opaque sheet of 0xAARRGGBB pixels that images are laid onto.
struct Sheet {
    int w, h;
    std::vector<uint32_t> px;
    Sheet(int width, int height, uint32_t bg = 0xFF2B2F36) : w(width), h(height), px(size_t(w) * h, bg) {}

    void blend(int x, int y, uint32_t s) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint32_t a = s >> 24;
        if (a == 0) return;
        uint32_t& d = px[size_t(y) * w + x];
        auto ch = [a](uint32_t sv, uint32_t dv) { return (sv * a + dv * (255 - a) + 127) / 255; };
        d = 0xFF000000 | ch(s >> 16 & 255, d >> 16 & 255) << 16 | ch(s >> 8 & 255, d >> 8 & 255) << 8 |
            ch(s & 255, d & 255);
    }
    // A checkerboard shows what is transparent.
    void checker(int x0, int y0, int cw, int ch) {
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) {
                int X = x0 + x, Y = y0 + y;
                if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
                px[size_t(Y) * w + X] = ((x / 8 + y / 8) % 2) ? 0xFF5A6070 : 0xFF4A505E;
            }
    }
    void image(const rt::Image& img, int x0, int y0) {
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) blend(x0 + x, y0 + y, img.at(x, y));
    }
    void fill(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) blend(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, uint32_t c) {
        for (int x = x0; x <= x1; ++x) {
            blend(x, y0, c);
            blend(x, y1, c);
        }
        for (int y = y0; y <= y1; ++y) {
            blend(x0, y, c);
            blend(x1, y, c);
        }
    }
    void label(const std::string& text, int x, int y, int size = 14, uint32_t colour = 0xFFFFFFFF) {
        int tw = int(art::text_width(art::Face::Bebas, text, float(size))) + 4;
        art::Canvas c(std::max(1, tw), size + 6);
        art::RGBA col{(colour >> 16 & 255) / 255.0f, (colour >> 8 & 255) / 255.0f, (colour & 255) / 255.0f, 1};
        c.fill(art::text_path(art::Face::Bebas, text, float(size), 1, float(size) + 1), art::solid(col));
        rt::Image img;
        c.to_image(img);
        image(img, x, y);
    }
    bool save(const fs::path& path) const { return mains::write_png(path.string(), w, h, px); }
};

// Draws a sprite frame as the game would: origin at (x, y) in the sheet,
// scaled (a negative x scale mirrors) and turned counterclockwise by angle.
void draw_sprite(Sheet& s, const rt::SpriteDef& d, const rt::Image& img, float x, float y, float xs = 1, float ys = 1,
                 float angle = 0) {
    float a = angle * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
    float r = (std::fabs(xs) * d.w + std::fabs(ys) * d.h) * 1.5f;
    for (int py = int(y - r); py <= int(y + r); ++py)
        for (int px = int(x - r); px <= int(x + r); ++px) {
            // Undo the turn (screen counterclockwise), then the scale.
            float dx = px + 0.5f - x, dy = py + 0.5f - y;
            float ux = dx * ca - dy * sa, uy = dx * sa + dy * ca;
            float sx = ux / xs + d.ox, sy = uy / ys + d.oy;
            int ix = int(std::floor(sx)), iy = int(std::floor(sy));
            if (ix < 0 || iy < 0 || ix >= img.w || iy >= img.h) continue;
            s.blend(px, py, img.at(ix, iy));
        }
}

rt::Image paint(const rt::SpriteDef& d, int frame) {
    rt::Image img;
    img.resize(d.w, d.h);
    if (d.paint) d.paint(frame, img);
    return img;
}

bool is_player(const std::string& name) { return name.rfind("spr_Player", 0) == 0; }

int failures = 0;
void save(const Sheet& s, const fs::path& path) {
    if (!s.save(path)) {
        std::fprintf(stderr, "tryline-gallery: cannot write %s\n", path.string().c_str());
        ++failures;
    }
}

// All frames of one sprite in a grid.
void sprite_sheet(const rt::SpriteDef& d, const fs::path& dir) {
    const int pad = 10, label_h = 22;
    int cw = d.w + pad, ch = d.h + pad + 16;
    int cols = std::max(1, std::min(d.frames, std::max(1, 2400 / cw)));
    int rows = (d.frames + cols - 1) / cols;
    Sheet s(std::max(cols * cw + pad, 300), rows * ch + pad + label_h);
    s.label(d.name + "  (" + std::to_string(d.frames) + " frames, " + std::to_string(d.w) + "x" + std::to_string(d.h) +
                ")",
            pad, 2, 16);
    for (int f = 0; f < d.frames; ++f) {
        int x = pad + (f % cols) * cw, y = label_h + pad + (f / cols) * ch;
        s.checker(x, y, d.w, d.h);
        s.image(paint(d, f), x, y);
        s.frame(x + int(d.box.left), y + int(d.box.top), x + int(d.box.right) - 1, y + int(d.box.bottom) - 1,
                0x9000E5FF);
        int ox = x + int(d.ox), oy = y + int(d.oy);
        for (int k = -4; k <= 4; ++k) {
            s.blend(ox + k, oy, 0xFFFF2020);
            s.blend(ox, oy + k, 0xFFFF2020);
        }
        s.label(std::to_string(f), x, y + d.h + 1, 12, 0xFFB0B8C8);
    }
    save(s, dir / (d.name + ".png"));
}

// Seven players of a team, all 32 poses, in one kit.
void team_sheet(const rt::Assets& a, int team, bool away, const fs::path& dir) {
    const rt::SpriteDef* d0 = a.sprite_def(a.sprite("spr_Player0"));
    if (!d0) return;
    const int pad = 4, label_w = 60;
    Sheet s(label_w + 32 * (d0->w + pad), 7 * (d0->h + pad) + 26, 0xFF3E7A34);
    s.label(std::string(kAbbr[team]) + (away ? "  change kit" : "  home kit"), 8, 2, 18);
    for (int p = 0; p < 7; ++p) {
        std::string name = std::string(away ? "spr_PlayerAway" : "spr_Player") + std::to_string(team * 7 + p);
        const rt::SpriteDef* d = a.sprite_def(a.sprite(name));
        if (!d) continue;
        int y = 26 + p * (d->h + pad);
        s.label(std::to_string(team * 7 + p), 8, y + d->h / 2 - 8, 16);
        for (int f = 0; f < d->frames; ++f) s.image(paint(*d, f), label_w + f * (d->w + pad), y);
    }
    save(s, dir / ("players_" + std::to_string(team) + "_" + kAbbr[team] + (away ? "_change" : "_home") + ".png"));
}

// Every team in both kits, standing, side by side.
void kits_sheet(const rt::Assets& a, const fs::path& dir) {
    const int cw = 150, ch = 190;
    Sheet s(11 * cw, 4 * ch, 0xFF3E7A34);
    for (int t = 0; t < art::kTeamCount; ++t) {
        int col = t % 11, row = (t / 11) * 2;
        for (int k = 0; k < 2; ++k) {
            const rt::SpriteDef* d = a.sprite_def(
                a.sprite((k ? "spr_PlayerAway" : "spr_Player") + std::to_string(t * 7)));
            if (!d) continue;
            int x = col * cw, y = (row + k) * ch;
            s.image(paint(*d, 18), x - 5, y + 8);
            s.label(std::string(kAbbr[t]) + (k ? " change" : " home"), x + 10, y + ch - 24, 16);
        }
    }
    save(s, dir / "kits.png");
}

// Team 1 (rows) against team 2 (columns): each cell shows team 1's home kit
// beside what team 2 wears under the clash rule; an orange corner marks a
// cell where team 2 had to change.
void clash_sheet(const rt::Assets& a, const fs::path& dir) {
    const int cell = 84, head = 60;
    Sheet s(head + art::kTeamCount * cell, head + art::kTeamCount * cell, 0xFF3E7A34);
    for (int t = 0; t < art::kTeamCount; ++t) {
        s.label(kAbbr[t], head + t * cell + 28, 20, 16);
        s.label(kAbbr[t], 10, head + t * cell + 30, 16);
    }
    for (int t1 = 0; t1 < art::kTeamCount; ++t1)
        for (int t2 = 0; t2 < art::kTeamCount; ++t2) {
            int x = head + t2 * cell, y = head + t1 * cell;
            bool change = art::kits_clash(t1, t2);
            const rt::SpriteDef* p1 = a.sprite_def(a.sprite("spr_Player" + std::to_string(t1 * 7 + 1)));
            const rt::SpriteDef* p2 = a.sprite_def(
                a.sprite((change ? "spr_PlayerAway" : "spr_Player") + std::to_string(t2 * 7 + 2)));
            if (!p1 || !p2) continue;
            // Half size: the figures as they read from a distance.
            for (int k = 0; k < 2; ++k) {
                rt::Image img = paint(k ? *p2 : *p1, 1);
                for (int yy = 0; yy < img.h / 2; ++yy)
                    for (int xx = 0; xx < img.w / 2; ++xx)
                        s.blend(x + k * 34 - 12 + xx, y + yy, img.at(xx * 2, yy * 2));
            }
            if (change) s.fill(x + cell - 12, y + 2, x + cell - 4, y + 10, 0xFFFF7300);
            s.frame(x, y, x + cell - 1, y + cell - 1, 0x40FFFFFF);
        }
    save(s, dir / "kit_clashes.png");
}

void background_sheets(const rt::Assets& a, const fs::path& dir, const std::string& filter) {
    const int scale = 4;
    int fields = 0;
    for (int n = 4; n <= 25; ++n) fields += a.background("bg_" + std::to_string(n)) != rt::kNone;
    Sheet overview(6 * (300 + 8) + 8, ((fields + 5) / 6) * (350 + 30) + 8);
    int shown = 0;
    for (int n = 0; n <= 25; ++n) {
        const rt::BackgroundDef* d = a.background_def(a.background("bg_" + std::to_string(n)));
        if (!d || (!filter.empty() && d->name != filter && filter != "bg_")) continue;
        rt::Image img;
        img.resize(d->w, d->h);
        if (d->paint) d->paint(img);
        Sheet s(d->w, d->h);
        s.image(img, 0, 0);
        save(s, dir / (d->name + ".png"));
        if (n < 4) continue;
        int x = 8 + (shown % 6) * 308, y = 8 + (shown / 6) * 380;
        for (int yy = 0; yy < d->h / scale; ++yy)
            for (int xx = 0; xx < d->w / scale; ++xx) overview.blend(x + xx, y + yy, img.at(xx * scale, yy * scale));
        overview.label(d->name, x, y + d->h / scale + 4, 16);
        ++shown;
    }
    save(overview, dir / "fields_overview.png");
}

// The left goal as a match shows it: field tile, lines, posts and crossbar,
// flags, the 22, a few players and the ball, all placed as the game places
// them, to check that the pieces fit one another.
void scene_preview(const rt::Assets& a, const fs::path& dir) {
    const float vx = 0, vy = 320;
    Sheet s(1280, 720);
    const rt::BackgroundDef* bg = a.background_def(a.background("bg_14"));
    if (!bg) return;
    rt::Image tile;
    tile.resize(bg->w, bg->h);
    bg->paint(tile);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) s.px[size_t(y) * 1280 + x] = tile.at(int(x + vx) % tile.w, int(y + vy) % tile.h);
    struct Item {
        std::string sprite;
        int frame;
        float x, y, xs, ys, angle, depth;
    };
    std::vector<Item> items;
    const float adj = 100.0f * 1.25f / 12.0f, W = 3600, H = 1400;
    auto line = [&](float x, float y, float len, float ang) {
        items.push_back({"spr_Line", 0, x, y, len / 64.0f, 1, ang, 1e6f});
    };
    line(400, 700, 1204.16f, 85.236f);
    line(100, 700, 1204.16f, 85.236f);
    line(1100, 700, 1201.04f, 87.614f);
    line(1800, 100, W - 300, 0);
    line(1800, 1300, W - 100, 0);
    items.push_back({"spr_FieldLetters", 0, 1080, 1175, 1, 1, 0, 1e6f});
    items.push_back({"spr_FieldLetters", 0, 1116, 325, 1, 1, 0, 1e6f});
    items.push_back({"spr_GoalPost", 6, 400 - adj, H / 2 + 125, -1, 1, 0, -(H / 2 + 125)});
    items.push_back({"spr_GoalPost", 6, 400 + adj, H / 2 - 125, -1, 1, 0, -(H / 2 - 125)});
    items.push_back({"spr_Crossbar", 0, 400, H / 2 - 200, -1, 1, 0, -700});
    items.push_back({"spr_CornerFlag", 0, 350 - adj, 1300, -1, 1, 0, -1300});
    items.push_back({"spr_CornerFlag", 0, 50, 1300, -1, 1, 0, -1300});
    const char* players[] = {"spr_Player63", "spr_Player64", "spr_PlayerAway21", "spr_PlayerAway22", "spr_Player65"};
    const float px[] = {620, 520, 760, 880, 300}, py[] = {560, 900, 720, 980, 640};
    const int pf[] = {19, 1, 3, 0, 31};
    const float pxs[] = {1, 1, -1, -1, 1};
    for (int i = 0; i < 5; ++i) {
        items.push_back({"spr_Shadow", 0, px[i], py[i] - 2, 1, 1, 0, -py[i] + 0.5f});
        items.push_back({players[i], pf[i], px[i], py[i], pxs[i], 1, 0, -py[i]});
    }
    items.push_back({"spr_Ball", 0, 430, 690, 1, 1, 0, 1});
    items.push_back({"spr_RugbyBall", 0, 430, 690 - 10 - 240, 1, 1, 35, -690});
    items.push_back({"spr_Target", 0, 1100, 800, 1, 1, 0, 1});
    std::stable_sort(items.begin(), items.end(), [](const Item& p, const Item& q) { return p.depth > q.depth; });
    for (const Item& it : items) {
        const rt::SpriteDef* d = a.sprite_def(a.sprite(it.sprite));
        if (!d) continue;
        draw_sprite(s, *d, paint(*d, it.frame), it.x - vx, it.y - vy, it.xs, it.ys, it.angle);
    }
    // The overlay along the top: score box, clock, tackles.
    const float cx = 640, ty = 50;
    s.fill(int(cx - 170), int(ty - 32), int(cx + 182), int(ty + 32), 0x4D000000);
    s.label("NZL 5 - 3 ENG", int(cx - 95), int(ty - 14), 26);
    for (auto [name, frame, x, y] :
         {std::tuple{"spr_Clock", 14, cx + 182, ty}, std::tuple{"spr_TackleCount", 3, cx - 20, ty + 32}}) {
        const rt::SpriteDef* d = a.sprite_def(a.sprite(name));
        if (d) draw_sprite(s, *d, paint(*d, frame), x, y);
    }
    const rt::SpriteDef* meter = a.sprite_def(a.sprite("spr_Meter"));
    if (meter) draw_sprite(s, *meter, paint(*meter, 18), 620 - vx, 560 - 128 - vy);
    save(s, dir / "scene_preview.png");
}

// The map with every team's pointer at its home spot.
void map_sheet(const rt::Assets& a, const fs::path& dir) {
    const rt::SpriteDef* map = a.sprite_def(a.sprite("spr_Map"));
    const rt::SpriteDef* pin = a.sprite_def(a.sprite("spr_Pointer"));
    if (!map || !pin) return;
    const int scale = 2;
    Sheet s(map->w * scale + 40, map->h * scale + 40);
    rt::Image m = paint(*map, 0), p = paint(*pin, 0);
    for (int y = 0; y < map->h * scale; ++y)
        for (int x = 0; x < map->w * scale; ++x) s.blend(20 + x, 20 + y, m.at(x / scale, y / scale));
    for (int t = 0; t < art::kTeamCount; ++t) {
        art::MapPoint h = art::map_home(t);
        float x = 20 + h.x * scale, y = 20 + h.y * scale;
        draw_sprite(s, *pin, p, x, y, 0.6f, 0.6f);
        s.label(kAbbr[t], int(x) + 6, int(y) - 12, 12);
    }
    save(s, dir / "map_homes.png");
}

}  // namespace

int fingerprint_main(int argc, char** argv) {
    int v[6] = {};
    if (argc != 9) {
        std::fprintf(stderr, "usage: tryline-gallery --fingerprint NAME X Y W H COLS ROWS\n");
        return 2;
    }
    for (int i = 0; i < 6; ++i) v[i] = std::atoi(argv[3 + i]);
    rt::Assets assets;
    art::register_all(assets);
    rt::Image img;
    if (!art::paint_named(assets, argv[2], img)) {
        std::fprintf(stderr, "tryline-gallery: no image named %s\n", argv[2]);
        return 1;
    }
    std::printf("%s\n", art::fingerprint(img, v[0], v[1], v[2], v[3], v[4], v[5]).c_str());
    return 0;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--fingerprint") return fingerprint_main(argc, argv);
    fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::path("build/gallery");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "tryline-gallery: cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    std::string filter = argc > 2 ? argv[2] : "";
    auto wanted = [&](const std::string& name) { return filter.empty() || name.find(filter) != std::string::npos; };
    rt::Assets assets;
    art::register_all(assets);

    for (int id = 0; id < assets.sprite_count(); ++id) {
        const rt::SpriteDef* d = assets.sprite_def(id);
        if (d && !is_player(d->name) && wanted(d->name)) sprite_sheet(*d, dir);
    }
    for (int t = 0; t < art::kTeamCount; ++t) {
        if (!wanted("players_" + std::to_string(t) + "_" + kAbbr[t])) continue;
        team_sheet(assets, t, false, dir);
        team_sheet(assets, t, true, dir);
    }
    if (wanted("kits")) kits_sheet(assets, dir);
    if (wanted("kit_clashes")) clash_sheet(assets, dir);
    if (wanted("scene_preview")) scene_preview(assets, dir);
    if (wanted("map_homes")) map_sheet(assets, dir);
    if (filter.empty() || filter.rfind("bg_", 0) == 0) background_sheets(assets, dir, filter);

    if (filter.empty() && !art::write_sound_gallery(assets, (dir / "sounds").string())) {
        std::fprintf(stderr, "tryline-gallery: some sounds could not be written\n");
        ++failures;
    }
    std::printf("gallery written to %s\n", dir.string().c_str());
    return failures ? 1 : 0;
}
