// trail.h - the last 32 positions of a moving point, for ribbon trails.
//
// A fixed ring: adding a point never allocates once the trail is built.
#pragma once
#include <array>
#include <vector>

#include "runtime/renderer.h"

namespace rt {

class Trail {
public:
    static constexpr int kPoints = 32;
    void clear() {
        count_ = 0;
        head_ = 0;
    }
    void add(float x, float y) {
        pts_[head_] = {x, y};
        head_ = (head_ + 1) % kPoints;
        if (count_ < kPoints) ++count_;
    }
    int size() const { return count_; }
    // Oldest first, newest last.
    const std::vector<TrailPoint>& points() {
        out_.resize(count_);
        for (int i = 0; i < count_; ++i) out_[i] = pts_[(head_ - count_ + i + kPoints) % kPoints];
        return out_;
    }
    void draw(Renderer& r, float width, Color c, float alpha) {
        if (count_ >= 2) r.trail(points(), width, c, alpha);
    }

private:
    std::array<TrailPoint, kPoints> pts_{};
    std::vector<TrailPoint> out_ = std::vector<TrailPoint>(kPoints);
    int count_ = 0, head_ = 0;
};

}  // namespace rt
