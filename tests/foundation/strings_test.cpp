#include "foundation/strings.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <memory>
#include <vector>

TEST(Strings, VersionTexts)
{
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
    EXPECT_EQ(NsGlobal::ToStdString(static_cast<const wchar_t*>(nullptr)), "");
}

TEST(Strings, ToCStringReadsUtf8AndReplacesIllFormedParts)
{
    const wchar_t r = 0xFFFD;
    struct Case {
        std::string bytes;
        std::wstring text;
    };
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
        EXPECT_EQ(NsGlobal::ToCString(followed.data(), c.bytes.size()), c.text) << ::testing::PrintToString(c.bytes);
    }
    EXPECT_EQ(NsGlobal::ToCString(static_cast<const char*>(nullptr)), L"");
    EXPECT_EQ(NsGlobal::ToCString(nullptr, 3), L"");
}

TEST(Strings, ConversionsRoundTripEveryScalarValueKind)
{
    std::wstring text;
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
        int value = -99;
        EXPECT_EQ(NsGlobal::StringToInt(c.text, value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(Strings, ToLowerChangesOnlyAsciiCapitalsWhateverTheLocale)
{
    const std::string text = "ABC xyz 09 \xc3\x89\xc0\xde [Z]";
    const std::string lowered = "abc xyz 09 \xc3\x89\xc0\xde [z]";
    EXPECT_EQ(NsGlobal::ToLower(text), lowered);
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = old != nullptr ? old : "C";
    // In these locales the C library would lower more than 'A' to 'Z' ("I" to a dotless i, or the
    // Latin-1 capitals); whichever is installed must change nothing.
    for (const char* name : {"tr_TR.ISO-8859-9", "de_DE.ISO-8859-1", "en_US.ISO-8859-1", "C.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr) {
            EXPECT_EQ(NsGlobal::ToLower("I\xc0"), "i\xc0") << name;
        }
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(Strings, TheModuleFolderIsTheTestProgramsFolder)
{
    std::wstring folder;
    ASSERT_EQ(NsGlobal::GetModuleFolder(folder), 0);
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'/');
    const std::wstring path = NsGlobal::GetModuleFilePath(L"quillet.log");
    EXPECT_EQ(path, folder + L"/quillet.log");
}

TEST(Strings, TheFolderOfAPathEndsBeforeItsLastSlash)
{
    struct Case {
        const char* path;
        bool found;
        const char* folder;
    };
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
    EXPECT_EQ(std::vector<unsigned char>(buf, buf + 4), (std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(NsGlobal::ReadInt32LE(buf), -2);
    EXPECT_EQ(NsGlobal::ReadUInt32LE(buf), 0xFFFFFFFEu);
    NsGlobal::WriteUInt32LE(buf, 0x80000000u);
    EXPECT_EQ(std::vector<unsigned char>(buf, buf + 4), (std::vector<unsigned char>{0, 0, 0, 0x80}));
    EXPECT_EQ(NsGlobal::ReadInt32LE(buf), std::numeric_limits<std::int32_t>::min());

    NsGlobal::WriteDouble(buf, 1.0);
    EXPECT_EQ(std::vector<unsigned char>(buf, buf + 8), (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    for (double v : {0.0, -0.5, 3.141592653589793, 1e308, -std::numeric_limits<double>::infinity()}) {
        NsGlobal::WriteDouble(buf, v);
        EXPECT_EQ(NsGlobal::ReadDouble(buf), v);
    }
    // Reads need no alignment.
    unsigned char odd[9] = {0xAA, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(NsGlobal::ReadUInt32LE(odd + 1), 0x12345678u);
}

namespace {
struct Entry {
    int ident;
    int GetIdent() const { return ident; }
};
}  // namespace

TEST(Strings, GetItemByIdentGivesTheFirstMatchOrNull)
{
    Entry a{1}, b{2}, c{2};
    const std::vector<Entry*> list = {&a, nullptr, &b, &c};
    EXPECT_EQ(NsGlobal::GetItemByIdent(list, 1), &a);
    EXPECT_EQ(NsGlobal::GetItemByIdent(list, 2), &b);
    EXPECT_EQ(NsGlobal::GetItemByIdent(list, 3), nullptr);
    EXPECT_EQ(NsGlobal::GetItemByIdent(std::vector<Entry*>(), 1), nullptr);
    const std::vector<std::shared_ptr<Entry>> shared = {std::make_shared<Entry>(Entry{5})};
    EXPECT_EQ(NsGlobal::GetItemByIdent(shared, 5), shared[0]);
}
