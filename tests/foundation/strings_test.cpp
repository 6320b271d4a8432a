/*
 * Holds the text helpers to exact results, mostly through tables of input and expected output that
 * one loop runs through. The UTF-8 and wide conversions are tested first, and later tests lean on
 * them to turn a narrow case into its wide twin or back, so a fault there shows in several tests
 * at once. The wide literals count on wchar_t holding a whole code point. Tests that switch the
 * process locale save the old one first and put it back at the end, because the locale is shared
 * by the whole program. Number reading, escaping, trimming, ordering, byte order, lookup by ident
 * and system file names follow.
 */
#include "foundation/strings.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <memory>
#include <vector>

TEST(Strings, VersionTexts)
{
    // The user agent text carries just the first two of the four version parts. A new build number
    // therefore changes the last two expectations, a new major or minor number all three.
    EXPECT_EQ(GetUserAgentString(), "Quillet/5.1");
    EXPECT_EQ(GetProductVersionString(), "Quillet/5.1.7.45");
    EXPECT_EQ(GetVersionString(), "5.1.7.45");
}

TEST(Strings, ToStdStringWritesUtf8AndBlanksWhatIsNoCharacter)
{
    struct Case {
        std::wstring text;
        std::string bytes;
    };
    const Case cases[] = {
        {L"", ""},
        {L"plain", "plain"},
        {L"caf\u00e9", "caf\xc3\xa9"},
        {L"\u20ac", "\xe2\x82\xac"},
        {L"\u07ff\u0800\uffff", "\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"},
        {std::wstring(1, static_cast<wchar_t>(0x1F600)), "\xf0\x9f\x98\x80"},
        {std::wstring(1, static_cast<wchar_t>(0x10FFFF)), "\xf4\x8f\xbf\xbf"},
        {L"a" + std::wstring(1, static_cast<wchar_t>(0xD800)) + L"b", "a b"},  // a lone surrogate
        {std::wstring(1, static_cast<wchar_t>(0xDFFF)), " "},
        {std::wstring(1, static_cast<wchar_t>(0x110000)) + L"x", " x"},       // past the last code point
        {std::wstring(L"ab\0cd", 5), "ab"},                                    // ends at the first zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(NsGlobal::ToStdString(c.text), c.bytes);
    // A null pointer counts as empty text.
    EXPECT_EQ(NsGlobal::ToStdString(static_cast<const wchar_t*>(nullptr)), "");
}

TEST(Strings, ToCStringReadsUtf8AndReplacesIllFormedParts)
{
    // U+FFFD, the replacement character, stands in the result for ill-formed bytes.
    const wchar_t r = 0xFFFD;
    struct Case {
        std::string bytes;
        std::wstring text;
    };
    // How many replacements come out is part of the contract. A sequence that began well and was
    // cut short gives one for the whole prefix, so E2 82 before "A" gives one. A byte that cannot
    // follow its lead is counted by itself, so E0 80 AF gives three: 80 is not allowed after E0,
    // and neither 80 nor AF can start a character. Literals are split, as in "\x80" "b", because a
    // hex escape would otherwise take the b in as another digit.
    const Case cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"caf\xc3\xa9", L"caf\u00e9"},
        {"\xf0\x9f\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {std::string("ab\0cd", 5), L"ab"},                                     // ends at the first zero
        {"a\x80" "b", std::wstring(L"a") + r + L"b"},                            // a lone continuation byte
        {"\xc3", std::wstring(1, r)},                                          // cut at the end
        {"\xe2\x82" "A", std::wstring(1, r) + L"A"},                             // cut before a letter
        {"\xc0\xaf", std::wstring(2, r)},                                      // overlong lead byte
        {"\xe0\x80\xaf", std::wstring(3, r)},                                  // overlong three-byte form
        {"\xed\xa0\x80", std::wstring(3, r)},                                  // an encoded surrogate
        {"\xf4\x90\x80\x80", std::wstring(4, r)},                              // past U+10FFFF
        {"\xf5\x80", std::wstring(2, r)},
        {"\xfe\xff", std::wstring(2, r)},
        {"\xf0\x9f\x98" "x", std::wstring(1, r) + L"x"},                         // one for the whole cut prefix
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NsGlobal::ToCString(c.bytes), c.text) << ::testing::PrintToString(c.bytes);
        // The sized form reads nothing past its size: the bytes behind would complete a cut sequence.
        const std::string followed = c.bytes + "\xa9\x80\x80tail";
        // For "\xc3" with size 1 the next byte in memory is A9, which would make an e with an
        // acute accent; the result must still be one replacement.
        EXPECT_EQ(NsGlobal::ToCString(followed.data(), c.bytes.size()), c.text) << ::testing::PrintToString(c.bytes);
    }
    EXPECT_EQ(NsGlobal::ToCString(static_cast<const char*>(nullptr)), L"");
    // With a null pointer the size is ignored.
    EXPECT_EQ(NsGlobal::ToCString(nullptr, 3), L"");

    // The same parts within longer text, at every place of the blocks plain text is skipped in: read alike,
    // told clean exactly when well formed without a zero, cleaned as the wide text round trip cleans them.
    for (const Case& c : cases) {
        // Moving each case through 41 starting places, with 37 plain bytes behind it, puts it at
        // the start, in the middle and across the edge of a block, where code that skips plain
        // text by the block could miss it.
        for (std::size_t before = 0; before <= 40; ++before) {
            const std::string bytes = std::string(before, 'x') + c.bytes + std::string(37, 'y');
            const bool zero = c.bytes.find('\0') != std::string::npos;
            // A zero ends the text, so the trailing y characters are expected only where the case
            // holds none.
            const std::wstring text = std::wstring(before, L'x') + c.text + (zero ? L"" : std::wstring(37, L'y'));
            SCOPED_TRACE(::testing::PrintToString(bytes));
            EXPECT_EQ(NsGlobal::ToCString(bytes), text);
            // None of the cases contains a well-formed U+FFFD, so finding one in the expected text
            // means that the bytes were ill-formed. A new case with a real U+FFFD would break this
            // test of cleanness.
            EXPECT_EQ(NsGlobal::IsCleanUtf8(bytes.data(), bytes.size()), !zero && c.text.find(r) == std::wstring::npos);
            // The expected value goes by way of the wide text, so cleaning must also stop at a
            // zero, and U+FFFD comes out as its three bytes EF BF BD.
            EXPECT_EQ(NsGlobal::CleanUtf8(bytes.data(), bytes.size()), NsGlobal::ToStdString(text));
        }
    }
}

TEST(Strings, ToCStringKeepsNoMoreRoomThanItsText)
{
    // Three bytes for each character, clean and with an ill-formed part: the text holds a third of the bytes.
    std::string bytes;
    // Three thousand characters of three bytes make 9000 bytes. Room set aside for one wide
    // character per byte would be three times what the text needs.
    for (int i = 0; i < 3000; ++i)
        bytes += "\xe6\x97\xa5";
    for (const std::string& text : {bytes, bytes + "\xff"}) {
        const std::wstring wide = NsGlobal::ToCString(text);
        EXPECT_GE(wide.size(), 3000u);
        // The slack of 16 allows for rounding by the string class, yet is far below the 6000 spare
        // characters that a buffer sized by bytes would leave.
        EXPECT_LE(wide.capacity(), wide.size() + 16);
    }
}

TEST(Strings, ConversionsRoundTripEveryScalarValueKind)
{
    std::wstring text;
    // Both ends of each encoded length, and the neighbours of the surrogate gap (D7FF and E000).
    // The list starts at 1 because a zero would end the text. U+FFFD is in it because it is also a
    // character in its own right and must come back unchanged.
    for (std::uint32_t cp : {0x1u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFDu, 0x10000u, 0x10FFFFu})
        text += static_cast<wchar_t>(cp);
    EXPECT_EQ(NsGlobal::ToCString(NsGlobal::ToStdString(text)), text);
}

TEST(Strings, IsDigitsLooksAtTheGivenLengthOnly)
{
    struct Case {
        const char* text;
        std::size_t length;
        int result;
    };
    // The result is 0 for digits and -1 otherwise, and a length of 0 passes whatever the text
    // holds. "12a" passes with length 2 and fails with 3. Signs, blanks and digits of other
    // scripts are refused.
    const Case cases[] = {
        {"0123456789", 10, 0}, {"", 0, 0},   {"x", 0, 0},    {"12a", 2, 0},  {"12a", 3, -1},
        {"-5", 2, -1},         {" 5", 2, -1}, {"5 ", 2, -1}, {"+5", 2, -1}, {"\xd9\xa3", 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NsGlobal::IsDigits(c.text, c.length), c.result) << c.text << " " << c.length;
}

TEST(Strings, StringToIntTakesDecimalDigitsWithinThirtyTwoBits)
{
    struct Case {
        std::string text;
        int result;
        int value;
    };
    // Empty text reads as 0 and succeeds. Leading zeros do not count towards overflow, so a long
    // row of them before 2147483647 still fits, while 2147483648 is refused and not clamped. An
    // embedded zero byte is refused too, where the conversions above would end the text at it.
    const Case cases[] = {
        {"", 0, 0},
        {"0", 0, 0},
        {"42", 0, 42},
        {"007", 0, 7},
        {"2147483647", 0, 2147483647},
        {"000000000000000000002147483647", 0, 2147483647},
        {"2147483648", -1, -99},
        {"99999999999999999999999", -1, -99},
        {"-5", -1, -99},
        {" 5", -1, -99},
        {"5 ", -1, -99},
        {"1e3", -1, -99},
        {std::string("1\0" "2", 3), -1, -99},
    };
    for (const Case& c : cases) {
        // The starting value shows whether a failed call wrote to its output: it must still be -99
        // afterwards.
        int value = -99;
        EXPECT_EQ(NsGlobal::StringToInt(c.text, value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(Strings, ReadDecimalIntReadsLikePercentDInNarrowAndWideText)
{
    struct Case {
        const char* text;
        bool read;
        int value;  // -99: untouched
    };
    // Looser than StringToInt: leading white space and one sign are taken, reading stops at the
    // first character that is no digit, and a number out of range is held to the nearest limit and
    // still counts as read. Without a digit right after the sign nothing is read and the output
    // stays as it was. The lowest value is written as -2147483647 - 1 because 2147483648 does not
    // fit an int.
    const Case cases[] = {
        {"42", true, 42},
        {"  \t\n\v\f\r-17 apples", true, -17},
        {"+8", true, 8},
        {"007x", true, 7},
        {"12.9", true, 12},
        {"2147483647", true, 2147483647},
        {"2147483648", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"-2147483649", true, -2147483647 - 1},
        {"99999999999999999999999999", true, 2147483647},
        {"-99999999999999999999999999", true, -2147483647 - 1},
        {"", false, -99},
        {"   ", false, -99},
        {"-", false, -99},
        {"+-1", false, -99},
        {"- 1", false, -99},
        {"x1", false, -99},
        {"\xd9\xa3", false, -99},  // an Arabic-Indic digit is no decimal digit here
    };
    for (const Case& c : cases) {
        int narrow = -99;
        EXPECT_EQ(NsGlobal::ReadDecimalInt(std::string(c.text), narrow), c.read) << c.text;
        EXPECT_EQ(narrow, c.value) << c.text;
        int wide = -99;
        EXPECT_EQ(NsGlobal::ReadDecimalInt(NsGlobal::ToCString(c.text), wide), c.read) << c.text;
        EXPECT_EQ(wide, c.value) << c.text;
    }
    // A wide character whose low byte looks like a digit is no digit.
    int value = -99;
    // The low byte of 0x0135 is 0x35, the character 5, so code that cut wide characters to a byte
    // would read the number 5 here.
    EXPECT_FALSE(NsGlobal::ReadDecimalInt(std::wstring(1, static_cast<wchar_t>(0x0135)), value));
    EXPECT_EQ(value, -99);
}

TEST(Strings, FormatFixedWritesAPointWhateverTheLocale)
{
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // 0.25 and 2.5 are exact in binary and so are real ties, which go to the even neighbour: 0.2
    // and 2. A negative value that rounds to nothing keeps its sign. Decimals of -2 act as 0, and
    // 99 acts as 20.
    const Case cases[] = {
        {14.2857, 1, "14.3"},
        {0.0, 1, "0.0"},
        {-0.04, 1, "-0.0"},
        {0.25, 1, "0.2"},   // ties to even, as printf
        {2.5, 0, "2"},
        {1234567.5, 6, "1234567.500000"},
        {0.0000006, 6, "0.000001"},
        {-3.0, -2, "-3"},   // decimals held to 0..20
        {1.0, 99, "1.00000000000000000000"},
    };
    const char* saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that the pointer leads
    // to.
    const std::string previous = saved != nullptr ? saved : "C";
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, locale) == nullptr)
            continue;  // not installed here
        for (const Case& c : cases)
            EXPECT_EQ(NsGlobal::FormatFixed(c.value, c.decimals), c.text) << c.value << " in " << locale;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
    // The largest double has 309 digits before the point; with the point and six decimals that
    // makes 316 characters, so no short fixed buffer will do.
    EXPECT_EQ(NsGlobal::FormatFixed(1.7976931348623157e308, 6).size(), 316u);
}

TEST(Strings, EscapeHtmlKeepsOutsideTextAsText)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // An ampersand is escaped even where it already begins an entity, so "&amp;" becomes
    // "&amp;amp;". Escaping twice therefore changes the text again, and callers must do it once.
    // Both kinds of quote are escaped, which keeps a value inside its attribute.
    const Case cases[] = {
        {"", ""},
        {"plain words", "plain words"},
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"a\" onclick=\"b", "a&quot; onclick=&quot;b"},
        {"R&D &amp; more", "R&amp;D &amp;amp; more"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NsGlobal::EscapeHtml(std::string(c.text)), c.escaped) << c.text;
        EXPECT_EQ(NsGlobal::EscapeHtml(NsGlobal::ToCString(c.text)), NsGlobal::ToCString(c.escaped)) << c.text;
    }
    // Text after a zero is text too.
    EXPECT_EQ(NsGlobal::EscapeHtml(std::string("a\0<", 3)), std::string("a\0&lt;", 6));
}

TEST(Strings, ToLowerChangesOnlyAsciiCapitalsWhateverTheLocale)
{
    // The high bytes are one UTF-8 capital (C3 89) and two bytes that are capitals in Latin-1 (C0
    // DE). All must pass through, since changing a single byte could break a UTF-8 sequence.
    const std::string text = "ABC xyz 09 \xc3\x89\xc0\xde [Z]";
    const std::string lowered = "abc xyz 09 \xc3\x89\xc0\xde [z]";
    EXPECT_EQ(NsGlobal::ToLower(text), lowered);
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = old != nullptr ? old : "C";
    // In these locales the C library would lower more than 'A' to 'Z' ("I" to a dotless i, or the
    // Latin-1 capitals); whichever is installed must change nothing.
    for (const char* name : {"tr_TR.ISO-8859-9", "de_DE.ISO-8859-1", "en_US.ISO-8859-1", "C.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr) {
            // In Latin-1, C0 is a capital whose small form is E0, so a lowering that followed the
            // locale would show here.
            EXPECT_EQ(NsGlobal::ToLower("I\xc0"), "i\xc0") << name;
        }
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Strings, WideToLowerChangesOnlyAsciiCapitals)
{
    // The accented capital stays while the ASCII letters right behind it are lowered.
    EXPECT_EQ(NsGlobal::ToLower(std::wstring(L"HTTPS://Ünïcode.ÉXAMPLE/Path")), L"https://Ünïcode.Éxample/path");
    EXPECT_EQ(NsGlobal::ToLower(L'Q'), L'q');
    EXPECT_EQ(NsGlobal::ToLower(L'É'), L'É');
}

TEST(Strings, TrimTakesTheSetOffBothEndsOnly)
{
    // A null set means the call that names no set, and so the default blanks.
    const struct {
        std::wstring text;
        const wchar_t* set;
        std::wstring trimmed;
    } cases[] = {
        {L" \t a b \r\n", nullptr, L"a b"},
        {L"\v a \f", nullptr, L"\v a \f"},  // blanks are space, tab, CR and LF only
        {L" \t\r\n", nullptr, L""},
        {L"", nullptr, L""},
        {L"*: word, word.;", L"\t ., :;*", L"word, word"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.set ? NsGlobal::Trim(c.text, c.set) : NsGlobal::Trim(c.text), c.trimmed);
        const std::string narrow = NsGlobal::ToStdString(c.text);
        // The narrow form is given the default blanks spelled out, so both forms can be held to
        // the same expected text. In "*: word, word.;" the inner comma and space belong to the set
        // but stay, as they are not at an end.
        const std::string set = c.set ? NsGlobal::ToStdString(c.set) : std::string(" \t\r\n");
        EXPECT_EQ(NsGlobal::Trim(narrow, set.c_str()), NsGlobal::ToStdString(c.trimmed));
    }
}

TEST(Strings, PercentEncodeKeepsTheGivenCharactersAndEscapesWhenAsked)
{
    // By default a percent sign is data, so "%41" becomes "%2541" and decodes to the same three
    // characters.
    EXPECT_EQ(NsGlobal::PercentEncode("a b/c%41%zz~"), "a%20b%2Fc%2541%25zz~");
    EXPECT_EQ(NsGlobal::PercentEncode("a b/c:d", "/:"), "a%20b/c:d");
    // With the flag set, a percent sign followed by two hex digits is taken as an existing escape
    // and kept. "%zz" has no hex digits and "%4" has just one, so their percent signs are escaped.
    EXPECT_EQ(NsGlobal::PercentEncode("a b/c%41%zz%4", "/", true), "a%20b/c%41%25zz%254");
    // A kept set never keeps the escape character itself.
    EXPECT_EQ(NsGlobal::PercentEncode("%", "%"), "%25");
}

TEST(Strings, CompareUtf16OrdersAsUtf16CodeUnits)
{
    struct Case {
        std::wstring a;
        std::wstring b;
        int sign;
    };
    // U+1F600 is the pair D83D DE00 in UTF-16. D83D is below FFFD, so it sorts first although its
    // code point is higher; comparing the 32-bit characters directly would say the opposite. It is
    // above D7FF, and U+1F601 differs from it only in the second unit, DE01.
    const Case cases[] = {
        {L"abc", L"abc", 0},
        {L"B", L"a", -1},                      // case-sensitive: capitals first
        {L"ab", L"abc", -1},                   // a prefix first
        {L"\u00e9", L"z", 1},
        {L"\U0001F600", L"\uFFFD", -1},        // a surrogate pair's first unit lies below U+E000
        {L"\U0001F600", L"\uD7FF", 1},
        {L"\U0001F600", L"\U0001F601", -1},
        {L"", L"", 0},
    };
    for (const Case& c : cases) {
        const int result = NsGlobal::CompareUtf16(c.a, c.b);
        // Only the sign of the result is compared, so callers should not count on -1 or 1. The
        // reversed call must give the opposite sign, as sorting needs.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << NsGlobal::ToStdString(c.a) << " / " << NsGlobal::ToStdString(c.b);
        const int reverse = NsGlobal::CompareUtf16(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign);
    }
}

TEST(Strings, TheModuleFolderIsTheTestProgramsFolder)
{
    std::wstring folder;
    // Zero means success. The folder comes without a closing slash, so a file in it is the folder,
    // "/" and the name.
    ASSERT_EQ(NsGlobal::GetModuleFolder(folder), 0);
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'/');
}

TEST(Strings, TheFolderOfAPathEndsBeforeItsLastSlash)
{
    struct Case {
        const char* path;
        bool found;
        const char* folder;
    };
    // A path without a slash gives false and leaves the output alone. For "/quillet" the folder is
    // empty yet found, so callers must go by the result and not by whether the text is empty.
    const Case cases[] = {
        {"/opt/quillet/quillet", true, "/opt/quillet"},
        {"/quillet", true, ""},  // at the root: files beside it are "/" + name
        {"./quillet", true, "."},
        {"quillet", false, "unchanged"},
    };
    for (const Case& c : cases) {
        std::string folder = "unchanged";
        EXPECT_EQ(NsPlatform::FolderOfPath(c.path, folder), c.found) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
    }
}

TEST(Strings, LittleEndianPrimitivesStoreLeastSignificantFirst)
{
    unsigned char buf[8] = {};
    NsGlobal::WriteInt32LE(buf, 0x01020304);
    EXPECT_EQ(std::vector<unsigned char>(buf, buf + 4), (std::vector<unsigned char>{4, 3, 2, 1}));
    EXPECT_EQ(NsGlobal::ReadInt32LE(buf), 0x01020304);
    NsGlobal::WriteInt32LE(buf, -2);
    // -2 is FFFFFFFE in two's complement, stored from its low end. The same four bytes read as
    // unsigned give 4294967294.
    EXPECT_EQ(std::vector<unsigned char>(buf, buf + 4), (std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(NsGlobal::ReadInt32LE(buf), -2);
    EXPECT_EQ(NsGlobal::ReadUInt32LE(buf), 0xFFFFFFFEu);
    NsGlobal::WriteUInt32LE(buf, 0x80000000u);
    EXPECT_EQ(std::vector<unsigned char>(buf, buf + 4), (std::vector<unsigned char>{0, 0, 0, 0x80}));
    EXPECT_EQ(NsGlobal::ReadInt32LE(buf), std::numeric_limits<std::int32_t>::min());

    NsGlobal::WriteDouble(buf, 1.0);
    // 1.0 has the bits 3FF0000000000000, so its two bytes that are not zero come last.
    EXPECT_EQ(std::vector<unsigned char>(buf, buf + 8), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    for (double v : {0.0, -0.5, 3.141592653589793, 1e308, -std::numeric_limits<double>::infinity()}) {
        NsGlobal::WriteDouble(buf, v);
        // The comparison is exact, since storing a double must not lose a bit.
        EXPECT_EQ(NsGlobal::ReadDouble(buf), v);
    }
    // Reads need no alignment.
    unsigned char odd[9] = {0xAA, 0x78, 0x56, 0x34, 0x12};
    // Reading starts at the second byte; the AA before it must not get into the value.
    EXPECT_EQ(NsGlobal::ReadUInt32LE(odd + 1), 0x12345678u);
}

namespace {
// The least a type needs to be looked up by ident.
struct Entry {
    int ident;
    int GetIdent() const { return ident; }
};
}  // namespace

TEST(Strings, GetItemByIdentGivesTheFirstMatchOrNull)
{
    Entry a{1}, b{2}, c{2};
    // The null entry stands before the match for 2, so the search has to step over it. b and c
    // share that ident, and the earlier one wins.
    const std::vector<Entry*> list = {&a, nullptr, &b, &c};
    EXPECT_EQ(NsGlobal::GetItemByIdent(list, 1), &a);
    EXPECT_EQ(NsGlobal::GetItemByIdent(list, 2), &b);
    EXPECT_EQ(NsGlobal::GetItemByIdent(list, 3), nullptr);
    EXPECT_EQ(NsGlobal::GetItemByIdent(std::vector<Entry*>(), 1), nullptr);
    // The same lookup works on a list of shared pointers and gives back a pointer equal to the
    // stored one.
    const std::vector<std::shared_ptr<Entry>> shared = {std::make_shared<Entry>(Entry{5})};
    EXPECT_EQ(NsGlobal::GetItemByIdent(shared, 5), shared[0]);
}

TEST(Strings, EscapeHtmlMakesEveryMarkupCharacterAnEntity)
{
    EXPECT_EQ(NsGlobal::EscapeHtml(L"O'Neil\"); <b>&amp;</b>"), L"O&#39;Neil&quot;); &lt;b&gt;&amp;amp;&lt;/b&gt;");
    // Characters outside ASCII stay as they are and are not turned into entities.
    EXPECT_EQ(NsGlobal::EscapeHtml(L"Zürich plain"), L"Zürich plain");
    EXPECT_EQ(NsGlobal::EscapeHtml(L""), L"");
}

TEST(SystemNames, KeepEveryByteOfANameThatIsNoUtf8AndShowItReadably)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring shown;
    };
    // A cut sequence shows one mark for each byte here, where ToCString gives one for the whole
    // prefix: E2 82 becomes two. Each stray byte has to be kept separately so that it can be
    // written back.
    const Case cases[] = {
        {"plain", "report.txt", L"report.txt"},
        {"well-formed UTF-8", "caf\xC3\xA9.txt", L"caf\u00E9.txt"},
        {"a Latin-1 byte", "caf\xE9.txt", L"caf\uFFFD.txt"},
        {"a cut sequence", "\xE2\x82.txt", L"\uFFFD\uFFFD.txt"},
        {"an overlong form", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"a stray continuation byte", "a\x80" "b", L"a\uFFFDb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring wide = NsGlobal::SystemNameToWide(c.bytes);
        // The wide name is for handing back to the system, and ToStdString restores its bytes.
        // ShownText makes the readable form, in which the stray bytes are replaced and so lost.
        EXPECT_EQ(NsGlobal::ToStdString(wide), c.bytes) << "every byte comes back";
        EXPECT_EQ(NsGlobal::ShownText(wide), c.shown);
    }
    // Every byte value, alone and after each other one.
    for (int first = 1; first < 256; ++first) {
        // The second bytes are a letter, two continuation bytes, a lead byte and FF, which UTF-8
        // does not use. C3 followed by A9 forms a character, while C3 before the letter is cut
        // short. The first byte starts at 1 because a zero would end the name.
        for (int second : {0x41, 0x80, 0xA9, 0xC3, 0xFF}) {
            const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
            // Stops at the first pair that fails, instead of reporting up to 1275 of them.
            ASSERT_EQ(NsGlobal::ToStdString(NsGlobal::SystemNameToWide(bytes)), bytes) << first << " " << second;
        }
    }
}
