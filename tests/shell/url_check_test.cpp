/*
 * Table tests for three address checks: one completes or refuses a typed address, one decides
 * whether an address may go to the browser, and one judges a server's host with an optional port.
 * Each table row runs as a test of its own, and the single test body of its fixture reads the row
 * through GetParam. The first check writes into the strings it is handed, so its tests look at
 * what it leaves there as well as at its result. The length limit has a separate test because its
 * inputs are built at run time.
 */
#include <gtest/gtest.h>

#include "tests/support/test_names.h"

#include "foundation/web_address.h"
#include "shell/logic/dlg_address_check.h"

namespace {

struct UrlCase {
    const wchar_t* typed;
    bool accepted;
    const wchar_t* result;  // the accepted address, or the error text
};

class UrlCheckTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlCheckTest, AcceptsCompletesOrRefuses)
{
    const UrlCase& c = GetParam();
    std::wstring url = c.typed;
    // Filled with a known text beforehand, so that the accepted branch can tell that CheckURL left
    // error alone.
    std::wstring error = NsDlg::kUrlIncorrect;
    EXPECT_EQ(NsDlg::CheckURL(url, error), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(url, c.result);
        EXPECT_EQ(error, NsDlg::kUrlIncorrect);
    } else {
        EXPECT_EQ(error, c.result);
        EXPECT_EQ(url, c.typed) << "a refused address is left as typed";
    }
}

// Shared by the rows whose address has the wrong shape: nothing typed, a missing or malformed
// host, a port outside 1 to 65535, or a scheme other than http and https.
const wchar_t* const kInvalid = L"The format of the URL is invalid.";

INSTANTIATE_TEST_SUITE_P(
    Table, UrlCheckTest,
    ::testing::Values(
        UrlCase{L"http://example.com/page", true, L"http://example.com/page"},
        UrlCase{L"HTTPS://Example.com:8443/a?b=c#d", true, L"HTTPS://Example.com:8443/a?b=c#d"},
        UrlCase{L"example.com/news/today.html", true, L"http://example.com/news/today.html"},
        UrlCase{L"www.example.org", true, L"http://www.example.org"},
        UrlCase{L"localhost:8080/x", true, L"http://localhost:8080/x"},
        UrlCase{L"192.168.1.10/index", true, L"http://192.168.1.10/index"},
        UrlCase{L"http://[::1]:8080/", true, L"http://[::1]:8080/"},
        UrlCase{L"  http://example.com/  \n", true, L"http://example.com/"},
        UrlCase{L"http://user@example.com/", true, L"http://user@example.com/"},
        UrlCase{L"", false, kInvalid},
        UrlCase{L"   ", false, kInvalid},
        UrlCase{L"http://", false, kInvalid},
        UrlCase{L"http:///path", false, kInvalid},
        UrlCase{L"https://:80/", false, kInvalid},
        UrlCase{L"http:example.com", false, kInvalid},
        UrlCase{L"http://exa mple.com/", false, kInvalid},
        UrlCase{L"http://example.com:0/", false, kInvalid},
        UrlCase{L"http://example.com:65536/", false, kInvalid},
        UrlCase{L"http://-bad-.com/", false, kInvalid},
        UrlCase{L"http://a..b/", false, kInvalid},
        UrlCase{L"ftp://example.com/file", false, kInvalid},
        UrlCase{L"file:///etc/passwd", false, kInvalid},
        UrlCase{L"javascript:alert(1)", false, kInvalid},
        UrlCase{L"mailto:someone@example.com", false, kInvalid},
        UrlCase{L"http://example.com/\x01", false, L"The URL could not be canonicalized."}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return TestNames::Indexed(std::wstring(info.param.typed), info.index); });

TEST(UrlCheck, TooLongAddressIsRefusedWithItsOwnText)
{
    // 19 characters up to the slash and 2100 more make 2119, well over the limit of 2083.
    std::wstring url = L"http://example.com/" + std::wstring(2100, L'a');
    std::wstring error = NsDlg::kUrlIncorrect;
    EXPECT_FALSE(NsDlg::CheckURL(url, error));
    EXPECT_EQ(error, L"The URL is too large to fit in the buffer.");

    // Exactly at the limit it passes; one more, counting the added scheme, does not.
    std::wstring atLimit = L"example.com/" + std::wstring(2083 - 7 - 12, L'b');
    EXPECT_TRUE(NsDlg::CheckURL(atLimit, error));
    std::wstring overLimit = atLimit.substr(7) + L"b";
    EXPECT_FALSE(NsDlg::CheckURL(overLimit, error));
}

struct BrowseCase {
    const wchar_t* url;
    bool browsable;
};

class BrowsableTest : public ::testing::TestWithParam<BrowseCase> {};

TEST_P(BrowsableTest, OnlyWebAddressesReachTheBrowser)
{
    EXPECT_EQ(NsLink::IsBrowsableAddress(GetParam().url), GetParam().browsable) << GetParam().url;
}

// Stricter than CheckURL, because nothing is completed or trimmed here: an address without a
// scheme is refused, and so is one that ends in a line feed. A blank refuses the address in the
// path as well as in the host. The scheme may be in capitals, and a user name and a port are
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowsableTest,
    ::testing::Values(BrowseCase{L"http://www.corvane.com", true}, BrowseCase{L"https://www.corvane.com/a?b", true},
                      BrowseCase{L"HTTP://EXAMPLE.COM", true}, BrowseCase{L"file:///etc/passwd", false},
                      BrowseCase{L"javascript:alert(1)", false}, BrowseCase{L"www.corvane.com", false},
                      BrowseCase{L"http://", false}, BrowseCase{L"http://exa mple.com", false},
                      BrowseCase{L"http://example.com/a b", false}, BrowseCase{L"http://example.com/;rm -rf", false},
                      BrowseCase{L"https://example.com/\n", false}, BrowseCase{L"", false},
                      BrowseCase{L"-http://example.com", false},
                      BrowseCase{L"HTTPS://example.com/a?b=c", true}, BrowseCase{L"http:///path", false},
                      BrowseCase{L"http://a.com/\n--flag", false}, BrowseCase{L"http://:80/", false},
                      BrowseCase{L"http://user@example.com:8080/", true}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return TestNames::Indexed(std::wstring(info.param.url), info.index); });

struct ServerCase {
    const char* address;
    bool valid;
};

class ServerAddressTest : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ServerAddressTest, HostWithOptionalPort)
{
    EXPECT_EQ(NsDlg::IsValidServerAddress(GetParam().address), GetParam().valid) << GetParam().address;
}

// Only a host and a port may stand here, so a scheme, a path or a blank at the front refuses the
// address. Ports 1 and 65535 mark the accepted ends; a colon with no digits after it, or with a
// letter among them, fails. An IPv6 host needs both brackets and a valid address between them.
INSTANTIATE_TEST_SUITE_P(
    Table, ServerAddressTest,
    ::testing::Values(ServerCase{"api.corvane.com", true}, ServerCase{"localhost", true},
                      ServerCase{"127.0.0.1:8080", true}, ServerCase{"my-host_1.example.org:1", true},
                      ServerCase{"[::1]:65535", true}, ServerCase{"example.com.", true},
                      ServerCase{"", false}, ServerCase{":80", false}, ServerCase{"host:", false},
                      ServerCase{"host:99999", false}, ServerCase{"host:80x", false},
                      ServerCase{"http://host", false}, ServerCase{"host/path", false},
                      ServerCase{"ho st", false}, ServerCase{" host", false}, ServerCase{"host;rm", false},
                      ServerCase{"[::1", false}, ServerCase{"[zz]:80", false}, ServerCase{"-host", false},
                      ServerCase{"a..b", false}),
    [](const ::testing::TestParamInfo<ServerCase>& info) { return TestNames::Indexed(std::string(info.param.address), info.index); });

}  // namespace
