// input.h - one pointer and a few keys, fed by the platform or a script.
//
// The platform (mouse and touch alike) or a test queues events between
// frames; the world hands them to the pointer and key handlers in the input
// phase of the next frame, in the order they came. Pointer positions are in
// view pixels; the world turns them into scene coordinates with the view of
// that instant.
#pragma once
#include <vector>

namespace rt {

enum class Key { Left, Right, Up, Down, Q, T, R, M, L, F11, Escape, Count };

struct InputEvent {
    enum class Type { Press, Release, Move, KeyDown, KeyUp };
    Type type = Type::Move;
    float x = 0, y = 0;    // view pixels, for pointer events
    Key key = Key::Count;  // for key events
};

class Input {
public:
    void push(const InputEvent& e) { queue_.push_back(e); }
    void press(float x, float y) { push({InputEvent::Type::Press, x, y}); }
    void release(float x, float y) { push({InputEvent::Type::Release, x, y}); }
    void move(float x, float y) { push({InputEvent::Type::Move, x, y}); }
    void key_down(Key k) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = k;
        push(e);
    }
    void key_up(Key k) {
        InputEvent e;
        e.type = InputEvent::Type::KeyUp;
        e.key = k;
        push(e);
    }

    // Current state, as of the events handled so far.
    float pointer_x() const { return px_; }  // view pixels
    float pointer_y() const { return py_; }
    bool pointer_held() const { return held_; }

    // Used by the world: takes the queued events and applies each to the state
    // just before it is dispatched.
    std::vector<InputEvent> take() {
        std::vector<InputEvent> q;
        q.swap(queue_);
        return q;
    }
    void apply(const InputEvent& e) {
        switch (e.type) {
            case InputEvent::Type::Press:
                px_ = e.x;
                py_ = e.y;
                held_ = true;
                break;
            case InputEvent::Type::Release:
                px_ = e.x;
                py_ = e.y;
                held_ = false;
                break;
            case InputEvent::Type::Move:
                px_ = e.x;
                py_ = e.y;
                break;
            case InputEvent::Type::KeyDown:
                if (e.key != Key::Count) keys_[int(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp:
                if (e.key != Key::Count) keys_[int(e.key)] = false;
                break;
        }
    }
    // Everything let go, as when the window loses focus.
    void release_all() {
        if (held_) release(px_, py_);
        for (int k = 0; k < int(Key::Count); ++k)
            if (keys_[k]) key_up(Key(k));
    }

private:
    std::vector<InputEvent> queue_;
    float px_ = 0, py_ = 0;
    bool held_ = false;
    bool keys_[int(Key::Count)] = {};
};

}  // namespace rt
