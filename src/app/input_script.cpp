// input_script.cpp - reading an input script: text to events, or a line number
// and a reason. Needs nothing of the game, so the fuzz harness links it alone.
#include "app/input_script.h"

#include <cctype>
#include <istream>
#include <sstream>

#include "app/parse_numbers.h"

namespace app {

// Turns script text into ScriptEvents, one line at a time. ScriptReader::next pulls a line with
// read_line, counts it, hands it to parse_line and checks that its frame is not below the last
// one. The first fault goes into error_ with its line number, and from then on next returns false
// without reading further. check_input_script and parse_input_script run that loop to its end; the
// second also keeps the events, and those read before a fault stay in out.
bool parse_key_name(const std::string& name, rt::Key& key) {
    static const std::pair<const char*, rt::Key> kKeys[] = {
        {"left", rt::Key::Left}, {"right", rt::Key::Right}, {"up", rt::Key::Up},         {"down", rt::Key::Down},
        {"q", rt::Key::Q},       {"t", rt::Key::T},         {"r", rt::Key::R},           {"m", rt::Key::M},
        {"l", rt::Key::L},       {"f11", rt::Key::F11},     {"escape", rt::Key::Escape},
    };
    std::string lower;
    // The cast matters: std::tolower is undefined for a negative char, which a non-ASCII byte can
    // be.
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (auto& [n, k] : kKeys)
        if (lower == n) {
            key = k;
            return true;
        }
    return false;
}

std::string script_quote(const std::string& text) {
    constexpr std::size_t kShown = 40;
    if (text.size() <= kShown) return text;
    // text[cut] is the first byte left out. If it continues a character, cut steps back to where
    // that character starts: a two-byte one at 39 and 40 gives cut 39, so it is dropped whole.
    std::size_t cut = kShown;
    // Never half a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

namespace {

// One line into `line` (without its end), no more than the limit of it;
// false at the end of the text.
bool read_line(std::istream& in, std::string& line, bool& too_long) {
    line.clear();
    too_long = false;
    std::streambuf* buf = in.rdbuf();
    if (!in.good() || !buf) return false;
    // any is false only before the first character, so a last line without a newline still counts,
    // while a newline at the very end adds no empty line after it.
    for (bool any = false;; any = true) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading from the buffer directly sets no stream state, so the end is marked by hand;
            // the next call then stops at in.good().
            in.setstate(std::ios::eofbit);
            return any;
        }
        if (c == '\n') return true;
        // Tested after the newline, so a line of exactly kMaxScriptLine characters passes and one
        // more character makes it too long. The rest of that line stays unread.
        if (line.size() == kMaxScriptLine) {
            too_long = true;
            return true;
        }
        line += char(c);
    }
}

// The event of one line: 1 when there is one, 0 for a blank or comment
// line, -1 (with the reason) when it is not sound.
int parse_line(std::string line, ScriptEvent& e, std::string& why) {
    // Cut before the words are split, so a tap text cannot hold a '#': "5 tap A#B" looks for "A".
    // A caption's line break is written as a space.
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) return 0;
    auto fail = [&](const std::string& reason) {
        why = reason;
        return -1;
    };
    auto q = [](const std::string& t) { return "'" + script_quote(t) + "'"; };
    // Clears what the previous event left, since callers reuse one ScriptEvent. A blank line
    // returns earlier and leaves e as it was.
    e = ScriptEvent{};
    if (!to_long(w[0], e.frame) || e.frame < 1) return fail("a frame number from 1 up, not " + q(w[0]));
    if (w.size() < 2) return fail("an event after the frame number");
    const std::string& kind = w[1];
    if (kind == "keydown" || kind == "keyup") {
        e.type = kind == "keydown" ? rt::InputEvent::Type::KeyDown : rt::InputEvent::Type::KeyUp;
        if (w.size() != 3) return fail(kind + " takes one key name");
        if (!parse_key_name(w[2], e.key)) return fail("unknown key " + q(w[2]));
    } else if (kind == "press" || kind == "release" || kind == "move") {
        e.type = kind == "press"     ? rt::InputEvent::Type::Press
                 : kind == "release" ? rt::InputEvent::Type::Release
                                     : rt::InputEvent::Type::Move;
        // Index of the X word. "7 press 10 20" has four words and at 2; "7 press ball 10 -5" has
        // five and at 3, so at + 2 is the exact word count either way.
        size_t at = 2;
        if (w.size() > 2 && (w[2] == "field" || w[2] == "ball")) {
            e.where = w[2] == "field" ? ScriptEvent::Where::Field : ScriptEvent::Where::Ball;
            at = 3;
        }
        if (w.size() != at + 2) return fail(kind + " takes X Y, field X Y or ball DX DY");
        if (!to_double(w[at], e.x) || !to_double(w[at + 1], e.y))
            return fail("coordinates must be numbers, not " + q(w[at] + " " + w[at + 1]));
    } else if (kind == "tap") {
        if (w.size() < 3) return fail("tap takes the text of a menu item");
        e.tap = true;
        e.type = rt::InputEvent::Type::Press;
        for (size_t k = 2; k < w.size(); ++k) e.text += (k > 2 ? " " : "") + w[k];
    } else {
        return fail("unknown event " + q(kind) + " (press, release, move, keydown, keyup, tap)");
    }
    return 1;
}

}  // namespace

bool ScriptReader::fail(const std::string& why) {
    error_ = "line " + std::to_string(number_) + ": " + why;
    return false;
}

bool ScriptReader::next(ScriptEvent& e) {
    if (!error_.empty()) return false;
    bool too_long = false;
    while (read_line(in_, line_, too_long)) {
        // Blank and comment lines count too, so the number in a message matches the script's own
        // lines.
        ++number_;
        if (too_long)
            return fail("longer than " + std::to_string(kMaxScriptLine) + " characters ('" + script_quote(line_) +
                        "')");
        std::string why;
        const int got = parse_line(line_, e, why);
        if (got < 0) return fail(why);
        if (got == 0) continue;
        // Equal frames pass, so several events can share one frame.
        if (e.frame < last_frame_)
            return fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(last_frame_) +
                        " (events are listed in frame order)");
        last_frame_ = e.frame;
        return true;
    }
    if (in_.bad()) return fail("could not be read");
    return false;
}

bool check_input_script(std::istream& in, std::string& error) {
    ScriptReader reader(in);
    ScriptEvent e;
    while (reader.next(e)) {}
    error = reader.error();
    return error.empty();
}

bool parse_input_script(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    ScriptReader reader(in);
    for (ScriptEvent e; reader.next(e);) out.push_back(e);
    error = reader.error();
    return error.empty();
}

}  // namespace app
