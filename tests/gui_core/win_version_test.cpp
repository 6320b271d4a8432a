/*
 * Hand-made version records go through the classifier and the resulting constants are compared,
 * then the same questions are put to the machine that runs the tests. The classifier both returns
 * a constant and reports, so a captured log is opened before it is called: it must stay empty for
 * the platforms in the table and hold an error line for a platform outside it. The Windows 2000
 * check is tried with a given record and, in the last test, with no argument. That last test
 * passes just on a host that classifies as another NT version.
 */
#include "platform/wx/win_version.h"

#include "tests/foundation/captured_log.h"

#include <gtest/gtest.h>

TEST(WinVersion, ClassifiesEachVersionRecord)
{
    struct Case {
        std::uint32_t platform;
        std::uint32_t major;
        std::uint32_t minor;
        std::int32_t expected;
    };
    const Case cases[] = {
        {kPlatformWin32s, 3, 10, kWinVersionWin32s},
        {kPlatformWindows, 4, 0, kWinVersion95},
        {kPlatformWindows, 4, 10, kWinVersion98},
        {kPlatformWindows, 4, 90, kWinVersionMe},
        {kPlatformWindows, 5, 10, kWinVersion95},  // anything else of the family counts as 95
        {kPlatformWin32NT, 3, 51, kWinVersionOtherNT},
        {kPlatformWin32NT, 4, 0, kWinVersionNT4},
        {kPlatformWin32NT, 4, 90, kWinVersionNT4},
        {kPlatformWin32NT, 5, 0, kWinVersion2000},
        {kPlatformWin32NT, 5, 1, kWinVersionXP},
        {kPlatformWin32NT, 5, 2, kWinVersionOtherNT},  // Server 2003
        {kPlatformWin32NT, 6, 1, kWinVersionOtherNT},  // Windows 7
        {kPlatformWin32NT, 10, 0, kWinVersionOtherNT},
    };
    TestFiles::CapturedLog log;
    for (const Case& c : cases) {
        WinVersionInfo info;
        info.platformId = c.platform;
        info.major = c.major;
        info.minor = c.minor;
        EXPECT_EQ(ClassifyWinVersion(info), c.expected) << c.platform << " " << c.major << "." << c.minor;
    }
    EXPECT_EQ(log.Text(), "");  // known platforms are no failed check
}

TEST(WinVersion, AnUnknownPlatformIsReportedAndTakenAsTheOldFamily)
{
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    WinVersionInfo info;
    info.platformId = 3;
    info.major = 4;
    info.minor = 10;
    EXPECT_EQ(ClassifyWinVersion(info), kWinVersion98);
    // The prefix match stops right before the line number, so edits that move the reporting line
    // do not break the test.
    const std::string messages = log.Messages();
    EXPECT_EQ(messages.rfind("|ERROR| Error in 'win_version.cpp' file, fn 'GetWinVersion', line '", 0), 0u) << messages;
}

TEST(WinVersion, OnlyFiveZeroIsWindows2000)
{
    WinVersionInfo info;
    info.major = 5;
    info.minor = 0;
    EXPECT_TRUE(NsGlobal::IsWindows2000(info));
    info.minor = 1;
    EXPECT_FALSE(NsGlobal::IsWindows2000(info));
    info.major = 6;
    info.minor = 0;
    EXPECT_FALSE(NsGlobal::IsWindows2000(info));
}

TEST(WinVersion, ThisSystemIsAnotherNtVersionAndNotWindows2000)
{
    EXPECT_FALSE(NsGlobal::IsWindows2000());
    EXPECT_EQ(GetWinVersion(), kWinVersionOtherNT);
    EXPECT_EQ(GetWinVersion(), kWinVersionOtherNT);
}
