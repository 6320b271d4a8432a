#include "shell/main_frame_windows.h"

#include <wx/aui/auibook.h>

#include "documents/wx/child_frame.h"
#include "documents/doc_summary.h"
#include "shell/app.h"
#include "shell/dlg_save_all.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"

std::vector<wxWindow*> CMainFrameWindowsHost::GetChildWindows()
{
    std::vector<wxWindow*> windows;
    wxAuiNotebook* book = m_frame->GetNotebook();
    if (book == nullptr)
        return windows;
    // A window that is closing is no longer listed.
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        auto* child = dynamic_cast<CChildFrame*>(book->GetPage(i));
        if (child == nullptr || !child->IsClosing())
            windows.push_back(book->GetPage(i));
    }
    return windows;
}

wxString CMainFrameWindowsHost::GetWindowTitle(wxWindow* window)
{
    wxAuiNotebook* book = m_frame->GetNotebook();
    const int index = book != nullptr ? book->GetPageIndex(window) : wxNOT_FOUND;
    return index != wxNOT_FOUND ? book->GetPageText(static_cast<size_t>(index)) : window->GetLabel();
}

CDocSummary* CMainFrameWindowsHost::GetSummaryDocument(wxWindow* window)
{
    auto* child = dynamic_cast<CChildFrame*>(window);
    return child != nullptr ? child->GetSummaryDocument() : nullptr;
}

void CMainFrameWindowsHost::ActivateWindow(wxWindow* window)
{
    wxAuiNotebook* book = m_frame->GetNotebook();
    const int index = book != nullptr ? book->GetPageIndex(window) : wxNOT_FOUND;
    if (index != wxNOT_FOUND)
        book->SetSelection(static_cast<size_t>(index));
}

void CMainFrameWindowsHost::CloseWindow(wxWindow* window)
{
    // Its questions have been answered: the window closes without another.
    auto* child = dynamic_cast<CChildFrame*>(window);
    if (child != nullptr && child->GetDocument() != nullptr)
        m_frame->GetController().CloseWindowNow(*child->GetDocument());
    else
        window->Close(true);
}

void CMainFrameWindowsHost::MinimizeWindow(wxWindow*)
{
    // Document windows are tabs: there is nothing to minimise.
}

void CMainFrameWindowsHost::Arrange(int command)
{
    if (command == QCmd::ID_WINDOW_TILE_HORZ)
        m_frame->Tile(wxHORIZONTAL);
    else if (command == QCmd::ID_WINDOW_TILE_VERT)
        m_frame->Tile(wxVERTICAL);
    else
        m_frame->Cascade();
}

void CMainFrameWindowsHost::ShowHelp()
{
    if (CQuilletApp* app = GetQuilletApp())
        app->OnHelp();
}

int CMainFrameWindowsHost::AskSaveToHistory(const std::wstring& title)
{
    return AskSaveAllQuestion(m_frame, title);
}
