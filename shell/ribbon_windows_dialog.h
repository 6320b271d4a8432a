// The "Windows" dialog of the Summary Windows command: lists the child windows and activates, saves, closes,
// arranges and minimizes them; closing modified summaries offers to save them to the history first.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/dialog.h>

class wxListBox;
class wxButton;

// The answers of the save-all question ("Save %1 to History?").
enum SaveAllAnswer : int { SaveAllYes = 0, SaveAllNo, SaveAllYesToAll, SaveAllNoToAll, SaveAllCancel };

// The steps of saving documents before their windows close, by position in the list of documents.
class IDocumentsSaveSteps {
public:
    virtual ~IDocumentsSaveSteps() = default;
    virtual bool SaveAndContinue(std::size_t index) = 0;   // one document: Yes saves, No goes on, Cancel stops
    virtual int AskSaveToHistory(std::size_t index) = 0;    // a SaveAllAnswer (anything else is refused)
    virtual bool SaveToHistory(std::size_t index) = 0;      // true when the summary was stored
    virtual void SetDiscardChanges(std::size_t index) = 0;
    virtual void CloseDocument(std::size_t index) = 0;
};

namespace NsWindowsDialog {

// Saves or discards each of count documents as the user answers, closing each one decided on. A document
// whose storing fails stays open (its summary is not lost). Returns the number of documents closed.
std::size_t DocumentsSave(std::size_t count, IDocumentsSaveSteps& steps);

}  // namespace NsWindowsDialog

// What the dialog needs from the main frame.
class IWindowsDialogHost {
public:
    virtual ~IWindowsDialogHost() = default;
    virtual std::vector<wxWindow*> GetChildWindows() = 0;
    virtual wxString GetWindowTitle(wxWindow* window) = 0;
    // False for a window whose document cannot be saved: it is closed at once.
    virtual bool CanSave(wxWindow* window) = 0;
    virtual bool IsModified(wxWindow* window) = 0;
    virtual void ActivateWindow(wxWindow* window) = 0;   // restores a minimized window and activates it
    virtual void SaveWindow(wxWindow* window) = 0;       // the document saves itself (a summary: to the history)
    virtual void CloseWindow(wxWindow* window) = 0;
    virtual void MinimizeWindow(wxWindow* window) = 0;
    virtual void Arrange(int command) = 0;               // ID_WINDOW_CASCADE, _TILE_HORZ or _TILE_VERT
    virtual void ShowHelp() = 0;
    virtual bool SaveAndContinue(wxWindow* window) = 0;
    virtual int AskSaveToHistory(wxWindow* window) = 0;   // the save-all question with the summary's title
    virtual bool SaveToHistory(wxWindow* window) = 0;
    virtual void SetDiscardChanges(wxWindow* window) = 0;
};

class CBrmWindowsManagerDialog : public wxDialog {
public:
    CBrmWindowsManagerDialog(wxWindow* parent, IWindowsDialogHost& host, bool helpButton = true);

    wxListBox* GetList() const { return m_list; }
    // Refills the list from the host and updates the buttons.
    void FillList();

    void OnActivate();
    void OnSave();
    void OnClose();
    void OnSelectAll();
    void DocumentsSave(const std::vector<wxWindow*>& documents);

private:
    std::vector<wxWindow*> Selected() const;
    void UpdateButtons();

    IWindowsDialogHost& m_host;
    wxListBox* m_list = nullptr;
    std::vector<wxWindow*> m_windows;
};
