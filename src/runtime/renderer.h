// renderer.h - the drawing calls game code may make.
//
// Every call takes scene coordinates; the renderer maps them through the
// frame's view (set by begin_frame) onto the drawing surface. The SDL
// renderer draws them; the recording renderer keeps them for tests.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "runtime/assets.h"
#include "runtime/color.h"

namespace rt {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct SpriteDraw {
    SpriteId sprite = kNone;
    int frame = 0;
    float x = 0, y = 0;
    float xscale = 1, yscale = 1;  // a negative xscale mirrors
    float angle = 0;               // degrees, counterclockwise
    Color color = kWhite;          // multiplied with the pixels
    float alpha = 1;
};

struct TextDraw {
    FontId font = kNone;
    float x = 0, y = 0;
    std::string text;  // UTF-8; '#' starts a new line
    Color color = kWhite;
    float alpha = 1;
    HAlign halign = HAlign::Left;
    VAlign valign = VAlign::Top;
    float scale = 1;
    float outline = 4;  // black outline width in pixels, 0 for none
    Color outline_color = kBlack;
    float angle = 0;
};

struct TrailPoint {
    float x, y;
};

struct ViewRect {
    float x = 0, y = 0, w = 1280, h = 720;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void begin_frame(const ViewRect& view) = 0;
    virtual void end_frame() = 0;

    virtual void sprite(const SpriteDraw& d) = 0;
    // The sprite's shape filled with one colour.
    virtual void silhouette(const SpriteDraw& d, Color fill) = 0;
    // Tiled from the scene origin, drawn without blending.
    virtual void background(BackgroundId bg, float x, float y) = 0;
    virtual void rect(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) = 0;
    virtual void circle(float x, float y, float r, Color c, float alpha, bool outline) = 0;
    virtual void ellipse(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) = 0;
    virtual void line(float x1, float y1, float x2, float y2, float width, Color c, float alpha) = 0;
    virtual void text(const TextDraw& d) = 0;
    // A strip through the points, full width at the newest (last) point,
    // narrowing to nothing and fading out toward the oldest.
    virtual void trail(const std::vector<TrailPoint>& pts, float width, Color c, float alpha) = 0;

    // Text size in scene pixels at scale 1, for layout.
    virtual float text_width(FontId font, const std::string& text) = 0;
    virtual float text_height(FontId font, const std::string& text) = 0;
};

// Keeps every call of the current frame, for tests and the headless tool.
class RecordingRenderer : public Renderer {
public:
    enum class Op { Sprite, Silhouette, Background, Rect, Circle, Ellipse, Line, Text, Trail };
    struct Call {
        Op op = Op::Sprite;
        SpriteDraw s;    // Sprite, Silhouette
        TextDraw t;      // Text
        int id = kNone;  // Background
        float a = 0, b = 0, c = 0, d = 0, width = 0;
        Color color = kWhite;
        float alpha = 1;
        bool outline = false;
        int points = 0;  // Trail
    };

    void begin_frame(const ViewRect& view) override {
        calls.clear();
        last_view = view;
    }
    void end_frame() override {}
    void sprite(const SpriteDraw& d) override {
        Call c;
        c.op = Op::Sprite;
        c.s = d;
        calls.push_back(c);
    }
    void silhouette(const SpriteDraw& d, Color fill) override {
        Call c;
        c.op = Op::Silhouette;
        c.s = d;
        c.color = fill;
        calls.push_back(c);
    }
    void background(BackgroundId bg, float x, float y) override {
        Call c;
        c.op = Op::Background;
        c.id = bg;
        c.a = x;
        c.b = y;
        calls.push_back(c);
    }
    void rect(float x1, float y1, float x2, float y2, Color col, float alpha, bool outline) override {
        push_shape(Op::Rect, x1, y1, x2, y2, col, alpha, outline);
    }
    void circle(float x, float y, float r, Color col, float alpha, bool outline) override {
        push_shape(Op::Circle, x, y, r, 0, col, alpha, outline);
    }
    void ellipse(float x1, float y1, float x2, float y2, Color col, float alpha, bool outline) override {
        push_shape(Op::Ellipse, x1, y1, x2, y2, col, alpha, outline);
    }
    void line(float x1, float y1, float x2, float y2, float w, Color col, float alpha) override {
        push_shape(Op::Line, x1, y1, x2, y2, col, alpha, false);
        calls.back().width = w;
    }
    void text(const TextDraw& d) override {
        Call c;
        c.op = Op::Text;
        c.t = d;
        calls.push_back(c);
    }
    void trail(const std::vector<TrailPoint>& pts, float w, Color col, float alpha) override {
        Call c;
        c.op = Op::Trail;
        c.points = int(pts.size());
        c.width = w;
        c.color = col;
        c.alpha = alpha;
        calls.push_back(c);
    }
    // A fixed advance keeps layout deterministic without a font file.
    float text_width(FontId, const std::string& s) override { return 16.0f * float(s.size()); }
    float text_height(FontId, const std::string&) override { return 32.0f; }

    std::vector<Call> calls;
    ViewRect last_view;

private:
    void push_shape(Op op, float a, float b, float c2, float d, Color col, float alpha, bool outline) {
        Call c;
        c.op = op;
        c.a = a;
        c.b = b;
        c.c = c2;
        c.d = d;
        c.color = col;
        c.alpha = alpha;
        c.outline = outline;
        calls.push_back(c);
    }
};

// A sprite frame with its middle on (x, y), whatever the sprite's origin,
// drawn at `scale`, or as large as fits a box_w x box_h box when one is
// given; the frame is kept within the sprite's, an unknown sprite draws
// nothing.
inline void draw_centred(Renderer& r, const Assets& assets, const char* name, int frame, double x, double y,
                         float alpha = 1, double scale = 1, double box_w = 0, double box_h = 0) {
    SpriteId id = assets.sprite(name);
    const SpriteDef* def = assets.sprite_def(id);
    if (!def) return;
    if (box_w > 0 && box_h > 0) scale = std::min(box_h / def->h, box_w / def->w);
    SpriteDraw d;
    d.sprite = id;
    d.frame = std::clamp(frame, 0, std::max(0, def->frames - 1));
    d.xscale = d.yscale = float(scale);
    d.x = float(x - (def->w / 2.0 - def->ox) * scale);
    d.y = float(y - (def->h / 2.0 - def->oy) * scale);
    d.alpha = alpha;
    r.sprite(d);
}

}  // namespace rt
