// draw_order.h - finds two random draws in one expression.
//
// C++ leaves the order of a call's arguments and of an operator's operands
// open, so `f(rng.range(a, b), rng.range(c, d))` or `rng.real(1) + rng.real(1)`
// give g++ and clang (the desktop and the page) different numbers from one
// seed. Every draw goes into a named local instead; this scanner is the test
// that keeps it so. It reads C++ loosely, which is all the sources need:
// comments and literals blanked, statements cut at `;`, braces and a control
// statement's head, and within a statement two draws taken as ordered only
// when, at the depth of parentheses that holds both, `?:`, `&&`, `||` or a
// comma that is no call's stands between them (or one is an argument of a
// call the other hands the generator to).
#pragma once
#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace checks {

// The methods of the generators (rt::Random, dsp::Rng, art::Rng) that draw.
inline const std::set<std::string>& draw_methods() {
    static const std::set<std::string> m = {"next",   "uniform", "bipolar",    "range",    "below",
                                            "chance", "real",    "range_real", "next_u64", "choose"};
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

// One statement, as the scan sees it: each character's depth of parentheses
// and brackets (counted before the character), and its draws.
class Statement {
public:
    explicit Statement(std::string text) : text_(std::move(text)), depth_(text_.size() + 1, 0) {
        int d = 0;
        for (size_t i = 0; i < text_.size(); ++i) {
            depth_[i] = d;
            if (text_[i] == '(' || text_[i] == '[') ++d;
            if ((text_[i] == ')' || text_[i] == ']') && d > 0) --d;
        }
        depth_[text_.size()] = d;
    }

    struct Draw {
        size_t at;                            // where it happens in the text
        size_t span_begin = 1, span_end = 0;  // a handed generator: the call's parentheses
    };

    // A generator's drawing method: it draws where it stands.
    void add_method_draw(size_t at) { draws_.push_back({at}); }
    // A call handed the generator draws after its arguments: at the call.
    void add_handed_draw(size_t comma_or_paren) {
        size_t open = comma_or_paren;
        for (int d = 0; open != std::string::npos; --open) {
            if (text_[open] == ')' || text_[open] == ']') ++d;
            if (text_[open] == '(' || text_[open] == '[') {
                if (d == 0) break;
                --d;
            }
            if (open == 0) return;  // no call around it
        }
        size_t close = open + 1;
        for (int d = 0; close < text_.size(); ++close) {
            if (text_[close] == '(' || text_[close] == '[') ++d;
            if (text_[close] == ')' || text_[close] == ']') {
                if (d == 0) break;
                --d;
            }
        }
        draws_.push_back({open, open, close});
    }

    // Whether two of the draws happen in an order C++ leaves open.
    bool unordered_pair() const {
        for (size_t i = 0; i < draws_.size(); ++i)
            for (size_t j = 0; j < draws_.size(); ++j)
                if (draws_[i].at < draws_[j].at && !ordered(draws_[i], draws_[j])) return true;
        return false;
    }

private:
    static bool within(const Draw& outer, size_t at) { return outer.span_begin <= at && at <= outer.span_end; }

    // `a` before `b` in the text: ordered when one is a call's argument of the
    // other's handed call, or when, at the depth that holds both, something
    // between them orders its sides (`?:`, `&&`, `||`, a comma that is no
    // call's) and no call's comma parts them.
    bool ordered(const Draw& a, const Draw& b) const {
        if (within(a, b.at) || within(b, a.at)) return true;
        int level = depth_[a.at];
        for (size_t k = a.at; k <= b.at; ++k) level = std::min(level, depth_[k]);
        bool call = false;
        if (level > 0) {
            size_t open = a.at;
            while (open > 0 && !(depth_[open] == level - 1 && (text_[open] == '(' || text_[open] == '['))) --open;
            size_t before = open;
            while (before > 0 && std::isspace(static_cast<unsigned char>(text_[before - 1]))) --before;
            const char p = before > 0 ? text_[before - 1] : '\0';
            call = text_[open] == '(' &&
                   (std::isalnum(static_cast<unsigned char>(p)) || p == '_' || p == '>' || p == ')' || p == ']');
        }
        bool comma = false, orders = false;
        for (size_t k = a.at + 1; k < b.at; ++k) {
            if (depth_[k] != level) continue;
            const char c = text_[k], n = text_[k + 1], p = text_[k - 1];
            if (c == ',') comma = true;
            if ((c == '&' && n == '&') || (c == '|' && n == '|') || c == '?' || (c == ':' && n != ':' && p != ':'))
                orders = true;
        }
        if (comma) return !call;
        return orders;
    }

    std::string text_;
    std::vector<int> depth_;
    std::vector<Draw> draws_;
};

// Every statement of `code` (already blanked) in which one generator draws
// twice in an order C++ leaves open. A draw is a generator's drawing
// method, or a call handed the generator.
inline std::vector<Finding> double_draws(const std::string& code, const std::set<std::string>& names) {
    // Where each statement ends: `;`, braces and a control statement's head.
    std::vector<bool> cut(code.size() + 1, false);
    cut[code.size()] = true;
    static const std::regex head(R"(\b(?:if|while|for|switch)\s*\()");
    for (std::sregex_iterator it(code.begin(), code.end(), head), end; it != end; ++it) {
        size_t i = size_t(it->position() + it->length());
        for (int d = 1; i < code.size() && d > 0; ++i) d += code[i] == '(' ? 1 : code[i] == ')' ? -1 : 0;
        if (i > 0) cut[i - 1] = true;
    }
    for (size_t i = 0; i < code.size(); ++i)
        if (code[i] == ';' || code[i] == '{' || code[i] == '}') cut[i] = true;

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
        bool twice = false;
        for (const auto& [drawn, handed] : draws) {
            Statement st(expr);
            for (std::sregex_iterator it(expr.begin(), expr.end(), drawn), end; it != end; ++it)
                st.add_method_draw(size_t(it->position()));
            for (std::sregex_iterator it(expr.begin(), expr.end(), handed), end; it != end; ++it)
                st.add_handed_draw(size_t(it->position()));
            twice = twice || st.unordered_pair();
        }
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
