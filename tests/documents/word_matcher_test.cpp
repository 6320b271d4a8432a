/*
 * Checks the search for whole words in a text and the positions it reports. CWordMatcher is built
 * from the text, and Find returns the hits in order as start and end, the end being one past the
 * last character. Positions count UTF-16 units, although the strings here hold one wchar_t per
 * character, so a character above U+FFFF moves later hits by two.
 */
#include "documents/word_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::wstring text;
    std::wstring word;
    bool matchCase;
    std::vector<WordHit> hits;
};

std::wstring Astral(char32_t c)
{
    // Relies on a 32-bit wchar_t, as on Linux; a 16-bit one would cut the character off.
    return std::wstring(1, static_cast<wchar_t>(c));
}

class WordMatcherTable : public ::testing::TestWithParam<Case> {};

TEST_P(WordMatcherTable, FindsWholeWordsOnly)
{
    const Case& c = GetParam();
    EXPECT_EQ(CWordMatcher(c.text).Find(c.word, c.matchCase), c.hits);
}

// A hit is refused where a word character at its edge touches another one in the text. "C++" ends
// in punctuation, so the x after it in "C++x" does not matter. After a hit the search goes on
// behind it: in "a a a" the hit 0 to 3 uses up the middle a, and the candidate at 2 is dropped.
const Case kCases[] = {
    {"InsideAWordIsNoHit", L"the party started", L"art", false, {}},
    {"AtBothEnds", L"art and art", L"art", false, {{0, 3}, {8, 11}}},
    {"PunctuationBounds", L"(art), art.", L"art", false, {{1, 4}, {7, 10}}},
    {"UnderscoreJoinsWords", L"art_work art", L"art", false, {{9, 12}}},
    {"DigitsJoinWords", L"art2 2art art", L"art", false, {{10, 13}}},
    {"CaseIgnored", L"Energy ENERGY energy", L"energy", false, {{0, 6}, {7, 13}, {14, 20}}},
    {"CaseKept", L"Marie Curie met marie curie", L"Marie Curie", true, {{0, 11}}},
    {"NonAsciiLowered", L"Zürich ZÜRICH", L"zürich", false, {{0, 6}, {7, 13}}},
    {"CyrillicAndGreek", L"Иван ИВАН Σοφία", L"иван", false, {{0, 4}, {5, 9}}},
    {"NonAsciiLettersBound", L"caféx café", L"café", false, {{6, 10}}},
    {"CombiningMarkContinuesTheWord", L"cafe\u0301 cafe", L"cafe", false, {{6, 10}}},
    {"WordWithCombiningMark", L"cafe\u0301 cafe", L"cafe\u0301", false, {{0, 5}}},
    {"AstralCharactersCountTwoUnits",
     Astral(0x1F600) + L" art " + Astral(0x10400) + L" art", L"art", false, {{3, 6}, {10, 13}}},
    {"AstralLetterLowered", Astral(0x10400) + L"x " + Astral(0x10428) + L"x", Astral(0x10428) + L"x", false,
     {{0, 3}, {4, 7}}},
    {"AstralLetterJoinsWords", L"a" + Astral(0x10400) + L" a", L"a", false, {{4, 5}}},
    {"OverlappingCandidatesTakeTheFirst", L"a a a", L"a a", false, {{0, 3}}},
    {"RepeatedWordsDoNotOverlap", L"aa aa aa", L"aa aa", false, {{0, 5}}},
    {"EmptyWordFindsNothing", L"text", L"", false, {}},
    {"EmptyText", L"", L"word", false, {}},
    {"WordLongerThanText", L"ab", L"abc", false, {}},
    {"WordWithPunctuationAtItsEnd", L"C++ and C++x", L"C++", true, {{0, 3}, {8, 11}}},
    {"HostileWordIsJustText", L"O'Neil\"); document.body.remove(); // was here",
     L"O'Neil\"); document.body.remove(); //", false, {{0, 36}}},
    {"LineBreaksBound", L"one\ntwo\nthree", L"two", false, {{4, 7}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WordMatcherTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(WordMatcher, WordCharactersAreLettersMarksDigitsAndUnderscore)
{
    for (const char32_t c : {U'a', U'Z', U'0', U'_', U'\u00e9', U'\u0416', U'\u0301', U'\u094d', U'\u4e00', U'\U00010400'})
        EXPECT_TRUE(IsWordCharacter(c)) << static_cast<unsigned>(c);
    for (const char32_t c : {U' ', U'.', U'-', U'\'', U'"', U'\u00a0', U'\u2019', U'\U0001F600', static_cast<char32_t>(0xD800)})
        EXPECT_FALSE(IsWordCharacter(c)) << static_cast<unsigned>(c);
}

TEST(WordMatcher, LengthCountsUtf16Units)
{
    // Two letters at one unit each plus one emoji at two units make 4, though the string holds
    // three wchar_t.
    EXPECT_EQ(CWordMatcher(L"ab" + Astral(0x1F600)).GetLength16(), 4);
    EXPECT_EQ(CWordMatcher(L"").GetLength16(), 0);
}

}  // namespace
