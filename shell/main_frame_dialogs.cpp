// The main frame's questions and notices: the program's dialogs, message box and desktop alert.
#include "foundation/strings.h"
#include "platform/wx/browser.h"
#include "platform/wx/wx_text.h"
#include "shell/app.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/dlg_file.h"
#include "shell/dlg_save_all.h"
#include "shell/dlg_server_address.h"
#include "shell/dlg_session_key.h"
#include "shell/dlg_url.h"
#include "shell/dlg_user_pwd.h"
#include "shell/main_frame.h"
#include "shell/shell_notices.h"

namespace {

// The open-file filter of the Summarize File command.
const char* const kSummarizeFileFilter =
    "All Supported Files (doc, ppt, rtf, txt, html, mht, mhtml, chm, msg, xml, pdf)|*.doc;*.docx;*.ppt;*.rtf;*.txt;"
    "*.html;*.htm;*.mht;*.mhtml;*.chm;*.msg;*.xml;*.pdf|MS Word Document (*.doc, *.docx)|*.doc;*.docx|MS PowerPoint "
    "(*.ppt)|*.ppt|Rich text files (*.rtf)|*.rtf|Text files (*.txt)|*.txt|HTML files (*.html, *.mht)|*.html;*.htm;"
    "*.mht;*.mhtml|Compiled html help (*.chm)|*.chm|Microsoft Exchange mail document (*.msg)|*.msg|Extensible Markup "
    "Language (*.xml)|*.xml||";

}  // namespace

// Asks with the frame as parent. The dialog itself is made in the virtual AskSessionKeyOver, so
// replacing that one changes this question too.
bool CMainFrame::AskSessionKey()
{
    return AskSessionKeyOver(this);
}

// The dialog works on m_config directly and nothing is copied back here; the result says only
// whether it ended with OK.
bool CMainFrame::AskSessionKeyOver(wxWindow* parent)
{
    Dlg_SessionKey dlg(m_config, parent);
    return dlg.ShowModal() == wxID_OK;
}

// The address goes both ways: it fills the dialog and is replaced only after OK, so a cancel
// leaves the caller's text as it was.
bool CMainFrame::AskServerAddress(std::wstring& address)
{
    CServerAddressDlg dlg(NsGlobal::ToStdString(address), this);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    address = NsGlobal::ToCString(dlg.GetAddress());
    return true;
}

// What url holds on entry is not shown to the user; it is written only after OK.
bool CMainFrame::AskURL(std::wstring& url)
{
    CURLDlg dlg(this);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    url = NsWxText::ToWide(dlg.GetURL());
    return true;
}

bool CMainFrame::AskFileToSummarize(std::wstring& path)
{
    // wx ends a filter without the empty pair that closes the Windows form.
    wxString filter(kSummarizeFileFilter);
    // The constant ends in "*.xml||" and is passed on ending in "*.xml", which leaves whole pairs
    // of description and pattern.
    if (filter.EndsWith("||"))
        filter.RemoveLast(2);
    CFileDialogExt dlg(true, wxString(), wxString(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, filter, this, "Summarize File");
    dlg.ChangeButtonText("Summarize");
    if (dlg.ShowModal() != wxID_OK)
        return false;
    path = dlg.GetChosenPath();
    // An OK without a path counts as a cancel, but path has been overwritten by then; a real
    // cancel returns earlier and leaves it alone.
    return !path.empty();
}

int CMainFrame::AskSaveAll(const std::wstring& title)
{
    return AskSaveAllQuestion(this, title);
}

void CMainFrame::ShowAlert(const wxString& text, int icon)
{
    NsGlobal::GetNotices().Alert(NsWxText::ToWide(text), icon, 1);
}

void CMainFrame::OnHomePage()
{
    NsLink::OpenInBrowser(kHomePage);
}

// Both values prefill the dialog and are replaced together after OK; a cancel changes neither.
bool CMainFrame::AskUserCredentials(std::string& userName, std::string& password)
{
    CUserPwdDlg dlg(userName, password, this);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    userName = dlg.GetUserName();
    password = dlg.GetPassword();
    return true;
}
