#include "panes/dlg_rename.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>

#include "platform/wx/dlg_common.h"

CDlgRename::CDlgRename(wxWindow* parent, const wxString& name, const wxPoint& anchor)
    : wxDialog(parent, IDD, "Rename"), m_name(name)
{
    m_edit = new wxTextCtrl(this, IDC_NAME, name, wxDefaultPosition,
                            wxSize(ConvertDialogToPixels(wxSize(160, 0)).x, -1));
    NsDlg::LayOutDialog(this, m_edit);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);

    // Under its anchor, but wholly on the anchor's display: a row near the screen's edge would put part of
    // the dialog, and the start of the name, out of sight.
    const int display = wxDisplay::GetFromPoint(anchor);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    const wxPoint wanted = PlaceUnder(anchor, GetClientSize().x);
    const wxSize size = GetSize();
    Move(std::max(screen.x, std::min(wanted.x, screen.GetRight() + 1 - size.x)),
         std::max(screen.y, std::min(wanted.y, screen.GetBottom() + 1 - size.y)));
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
