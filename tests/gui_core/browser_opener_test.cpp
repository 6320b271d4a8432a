/*
 * Checks which addresses NsLink passes on to the browser and to the mail program, with recording
 * launchers set so that neither is started. Each case compares the returned answer with what the
 * launcher received, so a refusal must show both as false and as no call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wx/browser.h"

namespace {

class BrowserOpener : public ::testing::Test {
protected:
    void SetUp() override
    {
        NsLink::SetBrowserLauncher([this](const wxString& url) {
            started.push_back(url);
            return true;
        });
    }
    // The launcher holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { NsLink::SetBrowserLauncher(nullptr); }

    std::vector<wxString> started;
};

TEST_F(BrowserOpener, OnlyWebAddressesWithAHostReachTheBrowser)
{
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://www.corvane.com/", true},
        {"HTTP://example.com:8080/a?b=c", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http:///path", false},
        {"http://a b.com", false},
        {"http://a.com/\n--flag", false},
        {"--new-window=http://a.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count below is 0 or 1 for this address alone.
        started.clear();
        EXPECT_EQ(NsLink::OpenInBrowser(c.url), c.opened) << c.url;
        EXPECT_EQ(started.size(), c.opened ? 1u : 0u) << c.url;
        // The expectations above do not stop the test, so the check for an empty list keeps
        // started[0] from being read after a missed launch.
        if (c.opened && !started.empty()) {
            EXPECT_EQ(started[0], c.url);  // handed on as it is, one argument
        }
    }
}

TEST(MailOpener, OnlyAnEncodedMailtoAddressReachesTheMailProgram)
{
    std::vector<std::string> started;
    NsLink::SetMailLauncher([&](const std::string& address) {
        started.push_back(address);
        return true;
    });
    EXPECT_TRUE(NsLink::HasMailHandler());
    struct Case {
        std::string address;
        bool opened;
    };
    const Case cases[] = {
        {"mailto:?subject=Summary%20of%20%22a%22&body=x%0D%0Ay", true},
        {"mailto:?subject=a b", false},              // a blank could split the address
        {"mailto:?body=a\nb", false},                // so could a line break
        {"mailto:?body=\xC3\xA9", false},             // text that is not encoded
        {"http://example.com/?mailto:", false},
        {"--compose=mailto:x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        started.clear();
        EXPECT_EQ(NsLink::OpenMail(c.address), c.opened) << c.address;
        // Comparing the whole list checks the number of calls and the exact text together.
        EXPECT_EQ(started, c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{}) << c.address;
    }
    // The lambda refers to the local list, so it must not stay set after the test. The checks
    // above are all EXPECTs, which do not return early, so this line is reached even when one
    // fails.
    NsLink::SetMailLauncher(nullptr);
}

}  // namespace
