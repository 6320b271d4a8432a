// The shell's notices under a real display: a headless alert becomes a desktop alert of the main window, a
// headless question a message box of the program, the summary's "Proceed?" question goes the same way, and so
// do the main frame's own message boxes and alerts.
#include "tests/foundation/temp_folder.h"
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "foundation/notices.h"
#include "foundation/onl_sum_config.h"
#include "model/summary.h"
#include "platform/wx/registry_profile.h"
#include "platform/wx/wx_text.h"
#include "shell/desktop_alert.h"
#include "platform/wx/dlg_common.h"
#include "res/window_messages.h"
#include "shell/main_frame.h"
#include "foundation/program_timings.h"
#include "shell/shell_notices.h"

namespace {

// One call of the message hook, kept as wx flags and texts so that a test can check what the
// notice was turned into.
struct ShownBox {
    wxWindow* parent;
    wxString text;
    wxString caption;
    long style;
};

// Goes through wx's own list of top-level windows, so alerts are found without the notices' help;
// hidden ones do not count.
std::vector<CDesktopAlert*> OpenAlerts()
{
    std::vector<CDesktopAlert*> alerts;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* alert = dynamic_cast<CDesktopAlert*>(window); alert != nullptr && alert->IsShown())
            alerts.push_back(alert);
    }
    return alerts;
}

// Puts the shell's notices in place over a real frame. Desktop alerts really open, but message
// boxes end in the hook, which records them in boxes and returns answer, so no test waits for a
// click.
class ShellNoticesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = new wxFrame(nullptr, wxID_ANY, "Quillet notices", wxPoint(40, 40), wxSize(700, 500));
        owner->Show();
        ASSERT_TRUE(UiTest::WaitFor([&] { return owner->IsShownOnScreen(); }));
        NsDlg::SetMessageHook([this](wxWindow* parent, const wxString& text, const wxString& caption, long style) {
            boxes.push_back({parent, text, caption, style});
            return answer;
        });
        NsShellNotices::Install(notices);
    }
    void TearDown() override
    {
        // The hook and the notices refer to the fixture and its frame, so both are taken out
        // before the frame goes. One test has already called Remove by then, so a second call must
        // do no harm.
        NsShellNotices::Remove();
        NsDlg::SetMessageHook(nullptr);
        // OpenAlerts returns a list of its own, so closing an alert cannot upset this loop when
        // wx's window list changes.
        for (CDesktopAlert* alert : OpenAlerts())
            alert->CloseAlert();
        // Destroy only marks a frame for later deletion, hence the Flush after it.
        owner->Destroy();
        UiTest::Flush();
    }

    wxFrame* owner = nullptr;
    // The owner is asked for through a function because this member is built before SetUp creates
    // the frame.
    CShellNotices notices{[this]() -> wxWindow* { return owner; }};
    std::vector<ShownBox> boxes;
    // What the hook returns, as a wx id and not as an NsNotice value.
    int answer = wxID_OK;
};

TEST_F(ShellNoticesTest, AHeadlessAlertBecomesADesktopAlertOfTheOwner)
{
    NsGlobal::GetNotices().Alert(L"File path is incorrect.\n/tmp/gone.txt", NsNotice::AlertError, 1);
    std::vector<CDesktopAlert*> alerts;
    // The condition also stores the list it found, so the checks below look at the same alerts
    // that ended the wait.
    ASSERT_TRUE(UiTest::WaitFor([&] { return !(alerts = OpenAlerts()).empty(); }));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->GetText(), "File path is incorrect.\n/tmp/gone.txt");
    EXPECT_EQ(alerts[0]->GetOwner(), owner);
    EXPECT_EQ(alerts[0]->GetAutoCloseTime(), GetProgramTimings().alertLifeMs);

    // While the program stores its summaries at exit, alerts stay silent.
    g_bAppClosing = true;
    NsGlobal::GetNotices().Alert(L"Summary was saved to history", NsNotice::AlertMessage, 1);
    // The flag is down again before the events run, so the alert has to be dropped when it is
    // raised, not when it would be shown.
    g_bAppClosing = false;
    UiTest::Flush();
    // The one counted is the error alert from above, still open.
    EXPECT_EQ(OpenAlerts().size(), 1u);
}

TEST_F(ShellNoticesTest, AHeadlessQuestionIsAMessageBoxOfTheProgram)
{
    // Both directions are checked: the NsNotice style reaches the hook as wx flags, and the hook's
    // wxID_NO comes back as IDNO.
    answer = wxID_NO;
    const int result = NsGlobal::GetNotices().MessageBox(
        L"Delete?", NsNotice::MB_YESNO | NsNotice::MB_ICONWARNING | NsNotice::MB_DEFBUTTON2);
    EXPECT_EQ(result, NsNotice::IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].parent, owner);
    EXPECT_EQ(boxes[0].text, "Delete?");
    EXPECT_EQ(boxes[0].caption, "Quillet");
    EXPECT_EQ(boxes[0].style, wxYES_NO | wxICON_EXCLAMATION | wxNO_DEFAULT);
}

TEST_F(ShellNoticesTest, TheSummaryAsksProceedThroughTheNoticesUntilTheyAreRemoved)
{
    CSummary summary;
    struct Case {
        int answer;
        bool proceed;
    } cases[] = {{wxID_YES, true}, {wxID_NO, false}};
    for (const Case& c : cases) {
        answer = c.answer;
        // Without this the second round would count the first round's box too.
        boxes.clear();
        EXPECT_EQ(summary.IsSummarizationProceed(), c.proceed);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, wxString(CSummary::ProceedText));
        EXPECT_EQ(boxes[0].caption, "Quillet");
        EXPECT_EQ(boxes[0].style, wxYES_NO | wxICON_EXCLAMATION | wxNO_DEFAULT);
    }

    // Removed, the program goes back to the quiet notices: no box, no alert, and the question answers No.
    NsShellNotices::Remove();
    boxes.clear();
    // The hook is still set and would now say Yes, so a No can only come from the quiet notices.
    answer = wxID_YES;
    EXPECT_FALSE(summary.IsSummarizationProceed());
    NsGlobal::GetNotices().Alert(L"nobody sees this", NsNotice::AlertMessage, 1);
    UiTest::Flush();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(OpenAlerts().empty());
}

// The main frame's own notices take the same way: a test's notices see them.
class RecordingNotices : public INotices {
public:
    void Alert(const std::wstring& text, int icon, int) override { alerts.emplace_back(icon, text); }
    int MessageBox(const std::wstring& text, unsigned style, const std::wstring&) override
    {
        boxes.emplace_back(style, text);
        // A fixed answer, so the frame never waits for a user.
        return NsNotice::IDCANCEL;
    }
    std::vector<std::pair<int, std::wstring>> alerts;
    std::vector<std::pair<unsigned, std::wstring>> boxes;
};

TEST(MainFrameNotices, TheFramesMessageBoxesAndAlertsGoThroughTheNotices)
{
    const TestFiles::TempFolder folder;
    const std::string& dir = folder.Path();
    ASSERT_FALSE(dir.empty());
    OnlSumConfig config;
    std::string err;
    ASSERT_EQ(config.Load(dir + "/quillet.cfg", err), 0) << err;
    CRegistryProfile profile;
    profile.Open(NsWxText::FromUtf8(dir + "/config"));
    auto* frame = new CMainFrame(&config, &profile);
    ASSERT_TRUE(frame->CreateFrame());

    RecordingNotices recorded;
    // The global keeps a pointer to a local object. No ASSERT stands before the reset below, since
    // a failing one would leave the test with that pointer still set.
    NsGlobal::SetNotices(&recorded);
    // Two files dropped at once: the message that asks for one.
    frame->GetController().GetRoads().SetInputReady();
    frame->GetController().GetRoads().OnSource(SummarySource::DroppedFiles({L"/a", L"/b"}));
    frame->ShowAlert("File path is incorrect.\n/x", 2);
    NsGlobal::SetNotices(nullptr);

    ASSERT_EQ(recorded.boxes.size(), 1u);
    EXPECT_EQ(recorded.boxes[0].first, NsNotice::MB_OK | NsNotice::MB_ICONWARNING);
    EXPECT_EQ(recorded.boxes[0].second, L"Please select one file for summarization and try again.");
    ASSERT_EQ(recorded.alerts.size(), 1u);
    EXPECT_EQ(recorded.alerts[0], std::make_pair(2, std::wstring(L"File path is incorrect.\n/x")));

    // The frame was given the addresses of config and profile, so it is destroyed while both still
    // exist.
    frame->Destroy();
    UiTest::Flush();
}

}  // namespace
