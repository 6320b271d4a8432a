// CFileDialogExt: the open-file dialog with its own text on the OK button, brought to the front.
#pragma once

#include <string>

#include <wx/filedlg.h>

class CFileDialogExt : public wxFileDialog {
public:
    // open: an open dialog (else a save dialog); filter in wx form ("Text files|*.txt|..."). It starts in the
    // user's documents folder (DocumentsFolder), never in the program's working folder.
    CFileDialogExt(bool open, const wxString& defaultExt, const wxString& fileName, long flags,
                   const wxString& filter, wxWindow* parent, const wxString& title = wxString());

    // Stores the OK button's text, shown when the dialog opens; answers 0.
    int ChangeButtonText(const wxString& text);
    wxString GetButtonText() const { return m_okText; }

    int ShowModal() override;
    void SetWildcard(const wxString& wildCard) override;

    // The chosen file's path with every byte of its name (see NsGlobal::SystemNameToWide); empty when none.
    std::wstring GetChosenPath() const;

    // Puts the stored texts on the dialog's buttons; true when the toolkit let it.
    bool ApplyButtonTexts();

    // The user's documents folder (the desktop's documents folder when it is there, else the home folder).
    static wxString DocumentsFolder();

private:
    // The toolkit matches its filters' patterns against the names it shows, which for a name that is no
    // UTF-8 are no longer the name: each filter also takes a file whose own name matches one of its patterns.
    void MatchFileNamesAsTheyAre();

    wxString m_okText;
};
