/*
 * Measures and draws text from font files through a glyph atlas. The string is decoded into cps_,
 * and resolve() picks a face and glyph for each code point; when drawing, raster() makes or finds
 * the bitmap, pack() places it in a page, and quads gathered per page and pass go to
 * SDL_RenderGeometry. decode() must run before layout_lines(), which reads cps_ and fills
 * line_widths_. These scratch vectors are shared between calls, so one instance can't serve two
 * calls at once.
 */
#include "platform/sdl/font_cache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "art/text.h"
#include "platform/sdl/utf8.h"

// Kept private to this file, so no other library's copy can clash with ours.
// The packer comes first: the rasteriser then uses it instead of its own stub.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace sdl {

namespace {

constexpr int kPageSize = 1024;
// Tested only at the start of draw(), so a single text may go past it; clearing midway would leave
// its meshes with stale page indices.
constexpr size_t kMaxPages = 8;    // past this the glyph cache starts over
constexpr int kStepsPerUnit = 20;  // raster sizes come in steps of 5 %
// Has to be finite: two infinities in distance_1d would subtract to NaN, and the boundary test
// there would then fail for good.
constexpr float kFar = 1e20f;

// Glyphs are rastered at the size they appear on the output (to the nearest
// step), so upright text is a plain copy: sharp, and fast on the software
// renderer, which would otherwise stretch every letter through a temporary.
int pick_bucket(float out_scale) {
    // Limits the bucket to 5..120, that is scales 0.25 to 6. An output scale of 1.33 gives 26.6,
    // so bucket 27 and a raster scale of 1.35.
    return std::clamp(int(std::lround(out_scale * kStepsPerUnit)), kStepsPerUnit / 4, 6 * kStepsPerUnit);
}
float bucket_scale(int bucket) { return float(bucket) / kStepsPerUnit; }

// One row or column of the exact squared distance transform (Felzenszwalb-Huttenlocher).
void distance_1d(const float* f, int n, float* d, int* v, float* z) {
    // Builds the lower envelope of the parabolas rooted at each sample: v holds the roots, and
    // z[k]..z[k+1] is the span where root v[k] is lowest. z therefore needs n + 1 entries.
    const float inf = std::numeric_limits<float>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        float s;
        for (;;) {
            int p = v[k];
            // Where the parabolas of q and p cross. With f equal at p = 0 and q = 2 this is 4 / 4
            // = 1, the midpoint.
            s = ((f[q] + float(q) * q) - (f[p] + float(p) * p)) / float(2 * q - 2 * p);
            // A crossing at or left of the current span's start means that parabola is hidden, so
            // it is dropped. z[0] is minus infinity, which stops k from falling below 0 while f is
            // finite.
            if (s > z[k]) break;
            --k;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    // The second pass walks the finished envelope from the left; q only grows, so k never has to
    // step back.
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < float(q)) ++k;
        float dq = float(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

}  // namespace

struct FontCache::Face {
    // Stays false in a stored Face whose files all failed, which tells callers to go on to the
    // fallback font.
    bool ok = false;
    // info points into these bytes, so they must stay unchanged for as long as it is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

struct FontCache::Page {
    SDL_Texture* texture = nullptr;
    // The packer context holds pointers into itself and into nodes, so a Page must not be moved or
    // its nodes resized once set up; pages_ keeps it behind a unique_ptr.
    stbrp_context ctx{};
    std::vector<stbrp_node> nodes;
};

FontCache::FontCache(SDL_Renderer* renderer, const rt::Assets& assets, std::string data_dir)
    : renderer_(renderer), assets_(assets), data_dir_(std::move(data_dir)) {}

// Must run while the SDL renderer still exists, since the textures belong to it.
FontCache::~FontCache() { clear(); }

// Four bytes per ARGB texel, so one page counts as 4,194,304 bytes.
size_t FontCache::bytes() const { return pages_.size() * size_t(kPageSize) * kPageSize * 4; }

void FontCache::clear() {
    for (auto& p : pages_)
        if (p->texture) SDL_DestroyTexture(p->texture);
    pages_.clear();
    // Rasters and meshes refer to pages by index, so they have to go together with them. resolved_
    // names only faces and glyphs and stays valid.
    rasters_.clear();
    meshes_.clear();
}

uint32_t FontCache::base_letter(uint32_t cp) {
    // Latin-1 letters from U+00C0, in code order; '*' marks the signs that aren't letters.
    static const char kLatin1[] =
        "AAAAAAACEEEEIIII"
        "DNOOOOO*OUUUUYTs"
        "aaaaaaaceeeeiiii"
        "dnooooo*ouuuuyty";
    if (cp >= 0xC0 && cp <= 0xFF) {
        // For é, U+00E9, the index is 41, the tenth entry of the third row: 'e'. The
        // multiplication sign U+00D7 lands on '*' and gives 0.
        char c = kLatin1[cp - 0xC0];
        return c == '*' ? 0 : uint32_t(uint8_t(c));
    }
    switch (cp) {
        case 0xA0: return ' ';
        case 0xA1: return '!';
        case 0xBF: return '?';
        case 0x152: return 'O';
        case 0x153: return 'o';
        case 0x149: return 'n';  // the Afrikaans article
        case 0x2018:
        case 0x2019:
        case 0x2BC: return '\'';
        case 0x201C:
        case 0x201D: return '"';
        case 0x2013:
        case 0x2014: return '-';
        case 0x2026: return '.';
        default: return 0;
    }
}

FontCache::Face* FontCache::face(rt::FontId id) {
    const rt::FontDef* def = assets_.font_def(id);
    if (!def) return nullptr;
    // Growing the vector moves only the unique_ptrs, so Face pointers handed out earlier stay
    // valid.
    if (int(faces_.size()) <= id) faces_.resize(size_t(id) + 1);
    if (faces_[id]) return faces_[id].get();
    auto f = std::make_unique<Face>();
    namespace fs = std::filesystem;
    std::string refused;
    for (const std::string& file : def->files) {
        fs::path p(file);
        std::error_code ec;
        // A relative path is tried against the working directory first, and under data_dir_ only
        // if nothing is there.
        if (p.is_relative() && !fs::exists(p, ec) && !data_dir_.empty()) p = fs::path(data_dir_) / p;
        std::string why;
        if (!art::read_font_file(p.string(), f->data, &why)) {
            // A file that can't be opened is passed over quietly, as the list may name
            // alternatives; other reasons are kept for the log line below.
            if (why != "cannot be opened") refused += "; " + p.string() + " " + why;
            continue;
        }
        int offset = stbtt_GetFontOffsetForIndex(f->data.data(), 0);
        if (offset >= 0 && stbtt_InitFont(&f->info, f->data.data(), offset)) {
            f->ok = true;
            break;
        }
        f->data.clear();
    }
    if (!f->ok && log) log("font " + def->name + ": none of its files could be read" + refused);
    // Stored even after a failure, so the files are not read again and the message is logged once
    // per font.
    faces_[id] = std::move(f);
    return faces_[id].get();
}

FontCache::LineMetrics FontCache::metrics(rt::FontId id) {
    LineMetrics m;
    const rt::FontDef* def = assets_.font_def(id);
    if (!def) return m;
    m.line_height = m.advance = m.ascent = def->pixel_height;
    int f = id;
    // The depth limit ends a fallback loop that doesn't lead back to id; the test at the bottom
    // catches one that does.
    for (int depth = 0; depth < 8 && f != rt::kNone; ++depth) {
        Face* fc = face(f);
        if (fc && fc->ok) {
            float scale = stbtt_ScaleForPixelHeight(&fc->info, def->pixel_height);
            int asc, desc, gap;
            stbtt_GetFontVMetrics(&fc->info, &asc, &desc, &gap);
            m.ascent = float(asc) * scale;
            // desc is negative below the baseline, so subtracting it adds. With asc 1600, desc
            // -400, gap 200 and a pixel height of 20, the scale is 0.01, line_height 20 and
            // advance 22.
            m.line_height = float(asc - desc) * scale;
            m.advance = float(asc - desc + gap) * scale;
            m.ok = true;
            return m;
        }
        const rt::FontDef* fd = assets_.font_def(f);
        f = fd ? fd->fallback : rt::kNone;
        if (f == id) break;
    }
    return m;
}

FontCache::Resolved FontCache::find(rt::FontId id, uint32_t cp) {
    Resolved r;
    const rt::FontDef* def = assets_.font_def(id);
    if (!def) return r;
    int f = id;
    for (int depth = 0; depth < 8 && f != rt::kNone; ++depth) {
        Face* fc = face(f);
        if (fc && fc->ok) {
            int g = stbtt_FindGlyphIndex(&fc->info, int(cp));
            // Glyph 0 is the font's "missing" glyph, so the search moves on to the fallback.
            if (g) {
                r.face = f;
                r.glyph = g;
                // Scaled to the requested font's pixel height, not the fallback's own, so borrowed
                // letters match the text around them.
                r.scale = stbtt_ScaleForPixelHeight(&fc->info, def->pixel_height);
                int adv, lsb;
                stbtt_GetGlyphHMetrics(&fc->info, g, &adv, &lsb);
                r.advance = float(adv) * r.scale;
                return r;
            }
        }
        const rt::FontDef* fd = assets_.font_def(f);
        f = fd ? fd->fallback : rt::kNone;
        if (f == id) break;
    }
    return r;
}

const FontCache::Resolved& FontCache::resolve(rt::FontId id, uint32_t cp) {
    // Font id in the upper 32 bits, code point in the lower 32.
    uint64_t key = (uint64_t(uint32_t(id)) << 32) | cp;
    auto it = resolved_.find(key);
    if (it != resolved_.end()) return it->second;
    Resolved r = find(id, cp);
    // The base letter is looked for along the whole fallback chain before '?' is tried.
    if (r.face < 0)
        if (uint32_t b = base_letter(cp)) r = find(id, b);
    if (r.face < 0 && cp != ' ') r = find(id, '?');
    if (r.face < 0 && cp == ' ') {
        const rt::FontDef* def = assets_.font_def(id);
        // A space that no font supplies still needs a width: at a pixel height of 20 it advances
        // 6.
        r.advance = def ? def->pixel_height * 0.3f : 0;
    }
    // References to unordered_map elements survive rehashing. layout_lines() and draw() rely on
    // this when they keep a pointer to the previous glyph across further calls.
    return resolved_.emplace(key, r).first->second;
}

float FontCache::kern(const Resolved& a, const Resolved& b) {
    // Glyph numbers mean something only within one face, so a pair from two different fonts gets
    // no kerning.
    if (a.face < 0 || a.face != b.face) return 0;
    Face* fc = face(a.face);
    if (!fc || !fc->ok) return 0;
    return float(stbtt_GetGlyphKernAdvance(&fc->info, a.glyph, b.glyph)) * a.scale;
}

void FontCache::decode(std::string_view text) {
    cps_.clear();
    size_t i = 0;
    while (i < text.size()) {
        uint32_t cp = next_code_point(text, i);
        // Both line break signs become '\n' and other control characters are dropped: "A#B\r\n"
        // turns into A, '\n', B, '\n', which counts as three lines.
        if (cp == '#') cp = '\n';
        if (cp == '\r' || (cp < 0x20 && cp != '\n')) continue;
        cps_.push_back(cp);
    }
}

void FontCache::layout_lines(rt::FontId id) {
    line_widths_.clear();
    float w = 0;
    const Resolved* prev = nullptr;
    for (uint32_t cp : cps_) {
        if (cp == '\n') {
            line_widths_.push_back(w);
            w = 0;
            // The first letter of a line must not be kerned against the last one of the line
            // before.
            prev = nullptr;
            continue;
        }
        const Resolved& r = resolve(id, cp);
        if (prev) w += kern(*prev, r);
        w += r.advance;
        prev = &r;
    }
    // The last line has no '\n' to close it. Pushing it here also leaves at least one entry for
    // empty text, which width() needs to dereference max_element.
    line_widths_.push_back(w);
}

float FontCache::width(rt::FontId font, std::string_view text) {
    if (!assets_.font_def(font)) return 0;
    decode(text);
    layout_lines(font);
    return *std::max_element(line_widths_.begin(), line_widths_.end());
}

float FontCache::height(rt::FontId font, std::string_view text) {
    if (!assets_.font_def(font)) return 0;
    LineMetrics m = metrics(font);
    decode(text);
    int lines = 1 + int(std::count(cps_.begin(), cps_.end(), uint32_t('\n')));
    // The last line adds its height without the gap: two lines with advance 22 and line_height 20
    // make 42.
    return float(lines - 1) * m.advance + m.line_height;
}

bool FontCache::pack(int w, int h, Raster& out) {
    if (w > kPageSize || h > kPageSize) return false;
    stbrp_rect rect{};
    rect.w = w;
    rect.h = h;
    // Earlier pages are tried first, so small glyphs fill the room left in them before a new
    // texture is made.
    for (size_t p = 0; p < pages_.size(); ++p) {
        if (stbrp_pack_rects(&pages_[p]->ctx, &rect, 1) && rect.was_packed) {
            out.page = int(p);
            out.src = SDL_Rect{rect.x, rect.y, w, h};
            return true;
        }
    }
    auto page = std::make_unique<Page>();
    page->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize,
                                      kPageSize);
    if (!page->texture) return false;
    // A new texture's contents are undefined, so each texel is set to transparent white.
    std::vector<uint32_t> clear_px(size_t(kPageSize) * kPageSize, 0x00FFFFFFu);
    SDL_UpdateTexture(page->texture, nullptr, clear_px.data(), kPageSize * 4);
    SDL_SetTextureBlendMode(page->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page->texture, SDL_ScaleModeLinear);
    page->nodes.resize(kPageSize);
    stbrp_init_target(&page->ctx, kPageSize, kPageSize, page->nodes.data(), int(page->nodes.size()));
    pages_.push_back(std::move(page));
    if (!stbrp_pack_rects(&pages_.back()->ctx, &rect, 1) || !rect.was_packed) return false;
    out.page = int(pages_.size()) - 1;
    out.src = SDL_Rect{rect.x, rect.y, w, h};
    return true;
}

const FontCache::Raster& FontCache::raster(rt::FontId id, uint32_t cp, int bucket, int outline_q, bool black) {
    // The code point takes the low 24 bits, outline_q the next 8, bucket the 8 from bit 32, black
    // bit 40 and the font id the bits from 44. outline_q and bucket must stay below 256 or keys
    // would run into each other.
    uint64_t key = (uint64_t(uint32_t(id)) << 44) | (uint64_t(black) << 40) | (uint64_t(bucket) << 32) |
                   (uint64_t(outline_q) << 24) | cp;
    auto it = rasters_.find(key);
    if (it != rasters_.end()) return it->second;
    Raster out;
    const Resolved& r = resolve(id, cp);
    Face* fc = r.face >= 0 ? face(r.face) : nullptr;
    if (fc && fc->ok) {
        float scale = r.scale * bucket_scale(bucket);
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&fc->info, r.glyph, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            // outline_q counts quarters of a scene pixel: 6 at bucket scale 2 gives 1.5 * 2 = 3
            // raster pixels, and a pad of 5.
            float radius = float(outline_q) / 4.0f * bucket_scale(bucket);
            // Even a plain fill gets one empty pixel around it, so linear filtering doesn't pick
            // up the neighbour in the atlas.
            int pad = outline_q > 0 ? int(std::ceil(radius)) + 2 : 1;
            int bw = w + 2 * pad, bh = h + 2 * pad;
            bitmap_.assign(size_t(bw) * bh, 0);
            // Written inside the padding: the start is shifted by pad rows and columns, and the
            // stride is the padded width.
            stbtt_MakeGlyphBitmap(&fc->info, &bitmap_[size_t(pad) * bw + pad], w, h, bw, scale, scale, r.glyph);
            if (outline_q > 0) {
                // Distance from every pixel to the glyph, then a soft-edged disc of the radius.
                size_t n = size_t(bw) * bh;
                int longest = std::max(bw, bh);
                dist_a_.resize(n);
                dist_b_.resize(size_t(longest) * 2);
                env_v_.resize(size_t(longest));
                env_z_.resize(size_t(longest) + 1);
                // Pixels at least half covered count as the glyph, at distance 0.
                for (size_t k = 0; k < n; ++k) dist_a_[k] = bitmap_[k] >= 128 ? 0.0f : kFar;
                float* line = dist_b_.data();
                // Input and result use separate halves of dist_b_, because distance_1d still reads
                // its input while writing the result.
                float* res = dist_b_.data() + longest;
                for (int x = 0; x < bw; ++x) {
                    for (int y = 0; y < bh; ++y) line[y] = dist_a_[size_t(y) * bw + x];
                    distance_1d(line, bh, res, env_v_.data(), env_z_.data());
                    for (int y = 0; y < bh; ++y) dist_a_[size_t(y) * bw + x] = res[y];
                }
                // Running the rows over the column results completes the two-dimensional squared
                // distance. The row is copied out first, so the result can go straight back into
                // it.
                for (int y = 0; y < bh; ++y) {
                    float* row = &dist_a_[size_t(y) * bw];
                    std::copy(row, row + bw, line);
                    distance_1d(line, bw, row, env_v_.data(), env_z_.data());
                }
                for (size_t k = 0; k < n; ++k) {
                    // With radius 3, a pixel at distance 3 is fully covered, one at 3.5 half and
                    // one at 4 not at all.
                    float cover = std::clamp(radius + 1.0f - std::sqrt(dist_a_[k]), 0.0f, 1.0f);
                    // The maximum keeps the glyph's own coverage where it is stronger than the
                    // disc's.
                    bitmap_[k] = std::max(bitmap_[k], uint8_t(std::lround(cover * 255.0f)));
                }
            }
            upload_.resize(size_t(bw) * bh);
            const uint32_t ink = black ? 0 : 0x00FFFFFFu;
            for (size_t k = 0; k < upload_.size(); ++k) upload_[k] = (uint32_t(bitmap_[k]) << 24) | ink;
            if (pack(bw, bh, out)) {
                SDL_UpdateTexture(pages_[out.page]->texture, &out.src, upload_.data(), bw * 4);
                out.x0 = float(x0 - pad);
                out.y0 = float(y0 - pad);
            } else {
                out.page = -1;
            }
        }
    }
    // Blank glyphs and failed packings are stored too, with page -1, so they aren't tried again
    // until clear().
    return rasters_.emplace(key, out).first->second;
}

void FontCache::draw(const rt::TextDraw& d, const Transform& t) {
    if (d.text.empty() || d.scale == 0 || d.alpha <= 0 || !assets_.font_def(d.font)) return;
    // Text at ever-changing sizes could fill page after page; begin again instead.
    if (pages_.size() >= kMaxPages) clear();
    LineMetrics lm = metrics(d.font);
    if (!lm.ok) return;
    decode(d.text);
    layout_lines(d.font);

    const float s = d.scale;
    // The larger axis scale decides, so a stretched view doesn't enlarge the raster along either
    // axis beyond the rounding and the upper limit.
    const int bucket = pick_bucket(std::fabs(s) * std::max(t.sx, t.sy));
    const float bv = bucket_scale(bucket);
    // Quarter steps limit how many outline rasters are made, and 255 is the most the raster key
    // can hold.
    const int outline_q = std::clamp(int(std::lround(d.outline * 4.0f)), 0, 255);
    const int lines = int(line_widths_.size());
    const float total_h = (float(lines - 1) * lm.advance + lm.line_height) * s;
    const float top = d.valign == rt::VAlign::Top ? 0 : d.valign == rt::VAlign::Middle ? -total_h / 2 : -total_h;
    const float rad = d.angle * 3.14159265f / 180.0f;
    const float ca = std::cos(rad), sa = std::sin(rad);
    const bool upright = d.angle == 0 && s > 0;
    // Output pixels per raster pixel; within a step of 1 when the view is stretched evenly.
    const bool one_to_one = upright && std::fabs(t.sx - t.sy) < 0.01f * std::max(t.sx, t.sy) &&
                            std::fabs(s * t.sx - bv) <= 0.5f / kStepsPerUnit + 1e-4f;
    const SDL_Color fill = sdl_color(d.color, d.alpha);
    // A black outline (nearly all of them) is rastered black and drawn
    // untinted: the software renderer's tinted blit is several times slower.
    const bool black_edge = d.outline_color == rt::kBlack;
    // The black raster already has its colour, so white leaves it alone and only alpha takes
    // effect.
    const SDL_Color edge = sdl_color(black_edge ? rt::kWhite : d.outline_color, d.alpha);

    for (Mesh& m : meshes_) m.clear();
    auto emit = [&](int pass, const Raster& g, float ox, float oy) {
        if (g.page < 0) return;
        // raster() may have added a page since the last glyph, so the list is grown before a
        // reference into it is taken.
        size_t need = 2 * pages_.size();
        if (meshes_.size() < need) meshes_.resize(need);
        Mesh& m = meshes_[size_t(g.page) * 2 + size_t(pass)];
        // Dividing by bv turns raster pixels into scene pixels at scale 1: 30 pixels at bucket
        // scale 1.5 and s = 2 become 40.
        float w = float(g.src.w) / bv * s, h = float(g.src.h) / bv * s;
        SDL_FPoint p[4];
        const float cx[4] = {0, w, w, 0}, cy[4] = {0, 0, h, h};
        for (int k = 0; k < 4; ++k) {
            float dx = ox + cx[k], dy = oy + cy[k];
            // Rotates about the text's anchor. At 90 degrees the offset (1, 0) becomes (0, -1), so
            // a line running right then runs towards smaller y.
            p[k] = t.map(d.x + dx * ca + dy * sa, d.y - dx * sa + dy * ca);
        }
        if (one_to_one) {
            // Whole output pixels and the raster's own size: a plain, crisp copy.
            float x0 = std::round(p[0].x), y0 = std::round(p[0].y);
            float x1 = x0 + float(g.src.w), y1 = y0 + float(g.src.h);
            p[0] = {x0, y0};
            p[1] = {x1, y0};
            p[2] = {x1, y1};
            p[3] = {x0, y1};
        } else if (upright) {
            // Moves all four corners by the shift that puts the first on a whole pixel, which
            // keeps the stretched size.
            float sx = std::round(p[0].x) - p[0].x, sy = std::round(p[0].y) - p[0].y;
            for (SDL_FPoint& q : p) {
                q.x += sx;
                q.y += sy;
            }
        }
        const float inv = 1.0f / kPageSize;
        float u0 = float(g.src.x) * inv, v0 = float(g.src.y) * inv;
        float u1 = float(g.src.x + g.src.w) * inv, v1 = float(g.src.y + g.src.h) * inv;
        const SDL_Color c = pass == 0 ? edge : fill;
        int i = m.add(p[0], c, {u0, v0});
        m.add(p[1], c, {u1, v0});
        m.add(p[2], c, {u1, v1});
        m.add(p[3], c, {u0, v1});
        m.quad(i, i + 1, i + 2, i + 3);
    };

    int line = 0;
    auto line_start = [&](int li) {
        float w = line_widths_[size_t(li)] * s;
        return d.halign == rt::HAlign::Left ? 0.0f : d.halign == rt::HAlign::Center ? -w / 2 : -w;
    };
    float pen = line_start(0);
    float baseline = top + lm.ascent * s;
    const Resolved* prev = nullptr;
    for (uint32_t cp : cps_) {
        if (cp == '\n') {
            ++line;
            pen = line_start(line);
            baseline += lm.advance * s;
            prev = nullptr;
            continue;
        }
        const Resolved& r = resolve(d.font, cp);
        if (prev) pen += kern(*prev, r) * s;
        if (r.face >= 0) {
            // Pass 0 is the outline and pass 1 the fill; without an outline only the fill is made.
            for (int pass = outline_q > 0 ? 0 : 1; pass < 2; ++pass) {
                const Raster& g = raster(d.font, cp, bucket, pass == 0 ? outline_q : 0, pass == 0 && black_edge);
                emit(pass, g, pen + g.x0 / bv * s, baseline + g.y0 / bv * s);
            }
        }
        // Advances for glyphs that draw nothing as well, which is how spaces take up room.
        pen += r.advance * s;
        prev = &r;
    }
    for (int pass = 0; pass < 2; ++pass)
        for (size_t p = 0; p < pages_.size(); ++p) {
            size_t k = p * 2 + size_t(pass);
            // meshes_ grows only in emit(), so it may be shorter than the page list suggests.
            if (k >= meshes_.size() || meshes_[k].empty()) continue;
            const Mesh& m = meshes_[k];
            SDL_RenderGeometry(renderer_, pages_[p]->texture, m.vertices.data(), int(m.vertices.size()),
                               m.indices.data(), int(m.indices.size()));
        }
}

}  // namespace sdl
