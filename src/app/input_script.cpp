// input_script.cpp - reading an input script: text to events, or a line number
// and a reason. Needs nothing of the game, so the fuzz harness links it alone.
#include "app/input_script.h"

#include <cctype>
#include <sstream>

#include "app/parse_numbers.h"

namespace app {

bool parse_key_name(const std::string& name, rt::Key& key) {
    static const std::pair<const char*, rt::Key> kKeys[] = {
        {"left", rt::Key::Left}, {"right", rt::Key::Right}, {"up", rt::Key::Up},         {"down", rt::Key::Down},
        {"q", rt::Key::Q},       {"t", rt::Key::T},         {"r", rt::Key::R},           {"m", rt::Key::M},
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

bool parse_input_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        ScriptEvent e;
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
            for (size_t k = 2; k < w.size(); ++k) e.text += (k > 2 ? " " : "") + w[k];
        } else {
            return fail("unknown event '" + kind + "' (press, release, move, keydown, keyup, tap)");
        }
        out.push_back(e);
    }
    return true;
}

}  // namespace app
