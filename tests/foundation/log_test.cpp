#include "foundation/log.h"

#include "tests/foundation/captured_log.h"
#include "tests/foundation/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

std::int64_t Utc(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&t));
}

class LogFileTest : public ::testing::Test {
protected:
    void TearDown() override { SetLogFile(nullptr); }

    std::string Path() const { return m_folder.File("quillet.log"); }

    TestFiles::TempFolder m_folder;
};

}  // namespace

TEST(LogTimeStamp, HasNoPaddingAndIsInUtc)
{
    struct Case {
        std::int64_t time;
        const char* text;
    };
    const Case cases[] = {
        {Utc(2013, 1, 7, 9, 5, 3), "7.1.2013/9:5:3"},
        {Utc(2014, 3, 1, 0, 0, 10), "1.3.2014/0:0:10"},
        {Utc(1999, 12, 31, 23, 59, 59), "31.12.1999/23:59:59"},
        {0, "1.1.1970/0:0:0"},
    };
    // The process's own time zone must not matter.
    setenv("TZ", "Pacific/Kiritimati", 1);
    tzset();
    for (const Case& c : cases)
        EXPECT_EQ(CLog::FormatTimeStamp(c.time), c.text);
    unsetenv("TZ");
    tzset();
}

TEST(LogTimeStamp, TheCurrentStampIsTheClockNow)
{
    const std::int64_t before = time(nullptr);
    const std::string stamp = CLog::GetTimeStamp();
    const std::int64_t after = time(nullptr);
    EXPECT_TRUE(stamp == CLog::FormatTimeStamp(before) || stamp == CLog::FormatTimeStamp(after)) << stamp;
}

TEST_F(LogFileTest, LinesFromTwoThreadsNeverMix)
{
    // A request's worker thread logs while the user-interface thread does.
    CLogFile file;
    int err = 0;
    ASSERT_EQ(file.Open(Path(), err), 0);
    SetLogFile(&file);
    constexpr int kLines = 3000;
    auto writer = [](const std::string& name) {
        for (int i = 0; i < kLines; ++i)
            GetLog()->Info(name + " line " + std::to_string(i));
    };
    std::thread worker(writer, "worker");
    writer("window");
    worker.join();
    SetLogFile(nullptr);

    const std::regex line("\\d+\\.\\d+\\.\\d+/\\d+:\\d+:\\d+\\|INFO\\| (worker|window) line (\\d+)");
    std::istringstream in(TestFiles::ReadFile(Path()));
    int next[2] = {0, 0};
    int count = 0;
    for (std::string l; std::getline(in, l); ++count) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(l, m, line)) << "line " << count << ": " << l;
        int& expected = next[m[1] == "worker" ? 0 : 1];
        EXPECT_EQ(std::stoi(m[2]), expected) << l;  // each thread's lines stay whole and in order
        expected = std::stoi(m[2]) + 1;
    }
    EXPECT_EQ(count, 2 * kLines);
}

TEST_F(LogFileTest, EachLevelWritesStampMarkerTextAndOneLineFeed)
{
    CLogFile file;
    int err = 0;
    ASSERT_EQ(file.Open(Path(), err), 0);
    SetLogFile(&file);
    const std::int64_t before = time(nullptr);
    GetLog()->Info("started");
    GetLog()->Error("failed: x");
    GetLog()->Warn("");
    GetLog()->Info("two\nlines");
    const std::int64_t after = time(nullptr);

    const std::string text = TestFiles::ReadFile(Path());
    const std::regex line("(\\d+\\.\\d+\\.\\d+/\\d+:\\d+:\\d+)(\\|[A-Z]+\\| .*)");
    std::istringstream in(text);
    std::string got;
    std::string messages;
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line)) {
            EXPECT_TRUE(m[1] == CLog::FormatTimeStamp(before) || m[1] == CLog::FormatTimeStamp(after)) << l;
            messages += m[2].str() + "\n";
        } else {
            messages += l + "\n";  // the continuation of a text with its own line feed
        }
    }
    EXPECT_EQ(messages, "|INFO| started\n|ERROR| failed: x\n|WARN| \n|INFO| two\nlines\n");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(LogFileTest, ACreatedLogIsEmptyAndPrivate)
{
    CLogFile file;
    int err = 0;
    ASSERT_EQ(file.Open(Path(), err), 0);
    EXPECT_EQ(file.GetPath(), Path());
    struct stat st {};
    ASSERT_EQ(stat(Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, AnOldLogOverTheCapIsEmptiedAtOpen)
{
    struct Case {
        std::size_t size;
        bool kept;
    };
    const Case cases[] = {{0, true}, {1023, true}, {1024, true}, {1025, false}, {4096, false}};
    for (const Case& c : cases) {
        const std::string old(c.size, 'o');
        TestFiles::WriteFile(Path(), old);
        CLogFile file;
        int err = 0;
        ASSERT_EQ(file.Open(Path(), err), 0);
        file.GetLog()->Info("new");
        const std::string text = TestFiles::ReadFile(Path());
        const std::string expectedStart = c.kept ? old : std::string();
        EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart) << c.size;
        EXPECT_EQ(text.size(), expectedStart.size() + CLog::GetTimeStamp().size() + std::string("|INFO| new\n").size())
            << c.size;
    }
}

TEST_F(LogFileTest, NothingIsWrittenBeforeTheLogIsRegistered)
{
    GetLog()->Info("before anything");  // the silent logger: no file, no output, no crash
    CLogFile file;
    int err = 0;
    ASSERT_EQ(file.Open(Path(), err), 0);
    GetLog()->Info("opened but not registered");
    EXPECT_NE(GetLog(), file.GetLog());
    EXPECT_EQ(TestFiles::ReadFile(Path()), "");
    SetLogFile(&file);
    EXPECT_EQ(GetLog(), file.GetLog());
    GetLog()->Info("now");
    EXPECT_NE(TestFiles::ReadFile(Path()).find("|INFO| now\n"), std::string::npos);
}

TEST_F(LogFileTest, ALateCallAfterTheFileIsGoneIsDropped)
{
    CLog* registered = nullptr;
    {
        CLogFile file;
        int err = 0;
        ASSERT_EQ(file.Open(Path(), err), 0);
        SetLogFile(&file);
        registered = GetLog();
    }
    EXPECT_NE(GetLog(), registered);
    GetLog()->Error("late");
    EXPECT_EQ(TestFiles::ReadFile(Path()), "");
}

TEST_F(LogFileTest, ALogHeldByAnotherWriterCannotBeOpened)
{
    CLogFile first;
    int err = 0;
    ASSERT_EQ(first.Open(Path(), err), 0);
    CLogFile second;
    err = 0;
    EXPECT_EQ(second.Open(Path(), err), -1);
    EXPECT_EQ(err, EACCES);
    EXPECT_EQ(second.GetPath(), "");
    second.GetLog()->Info("lost");
    EXPECT_EQ(TestFiles::ReadFile(Path()), "");

    // Once the first lets go, the file can be opened again.
    EXPECT_EQ(first.Close(), 0);
    EXPECT_EQ(second.Open(Path(), err), 0);
}

TEST_F(LogFileTest, AFailedOpenLeavesTheLogClosed)
{
    CLogFile file;
    int err = 0;
    ASSERT_EQ(file.Open(Path(), err), 0);
    EXPECT_EQ(file.Open(m_folder.File("missing/quillet.log"), err), -1);
    EXPECT_EQ(err, ENOENT);
    file.GetLog()->Info("nowhere");
    EXPECT_EQ(TestFiles::ReadFile(Path()), "");
    // The old file is no longer held.
    CLogFile other;
    EXPECT_EQ(other.Open(Path(), err), 0);
}

TEST_F(LogFileTest, CloseEmptiesThePathAndDropsLaterLines)
{
    CLogFile file;
    int err = 0;
    ASSERT_EQ(file.Open(Path(), err), 0);
    SetLogFile(&file);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.GetPath(), "");
    GetLog()->Info("after close");
    EXPECT_EQ(TestFiles::ReadFile(Path()), "");
    EXPECT_EQ(file.Close(), 0);
}

TEST(LogTracing, WritesToTheStreamItIsGiven)
{
    std::ostringstream out;
    CTracing tracing(&out);
    CLog log;
    log.Info("dropped without a sink");
    log.SetSink(&tracing);
    log.Warn("w");
    tracing.Write("raw");
    tracing.NewLine();
    log.SetSink(nullptr);
    log.Error("dropped again");
    const std::string text = out.str();
    const std::string stamp = text.substr(0, text.find('|'));
    EXPECT_EQ(text, stamp + "|WARN| w\nraw\n");
    tracing.SetFile(nullptr);
    tracing.Write("nowhere");
    EXPECT_EQ(out.str(), text);
}
