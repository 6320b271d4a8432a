// CFileDialogExt: the open-file dialog with its own text on the OK button, brought to the front.
#pragma once

#include <wx/filedlg.h>

class CFileDialogExt : public wxFileDialog {
public:
    // open: an open dialog (else a save dialog); filter in wx form ("Text files|*.txt|...").
    CFileDialogExt(bool open, const wxString& defaultExt, const wxString& fileName, long flags,
                   const wxString& filter, wxWindow* parent, const wxString& title = wxString());

    // Stores the OK button's text, shown when the dialog opens; answers 0.
    int ChangeButtonText(const wxString& text);
    wxString GetButtonText() const { return m_okText; }

    int ShowModal() override;

    // Puts the stored texts on the dialog's buttons; true when the toolkit let it.
    bool ApplyButtonTexts();

private:
    wxString m_okText;
};
