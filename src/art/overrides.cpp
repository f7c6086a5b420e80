#include "art/overrides.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>

#include "art/sizes.h"
#include "runtime/files.h"

namespace art {
namespace {

// The most one allocation of the decoder may take, set around each decode.
// Per thread: the renderer's helpers decode on their own threads.
thread_local std::size_t decode_cap = 0;

void* capped_realloc(void* p, std::size_t n) { return n > decode_cap ? nullptr : std::realloc(p, n); }

}  // namespace
}  // namespace art

// The decoder allocates from the sizes a file states (a chunk's length, the
// inflated data as it grows): every allocation goes through the cap, so a
// file can never make it reserve more than its checked size warrants.
#define STBI_MALLOC(n) art::capped_realloc(nullptr, n)
#define STBI_REALLOC(p, n) art::capped_realloc(p, n)
#define STBI_FREE(p) std::free(p)
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image.h"
#pragma GCC diagnostic pop

namespace art {

namespace {

// The sizes an override may have: its width and height each within a range.
struct SizeRule {
    int min_w, max_w, min_h, max_h;
    bool fits(int w, int h) const { return w >= min_w && w <= max_w && h >= min_h && h <= max_h; }
    std::string text() const {
        auto range = [](int lo, int hi) {
            return lo == hi ? std::to_string(lo) : std::to_string(lo) + ".." + std::to_string(hi);
        };
        return range(min_w, max_w) + " x " + range(min_h, max_h);
    }
};

// A sheet's frames are cut at fixed steps, so a sprite's file is exactly its
// frames side by side.
SizeRule sprite_rule(const rt::SpriteDef& d) { return {d.w * d.frames, d.w * d.frames, d.h, d.h}; }

// A field tile repeats along x, so any width from half to twice the drawn
// one lays out; its height is the field scene's, where the pitch, the
// boards and the stand sit. A menu background is drawn centred and sized to
// cover every display shape in one piece: smaller would leave bare edges,
// larger is never seen, so it is its own size exactly.
SizeRule background_rule(const rt::BackgroundDef& d) {
    if (d.w == kFieldTileW && d.h == kFieldTileH) return {d.w / 2, d.w * 2, d.h, d.h};
    return {d.w, d.w, d.h, d.h};
}

// The bytes a PNG of w x h can fairly need: 16-bit RGBA at most, a filter
// byte a row, and room for the chunks around the pixels.
std::size_t budget(int w, int h) { return std::size_t(w) * std::size_t(h) * 8 + std::size_t(h) + (64u << 10); }

// The file's first bytes, as many as a PNG's header takes; nullopt when it
// cannot be read.
std::optional<std::string> read_head(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    char buf[64];
    in.read(buf, sizeof buf);
    if (in.bad()) return std::nullopt;
    return std::string(buf, std::size_t(in.gcount()));
}

bool header_size(const std::string& bytes, int& w, int& h) {
    int n = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &n) != 0;
}

// Decodes a PNG that must be w x h, allocating no more than its budget; an
// empty result (and the decoder's reason) when it is not.
std::vector<uint32_t> decode(const std::string& bytes, int w, int h, std::string* why = nullptr) {
    int fw = 0, fh = 0;
    if (!header_size(bytes, fw, fh) || fw != w || fh != h) {
        if (why) *why = "its size changed";
        return {};
    }
    decode_cap = 2 * budget(w, h);
    int n = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &fw,
                                                &fh, &n, 4);
    decode_cap = 0;
    if (!data || fw != w || fh != h) {
        if (why) *why = data ? "its size changed" : stbi_failure_reason();
        stbi_image_free(data);
        return {};
    }
    std::vector<uint32_t> px(size_t(w) * h);
    for (size_t i = 0; i < px.size(); ++i) {
        const unsigned char* p = data + i * 4;
        px[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    stbi_image_free(data);
    return px;
}

// A file checked whole at start-up and decoded again on the first frame
// asked for, shared by every frame; its bytes are let go once decoded.
struct PngFile {
    std::string bytes;
    int w = 0, h = 0;
    std::once_flag once;
    std::vector<uint32_t> px;  // 0xAARRGGBB; empty if the decode failed after all

    const std::vector<uint32_t>& pixels() {
        std::call_once(once, [this] {
            px = decode(bytes, w, h);
            std::string().swap(bytes);
        });
        return px;
    }
};

// The override at `path` if it is there and sound; null (and one log line
// if it is there but refused) otherwise.
std::shared_ptr<PngFile> open_override(const std::string& path, const SizeRule& rule, const std::string& expected,
                                       const std::function<void(const std::string&)>& say) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    auto refuse = [&](const std::string& why) {
        say(path + ": " + why + "; kept the drawn art");
        return nullptr;
    };
    // The size is learnt from the header alone, before anything is read for it.
    std::optional<std::string> head = read_head(path);
    int w = 0, h = 0;
    if (!head) return refuse("could not be read");
    if (!header_size(*head, w, h)) return refuse("not a PNG image");
    if (!rule.fits(w, h))
        return refuse("expected " + expected + ", found " + std::to_string(w) + " x " + std::to_string(h));
    auto file = std::make_shared<PngFile>();
    rt::Files::Found bytes = rt::read_file_bounded(path, budget(w, h));
    if (!bytes.text) return refuse("larger than a " + std::to_string(w) + " x " + std::to_string(h) + " image needs");
    std::string why;
    if (decode(*bytes.text, w, h, &why).empty()) return refuse("could not be decoded (" + why + ")");
    file->bytes = std::move(*bytes.text);
    file->w = w;
    file->h = h;
    return file;
}

}  // namespace

int register_image_overrides(rt::Assets& assets, const std::string& dir,
                             const std::function<void(const std::string&)>& log) {
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return 0;
    auto say = [&](const std::string& s) {
        if (log) log(s);
    };
    auto path_of = [&](const std::string& name) { return (std::filesystem::path(dir) / (name + ".png")).string(); };
    int replaced = 0;
    for (rt::SpriteId id = 0; id < assets.sprite_count(); ++id) {
        rt::SpriteDef def = *assets.sprite_def(id);
        const SizeRule rule = sprite_rule(def);
        auto file = open_override(path_of(def.name), rule, rule.text() + " (" + std::to_string(def.frames) + " frames)",
                                  say);
        if (!file) continue;
        const int fw = def.w;
        def.paint = [file, fw, drawn = def.paint](int frame, rt::Image& out) {
            const auto& px = file->pixels();
            if (px.empty()) {
                if (drawn) drawn(frame, out);
                return;
            }
            for (int y = 0; y < out.h && y < file->h; ++y)
                for (int x = 0; x < out.w && x < fw; ++x) out.at(x, y) = px[size_t(y) * file->w + frame * fw + x];
        };
        assets.add_sprite(std::move(def));
        ++replaced;
    }
    for (rt::BackgroundId id = 0; id < assets.background_count(); ++id) {
        rt::BackgroundDef def = *assets.background_def(id);
        const SizeRule rule = background_rule(def);
        auto file = open_override(path_of(def.name), rule, rule.text(), say);
        if (!file) continue;
        const int drawn_w = def.w, drawn_h = def.h;
        def.w = file->w;
        def.h = file->h;
        def.paint = [file, drawn = def.paint, drawn_w, drawn_h](rt::Image& out) {
            const auto& px = file->pixels();
            if (px.size() == out.px.size()) {
                out.px = px;
            } else if (drawn) {
                // Decoded at start-up, so only a failed allocation lands here.
                out.resize(drawn_w, drawn_h);
                drawn(out);
            }
        };
        assets.add_background(std::move(def));
        ++replaced;
    }
    return replaced;
}

}  // namespace art
