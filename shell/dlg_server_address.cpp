/*
 * Lets the user edit a server address and accepts it only after a check. Both constructors share
 * Build, which sends the OK button to OnOK; the caller reads the result from GetAddress and stores
 * it.
 */
#include "shell/dlg_server_address.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "foundation/strings.h"
#include "shell/logic/dlg_address_check.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/wx_text.h"
#include "shell/logic/dlg_input_limits.h"

const char* const CServerAddressDlg::kInvalidAddress =
    "The server address is invalid: enter a host name or an IP address, optionally followed by :port.";

CServerAddressDlg::CServerAddressDlg(wxWindow* parent) : wxDialog(parent, IDD, "VRD REST API Server Address")
{
    Build();
}

CServerAddressDlg::CServerAddressDlg(const std::string& address, wxWindow* parent)
    : wxDialog(parent, IDD, "VRD REST API Server Address"), m_address(address)
{
    Build();
}

void CServerAddressDlg::Build()
{
    // Only the width is set, from 312 dialog units; -1 leaves the height to the control.
    m_edit = new wxTextCtrl(this, IDC_ADDRESS, NsGlobal::ToCString(m_address), wxDefaultPosition,
                            wxSize(ConvertDialogToPixels(wxSize(312, 0)).x, -1));
    m_edit->SetMaxLength(NsDlg::kMaxServerAddressLength);
    NsDlg::LayOutDialog(this, m_edit);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    m_edit->SetFocus();
}

bool CServerAddressDlg::OnOK()
{
    wxString text = m_edit->GetValue();
    text.Trim(true).Trim(false);
    const std::string address = NsWxText::ToUtf8(text);
    if (!NsDlg::IsValidServerAddress(address)) {
        NsDlg::ShowMessage(this, kInvalidAddress, NsDlg::ProgramTitle(), wxOK | wxICON_ERROR);
        return false;
    }
    // Changed only after the check, so after Cancel or a refused text GetAddress still answers the
    // address given at the start. Typing "  host:8080 " hands back "host:8080".
    m_address = address;
    NsDlg::EndDialog(this, wxID_OK);
    return true;
}
