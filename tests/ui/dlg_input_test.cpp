// The small modal dialogs, driven through their handlers without a modal loop.
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <wx/display.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "platform/wx/dlg_common.h"
#include "platform/wx/wx_text.h"
#include "platform/wx/dlg_file.h"
#include "panes/dlg_rename.h"
#include "shell/dlg_save_all.h"
#include "shell/dlg_server_address.h"
#include "shell/dlg_url.h"
#include "shell/dlg_user_pwd.h"

namespace {

// Records the message boxes a dialog shows instead of showing them.
class DialogTest : public ::testing::Test {
protected:
    // One message box as the dialog asked for it; the style is kept so that a test can check the
    // icon too.
    struct Shown {
        wxString text;
        wxString caption;
        long style;
    };
    void SetUp() override
    {
        // Answering wxID_OK at once keeps a refusal from blocking the test in a message box that
        // nobody would close.
        NsDlg::SetMessageHook([this](wxWindow*, const wxString& text, const wxString& caption, long style) {
            shown.push_back({text, caption, style});
            return wxID_OK;
        });
    }
    // The hook writes into this fixture's vector, so it is removed before the vector goes.
    void TearDown() override { NsDlg::SetMessageHook(nullptr); }
    std::vector<Shown> shown;
};

TEST_F(DialogTest, UrlDialogCompletesAnAddressWithoutScheme)
{
    CURLDlg dlg(nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Summarize URL");
    EXPECT_EQ(dlg.GetEdit()->GetValue(), "http://");
    EXPECT_EQ(dlg.GetEdit()->GetId(), CURLDlg::IDC_URL);
    EXPECT_EQ(wxStaticCast(dlg.FindWindow(wxID_OK), wxButton)->GetLabel(), "Summarize");

    dlg.GetEdit()->SetValue("example.com/news");
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.GetURL(), "http://example.com/news");
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
    EXPECT_TRUE(shown.empty());
}

TEST_F(DialogTest, UrlDialogRefusesAnAddressWithoutHostAndStaysOpen)
{
    // Three ways to have no host: nothing typed, the bare scheme the box starts with, and a path
    // straight after the slashes. Clearing the record and building a new dialog in each round
    // keeps one round's message or result from passing for the next one's.
    for (const char* typed : {"", "http://", "https:///x"}) {
        shown.clear();
        CURLDlg dlg(nullptr);
        dlg.GetEdit()->SetValue(typed);
        EXPECT_FALSE(dlg.OnOK()) << typed;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "The format of the URL is invalid.");
        EXPECT_EQ(shown[0].caption, "Error");
        EXPECT_TRUE(shown[0].style & wxICON_ERROR);
        EXPECT_TRUE(dlg.GetURL().empty());
        EXPECT_NE(dlg.GetReturnCode(), wxID_OK);
    }
}

TEST_F(DialogTest, UrlDialogRunsModallyAndEndsOnItsOwnButton)
{
    CURLDlg dlg(nullptr);
    // ShowModal blocks until the dialog ends, so the input has to be queued beforehand; CallAfter
    // runs it once the modal loop handles events. The click is sent to the button's own handler
    // and travels up to the dialog as a real one would. Without it ShowModal would not return.
    dlg.CallAfter([&dlg] {
        dlg.GetEdit()->SetValue("https://example.org/");
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(dlg.FindWindow(wxID_OK));
        dlg.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(dlg.ShowModal(), wxID_OK);
    EXPECT_EQ(dlg.GetURL(), "https://example.org/");
}

TEST_F(DialogTest, ServerAddressDialogAcceptsOnlyAHostWithOptionalPort)
{
    CServerAddressDlg dlg("old.example.com", nullptr);
    EXPECT_EQ(dlg.GetTitle(), "VRD REST API Server Address");
    EXPECT_EQ(dlg.GetEdit()->GetValue(), "old.example.com");

    // The blank and the slash make this no host. GetAddress keeps the value given to the
    // constructor, so a caller that reads it after a refusal still gets the old address.
    dlg.GetEdit()->SetValue("bad host/path");
    EXPECT_FALSE(dlg.OnOK());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, CServerAddressDlg::kInvalidAddress);
    EXPECT_EQ(dlg.GetAddress(), "old.example.com") << "a refused text is not handed back";

    // Blanks around the address are trimmed before it is handed back; the port stays part of it.
    dlg.GetEdit()->SetValue("  127.0.0.1:8080 ");
    EXPECT_TRUE(dlg.OnOK());
    EXPECT_EQ(dlg.GetAddress(), "127.0.0.1:8080");
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);

    CServerAddressDlg empty(nullptr);
    EXPECT_TRUE(empty.GetEdit()->GetValue().empty());
}

TEST_F(DialogTest, RenameDialogOpensUnderItsAnchorWithTheNameSelected)
{
    CDlgRename dlg(nullptr, "Old summary", wxPoint(400, 300));
    EXPECT_EQ(dlg.GetTitle(), "Rename");
    EXPECT_EQ(dlg.GetEdit()->GetId(), CDlgRename::IDC_NAME);
    EXPECT_EQ(dlg.GetPosition(), CDlgRename::PlaceUnder(wxPoint(400, 300), dlg.GetClientSize().x));
    // PlaceUnder centres the dialog on the anchor and keeps the anchor's height: for a width of
    // 200, x is 400 - 200 / 2 = 300 and y stays 300.
    EXPECT_EQ(CDlgRename::PlaceUnder(wxPoint(400, 300), 200), wxPoint(300, 300));
    long from = 0, to = 0;
    dlg.GetEdit()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    // The selection covers all 11 characters, so typing replaces the old name.
    EXPECT_EQ(to, static_cast<long>(wxString("Old summary").length()));

    dlg.GetEdit()->SetValue("New name");
    dlg.OnOK();
    EXPECT_EQ(dlg.GetName(), "New name");
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
}

// A row near the screen's edge still gets the whole dialog on the screen, the start of its name in sight.
TEST_F(DialogTest, RenameDialogStaysWhollyOnTheScreenNearItsEdges)
{
    const wxRect screen = wxDisplay(0u).GetClientArea();
    // Anchors near the left, right and bottom edges. Centring alone would not do: 20 pixels from
    // the left edge, a dialog 200 wide would start 80 pixels off the screen, so the constructor
    // has to shift it back in.
    for (const wxPoint anchor : {wxPoint(screen.x + 20, screen.y + 300), wxPoint(screen.GetRight() - 5, screen.y + 300),
                                 wxPoint(screen.x + 400, screen.GetBottom() - 5)}) {
        CDlgRename dlg(nullptr, "A long name of a kept summary", anchor);
        const wxRect placed(dlg.GetPosition(), dlg.GetSize());
        EXPECT_TRUE(screen.Contains(placed)) << anchor.x << "," << anchor.y << " gives " << placed.x << "," << placed.y
                                             << " " << placed.width << "x" << placed.height;
    }
}

TEST_F(DialogTest, SaveAllDialogGrowsForALongTitleAndAnswersButtonIds)
{
    CSaveAllDialog shortOne(nullptr);
    shortOne.SetDocumentTitle("Report");
    EXPECT_EQ(shortOne.GetQuestion(), "Save Report to History?");
    EXPECT_EQ(shortOne.GetTitle(), "Quillet");
    CSaveAllDialog ampersand(nullptr);
    // In a wxWidgets label a single ampersand marks the access key and is not displayed. The
    // title's ampersand must therefore be escaped, or GetLabelText, which strips such marks, would
    // give "RD notes.txt".
    ampersand.SetDocumentTitle("R&D notes.txt");
    EXPECT_EQ(ampersand.GetQuestionControl()->GetLabelText(), "Save R&D notes.txt to History?");

    CSaveAllDialog longOne(nullptr);
    wxString title;
    // Thirty times 40 characters make a title of 1200, far more than one line of the dialog can
    // take.
    for (int i = 0; i < 30; ++i)
        title += "Quarterly report of the northern region ";
    longOne.SetDocumentTitle(title);
    EXPECT_GT(longOne.GetSize().y, shortOne.GetSize().y) << "the dialog grows instead of cutting the question";
    EXPECT_LE(longOne.GetSize().x, shortOne.GetSize().x + 50) << "it grows in height, not in width";
    // The control is at least as tall as its wrapped text needs, so no line is clipped.
    EXPECT_GE(longOne.GetQuestionControl()->GetSize().y, longOne.GetQuestionControl()->GetBestSize().y);

    const int ids[] = {CSaveAllDialog::ID_YES, CSaveAllDialog::ID_YESTOALL, CSaveAllDialog::ID_NO,
                       CSaveAllDialog::ID_NOTOALL, CSaveAllDialog::ID_CANCEL};
    // Each button ends the dialog with its own id as the return code, which is how a caller tells
    // the five answers apart. A new dialog per id rules out a code left over from the round
    // before.
    for (int id : ids) {
        CSaveAllDialog dlg(nullptr);
        ASSERT_NE(dlg.FindWindow(id), nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        dlg.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(dlg.GetReturnCode(), id);
    }

    CSaveAllDialog esc(nullptr);
    // Esc arrives as a char hook event and must give the dialog's own cancel id, the same answer
    // as its Cancel button.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    esc.GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(esc.GetReturnCode(), CSaveAllDialog::ID_CANCEL);
}

TEST_F(DialogTest, LoginDialogHandsBackBothTextsAndStartsWithAnEmptyPassword)
{
    // A password handed to the constructor is not put into the box; only the user name is filled
    // in.
    CUserPwdDlg dlg("anna", "secret", nullptr);
    EXPECT_EQ(dlg.GetTitle(), "Login");
    EXPECT_EQ(dlg.GetUserEdit()->GetValue(), "anna");
    EXPECT_TRUE(dlg.GetPasswordEdit()->GetValue().empty());
    // The bytes C3 A9 are one accented letter in UTF-8. The box holds it as wide text and
    // GetUserName gives the UTF-8 bytes back, so a name outside ASCII survives the round trip.
    dlg.GetUserEdit()->SetValue(NsWxText::FromUtf8("b\xC3\xA9la"));
    dlg.GetPasswordEdit()->SetValue("pw");
    dlg.OnOK();
    EXPECT_EQ(dlg.GetUserName(), "b\xC3\xA9la");
    EXPECT_EQ(dlg.GetPassword(), "pw");
    EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
}

TEST_F(DialogTest, FileDialogCarriesItsOwnOkText)
{
    CFileDialogExt dlg(true, wxString(), wxString(), wxFD_FILE_MUST_EXIST, "Text files (*.txt)|*.txt", nullptr,
                       "Summarize File");
    // Zero is the result for a text that was taken, not a false; GetButtonText then reads it back.
    EXPECT_EQ(dlg.ChangeButtonText("Summarize"), 0);
    EXPECT_EQ(dlg.GetButtonText(), "Summarize");
    EXPECT_EQ(dlg.GetMessage(), "Summarize File");
    EXPECT_TRUE(dlg.ApplyButtonTexts());
}

// Cursors may nest, so the state has to be a count and not a flag: when the inner one ends the
// count goes from 2 to 1 and the cursor stays active. A flag cleared by the inner destructor would
// fail the check after the inner block.
TEST(WaitCursor, CountsItsLiveInstances)
{
    EXPECT_FALSE(CPersistentWaitCursor::IsWaitCursorActive());
    {
        CPersistentWaitCursor outer;
        {
            CPersistentWaitCursor inner;
            EXPECT_TRUE(CPersistentWaitCursor::IsWaitCursorActive());
        }
        EXPECT_TRUE(CPersistentWaitCursor::IsWaitCursorActive());
    }
    EXPECT_FALSE(CPersistentWaitCursor::IsWaitCursorActive());
}

}  // namespace
