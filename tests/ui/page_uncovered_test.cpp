// The page shows itself whole again once a window that stood over it goes away: a dialog, a menu and its
// submenu, a desktop alert. Each is opened over the page and closed by real input; the page's pixels on the
// screen are then those from before it opened.
#include "tests/ui/page_harness.h"
#include "tests/ui/pointer_support.h"

#include <functional>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "panes/dlg_rename.h"
#include "shell/desktop_alert.h"
#include "tests/model/summary_fixture.h"
#include "tests/ui/screen_pictures.h"

namespace {

using UiTest::PageHarness;
using UiTest::WaitFor;

using ScreenPictures::DarkPixels;
using ScreenPictures::Differing;
using ScreenPictures::Same;

class PageUncovered : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.Load());
        auto summary = SummaryFixture::MakeSummary();
        harness.layout.SetSummaryText(summary->GetSummaryText());
        area = wxRect(harness.page->GetWebView()->GetScreenPosition(), harness.page->GetWebView()->GetSize());
        ASSERT_TRUE(UiInput::Activate(harness.frame));
        // The page as it shows once it has drawn all of itself: its sentences are on the screen, and two
        // pictures in a row agree.
        ASSERT_TRUE(WaitFor([&] { return DarkPixels(UiInput::PhotographScreen(area)) > 500; }));
        wxImage last = UiInput::PhotographScreen(area);
        ASSERT_TRUE(WaitFor([&] {
            const wxImage now = UiInput::PhotographScreen(area);
            const bool same = Same(now, last);
            last = now;
            return same;
        }));
        before = last;
    }

    // Waits until the screen shows the page as before; the picture after is kept under the name.
    bool PageWhole(const char* name)
    {
        const bool whole = WaitFor([&] { return Same(UiInput::PhotographScreen(area), before); });
        const wxImage after = UiInput::PhotographScreen(area);
        UiInput::SaveScreenshot(after, name);
        if (!whole)
            ADD_FAILURE() << name << ": " << Differing(after, before) << " pixels differ";
        return whole;
    }

    // The pointer into the page, away from where the windows open.
    void PointerToCorner()
    {
        wxUIActionSimulator input;
        UiTest::MoveTo(input, area.GetTopLeft() + wxPoint(5, 5));
    }

    PageHarness harness{wxSize(900, 700), wxPoint(20, 20)};
    wxRect area;
    wxImage before;
};

TEST_F(PageUncovered, ADialogClosedByEscape)
{
    auto* dialog = new wxDialog(harness.frame, wxID_ANY, "Rename", area.GetPosition() + wxPoint(120, 90),
                                wxSize(360, 220));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxButton(dialog, wxID_CANCEL, "Cancel"), 0, wxALL, 20);
    dialog->SetSizer(sizer);
    dialog->Show();
    ASSERT_TRUE(UiInput::Activate(dialog));
    ASSERT_TRUE(WaitFor([&] { return !Same(UiInput::PhotographScreen(area), before); }));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(WaitFor([&] { return !dialog->IsShown(); }));
    EXPECT_TRUE(PageWhole("uncovered_dialog"));
    dialog->Destroy();
}

// The program's own Rename dialog, modal over the page as the history pane opens it, a new name typed and
// confirmed with Return.
TEST_F(PageUncovered, TheRenameDialogConfirmedWithReturn)
{
    const wxPoint anchor = area.GetPosition() + wxPoint(area.width / 2, 120);
    CDlgRename dialog(harness.frame, "Old name", anchor);
    UiInput::ModalDriver driver([](wxDialog* d) { return dynamic_cast<CDlgRename*>(d) != nullptr; },
                                [&](wxDialog*) {
                                    EXPECT_TRUE(UiInput::TypeText("New name"));
                                    EXPECT_TRUE(UiInput::PressKey(WXK_RETURN));
                                });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(dialog.GetName(), "New name");
    EXPECT_TRUE(PageWhole("uncovered_rename"));
}

TEST_F(PageUncovered, AMenuAndItsSubmenuClosedByEscape)
{
    wxMenu menu;
    menu.Append(wxID_ANY, "First");
    auto* sub = new wxMenu;
    for (int i = 0; i < 8; ++i)
        sub->Append(wxID_ANY, wxString::Format("Submenu item %d with a long name", i));
    menu.AppendSubMenu(sub, "More");
    menu.Append(wxID_ANY, "Last");
    PointerToCorner();
    // The menu runs its own loop: the keys come from a timer once each menu is on the screen.
    bool subShown = false;
    int step = 0;
    wxTimer keys;
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // One look each time (the menu's loop must not wait here): the open menu holds the keyboard.
        GtkWidget* top = menu.m_menu != nullptr ? gtk_widget_get_toplevel(menu.m_menu) : nullptr;
        GtkWidget* subTop = sub->m_menu != nullptr ? gtk_widget_get_toplevel(sub->m_menu) : nullptr;
        if (step == 0 && top != nullptr && gtk_widget_get_mapped(top) && UiInput::TryPressKey(WXK_DOWN)) {  // First
            UiInput::TryPressKey(WXK_DOWN);  // More
            UiInput::TryPressKey(WXK_RIGHT);
            step = 1;
        } else if (step == 1 && subTop != nullptr && gtk_widget_get_mapped(subTop)) {
            subShown = true;
            if (UiInput::TryPressKey(WXK_ESCAPE))
                step = 2;
        } else if (step == 2 && (subTop == nullptr || !gtk_widget_get_mapped(subTop)) &&
                   UiInput::TryPressKey(WXK_ESCAPE)) {
            step = 3;
        }
    });
    keys.Start(50);
    harness.frame->PopupMenu(&menu, harness.frame->ScreenToClient(area.GetPosition() + wxPoint(200, 150)));
    keys.Stop();
    EXPECT_TRUE(subShown);
    EXPECT_TRUE(PageWhole("uncovered_menu"));
}

TEST_F(PageUncovered, ADesktopAlertClosedByAClick)
{
    CDesktopAlert* alert = NsGlobal::DesktopAlert(harness.frame, "Summary was saved to history", kAlertIconEnvelope, 5);
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(WaitFor([&] { return alert->GetPosition() == alert->GetTargetPosition(); }));
    ASSERT_TRUE(area.Intersects(alert->GetScreenRect()));
    const int sequence = alert->GetSequenceId();
    EXPECT_TRUE(UiInput::ClickCentre(alert));
    ASSERT_TRUE(WaitFor([&] { return !GetAlertPositionTable().Contains(harness.frame, sequence); }));
    PointerToCorner();
    EXPECT_TRUE(PageWhole("uncovered_alert"));
}

}  // namespace
