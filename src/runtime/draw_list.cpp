/*
 * Records drawing calls as plain data and replays them onto another renderer, sliding calls from
 * where their counterparts stood in the previous list. begin_frame empties the list, and the
 * drawing methods append through push, which also numbers repeats of the same op and key; partner
 * matches on that number during play. Text and trail points sit in side vectors that the calls
 * index into. play changes neither list, so one pair can be replayed with several values of t.
 */
#include "runtime/draw_list.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

float mix(float from, float to, float t) { return from + (to - from) * t; }

// Tests each axis on its own, so a move of 96 across and 96 down still counts as near.
bool near(float x0, float y0, float x1, float y1) {
    return std::fabs(x1 - x0) <= DrawList::kMaxStep && std::fabs(y1 - y0) <= DrawList::kMaxStep;
}

}  // namespace

void DrawList::begin_frame(const ViewRect& view) {
    begun_ = true;
    view_ = view;
    calls_.clear();
    rank_.clear();
    // Only the count is reset; the point vectors stay allocated and trail refills them from the
    // front.
    trails_used_ = 0;
    // Strings keep their buffers: a warm list allocates nothing.
    texts_.resize(0);
}

// Walks back to the latest call with the same op and key, which holds the highest rank so far.
// Three draws of one sprite therefore get ranks 0, 1 and 2, whatever is drawn between them.
void DrawList::push(const Call& c) {
    uint32_t r = 0;
    for (size_t i = calls_.size(); i-- > 0;)
        if (calls_[i].op == c.op && calls_[i].key == c.key) {
            r = rank_[i] + 1;
            break;
        }
    calls_.push_back(c);
    rank_.push_back(r);
}

void DrawList::sprite(const SpriteDraw& d) {
    Call c;
    c.op = Op::Sprite;
    c.key = d.sprite;
    c.s = d;
    push(c);
}

void DrawList::silhouette(const SpriteDraw& d, Color fill) {
    Call c;
    c.op = Op::Silhouette;
    c.key = d.sprite;
    c.s = d;
    c.color = fill;
    push(c);
}

void DrawList::background(BackgroundId bg, float x, float y) {
    Call c;
    c.op = Op::Background;
    c.key = bg;
    c.a = x;
    c.b = y;
    push(c);
}

void DrawList::rect(float x1, float y1, float x2, float y2, Color col, float alpha, bool outline) {
    // Shapes all carry key 0, so a rectangle is ranked among all rectangles of the frame; one more
    // drawn early on shifts the pairing of those after it.
    push(Call{Op::Rect, outline, 0, 0, {}, x1, y1, x2, y2, 0, col, alpha});
}

void DrawList::circle(float x, float y, float r, Color col, float alpha, bool outline) {
    push(Call{Op::Circle, outline, 0, 0, {}, x, y, r, 0, 0, col, alpha});
}

void DrawList::ellipse(float x1, float y1, float x2, float y2, Color col, float alpha, bool outline) {
    push(Call{Op::Ellipse, outline, 0, 0, {}, x1, y1, x2, y2, 0, col, alpha});
}

void DrawList::line(float x1, float y1, float x2, float y2, float width, Color col, float alpha) {
    push(Call{Op::Line, false, 0, 0, {}, x1, y1, x2, y2, width, col, alpha});
}

void DrawList::text(const TextDraw& d) {
    Call c;
    c.op = Op::Text;
    c.key = d.font;
    // Taken before the push_back, so it is the slot the text is about to fill.
    c.index = int(texts_.size());
    texts_.push_back(d);
    push(c);
}

void DrawList::trail(const std::vector<TrailPoint>& pts, float width, Color col, float alpha) {
    Call c{Op::Trail, false, 0, int(trails_used_), {}, 0, 0, 0, 0, width, col, alpha};
    // Grows the pool only when this frame has more trails than any before it; otherwise an old
    // vector is overwritten.
    if (trails_.size() <= trails_used_) trails_.emplace_back();
    trails_[trails_used_++].assign(pts.begin(), pts.end());
    push(c);
}

float DrawList::text_width(FontId font, const std::string& text) {
    // Without a measuring renderer each byte of the string counts 16 pixels, so "abc" is 48 wide.
    return measure_ ? measure_->text_width(font, text) : 16.0f * float(text.size());
}

float DrawList::text_height(FontId font, const std::string& text) {
    return measure_ ? measure_->text_height(font, text) : 32.0f;
}

const DrawList::Call* DrawList::partner(size_t i, const DrawList& previous) const {
    const Call& c = calls_[i];
    // Lists are short and mostly in the same order: look near the same place first.
    const size_t n = previous.calls_.size();
    // Clamped because the previous list may be shorter; with an empty one the loop below does not
    // run at all.
    const size_t start = std::min(i, n ? n - 1 : 0);
    auto same = [&](size_t j) {
        const Call& p = previous.calls_[j];
        return p.op == c.op && p.key == c.key && previous.rank_[j] == rank_[i];
    };
    // Searches outwards from the starting place: from 5 it tries 5, 6, 4, 7, 3 and so on. Op, key
    // and rank together fit at most one call, so the order affects speed, not the result.
    for (size_t k = 0; k < n; ++k) {
        if (start + k < n && same(start + k)) return &previous.calls_[start + k];
        if (k > 0 && k <= start && same(start - k)) return &previous.calls_[start - k];
    }
    return nullptr;
}

void DrawList::play(Renderer& out, const DrawList* previous, float t) const {
    if (!begun_) return;
    // At t = 1 or more every position would be the recorded one, so pairing is skipped.
    if (previous && (!previous->begun_ || t >= 1)) previous = nullptr;
    ViewRect v = view_;
    if (previous) {
        const ViewRect& p = previous->view_;
        // A view that jumped (a new scene, a restart) shows this frame as it is.
        if (p.w == v.w && p.h == v.h && near(p.x, p.y, v.x, v.y)) {
            v.x = mix(p.x, v.x, t);
            v.y = mix(p.y, v.y, t);
        } else {
            // Dropping the previous list here also stops every call below from being paired, so
            // nothing slides across a cut.
            previous = nullptr;
        }
    }
    out.begin_frame(v);
    std::vector<TrailPoint> pts;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        const Call* p = previous ? partner(i, *previous) : nullptr;
        switch (c.op) {
            case Op::Sprite:
            case Op::Silhouette: {
                SpriteDraw d = c.s;
                // A sprite's position is blended, while its frame, scale, angle and alpha come
                // from the current call. From x 100 to 110 at t 0.25 it is drawn at 102.5.
                if (p && near(p->s.x, p->s.y, d.x, d.y)) {
                    d.x = mix(p->s.x, d.x, t);
                    d.y = mix(p->s.y, d.y, t);
                }
                if (c.op == Op::Sprite) out.sprite(d);
                else out.silhouette(d, c.color);
                break;
            }
            case Op::Background: out.background(c.key, c.a, c.b); break;
            case Op::Rect:
            case Op::Ellipse:
            case Op::Line:
            case Op::Circle: {
                float a = c.a, b = c.b, cc = c.c, d = c.d;
                if (p && near(p->a, p->b, a, b)) {
                    a = mix(p->a, a, t);
                    b = mix(p->b, b, t);
                    // The second corner or end is judged apart from the first, so it can stay put
                    // while the first one slides. For a circle c holds the radius, which is not
                    // blended.
                    if (c.op != Op::Circle && near(p->c, p->d, cc, d)) {
                        cc = mix(p->c, cc, t);
                        d = mix(p->d, d, t);
                    }
                }
                if (c.op == Op::Rect) out.rect(a, b, cc, d, c.color, c.alpha, c.outline);
                else if (c.op == Op::Ellipse) out.ellipse(a, b, cc, d, c.color, c.alpha, c.outline);
                else if (c.op == Op::Line) out.line(a, b, cc, d, c.width, c.color, c.alpha);
                else out.circle(a, b, cc, c.color, c.alpha, c.outline);
                break;
            }
            case Op::Text: {
                const TextDraw& now = texts_[size_t(c.index)];
                if (p) {
                    const TextDraw& was = previous->texts_[size_t(p->index)];
                    // Text that has not moved skips this branch, which saves copying its string.
                    if (near(was.x, was.y, now.x, now.y) && (was.x != now.x || was.y != now.y)) {
                        TextDraw d = now;
                        d.x = mix(was.x, now.x, t);
                        d.y = mix(was.y, now.y, t);
                        out.text(d);
                        break;
                    }
                }
                out.text(now);
                break;
            }
            case Op::Trail: {
                const std::vector<TrailPoint>& now = trails_[size_t(c.index)];
                // Points are paired by index, which needs equal counts; a trail that gained or
                // lost a point is drawn as recorded.
                if (p && previous->trails_[size_t(p->index)].size() == now.size()) {
                    const std::vector<TrailPoint>& was = previous->trails_[size_t(p->index)];
                    pts = now;
                    for (size_t k = 0; k < pts.size(); ++k)
                        if (near(was[k].x, was[k].y, now[k].x, now[k].y)) {
                            pts[k].x = mix(was[k].x, now[k].x, t);
                            pts[k].y = mix(was[k].y, now[k].y, t);
                        }
                    out.trail(pts, c.width, c.color, c.alpha);
                } else {
                    out.trail(now, c.width, c.color, c.alpha);
                }
                break;
            }
        }
    }
    out.end_frame();
}

}  // namespace rt
