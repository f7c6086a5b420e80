// input_script.h - the headless tool's scripted pointer and key input.
//
// One event a line ('#' starts a comment, blank lines skip):
//   FRAME press X Y          view pixels
//   FRAME release field X Y  field (scene) coordinates
//   FRAME move ball DX DY    the field point DX, DY from the ball at that frame
//   FRAME keydown KEY        KEY: Left Right Up Down Q T R M L F11 Escape
//   FRAME keyup KEY
//   FRAME tap TEXT           a press, and a release two frames later, at the
//                            centre of the first menu item (in creation order)
//                            whose caption or team code is TEXT; case and "#"
//                            line breaks do not matter
// FRAME counts from 1, the first step; an event of frame f is handled in the
// input phase of frame f. Frames never go back: the events are listed in
// the order they happen, so a script is fed as it is read.
//
// A script is read a line at a time, and a line longer than kMaxScriptLine
// is refused unread past that: memory holds one line, never the file. A
// message quotes at most a short prefix of what it refuses.
#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/input.h"

namespace rt {
class World;
class Entity;
}  // namespace rt

namespace app {

struct ScriptEvent {
    enum class Where { View, Field, Ball };
    long frame = 1;
    rt::InputEvent::Type type = rt::InputEvent::Type::Move;
    Where where = Where::View;
    double x = 0, y = 0;
    rt::Key key = rt::Key::Count;
    bool tap = false;
    std::string text;  // what a tap looks for
};

// The first menu item on screen that a tap of this text reaches, or null.
rt::Entity* find_tap_item(rt::World& w, const std::string& text);
// The point a tap presses on an item, in view pixels.
rt::InputEvent tap_event(rt::World& w, rt::Entity& item, rt::InputEvent::Type type);

inline constexpr std::size_t kMaxScriptLine = 4096;

// The events of a script, one at a time, as its lines are read.
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in) : in_(in) {}
    // The next event; false at the end or on a fault, which error() then
    // names as "line N: ...".
    bool next(ScriptEvent& e);
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why);
    std::istream& in_;
    std::string line_;
    long number_ = 0;
    long last_frame_ = 1;
    std::string error_;
};

// Reads a whole script and keeps no event: true when every line is sound.
bool check_input_script(std::istream& in, std::string& error);
// Parses a script held whole; on failure returns false with "line N: ..." in error.
bool parse_input_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
// Script text as a message quotes it: at most 40 characters, then "...".
std::string script_quote(const std::string& text);
bool parse_key_name(const std::string& name, rt::Key& key);
// The event in view pixels, with the view and the ball of this instant.
rt::InputEvent resolve_script_event(const ScriptEvent& e, rt::World& w);

}  // namespace app
