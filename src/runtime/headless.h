// headless.h - running a world frame by frame without a window.
//
// A script of input events at given frames is fed to the world before each
// step; the recording renderer and audio keep what would have been drawn and
// heard. Tests and the headless tool both drive the game through this.
#pragma once
#include <map>
#include <vector>

#include "runtime/input.h"
#include "runtime/world.h"

namespace rt {

class InputScript {
public:
    // Events for frame f are delivered in the input phase of frame f.
    void at(long f, const InputEvent& e) { events_[f].push_back(e); }
    void press(long f, float x, float y) { at(f, {InputEvent::Type::Press, x, y}); }
    void release(long f, float x, float y) { at(f, {InputEvent::Type::Release, x, y}); }
    void move(long f, float x, float y) { at(f, {InputEvent::Type::Move, x, y}); }
    void key_down(long f, Key k) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = k;
        at(f, e);
    }
    void key_up(long f, Key k) {
        InputEvent e;
        e.type = InputEvent::Type::KeyUp;
        e.key = k;
        at(f, e);
    }
    void feed(World& w) const {
        auto it = events_.find(w.frame() + 1);
        if (it == events_.end()) return;
        for (const InputEvent& e : it->second) w.input.push(e);
    }
    bool empty() const { return events_.empty(); }

private:
    std::map<long, std::vector<InputEvent>> events_;
};

// Runs n frames, feeding the script; renders each into r when given.
inline void run_frames(World& w, long n, const InputScript* script = nullptr, Renderer* r = nullptr) {
    for (long i = 0; i < n; ++i) {
        if (script) script->feed(w);
        w.step();
        if (r) w.render(*r);
    }
}

}  // namespace rt
