// draw_order.h - finds two random draws in one expression.
//
// C++ leaves the order of a call's arguments and of an operator's operands
// open, so `f(rng.range(a, b), rng.range(c, d))` or `rng.real(1) + rng.real(1)`
// give g++ and clang (the desktop and the page) different numbers from one
// seed. Every draw goes into a named local instead; this scanner is the test
// that keeps it so. It reads C++ loosely (comments and literals blanked,
// expressions cut at `;`, braces, a control statement's head, `&&`, `||`,
// `?:` and top-level commas), which is all the sources need.
#pragma once
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace checks {

// The methods of the generators (rt::Random, dsp::Rng, art::Rng) that draw.
inline const std::set<std::string>& draw_methods() {
    static const std::set<std::string> m = {"next",     "uniform",    "bipolar",  "range", "below",
                                            "chance",   "real",       "range_real", "next_u64", "choose"};
    return m;
}

// The text with comments, string and character literals blanked to spaces
// (newlines kept, so line numbers hold).
inline std::string blank_comments_and_literals(const std::string& src) {
    std::string o = src;
    enum { Code, Line, Block, Str, Chr } at = Code;
    for (size_t i = 0; i < o.size(); ++i) {
        const char c = src[i], n = i + 1 < src.size() ? src[i + 1] : '\0';
        switch (at) {
            case Code:
                if (c == '/' && n == '/') at = Line;
                else if (c == '/' && n == '*') at = Block;
                else if (c == '"') at = Str;
                // A quote after a digit or letter separates digits (0x5eed'f1).
                else if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1])))) at = Chr;
                else continue;
                o[i] = ' ';
                break;
            case Line:
                if (c == '\n') at = Code;
                else o[i] = ' ';
                break;
            case Block:
                if (c == '*' && n == '/') {
                    o[i] = o[i + 1] = ' ';
                    ++i;
                    at = Code;
                } else if (c != '\n') {
                    o[i] = ' ';
                }
                break;
            case Str:
            case Chr:
                if (c == '\\') {
                    o[i] = ' ';
                    if (i + 1 < o.size() && src[i + 1] != '\n') o[++i] = ' ';
                    break;
                }
                if ((at == Str && c == '"') || (at == Chr && c == '\'')) at = Code;
                if (c != '\n') o[i] = ' ';
                break;
        }
    }
    return o;
}

// The names a file gives its generators: `Rng& rng`, `rt::Random rnd`...
inline std::set<std::string> generator_names(const std::string& code) {
    static const std::regex decl(R"(\b(?:Rng|Random)\b\s*&?\s*([A-Za-z_]\w*))");
    std::set<std::string> names;
    for (std::sregex_iterator it(code.begin(), code.end(), decl), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

// The generators a file keeps as members (`Random random;`), which other
// files draw from as `w.random`.
inline std::set<std::string> generator_members(const std::string& code) {
    static const std::regex decl(R"(\b(?:Rng|Random)\b\s+([A-Za-z_]\w*)\s*[;{=])");
    std::set<std::string> names;
    for (std::sregex_iterator it(code.begin(), code.end(), decl), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

struct Finding {
    int line;          // where the expression starts, from 1
    std::string text;  // the expression, trimmed
};

// Every expression of `code` (already blanked) holding two draws or more: a
// draw is a generator's drawing method, or a call handed a generator.
inline std::vector<Finding> double_draws(const std::string& code, const std::set<std::string>& names) {
    // Where each expression ends.
    std::vector<bool> cut(code.size() + 1, false);
    cut[code.size()] = true;
    int depth = 0;
    static const std::regex head(R"(\b(?:if|while|for|switch)\s*\()");
    for (std::sregex_iterator it(code.begin(), code.end(), head), end; it != end; ++it) {
        size_t i = size_t(it->position() + it->length());
        for (int d = 1; i < code.size() && d > 0; ++i) d += code[i] == '(' ? 1 : code[i] == ')' ? -1 : 0;
        if (i > 0) cut[i - 1] = true;
    }
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i], n = i + 1 < code.size() ? code[i + 1] : '\0';
        const char p = i > 0 ? code[i - 1] : '\0';
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') depth = depth > 0 ? depth - 1 : 0;
        if (c == ';' || c == '{' || c == '}') {
            cut[i] = true;
            depth = 0;
        }
        if ((c == '&' && n == '&') || (c == '|' && n == '|') || c == '?') cut[i] = true;
        if (c == ':' && n != ':' && p != ':') cut[i] = true;
        if (c == ',' && depth == 0) cut[i] = true;
    }

    std::string methods;
    for (const std::string& m : draw_methods()) methods += (methods.empty() ? "" : "|") + m;
    // Per generator: two generators drawing in one expression do not disturb each other.
    std::vector<std::pair<std::regex, std::regex>> draws;
    for (const std::string& n : names)
        draws.emplace_back(std::regex("\\b" + n + "\\s*(?:\\.|->)\\s*(?:" + methods + ")\\s*\\("),
                           std::regex("[(,]\\s*" + n + "\\s*(?=[,)])"));

    std::vector<Finding> found;
    size_t start = 0;
    for (size_t i = 0; i <= code.size(); ++i) {
        if (!cut[i]) continue;
        const std::string expr = code.substr(start, i - start);
        auto count = [&](const std::regex& re) {
            return std::distance(std::sregex_iterator(expr.begin(), expr.end(), re), std::sregex_iterator());
        };
        bool twice = false;
        for (const auto& [drawn, handed] : draws) twice = twice || count(drawn) + count(handed) >= 2;
        if (twice) {
            const size_t first = expr.find_first_not_of(" \t\r\n");
            const size_t last = expr.find_last_not_of(" \t\r\n");
            int line = 1;
            for (size_t k = 0; k < start + first; ++k) line += code[k] == '\n';
            std::string text;
            for (char ch : expr.substr(first, last - first + 1))
                if (!(std::isspace(static_cast<unsigned char>(ch)) && !text.empty() && text.back() == ' '))
                    text += std::isspace(static_cast<unsigned char>(ch)) ? ' ' : ch;
            found.push_back({line, text});
        }
        start = i + 1;
    }
    return found;
}

}  // namespace checks
