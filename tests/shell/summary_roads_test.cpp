// The roads without a window: every road ends in one summary window with its panes filled once; what cannot
// be summarized is refused with a word; failures leave what is shown as it was; what arrives during a road
// waits.
#include "tests/shell/summary_fixture.h"

using ::testing::HasSubstr;

namespace {

using namespace SummaryTest;

// ---- roads ----

struct Road {
    // Shown by SCOPED_TRACE when a check fails, as the rows share one loop.
    const char* name;
    // The source type that the finished summary must report through GetTypeSource().
    int kind;
    bool address;         // the road sends the address, else the document's bytes
    bool reportsAddress;  // the address message logs its failed check on every call, as it always has
    // Only starts the road; the test pumps the host afterwards. Each row is handed the file's
    // path, and those that summarize something else ignore it.
    std::function<void(CSummaryRoads&, FakeSummaryHost&, const std::wstring& file)> start;
};

// The rows run one after another on the same controller, and the windows of earlier rows stay
// open, so a row may rely only on what it sets itself.
const Road kRoads[] = {
    {"the ribbon's file command", SOURCE_FILE, false, false,
     [](CSummaryRoads& c, FakeSummaryHost& h, const std::wstring& file) {
         // The command asks the host for the file while it runs, so the answer has to be in place
         // before the call.
         h.fileAnswer = file;
         c.OnSummarizeFile();
     }},
    {"the ribbon's address command", SOURCE_URL, true, false,
     [](CSummaryRoads& c, FakeSummaryHost& h, const std::wstring&) {
         h.urlAnswer = NsGlobal::ToCString(kAddress);
         c.OnSummarizeURLCommand();
     }},
    {"the ribbon's clipboard command", SOURCE_CLIPBOARD, false, false,
     [](CSummaryRoads& c, FakeSummaryHost& h, const std::wstring&) {
         h.clipboard = NsGlobal::ToCString(kDocument);
         c.OnSummarizeClipboard();
     }},
    {"a file on the command line", SOURCE_FILE, false, false,
     [](CSummaryRoads& c, FakeSummaryHost&, const std::wstring& file) {
         c.OnSource(SummarySource::File(file));
     }},
    {"an address on the command line", SOURCE_URL, true, true,
     [](CSummaryRoads& c, FakeSummaryHost&, const std::wstring&) {
         c.OnSource(SummarySource::Address(NsGlobal::ToCString(kAddress)));
     }},
    {"a second start with a file", SOURCE_FILE, false, false,
     [](CSummaryRoads& c, FakeSummaryHost&, const std::wstring& file) {
         c.OnSource(SummarySource::SecondStart(SOURCE_FILE, file));
     }},
    {"a second start with an address", SOURCE_URL, true, true,
     [](CSummaryRoads& c, FakeSummaryHost&, const std::wstring&) {
         c.OnSource(SummarySource::SecondStart(SOURCE_URL, NsGlobal::ToCString(kAddress)));
     }},
    {"a file dropped on the window, a pane or a page", SOURCE_FILE, false, false,
     [](CSummaryRoads& c, FakeSummaryHost&, const std::wstring& file) {
         c.OnSource(SummarySource::DroppedFiles({file}));
     }},
    {"a link dropped on the window, a pane or a page", SOURCE_URL, true, false,
     [](CSummaryRoads& c, FakeSummaryHost&, const std::wstring&) {
         // The dropped text holds the address and, on a second line, a title; the request must
         // carry the address alone, since the test compares its url with kAddress exactly.
         c.OnSource(SummarySource::Dropped(std::string(kAddress) + "\nA page", true));
     }},
    {"the recent-file list", SOURCE_FILE, false, false,
     [](CSummaryRoads& c, FakeSummaryHost&, const std::wstring& file) { c.OpenRecentFile(file); }},
};

// Runs each row of kRoads and checks the same outcome: one more window, one request, one filling
// of the panes. A new road is covered by adding a row.
TEST_F(SummaryController, EveryRoadOpensOneSummaryWindowWithItsPanesFilledOnce)
{
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        // Counts are taken anew for each row because windows and fillings add up: the third row
        // starts with two windows and must end with three.
        const std::size_t windows = Windows();
        const int fills = m_host.paneFills;
        const std::size_t logged = m_log.Messages().size();
        // Forgets the previous row's request, so that the count of one and the request at index 0
        // below belong to this road.
        m_service.ClearRequests();
        road.start(m_controller->GetRoads(), m_host, m_file);
        m_host.Pump();

        ASSERT_EQ(Windows(), windows + 1) << m_log.Text();
        CDocSummary* doc = Active();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(doc->GetSummary(), nullptr);
        EXPECT_EQ(doc->GetSummary()->GetTypeSource(), road.kind);
        // Ribbon and panes are compared by pointer: both must show the very summary that the new
        // window's document holds, not an equal one.
        EXPECT_EQ(m_ui.GetAttachedSummary(), doc->GetSummary());
        EXPECT_EQ(m_host.panes, doc->GetSummary());
        EXPECT_EQ(m_host.paneFills, fills + 1) << "the panes are filled once per window";
        EXPECT_EQ(m_host.status, SummaryStatus::NotSaved);
        EXPECT_FALSE(m_host.progressShown);
        // Exactly one request: a road that asked twice would still end in a single window and pass
        // the checks above.
        ASSERT_EQ(m_service.GetRequestCount(), 1u);
        const StandIn::RecordedRequest request = m_service.GetRequests()[0];
        if (road.address) {
            EXPECT_EQ(request.Query("url"), kAddress);
        } else {
            EXPECT_EQ(request.body, kDocument);
        }
        if (road.kind == SOURCE_FILE) {
            // A file's road also records its path in the summary and puts it at the front of the
            // recent files.
            EXPECT_EQ(doc->GetSummary()->GetSourcePath(), m_file);
            ASSERT_FALSE(m_host.recent.empty());
            EXPECT_EQ(m_host.recent.front(), m_file);
        }
        // Roads that send an address by message are exempt, since their failed check is expected;
        // for the others, only what was logged since this row began counts.
        if (!road.reportsAddress) {
            EXPECT_FALSE(FailedChecks(logged)) << m_log.Text();
        }
        EXPECT_TRUE(m_notices.questions.empty());
    }
}

// Tries four unusable paths on two roads, eight refusals in all, and then a recent file that no
// longer exists.
TEST_F(SummaryController, WhatIsNoReadableFileIsRefusedWithTheAlertAndSendsNothing)
{
    const std::string folder = m_folder.File("a folder");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    // Opening a pipe that has no writer would block, and /dev/zero never ends: the path must be
    // refused before anything is read, or this test would hang.
    const std::string fifo = m_folder.File("a pipe");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string paths[] = {m_folder.File("moved away.txt"), folder, fifo, "/dev/zero"};
    const std::function<void(const std::wstring&)> roads[] = {
        [&](const std::wstring& path) { m_controller->GetRoads().OnSource(SummarySource::File(path)); },
        [&](const std::wstring& path) {
            m_controller->GetRoads().OnSource(SummarySource::SecondStart(SOURCE_FILE, path));
        },
    };
    for (const std::string& path : paths) {
        for (const auto& road : roads) {
            SCOPED_TRACE(path);
            // Cleared for each of the eight runs, so that exactly one alert has to come from this
            // road.
            m_notices.alerts.clear();
            road(NsGlobal::ToCString(path));
            m_host.Pump();
            ASSERT_EQ(m_notices.alerts.size(), 1u);
            EXPECT_EQ(m_notices.alerts[0], L"File path is incorrect.\n" + NsGlobal::ToCString(path));
        }
    }
    // Checked once after the loops: not one of the eight runs may have reached the service, opened
    // a window or entered the recent files.
    EXPECT_EQ(m_service.GetRequestCount(), 0u);
    EXPECT_EQ(Windows(), 0u);
    EXPECT_TRUE(m_host.recent.empty());

    // A recent file that has since gone leaves the list with the same alert.
    m_host.recent = {L"/gone/report.txt"};
    // The alerts are not cleared before this call, which is why the last one is examined below.
    EXPECT_FALSE(m_controller->GetRoads().OpenRecentFile(L"/gone/report.txt"));
    EXPECT_TRUE(m_host.recent.empty());
    EXPECT_EQ(m_notices.alerts.back(), L"File path is incorrect.\n/gone/report.txt");
}

// With one summary shown, each of four roads fails at the service, and then a good reply finds no
// window. Each time the user is told once and the window, ribbon and panes stay as they were.
TEST_F(SummaryController, AFailureLeavesTheShownSummaryAsItWasAndIsLoggedUnderItsHandler)
{
    CDocSummary* shown = OpenSummary();
    ASSERT_NE(shown, nullptr);
    const int fills = m_host.paneFills;
    // Stays in force for all the cases below, until AnswerNormally().
    m_service.AnswerWithStatus(500, "Internal Server Error");
    const std::wstring uploadText = L"Cannot summarize bin data: uploadcontent: try later or contact support service";
    const std::wstring addressText = L"Cannot summarize url: try later or contact support service";
    struct Case {
        const char* name;
        std::function<void()> start;
        std::wstring message;
        // The start of the expected log line. It stops at ";line '", so the line number that
        // follows is not compared and may change.
        std::string line;
    };
    const Case cases[] = {
        {"the ribbon's file command",
         [&] {
             m_host.fileAnswer = m_file;
             m_controller->GetRoads().OnSummarizeFile();
         },
         uploadText, "|ERROR| Cannot summarize file: " + NsGlobal::ToStdString(uploadText) + ";line '"},
        {"a file on the command line",
         [&] { m_controller->GetRoads().OnSource(SummarySource::File(m_file)); }, uploadText,
         "|ERROR| Cannot summarize file: " + NsGlobal::ToStdString(uploadText) + ";line '"},
        {"the ribbon's clipboard command",
         [&] {
             // Any text will do here, as the service answers with an error whatever it is sent.
             m_host.clipboard = L"Some text.";
             m_controller->GetRoads().OnSummarizeClipboard();
         },
         uploadText, "|ERROR| Cannot summarize clipboard: " + NsGlobal::ToStdString(uploadText) + " in new window;line '"},
        {"an address on the command line",
         [&] { m_controller->GetRoads().OnSource(SummarySource::Address(NsGlobal::ToCString(kAddress))); },
         addressText, "|ERROR| Cannot summarize url: " + NsGlobal::ToStdString(addressText) + " in new window;line '"},
    };
    // Matched to cases by index, so both lists need the same order and length. The closing quote
    // belongs to the name: without it "CMainFrame::OnSummarizeFile" would also match the handler
    // OnSummarizeFileRequest.
    const char* funcs[] = {"CMainFrame::OnSummarizeFile'", "CMainFrame::OnSummarizeFileRequest'",
                           "CMainFrame::OnSummarizeClipboard'", "CMainFrame::SummarizeInNewWindow'"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        m_notices.questions.clear();
        cases[i].start();
        m_host.Pump();
        ASSERT_EQ(m_notices.questions.size(), 1u);
        EXPECT_EQ(m_notices.questions[0], cases[i].message);
        const std::string log = m_log.Messages();
        // Searches from the end because the first two cases log the same text: a forward search in
        // the second case would stop at the first case's line. The handler's name is then looked
        // for from there on.
        const std::size_t line = log.rfind(cases[i].line);
        ASSERT_NE(line, std::string::npos) << log;
        EXPECT_NE(log.find(funcs[i], line), std::string::npos) << log;
        EXPECT_EQ(Windows(), 1u);
        // Compared with the pointer taken before the failures, so a window closed and replaced by
        // an equal one would not pass.
        EXPECT_EQ(Active(), shown);
        EXPECT_EQ(m_ui.GetAttachedSummary(), shown->GetSummary());
        EXPECT_EQ(m_host.paneFills, fills);
    }

    // No window can be made: the reply's summary goes, the ribbon and the panes keep what they showed.
    m_service.AnswerNormally();
    // The service answers properly again, so this road gets its summary and fails only at the
    // window.
    m_host.refuseWindows = true;
    m_notices.questions.clear();
    m_controller->GetRoads().OnSource(SummarySource::File(m_file));
    m_host.Pump();
    ASSERT_EQ(m_notices.questions.size(), 1u);
    EXPECT_EQ(m_notices.questions[0], L"Cannot open a window for the summary.");
    EXPECT_EQ(Windows(), 1u);
    EXPECT_EQ(m_ui.GetAttachedSummary(), shown->GetSummary());
    EXPECT_EQ(m_host.panes, shown->GetSummary());
}

// Covers three reasons to wait: the start-up is not over, another road is running, or a nested
// loop is. What is held runs later, in the order it came, or is dropped with a line in the log.
TEST_F(SummaryController, WhatArrivesBeforeTheStartUpOrDuringARoadFollowsInOrder)
{
    std::vector<std::string> order;
    // Watches only the fixture's controller and notes only beginnings, so order lists the roads as
    // they start; the early controller below adds nothing to it.
    m_controller->GetRoads().SetRoadObserver([&](Moment moment, int, const std::wstring& source) {
        if (moment == Moment::Begins)
            order.push_back("start " + NsGlobal::ToStdString(source));
        return true;
    });
    // A fresh controller: nothing is handled before the start-up has asked for the key.
    CSummaryController early(SummaryHosts::Of(m_host), m_ui, &m_config, HistoryPath());
    // The host serves one controller at a time; it is pointed at this one so that the pump below
    // would reach a held request if it were let through.
    m_host.controller = &early;
    early.GetRoads().OnSource(SummarySource::Address(NsGlobal::ToCString(kAddress)));
    m_host.Pump();
    EXPECT_EQ(m_service.GetRequestCount(), 0u);
    // The reason given here opens the log line, followed by the source that was dropped.
    early.GetRoads().DropHeldRequests("No API key was given");
    EXPECT_THAT(m_log.Messages(), HasSubstr("No API key was given: the held request for '" + std::string(kAddress) +
                                            "' is dropped."));
    // Must be put back before the next pump, which has to serve the fixture's controller again.
    m_host.controller = m_controller.get();

    // A second start's address arrives while the file's request runs: it follows once the road is over.
    const std::wstring second = NsGlobal::ToCString(std::string(kAddress) + "/second");
    m_service.SetPage(NsGlobal::ToStdString(second), kDocument);
    // Runs while the service is being asked, so the second source arrives in the middle of the
    // first road.
    m_host.duringExchange = [&] { m_controller->GetRoads().OnSource(SummarySource::SecondStart(SOURCE_URL, second)); };
    m_controller->GetRoads().OnSource(SummarySource::File(m_file));
    // Checked before pumping: the second source has arrived by now but has not begun, and only the
    // pump starts it.
    EXPECT_EQ(order, std::vector<std::string>{"start " + NsGlobal::ToStdString(m_file)});
    m_host.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"start " + NsGlobal::ToStdString(m_file), "start " + NsGlobal::ToStdString(second)}));
    EXPECT_EQ(Windows(), 2u);

    // A source that arrives inside a nested loop (a page's call waiting for its answer) waits for the
    // outermost loop: its road would otherwise run inside that call.
    m_host.nested = true;
    m_controller->GetRoads().OnSource(SummarySource::File(m_file));
    // Still two: the call returned without starting the road, though no other road was running.
    EXPECT_EQ(order.size(), 2u);
    m_host.nested = false;
    // With the nested loop over, the pump starts the held road, giving the third start and the
    // third window.
    m_host.Pump();
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(Windows(), 3u);
}

}  // namespace
