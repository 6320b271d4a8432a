// CDlgRename: "Rename": edits a name; opens centred under an anchor point with the whole name selected.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

class CDlgRename : public wxDialog {
public:
    enum { IDD = 376, IDC_NAME = 1051 };

    CDlgRename(wxWindow* parent, const wxString& name, const wxPoint& anchor);

    wxString GetName() const override { return m_name; }
    wxTextCtrl* GetEdit() const { return m_edit; }
    // Where the dialog's top-left goes: half the client width left of the anchor, at its height.
    static wxPoint PlaceUnder(const wxPoint& anchor, int clientWidth);

    // The OK button: takes the edited name and ends the dialog with OK.
    void OnOK();

private:
    wxTextCtrl* m_edit = nullptr;
    wxString m_name;
};
