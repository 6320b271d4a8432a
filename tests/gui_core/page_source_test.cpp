#include <gtest/gtest.h>

#include "views/page_bridge.h"

TEST(PageSource, OnlyWebAddressesAndExistingAbsoluteFilesOpen)
{
    // None of these may reach an opener: each is refused before anything is started.
    const wchar_t* const refused[] = {
        L"",
        L"javascript:alert(1)",
        L"ftp://example.invalid/file",
        L"relative/report.txt",
        L"--help",
        L"/nonexistent/quillet/report.txt",
        L"file:///nonexistent/quillet/report%20one.txt",
        L"http://",
        L"http://exa mple.invalid/",
    };
    for (const wchar_t* source : refused)
        EXPECT_FALSE(CPageBridge::OpenSource(source)) << source;
}
