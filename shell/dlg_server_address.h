// CServerAddressDlg: "VRD REST API Server Address": edits the service host and hands it back to the
// caller, which stores it. Only a host name or address with an optional ":port" is accepted.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/textctrl.h>

class CServerAddressDlg : public wxDialog {
public:
    enum { IDD = 396, IDC_ADDRESS = 1057 };
    static const char* const kInvalidAddress;

    explicit CServerAddressDlg(wxWindow* parent = nullptr);
    CServerAddressDlg(const std::string& address, wxWindow* parent = nullptr);

    // The accepted address, for the caller to store after OK.
    std::string GetAddress() const { return m_address; }
    wxTextCtrl* GetEdit() const { return m_edit; }

    // The OK button: a valid address (surrounding blanks dropped) ends the dialog with OK; any other
    // text shows why and keeps the dialog open. Answers whether it was accepted.
    bool OnOK();

private:
    void Build();

    wxTextCtrl* m_edit = nullptr;
    std::string m_address;
};
