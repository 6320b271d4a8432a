// The summary controller without a window, on the real documents and the real history file, against the
// stand-in service: every road ends in one summary window with its panes filled once; what cannot be
// summarized is refused with a word; failures leave what is shown as it was; what arrives during a road
// waits; closing one window, the exit questions, the main window's close during a request and a termination
// signal each end as the user's answer (or the signal) says; activation and the last close keep the ribbon and
// the panes in step; deleting and renaming history entries reach their windows once the file holds them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "documents/history_list.h"
#include "foundation/strings.h"
#include "model/summary.h"
#include "model/topics.h"
#include "res/window_messages.h"
#include "shell/logic/save_all.h"
#include "shell/logic/summary_controller.h"
#include "tests/documents/doc_test_support.h"
#include "tests/foundation/captured_log.h"
#include "tests/foundation/temp_folder.h"
#include "tests/shell/fake_summary_host.h"
#include "tests/shell/main_frame_ui_fakes.h"
#include "tests/support/stand_in_service.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using ControllerTest::FakeSummaryHost;
using Moment = CSummaryController::RoadMoment;

const char kDocument[] =
    "Marie Curie studied radium with Pierre Curie in a shed. The radium samples glowed in the dark shed. "
    "Researchers at CERN measured radium decay much later. The radium work of Marie Curie won two prizes.";
const char kAddress[] = "http://example.com/curie";


class SummaryController : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string err;
        ASSERT_EQ(0, m_service.Start(0, err)) << err;
        m_service.SetPage(kAddress, kDocument);
        ASSERT_EQ(0, m_config.Load(m_folder.File("quillet.cfg"), err)) << err;
        m_config.SetString("ServerAddress", m_service.GetServerAddress());
        m_config.SetString("sessionkey", "key of the test");
        m_host.config = &m_config;
        m_controller = std::make_unique<CSummaryController>(m_host, m_ui, &m_config, HistoryPath());
        m_host.controller = m_controller.get();
        m_controller->LoadHistory();
        m_controller->SetInputReady();
        m_file = MakeFile("curie report.txt", kDocument);
        g_bAppClosing = false;
        TopicFlags::ClearAll();
    }
    void TearDown() override
    {
        m_controller.reset();
        m_service.Stop();
        g_bAppClosing = false;
    }

    std::string HistoryPath() const { return m_folder.File("quillet_history.bin"); }
    std::wstring MakeFile(const std::string& name, const std::string& text) const
    {
        std::ofstream(m_folder.File(name)) << text;
        return NsGlobal::ToCString(m_folder.File(name));
    }
    std::string HistoryBytes() const
    {
        std::ifstream file(HistoryPath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    CDocSummary* Active() const { return m_controller->GetActiveSummaryDocument(); }
    // A summary window of the document, by the command line's road.
    CDocSummary* OpenSummary()
    {
        m_controller->OnSource(SummarySource::File(m_file));
        m_host.Pump();
        return Active();
    }
    std::size_t Windows() const { return m_controller->GetWindowCount(); }
    // Whether a failed check was logged (after the log's first from characters).
    bool FailedChecks(std::size_t from = 0) const
    {
        return m_log.Messages().find("|ERROR| Error in '", from) != std::string::npos;
    }

    TestFiles::TempFolder m_folder;
    TestFiles::CapturedLog m_log;
    DocTest::ScriptedNotices m_notices;
    StandIn::Service m_service;
    OnlSumConfig m_config;
    MainFrameUIFakes::FakeRibbon m_ribbon;
    MainFrameUIFakes::FakeHost m_frameUI;
    MainFrameUI m_ui{&m_frameUI, &m_ribbon};
    FakeSummaryHost m_host;
    std::unique_ptr<CSummaryController> m_controller;
    std::wstring m_file;
};

// ---- roads ----

struct Road {
    const char* name;
    int kind;
    bool address;         // the road sends the address, else the document's bytes
    bool reportsAddress;  // the address message logs its failed check on every call, as it always has
    std::function<void(CSummaryController&, FakeSummaryHost&, const std::wstring& file)> start;
};

const Road kRoads[] = {
    {"the ribbon's file command", SOURCE_FILE, false, false,
     [](CSummaryController& c, FakeSummaryHost& h, const std::wstring& file) {
         h.fileAnswer = file;
         c.OnSummarizeFile();
     }},
    {"the ribbon's address command", SOURCE_URL, true, false,
     [](CSummaryController& c, FakeSummaryHost& h, const std::wstring&) {
         h.urlAnswer = NsGlobal::ToCString(kAddress);
         c.OnSummarizeURLCommand();
     }},
    {"the ribbon's clipboard command", SOURCE_CLIPBOARD, false, false,
     [](CSummaryController& c, FakeSummaryHost& h, const std::wstring&) {
         h.clipboard = NsGlobal::ToCString(kDocument);
         c.OnSummarizeClipboard();
     }},
    {"a file on the command line", SOURCE_FILE, false, false,
     [](CSummaryController& c, FakeSummaryHost&, const std::wstring& file) {
         c.OnSource(SummarySource::File(file));
     }},
    {"an address on the command line", SOURCE_URL, true, true,
     [](CSummaryController& c, FakeSummaryHost&, const std::wstring&) {
         c.OnSource(SummarySource::Address(NsGlobal::ToCString(kAddress)));
     }},
    {"a second start with a file", SOURCE_FILE, false, false,
     [](CSummaryController& c, FakeSummaryHost&, const std::wstring& file) {
         c.OnSource(SummarySource::SecondStart(SOURCE_FILE, file));
     }},
    {"a second start with an address", SOURCE_URL, true, true,
     [](CSummaryController& c, FakeSummaryHost&, const std::wstring&) {
         c.OnSource(SummarySource::SecondStart(SOURCE_URL, NsGlobal::ToCString(kAddress)));
     }},
    {"a file dropped on the window, a pane or a page", SOURCE_FILE, false, false,
     [](CSummaryController& c, FakeSummaryHost&, const std::wstring& file) {
         c.OnSource(SummarySource::DroppedFiles({file}));
     }},
    {"a link dropped on the window, a pane or a page", SOURCE_URL, true, false,
     [](CSummaryController& c, FakeSummaryHost&, const std::wstring&) {
         c.OnSource(SummarySource::Dropped(std::string(kAddress) + "\nA page", true));
     }},
    {"the recent-file list", SOURCE_FILE, false, false,
     [](CSummaryController& c, FakeSummaryHost&, const std::wstring& file) { c.OpenRecentFile(file); }},
};

TEST_F(SummaryController, EveryRoadOpensOneSummaryWindowWithItsPanesFilledOnce)
{
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const std::size_t windows = Windows();
        const int fills = m_host.paneFills;
        const std::size_t logged = m_log.Messages().size();
        m_service.ClearRequests();
        road.start(*m_controller, m_host, m_file);
        m_host.Pump();

        ASSERT_EQ(Windows(), windows + 1) << m_log.Text();
        CDocSummary* doc = Active();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(doc->GetSummary(), nullptr);
        EXPECT_EQ(doc->GetSummary()->GetTypeSource(), road.kind);
        EXPECT_EQ(m_ui.GetAttachedSummary(), doc->GetSummary());
        EXPECT_EQ(m_host.panes, doc->GetSummary());
        EXPECT_EQ(m_host.paneFills, fills + 1) << "the panes are filled once per window";
        EXPECT_EQ(m_host.status, SummaryStatus::NotSaved);
        EXPECT_FALSE(m_host.progressShown);
        ASSERT_EQ(m_service.GetRequestCount(), 1u);
        const StandIn::RecordedRequest request = m_service.GetRequests()[0];
        if (road.address) {
            EXPECT_EQ(request.Query("url"), kAddress);
        } else {
            EXPECT_EQ(request.body, kDocument);
        }
        if (road.kind == SOURCE_FILE) {
            EXPECT_EQ(doc->GetSummary()->GetSourcePath(), m_file);
            ASSERT_FALSE(m_host.recent.empty());
            EXPECT_EQ(m_host.recent.front(), m_file);
        }
        if (!road.reportsAddress) {
            EXPECT_FALSE(FailedChecks(logged)) << m_log.Text();
        }
        EXPECT_TRUE(m_notices.questions.empty());
    }
}

TEST_F(SummaryController, WhatIsNoReadableFileIsRefusedWithTheAlertAndSendsNothing)
{
    const std::string folder = m_folder.File("a folder");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    const std::string fifo = m_folder.File("a pipe");
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    const std::string paths[] = {m_folder.File("moved away.txt"), folder, fifo, "/dev/zero"};
    const std::function<void(const std::wstring&)> roads[] = {
        [&](const std::wstring& path) { m_controller->OnSource(SummarySource::File(path)); },
        [&](const std::wstring& path) {
            m_controller->OnSource(SummarySource::SecondStart(SOURCE_FILE, path));
        },
    };
    for (const std::string& path : paths) {
        for (const auto& road : roads) {
            SCOPED_TRACE(path);
            m_notices.alerts.clear();
            road(NsGlobal::ToCString(path));
            m_host.Pump();
            ASSERT_EQ(m_notices.alerts.size(), 1u);
            EXPECT_EQ(m_notices.alerts[0], L"File path is incorrect.\n" + NsGlobal::ToCString(path));
        }
    }
    EXPECT_EQ(m_service.GetRequestCount(), 0u);
    EXPECT_EQ(Windows(), 0u);
    EXPECT_TRUE(m_host.recent.empty());

    // A recent file that has since gone leaves the list with the same alert.
    m_host.recent = {L"/gone/report.txt"};
    EXPECT_FALSE(m_controller->OpenRecentFile(L"/gone/report.txt"));
    EXPECT_TRUE(m_host.recent.empty());
    EXPECT_EQ(m_notices.alerts.back(), L"File path is incorrect.\n/gone/report.txt");
}

TEST_F(SummaryController, AFailureLeavesTheShownSummaryAsItWasAndIsLoggedUnderItsHandler)
{
    CDocSummary* shown = OpenSummary();
    ASSERT_NE(shown, nullptr);
    const int fills = m_host.paneFills;
    m_service.AnswerWithStatus(500, "Internal Server Error");
    const std::wstring uploadText = L"Cannot summarize bin data: uploadcontent: try later or contact support service";
    const std::wstring addressText = L"Cannot summarize url: try later or contact support service";
    struct Case {
        const char* name;
        std::function<void()> start;
        std::wstring message;
        std::string line;
    };
    const Case cases[] = {
        {"the ribbon's file command",
         [&] {
             m_host.fileAnswer = m_file;
             m_controller->OnSummarizeFile();
         },
         uploadText, "|ERROR| Cannot summarize file: " + NsGlobal::ToStdString(uploadText) + ";line '"},
        {"a file on the command line",
         [&] { m_controller->OnSource(SummarySource::File(m_file)); }, uploadText,
         "|ERROR| Cannot summarize file: " + NsGlobal::ToStdString(uploadText) + ";line '"},
        {"the ribbon's clipboard command",
         [&] {
             m_host.clipboard = L"Some text.";
             m_controller->OnSummarizeClipboard();
         },
         uploadText, "|ERROR| Cannot summarize clipboard: " + NsGlobal::ToStdString(uploadText) + " in new window;line '"},
        {"an address on the command line",
         [&] { m_controller->OnSource(SummarySource::Address(NsGlobal::ToCString(kAddress))); },
         addressText, "|ERROR| Cannot summarize url: " + NsGlobal::ToStdString(addressText) + " in new window;line '"},
    };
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
        const std::size_t line = log.rfind(cases[i].line);
        ASSERT_NE(line, std::string::npos) << log;
        EXPECT_NE(log.find(funcs[i], line), std::string::npos) << log;
        EXPECT_EQ(Windows(), 1u);
        EXPECT_EQ(Active(), shown);
        EXPECT_EQ(m_ui.GetAttachedSummary(), shown->GetSummary());
        EXPECT_EQ(m_host.paneFills, fills);
    }

    // No window can be made: the reply's summary goes, the ribbon and the panes keep what they showed.
    m_service.AnswerNormally();
    m_host.refuseWindows = true;
    m_notices.questions.clear();
    m_controller->OnSource(SummarySource::File(m_file));
    m_host.Pump();
    ASSERT_EQ(m_notices.questions.size(), 1u);
    EXPECT_EQ(m_notices.questions[0], L"Cannot open a window for the summary.");
    EXPECT_EQ(Windows(), 1u);
    EXPECT_EQ(m_ui.GetAttachedSummary(), shown->GetSummary());
    EXPECT_EQ(m_host.panes, shown->GetSummary());
}

TEST_F(SummaryController, WhatArrivesBeforeTheStartUpOrDuringARoadFollowsInOrder)
{
    std::vector<std::string> order;
    m_controller->SetRoadObserver([&](Moment moment, int, const std::wstring& source) {
        if (moment == Moment::Begins)
            order.push_back("start " + NsGlobal::ToStdString(source));
        return true;
    });
    // A fresh controller: nothing is handled before the start-up has asked for the key.
    CSummaryController early(m_host, m_ui, &m_config, HistoryPath());
    m_host.controller = &early;
    early.OnSource(SummarySource::Address(NsGlobal::ToCString(kAddress)));
    m_host.Pump();
    EXPECT_EQ(m_service.GetRequestCount(), 0u);
    early.DropHeldRequests("No API key was given");
    EXPECT_THAT(m_log.Messages(), HasSubstr("No API key was given: the held request for '" + std::string(kAddress) +
                                            "' is dropped."));
    m_host.controller = m_controller.get();

    // A second start's address arrives while the file's request runs: it follows once the road is over.
    const std::wstring second = NsGlobal::ToCString(std::string(kAddress) + "/second");
    m_service.SetPage(NsGlobal::ToStdString(second), kDocument);
    m_host.duringExchange = [&] { m_controller->OnSource(SummarySource::SecondStart(SOURCE_URL, second)); };
    m_controller->OnSource(SummarySource::File(m_file));
    EXPECT_EQ(order, std::vector<std::string>{"start " + NsGlobal::ToStdString(m_file)});
    m_host.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"start " + NsGlobal::ToStdString(m_file), "start " + NsGlobal::ToStdString(second)}));
    EXPECT_EQ(Windows(), 2u);

    // A source that arrives inside a nested loop (a page's call waiting for its answer) waits for the
    // outermost loop: its road would otherwise run inside that call.
    m_host.nested = true;
    m_controller->OnSource(SummarySource::File(m_file));
    EXPECT_EQ(order.size(), 2u);
    m_host.nested = false;
    m_host.Pump();
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(Windows(), 3u);
}

// ---- closing ----

TEST_F(SummaryController, ClosingASummaryWindowAsksAndDoesWhatTheAnswerSays)
{
    struct Case {
        const char* name;
        int answer;
        bool storeFails;
        bool closes;
        bool stored;
    };
    const Case cases[] = {
        {"Cancel keeps it", NsNotice::IDCANCEL, false, false, false},
        {"No closes it unstored", NsNotice::IDNO, false, true, false},
        {"Yes stores and closes it", NsNotice::IDYES, false, true, true},
        {"Yes whose store fails keeps it", NsNotice::IDYES, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDocSummary* doc = OpenSummary();
        ASSERT_NE(doc, nullptr);
        const std::wstring title = doc->GetSummaryTitle();
        const std::size_t kept = m_controller->GetHistoryList().GetCount();
        if (c.storeFails) {
            // The history file becomes a folder: it can no longer be written, whoever runs the test.
            std::ofstream(HistoryPath(), std::ios::app).close();
            ASSERT_EQ(0, std::rename(HistoryPath().c_str(), m_folder.File("moved").c_str()));
            ASSERT_EQ(0, mkdir(HistoryPath().c_str(), 0700));
        }
        m_notices.questions.clear();
        m_notices.answers = {c.answer};
        EXPECT_EQ(m_host.UserCloses(*doc), c.closes);
        ASSERT_FALSE(m_notices.questions.empty());
        EXPECT_EQ(m_notices.questions[0], L"Save " + title + L" to History?");
        m_host.Pump();
        EXPECT_EQ(m_controller->GetHistoryList().GetCount(), kept + (c.stored ? 1 : 0));
        if (c.closes) {
            EXPECT_EQ(Windows(), 0u);
            EXPECT_EQ(m_host.destroyedTitles.back().rfind(title, 0), 0u);
            EXPECT_EQ(m_ui.GetAttachedSummary(), nullptr) << "nothing keeps the summary that went";
            EXPECT_EQ(m_host.panes, nullptr);
            EXPECT_EQ(m_host.status, SummaryStatus::None);
        } else {
            EXPECT_EQ(Windows(), 1u);
            EXPECT_EQ(Active(), doc);
            EXPECT_TRUE(doc->IsModified());
            // Closed for good: asked again, No.
            if (c.storeFails) {
                ASSERT_EQ(0, rmdir(HistoryPath().c_str()));
                ASSERT_EQ(0, std::rename(m_folder.File("moved").c_str(), HistoryPath().c_str()));
            }
            m_notices.answers = {NsNotice::IDNO};
            EXPECT_TRUE(m_host.UserCloses(*doc));
            m_host.Pump();
            EXPECT_EQ(Windows(), 0u);
        }
    }
    EXPECT_FALSE(FailedChecks()) << m_log.Text();
}

struct ExitCase {
    const char* name;
    int windows;                  // modified summary windows open
    int ownAnswer;                // a single summary's own question
    std::vector<int> answers;     // the save-all question's, in turn
    bool ends;
    std::size_t stored;
};

const ExitCase kExitCases[] = {
    {"OneYesStoresAndEnds", 1, NsNotice::IDYES, {}, true, 1},
    {"OneNoEndsUnstored", 1, NsNotice::IDNO, {}, true, 0},
    {"OneCancelStaysOpen", 1, NsNotice::IDCANCEL, {}, false, 0},
    {"TwoNoThenYesEndsWithOneStored", 2, NsNotice::IDYES, {SAVEALL_NO, SAVEALL_YES}, true, 1},
    {"TwoNoToAllEndsUnstored", 2, NsNotice::IDYES, {SAVEALL_NO_TO_ALL}, true, 0},
    {"TwoCancelStaysOpen", 2, NsNotice::IDYES, {SAVEALL_CANCEL}, false, 0},
};

void PrintTo(const ExitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SummaryControllerExit : public SummaryController, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(SummaryControllerExit, TheExitQuestionsEndTheProgramAsTheAnswersSay)
{
    const ExitCase& c = GetParam();
    for (int i = 0; i < c.windows; ++i)
        ASSERT_NE(OpenSummary(), nullptr);
    m_notices.answers = {c.ownAnswer};
    m_host.saveAllAnswers.assign(c.answers.begin(), c.answers.end());

    EXPECT_EQ(m_controller->GetEnding().OnMainWindowClose(true), c.ends);
    m_host.Pump();
    EXPECT_EQ(m_host.mainWindowEnds, c.ends ? 1 : 0);
    EXPECT_EQ(Windows(), c.ends ? 0u : static_cast<std::size_t>(c.windows));
    EXPECT_EQ(m_controller->GetHistoryList().GetCount(), c.stored);
    // Nothing asks twice: the windows closed without a question of their own.
    EXPECT_EQ(m_notices.questions.size(), c.windows == 1 ? 1u : 0u);
    EXPECT_EQ(m_host.saveAllTitles.size(), c.windows == 1 ? 0u : c.answers.size());
    // A cancelled exit lets the alerts show again.
    if (!c.ends) {
        EXPECT_FALSE(g_bAppClosing);
    }
    EXPECT_FALSE(FailedChecks()) << m_log.Text();
}

INSTANTIATE_TEST_SUITE_P(Answers, SummaryControllerExit, ::testing::ValuesIn(kExitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

enum class SignalMoment { WithModifiedWindowsOpen, DuringARequest, WhileAQuestionIsOpen };

std::string SignalMomentName(const ::testing::TestParamInfo<SignalMoment>& info)
{
    switch (info.param) {
    case SignalMoment::WithModifiedWindowsOpen:
        return "WithModifiedWindowsOpen";
    case SignalMoment::DuringARequest:
        return "DuringARequest";
    default:
        return "WhileAQuestionIsOpen";
    }
}

class SummaryControllerSignal : public SummaryController, public ::testing::WithParamInterface<SignalMoment> {};

TEST_P(SummaryControllerSignal, ATerminationEndsWithoutQuestionsWhereverItComes)
{
    ASSERT_NE(OpenSummary(), nullptr);
    ASSERT_NE(OpenSummary(), nullptr);
    const std::string history = HistoryBytes();
    const std::size_t requests = m_service.GetRequestCount();
    switch (GetParam()) {
    case SignalMoment::WithModifiedWindowsOpen:
        m_controller->GetEnding().Terminate();
        break;
    case SignalMoment::DuringARequest:
        m_host.duringExchange = [this] {
            // A second start arrives, then the signal: the one is dropped, the other stops the request.
            m_controller->OnSource(SummarySource::Address(L"http://example.com/held"));
            m_controller->GetEnding().Terminate();
        };
        m_controller->OnSource(SummarySource::File(m_file));
        EXPECT_EQ(m_host.cancels, 1);
        EXPECT_THAT(m_log.Messages(), HasSubstr("The program is ending: the held request for 'http://example.com/held'"));
        break;
    case SignalMoment::WhileAQuestionIsOpen:
        m_host.questionOpen = true;
        m_controller->GetEnding().Terminate();
        EXPECT_EQ(m_host.questionEnds, 1);
        break;
    }
    m_host.Pump();
    EXPECT_EQ(m_host.mainWindowEnds, 1);
    EXPECT_EQ(Windows(), 0u);
    EXPECT_TRUE(m_host.windows.empty());
    EXPECT_TRUE(m_notices.questions.empty());
    EXPECT_TRUE(m_host.saveAllTitles.empty());
    EXPECT_EQ(HistoryBytes(), history) << "what was written stays as it was";
    EXPECT_LE(m_service.GetRequestCount(), requests + 1) << "nothing more starts";
    // Nothing opens afterwards, and the program ends once.
    m_controller->OnSource(SummarySource::File(m_file));
    EXPECT_TRUE(m_controller->GetEnding().OnMainWindowClose(true));
    m_host.Pump();
    EXPECT_EQ(Windows(), 0u);
    EXPECT_EQ(m_host.mainWindowEnds, 1);
    EXPECT_FALSE(FailedChecks()) << m_log.Text();
}

INSTANTIATE_TEST_SUITE_P(Moments, SummaryControllerSignal,
                         ::testing::Values(SignalMoment::WithModifiedWindowsOpen, SignalMoment::DuringARequest,
                                           SignalMoment::WhileAQuestionIsOpen),
                         SignalMomentName);

TEST_F(SummaryController, TheMainWindowsCloseDuringARequestCancelsItAndAsksOnceItHasStopped)
{
    CDocSummary* modified = OpenSummary();
    ASSERT_NE(modified, nullptr);
    bool allowed = true;
    m_host.duringExchange = [&] { allowed = m_controller->GetEnding().OnMainWindowClose(true); };
    m_controller->OnSource(SummarySource::Address(NsGlobal::ToCString(kAddress)));
    EXPECT_FALSE(allowed) << "the close waits for the request";
    EXPECT_EQ(m_host.cancels, 1);
    EXPECT_TRUE(m_notices.questions.empty()) << "the cancelled request shows no message";
    EXPECT_EQ(Windows(), 1u);

    // Once the road is over the close comes again, with the exit question: No ends the program.
    m_notices.answers = {NsNotice::IDNO};
    m_host.Pump();
    EXPECT_EQ(m_host.closeRequests, 1);
    ASSERT_EQ(m_notices.questions.size(), 1u);
    EXPECT_THAT(NsGlobal::ToStdString(m_notices.questions[0]), HasSubstr("to History?"));
    EXPECT_EQ(m_host.mainWindowEnds, 1);
    EXPECT_EQ(Windows(), 0u);
}

TEST_F(SummaryController, ClosesAndCommandsInsideANestedLoopComeAgainFromTheOutermostOne)
{
    CDocSummary* doc = OpenSummary();
    ASSERT_NE(doc, nullptr);
    // A page's call waits for its answer: a command that would start a road is put off until it has returned.
    m_host.nested = true;
    m_host.fileAnswer = m_file;
    m_controller->OnSummarizeFile();
    EXPECT_EQ(Windows(), 1u);
    m_host.nested = false;
    m_host.Pump();
    EXPECT_EQ(Windows(), 2u);

    // So are the user's close of a window and of the program: nothing is asked inside the call.
    m_host.nested = true;
    EXPECT_FALSE(m_host.UserCloses(*doc));
    EXPECT_FALSE(m_controller->GetEnding().OnMainWindowClose(true));
    EXPECT_TRUE(m_notices.questions.empty());
    // Once it has returned, the window's question comes (No), then the program's for the other summary (No).
    m_host.nested = false;
    m_notices.answers = {NsNotice::IDNO, NsNotice::IDNO};
    m_host.Pump();
    EXPECT_EQ(m_notices.questions.size(), 2u);
    EXPECT_EQ(m_host.closeRequests, 1);
    EXPECT_EQ(m_host.mainWindowEnds, 1);
    EXPECT_EQ(Windows(), 0u);
}

// ---- activation ----

TEST_F(SummaryController, TheRibbonAndThePanesFollowTheActiveWindowAndTheLastCloseEmptiesThem)
{
    CDocSummary* first = OpenSummary();
    CDocSummary* second = OpenSummary();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_host.paneFills, 2);

    m_host.UserActivates(*first);
    EXPECT_EQ(m_ui.GetAttachedSummary(), first->GetSummary());
    EXPECT_EQ(m_host.panes, first->GetSummary());
    m_host.UserActivates(*first);  // the same window again: shown once
    EXPECT_EQ(m_host.paneFills, 3);

    // The first is stored: its status follows.
    ASSERT_TRUE(first->SaveToHistory());
    EXPECT_EQ(m_host.status, SummaryStatus::Saved);

    // The active window closes: the other becomes active and is shown; then it closes too.
    m_notices.answers = {NsNotice::IDNO};
    ASSERT_TRUE(m_host.UserCloses(*first));
    m_host.Pump();
    EXPECT_EQ(Active(), second);
    EXPECT_EQ(m_ui.GetAttachedSummary(), second->GetSummary());
    EXPECT_EQ(m_host.panes, second->GetSummary());
    ASSERT_TRUE(m_host.UserCloses(*second));
    m_host.Pump();
    EXPECT_EQ(m_ui.GetAttachedSummary(), nullptr);
    EXPECT_EQ(m_host.panes, nullptr);
    EXPECT_EQ(m_host.status, SummaryStatus::None);
    EXPECT_FALSE(FailedChecks()) << m_log.Text();
}

// ---- history ----

class SummaryControllerHistory : public SummaryController {
protected:
    void SetUp() override
    {
        TlvBuffer buffer;
        const wchar_t* titles[] = {L"alpha", L"beta", L"gamma"};
        for (int i = 0; i < 3; ++i)
            CHistoryFile(i, titles[i], titles[i], L"", nullptr, 45000.5 + i).Save(buffer);
        TestFiles::WriteFile(HistoryPath(), std::string(buffer.begin(), buffer.end()));
        SummaryController::SetUp();
    }
    std::size_t EntriesOnDisk() const
    {
        CHistoryList list(HistoryPath());
        list.Load();
        return list.GetCount();
    }
    std::vector<std::string> TitlesOnDisk() const
    {
        CHistoryList list(HistoryPath());
        list.Load();
        std::vector<std::string> titles;
        for (const CHistoryFile* entry : list.GetEntries())
            titles.push_back(NsGlobal::ToStdString(entry->GetTitle()));
        return titles;
    }
};

TEST_F(SummaryControllerHistory, DeletedEntriesLeaveTheirWindowsOnceTheFileLostThem)
{
    CHistoryList& list = m_controller->GetHistoryList();
    ASSERT_EQ(list.GetCount(), 3u);
    m_controller->HistoryDocOpen(list.FindByIdent(0));
    m_controller->HistoryDocOpen(list.FindByIdent(2));
    ASSERT_EQ(Windows(), 2u);
    std::vector<std::string> closed;
    m_host.onClose = [&](const CDocumentBase& doc) {
        closed.push_back(NsGlobal::ToStdString(doc.GetTitle()) + " (file holds " + std::to_string(EntriesOnDisk()) + ")");
    };
    std::vector<std::string> released;
    const auto release = [&](const std::vector<CHistoryFile*>& entries) {
        for (const CHistoryFile* entry : entries)
            released.push_back(NsGlobal::ToStdString(entry->GetTitle()));
    };

    // An entry the history does not hold is no one's to delete, even with the ident of one that it holds.
    CHistoryFile stranger(1, L"stranger", L"stranger", L"", nullptr, 45000.5);
    EXPECT_FALSE(m_controller->HistoryDocDeleteOne(&stranger, release));
    EXPECT_TRUE(closed.empty());

    ASSERT_TRUE(m_controller->HistoryDocDelete({list.FindByIdent(0), list.FindByIdent(2)}, release));
    EXPECT_THAT(closed, ElementsAre(HasSubstr("alpha\" (file holds 1)"), HasSubstr("gamma\" (file holds 1)")));
    EXPECT_THAT(released, ElementsAre("alpha", "gamma"));
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"beta"}));
    EXPECT_EQ(m_ui.GetAttachedHistory(), nullptr) << "the ribbon keeps no deleted entry";
    m_host.Pump();
    EXPECT_EQ(Windows(), 0u);

    // A summary kept as an entry is modified again once that entry goes.
    CDocSummary* doc = OpenSummary();
    ASSERT_TRUE(doc->SaveToHistory());
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(m_controller->HistoryDocDeleteOne(doc->GetHistoryEntry() != nullptr ? doc->GetHistoryEntry()
                                                                                     : list.FindByIdent(1), release));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetHistoryEntry(), nullptr);
    EXPECT_TRUE(m_notices.questions.empty());
}

TEST_F(SummaryControllerHistory, ADeleteOrRenameThatCannotBeWrittenChangesNothingAndARenameReachesTheWindow)
{
    CHistoryList& list = m_controller->GetHistoryList();
    CHistoryFile* beta = list.FindByIdent(1);
    m_controller->HistoryDocOpen(beta);
    CDocHistory* window = m_controller->FindHistoryDoc(beta);
    ASSERT_NE(window, nullptr);
    const std::wstring before = window->GetTitle();
    // The history file becomes a folder: it can no longer be opened for writing, whoever runs the test.
    ASSERT_EQ(std::rename(HistoryPath().c_str(), m_folder.File("moved").c_str()), 0);
    ASSERT_EQ(mkdir(HistoryPath().c_str(), 0700), 0);

    bool released = false;
    EXPECT_FALSE(m_controller->HistoryDocDeleteOne(beta, [&](const std::vector<CHistoryFile*>&) { released = true; }));
    EXPECT_FALSE(m_controller->HistoryDocRename(beta, L"new title"));
    EXPECT_FALSE(released);
    EXPECT_EQ(Windows(), 1u);
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(beta->GetTitle(), L"beta");
    EXPECT_EQ(window->GetTitle(), before);
    ASSERT_EQ(m_notices.questions.size(), 2u);
    EXPECT_THAT(NsGlobal::ToStdString(m_notices.questions[0]), HasSubstr("Cannot open/create to history: "));

    // Once the file can be written again, renaming an entry whose window is open retitles that window.
    ASSERT_EQ(rmdir(HistoryPath().c_str()), 0);
    ASSERT_EQ(std::rename(m_folder.File("moved").c_str(), HistoryPath().c_str()), 0);
    EXPECT_TRUE(m_controller->HistoryDocRename(beta, L"new title"));
    EXPECT_THAT(NsGlobal::ToStdString(window->GetTitle()), HasSubstr("new title"));
    EXPECT_TRUE(m_controller->HistoryDocRename(list.FindByIdent(0), L"first"));
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::string>{"first", "new title", "gamma"}));
}

// Another program wrote entries into the history file and names each: the entry as the file holds it now is
// taken into the list, the pane and the entry's open window, and nothing is written.
TEST_F(SummaryControllerHistory, AnEntryAnotherProgramWroteIsTakenFromTheHistoryFile)
{
    CSummaryController unloaded(m_host, m_ui, &m_config, HistoryPath());
    EXPECT_EQ(unloaded.ReloadHistoryItem(1), 0) << "nothing before the history is loaded";
    EXPECT_EQ(unloaded.GetHistoryList().GetCount(), 0u);

    CHistoryList& list = m_controller->GetHistoryList();
    CHistoryFile* beta = list.FindByIdent(1);
    m_controller->HistoryDocOpen(beta);
    CDocHistory* window = m_controller->FindHistoryDoc(beta);
    ASSERT_NE(window, nullptr);
    {
        CHistoryList other(HistoryPath());
        ASSERT_EQ(other.Load(), 0);
        ASSERT_TRUE(other.Rename(1, L"beta renamed"));
        ASSERT_NE(other.Add(std::make_unique<CHistoryFile>(0, L"delta", L"delta", L"", nullptr, 45004.5)), nullptr);
    }
    const std::string written = HistoryBytes();

    // The renamed entry keeps its address; its pane item and its window show the new title.
    EXPECT_EQ(m_controller->ReloadHistoryItem(1), 1);
    EXPECT_EQ(list.FindByIdent(1), beta);
    EXPECT_EQ(beta->GetTitle(), L"beta renamed");
    EXPECT_THAT(m_host.updatedEntries, ElementsAre(beta));
    EXPECT_THAT(NsGlobal::ToStdString(window->GetTitle()), HasSubstr("beta renamed"));

    // The added one joins the list and the pane.
    EXPECT_EQ(m_controller->ReloadHistoryItem(3), 1);
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_THAT(m_host.newEntries, ElementsAre(list.FindByIdent(3)));
    EXPECT_EQ(list.FindByIdent(3)->GetTitle(), L"delta");

    // An ident the file does not hold changes nothing and is logged.
    EXPECT_EQ(m_controller->ReloadHistoryItem(9), 0);
    EXPECT_EQ(list.GetCount(), 4u);
    EXPECT_THAT(m_log.Text(), HasSubstr("Cannot reload history item '9'"));
    EXPECT_EQ(HistoryBytes(), written) << "taking entries in writes nothing";
    EXPECT_TRUE(m_notices.questions.empty());
}

}  // namespace

// ---- rearranging in place ----

// The first concept and the first entity type that have terms below them get their first term checked.
void CheckFirstTerms(CSummary& summary)
{
    for (CSummaryTree* tree : {summary.GetConceptTree(), summary.GetNETree()}) {
        ASSERT_NE(tree, nullptr);
        for (CSummaryNode* node : *tree->GetRootItem()->GetNodes()) {
            if (node != nullptr && node->GetNodesCount() > 0) {
                (*node->GetNodes())[0]->SetChecked(true);
                break;
            }
        }
    }
}

struct InPlaceVariant {
    const char* name;
    bool namedEntities;
    void (CSummaryController::*run)();
    const char* func;
};

const InPlaceVariant kInPlaceVariants[] = {
    {"concepts", false, &CSummaryController::OnRearrangeConceptTree, "CMainFrame::OnRearrangeConceptTree'"},
    {"named entities", true, &CSummaryController::OnRearrangeNETree, "CMainFrame::OnRearrangeNETree'"},
};

TEST_F(SummaryController, RearrangingInPlaceSendsTheSummarysOwnChecksAndKeepsThemInTheSameWindow)
{
    for (const InPlaceVariant& variant : kInPlaceVariants) {
        SCOPED_TRACE(variant.name);
        CDocSummary* doc = OpenSummary();
        ASSERT_NE(doc, nullptr);
        CSummary* summary = doc->GetSummary();
        CheckFirstTerms(*summary);
        ReorderTermList concepts;
        ReorderTermList entities;
        summary->GetReorderConcepts(concepts);
        summary->GetReorderNamedEntities(entities);
        ASSERT_FALSE(concepts.empty());
        ASSERT_FALSE(entities.empty());

        const std::size_t windows = Windows();
        const int fills = m_host.paneFills;
        const int exchanges = m_host.exchanges;
        const std::size_t logged = m_log.Messages().size();
        m_notices.questions.clear();
        m_notices.answers = {NsNotice::IDNO};  // the new summary is not stored yet: let it go
        (m_controller.get()->*variant.run)();
        m_host.Pump();

        ASSERT_EQ(m_notices.questions.size(), 1u);
        EXPECT_EQ(m_notices.questions[0], L"Save '" + m_file + L"' document to history?");
        ASSERT_EQ(m_host.exchanges, exchanges + 1);
        // The concept variant sends both lists, the entity variant the entities alone.
        EXPECT_EQ(m_host.lastJob.reorderConcepts, variant.namedEntities ? ReorderTermList() : concepts);
        EXPECT_EQ(m_host.lastJob.reorderNamedEntities, entities);
        // The same window and the same summary, its content read anew, the terms sent checked again.
        EXPECT_EQ(Windows(), windows);
        EXPECT_EQ(Active(), doc);
        EXPECT_EQ(doc->GetSummary(), summary);
        EXPECT_EQ(m_ui.GetAttachedSummary(), summary);
        ReorderTermList after;
        if (variant.namedEntities) {
            summary->GetReorderNamedEntities(after);
            EXPECT_EQ(after, entities);
        } else {
            summary->GetReorderConcepts(after);
            EXPECT_EQ(after, concepts);
        }
        EXPECT_EQ(m_host.panes, summary);
        EXPECT_EQ(m_host.paneFills, fills + 1);
        EXPECT_FALSE(m_host.progressShown);
        EXPECT_GT(m_host.busyShows, 0);
        EXPECT_EQ(m_host.busyDepth, 0) << "the wait cursor goes with the operation";
        EXPECT_FALSE(FailedChecks(logged)) << m_log.Text();
    }
}

TEST_F(SummaryController, RearrangingInPlaceStopsWhereTheSummaryCannotBeReplaced)
{
    for (const InPlaceVariant& variant : kInPlaceVariants) {
        SCOPED_TRACE(variant.name);
        // Nothing attached: a failed check under the handler's name, and nothing sent.
        std::size_t logged = m_log.Messages().size();
        (m_controller.get()->*variant.run)();
        EXPECT_NE(m_log.Messages().find(variant.func, logged), std::string::npos) << m_log.Text();
        EXPECT_EQ(m_host.exchanges, 0);

        CDocSummary* doc = OpenSummary();
        ASSERT_NE(doc, nullptr);
        CSummary* summary = doc->GetSummary();
        const int exchanges = m_host.exchanges;
        const int fills = m_host.paneFills;

        // Cancel to the question of storing the changed summary: nothing is sent.
        m_notices.answers = {NsNotice::IDCANCEL};
        (m_controller.get()->*variant.run)();
        m_host.Pump();
        EXPECT_EQ(m_host.exchanges, exchanges);

        // The service fails: the error line and the error text itself, the summary shown as it was.
        const std::wstring title = doc->GetSummaryTitle();
        m_service.AnswerWithStatus(500, "Internal Server Error");
        m_notices.questions.clear();
        m_notices.answers = {NsNotice::IDNO, NsNotice::IDOK};
        logged = m_log.Messages().size();
        (m_controller.get()->*variant.run)();
        m_host.Pump();
        EXPECT_EQ(m_host.exchanges, exchanges + 1);
        ASSERT_EQ(m_notices.questions.size(), 2u);
        const std::string log = m_log.Messages().substr(logged);
        const std::string prefix = "|ERROR| Cannot summarize (rearrange) file:  ";
        const std::size_t line = log.find(prefix);
        ASSERT_NE(line, std::string::npos) << log;
        const std::size_t from = line + prefix.size();
        EXPECT_EQ(log.substr(from, log.find('\n', from) - from), NsGlobal::ToStdString(m_notices.questions[1]));
        EXPECT_EQ(doc->GetSummary(), summary);
        EXPECT_EQ(doc->GetSummaryTitle(), title);
        EXPECT_EQ(m_host.paneFills, fills);
        EXPECT_EQ(m_host.busyDepth, 0);

        // A reply that is no summary: the summary shown keeps its content.
        m_service.AnswerNormally();
        m_service.AnswerWithBody("<?xml version=\"1.0\"?><other/>");
        m_notices.questions.clear();
        m_notices.answers = {NsNotice::IDNO, NsNotice::IDOK};
        (m_controller.get()->*variant.run)();
        m_host.Pump();
        ASSERT_EQ(m_notices.questions.size(), 2u);
        EXPECT_EQ(m_notices.questions[1].rfind(L"Creating summary error: ", 0), 0u) << m_notices.questions[1];
        EXPECT_EQ(doc->GetSummary(), summary);
        EXPECT_EQ(doc->GetSummaryTitle(), title);
        EXPECT_EQ(m_host.paneFills, fills);
        m_service.AnswerNormally();

        // Without an active summary window (the ribbon still attached): a failed check, nothing sent.
        m_notices.answers = {NsNotice::IDNO};
        ASSERT_TRUE(m_host.UserCloses(*doc));
        m_ui.AttachSummary(summary);
        logged = m_log.Messages().size();
        const int before = m_host.exchanges;
        (m_controller.get()->*variant.run)();
        EXPECT_NE(m_log.Messages().find(variant.func, logged), std::string::npos) << m_log.Text();
        EXPECT_EQ(m_host.exchanges, before);
        m_ui.Detach();
        m_host.Pump();
        m_host.exchanges = 0;
    }
}
