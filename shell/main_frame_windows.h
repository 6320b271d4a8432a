// The main frame's side of the Windows dialog: its document windows, their titles and their arrangement;
// and the arrangement itself, which the View category's Tile and Cascade buttons use too.
#pragma once

#include <wx/defs.h>

#include "shell/ribbon_windows_dialog.h"

class CMainFrame;
class wxAuiNotebook;
class wxFrame;

namespace NsWindowArrange {

// The active window's tab scrolled into sight in its group, now.
void ShowActiveTab(wxAuiNotebook* book);
// Keeps the active window's tab in sight in its group whenever the active window changes (however it is
// chosen) or the document area changes its size.
void KeepActiveTabInView(wxAuiNotebook* book);
// Every document window back in one tab group (the first window's), in their order; the active window stays
// active.
void GatherWindows(wxAuiNotebook* book);
// Every document window in a tab group of its own, all of them shown at once and sharing the document
// area evenly: side by side, left to right in their order (wxVERTICAL), or one above the other, top to
// bottom (wxHORIZONTAL). The active window stays active.
void TileWindows(wxAuiNotebook* book, wxOrientation orientation);
// Shows or hides the frame's status bar, the windows above taking the room it leaves.
void ShowStatusBar(wxFrame* frame, bool show);

}  // namespace NsWindowArrange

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
