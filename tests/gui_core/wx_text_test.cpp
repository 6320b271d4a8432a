#include <gtest/gtest.h>

#include <string>

#include "foundation/strings.h"
#include "platform/wx/wx_text.h"

namespace {

TEST(WxText, Utf8CrossesTheBoundaryWithoutLosingTheRestOfTheText)
{
    struct Case {
        std::string utf8;    // what the headless side holds
        std::wstring wide;   // what wx shows
    };
    const Case cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"caf\xc3\xa9 \xe2\x82\xac", L"caf\u00e9 \u20ac"},
        {"\xf0\x9f\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        // A byte that is no UTF-8 (a Latin-1 name, say) costs that byte, not the whole text.
        {"R\xe9sum\xe9.txt", L"R\ufffdsum\ufffd.txt"},
        {"ab\xc3", L"ab\ufffd"},
        {std::string("ab\0cd", 5), L"ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NsWxText::ToWide(NsWxText::FromUtf8(c.utf8)), c.wide) << c.utf8;
        EXPECT_EQ(NsWxText::ToWide(NsWxText::FromUtf8(c.utf8.c_str())), c.wide.substr(0, c.wide.find(L'\0')));
    }
    EXPECT_EQ(NsWxText::FromUtf8(static_cast<const char*>(nullptr)), wxString());
}

TEST(WxText, WideAndUtf8ComeBackFromWxAsTheyWent)
{
    struct Case {
        std::wstring wide;
        std::string utf8;
    };
    const Case cases[] = {
        {L"", ""},
        {L"Summary of R&D \"notes\"", "Summary of R&D \"notes\""},
        {L"\u00e9\u4e2d", "\xc3\xa9\xe4\xb8\xad"},
        // What is no character becomes one blank on its way to UTF-8.
        {L"a" + std::wstring(1, static_cast<wchar_t>(0xD800)) + L"b", "a b"},
        {std::wstring(L"x\0y", 3), "x"},
    };
    for (const Case& c : cases) {
        const wxString text = NsWxText::FromWide(c.wide);
        EXPECT_EQ(NsWxText::ToUtf8(text), c.utf8);
        EXPECT_EQ(NsWxText::ToWide(text), c.wide.substr(0, c.wide.find(L'\0')));
    }
}

TEST(WxText, ANameThatIsNoUtf8ReachesWxAsItIsShownEverywhere)
{
    // A Latin-1 name as the system gives it, its bytes kept.
    const std::wstring kept = NsGlobal::SystemNameToWide("r\xe9sum\xe9-MPL.txt");
    const wxString text = NsWxText::FromWide(kept);
    EXPECT_EQ(NsWxText::ToWide(text), L"r\ufffdsum\ufffd-MPL.txt");
    EXPECT_EQ(NsWxText::ToWide(text), NsGlobal::ShownText(kept));
    // What the toolkit gets is well-formed UTF-8.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    EXPECT_EQ(std::string(utf8.data(), utf8.length()), "r\xef\xbf\xbdsum\xef\xbf\xbd-MPL.txt");
}

}  // namespace
