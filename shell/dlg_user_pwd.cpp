/*
 * Shows a name field and a masked password field, and copies both into members as UTF-8 when the
 * user presses OK; until then the getters give what the constructor was passed.
 */
#include "shell/dlg_user_pwd.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "foundation/strings.h"
#include "platform/wx/dlg_common.h"
#include "platform/wx/wx_text.h"
#include "shell/logic/dlg_input_limits.h"

CUserPwdDlg::CUserPwdDlg(wxWindow* parent) : wxDialog(parent, IDD, "Login")
{
    Build();
}

// The members must be set before Build, which fills the name field from m_userName. A given
// password is not shown, only kept in m_password until OK.
CUserPwdDlg::CUserPwdDlg(const std::string& userName, const std::string& password, wxWindow* parent)
    : wxDialog(parent, IDD, "Login"), m_userName(userName), m_password(password)
{
    Build();
}

void CUserPwdDlg::Build()
{
    const int width = ConvertDialogToPixels(wxSize(150, 0)).x;
    auto* userFrame = new wxStaticBoxSizer(wxVERTICAL, this, "User name:");
    m_user = new wxTextCtrl(userFrame->GetStaticBox(), IDC_USER, NsGlobal::ToCString(m_userName),
                            wxDefaultPosition, wxSize(width, -1));
    m_user->SetMaxLength(NsDlg::kMaxUserNameLength);
    userFrame->Add(m_user, 0, wxEXPAND | wxALL, 4);
    auto* pwdFrame = new wxStaticBoxSizer(wxVERTICAL, this, "Password:");
    // The password box always starts empty.
    m_pwd = new wxTextCtrl(pwdFrame->GetStaticBox(), IDC_PASSWORD, wxString(), wxDefaultPosition,
                           wxSize(width, -1), wxTE_PASSWORD);
    m_pwd->SetMaxLength(NsDlg::kMaxPasswordLength);
    pwdFrame->Add(m_pwd, 0, wxEXPAND | wxALL, 4);


    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(userFrame, 0, wxEXPAND | wxBOTTOM, 7);
    content->Add(pwdFrame, 0, wxEXPAND);
    NsDlg::LayOutDialog(this, content);
    // The event is not skipped, so OnOK alone ends the dialog here.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CUserPwdDlg::OnOK()
{
    // Both members are replaced, also by empty text; Cancel does not come through here and leaves
    // them as they were.
    m_userName = NsWxText::ToUtf8(m_user->GetValue());
    m_password = NsWxText::ToUtf8(m_pwd->GetValue());
    NsDlg::EndDialog(this, wxID_OK);
}
