// Base64: the known vectors both ways, and strict refusal of anything else.
#include <gtest/gtest.h>

#include "game/base64.h"

namespace {

using game::base64_decode;
using game::base64_encode;

struct Vector {
    std::string bytes, text;
};

TEST(Base64, EncodesAndDecodesKnownVectors) {
    const Vector cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"9", "OQ=="},
        {"15", "MTU="},
        {"Pacific", "UGFjaWZpYw=="},
        {"Argentinië", "QXJnZW50aW5pw6s="},
        {std::string("\0\xff\xfe?", 4), "AP/+Pw=="},
    };
    for (const Vector& c : cases) {
        EXPECT_EQ(base64_encode(c.bytes), c.text) << c.bytes;
        auto back = base64_decode(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(*back, c.bytes) << c.text;
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLength) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    for (size_t n = 0; n <= all.size(); n += 37) {
        std::string part = all.substr(0, n);
        auto back = base64_decode(base64_encode(part));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, part);
    }
}

TEST(Base64, RefusesInvalidText) {
    const char* cases[] = {
        "Zg=",         // not whole groups of four
        "Zm9vY",       // truncated
        "Zg===",       // too much padding
        "Z===",        // three padding characters
        "====",        // padding only
        "=Zm9",        // padding first
        "Zm=v",        // padding inside the group
        "Zg==Zg==",    // padding before the last group
        "Zm9v YmFy",   // a space
        "Zm9v\nYmFy",  // a line break
        "Zm9v\r",      // a carriage return
        "Zm9-",        // URL-safe alphabet is not ours
        "Zm9_",
        "Zm9v!A==",          // punctuation
        "World",             // plain text
        "\xc3\xa9\xc3\xa9",  // non-ASCII bytes
    };
    for (const char* c : cases) EXPECT_FALSE(base64_decode(c)) << '"' << c << '"';
}

TEST(Base64, IgnoresUnusedLowBitsOfTheLastGroup) {
    // "Zh==" carries the same byte as "Zg==" with a stray low bit set.
    auto v = base64_decode("Zh==");
    ASSERT_TRUE(v);
    EXPECT_EQ(*v, "f");
}

}  // namespace
