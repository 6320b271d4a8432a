/*
 * Decides whether raw bytes are an HTML page, pulls the readable text out of one, and makes text
 * fit for a reply. DocumentText joins the first two steps: LooksLikeHtml tests the opening bytes,
 * then HtmlToText parses the page with libxml2, walks the tree and feeds a TextBuilder, which
 * decides all the spacing. ValidUtf8 and XmlText share one decoder, ForEachCharacter over
 * SequenceAt, and differ in what they write for each character.
 */
#include "tests/support/stand_in_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace StandIn {

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
const std::size_t kSniffBytes = 64 * 1024;

// The length of the well-formed UTF-8 sequence at text[at], with its code point; 0 when the byte there
// begins none (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t SequenceAt(const std::string& text, std::size_t at, std::uint32_t& cp)
{
    // Reads without a bounds check, so `at` must lie inside the text, and later bytes may be read
    // only once the length test below has passed.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char c = byte(0);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t len = 0;
    // Only the second byte needs narrower bounds. After E0 it starts at A0 and after F0 at 90, or
    // the character would fit a shorter form; after ED it ends at 9F, before the surrogates; after
    // F4 at 8F, before U+110000. Leads C0 and C1 could only begin overlong forms, so they give 0.
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < len)
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char cc = byte(k);
        if (k == 1 ? (cc < low || cc > high) : (cc & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits: E2 82 AC starts as 0x2, grows to 0x82 and ends as
        // 0x20AC, the euro sign.
        cp = (cp << 6) | (cc & 0x3F);
    }
    return len;
}

// Calls character(code point, offset, length) for each well-formed sequence of the bytes, in order, and
// stray() for each byte that begins none.
template <class Character, class Stray>
void ForEachCharacter(const std::string& bytes, Character character, Stray stray)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::uint32_t cp = 0;
        const std::size_t len = SequenceAt(bytes, i, cp);
        if (len == 0) {
            stray();
            // Steps a single byte, not the length the lead byte promised, so a good character
            // after a broken one survives: E2 82 41 gives two strays and then "A".
            ++i;
        } else {
            character(cp, i, len);
            i += len;
        }
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text at `at` starts with the lower-case word, in any case.
bool StartsWithWord(const std::string& text, std::size_t at, const char* word)
{
    // `at` may equal the text's size but not exceed it, or the unsigned subtraction below would
    // wrap. Only the text is lowered, so a word with a capital letter would never match.
    const std::size_t n = std::strlen(word);
    if (text.size() - at < n)
        return false;
    for (std::size_t k = 0; k < n; ++k) {
        if (LowerAscii(text[at + k]) != word[k])
            return false;
    }
    return true;
}

// The elements whose text is no part of what the page says.
bool IsSkipped(const std::string& name)
{
    static const char* const kSkipped[] = {"script", "style", "noscript", "template", "object", "embed",
                                           "applet", "iframe", "svg", "math", "select", "head"};
    for (const char* s : kSkipped) {
        if (name == s)
            return true;
    }
    return false;
}

// The elements that stand apart from the text around them: what precedes them ends its sentence.
bool IsBlock(const std::string& name)
{
    static const char* const kBlocks[] = {
        "address", "article", "aside", "blockquote", "body", "br", "caption", "center", "dd", "details",
        "dialog", "dir", "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "frameset",
        "h1", "h2", "h3", "h4", "h5", "h6", "header", "hgroup", "hr", "html", "legend", "li", "main", "menu",
        "nav", "ol", "option", "p", "pre", "section", "summary", "table", "tbody", "td", "tfoot", "th",
        "thead", "title", "tr", "ul", "textarea"};
    for (const char* b : kBlocks) {
        if (name == b)
            return true;
    }
    return false;
}

std::string LowerName(const xmlChar* name)
{
    std::string out = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    for (char& c : out)
        c = LowerAscii(c);
    return out;
}

// Collects a page's text: runs of white space become one blank, blocks a blank line.
class TextBuilder {
public:
    // Ends the current block. Repeated calls add nothing, so nested or adjoining blocks still give
    // one blank line, and blocks before the first text leave none at the top.
    void Break()
    {
        while (!m_text.empty() && m_text.back() == ' ')
            m_text.pop_back();
        if (m_text.empty() || (m_text.size() >= 2 && m_text.compare(m_text.size() - 2, 2, "\n\n") == 0))
            return;
        m_text += m_text.back() == '\n' ? "\n" : "\n\n";
    }

    // Text of the page; inside preformatted text each line stands alone.
    void Add(const char* text, bool preformatted)
    {
        for (const char* p = text; *p != '\0'; ++p) {
            // A no-break space separates words as any blank does.
            const bool nbsp = static_cast<unsigned char>(p[0]) == 0xC2 && static_cast<unsigned char>(p[1]) == 0xA0;
            if (preformatted && (*p == '\n' || *p == '\r')) {
                Break();
            } else if (IsBlank(*p) || nbsp) {
                // The last character kept decides, so runs collapse across calls as well: "a " and
                // then " b" from two text nodes give "a b". No blank is put at the start or after
                // a line break.
                if (!m_text.empty() && m_text.back() != ' ' && m_text.back() != '\n')
                    m_text += ' ';
                if (nbsp)
                    ++p;
            } else {
                m_text += *p;
            }
        }
    }

    // Closes the last block, so any text that is not empty ends in a blank line, then gives the
    // buffer away; the builder is finished after this call.
    std::string Take()
    {
        Break();
        return std::move(m_text);
    }

private:
    std::string m_text;
};

void InitParser()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

}  // namespace

bool LooksLikeHtml(const std::string& bytes)
{
    std::size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // What may come before the first element: blanks, an XML declaration, comments.
    while (at < bytes.size() && at < kSniffBytes) {
        if (IsBlank(bytes[at])) {
            ++at;
        } else if (StartsWithWord(bytes, at, "<!--")) {
            // An unclosed comment leaves no element to judge by, so the bytes count as plain text.
            const std::size_t end = bytes.find("-->", at + 4);
            if (end == std::string::npos)
                return false;
            at = end + 3;
        } else if (StartsWithWord(bytes, at, "<?xml")) {
            const std::size_t end = bytes.find("?>", at + 5);
            if (end == std::string::npos)
                return false;
            at = end + 2;
        } else {
            break;
        }
    }
    static const char* const kOpenings[] = {
        "<!doctype html", "<html", "<head", "<body", "<title", "<meta", "<link", "<script", "<style", "<iframe",
        "<h1", "<h2", "<h3", "<h4", "<h5", "<h6", "<div", "<font", "<table", "<a", "<b", "<br", "<p", "<pre",
        "<dl", "<ul", "<ol", "<section", "<article", "<header", "<nav", "<main", "<center"};
    for (const char* opening : kOpenings) {
        if (!StartsWithWord(bytes, at, opening))
            continue;
        // The name must end here, at a blank, ">" or "/": "<b>" counts while "<bold>" does not,
        // and "<article>" fails "<a" but matches its own entry later. Bytes that stop right after
        // the name do not count.
        const std::size_t after = at + std::strlen(opening);
        if (after < bytes.size() && (IsBlank(bytes[after]) || bytes[after] == '>' || bytes[after] == '/'))
            return true;
    }
    return false;
}

std::string HtmlToText(const std::string& html)
{
    // The parser takes the length as an int, so a larger page yields no text instead of a narrowed
    // size.
    if (html.empty() || html.size() > static_cast<std::size_t>(INT_MAX))
        return std::string();
    InitParser();
    // Without the huge option the parser drops what lies deeper than 256 elements.
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, nullptr,
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                        HTML_PARSE_NONET | HTML_PARSE_COMPACT | XML_PARSE_HUGE);
    if (doc == nullptr)
        return std::string();

    TextBuilder text;
    // A count and not a flag, because one pre may lie inside another and the inner end must not
    // switch the outer off.
    int preformatted = 0;
    // libxml2 gives document and node structures the same leading fields, so the document can
    // stand as a node; here it only marks where the climb stops.
    const xmlNode* const top = reinterpret_cast<xmlNode*>(doc);
    // Leaving an element: a block ends its sentence.
    auto leave = [&](const xmlNode* node) {
        if (node->type != XML_ELEMENT_NODE)
            return;
        const std::string name = LowerName(node->name);
        if (name == "pre")
            --preformatted;
        if (IsBlock(name))
            text.Break();
    };
    // Walked without recursion: a page may nest its elements as deep as it likes.
    const xmlNode* node = doc->children;
    while (node != nullptr) {
        bool descend = false;
        if (node->type == XML_ELEMENT_NODE) {
            const std::string name = LowerName(node->name);
            if (!IsSkipped(name)) {
                if (IsBlock(name))
                    text.Break();
                if (name == "pre")
                    ++preformatted;
                // An element without children is left at once, since the climb below calls leave
                // only for parents. A skipped element is neither entered nor left, so its whole
                // subtree adds no text and no breaks.
                descend = node->children != nullptr;
                if (!descend)
                    leave(node);
            }
        } else if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content != nullptr) {
            text.Add(reinterpret_cast<const char*>(node->content), preformatted > 0);
        }
        if (descend) {
            node = node->children;
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling, leaving each element on the way;
        // reaching the document ends the walk. For "<p>a<br>b</p>", br puts a blank line after
        // "a", "b" follows, and leaving p adds the last blank line.
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == nullptr || node == top) {
                node = nullptr;
                break;
            }
            leave(node);
        }
        if (node != nullptr)
            node = node->next;
    }
    xmlFreeDoc(doc);
    return text.Take();
}

std::string DocumentText(const std::string& bytes)
{
    if (LooksLikeHtml(bytes))
        return HtmlToText(bytes);
    // Only the byte-order mark is dropped here; malformed bytes pass unchanged until ValidUtf8 or
    // XmlText replaces them.
    return bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
}

std::string ValidUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    ForEachCharacter(bytes, [&](std::uint32_t, std::size_t at, std::size_t len) { out.append(bytes, at, len); },
                     [&] { out += kReplacement; });
    return out;
}

std::string CutUtf8(const std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t cut = maxBytes;
    // text[cut] is the first byte left out, and it exists because the text is longer than
    // maxBytes. While it is a continuation byte, the cut would split a character: 61 C3 A9 cut at
    // 2 meets A9, moves back to C3 and keeps only 61.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

std::string XmlText(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    ForEachCharacter(
        bytes,
        [&](std::uint32_t cp, std::size_t at, std::size_t len) {
            switch (cp) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default:
                if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF)
                    break;  // no XML document may hold it
                out.append(bytes, at, len);
                break;
            }
        },
        [&] { out += kReplacement; });
    return out;
}

}  // namespace StandIn
