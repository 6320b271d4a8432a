/*
 * Checks the byte message that hands a source, a kind and its text, from a second start to the
 * running window. EncodeCopyData and DecodeCopyData are run against each other and also against
 * bytes laid out by hand, so a mistake made alike in both directions still shows. The last tests
 * go the whole way: CCmdLine parses arguments, BuildSecondStartPayload turns them into bytes, and
 * DecodeCopyData reads those back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "shell/logic/command_line.h"
#include "foundation/strings.h"
#include "shell/logic/copy_data.h"
#include "tests/foundation/temp_folder.h"

namespace {

// Adds no closing zero of its own: a caller that wants one puts it in units, and the NoZero case
// relies on its absence.
std::vector<unsigned char> Raw(std::uint32_t kind, const std::u16string& units)
{
    std::vector<unsigned char> out;
    // Lowest byte first, whatever the machine's own order: kind 2 becomes 2, 0, 0, 0.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(kind >> (8 * i)));
    for (char16_t u : units) {
        out.push_back(static_cast<unsigned char>(u & 0xFF));
        out.push_back(static_cast<unsigned char>(u >> 8));
    }
    return out;
}

TEST(CopyData, RoundTripsEveryKind)
{
    for (int kind : {SOURCE_FILE, SOURCE_URL, SOURCE_CLIPBOARD}) {
        // The last character lies above U+FFFF, so in UTF-16 it travels as the pair D83D DE00 and
        // has to be joined again.
        const std::wstring text = L"http://example.com/\u00e9t\u00e9/\U0001F600";
        const auto bytes = EncodeCopyData(kind, text);
        const auto decoded = DecodeCopyData(bytes.data(), bytes.size());
        ASSERT_TRUE(decoded.has_value()) << kind;
        EXPECT_EQ(decoded->kind, kind);
        EXPECT_EQ(decoded->text, text);
    }
}

TEST(CopyData, LayoutIsKindThenUtf16WithItsZero)
{
    const auto bytes = EncodeCopyData(SOURCE_URL, L"ab");
    const std::vector<unsigned char> expected = {2, 0, 0, 0, 'a', 0, 'b', 0, 0, 0};
    EXPECT_EQ(bytes, expected);
}

TEST(CopyData, EncodeRefusesWhatCannotBeSent)
{
    EXPECT_TRUE(EncodeCopyData(0, L"x").empty());
    EXPECT_TRUE(EncodeCopyData(4, L"x").empty());
    EXPECT_TRUE(EncodeCopyData(SOURCE_URL, L"").empty());
    EXPECT_TRUE(EncodeCopyData(SOURCE_URL, std::wstring(kCopyDataMaxBytes, L'a')).empty());
    // The largest text that fits.
    const std::size_t fits = (kCopyDataMaxBytes - 4) / 2 - 1;
    // The zero takes a unit too: 4 bytes of kind and 2 * (fits + 1) of text make exactly
    // kCopyDataMaxBytes, provided that limit is even.
    EXPECT_EQ(EncodeCopyData(SOURCE_URL, std::wstring(fits, L'a')).size(), kCopyDataMaxBytes);
}

struct RefusedCase {
    const char* name;
    std::vector<unsigned char> bytes;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class CopyDataRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CopyDataRefused, PostsNothing)
{
    const auto& bytes = GetParam().bytes;
    EXPECT_FALSE(DecodeCopyData(bytes.data(), bytes.size()).has_value());
}

std::vector<unsigned char> Oversized()
{
    // One unit more than the limit holds, and the zero below comes on top. Kind, even size and
    // ending are all valid, so the size alone must cause the refusal.
    auto bytes = Raw(2, std::u16string((kCopyDataMaxBytes - 4) / 2 + 1, u'a'));
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// The explicit length in u"a\0", 2 keeps the zero in the string. Without it the text would end at
// "a", and the kind cases would be refused for the missing zero, not for their kind.
const RefusedCase kRefused[] = {
    {"Empty", {}},
    {"KindOnly", {2, 0, 0, 0}},
    {"OddSize", {2, 0, 0, 0, 'a', 0, 0}},
    {"NoZero", Raw(2, u"abc")},
    {"EmptyText", Raw(2, std::u16string(1, u'\0'))},
    {"KindZero", Raw(0, std::u16string(u"a\0", 2))},
    {"KindFour", Raw(4, std::u16string(u"a\0", 2))},
    {"KindHuge", Raw(0xFFFFFFFFu, std::u16string(u"a\0", 2))},
    {"Oversized", Oversized()},
};

INSTANTIATE_TEST_SUITE_P(Cases, CopyDataRefused, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(CopyData, TextStopsAtFirstZero)
{
    // The 19 units are 6 for the path, a zero, 11 for the rest and a closing zero. The message is
    // well formed, so it is accepted and cut, not refused.
    const auto bytes = Raw(1, std::u16string(u"/tmp/a\0/etc/passwd\0", 19));
    const auto decoded = DecodeCopyData(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->text, L"/tmp/a");
}

TEST(CopyData, NullDataIsRefused)
{
    EXPECT_FALSE(DecodeCopyData(nullptr, 10).has_value());
}

TEST(CopyData, UnpairedSurrogateBecomesReplacement)
{
    // The literal is split because a hex escape runs on through every hex digit: in one piece, the
    // b would become part of \xD800.
    const auto bytes = Raw(2, std::u16string(u"a\xD800" u"b\0", 4));
    const auto decoded = DecodeCopyData(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->text, L"a\uFFFDb");
}

TEST(SecondStartPayload, CarriesTheCommandLineSource)
{
    CCmdLine url;
    url.ParseArguments({L"/u", L"http://example.com/x"});
    const auto bytes = BuildSecondStartPayload(url);
    const auto decoded = DecodeCopyData(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->kind, SOURCE_URL);
    EXPECT_EQ(decoded->text, L"http://example.com/x");

    CCmdLine none;
    EXPECT_TRUE(BuildSecondStartPayload(none).empty());

    // A file that cannot be found still goes, by its full path: the running window tells the user so.
    CCmdLine missing;
    missing.ParseArguments({L"/no/such/file.txt"});
    const auto missingBytes = BuildSecondStartPayload(missing);
    const auto missingSource = DecodeCopyData(missingBytes.data(), missingBytes.size());
    ASSERT_TRUE(missingSource.has_value());
    EXPECT_EQ(missingSource->kind, SOURCE_FILE);
    EXPECT_EQ(missingSource->text, L"/no/such/file.txt");
}

TEST(SecondStartPayload, FileGoesAsItsFullPath)
{
    const TestFiles::TempFolder folder;
    const std::string& dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    // The unnamed stream is destroyed at the end of the statement, so the file is written and
    // closed before the command line is parsed.
    std::ofstream(dir + "/doc.txt") << "x";
    CCmdLine file;
    file.ParseArguments({std::wstring(dir.begin(), dir.end()) + L"/doc.txt"});
    const auto bytes = BuildSecondStartPayload(file);
    const auto decoded = DecodeCopyData(bytes.data(), bytes.size());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->kind, SOURCE_FILE);
    EXPECT_EQ(decoded->text, std::wstring(dir.begin(), dir.end()) + L"/doc.txt");

    // A name that is no UTF-8 arrives with its bytes, so the running window finds the file.
    const std::string odd = dir + "/caf\xE9 \xFF.txt";
    std::ofstream(odd) << "x";
    CCmdLine oddFile;
    // E9 announces continuation bytes but a space follows, and FF occurs nowhere in UTF-8, so a
    // plain UTF-8 conversion could not carry this name.
    oddFile.ParseArguments({NsGlobal::SystemNameToWide(odd)});
    const auto oddBytes = BuildSecondStartPayload(oddFile);
    const auto oddSource = DecodeCopyData(oddBytes.data(), oddBytes.size());
    ASSERT_TRUE(oddSource.has_value());
    // Compared after the way back to bytes, since the bytes are what names the file on disk.
    EXPECT_EQ(NsGlobal::ToStdString(oddSource->text), odd);
}

}  // namespace
