/*
 * Finds whole words by comparing code points in memory. The constructor turns the text into
 * parallel arrays (original, lowered, word flag, UTF-16 offset), and Find works on their indexes,
 * translating to UTF-16 only when it records a hit. A search word that begins with a word
 * character goes through an index of word starts, built on the first such search; any other is
 * looked for by scanning the text.
 */
#include "documents/word_matcher.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

#include "foundation/strings.h"

namespace {

// The C library's Unicode tables without the process locale: the built-in "C.UTF-8" locale, made once.
locale_t UnicodeLocale()
{
    // Made once and kept for the whole run. newlocale gives null when the system lacks this
    // locale; IsWordCharacter then goes by ASCII and the mark table, and LowerCodePoint leaves
    // non-ASCII unchanged.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

struct Range {
    char32_t first;
    char32_t last;
};

// Combining marks (and the joiners and variation selectors that stand inside words) the C library does
// not count as letters.
constexpr Range kMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x07EB, 0x07F3}, {0x0816, 0x082D}, {0x0859, 0x085B},
    {0x08D3, 0x0903}, {0x093A, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0981, 0x0983},
    {0x09BC, 0x09D7}, {0x09E2, 0x09E3}, {0x0A01, 0x0A03}, {0x0A3C, 0x0A51}, {0x0A70, 0x0A71},
    {0x0A75, 0x0A75}, {0x0A81, 0x0A83}, {0x0ABC, 0x0AD0}, {0x0AE2, 0x0AE3}, {0x0B01, 0x0B03},
    {0x0B3C, 0x0B57}, {0x0B62, 0x0B63}, {0x0B82, 0x0B82}, {0x0BBE, 0x0BD7}, {0x0C00, 0x0C04},
    {0x0C3E, 0x0C56}, {0x0C62, 0x0C63}, {0x0C81, 0x0C83}, {0x0CBC, 0x0CD6}, {0x0CE2, 0x0CE3},
    {0x0D00, 0x0D03}, {0x0D3B, 0x0D57}, {0x0D62, 0x0D63}, {0x0D82, 0x0DDF}, {0x0DF2, 0x0DF3},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC},
    {0x0EC8, 0x0ECD}, {0x0F18, 0x0F19}, {0x0F35, 0x0F39}, {0x0F3E, 0x0F3F}, {0x0F71, 0x0F84},
    {0x0F86, 0x0F87}, {0x0F8D, 0x0FBC}, {0x102B, 0x103E}, {0x1056, 0x1059}, {0x105E, 0x1060},
    {0x1062, 0x1064}, {0x1067, 0x106D}, {0x1071, 0x1074}, {0x1082, 0x108D}, {0x135D, 0x135F},
    {0x1712, 0x1714}, {0x17B4, 0x17D3}, {0x180B, 0x180D}, {0x1A17, 0x1A1B}, {0x1AB0, 0x1AFF},
    {0x1B00, 0x1B04}, {0x1B34, 0x1B44}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF},
    {0x2CEF, 0x2CF1}, {0x2DE0, 0x2DFF}, {0x302A, 0x302F}, {0x3099, 0x309A}, {0xA66F, 0xA672},
    {0xA674, 0xA67D}, {0xA69E, 0xA69F}, {0xA8E0, 0xA8F1}, {0xFB1E, 0xFB1E}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0x101FD, 0x101FD}, {0x1D165, 0x1D169}, {0x1D16D, 0x1D172}, {0x1D17B, 0x1D182},
    {0xE0100, 0xE01EF},
};

// Scans upward and stops at the first range beyond c, so a new range must go in at its sorted
// place or it may be missed.
bool IsMark(char32_t c)
{
    for (const Range& r : kMarks) {
        if (c < r.first)
            return false;  // the table is in order
        if (c <= r.last)
            return true;
    }
    return false;
}

// One code point per wchar_t, with no joining of surrogate pairs, so indexes equal those of the
// wide string.
std::u32string ToCodePoints(const std::wstring& text)
{
    std::u32string out;
    out.reserve(text.size());
    for (const wchar_t c : text)
        out += static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(c));
    return out;
}

int Utf16Length(char32_t c)
{
    return c > 0xFFFF && c <= 0x10FFFF ? 2 : 1;
}

}  // namespace

bool IsWordCharacter(char32_t c)
{
    if (c == U'_')
        return true;
    if (c < 0x80)
        return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    const locale_t locale = UnicodeLocale();
    if (locale != static_cast<locale_t>(nullptr) && iswalnum_l(static_cast<wint_t>(c), locale))
        return true;
    return IsMark(c);
}

char32_t LowerCodePoint(char32_t c)
{
    if (c < 0x80)
        return static_cast<char32_t>(NsGlobal::ToLower(static_cast<wchar_t>(c)));
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return c;
    const locale_t locale = UnicodeLocale();
    if (locale == static_cast<locale_t>(nullptr))
        return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
}

// Fills arrays that share one index per code point, which is why lowering must map one to one.
// Offsets come from the original text: a, U+1F600, b gives 0, 1, 3 and the total 4.
CWordMatcher::CWordMatcher(const std::wstring& text) : m_text(ToCodePoints(text))
{
    m_lower.reserve(m_text.size());
    m_word.reserve(m_text.size());
    m_offsets.reserve(m_text.size() + 1);
    int offset = 0;
    for (const char32_t c : m_text) {
        m_lower += LowerCodePoint(c);
        m_word.push_back(IsWordCharacter(c));
        m_offsets.push_back(offset);
        offset += Utf16Length(c);
    }
    m_offsets.push_back(offset);
}

// Records word starts in rising order, which Find needs to skip overlaps. It changes mutable
// members from the const Find, so first searches from several threads on one object need a lock.
void CWordMatcher::BuildIndex() const
{
    m_indexed = true;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (m_word[i] && (i == 0 || !m_word[i - 1])) {
            m_starts[m_text[i]].push_back(static_cast<std::uint32_t>(i));
            m_lowerStarts[m_lower[i]].push_back(static_cast<std::uint32_t>(i));
        }
    }
}

std::vector<WordHit> CWordMatcher::Find(const std::wstring& word, bool matchCase) const
{
    std::vector<WordHit> hits;
    const std::u32string original = ToCodePoints(word);
    std::u32string needle = original;
    if (needle.empty() || needle.size() > m_text.size())
        return hits;
    if (!matchCase) {
        for (char32_t& c : needle)
            c = LowerCodePoint(c);
    }
    const std::u32string& haystack = matchCase ? m_text : m_lower;
    // Judged on the word as given, as m_word was made from the text before lowering.
    const bool firstIsWord = IsWordCharacter(original.front());
    const bool lastIsWord = IsWordCharacter(original.back());
    const std::size_t n = m_text.size();
    const std::size_t m = needle.size();
    // A hit that passes its end boundary; the search goes on after it.
    auto accept = [&](std::size_t found) {
        const std::size_t after = found + m;
        // The end boundary matters only after a word character: C++ is found in C++11, but cat is
        // not found in cats.
        if (after != n && lastIsWord && m_word[after])
            return false;
        hits.push_back(WordHit{m_offsets[found], m_offsets[after]});
        return true;
    };
    if (firstIsWord) {
        // A hit starts a word: only the places where a word starts with that code point are tried.
        if (!m_indexed)
            BuildIndex();
        const StartIndex& starts = matchCase ? m_starts : m_lowerStarts;
        const auto it = starts.find(needle.front());
        if (it == starts.end())
            return hits;
        std::size_t next = 0;
        for (const std::uint32_t start : it->second) {
            // A start inside the last hit is skipped: "a b a" occurs once in "a b a b a", at 0, as
            // the start at 4 lies below next, 5.
            if (start < next || start + m > n || haystack.compare(start, m, needle) != 0)
                continue;
            if (accept(start))
                next = start + m;
        }
        return hits;
    }
    // The word begins with no word character, so no start boundary is asked for: ".net" is found
    // in "asp.net" at 3.
    std::size_t pos = 0;
    while (pos + m <= n) {
        const std::size_t found = haystack.find(needle, pos);
        if (found == std::u32string::npos)
            break;
        // A refused place moves the search on by one only, since a good hit may overlap it:
        // "-aa-a" in "-aa-aa-a" is refused at 0 and accepted at 3.
        pos = accept(found) ? found + m : found + 1;
    }
    return hits;
}
