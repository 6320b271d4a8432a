#include "shell/main_frame_windows.h"

#include <algorithm>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/arrstr.h>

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
        m_frame->GetController().GetWindows().CloseWindowNow(*child->GetDocument());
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
        NsWindowArrange::TileWindows(m_frame->GetNotebook(), wxHORIZONTAL);
    else if (command == QCmd::ID_WINDOW_TILE_VERT)
        NsWindowArrange::TileWindows(m_frame->GetNotebook(), wxVERTICAL);
    else
        NsWindowArrange::GatherWindows(m_frame->GetNotebook());
}

namespace NsWindowArrange {

namespace {

wxAuiTabCtrl* GroupOf(wxAuiNotebook* book, wxWindow* page)
{
    wxAuiTabCtrl* group = nullptr;
    int index = 0;
    return book->FindTab(page, &group, &index) ? group : nullptr;
}

wxWindow* ActivePage(wxAuiNotebook* book)
{
    const int selected = book->GetSelection();
    return selected != wxNOT_FOUND ? book->GetPage(static_cast<size_t>(selected)) : nullptr;
}

}  // namespace

void ShowActiveTab(wxAuiNotebook* book)
{
    wxWindow* active = book != nullptr ? ActivePage(book) : nullptr;
    wxAuiTabCtrl* group = nullptr;
    int index = 0;
    if (active == nullptr || !book->FindTab(active, &group, &index))
        return;
    // The group measures its tabs as it draws them: drawn first, so that the scroll goes where they now lie.
    group->Update();
    group->MakeTabVisible(index, group);
}

void KeepActiveTabInView(wxAuiNotebook* book)
{
    if (book == nullptr)
        return;
    // Once the change or the new size is laid out, the active window's tab is scrolled into sight.
    const auto later = [book](wxEvent& event) {
        event.Skip();
        book->CallAfter([book] { ShowActiveTab(book); });
    };
    book->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, later);
    book->Bind(wxEVT_SIZE, later);
}

void GatherWindows(wxAuiNotebook* book)
{
    wxWindow* active = book != nullptr ? ActivePage(book) : nullptr;
    if (active == nullptr)
        return;
    // Each tab outside the first window's group leaves its group and comes back at its place in the first
    // window's, which takes new tabs while its window is the selected one (selected ahead of the place, so
    // that the tab coming in does not move it).
    wxWindow* first = book->GetPage(0);
    for (size_t i = 1; i < book->GetPageCount(); ++i) {
        wxWindow* page = book->GetPage(i);
        if (GroupOf(book, page) == GroupOf(book, first))
            continue;
        const wxString caption = book->GetPageText(i);
        const wxBitmap bitmap = book->GetPageBitmap(i);
        book->RemovePage(i);
        book->SetSelection(0);
        book->InsertPage(i, page, caption, false, bitmap);
    }
    book->SetSelection(static_cast<size_t>(book->GetPageIndex(active)));
}

void TileWindows(wxAuiNotebook* book, wxOrientation orientation)
{
    GatherWindows(book);
    wxWindow* active = book != nullptr ? ActivePage(book) : nullptr;
    if (active == nullptr || book->GetPageCount() < 2)
        return;
    std::vector<wxWindow*> pages;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        pages.push_back(book->GetPage(i));
    // The first window keeps the middle group; each further one gets a group of its own beyond the last.
    const int side = orientation == wxVERTICAL ? wxRIGHT : wxBOTTOM;
    for (size_t i = 1; i < pages.size(); ++i)
        book->Split(static_cast<size_t>(book->GetPageIndex(pages[i])), side);

    // A split group takes half of what is left, so later groups get narrow strips or nothing. The groups
    // are laid out again: the first stays in the middle, each further one in a dock layer of its own beyond
    // the last, every layer as wide (or high) as the middle is left, which shares the area evenly.
    wxAuiTabCtrl* firstGroup = GroupOf(book, pages.front());
    wxAuiManager* manager = firstGroup != nullptr ? wxAuiManager::GetManager(firstGroup) : nullptr;
    if (manager != nullptr) {
        const int count = static_cast<int>(pages.size());
        const int sash = manager->GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE);
        const wxSize area = book->GetClientSize();
        const int extent = orientation == wxVERTICAL ? area.x : area.y;
        const int share = std::max((extent - (count - 1) * sash) / count, 1);
        const int direction = orientation == wxVERTICAL ? wxAUI_DOCK_RIGHT : wxAUI_DOCK_BOTTOM;
        // The groups split off are the manager's panes beside the middle one, in the order they were made,
        // which is the windows' order (a group that got no room has no place to be told by).
        wxAuiPaneInfoArray& groups = manager->GetAllPanes();
        int layer = 0;
        for (size_t k = 0; k < groups.GetCount(); ++k) {
            wxAuiPaneInfo& pane = groups.Item(k);
            if (pane.IsShown() && pane.dock_direction != wxAUI_DOCK_CENTER && layer + 1 < count) {
                const wxSize size = orientation == wxVERTICAL ? wxSize(share, area.y) : wxSize(area.x, share);
                pane.Direction(direction).Layer(++layer).Row(0).Position(0).BestSize(size);
            }
        }
        // A dock keeps the size it was first given: the sizes are set through a layout of the panes.
        wxString layout;
        for (const wxString& part : wxSplit(manager->SavePerspective(), '|', '\0')) {
            if (!part.empty() && !part.StartsWith("dock_size("))
                layout << part << '|';
        }
        for (int outer = 1; outer <= layer; ++outer)
            layout << wxString::Format("dock_size(%d,%d,0)=%d|", direction, outer, share);
        manager->LoadPerspective(layout, true);
    }
    // Every group is drawn again at its new place: nothing of a page that was there before stays.
    book->Refresh();
    for (wxWindow* page : pages)
        page->Refresh();
    book->SetSelection(static_cast<size_t>(book->GetPageIndex(active)));
}

void ShowStatusBar(wxFrame* frame, bool show)
{
    wxStatusBar* status = frame != nullptr ? frame->GetStatusBar() : nullptr;
    if (status == nullptr || status->IsShown() == show)
        return;
    status->Show(show);
    // The frame's client area grows or shrinks by the bar: its docking manager lays the window out again.
    frame->SendSizeEvent();
}

}  // namespace NsWindowArrange

void CMainFrameWindowsHost::ShowHelp()
{
    if (CQuilletApp* app = GetQuilletApp())
        app->OnHelp();
}

int CMainFrameWindowsHost::AskSaveToHistory(const std::wstring& title)
{
    return AskSaveAllQuestion(m_frame, title);
}
