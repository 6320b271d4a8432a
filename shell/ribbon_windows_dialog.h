// The "Windows" dialog of the Summary Windows command: lists the child windows and activates, saves, closes,
// arranges and minimizes them; closing modified summaries offers to save them to the history first.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

class CDocSummary;
class wxListBox;
class wxButton;

// What the dialog needs from the main frame.
class IWindowsDialogHost {
public:
    virtual ~IWindowsDialogHost() = default;
    virtual std::vector<wxWindow*> GetChildWindows() = 0;
    virtual wxString GetWindowTitle(wxWindow* window) = 0;
    // The summary document of a window; null for a window whose document cannot be saved (it is closed at
    // once, and Save to History passes it by).
    virtual CDocSummary* GetSummaryDocument(wxWindow* window) = 0;
    virtual void ActivateWindow(wxWindow* window) = 0;   // restores a minimized window and activates it
    virtual void CloseWindow(wxWindow* window) = 0;
    virtual void MinimizeWindow(wxWindow* window) = 0;
    virtual void Arrange(int command) = 0;               // ID_WINDOW_CASCADE, _TILE_HORZ or _TILE_VERT
    virtual void ShowHelp() = 0;
    // The save-all question with a summary's title; answers a SaveAllButton.
    virtual int AskSaveToHistory(const std::wstring& title) = 0;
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
