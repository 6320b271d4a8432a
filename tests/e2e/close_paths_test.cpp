// The real program ended by real signals at every moment of its start and of a summary window's making and
// filling: each run ends with status 0 and leaves the history and the configuration exactly as they were.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "documents/history_file.h"
#include "foundation/strings.h"
#include "tests/e2e/e2e_support.h"

namespace {

using E2e::ReadText;
using E2e::WaitFor;

// Whether the process catches SIGTERM (its handler is installed): bit 15 of the caught-signals mask.
bool CatchesSigterm(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1U) != 0;
    }
    return false;
}

class CloseUnderSignal : public E2e::RunFolderTest {};

TEST_F(CloseUnderSignal, ASigtermAtAnyMomentOfTheStartAndTheFillEndsWellAndKeepsTheFiles)
{
    ASSERT_TRUE(StartService());
    // A kept summary and the configuration as the user left them.
    const std::string history = WriteKeptHistory();
    ASSERT_FALSE(history.empty());
    const std::string config = ReadText(m_configPath);
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Marie Curie studied radium in Paris with Pierre Curie. The radium samples glowed in the shed. ";
    std::ofstream(m_dir + "/report.txt") << text;

    // Delays spread evenly over the start (the log, the window, the history, the instance channel), the request
    // and the making and filling of the summary window; on a slower machine the same spread lands earlier in
    // the road, which is covered as well.
    constexpr int kRuns = 24;
    constexpr int kSpreadMs = 2400;
    int ended = 0;
    for (int run = 0; run < kRuns; ++run) {
        const int delayMs = run * kSpreadMs / (kRuns - 1);
        SCOPED_TRACE("SIGTERM after " + std::to_string(delayMs) + " ms");
        std::remove(m_logPath.c_str());
        const pid_t pid = Start({"report.txt"});
        // From the moment the program catches the signal (the first thing it does once loaded), after this
        // run's delay: the moment is the run's input, not a wait for a condition.
        ASSERT_TRUE(WaitFor([&] { return CatchesSigterm(pid); }, std::chrono::seconds(20)));
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ended += TerminateKeepingHistory(pid, history) ? 1 : 0;
        EXPECT_EQ(ReadText(m_configPath), config);
        const std::string log = Log();
        if (!log.empty()) {
            EXPECT_EQ(log.find("|ERROR| Error in '"), std::string::npos) << log;
            EXPECT_NE(log.find(" exited."), std::string::npos) << log;
        }
    }
    EXPECT_EQ(ended, kRuns);
}

// The program ends by the signal with summary windows open (the process ends without taking them apart): it
// ends with 0, its log says so, its history is as it was, its profile holds the files it summarized, and the next start is
// the one program again, whose channel takes a further start's file.
TEST_F(CloseUnderSignal, AnEndWithSummaryWindowsOpenKeepsTheFilesAndFreesTheChannel)
{
    ASSERT_TRUE(StartService());
    const std::string history = WriteKeptHistory();
    for (const char* name : {"one.txt", "two.txt", "three.txt"})
        std::ofstream(m_dir + "/" + name) << "A short report about " << name << ". It has three sentences. The end.";

    const pid_t pid = Start({"one.txt"});
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/one.txt'.")) << Log();
    EXPECT_EQ(WaitExit(Start({"two.txt"})), 0);
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/two.txt'.")) << Log();
    EXPECT_TRUE(TerminateKeepingHistory(pid, history));
    EXPECT_NE(Log().find(" exited."), std::string::npos) << Log();
    const std::string profile = ReadText(m_dir + "/config/Brambleton/Quillet.conf");
    EXPECT_NE(profile.find(m_dir + "/one.txt"), std::string::npos) << profile;
    EXPECT_NE(profile.find(m_dir + "/two.txt"), std::string::npos) << profile;

    // The next start is the program, not a second start, and a further start hands it its file.
    std::remove(m_logPath.c_str());
    const pid_t next = Start({});
    ASSERT_TRUE(WaitForLog(" loaded successfully.")) << Log();
    EXPECT_EQ(WaitExit(Start({"three.txt"})), 0);
    ASSERT_TRUE(WaitForLog("|INFO| Summary window opened for '" + m_dir + "/three.txt'.")) << Log();
    EXPECT_EQ(Log().find("|ERROR|"), std::string::npos) << Log();
    EXPECT_TRUE(TerminateKeepingHistory(next, history));
}

}  // namespace
