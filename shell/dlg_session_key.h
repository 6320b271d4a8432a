// Dlg_SessionKey: "Corvane API Key": edits the user's API key and stores it, protected, as the
// "sessionkey" setting of the configuration store. The key is shown masked and never logged.
#pragma once

#include <string>

#include <wx/dialog.h>
#include <wx/textctrl.h>

class CMyHyperLink;
class OnlSumConfig;
class QuilletMessageEvent;

class Dlg_SessionKey : public wxDialog {
public:
    enum { IDD = 399, IDC_KEY = 1057, IDC_LINK = 1058 };
    static const char* const kKeyName;      // "sessionkey"
    static const char* const kKeyPageHost;  // where users obtain a key

    // The store is not owned; the parent may be null.
    Dlg_SessionKey(OnlSumConfig* config, wxWindow* parent = nullptr);

    virtual std::string GetSessionKey() const { return m_key; }

    // Without a parent (the question at start-up) the dialog stands centred over the main window when that
    // is on the screen, else centred on the screen: a window manager puts a window that names no owner and
    // no place in a corner.
    int ShowModal() override;
    wxTextCtrl* GetEdit() const { return m_edit; }

    // The OK button: stores the edited key (an empty one too) and ends the dialog with OK. When the file
    // cannot be written the key still holds for this run and the user is told.
    void OnOK();
    // The Cancel button: ends the dialog; nothing is stored.
    void OnCancel();
    // The link: opens "http://" and the key page's host in the user's browser.
    void OnLinkClick();

private:
    void OnInitDialog();
    void OnMessage(QuilletMessageEvent& event);

    OnlSumConfig* m_config;
    std::string m_key;
    wxTextCtrl* m_edit = nullptr;
    CMyHyperLink* m_link = nullptr;
};
