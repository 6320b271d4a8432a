// CUserPwdDlg: "Login": a user name and a password, handed back as 8-bit text. It stores nothing.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/textctrl.h>

class CUserPwdDlg : public wxDialog {
public:
    enum { IDD = 397, IDC_USER = 1057, IDC_PASSWORD = 1009 };

    explicit CUserPwdDlg(wxWindow* parent = nullptr);
    CUserPwdDlg(const std::string& userName, const std::string& password, wxWindow* parent = nullptr);

    std::string GetUserName() const { return m_userName; }
    std::string GetPassword() const { return m_password; }
    wxTextCtrl* GetUserEdit() const { return m_user; }
    wxTextCtrl* GetPasswordEdit() const { return m_pwd; }

    // The OK button: takes both texts and ends the dialog with OK.
    void OnOK();

private:
    void Build();

    wxTextCtrl* m_user = nullptr;
    wxTextCtrl* m_pwd = nullptr;
    std::string m_userName;
    std::string m_password;
};
