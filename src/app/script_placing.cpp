// script_placing.cpp - where a scripted event lands: field and ball
// coordinates turned into view pixels, taps aimed at menu items.
#include "app/input_script.h"

#include <cctype>

#include "match/ball.h"
#include "runtime/world.h"
#include "screens/menu.h"

namespace app {

// Works out where scripted input lands, in view pixels: a field point less the view's corner.
// Press, release and move events go through resolve_script_event; a tap finds its item by text
// with find_tap_item, and tap_event builds the pointer event on it. View, ball and items are read
// at the moment of the call, so the same script event can land elsewhere on another frame.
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
        // With no ball the scene's centre stands in. Ball at x 1000, DX 20 and view at 300 give
        // 720.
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
    std::string o;
    for (char c : s) {
        char k = c == '#' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
        // Skipping a space at the start or after another makes "Kick# Off" and "kick off" compare
        // equal.
        if (k == ' ' && (o.empty() || o.back() == ' ')) continue;
        o += k;
    }
    while (!o.empty() && o.back() == ' ') o.pop_back();
    return o;
}

}  // namespace

rt::Entity* find_tap_item(rt::World& w, const std::string& text) {
    const std::string want = tap_form(text);
    const rt::View& v = w.view();
    for (screens::par_MenuItems* item : w.all<screens::par_MenuItems>()) {
        if (tap_form(item->shown_caption()) != want && tap_form(item->short_code()) != want) continue;
        double px = 0, py = 0;
        item->tap_point(px, py);
        // A match outside the view is passed over and the search goes on, so a later item with the
        // same text can be the one tapped.
        if (px >= v.x && px < v.x + v.w && py >= v.y && py < v.y + v.h) return item;
    }
    return nullptr;
}

rt::InputEvent tap_event(rt::World& w, rt::Entity& e, rt::InputEvent::Type type) {
    double px = 0, py = 0;
    // The cast is unchecked: e must be a par_MenuItems, as find_tap_item returns.
    static_cast<screens::par_MenuItems&>(e).tap_point(px, py);
    rt::InputEvent ev;
    ev.type = type;
    ev.x = float(px - w.view().x);
    ev.y = float(py - w.view().y);
    return ev;
}

}  // namespace app
