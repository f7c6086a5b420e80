// input_script.cpp - reading an input script and placing its events.
#include "app/input_script.h"

#include <cctype>
#include <sstream>

#include "app/parse_numbers.h"
#include "match/ball.h"
#include "runtime/world.h"
#include "screens/menu.h"

namespace app {

// Matches without regard to case, so "F11" and "f11" are the same key. The cast is needed because
// tolower is undefined for negative values. key is left alone when no name matches.
bool parse_key_name(const std::string& name, rt::Key& key) {
    static const std::pair<const char*, rt::Key> kKeys[] = {
        {"left", rt::Key::Left}, {"right", rt::Key::Right}, {"up", rt::Key::Up},   {"down", rt::Key::Down},
        {"q", rt::Key::Q},       {"t", rt::Key::T},         {"r", rt::Key::R},     {"m", rt::Key::M},
        {"l", rt::Key::L},       {"f11", rt::Key::F11},     {"escape", rt::Key::Escape},
    };
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [n, k] : kKeys)
        if (lower == n) {
            key = k;
            return true;
        }
    return false;
}

// Reads one event a line and stops at the first fault. Blank and comment lines are skipped but
// still counted, so the number in error is the one an editor shows. On failure out holds the
// events before the bad line, so callers must drop it.
bool parse_input_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        // Cuts from the first # to the end of the line, also inside a tap's text. A caption
        // holding # can still be named by writing a space there, as tap_form treats the two alike.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting on white space also drops the carriage return of Windows line ends.
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptEvent e;
        // Frame 0 is the state before any step, so no input can belong to it.
        if (!to_long(w[0], e.frame) || e.frame < 1) return fail("a frame number from 1 up, not '" + w[0] + "'");
        if (w.size() < 2) return fail("an event after the frame number");
        const std::string& kind = w[1];
        if (kind == "keydown" || kind == "keyup") {
            e.type = kind == "keydown" ? rt::InputEvent::Type::KeyDown : rt::InputEvent::Type::KeyUp;
            if (w.size() != 3) return fail(kind + " takes one key name");
            if (!parse_key_name(w[2], e.key)) return fail("unknown key '" + w[2] + "'");
        } else if (kind == "press" || kind == "release" || kind == "move") {
            e.type = kind == "press"     ? rt::InputEvent::Type::Press
                     : kind == "release" ? rt::InputEvent::Type::Release
                                         : rt::InputEvent::Type::Move;
            // Index of the first coordinate. "5 press 10 20" has four words and at is 2; "5 press
            // ball 0 -8" has five and at is 3. The size check below then proves that both
            // coordinates exist before they are read.
            size_t at = 2;
            if (w.size() > 2 && (w[2] == "field" || w[2] == "ball")) {
                e.where = w[2] == "field" ? ScriptEvent::Where::Field : ScriptEvent::Where::Ball;
                at = 3;
            }
            if (w.size() != at + 2) return fail(kind + " takes X Y, field X Y or ball DX DY");
            if (!to_double(w[at], e.x) || !to_double(w[at + 1], e.y))
                return fail("coordinates must be numbers, not '" + w[at] + " " + w[at + 1] + "'");
        } else if (kind == "tap") {
            if (w.size() < 3) return fail("tap takes the text of a menu item");
            e.tap = true;
            e.type = rt::InputEvent::Type::Press;
            // Words are joined by single spaces, so extra spacing in the script is lost.
            for (size_t k = 2; k < w.size(); ++k) e.text += (k > 2 ? " " : "") + w[k];
        } else {
            return fail("unknown event '" + kind + "' (press, release, move, keydown, keyup, tap)");
        }
        out.push_back(e);
    }
    return true;
}

// Turns an event into view coordinates. Field and ball positions lose the view's origin, which
// counts as 0 when the view is off; plain positions pass unchanged. Example: with the ball at x
// 400 and the view at 300, "ball -20 0" gives x = 400 - 20 - 300 = 80. Without a ball, the middle
// of the scene stands in.
rt::InputEvent resolve_script_event(const ScriptEvent& e, rt::World& w) {
    rt::InputEvent ev;
    ev.type = e.type;
    ev.key = e.key;
    double x = e.x, y = e.y;
    const rt::View& v = w.view();
    const double vx = v.enabled ? v.x : 0, vy = v.enabled ? v.y : 0;
    if (e.where == ScriptEvent::Where::Field) {
        x -= vx;
        y -= vy;
    } else if (e.where == ScriptEvent::Where::Ball) {
        const match::obj_Ball* ball = match::ball_of(w);
        double bx = ball ? ball->x : w.scene_width() / 2.0, by = ball ? ball->y : w.scene_height() / 2.0;
        x = bx + e.x - vx;
        y = by + e.y - vy;
    }
    ev.x = float(x);
    ev.y = float(y);
    return ev;
}

namespace {

// Lower case, "#" as a space, runs of spaces as one, nothing around.
std::string tap_form(const std::string& s) {
    // A space is dropped when nothing or another space comes before it, so at most one is left at
    // the end for the last loop. " New#  Game " becomes "new game".
    std::string o;
    for (char c : s) {
        char k = c == '#' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
        if (k == ' ' && (o.empty() || o.back() == ' ')) continue;
        o += k;
    }
    while (!o.empty() && o.back() == ' ') o.pop_back();
    return o;
}

}  // namespace

// Gives the first item whose caption or short code matches and whose tap point lies inside the
// view, so a match scrolled out of sight is passed over. The right and bottom edges count as
// outside. Null when none fits.
rt::Entity* find_tap_item(rt::World& w, const std::string& text) {
    const std::string want = tap_form(text);
    const rt::View& v = w.view();
    for (screens::par_MenuItems* item : w.all<screens::par_MenuItems>()) {
        if (tap_form(item->shown_caption()) != want && tap_form(item->short_code()) != want) continue;
        double px = 0, py = 0;
        item->tap_point(px, py);
        if (px >= v.x && px < v.x + v.w && py >= v.y && py < v.y + v.h) return item;
    }
    return nullptr;
}

// e must be a menu item: the cast is unchecked. The view's origin is taken off because tap_point
// answers in scene coordinates while input events use the view's.
rt::InputEvent tap_event(rt::World& w, rt::Entity& e, rt::InputEvent::Type type) {
    double px = 0, py = 0;
    static_cast<screens::par_MenuItems&>(e).tap_point(px, py);
    rt::InputEvent ev;
    ev.type = type;
    ev.x = float(px - w.view().x);
    ev.y = float(py - w.view().y);
    return ev;
}

}  // namespace app
