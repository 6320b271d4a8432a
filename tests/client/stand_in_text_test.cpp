// The stand-in service's reading of documents and its reply text: an HTML page is summarized for its text,
// and no bytes whatever give a reply that is not well-formed UTF-8 XML.
#include "tests/support/stand_in_summary.h"
#include "tests/support/stand_in_text.h"

#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/xmlstring.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Parsed strictly, as the program's reader does: no recovery, UTF-8 declared.
bool WellFormed(const std::string& xml, std::string& why)
{
    if (xmlCheckUTF8(reinterpret_cast<const xmlChar*>(xml.c_str())) == 0 || xml.find('\0') != std::string::npos) {
        why = "not UTF-8";
        return false;
    }
    xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
        const xmlError* error = xmlGetLastError();
        why = error != nullptr && error->message != nullptr ? error->message : "does not parse";
        return false;
    }
    xmlFreeDoc(doc);
    return true;
}

// Bytes that break UTF-8 or XML in every way we know, each inside a short text.
std::vector<std::string> HostileTexts()
{
    std::vector<std::string> texts = {
        std::string("NUL \0 inside. Next one.", 23),
        "stray continuation \x80\xBF here.",
        "lead byte alone \xC3 here. And \xE2\x82 there.",
        "overlong slash \xC0\xAF and \xE0\x80\xAF here.",
        "surrogate \xED\xA0\x80 and \xED\xBF\xBF here.",
        "beyond the range \xF4\x90\x80\x80 and \xF5\x80\x80\x80 here.",
        "noncharacters \xEF\xBF\xBE and \xEF\xBF\xBF here.",
        "controls \x01\x02\x0B\x0C\x1B\x7F and CR\r\nLF.",
        "markup <b>&amp; \"quotes\" 'single' ]]> --> <!-- here.",
        "&#xFFFF; &#0; &#x1; &#55296; references as text.",
        "ends in a cut character \xF0\x9F\x98",
    };
    // A sentence longer than the service keeps, with a character across its end at every offset.
    for (std::size_t pad = 3990; pad < 4004; ++pad)
        texts.push_back(std::string(pad, 'a') + "\xE2\x82\xAC\xF0\x9F\x98\x80 end of it. Next sentence here.");
    // Every byte value, in order and alone.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    texts.push_back(all);
    // Pseudo-random bytes, the same in every run.
    std::uint32_t state = 12345;
    for (int n = 0; n < 64; ++n) {
        std::string random;
        for (int k = 0; k < 300 + n * 37; ++k) {
            state = state * 1103515245u + 12345u;
            random += static_cast<char>(state >> 23);
        }
        texts.push_back(random);
    }
    return texts;
}

TEST(StandInReply, IsWellFormedUtf8XmlForAnyBytes)
{
    const std::vector<std::string> hostile = HostileTexts();
    std::vector<std::string> inputs = hostile;
    // The same bytes inside an HTML page, in its text and its attributes.
    const std::size_t plain = inputs.size();
    for (std::size_t i = 0; i < plain; ++i)
        inputs.push_back("<!DOCTYPE html><html><body><p title=\"" + inputs[i] + "\">" + inputs[i] + "</p><dl><dt id=\"x\">" +
                         inputs[i] + "</dt></dl></body></html>");
    inputs.push_back("<html><head><meta charset=\"iso-8859-1\"></head><body><p>caf\xE9 na\xEFve. D\xE9j\xE0 vu.</p></body></html>");
    inputs.push_back("<html><head><meta charset=\"no-such-encoding\"></head><body><p>Text. More.</p></body></html>");
    inputs.push_back("<html><body>" + std::string(20000, '<') + "</body></html>");

    for (std::size_t i = 0; i < inputs.size(); ++i) {
        StandIn::SummaryRequest request;
        request.topicsCount = 10;
        // Texts of the request reach the reply too: topic keys, reorder terms and selections.
        request.topics = {hostile[i % plain]};
        request.reorderConcepts = {{inputs[i].substr(0, 20), {inputs[i].substr(0, 7)}}};
        request.structure = inputs[i].substr(0, 12);
        std::string why;
        EXPECT_TRUE(WellFormed(StandIn::BuildSummaryResult(inputs[i], request), why)) << "input " << i << ": " << why;
    }
}

TEST(StandInReply, XmlTextEscapesDropsAndReplaces)
{
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a<b>&\"c\"'d'", "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;"},
        {std::string("x\0y\x01z\x1F", 6), "xyz"},
        {"tab\tLF\nCR\r", "tab\tLF\nCR\r"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\xC3", "\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xEF\xBF\xBE\xEF\xBF\xBFok", "ok"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, StandIn::XmlText(c.first)) << c.first;
}

TEST(StandInReply, CutsOnACharacterBoundary)
{
    const std::string text = "ab\xE2\x82\xAC" "cd";  // a, b, the euro sign (3 bytes), c, d
    const std::pair<std::size_t, std::string> cases[] = {
        {0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab\xE2\x82\xAC"}, {6, "ab\xE2\x82\xAC" "c"}, {99, text}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, StandIn::CutUtf8(text, c.first)) << c.first;
}

TEST(StandInHtml, ToldByItsOpeningWhateverTheName)
{
    const std::pair<std::string, bool> cases[] = {
        {"<!DOCTYPE html><title>x</title>", true},
        {"<!doctype HTML>\n<html>", true},
        {"\xEF\xBB\xBF  <html lang=\"en\">", true},
        {"<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<html xmlns=\"http://www.w3.org/1999/xhtml\">", true},
        {"<p>Just a paragraph.</p>", true},
        {"<dl><dt id=\"a\">term</dt></dl>", true},
        {"<BODY BGCOLOR=white>", true},
        {"Plain text that mentions <html> later.", false},
        {"<htmlish>", false},
        {"< html>", false},
        {"<?xml version=\"1.0\"?><summaryResult/>", false},
        {"<!-- a comment that never ends <html>", false},
        {"", false},
        {"a < b and c > d.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, StandIn::LooksLikeHtml(c.first)) << c.first;
}

TEST(StandInHtml, ReadsThePageTextOnly)
{
    const std::pair<std::string, std::string> cases[] = {
        // Scripts, styles and the head say nothing; markup goes; references are decoded.
        {"<html><head><title>T</title><style>p{color:red}</style><script>var a = '<p>';</script></head>"
         "<body><p>Fish &amp; chips &eacute;t&#233; &#x263A;.</p><script>alert(1)</script></body></html>",
         "Fish & chips \xC3\xA9t\xC3\xA9 \xE2\x98\xBA."},
        // Blocks end sentences; inline markup does not; runs of blanks become one.
        {"<html><body><h1>Heading</h1><p>One <b>bold</b>\n   word.</p><ul><li>First</li><li>Second</li></ul>"
         "<dl><dt id=\"opt\">Term</dt><dd>Its meaning</dd></dl>A<br>B</body></html>",
         "Heading\n\nOne bold word.\n\nFirst\n\nSecond\n\nTerm\n\nIts meaning\n\nA\n\nB"},
        // Preformatted text keeps its lines apart; a no-break space is a blank.
        {"<html><body><pre>line one\nline two</pre><p>a&nbsp;b</p></body></html>", "line one\n\nline two\n\na b"},
        // Comments and attributes are no text.
        {"<html><body><!-- hidden --><img alt=\"picture\"><p title=\"tip\">Seen.</p></body></html>", "Seen."},
    };
    for (const auto& c : cases) {
        std::string text = StandIn::HtmlToText(c.first);
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        EXPECT_EQ(c.second, text) << c.first;
    }
    // A page nested deeper than any reader's stack.
    std::string deep = "<html><body>";
    for (int i = 0; i < 100000; ++i)
        deep += "<div>";
    deep += "Deep text.";
    EXPECT_NE(StandIn::HtmlToText(deep).find("Deep text."), std::string::npos);
}

TEST(StandInHtml, APageIsSummarizedAsItsText)
{
    const std::string page =
        "<!DOCTYPE html><html><head><title>Manual</title><script>var railway = 1;</script></head><body>"
        "<h2 id=\"intro\">Introduction</h2><p>The railway council met in Riverton.</p>"
        "<dl><dt id=\"opt-a\"><code>--alpha</code></dt><dd>The railway option turns the council on.</dd></dl>"
        "</body></html>";
    StandIn::SummaryRequest request;
    const std::string reply = StandIn::BuildSummaryResult(page, request);
    for (const char* markup : {"&lt;", "dt id", "<code>", "script", "var railway"})
        EXPECT_EQ(reply.find(markup), std::string::npos) << markup << "\n" << reply;
    EXPECT_NE(reply.find("<text>The railway council met in Riverton.</text>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<text>--alpha</text>"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<totalItemsCount>4</totalItemsCount>"), std::string::npos) << reply;
}

}  // namespace
