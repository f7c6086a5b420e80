// draw_list.h - one logic frame's drawing, kept to be shown later.
//
// The window draws each logic frame exactly once, into a DrawList, whatever
// the display's rate: draw handlers may change state as they draw, so drawing
// a frame twice (or not at all) must never depend on the monitor. The list is
// then played onto the real renderer at every refresh, placed between the
// previous frame's list and this one's by how far real time has gone past the
// frame: motion stays even on a display that is not a multiple of 60 Hz. A
// call is paired with the one of the same kind and image in the same place
// among its like in the previous list; whatever has no partner, or jumped
// further than anything moves in a frame, is drawn where it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/renderer.h"

namespace rt {

class DrawList : public Renderer {
public:
    // Text is measured by the real renderer (layout must not change).
    explicit DrawList(Renderer* measure = nullptr) : measure_(measure) {}
    void set_measure(Renderer* r) { measure_ = r; }

    void begin_frame(const ViewRect& view) override;
    void end_frame() override {}
    void sprite(const SpriteDraw& d) override;
    void silhouette(const SpriteDraw& d, Color fill) override;
    void background(BackgroundId bg, float x, float y) override;
    void rect(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) override;
    void circle(float x, float y, float r, Color c, float alpha, bool outline) override;
    void ellipse(float x1, float y1, float x2, float y2, Color c, float alpha, bool outline) override;
    void line(float x1, float y1, float x2, float y2, float width, Color c, float alpha) override;
    void text(const TextDraw& d) override;
    void trail(const std::vector<TrailPoint>& pts, float width, Color c, float alpha) override;
    float text_width(FontId font, const std::string& text) override;
    float text_height(FontId font, const std::string& text) override;

    // Plays this frame onto out; with a previous frame and t < 1, everything
    // paired is placed t of the way from there to here.
    void play(Renderer& out, const DrawList* previous = nullptr, float t = 1) const;

    // Every image the frame draws: f(background, id, silhouette, mirrored, fill).
    template <class F>
    void each_image(F f) const {
        for (const Call& c : calls_) {
            if (c.op == Op::Sprite || c.op == Op::Silhouette)
                f(false, c.key, c.op == Op::Silhouette, c.s.xscale < 0, c.color);
            else if (c.op == Op::Background) f(true, c.key, false, false, kWhite);
        }
    }

    bool empty() const { return !begun_; }
    size_t size() const { return calls_.size(); }
    const ViewRect& view() const { return view_; }

    // Further than this in one frame (scene pixels) is a jump, not motion.
    static constexpr float kMaxStep = 96;

private:
    enum class Op : uint8_t { Sprite, Silhouette, Background, Rect, Circle, Ellipse, Line, Text, Trail };
    struct Call {
        Op op = Op::Sprite;
        bool outline = false;
        int key = 0;    // sprite, font or background id
        int index = 0;  // text or trail points, for text and trails
        SpriteDraw s;   // sprites; a, b, c, d, width, colour, alpha for shapes
        float a = 0, b = 0, c = 0, d = 0, width = 0;
        Color color = kWhite;
        float alpha = 1;
    };
    void push(const Call& c);
    const Call* partner(size_t i, const DrawList& previous) const;

    Renderer* measure_;
    bool begun_ = false;
    ViewRect view_;
    std::vector<Call> calls_;
    std::vector<TextDraw> texts_;
    std::vector<std::vector<TrailPoint>> trails_;
    size_t trails_used_ = 0;
    // For each call, its number among earlier calls of the same op and key.
    std::vector<uint32_t> rank_;
};

}  // namespace rt
