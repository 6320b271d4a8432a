// CSaveAllDialog: asks whether to save a changed summary to the history, with "Yes to All" and
// "No to All" for the rest. Its result is the id of the button that ended it: a SaveAllButton.
#pragma once

#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "shell/logic/save_all.h"

class CSaveAllDialog : public wxDialog {
public:
    enum {
        IDD = 120,
        ID_YES = SAVEALL_YES,
        ID_YESTOALL = SAVEALL_YES_TO_ALL,
        ID_NO = SAVEALL_NO,
        ID_NOTOALL = SAVEALL_NO_TO_ALL,
        ID_CANCEL = SAVEALL_CANCEL,
        IDC_ICON = 1047,
        IDC_QUESTION = 1049
    };

    explicit CSaveAllDialog(wxWindow* parent = nullptr);

    // Question := "Save %1 to History?" with the title; the dialog grows to show it whole.
    void SetDocumentTitle(const wxString& title);
    wxString GetQuestion() const { return m_question; }
    wxStaticText* GetQuestionControl() const { return m_text; }

    // Ends the dialog with a button's id (as a click on it does).
    void EndWith(int id);

private:
    void OnCharHook(wxKeyEvent& event);
    void Relayout();

    wxStaticText* m_heading = nullptr;
    wxStaticText* m_text = nullptr;
    wxSizer* m_buttons = nullptr;
    wxString m_question;
};

// The save-all question for one summary, shown modally over the parent: the SaveAllButton that ended it.
// The exit question and the windows dialog both ask it.
int AskSaveAllQuestion(wxWindow* parent, const std::wstring& title);
