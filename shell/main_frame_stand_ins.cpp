#include "shell/main_frame_stand_ins.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/textdlg.h>

#include "foundation/log.h"
#include "platform/wx/registry_profile.h"
#include "shell/app.h"
#include "shell/app_browser.h"
#include "shell/app_command_ids.h"
#include "shell/main_frame.h"

namespace {

// The open-file filter of the Summarize File command.
const char* const kSummarizeFileFilter =
    "All Supported Files (doc, ppt, rtf, txt, html, mht, mhtml, chm, msg, xml, pdf)|*.doc;*.docx;*.ppt;*.rtf;*.txt;"
    "*.html;*.htm;*.mht;*.mhtml;*.chm;*.msg;*.xml;*.pdf|MS Word Document (*.doc, *.docx)|*.doc;*.docx|MS PowerPoint "
    "(*.ppt)|*.ppt|Rich text files (*.rtf)|*.rtf|Text files (*.txt)|*.txt|HTML files (*.html, *.mht)|*.html;*.htm;"
    "*.mht;*.mhtml|Compiled html help (*.chm)|*.chm|Microsoft Exchange mail document (*.msg)|*.msg|Extensible Markup "
    "Language (*.xml)|*.xml||";

// A plain square picture with a letter, until the ribbon's own images are in.
wxBitmap MakeIcon(const wxColour& colour, const wxString& letter, int size)
{
    wxBitmap bitmap(size, size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(colour.ChangeLightness(70)));
    dc.DrawRoundedRectangle(1, 1, size - 2, size - 2, size / 6);
    dc.SetTextForeground(*wxWHITE);
    wxFont font = dc.GetFont();
    font.SetPixelSize(wxSize(0, size / 2));
    font.MakeBold();
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(letter);
    dc.DrawText(letter, (size - extent.x) / 2, (size - extent.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

struct StandInButton {
    int id;
    const char* label;
    const char* tip;
    const char* letter;
    unsigned long rgb;
};

void AddPanel(wxRibbonPage* page, const char* title, std::initializer_list<StandInButton> buttons)
{
    auto* panel = new wxRibbonPanel(page, wxID_ANY, title);
    auto* bar = new wxRibbonButtonBar(panel);
    for (const StandInButton& b : buttons) {
        const wxColour colour((b.rgb >> 16) & 0xFF, (b.rgb >> 8) & 0xFF, b.rgb & 0xFF);
        bar->AddButton(b.id, b.label, MakeIcon(colour, b.letter, 32), b.tip,
                       b.id == QCmd::ID_FILE_MRU_FILE1 ? wxRIBBON_BUTTON_DROPDOWN
                       : b.id == QCmd::ID_KEEP_ON_TOP  ? wxRIBBON_BUTTON_TOGGLE
                                                       : wxRIBBON_BUTTON_NORMAL);
    }
}

}  // namespace

wxRibbonBar* CreateRibbonStandIn(CMainFrame* frame)
{
    auto* ribbon = new wxRibbonBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                       wxRIBBON_BAR_SHOW_PANEL_EXT_BUTTONS);
    auto* page = new wxRibbonPage(ribbon, wxID_ANY, "Summary");
    AddPanel(page, "Summarize",
             {{QCmd::ID_SUMMARIZE_FILE, "File", "Summarize a file (Ctrl+O)", "F", 0x2E6DB4},
              {QCmd::ID_SUMMARIZE_URL, "URL", "Summarize a web page (Ctrl+U)", "U", 0x2E8B57},
              {QCmd::ID_SUMMARIZE_CLIPBOARD, "Clipboard", "Summarize the clipboard's text", "C", 0xB8860B},
              {QCmd::ID_FILE_MRU_FILE1, "Recent", "Summarize a recent file again", "R", 0x6A5ACD}});
    AddPanel(page, "Service",
             {{QCmd::ID_SERVER_ADDRESS, "Server", "The service's server address", "S", 0x555555},
              {QCmd::ID_CREDENTIALS, "API Key", "Your Corvane API key", "K", 0x8B4513}});
    AddPanel(page, "Window", {{QCmd::ID_KEEP_ON_TOP, "On Top", "Keep the window on top (Ctrl+T)", "T", 0x4682B4}});
    AddPanel(page, "Help",
             {{QCmd::ID_HELP, "Help", "Show the help (F1)", "?", 0x2F4F4F},
              {QCmd::ID_HOME_PAGE, "Home Page", "Learn more about Corvane", "H", 0x1E90FF},
              {QCmd::ID_APP_ABOUT, "About", "About Quillet", "i", 0x708090}});
    ribbon->Realise();
    return ribbon;
}

void BindRibbonStandIn(CMainFrame* frame)
{
    frame->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [frame](wxRibbonButtonBarEvent& event) {
        wxCommandEvent command(wxEVT_MENU, event.GetId());
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
    });
    frame->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [frame](wxRibbonButtonBarEvent& event) {
        if (event.GetId() != QCmd::ID_FILE_MRU_FILE1 || frame->GetProfile() == nullptr)
            return;
        wxMenu menu;
        const wxFileHistory& recent = frame->GetProfile()->GetRecentFileList();
        for (size_t i = 0; i < recent.GetCount(); ++i)
            menu.Append(QCmd::ID_FILE_MRU_FILE1 + static_cast<int>(i), wxString::Format("&%d %s", static_cast<int>(i + 1), recent.GetHistoryFile(i)));
        if (recent.GetCount() == 0)
            menu.Append(wxID_NONE, "(no recent files)")->Enable(false);
        event.PopupMenu(&menu);
    });
}

int CMainFrame::ShowMessageBox(const wxString& text, long style)
{
    return wxMessageBox(text, wxString(g_strAppTitle), style, this);
}

bool CMainFrame::AskSessionKey(wxWindow* parent)
{
    std::string key;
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
    wxTextEntryDialog dlg(this, wxString(), "Summarize URL", "http://");
    for (;;) {
        if (dlg.ShowModal() != wxID_OK)
            return false;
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
    if (GetStatusBar() != nullptr)
        SetStatusText(text.BeforeFirst('\n') + " " + text.AfterFirst('\n'), 0);
}

void CMainFrame::OnHomePage()
{
    OpenInBrowser(kHomePage);
}
