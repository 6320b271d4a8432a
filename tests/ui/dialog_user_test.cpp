// The program's dialogs as a user meets them on the display: where they open, where the focus goes and how
// they look.
#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "shell/dlg_about.h"
#include "platform/wx/dlg_common.h"
#include "shell/dlg_session_key.h"
#include "shell/dlg_url.h"
#include "shell/main_frame.h"

namespace {

class QuietFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool AskSessionKey() override { return false; }
};

class DialogUser : public UiTest::FrameFilesFixture {
protected:
    void TearDown() override
    {
        NsDlg::SetMessageHook(nullptr);
        CloseFrameAndFiles(m_frame);
    }
    QuietFrame* m_frame = nullptr;
};

wxPoint Centre(const wxRect& rect)
{
    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

// The question about the API key opens centred over the main window when that is on the screen (asked at the
// first start without a parent, or later from the main window), else centred on the screen, never in a corner.
TEST_F(DialogUser, TheApiKeyQuestionOpensCentredOverTheMainWindowOrTheScreen)
{
    for (const int round : {0, 1, 2}) {
        const bool withFrame = round > 0;
        SCOPED_TRACE(round == 0 ? "without a main window" : round == 1 ? "over the main window" : "its parent the main window");
        if (withFrame && m_frame == nullptr) {
            m_frame = new QuietFrame(&m_config, &m_profile);
            ASSERT_TRUE(m_frame->CreateFrame());
            m_frame->SetSize(60, 40, 900, 640);
            m_frame->Show();
            ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->IsShownOnScreen(); }));
        }
        const wxRect expected = withFrame ? m_frame->GetScreenRect() : wxDisplay(0u).GetGeometry();
        wxRect shown;
        Dlg_SessionKey dlg(&m_config, round == 2 ? m_frame : nullptr);
        UiInput::ModalDriver driver([](wxDialog* d) { return dynamic_cast<Dlg_SessionKey*>(d) != nullptr; },
                                    [&](wxDialog* d) {
                                        UiTest::Flush();
                                        shown = d->GetScreenRect();
                                        d->EndModal(wxID_CANCEL);
                                    });
        dlg.ShowModal();
        ASSERT_TRUE(driver.Acted());
        EXPECT_LE(std::abs(Centre(shown).x - Centre(expected).x), 2) << shown.x << "," << shown.y;
        EXPECT_LE(std::abs(Centre(shown).y - Centre(expected).y), 2) << shown.x << "," << shown.y;
    }
}

// After "The format of the URL is invalid." the address box has the focus again, its text selected for
// correcting, also when the user clicked the Summarize button.
TEST_F(DialogUser, ARefusedAddressGetsTheFocusBack)
{
    std::vector<wxString> messages;
    NsDlg::SetMessageHook([&](wxWindow*, const wxString& text, const wxString&, long) {
        messages.push_back(text);
        return wxID_OK;
    });
    CURLDlg dlg(nullptr);
    bool focused = false;
    long from = 0;
    long to = 0;
    UiInput::ModalDriver driver([](wxDialog* d) { return dynamic_cast<CURLDlg*>(d) != nullptr; },
                                [&](wxDialog* d) {
                                    auto* url = static_cast<CURLDlg*>(d);
                                    ASSERT_TRUE(UiInput::Activate(url));
                                    EXPECT_TRUE(UiInput::ClickCentre(url->GetEdit()));
                                    url->GetEdit()->SelectAll();
                                    EXPECT_TRUE(UiInput::TypeText("http://exa mple.com/"));
                                    UiTest::WaitFor([&] { return url->GetEdit()->GetValue() == "http://exa mple.com/"; });
                                    EXPECT_TRUE(UiInput::ClickCentre(url->FindWindow(wxID_OK)));
                                    UiTest::WaitFor([&] { return !messages.empty(); });
                                    UiTest::Flush();
                                    focused = wxWindow::FindFocus() == url->GetEdit();
                                    url->GetEdit()->GetSelection(&from, &to);
                                    url->EndModal(wxID_CANCEL);
                                });
    dlg.ShowModal();
    ASSERT_TRUE(driver.Acted());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The format of the URL is invalid.");
    EXPECT_TRUE(focused);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, static_cast<long>(wxString("http://exa mple.com/").length()));
}

// The address box has a label the toolkit knows as its own: the label names it, and the label's key (Alt+A)
// takes the focus to it from wherever it is in the dialog.
TEST_F(DialogUser, TheAddressBoxHasALabelWhoseKeyTakesTheFocusToIt)
{
    CURLDlg dlg(nullptr);
    wxString labelText;
    bool reached = false;
    UiInput::ModalDriver driver([](wxDialog* d) { return dynamic_cast<CURLDlg*>(d) != nullptr; },
                                [&](wxDialog* d) {
                                    auto* url = static_cast<CURLDlg*>(d);
                                    ASSERT_TRUE(UiInput::Activate(url));
                                    GtkWidget* entry = url->GetEdit()->GetHandle();
                                    GList* labels = gtk_widget_list_mnemonic_labels(entry);
                                    if (labels != nullptr && GTK_IS_LABEL(labels->data))
                                        labelText = wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(labels->data)));
                                    g_list_free(labels);
                                    UiInput::SaveScreenshot(url, "url_dialog");
                                    url->FindWindow(wxID_OK)->SetFocus();
                                    UiTest::WaitFor([&] { return wxWindow::FindFocus() == url->FindWindow(wxID_OK); });
                                    EXPECT_TRUE(UiInput::PressKey('a', wxMOD_ALT));
                                    reached = UiTest::WaitFor([&] { return wxWindow::FindFocus() == url->GetEdit(); });
                                    url->EndModal(wxID_CANCEL);
                                });
    dlg.ShowModal();
    ASSERT_TRUE(driver.Acted());
    EXPECT_EQ(labelText, "Address of the web page to summarize:");
    EXPECT_TRUE(reached);
}

// The frame of the About box holds its lines inside its border, and the picture stands on the dialog's ground.
TEST_F(DialogUser, TheAboutBoxKeepsItsLinesInsideTheFrameAndItsPictureOnTheGround)
{
    auto* dlg = new CDlgAbout(nullptr);
    dlg->Show();
    ASSERT_TRUE(UiTest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    UiTest::Flush();
    UiInput::SaveScreenshot(dlg, "about_box");
    const wxImage shot = UiInput::Photograph(dlg);
    ASSERT_TRUE(shot.IsOk());
    const auto at = [&](int x, int y) { return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)); };
    const wxColour ground = at(2, 2);
    // The frame's top border: the first row, down the middle, that is not the dialog's ground.
    const int middle = shot.GetWidth() / 2;
    int border = 0;
    while (border < shot.GetHeight() && at(middle, border) == ground)
        ++border;
    // The first line of text: the first dark row right of the picture.
    const auto dark = [&](int x, int y) { return at(x, y).GetLuminance() < 0.4; };
    int text = border + 1;
    bool found = false;
    for (; text < shot.GetHeight() && !found; ++text)
        for (int x = shot.GetWidth() * 2 / 5; x < shot.GetWidth() * 9 / 10 && !found; ++x)
            found = dark(x, text);
    ASSERT_TRUE(found);
    EXPECT_GT(text, border + 4) << "the frame's border (row " << border << ") runs through the first line";
    EXPECT_EQ(dlg->FindWindow(CDlgAbout::IDC_VERSION)->GetLabel(), CDlgAbout::VersionText());

    // The picture's corner shows the dialog's ground, as beside the picture.
    wxWindow* logo = dlg->FindWindow(CDlgAbout::IDB_LOGO);
    ASSERT_NE(logo, nullptr);
    const wxPoint corner = logo->GetScreenPosition() - dlg->GetScreenPosition() + wxPoint(1, 1);
    EXPECT_EQ(at(corner.x, corner.y), ground) << "the picture stands on a square of its own";
    dlg->Destroy();
}

}  // namespace
