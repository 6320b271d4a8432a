/*
 * Checks that IsBrowsableAddress accepts http and https in either letter case when a host follows,
 * and refuses other schemes, a missing host, a blank or line break inside, and empty text.
 */
#include <gtest/gtest.h>

#include "shell/app_browser.h"

namespace {

TEST(BrowserAddress, OnlyHttpAndHttpsWithAHost)
{
    EXPECT_TRUE(IsBrowsableAddress("http://www.corvane.com/"));
    EXPECT_TRUE(IsBrowsableAddress("HTTPS://example.com/a?b=c"));
    EXPECT_FALSE(IsBrowsableAddress("file:///etc/passwd"));
    EXPECT_FALSE(IsBrowsableAddress("javascript:alert(1)"));
    EXPECT_FALSE(IsBrowsableAddress("http://"));
    EXPECT_FALSE(IsBrowsableAddress("http:///path"));
    EXPECT_FALSE(IsBrowsableAddress("http://a b.com"));
    EXPECT_FALSE(IsBrowsableAddress("http://a.com/\n--flag"));
    EXPECT_FALSE(IsBrowsableAddress(""));
}

}  // namespace
