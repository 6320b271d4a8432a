// CURLDlg: "Summarize URL": asks for a web address and accepts it only when it passes the address check.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

class CURLDlg : public wxDialog {
public:
    enum { IDD = 136, IDC_URL = 1022 };

    explicit CURLDlg(wxWindow* parent = nullptr);

    // The accepted address (with "http://" put in front where it had no scheme).
    wxString GetURL() const { return m_url; }
    wxString GetErrorText() const { return m_error; }
    wxTextCtrl* GetEdit() const { return m_edit; }

    // The OK button: checks the typed text; accepted ends the dialog with OK, refused shows the error in
    // a message box captioned "Error" and the dialog stays. Answers whether it was accepted.
    bool OnOK();

private:
    wxTextCtrl* m_edit = nullptr;
    wxString m_url;
    wxString m_error;
};
