/*
 * Checks what the main frame makes of things dropped on it. DecideFileDrop judges a list of paths,
 * DecideDataDrop turns raw bytes into a source of a fitting kind, and ParseUriList splits a URI
 * list into local files and a web address. The byte readers take a pointer and a size, so the
 * cases cover embedded zeros, the size limit and null data as well as ordinary text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/logic/command_line.h"
#include "shell/logic/main_frame_drop_rules.h"

namespace {

TEST(FileDrop, ExactlyOneFileIsSummarized)
{
    const FileDropDecision one = DecideFileDrop({L"/tmp/a.txt"});
    EXPECT_TRUE(one.summarize);
    EXPECT_EQ(one.path, L"/tmp/a.txt");

    const FileDropDecision two = DecideFileDrop({L"/tmp/a.txt", L"/tmp/b.txt"});
    EXPECT_FALSE(two.summarize);
    // countWasZero tells an empty drop from one with too many files; summarize is false for both.
    EXPECT_FALSE(two.countWasZero);

    const FileDropDecision none = DecideFileDrop({});
    EXPECT_FALSE(none.summarize);
    EXPECT_TRUE(none.countWasZero);
}

// isAddress says how the bytes are to be read: as an address list or as plain text. For a case
// that is not accepted, kind and text are never looked at.
struct DataCase {
    const char* name;
    std::string bytes;
    bool isAddress;
    bool accepted;
    int kind;
    std::wstring text;
};

void PrintTo(const DataCase& c, std::ostream* os) { *os << c.name; }

class DataDrop : public ::testing::TestWithParam<DataCase> {};

TEST_P(DataDrop, Decides)
{
    const DataCase& c = GetParam();
    const auto source = DecideDataDrop(c.bytes.data(), c.bytes.size(), c.isAddress);
    // Has to stop the test on a mismatch, because the lines below read through source.
    ASSERT_EQ(source.has_value(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(source->kind, c.kind);
        EXPECT_EQ(source->text, c.text);
    }
}

// The limit counts only what comes before the first zero: OverLimitButZeroBefore passes
// kDropDataMaxBytes + 3 bytes and still yields "ab", while OverLimit has no zero and is refused
// one byte above the limit.
const DataCase kDataCases[] = {
    {"Address", "http://example.com/a", true, true, SOURCE_URL, L"http://example.com/a"},
    {"AddressWithTitleLine", "http://example.com/a\nExample page", true, true, SOURCE_URL, L"http://example.com/a"},
    {"AddressListWithComment", "# comment\r\nhttp://b.org/\r\n", true, true, SOURCE_URL, L"http://b.org/"},
    {"PlainTextIsTextKind", "hello world", false, true, SOURCE_CLIPBOARD_TEXT, L"hello world"},
    {"StopsAtFirstZero", std::string("http://a.org\0http://evil.org", 28), true, true, SOURCE_URL, L"http://a.org"},
    {"Utf8Text", "caf\xc3\xa9", false, true, SOURCE_CLIPBOARD_TEXT, L"caf\u00e9"},
    {"Empty", "", true, false, 0, L""},
    {"LeadingZero", std::string("\0abc", 4), false, false, 0, L""},
    {"BlankAddress", " \r\n ", true, false, 0, L""},
    {"OverLimit", std::string(kDropDataMaxBytes + 1, 'a'), false, false, 0, L""},
    {"AtLimit", std::string(kDropDataMaxBytes, 'a'), false, true, SOURCE_CLIPBOARD_TEXT, std::wstring(kDropDataMaxBytes, L'a')},
    {"OverLimitButZeroBefore", std::string("ab\0", 3) + std::string(kDropDataMaxBytes, 'a'), false, true, SOURCE_CLIPBOARD_TEXT, L"ab"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataDrop, ::testing::ValuesIn(kDataCases),
                         [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

TEST(DataDrop, NullDataIsRefused)
{
    EXPECT_FALSE(DecideDataDrop(nullptr, 5, false).has_value());
}

TEST(UriList, FilesAreDecodedAndCounted)
{
    // The escaped space, the comment line and the localhost host each have to be dealt with before
    // two plain paths remain.
    const std::string list = "file:///tmp/a%20b.txt\r\n# note\r\nfile://localhost/tmp/c.pdf\r\n";
    const UriListDrop drop = ParseUriList(list.data(), list.size());
    ASSERT_EQ(drop.files.size(), 2u);
    EXPECT_EQ(drop.files[0], L"/tmp/a b.txt");
    EXPECT_EQ(drop.files[1], L"/tmp/c.pdf");
    EXPECT_TRUE(drop.address.empty());
}

TEST(UriList, WebAddressIsKeptApart)
{
    const std::string list = "https://example.com/page\r\nhttps://example.com/other\r\n";
    const UriListDrop drop = ParseUriList(list.data(), list.size());
    EXPECT_TRUE(drop.files.empty());
    // The first address wins; the second line is dropped without an error.
    EXPECT_EQ(drop.address, L"https://example.com/page");
}

TEST(UriList, RefusesOversizedAndForeignFileUris)
{
    const std::string big(kDropDataMaxBytes + 1, 'a');
    EXPECT_TRUE(ParseUriList(big.data(), big.size()).files.empty());
    EXPECT_TRUE(ParseUriList(big.data(), big.size()).address.empty());
    EXPECT_EQ(FileUriToPath("file://otherhost/etc/passwd"), "");
    // An encoded zero refuses the whole path, since it would end the name early for system calls.
    // An incomplete escape, as in the next check, stays in the path as it was written.
    EXPECT_EQ(FileUriToPath("file:///a%00b"), "");
    EXPECT_EQ(FileUriToPath("file:///a%2"), "/a%2");
    EXPECT_EQ(FileUriToPath("http://x/"), "");
}

}  // namespace
