/*
 * Turns UTF-8 strings into outline paths and measures their width, taking glyph shapes from font
 * files through stb_truetype. Each face is loaded once under a lock and then shared, while
 * font_covers opens its own copy outside that cache. text_width and text_path decode, scale and
 * advance in the same way, and alignment depends on the two staying in step. If a face cannot be
 * loaded, both switch to the letters of stb_easy_font, so text still appears.
 */
#include "art/text.h"

#include <memory>
#include <mutex>
#include <vector>

#include "runtime/files.h"

// Internal linkage: the platform layer may build its own copy of the library.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_easy_font.h"
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace art {

namespace {

// info points into data instead of copying it, so data must not change or move once the font is
// set up, and a copied FontFile would point into the original's bytes. info may be used only when
// ok is true.
struct FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

// Never returns null: a file that is missing or not a font comes back with ok false, which callers
// must check.
std::unique_ptr<FontFile> open_font(const std::string& path) {
    auto f = std::make_unique<FontFile>();
    if (!read_font_file(path, f->data)) return f;
    int offset = stbtt_GetFontOffsetForIndex(f->data.data(), 0);
    f->ok = offset >= 0 && stbtt_InitFont(&f->info, f->data.data(), offset) != 0;
    return f;
}

// Each face is read on first use and kept for the life of the program.
const FontFile& face_font(Face face) {
    static std::mutex lock;
    // The lock is held during the load, so two threads cannot read the same face twice. A failed
    // load fills its slot as well and is not tried again. Slots are never reset, so the returned
    // reference stays valid.
    static std::unique_ptr<FontFile> fonts[2];
    std::lock_guard<std::mutex> g(lock);
    auto& slot = fonts[int(face)];
    if (!slot) slot = open_font(face_file(face));
    return *slot;
}

// Font units are turned into output units by the height of 'H': if it is 700 units tall, a
// cap_height of 35 gives 0.05. Without a usable 'H', 70% of the ascent stands in, and the floor of
// 1 prevents a division by zero.
float cap_scale(const FontFile& f, float cap_height) {
    int x0, y0, x1, y1;
    float units = 0;
    if (stbtt_GetCodepointBox(&f.info, 'H', &x0, &y0, &x1, &y1)) units = float(y1 - y0);
    if (units <= 0) {
        int asc, desc, gap;
        stbtt_GetFontVMetrics(&f.info, &asc, &desc, &gap);
        units = asc * 0.7f;
    }
    return cap_height / std::max(1.0f, units);
}

// Glyph outlines, curves cut into short straight steps.
void add_glyph(Path& out, const FontFile& f, int cp, float scale, float ox, float baseline) {
    stbtt_vertex* v = nullptr;
    int n = stbtt_GetCodepointShape(&f.info, cp, &v);
    std::vector<Vec2> contour;
    // Fonts count y upwards and the path counts it downwards, hence the subtraction from the
    // baseline.
    auto P = [&](float x, float y) { return Vec2{ox + x * scale, baseline - y * scale}; };
    auto flush = [&]() {
        // Fewer than three points enclose no area, so such contours are dropped.
        if (contour.size() >= 3) out.contours.push_back(contour);
        contour.clear();
    };
    Vec2 cur{};
    for (int i = 0; i < n; ++i) {
        const stbtt_vertex& e = v[i];
        Vec2 to = P(e.x, e.y);
        switch (e.type) {
            case STBTT_vmove:
                flush();
                contour.push_back(to);
                break;
            case STBTT_vline: contour.push_back(to); break;
            case STBTT_vcurve: {
                Vec2 c = P(e.cx, e.cy);
                // Steps start at 1 because the curve's first point, cur, is already in the
                // contour. At t = 0.5 the weights are 0.25, 0.5 and 0.25.
                for (int k = 1; k <= 8; ++k) {
                    float t = k / 8.0f, u = 1 - t;
                    contour.push_back(cur * (u * u) + c * (2 * u * t) + to * (t * t));
                }
                break;
            }
            case STBTT_vcubic: {
                Vec2 c1 = P(e.cx, e.cy), c2 = P(e.cx1, e.cy1);
                for (int k = 1; k <= 10; ++k) {
                    float t = k / 10.0f, u = 1 - t;
                    contour.push_back(cur * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                                      to * (t * t * t));
                }
                break;
            }
        }
        cur = to;
    }
    // No move follows the last contour, so it has to be flushed here.
    flush();
    stbtt_FreeShape(&f.info, v);
}

// The built-in fallback: stb_easy_font's segment letters (7 units tall).
Path easy_path(const std::string& text, float cap_height, float x, float baseline, float align) {
    std::string t = text;
    float unit = cap_height / 7.0f;
    float w = stb_easy_font_width(t.data()) * unit;
    // stb_easy_font_print stops when the buffer is full, so too small a size would lose the end of
    // the text.
    std::vector<char> buf(t.size() * 270 + 64);
    unsigned char col[4] = {255, 255, 255, 255};
    int quads = stb_easy_font_print(0, 0, t.data(), col, buf.data(), int(buf.size()));
    Path out;
    float ox = x - w * align, oy = baseline - cap_height;
    for (int q = 0; q < quads; ++q) {
        // A quad takes 64 bytes: four vertices of 16 bytes, each holding x, y, z and a colour. In
        // floats, vertex k therefore starts at v[k * 4]. Here y already runs downwards and needs
        // no flip.
        const float* v = reinterpret_cast<const float*>(buf.data() + q * 64);
        std::vector<Vec2> pts;
        for (int k = 0; k < 4; ++k) pts.push_back({ox + v[k * 4] * unit, oy + v[k * 4 + 1] * unit});
        out.add(pts);
    }
    return out;
}

}  // namespace

bool read_font_file(const std::string& path, std::vector<unsigned char>& out, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        out.clear();
        return false;
    };
    const rt::Files::Found f = rt::read_file_bounded(path, kMaxFontBytes);
    if (!f.text) {
        // The reasons depend on the wording of f.refused: an exact match here and the prefix
        // "larger" below. New wording in rt::read_file_bounded would change what is reported.
        if (f.refused.empty() || f.refused == "cannot be opened") return fail("cannot be opened");
        return fail(f.refused.rfind("larger", 0) == 0 ? "is larger than the font limit" : "could not be read");
    }
    if (f.text->empty()) return fail("is empty");
    out.assign(f.text->begin(), f.text->end());
    return true;
}

const char* face_file(Face face) {
    return face == Face::Bebas ? "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf"
                               : "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf";
}

std::u32string utf8_decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end of the string costs one byte, and
        // decoding resumes at the next.
        if (len == 0 || i + len > s.size()) {
            out.push_back(U'?');  // a broken byte shows as a question mark, never as garbage
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For C3 A9, len is 2, C3 & 1F gives
        // 3, and 3 << 6 | 29 gives E9, the letter é.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

// The width is the sum of advances and kerning, not the extent of the ink. Any change here must be
// repeated in text_path, or aligned text will shift.
float text_width(Face face, const std::string& utf8, float cap_height) {
    const FontFile& f = face_font(face);
    if (!f.ok) return stb_easy_font_width(const_cast<char*>(utf8.c_str())) * cap_height / 7.0f;
    float scale = cap_scale(f, cap_height), w = 0;
    std::u32string cps = utf8_decode(utf8);
    for (size_t i = 0; i < cps.size(); ++i) {
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&f.info, int(cps[i]), &adv, &lsb);
        w += adv * scale;
        if (i + 1 < cps.size()) w += stbtt_GetCodepointKernAdvance(&f.info, int(cps[i]), int(cps[i + 1])) * scale;
    }
    return w;
}

Path text_path(Face face, const std::string& utf8, float cap_height, float x, float baseline, float align) {
    const FontFile& f = face_font(face);
    if (!f.ok) return easy_path(utf8, cap_height, x, baseline, align);
    float scale = cap_scale(f, cap_height);
    // align 0 starts the text at x, 0.5 centres it and 1 ends it there: a width of 80 with x = 100
    // and align = 0.5 starts at 60.
    float pen = x - text_width(face, utf8, cap_height) * align;
    Path out;
    std::u32string cps = utf8_decode(utf8);
    for (size_t i = 0; i < cps.size(); ++i) {
        add_glyph(out, f, int(cps[i]), scale, pen, baseline);
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&f.info, int(cps[i]), &adv, &lsb);
        pen += adv * scale;
        if (i + 1 < cps.size()) pen += stbtt_GetCodepointKernAdvance(&f.info, int(cps[i]), int(cps[i + 1])) * scale;
    }
    return out;
}

// Missing characters are appended to the list without clearing it, and repeats in chars are listed
// again. A false result with nothing appended means the font itself could not be loaded.
bool font_covers(const std::string& path, const std::u32string& chars, std::u32string* missing) {
    std::unique_ptr<FontFile> f = open_font(path);
    if (!f->ok) return false;
    bool all = true;
    for (char32_t cp : chars) {
        if (cp == U' ') continue;  // a space has no outline to find
        // Index 0 is the font's "no such glyph" entry.
        if (stbtt_FindGlyphIndex(&f->info, int(cp)) == 0) {
            all = false;
            if (missing) missing->push_back(cp);
        }
    }
    return all;
}

}  // namespace art
