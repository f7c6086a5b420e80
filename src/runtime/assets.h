// assets.h - what the game draws and plays, by name.
//
// Game code asks for a sprite, background, sound or font by its name and gets
// a small integer id. Each entry carries what the simulation needs (frame
// count, size, origin, collision box, length, loop flag) and a painter or
// synthesiser that produces its pixels or samples only when a real renderer
// or mixer first asks. A headless run therefore never makes a pixel, and an
// artist's file could replace any painter without touching game code.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

using SpriteId = int;
using BackgroundId = int;
using SoundId = int;
using FontId = int;
constexpr int kNone = -1;

// One frame of pixels, 0xAARRGGBB, row by row.
struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    void resize(int width, int height) {
        w = width;
        h = height;
        px.assign(size_t(w) * h, 0);
    }
    uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;  // sprite pixels, relative to the image's top-left
};

struct SpriteDef {
    std::string name;
    int frames = 1;
    int w = 1, h = 1;                                  // every frame has this size
    float ox = 0, oy = 0;                              // origin, in pixels from the top-left
    Box box;                                           // collision box
    std::function<void(int frame, Image& out)> paint;  // fills out (already sized w x h)
};

struct BackgroundDef {
    std::string name;
    int w = 1, h = 1;
    std::function<void(Image& out)> paint;
};

// Interleaved stereo float samples at the mixer's rate.
struct SoundDef {
    std::string name;
    float seconds = 0.5f;  // length, known without synthesising
    bool loop = false;     // made to loop without a click
    float volume = 1.0f;
    bool music = false;  // on the music channel, else on the sounds channel
    std::function<void(int rate, std::vector<float>& stereo)> synth;
};

struct FontDef {
    std::string name;
    std::vector<std::string> files;  // tried in order; the first that opens is used
    float pixel_height = 32;
    int fallback = kNone;  // font whose glyphs fill what this one lacks
};

class Assets {
public:
    SpriteId add_sprite(SpriteDef def);
    BackgroundId add_background(BackgroundDef def);
    SoundId add_sound(SoundDef def);
    FontId add_font(FontDef def);

    // kNone when missing.
    SpriteId sprite(const std::string& name) const { return find(sprite_ids_, name); }
    BackgroundId background(const std::string& name) const { return find(background_ids_, name); }
    SoundId sound(const std::string& name) const { return find(sound_ids_, name); }
    FontId font(const std::string& name) const { return find(font_ids_, name); }

    const SpriteDef* sprite_def(SpriteId id) const { return valid(sprites_, id) ? &sprites_[id] : nullptr; }
    const BackgroundDef* background_def(BackgroundId id) const {
        return valid(backgrounds_, id) ? &backgrounds_[id] : nullptr;
    }
    const SoundDef* sound_def(SoundId id) const { return valid(sounds_, id) ? &sounds_[id] : nullptr; }
    const FontDef* font_def(FontId id) const { return valid(fonts_, id) ? &fonts_[id] : nullptr; }

    int sprite_count() const { return int(sprites_.size()); }
    int background_count() const { return int(backgrounds_.size()); }
    int sound_count() const { return int(sounds_.size()); }
    int font_count() const { return int(fonts_.size()); }
    // Moves on whenever a sound is added or replaced.
    unsigned long sounds_version() const { return sounds_version_; }

private:
    template <class V>
    static bool valid(const V& v, int id) {
        return id >= 0 && id < int(v.size());
    }
    static int find(const std::unordered_map<std::string, int>& m, const std::string& n) {
        auto it = m.find(n);
        return it == m.end() ? kNone : it->second;
    }
    std::vector<SpriteDef> sprites_;
    std::vector<BackgroundDef> backgrounds_;
    std::vector<SoundDef> sounds_;
    std::vector<FontDef> fonts_;
    unsigned long sounds_version_ = 0;
    std::unordered_map<std::string, int> sprite_ids_, background_ids_, sound_ids_, font_ids_;
};

}  // namespace rt
