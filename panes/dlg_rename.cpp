#include "panes/dlg_rename.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/wx/dlg_common.h"

CDlgRename::CDlgRename(wxWindow* parent, const wxString& name, const wxPoint& anchor)
    : wxDialog(parent, IDD, "Rename"), m_name(name)
{
    m_edit = new wxTextCtrl(this, IDC_NAME, name, wxDefaultPosition,
                            wxSize(ConvertDialogToPixels(wxSize(160, 0)).x, -1));
    NsDlg::LayOutDialog(this, m_edit);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);

    Move(PlaceUnder(anchor, GetClientSize().x));
    m_edit->SetFocus();
    m_edit->SelectAll();
}

wxPoint CDlgRename::PlaceUnder(const wxPoint& anchor, int clientWidth)
{
    return wxPoint(anchor.x - clientWidth / 2, anchor.y);
}

void CDlgRename::OnOK()
{
    m_name = m_edit->GetValue();
    NsDlg::EndDialog(this, wxID_OK);
}
