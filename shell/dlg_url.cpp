/*
 * Builds a small dialog with one address field and lets OK close it only once the typed text has
 * passed NsDlg::CheckURL.
 */
#include "shell/dlg_url.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "shell/logic/dlg_address_check.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/wx_text.h"

CURLDlg::CURLDlg(wxWindow* parent)
    : wxDialog(parent, IDD, "Summarize URL"), m_error(NsDlg::kUrlIncorrect)
{
    auto* frame = new wxStaticBoxSizer(wxVERTICAL, this);
    auto* label = new wxStaticText(frame->GetStaticBox(), wxID_ANY, "&Address of the web page to summarize:");
    // The width is given in dialog units, so it follows the dialog's font; -1 leaves the height to
    // the control.
    m_edit = new wxTextCtrl(frame->GetStaticBox(), IDC_URL, "http://", wxDefaultPosition,
                            wxSize(ConvertDialogToPixels(wxSize(220, 0)).x, -1), wxTE_DONTWRAP);
    NsDlg::LabelField(label, m_edit);
    frame->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    frame->Add(m_edit, 0, wxEXPAND | wxALL, 5);


    NsDlg::LayOutDialog(this, frame, "Summarize");
    // The handler does not skip the event, so wxDialog's own OK handling does not run and a
    // refused address keeps the dialog open.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    m_edit->SetFocus();
}

bool CURLDlg::OnOK()
{
    // The check works on local copies: a refused address leaves m_url as it was.
    std::wstring url = NsWxText::ToWide(m_edit->GetValue());
    std::wstring error = NsWxText::ToWide(m_error);
    if (!NsDlg::CheckURL(url, error)) {
        m_error = error;
        NsDlg::ShowMessage(this, m_error, "Error", wxOK | wxICON_ERROR);
        // The address is to be corrected: it gets the focus back, selected.
        m_edit->SetFocus();
        m_edit->SelectAll();
        return false;
    }
    m_url = url;
    NsDlg::EndDialog(this, wxID_OK);
    return true;
}
