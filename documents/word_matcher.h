// Whole-word search over the text of a page section, done by the program rather than the page engine.
//
// Word characters are letters, combining marks, digits and "_"; every other character ends a word. A hit
// must start and end on a word boundary. Without match case both sides are lowered one code point at a
// time by simple case mapping, whatever the process locale. Offsets count UTF-16 code units (as the page's
// script strings do); a character outside the Basic Multilingual Plane is never split.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct WordHit {
    int start = 0;  // first UTF-16 unit of the hit
    int end = 0;    // one past its last unit
    bool operator==(const WordHit& other) const { return start == other.start && end == other.end; }
};

// True for a code point that belongs to a word.
bool IsWordCharacter(char32_t c);
// The simple lower-case mapping of a code point (itself when it has none).
char32_t LowerCodePoint(char32_t c);

class CWordMatcher {
public:
    // The text as code points; prepared once and searched for many words.
    explicit CWordMatcher(const std::wstring& text);

    // Every whole-word occurrence of the word, left to right, none overlapping the one before it (the
    // search goes on after each hit). An empty word gives nothing.
    std::vector<WordHit> Find(const std::wstring& word, bool matchCase) const;

    // The text's length in UTF-16 units.
    int GetLength16() const { return m_offsets.empty() ? 0 : m_offsets.back(); }

private:
    using StartIndex = std::unordered_map<char32_t, std::vector<std::uint32_t>>;
    // Where words start, by their first code point as written and lowered; made on the first search.
    void BuildIndex() const;

    std::u32string m_text;
    std::u32string m_lower;
    std::vector<bool> m_word;   // per code point
    std::vector<int> m_offsets; // UTF-16 offset of each code point, plus the total at the end
    mutable StartIndex m_starts;
    mutable StartIndex m_lowerStarts;
    mutable bool m_indexed = false;
};
