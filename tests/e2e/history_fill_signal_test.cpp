// The real program with a long history (10,000 entries within the history pane's first fill), ended by
// SIGTERM at moments spread over the history's load and the pane's fill: each run ends with status 0 and
// leaves the history file exactly as it was.
#include <gtest/gtest.h>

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
    // The history file: entries stored over the last three weeks, many titles shared; its bytes.
    std::string WriteLongHistory()
    {
        const DATE now = NsGlobal::OleDateNow();
        std::vector<CHistoryFile*> entries;
        for (int i = 0; i < kEntries; ++i) {
            const std::wstring title = L"Report " + std::to_wstring((i * 7919) % 7000);
            entries.push_back(new CHistoryFile(i, title + L".txt", title, L"Source: 3 sentences", nullptr,
                                               now - (i % 21) - 0.01));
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
