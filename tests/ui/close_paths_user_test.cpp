// Closing as a user closes, on the program's own main window against the in-process stand-in service, with
// the program's real questions answered by real clicks: a summary window closed by its tab's button while its
// page still loads, and the program closed (by the window manager's close request) with one and with two
// summaries not kept, each ending as the answer says.
#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "documents/doc_summary.h"
#include "documents/history_list.h"
#include "documents/wx/child_frame.h"
#include "platform/wx/window_message.h"
#include "res/window_messages.h"
#include "shell/dlg_save_all.h"
#include "shell/main_frame.h"
#include "shell/shell_notices.h"
#include "tests/foundation/captured_log.h"
#include "tests/support/stand_in_service.h"
#include "tests/ui/message_box_input.h"
#include "tests/ui/ui_input.h"
#include "views/view_summary.h"

namespace {

const char kDocument[] =
    "Marie Curie studied radium with Pierre Curie in a shed. The radium samples glowed in the dark shed. "
    "Researchers at CERN measured radium decay much later. The radium work of Marie Curie won two prizes.";

// The save-all question on the screen, or null.
CSaveAllDialog* ShownSaveAllDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<CSaveAllDialog*>(window);
        if (dialog != nullptr && dialog->IsShownOnScreen() && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

// Answers each save-all question that comes on the screen with the next of its answers, by a real click on
// that button: one turn of its timer takes the pointer there, the next clicks. (Each question's loop runs
// inside the one before it, so the answers are given from a timer, not from the test's own waiting.)
class SaveAllAnswerer {
public:
    explicit SaveAllAnswerer(std::vector<int> answers) : m_answers(std::move(answers))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTick(); });
        m_timer.Start(50);
    }
    std::size_t Answered() const { return m_answered; }

private:
    void OnTick()
    {
        CSaveAllDialog* dialog = ShownSaveAllDialog();
        // Each question is told by what it asks (the dialogs may share one address, one after the other).
        if (dialog == nullptr || dialog->GetQuestion() == m_last || m_answered >= m_answers.size()) {
            m_pointed = nullptr;
            return;
        }
        wxWindow* button = dialog->FindWindow(m_answers[m_answered]);
        if (button == nullptr)
            return;
        // One turn takes the pointer there, the next clicks: this runs from a timer while the question's own
        // loop runs, and must not wait in place.
        wxUIActionSimulator input;
        if (m_pointed != dialog) {
            input.MouseMove(button->GetScreenRect().GetPosition() + button->GetSize() / 2);
            m_pointed = dialog;
            return;
        }
        input.MouseClick();
        m_last = dialog->GetQuestion();
        m_pointed = nullptr;
        ++m_answered;
    }

    std::vector<int> m_answers;
    std::size_t m_answered = 0;
    wxString m_last;  // the question last answered
    wxDialog* m_pointed = nullptr;
    wxTimer m_timer;
};

class CloseByUser : public UiTest::FrameFilesFixture {
protected:
    void SetUp() override
    {
        FrameFilesFixture::SetUp();
        std::string err;
        ASSERT_EQ(0, m_service.Start(0, err)) << err;
        m_config.SetString("ServerAddress", m_service.GetServerAddress());
        m_config.SetString("sessionkey", "key of the test");
        // The program's own notices: its message boxes are the desktop's.
        NsShellNotices::Install(m_notices);
        m_frame = new CMainFrame(&m_config, &m_profile, HistoryPath());
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->SetSize(1100, 760);
        m_frame->Show();
        m_frame->GetController().GetRoads().SetInputReady();
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->IsShownOnScreen() && m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
    }
    void TearDown() override
    {
        CloseFrameAndFiles(m_frame.get());
        NsShellNotices::Remove();
        m_service.Stop();
    }

    std::string HistoryPath() const { return m_dir + "/quillet_history.bin"; }
    std::size_t KeptOnDisk() const
    {
        CHistoryList list(HistoryPath());
        list.Load();
        return list.GetCount();
    }
    // A summary of a file of its own, by the command line's road; its window is made, its page may still load.
    CDocSummary* StartSummary(const std::string& name)
    {
        std::ofstream(m_dir + "/" + name) << kDocument;
        const std::size_t before = Windows();
        NsMessage::PostTextMessage(m_frame.get(), QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8((m_dir + "/" + name).c_str()));
        EXPECT_TRUE(UiTest::WaitFor([&] { return Windows() == before + 1; }, std::chrono::seconds(30)));
        return m_frame->GetController().GetWindows().GetActiveSummaryDocument();
    }
    // The same, and its page filled.
    CDocSummary* OpenSummary(const std::string& name)
    {
        CDocSummary* doc = StartSummary(name);
        EXPECT_TRUE(UiTest::WaitFor([&] {
            auto* view = doc != nullptr ? dynamic_cast<CViewSummary*>(doc->GetView()) : nullptr;
            return view != nullptr && view->IsPageFilled();
        }, std::chrono::seconds(30)));
        return doc;
    }
    std::size_t Windows() const { return m_frame ? m_frame->GetController().GetWindows().GetSummaryDocuments().size() : 0; }
    // A real click on the close button of the active document tab (at the tab's right end).
    void ClickActiveTabsClose()
    {
        wxAuiTabCtrl* tabs = m_frame->GetNotebook()->GetActiveTabCtrl();
        ASSERT_NE(tabs, nullptr);
        const int active = tabs->GetActivePage();
        ASSERT_GE(active, 0);
        const wxRect tab = tabs->GetPage(static_cast<std::size_t>(active)).rect;
        EXPECT_TRUE(UiInput::ClickAt(tabs, wxPoint(tab.GetRight() - 9, tab.y + tab.height / 2)));
    }
    bool WaitForFrameGone() { return UiTest::WaitFor([&] { return !m_frame; }, std::chrono::seconds(30)); }

    TestFiles::CapturedLog m_log;
    StandIn::Service m_service;
    CShellNotices m_notices;
    wxWeakRef<CMainFrame> m_frame;
};

TEST_F(CloseByUser, ASummaryWindowClosedByItsTabWhileItsPageLoadsAsksAndGoes)
{
    // Cancel keeps the window; No lets it go, its page still loading or just filled.
    for (int answer : {wxID_CANCEL, wxID_NO}) {
        SCOPED_TRACE(answer == wxID_NO ? "No" : "Cancel");
        CDocSummary* doc = StartSummary(answer == wxID_NO ? "closed.txt" : "kept open.txt");
        ASSERT_NE(doc, nullptr);
        UiInput::MessageBoxDriver driver(answer);
        ClickActiveTabsClose();
        ASSERT_TRUE(UiTest::WaitFor([&] { return driver.Acted(); }, std::chrono::seconds(20))) << "the question came";
        if (answer == wxID_NO) {
            EXPECT_TRUE(UiTest::WaitFor([&] { return Windows() == 1 && m_frame->GetNotebook()->GetPageCount() == 1; }));
        } else {
            EXPECT_TRUE(UiTest::WaitFor([&] {
                auto* view = dynamic_cast<CViewSummary*>(doc->GetView());
                return view != nullptr && view->IsPageFilled();
            }));
            EXPECT_EQ(Windows(), 1u);
        }
    }
    UiInput::SaveScreenshot(m_frame.get(), "close_by_tab");
    EXPECT_EQ(KeptOnDisk(), 0u);
    EXPECT_EQ(m_log.Messages().find("|ERROR| Error in '"), std::string::npos) << m_log.Text();
}

// The program closed with one summary not kept: Cancel at the question keeps it open as it was; then the
// answer ends it, keeping the summary or not as it says.
struct EndingAnswer {
    const char* name;
    int answer;
    std::size_t kept;
};

const EndingAnswer kEndingAnswers[] = {{"No", wxID_NO, 0}, {"Yes", wxID_YES, 1}};

class CloseWithOneNotKept : public CloseByUser, public ::testing::WithParamInterface<EndingAnswer> {};

TEST_P(CloseWithOneNotKept, CancelKeepsTheProgramAndTheAnswerEndsItAsItSays)
{
    ASSERT_NE(OpenSummary("one.txt"), nullptr);
    {
        UiInput::MessageBoxDriver driver(wxID_CANCEL);
        UiInput::RequestClose(m_frame.get());
        // The question comes and goes inside the close's handler: once the test's own loop sees it answered,
        // the handler has returned; what it left queued has run once a marker queued after it has.
        ASSERT_TRUE(UiTest::WaitFor([&] { return driver.Acted(); }, std::chrono::seconds(20))) << "the question came";
        ASSERT_TRUE(UiTest::Settle()) << "the work queued by the close ran";
        ASSERT_TRUE(m_frame) << "Cancel keeps the program";
        EXPECT_FALSE(m_frame->GetController().GetEnding().IsEnding());
        EXPECT_EQ(Windows(), 1u);
    }
    UiInput::MessageBoxDriver driver(GetParam().answer);
    UiInput::RequestClose(m_frame.get());
    ASSERT_TRUE(UiTest::WaitFor([&] { return driver.Acted(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(WaitForFrameGone()) << GetParam().name << " ends the program";
    EXPECT_EQ(KeptOnDisk(), GetParam().kept);
    EXPECT_EQ(m_log.Messages().find("|ERROR| Error in '"), std::string::npos) << m_log.Text();
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, CloseWithOneNotKept, ::testing::ValuesIn(kEndingAnswers),
                         [](const ::testing::TestParamInfo<EndingAnswer>& info) { return std::string(info.param.name); });

TEST_F(CloseByUser, TheProgramClosedWithTwoSummariesNotKeptAsksForEachAndEndsAsTheAnswersSay)
{
    ASSERT_NE(OpenSummary("first.txt"), nullptr);
    ASSERT_NE(OpenSummary("second.txt"), nullptr);
    // The save-all question for each, answered by a click on its buttons: Cancel first (the program stays),
    // then No for the first and Yes for the second.
    {
        SaveAllAnswerer answerer({CSaveAllDialog::ID_CANCEL});
        UiInput::RequestClose(m_frame.get());
        ASSERT_TRUE(UiTest::WaitFor([&] { return answerer.Answered() == 1 && ShownSaveAllDialog() == nullptr; },
                                    std::chrono::seconds(20)));
        ASSERT_TRUE(UiTest::Settle()) << "the work queued by the close ran";
        ASSERT_TRUE(m_frame);
        EXPECT_EQ(Windows(), 2u);
    }
    SaveAllAnswerer answerer({CSaveAllDialog::ID_NO, CSaveAllDialog::ID_YES});
    UiInput::RequestClose(m_frame.get());
    ASSERT_TRUE(UiTest::WaitFor([&] { return answerer.Answered() == 2; }, std::chrono::seconds(20)));
    EXPECT_TRUE(WaitForFrameGone());
    EXPECT_EQ(KeptOnDisk(), 1u);
    EXPECT_EQ(m_log.Messages().find("|ERROR| Error in '"), std::string::npos) << m_log.Text();
}

}  // namespace
