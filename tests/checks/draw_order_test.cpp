// draw_order_test.cpp - no expression in the sources draws twice in an open order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "checks/draw_order.h"
#include "table_names.h"

namespace {

namespace fs = std::filesystem;

// Blanking must come before the name search, otherwise a generator declared in a comment or a
// string would count as one. Blanking keeps newlines, so the line numbers in the findings are
// those of `src`. Names come only from `src` itself, so a snippet has to declare the generator it
// draws from.
std::vector<checks::Finding> scan(const std::string& src) {
    const std::string code = checks::blank_comments_and_literals(src);
    return checks::double_draws(code, checks::generator_names(code));
}

// `findings` counts statements, not draws or pairs: the sum of three draws is one statement and so
// expects 1.
struct SnippetRow {
    const char* name;
    const char* src;
    int findings;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `SnippetRow`. Without it a failing row would print as raw bytes.
void PrintTo(const SnippetRow& r, std::ostream* os) { *os << r.name; }

// Rows come in near pairs that mark the edge of the rule. In `add(rng.chance(0.7f) ? a : b,
// rng.range(0, 1))` the call's comma parts the two draws, so the `?` does not order them and the
// row expects 1. In `d + (rng.chance(0.1f) ? rng.range(0, 1) : rng.range(2, 3))` the `?` stands at
// the depth that holds the draws, with no comma there, so the row expects 0.
const SnippetRow kSnippets[] = {
    {"two draws as arguments", "void f(Rng& rng) { burst(rng.range(0, 1), rng.range(2, 3)); }", 1},
    {"a sum of draws", "double n(rt::Random& r) { return r.real(1) + r.real(1) + r.real(1); }", 1},
    {"a draw beside a call handed the generator", "void f(Rng& rng) { g(rng) * rng.uniform(); }", 1},
    {"a member through a pointer",
     "struct W { Random random; }; int f(W* w) { return w->random.below(3) - w->random.below(3); }", 1},
    {"one draw a statement",
     "void f(Rng& rng) { float a = rng.range(0, 1);\n float b = rng.range(2, 3); burst(a, b); }", 0},
    {"a condition, then its statement", "void f(Rng& rng) { if (rng.chance(0.5f)) x = rng.uniform(); }", 0},
    {"a choice among the arguments", "void f(Rng& rng) { add(rng.chance(0.7f) ? a : b, rng.range(0, 1)); }", 1},
    {"a condition among the arguments", "void f(Rng& rng) { g(rng.chance(0.1f) && x, rng.below(2)); }", 1},
    {"a choice inside one argument",
     "void f(Rng& rng) { t += d + (rng.chance(0.1f) ? rng.range(0, 1) : rng.range(2, 3)); }", 0},
    {"a choice beside a draw", "void f(Rng& rng) { t = rng.below(3) + (rng.chance(0.1f) ? 1 : 2); }", 1},
    {"draws inside the arguments of a call handed the generator",
     "void f(Rng& rng) { burst(tmp, rng, rng.range(0, 1)); }", 0},
    {"a call handed the generator beside a draw", "void f(Rng& rng) { g(burst(rng), rng.range(0, 1)); }", 1},
    {"sequenced by && and ?:",
     "bool f(Rng& rng) { return rng.chance(0.1f) && rng.chance(0.2f) ? rng.below(2) : rng.below(3); }", 0},
    {"declarations in one statement", "void f(Rng& rng) { float a = rng.uniform(), b = rng.uniform(); }", 0},
    {"draws in comments and strings",
     "void f(Rng& rng) { log(\"rng.uniform() + rng.uniform()\"); } // rng.next() * rng.next()", 0},
    {"a digit separator is no quote", "void f(Rng& rng) { u64 k = 0x5eed'f1'9e7ULL; h(rng.next(), k, rng.next()); }",
     1},
    {"other objects' methods", "void f(Rng& rng, Rect r2) { g(r2.range(1, 2), rng.next()); }", 0},
    {"two generators, one draw each", "void f(Random& ra, Random& rb) { g(ra.below(2), rb.below(2)); }", 0},
};

class Snippets : public ::testing::TestWithParam<SnippetRow> {};

TEST_P(Snippets, FindsDoubleDraws) {
    const SnippetRow& row = GetParam();
    const std::vector<checks::Finding> found = scan(row.src);
    // The findings are put in the message because a wrong count alone would not tell which
    // statement was taken for a double draw.
    std::string all;
    for (const checks::Finding& f : found) all += "\n  " + std::to_string(f.line) + ": " + f.text;
    EXPECT_EQ(int(found.size()), row.findings) << all;
}

INSTANTIATE_TEST_SUITE_P(DrawOrder, Snippets, ::testing::ValuesIn(kSnippets), table_names::RowName());

TEST(DrawOrder, FindingsSayWhere) {
    const std::vector<checks::Finding> found = scan(
        "void f(Rng& rng) {\n  int a = 1;\n  g(rng.below(2),\n    rng.below(3));\n}\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].text, "g(rng.below(2), rng.below(3))");
}

// A file's generators are those it declares and the members any file
// declares (`w.random`, declared in the world's header).
TEST(DrawOrder, NoSourceDrawsTwiceInAnOpenOrder) {
    const fs::path root = fs::path(TRYLINE_SOURCE_ROOT);
    // Two passes are needed: a member may be declared in a header read after the file that draws
    // from it, so all the text is held before the first scan.
    std::vector<std::pair<fs::path, std::string>> files;
    for (const char* dir : {"src", "tests", "bench", "fuzz", "tools"}) {
        // The recursive iterator throws on a directory that does not exist, so an absent one is
        // passed over.
        if (!fs::exists(root / dir)) continue;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            if (e.path().filename() == "draw_order_test.cpp") continue;  // its snippets draw twice on purpose
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            files.emplace_back(e.path(), checks::blank_comments_and_literals(s.str()));
        }
    }
    // With a wrong root every directory would be skipped and the report would stay empty, so the
    // test would pass without reading anything.
    ASSERT_GT(files.size(), 50u) << "no sources under " << root;
    std::set<std::string> members;
    for (const auto& f : files) members.merge(checks::generator_members(f.second));
    std::string report;
    for (const auto& [path, code] : files) {
        std::set<std::string> names = checks::generator_names(code);
        // Matching is by name alone: once one file has a member `random`, `random.below(` counts
        // as a draw in all of them, whatever object it belongs to.
        names.insert(members.begin(), members.end());
        for (const checks::Finding& f : checks::double_draws(code, names))
            report += "\n  " + fs::relative(path, root).string() + ":" + std::to_string(f.line) + ": " + f.text;
    }
    // The check waits until the end so that one run lists all the places to change.
    EXPECT_TRUE(report.empty()) << "two random draws in one expression; draw into named locals:" << report;
}

}  // namespace
