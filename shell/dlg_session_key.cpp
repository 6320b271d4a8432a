/*
 * Asks for the API key and stores it in the configuration it was given. The constructor builds the
 * controls, binds the events and then loads the stored key into the masked field, so the dialog is
 * filled before ShowModal places it and runs it. OK keeps the text in the dialog first and then
 * tries to store it; Cancel stores nothing. A click on the link arrives as a message and opens the
 * key page in the browser.
 */
#include "shell/dlg_session_key.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "foundation/log.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "panes/hyperlink.h"
#include "platform/wx/browser.h"
#include "platform/wx/window_message.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/wx_text.h"
#include "shell/main_frame.h"
#include "shell/logic/dlg_input_limits.h"

const char* const Dlg_SessionKey::kKeyName = OnlSumConfig::kSessionKey;
const char* const Dlg_SessionKey::kKeyPageHost = "www.corvane.com";

Dlg_SessionKey::Dlg_SessionKey(OnlSumConfig* config, wxWindow* parent)
    : wxDialog(parent, IDD, "Corvane API Key"), m_config(config)
{
    const wxSize unit = ConvertDialogToPixels(wxSize(281, 14));
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Enter Corvane API Key:");
    m_edit = new wxTextCtrl(group->GetStaticBox(), IDC_KEY, wxString(), wxDefaultPosition,
                            wxSize(unit.x, -1), wxTE_PASSWORD);
    m_edit->SetMaxLength(NsDlg::kMaxSessionKeyLength);
    group->Add(m_edit, 0, wxEXPAND | wxALL, 4);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_link = new CMyHyperLink(group->GetStaticBox(), IDC_LINK, "Get Corvane API Key from WEB");
    m_link->SetNotifyParent(true);
    row->Add(m_link, 0, wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    // The buttons are children of the group box. Their command events travel up through the
    // parents, so the handlers bound on the dialog still get them.
    auto* ok = new wxButton(group->GetStaticBox(), wxID_OK, "OK");
    ok->SetDefault();
    row->Add(ok, 0, wxRIGHT, 5);
    row->Add(new wxButton(group->GetStaticBox(), wxID_CANCEL, "Cancel"));
    group->Add(row, 0, wxEXPAND | wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 1, wxEXPAND | wxALL, 7);
    SetSizerAndFit(top);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // The link sits in the group box; its notice comes to the box and is passed on here.
    group->GetStaticBox()->Bind(EVT_QUILLET_MESSAGE, &Dlg_SessionKey::OnMessage, this);
    Bind(EVT_QUILLET_MESSAGE, &Dlg_SessionKey::OnMessage, this);
    // Comes last, because it writes to the edit field and moves the focus there.
    OnInitDialog();
}

void Dlg_SessionKey::OnInitDialog()
{
    m_key.clear();
    if (m_config != nullptr) {
        std::string value;
        // A result of 0 means the value was read. Without a configuration, or when the read fails,
        // the field starts empty.
        if (m_config->GetString(kKeyName, value) == 0)
            m_key = value;
    }
    // ChangeValue sets the text without sending a text event, so the filling does not look like
    // typing.
    m_edit->ChangeValue(NsGlobal::ToCString(m_key));
    m_edit->SetFocus();
}

int Dlg_SessionKey::ShowModal()
{
    // Centred on the main window, whoever owns the dialog; on the screen while there is none.
    wxWindow* over = g_pMainFrame != nullptr && g_pMainFrame->IsShownOnScreen() ? g_pMainFrame : nullptr;
    // The second choice is the owner's top-level window, taken only if it is on screen; a hidden
    // window gives no useful place to centre on.
    if (over == nullptr && GetParent() != nullptr && wxGetTopLevelParent(GetParent())->IsShownOnScreen())
        over = wxGetTopLevelParent(GetParent());
    if (over != nullptr) {
        const wxRect area = over->GetScreenRect();
        const wxSize size = GetSize();
        // Half of the spare width goes on the left: over a window at x = 100 that is 1000 wide, a
        // dialog of 400 moves to 100 + 300 = 400.
        Move(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
    } else {
        CentreOnScreen();
    }
    return wxDialog::ShowModal();
}

void Dlg_SessionKey::OnOK()
{
    // The text is taken as typed, without trimming, and an empty one is passed on as well.
    m_key = NsWxText::ToUtf8(m_edit->GetValue());
    std::string err;
    // The null test comes first, so a missing configuration counts as a failed save, with an empty
    // error text.
    if (m_config == nullptr || m_config->SetString(kKeyName, m_key, err) != 0) {
        // The key stays set for this run; the user learns that it was not kept. The text never holds the key.
        GetLog()->Error("Cannot save the API key: " + err);
        NsDlg::ShowMessage(this,
                           "The API key could not be saved; it is used until the program ends.\n"
                               + NsWxText::FromUtf8(err),
                           NsDlg::ProgramTitle(), wxOK | wxICON_WARNING);
    }
    // Reached after a failed save too, so wxID_OK tells the caller that a key was entered, not
    // that it was stored.
    NsDlg::EndDialog(this, wxID_OK);
}

void Dlg_SessionKey::OnCancel()
{
    NsDlg::EndDialog(this, wxID_CANCEL);
}

void Dlg_SessionKey::OnLinkClick()
{
    NsLink::OpenInBrowser(wxString("http://") + kKeyPageHost);
}

void Dlg_SessionKey::OnMessage(QuilletMessageEvent& event)
{
    // The message carries the id of the clicked link. A handled click is not skipped, so it goes
    // no further; other messages are passed on.
    if (event.GetMessage() == QMsg::WM_HYPERLINKCLICKED && event.GetWParam() == IDC_LINK) {
        event.SetResult(0);
        OnLinkClick();
        return;
    }
    event.Skip();
}
