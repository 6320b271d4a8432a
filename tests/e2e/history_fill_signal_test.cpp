// The real program with a long history (10,000 entries within the history pane's first fill), ended by
// SIGTERM at moments spread over the history's load and the pane's fill: each run ends with status 0 and
// leaves the history file exactly as it was. And with 50,000 entries, ended while the file is read.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "documents/history_file.h"
#include "documents/ole_date.h"
#include "tests/e2e/e2e_support.h"

namespace {

using E2e::ReadText;
using E2e::WaitFor;

constexpr int kEntries = 10000;

class LongHistorySignal : public E2e::RunFolderTest {
protected:
    // The history file: entries stored over the last three weeks, many titles shared, each with a summary
    // text of that many characters; its bytes.
    std::string WriteLongHistory(int count = kEntries, std::size_t textSize = 0)
    {
        const DATE now = NsGlobal::OleDateNow();
        std::vector<CHistoryFile*> entries;
        for (int i = 0; i < count; ++i) {
            const std::wstring title = L"Report " + std::to_wstring((i * 7919) % 7000);
            entries.push_back(new CHistoryFile(i, title + L".txt", title, L"Source: 3 sentences", nullptr,
                                               now - (i % 21) - 0.01));
            if (textSize > 0)
                entries.back()->SetContent(std::wstring(textSize, L's'), L"oil, prices.", L"Vienna.");
        }
        std::string err;
        const int written = CHistoryStore(m_dir + "/quillet_history.bin").Save(entries, err);
        for (CHistoryFile* entry : entries)
            delete entry;
        EXPECT_EQ(written, 0) << err;
        return ReadText(m_dir + "/quillet_history.bin");
    }
};

TEST_F(LongHistorySignal, ASigtermDuringTheLoadAndTheFillOfALongHistoryEndsWell)
{
    ASSERT_TRUE(StartService());
    const std::string history = WriteLongHistory();
    ASSERT_FALSE(history.empty());
    // The signal follows the log's report of the loaded history (the pane's fill comes right after it) by
    // delays spread over the fill; the moment is the run's input, not a wait for a condition.
    const int delaysMs[] = {0, 5, 20, 60, 150, 400};
    int ended = 0;
    for (int delayMs : delaysMs) {
        SCOPED_TRACE("SIGTERM " + std::to_string(delayMs) + " ms after the history was loaded");
        std::remove(m_logPath.c_str());
        const pid_t pid = Start({});
        ASSERT_TRUE(WaitFor([&] { return Log().find("Loaded '" + std::to_string(kEntries) + "' history items.") !=
                                         std::string::npos; },
                            std::chrono::seconds(60)))
            << Log();
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ended += TerminateKeepingHistory(pid, history) ? 1 : 0;
        const std::string log = Log();
        EXPECT_EQ(log.find("|ERROR|"), std::string::npos) << log;
        EXPECT_NE(log.find(" exited."), std::string::npos) << log;
    }
    EXPECT_EQ(ended, static_cast<int>(std::size(delaysMs)));
}

}  // namespace

namespace {

// The real program with a history of 50,000 entries (60 MB), ended by SIGTERM while it reads the history
// file: the program is held still the moment the read begins, given the signal and let go. It ends with
// status 0 and the history file as it was, without waiting for the read: none of the read's entries is taken.
TEST_F(LongHistorySignal, ASigtermWhileTheHistoryIsReadEndsWithoutWaitingForIt)
{
    ASSERT_TRUE(StartService());
    const std::string history = WriteLongHistory(50000, 1100);
    ASSERT_GT(history.size(), 50000u * 1100);
    const pid_t pid = Start({});
    // The log is looked at often: the read lasts a few tens of milliseconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Log().find("Loading history from") == std::string::npos && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    ASSERT_NE(Log().find("Loading history from"), std::string::npos) << Log();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    EXPECT_EQ(WaitExit(pid), 0) << Log();
    EXPECT_TRUE(ReadText(m_dir + "/quillet_history.bin") == history) << "the history file changed";
    const std::string log = Log();
    EXPECT_NE(log.find("Closing on a termination signal."), std::string::npos) << log;
    EXPECT_NE(log.find("History loading stopped."), std::string::npos) << log;
    EXPECT_EQ(log.find("history items."), std::string::npos) << log;
    EXPECT_EQ(log.find("|ERROR|"), std::string::npos) << log;
    EXPECT_NE(log.find(" exited."), std::string::npos) << log;
}

}  // namespace
