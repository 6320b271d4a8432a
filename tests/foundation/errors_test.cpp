/*
 * Checks the texts that error reporting produces: the log line of a failed assertion, the place
 * suffix added to an error, and the messages for errno, HTTP and module error codes. The assertion
 * tests redirect the log into a capture and read back what was written. The rest compare returned
 * strings directly and need no log.
 */
#include "foundation/errors.h"

#include "tests/foundation/captured_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <curl/curl.h>

// Calls Assert with each kind of condition it takes: bool, signed and unsigned 32-bit, long, text
// and pointer. The casts pick the overload.
TEST(Assert, AHoldingConditionWritesNothing)
{
    TestFiles::CapturedLog log;
    // Without this an unopened log would also read as empty, and the check at the end would pass
    // for the wrong reason.
    ASSERT_TRUE(log.Opened());
    int object = 0;
    NsGlobal::Assert(true, 1, "C::M", "f.cpp");
    // Any number other than zero holds, negative ones included.
    NsGlobal::Assert(std::int32_t(-1), 2, "C::M", "f.cpp");
    NsGlobal::Assert(std::uint32_t(7), 3, "C::M", "f.cpp");
    NsGlobal::Assert(1L, 4, "C::M", "f.cpp");
    NsGlobal::Assert("text", 5, "C::M", "f.cpp");
    NsGlobal::Assert(static_cast<const void*>(&object), 6, "C::M", "f.cpp");
    EXPECT_EQ(log.Text(), "");
}

// The same kinds as above, now with false, zero or null, which count as failed. Each must give the
// same form of line, in the order of the calls.
TEST(Assert, EachFailingKindWritesTheAssertionLine)
{
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    NsGlobal::Assert(false, 57, "M", "F");
    NsGlobal::Assert(std::int32_t(0), 1, "CSummary::Attach", "summary.cpp");
    NsGlobal::Assert(std::uint32_t(0), 2, "C::U", "u.cpp");
    NsGlobal::Assert(0L, 3, "C::L", "l.cpp");
    NsGlobal::Assert(static_cast<const char*>(nullptr), 4, "C::T", "t.cpp");
    // The largest 32-bit line number must be printed as unsigned, not as -1.
    NsGlobal::Assert(static_cast<const void*>(nullptr), 4294967295u, "C::P", "p.cpp");
    // ReportAssert takes no condition and writes the line every time.
    NsGlobal::ReportAssert(9, "C::R", "r.cpp");
    EXPECT_EQ(log.Messages(),
              "|ERROR| Error in 'F' file, fn 'M', line '57'\n"
              "|ERROR| Error in 'summary.cpp' file, fn 'CSummary::Attach', line '1'\n"
              "|ERROR| Error in 'u.cpp' file, fn 'C::U', line '2'\n"
              "|ERROR| Error in 'l.cpp' file, fn 'C::L', line '3'\n"
              "|ERROR| Error in 't.cpp' file, fn 'C::T', line '4'\n"
              "|ERROR| Error in 'p.cpp' file, fn 'C::P', line '4294967295'\n"
              "|ERROR| Error in 'r.cpp' file, fn 'C::R', line '9'\n");
    const std::string text = log.Text();
    // Messages leaves the time out so that the lines can be compared as fixed text; the time
    // itself is what stands before the first bar in the full text.
    EXPECT_EQ(text.substr(0, text.find('|')), CLog::GetTimeStamp());
}

// A failed check while no log is open goes on and is dropped: it is neither kept for a later log nor written
// to it once one opens.
TEST(Assert, AFailedCheckWithoutALogGoesOn)
{
    // Takes away any log set earlier, so that the next two calls really run without one.
    SetLogFile(nullptr);
    NsGlobal::Assert(false, 1, "C::Before", "f.cpp");
    NsGlobal::ReportAssert(2, "C::Before", "f.cpp");
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    NsGlobal::Assert(false, 3, "C::After", "f.cpp");
    EXPECT_EQ(log.Messages(), "|ERROR| Error in 'f.cpp' file, fn 'C::After', line '3'\n");
}

TEST(ErrorPlace, NamesTheLineFileAndFunctionOfAFailedStep)
{
    struct Case {
        std::uint32_t line;
        const char* file;
        const char* func;
        const char* place;
    };
    const Case cases[] = {
        {268, "document_client", "CDocumentClient::ParseHeaderFor_HTTP1X",
         ";line '268', file 'document_client', func 'CDocumentClient::ParseHeaderFor_HTTP1X'"},
        {0, "MainFrm", "CMainFrame::OnSummarizeFile", ";line '0', file 'MainFrm', func 'CMainFrame::OnSummarizeFile'"},
        {4294967295u, "", "", ";line '4294967295', file '', func ''"},
        {7, nullptr, nullptr, ";line '7', file '', func ''"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NsGlobal::ErrorPlace(c.line, c.file, c.func), c.place);
}

TEST(ErrorTexts, ErrnoValuesGiveTheLibraryText)
{
    EXPECT_EQ(GetErrnoString(ENOENT), L"No such file or directory");
    EXPECT_EQ(GetErrnoString(EACCES), L"Permission denied");
    // The wording for an unknown number is up to the C library, so the test asks only that there
    // is some.
    EXPECT_FALSE(GetErrnoString(123456).empty());
    // Set directly before the call that reads it, since other library calls may change errno.
    errno = EISDIR;
    EXPECT_EQ(NsGlobal::GetLastErrorString(), L"Is a directory");
}

TEST(ErrorTexts, WinHttpCodesGiveTheHttpLayersTexts)
{
    const std::wstring prefix = L"GetSysErrorStringByModule internal error: ";
    struct Case {
        std::uint32_t code;
        std::wstring text;
    };
    // Known libcurl codes give libcurl's text with a Windows line end. The others fall back to the
    // internal error text with the number, printed as unsigned. CURL_LAST is one past the last
    // valid code and so the first that must fall back. The prefix ends with a space and the rest
    // starts with one, hence two spaces before the number.
    const Case cases[] = {
        {CURLE_COULDNT_CONNECT, L"Couldn't connect to server\r\n"},
        {CURLE_OPERATION_TIMEDOUT, L"Timeout was reached\r\n"},
        {CURLE_COULDNT_RESOLVE_HOST, L"Couldn't resolve host name\r\n"},
        {static_cast<std::uint32_t>(CURL_LAST), prefix + L" '" + std::to_wstring(CURL_LAST) + L"' error code"},
        {CURLE_OK, L"No error\r\n"},
        {20, prefix + L" '20' error code"},  // a retired code
        {12002, prefix + L" '12002' error code"},
        {0xFFFFFFFFu, prefix + L" '4294967295' error code"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetWinHttpErrorString(c.code), c.text) << c.code;
}

TEST(ErrorTexts, AModuleThatIsNotLoadedIsNamed)
{
    const std::wstring prefix = L"GetSysErrorStringByModule internal error: ";
    EXPECT_EQ(GetSysErrorStringByModule(2, L"kernel32.dll"), prefix + L"cannot load module 'kernel32.dll'");
    EXPECT_EQ(GetSysErrorStringByModule(2, L""), prefix + L"cannot load module ''");
    // "winhttp.dll" is the module name that is recognised here, and it leads to the same text as
    // the direct call.
    EXPECT_EQ(GetSysErrorStringByModule(CURLE_COULDNT_CONNECT, L"winhttp.dll"), GetWinHttpErrorString(CURLE_COULDNT_CONNECT));
}
