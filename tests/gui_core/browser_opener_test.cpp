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
        started.clear();
        EXPECT_EQ(NsLink::OpenInBrowser(c.url), c.opened) << c.url;
        EXPECT_EQ(started.size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened && !started.empty()) {
            EXPECT_EQ(started[0], c.url);  // handed on as it is, one argument
        }
    }
}

}  // namespace
