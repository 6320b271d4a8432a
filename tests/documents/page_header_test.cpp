/*
 * Checks the HTML headers put above a summary or a history entry, and the address helpers they
 * relate to. Names, paths and statistics come from outside, so the table feeds them quotes, tags
 * and script addresses and compares the whole resulting markup. Each text needs the escaping of
 * its place: percent escapes and then HTML escapes inside href, HTML escapes alone in visible
 * text.
 */
#include "documents/page_header.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HeaderCase {
    const char* name;
    int kind;
    std::wstring sourceName;
    std::wstring sourcePath;
    std::wstring statistic;
    std::wstring html;
};

class PageHeaderTable : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PageHeaderTable, OutsideTextNeverBecomesMarkup)
{
    const HeaderCase& c = GetParam();
    std::wstring html;
    NsPageHeader::ComposeSummaryHeader(c.kind, c.sourceName, c.sourcePath, c.statistic, html);
    EXPECT_EQ(html, c.html);
}

// For kind 2 the visible name is percent-decoded first and HTML-escaped afterwards: %3Cimg becomes
// <img and then &lt;img. In the opposite order the decoded < would reach the page as a live tag.
// The href keeps its valid escapes. An address that is not a web address gets an anchor without
// href, and kinds 3 and 4 get no anchor.
const HeaderCase kHeaders[] = {
    {"File", 1, L"report.txt", L"C:\\docs\\report.txt", L"Source: 5",
     L"<a id=\"clickObj\" href=\"file:///C:/docs/report.txt\">report.txt</a><br><span>Source: 5</span>"},
    {"FileWithBlanksAndQuotes", 1, L"a \"b\" <c>.txt", L"/home/u/a \"b\" <c>&.txt", L"S",
     L"<a id=\"clickObj\" href=\"file:///home/u/a%20%22b%22%20%3Cc%3E%26.txt\">a &quot;b&quot; &lt;c&gt;.txt</a>"
     L"<br><span>S</span>"},
    {"AddressWithEscapedMarkup", 2, L"http://e.com/%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E",
     L"http://e.com/%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E", L"S",
     L"<a id=\"clickObj\" href=\"http://e.com/%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E\">"
     L"http://e.com/&lt;img src=x onerror=alert(1)&gt;</a><br><span>S</span>"},
    {"AddressThatEndsTheQuotes", 2, L"http://e.com/a\"onmouseover=\"x", L"http://e.com/a\"onmouseover=\"x&y", L"S",
     L"<a id=\"clickObj\" href=\"http://e.com/a%22onmouseover=%22x&amp;y\">http://e.com/a&quot;onmouseover=&quot;x</a>"
     L"<br><span>S</span>"},
    {"ScriptAddressIsNoLink", 2, L"javascript:alert(1)", L"javascript:alert(1)", L"S",
     L"<a id=\"clickObj\">javascript:alert(1)</a><br><span>S</span>"},
    {"NonAsciiAddressEncoded", 2, L"http://e.com/Z%C3%BCrich", L"http://e.com/Zürich", L"S",
     L"<a id=\"clickObj\" href=\"http://e.com/Z%C3%BCrich\">http://e.com/Zürich</a><br><span>S</span>"},
    {"Clipboard", 3, L"<b>Clip</b>", L"", L"S", L"&lt;b&gt;Clip&lt;/b&gt;<br><span>S</span>"},
    {"ClipboardText", 4, L"CLIPBOARD CONTENT", L"", L"S & <s>",
     L"CLIPBOARD CONTENT<br><span>S &amp; &lt;s&gt;</span>"},
    {"UnknownKind", 9, L"x", L"y", L"S", L"<span>S</span>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PageHeaderTable, ::testing::ValuesIn(kHeaders),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(PageHeader, UnknownKindsAreTold)
{
    std::wstring html;
    EXPECT_TRUE(NsPageHeader::ComposeSummaryHeader(1, L"a", L"/a", L"S", html));
    // False reports the unknown kind, yet the header is still composed with the statistic alone,
    // as the UnknownKind row shows.
    EXPECT_FALSE(NsPageHeader::ComposeSummaryHeader(0, L"a", L"/a", L"S", html));
}

TEST(PageHeader, HistoryHeaderEscapesNameAndStatistic)
{
    EXPECT_EQ(NsPageHeader::ComposeHistoryHeader(L"O'Neil\"); document.body.remove(); //", L"1 < 2"),
              L"O&#39;Neil&quot;); document.body.remove(); //<br>1 &lt; 2");
}

TEST(PageHeader, AddressesAndFileUrls)
{
    // %41 is already a valid escape and stays, so encoded addresses are not encoded twice. The %
    // of %zz starts no escape and becomes %25.
    EXPECT_EQ(NsPageHeader::PercentEncodeUrl(L"http://e.com/a b?q=1&r=%zz%41"), L"http://e.com/a%20b?q=1&r=%25zz%41");
    // An unescaped # would start the fragment and cut the file name short.
    EXPECT_EQ(NsPageHeader::FileUrlFromPath(L"\\\\server\\share\\a#b.txt"), L"file:///server/share/a%23b.txt");
    // A backslash in a name of this system stays in the name.
    EXPECT_EQ(NsPageHeader::FileUrlFromPath(L"/home/ann/a\\b.txt"), L"file:///home/ann/a%5Cb.txt");
    EXPECT_EQ(NsPageHeader::UrlUnescape(L"Z%C3%BCrich%20%ZZ%"), L"Zürich %ZZ%");
    // The byte FF cannot occur in UTF-8, so it turns into the replacement character.
    EXPECT_EQ(NsPageHeader::UrlUnescape(L"%FF"), L"\uFFFD");
    EXPECT_TRUE(NsPageHeader::IsWebAddress(L"HTTPS://host/x"));
    EXPECT_FALSE(NsPageHeader::IsWebAddress(L"http://"));
    // A web address needs a host: with three slashes the host is empty.
    EXPECT_FALSE(NsPageHeader::IsWebAddress(L"http:///x"));
    EXPECT_FALSE(NsPageHeader::IsWebAddress(L"file:///x"));
}

}  // namespace
