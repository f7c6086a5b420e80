// text_fill_test.cpp - filled texts and seconds in each language's writing.
#include <gtest/gtest.h>

#include "game/text_fill.h"

TEST(TextFill, FillsNumberedMarksAndLeavesOthersAlone) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* out;
    };
    // A mark is replaced only when it is a closed number with a value at that index. With one
    // value, {3} stays as written, as do {x} and an unclosed brace.
    const Case cases[] = {
        {"Held {0} s (aim {1}-{2} s)", {"1.2", "0.8", "1.0"}, "Held 1.2 s (aim 0.8-1.0 s)"},
        {"{1} then {0}", {"a", "b"}, "b then a"},
        {"{0}{0}", {"x"}, "xx"},
        {"missing {3}", {"a"}, "missing {3}"},
        {"{x} and {", {"a"}, "{x} and {"},
        {"trailing {0", {"a"}, "trailing {0"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::fill_text(c.pattern, c.values), c.out) << c.pattern;
}

TEST(TextFill, SecondsRoundHalfUpWithTheLanguagesDecimalMark) {
    struct Case {
        double s;
        int lang;
        int decimals;
        const char* out;
    };
    // Languages 1 to 4 write a comma, 0 and 9 a point. The doubles nearest 0.95 and 0.205 lie just
    // below the half, so plain printf rounding would give 0.9 and 0.20 where 1.0 and 0,21 are
    // wanted. A negative time reads as zero, without a minus sign.
    const Case cases[] = {
        {0.8, 0, 1, "0.8"},    {0.8, 1, 1, "0,8"},  {0.8, 4, 1, "0,8"},    {0.8, 9, 1, "0.8"},
        {0.95, 0, 1, "1.0"},   {1.0, 3, 1, "1,0"},  {12.34, 2, 1, "12,3"}, {1.017, 0, 2, "1.02"},
        {0.205, 1, 2, "0,21"}, {0.0, 0, 2, "0.00"}, {-0.3, 0, 1, "0.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::seconds_text(c.s, c.lang, c.decimals), c.out) << c.s << " in " << c.lang;
}
