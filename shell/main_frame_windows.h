// The main frame's side of the Windows dialog: its document windows, their titles and their arrangement.
#pragma once

#include "shell/ribbon_windows_dialog.h"

class CMainFrame;

class CMainFrameWindowsHost : public IWindowsDialogHost {
public:
    explicit CMainFrameWindowsHost(CMainFrame* frame) : m_frame(frame) {}

    std::vector<wxWindow*> GetChildWindows() override;
    wxString GetWindowTitle(wxWindow* window) override;
    // Saving and the save question belong to summary windows; other windows close at once.
    CDocSummary* GetSummaryDocument(wxWindow* window) override;
    void ActivateWindow(wxWindow* window) override;
    void CloseWindow(wxWindow* window) override;
    void MinimizeWindow(wxWindow* window) override;
    void Arrange(int command) override;
    void ShowHelp() override;
    int AskSaveToHistory(const std::wstring& title) override;

private:
    CMainFrame* m_frame;
};
