// The windows' life cycle and the end of the program without a window: closing one window, the exit
// questions, the main window's close during a request and a termination signal each end as the user's answer
// (or the signal) says; closes inside a nested loop come again from the outermost one; activation and the
// last close keep the ribbon and the panes in step.
#include "tests/shell/summary_fixture.h"

using ::testing::HasSubstr;

namespace {

using namespace SummaryTest;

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
        const std::size_t kept = m_controller->GetHistory().GetHistoryList().GetCount();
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
        EXPECT_EQ(m_controller->GetHistory().GetHistoryList().GetCount(), kept + (c.stored ? 1 : 0));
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
    EXPECT_EQ(m_controller->GetHistory().GetHistoryList().GetCount(), c.stored);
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
            m_controller->GetRoads().OnSource(SummarySource::Address(L"http://example.com/held"));
            m_controller->GetEnding().Terminate();
        };
        m_controller->GetRoads().OnSource(SummarySource::File(m_file));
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
    m_controller->GetRoads().OnSource(SummarySource::File(m_file));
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
    m_controller->GetRoads().OnSource(SummarySource::Address(NsGlobal::ToCString(kAddress)));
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
    m_controller->GetRoads().OnSummarizeFile();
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

}  // namespace
