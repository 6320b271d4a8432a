/*
 * Asks the user for values and shows notices through stock modal wx dialogs, the status bar and
 * the browser. The Ask methods block until the dialog closes; false means the user cancelled, and
 * true means the answer has been written to the output parameter or, for the key, to the
 * configuration when there is one.
 */
#include "shell/main_frame_stand_ins.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "foundation/log.h"
#include "shell/app.h"
#include "shell/app_browser.h"
#include "shell/main_frame.h"

namespace {

// The open-file filter of the Summarize File command.
const char* const kSummarizeFileFilter =
    "All Supported Files (doc, ppt, rtf, txt, html, mht, mhtml, chm, msg, xml, pdf)|*.doc;*.docx;*.ppt;*.rtf;*.txt;"
    "*.html;*.htm;*.mht;*.mhtml;*.chm;*.msg;*.xml;*.pdf|MS Word Document (*.doc, *.docx)|*.doc;*.docx|MS PowerPoint "
    "(*.ppt)|*.ppt|Rich text files (*.rtf)|*.rtf|Text files (*.txt)|*.txt|HTML files (*.html, *.mht)|*.html;*.htm;"
    "*.mht;*.mhtml|Compiled html help (*.chm)|*.chm|Microsoft Exchange mail document (*.msg)|*.msg|Extensible Markup "
    "Language (*.xml)|*.xml||";

}  // namespace

int CMainFrame::ShowMessageBox(const wxString& text, long style)
{
    return wxMessageBox(text, wxString(g_strAppTitle), style, this);
}

bool CMainFrame::AskSessionKey(wxWindow* parent)
{
    std::string key;
    // Without a configuration the box opens empty; a stored key is offered for editing.
    if (m_config != nullptr)
        m_config->GetString("sessionkey", key);
    wxPasswordEntryDialog dlg(parent, "Enter Corvane API Key:", "Corvane API Key", wxString::FromUTF8(key.c_str()));
    if (dlg.ShowModal() != wxID_OK)
        return false;
    if (m_config != nullptr)
        m_config->SetString("sessionkey", std::string(dlg.GetValue().utf8_str().data()));
    return true;
}

bool CMainFrame::AskServerAddress(wxString& address)
{
    wxTextEntryDialog dlg(this, wxString(), "VRD REST API Server Address", address);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    address = dlg.GetValue();
    return true;
}

bool CMainFrame::AskURL(wxString& url)
{
    // The dialog is built once outside the loop, so a refused address is still in the box when it
    // opens again.
    wxTextEntryDialog dlg(this, wxString(), "Summarize URL", "http://");
    for (;;) {
        if (dlg.ShowModal() != wxID_OK)
            return false;
        // The caller's string is overwritten before the check, so a cancel after a refused try
        // returns false with the refused text in it; use it only on true.
        url = dlg.GetValue().Strip(wxString::both);
        if (!url.Contains("://"))
            url = "http://" + url;
        if (IsBrowsableAddress(url))
            return true;
        wxMessageBox("The format of the URL is invalid.", "Error", wxOK | wxICON_ERROR, this);
    }
}

bool CMainFrame::AskFileToSummarize(wxString& path)
{
    wxString filter(kSummarizeFileFilter);
    // wx expects plain description|pattern pairs, so the closing double bar has to go or the
    // filter would not split evenly.
    if (filter.EndsWith("||"))
        filter.RemoveLast(2);
    wxFileDialog dlg(this, "Summarize File", wxString(), wxString(), filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    path = dlg.GetPath();
    return true;
}

void CMainFrame::ShowAlert(const wxString& text, int /*icon*/)
{
    if (g_bAppClosing)
        return;
    GetLog()->Info("Alert: " + std::string(text.utf8_str().data()));
    // "Title\nBody" reads "Title Body" on the one-line bar; without a line break the whole text is
    // shown, followed by a space.
    if (GetStatusBar() != nullptr)
        SetStatusText(text.BeforeFirst('\n') + " " + text.AfterFirst('\n'), 0);
}

void CMainFrame::OnHomePage()
{
    OpenInBrowser(kHomePage);
}
