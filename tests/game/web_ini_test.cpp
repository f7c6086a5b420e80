// The web build's INI reader against Debian's inih, which the desktop links:
// the same calls to the handler and the same result for every case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The web reader, under another name so that both link into one program.
#define ini_parse_string web_ini_parse_string
#include "platform/web/ini_parse.cpp"
#undef ini_parse_string
extern "C" int ini_parse_string(const char* string, ini_handler handler, void* user);

namespace {

struct Calls {
    std::vector<std::string> seen;
    bool refuse_b = false;  // the handler turns down the name "b"
};

int record(void* user, const char* section, const char* name, const char* value) {
    auto* c = static_cast<Calls*>(user);
    c->seen.push_back(std::string(section) + "|" + name + "|" + value);
    return !(c->refuse_b && std::string(name) == "b");
}

TEST(WebIni, ReadsEveryCaseAsInihDoes) {
    const std::vector<std::string> cases = {
        "",
        "[Options]\nLanguage=OQ==\nCommentary=MA==\nRated=MA==\n",
        "\xEF\xBB\xBF[Options]\nLanguage=MQ==\n",
        "[Options]\r\nLanguage=Mg==\r\nRated=MA==\r\n",
        "; a comment\n# another\n[s]\n  a = 1  \nb:2\n",
        "[s]\na=1 ; inline comment\nb=x;y\nc=\n",
        "[s]\na=first\n  continued\n[t]\n  orphan\n",
        "[ spaced ]\na=1\n",
        "[unclosed\na=1\n",
        "no equals sign\n[s]\na=1\nalso bad\n",
        "a=b=c\n",
        "=value\n",
        "[s]\na=1",
    };
    for (const std::string& text : cases) {
        Calls web, inih;
        int web_result = web_ini_parse_string(text.c_str(), &record, &web);
        int inih_result = ini_parse_string(text.c_str(), &record, &inih);
        EXPECT_EQ(web_result, inih_result) << text;
        EXPECT_EQ(web.seen, inih.seen) << text;
    }
}

TEST(WebIni, AHandlerThatRefusesGivesTheFirstRefusedLine) {
    Calls web, inih;
    web.refuse_b = inih.refuse_b = true;
    const char* text = "a=1\nb=2\nc=3\nb=4\n";
    EXPECT_EQ(web_ini_parse_string(text, &record, &web), 2);
    EXPECT_EQ(ini_parse_string(text, &record, &inih), 2);
    EXPECT_EQ(web.seen, inih.seen);
}

}  // namespace
