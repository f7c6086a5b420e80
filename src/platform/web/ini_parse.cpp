// ini_parse.cpp - ini_parse_string for the web build.
//
// The desktop links Debian's inih; the page cannot link a host library, so
// it gets this reader of the same interface and the same default rules:
// a leading BOM skipped, ';' and '#' comment lines, ';' after white space
// starting an inline comment, "[section]", "name=value" or "name: value"
// trimmed, an indented line continuing the previous value, and the number
// of the first bad line returned (0 when every line was read).
#include <ini.h>

#include <cctype>
#include <cstring>
#include <string>

namespace {

bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && space(s[a])) ++a;
    while (b > a && space(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Index of the first of chars (any of them) or of an inline comment.
size_t find_or_comment(const std::string& s, const char* chars) {
    bool was_space = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (chars && std::strchr(chars, s[i])) return i;
        if (was_space && s[i] == ';') return i;
        was_space = space(s[i]);
    }
    return s.size();
}

}  // namespace

extern "C" int ini_parse_string(const char* text, ini_handler handler, void* user) {
    std::string section, prev_name;
    int lineno = 0, error = 0;
    const char* p = text;
    while (*p) {
        const char* nl = std::strchr(p, '\n');
        std::string line = nl ? std::string(p, nl) : std::string(p);
        p = nl ? nl + 1 : p + line.size();
        ++lineno;
        if (lineno == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        bool indented = !line.empty() && space(line[0]);
        std::string start = trim(line);
        if (start.empty() || start[0] == ';' || start[0] == '#') continue;
        if (!prev_name.empty() && indented) {
            std::string value = trim(start.substr(0, find_or_comment(start, nullptr)));
            if (!handler(user, section.c_str(), prev_name.c_str(), value.c_str()) && !error) error = lineno;
        } else if (start[0] == '[') {
            size_t end = find_or_comment(start.substr(1), "]");
            if (end + 1 < start.size() && start[end + 1] == ']') {
                section = start.substr(1, end);
                prev_name.clear();
            } else if (!error) {
                error = lineno;
            }
        } else {
            size_t end = find_or_comment(start, "=:");
            if (end < start.size() && (start[end] == '=' || start[end] == ':')) {
                std::string name = trim(start.substr(0, end));
                std::string rest = start.substr(end + 1);
                std::string value = trim(rest.substr(0, find_or_comment(rest, nullptr)));
                prev_name = name;
                if (!handler(user, section.c_str(), name.c_str(), value.c_str()) && !error) error = lineno;
            } else if (!error) {
                error = lineno;
            }
        }
    }
    return error;
}
