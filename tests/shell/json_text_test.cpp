/*
 * Checks how text becomes a JSON string literal, both from memory and from a whole file, and that
 * a file that cannot be opened gives -1 and an error naming its path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "shell/logic/main_frame_json_text.h"

namespace {

TEST(JsonText, QuotesLinesQuotesAndBackslashes)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // A CR before LF is dropped, and the two UTF-8 bytes of the last input pass unchanged. The
    // length 9 counts 3 + 1 + 4 + 1 characters.
    const Case cases[] = {
        {"", "\"\""},
        {"one\r\ntwo\n", "\"one\\ntwo\\n\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\path", "\"C:\\\\path\""},
        {std::string("tab\there\x01", 9), "\"tab\\u0009here\\u0001\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const Case& c : cases) {
        std::string quoted;
        QuoteJsonString(c.in, quoted);
        EXPECT_EQ(quoted, c.out) << c.in;
    }
}

TEST(JsonText, ReadsAFileOrSaysWhichOneFailed)
{
    char name[] = "/tmp/quillet-json-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // Only the unique name is wanted; the stream below opens the file itself.
    close(fd);
    std::ofstream(name) << "line 1\r\nline \"2\"";
    std::string quoted;
    std::string err;
    ASSERT_EQ(ReadTextFileAsJsonString(name, quoted, err), 0);
    EXPECT_EQ(quoted, "\"line 1\\nline \\\"2\\\"\"");
    std::remove(name);
    EXPECT_EQ(ReadTextFileAsJsonString(name, quoted, err), -1);
    EXPECT_EQ(err, std::string("Cannot open file '") + name + "'");
}

}  // namespace
