/*
 * Checks the helpers that turn text into HTML and back: character references, percent escapes, an
 * outer tag, an affix and CSS lengths. EncodeHtml runs from a table through one fixture, while the
 * other helpers are called directly with literal input and expected output.
 */
#include "documents/html_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct EncodeCase {
    const char* name;
    std::wstring text;
    // On entry these are limits: the characters offered and the buffer's bytes, closing zero
    // included. EncodeHtml overwrites both, so the test passes copies and compares them with read
    // and the length of bytes.
    int count;
    int size;
    std::string bytes;  // what lands in the buffer before its zero
    int read;
};

class EncodeHtmlTable : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeHtmlTable, WritesReferencesWithinTheBuffer)
{
    const EncodeCase& c = GetParam();
    char buffer[80];
    // The X marks bytes never written. The largest size in the table is 64, so buffer[c.size]
    // still lies inside the 80 bytes.
    std::memset(buffer, 'X', sizeof buffer);
    int count = c.count;
    int size = c.size;
    NsHtmlText::EncodeHtml(c.text, count, buffer, size);
    EXPECT_EQ(count, c.read);
    EXPECT_EQ(size, static_cast<int>(c.bytes.size()));
    if (c.size > 0) {
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(size)), c.bytes);
        EXPECT_EQ(buffer[size], '\0');
    }
    EXPECT_EQ(buffer[c.size], 'X');  // nothing past the given size
}

// In the last row &#x10FFFF; needs 10 bytes. With the a before it and the zero after it that makes
// 12, one more than the 11 given, so the reference is left out whole.
const EncodeCase kEncode[] = {
    {"AsciiAndMarkupAsBytes", L"a<b>&", 5, 64, "a<b>&", 5},
    {"AboveTildeAsReference", L"caf\u00e9", 4, 64, "caf&#x00E9;", 4},
    {"AstralAsOneReference", std::wstring(1, static_cast<wchar_t>(0x1F600)) + L"!", 2, 64, "&#x1F600;!", 2},
    {"CountLimits", L"abcdef", 3, 64, "abc", 3},
    {"StopsAtZero", std::wstring(L"ab\0cd", 5), 5, 64, "ab", 2},
    {"SizeEightWritesOnlyTheZero", L"abc", 3, 8, "", 0},
    {"ZeroSizeWritesNothing", L"abc", 3, 0, "", 0},
    {"ReferenceThatWouldNotFitStops", L"a" + std::wstring(1, static_cast<wchar_t>(0x10FFFF)), 2, 11, "a", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, EncodeHtmlTable, ::testing::ValuesIn(kEncode),
                         [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

TEST(HtmlText, DecodeUrlTakesOnlyTwoHexDigits)
{
    // %e9 gives the character U+00E9 itself; it is not read as a byte of UTF-8.
    EXPECT_EQ(NsHtmlText::DecodeUrl(L"%41%e9x"), L"A\u00e9x");
    EXPECT_EQ(NsHtmlText::DecodeUrl(L"%zz%4"), L"%zz%4");
    EXPECT_EQ(NsHtmlText::DecodeUrl(L"100%"), L"100%");
}

TEST(HtmlText, StripOuterTagRemovesOneLevel)
{
    EXPECT_EQ(NsHtmlText::StripOuterTag(L"  <div class=x><DIV>t</DIV></div>\r\n", L"Div"), L"<DIV>t</DIV>");
    EXPECT_EQ(NsHtmlText::StripOuterTag(L" <span>t</span> ", L"DIV"), L"<span>t</span>");
    EXPECT_EQ(NsHtmlText::StripOuterTag(L"<DIV>t", L"DIV"), L"<DIV>t");
}

TEST(HtmlText, StripAffixRemovesOneCopy)
{
    EXPECT_EQ(NsHtmlText::StripAffix(L"x&NBSP;&nbsp;", L"&nbsp;", true), L"x&NBSP;");
    EXPECT_EQ(NsHtmlText::StripAffix(L"&nbsp;x", L"&NBSP;", false), L"x");
    EXPECT_EQ(NsHtmlText::StripAffix(L"ab", L"abc", true), L"ab");
    EXPECT_EQ(NsHtmlText::StripAffix(L"xab", L"ab", false), L"xab");
}

TEST(HtmlText, ToPixelsByUnit)
{
    struct Case {
        const wchar_t* size;
        int pixels;
    };
    // At 96 pixels to the inch, 12pt is 12 * 96 / 72 = 16 and 10mm is 10 * 96 / 25.4 = 37.8,
    // rounded to 38.
    const Case cases[] = {{L"12pt", 16}, {L"10mm", 38}, {L"1cm", 38}, {L"2pc", 32}, {L"1in", 96},
                          {L"13px", 13}, {L"13", 13},   {L"", 0},     {L"pt", 0},   {L"x12", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(NsHtmlText::ToPixels(c.size), c.pixels) << c.size;
}

}  // namespace
