#include "documents/wx/document_windows.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/weakref.h>
#include <wx/wupdlock.h>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/wx/child_frame.h"
#include "platform/wx/safe_point.h"
#include "views/view_history.h"
#include "views/view_summary.h"

CDocumentWindows::CDocumentWindows(wxAuiMDIParentFrame* frame, IDocumentOwner* owner, IViewSite* site)
    : m_frame(frame), m_owner(owner), m_site(site), m_going(std::make_shared<Going>())
{
    m_going->frame = frame;
}

std::vector<CChildFrame*> CDocumentWindows::GetChildFrames() const
{
    std::vector<CChildFrame*> frames;
    wxAuiNotebook* book = m_frame != nullptr ? m_frame->GetNotebook() : nullptr;
    if (book == nullptr)
        return frames;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        if (auto* child = dynamic_cast<CChildFrame*>(book->GetPage(i)))
            frames.push_back(child);
    }
    std::sort(frames.begin(), frames.end(),
              [](const CChildFrame* a, const CChildFrame* b) { return a->GetSerial() < b->GetSerial(); });
    return frames;
}

CChildFrame* CDocumentWindows::FindWindow(const CDocumentBase& doc) const
{
    for (CChildFrame* child : GetChildFrames()) {
        if (child->GetDocument() == &doc)
            return child;
    }
    return nullptr;
}

void CDocumentWindows::Activate(CChildFrame* child)
{
    child->Activate();
    child->ReportActivated();
}

template <class Child, class View, class Doc>
CChildFrame* CDocumentWindows::OpenWindowOf(Doc& doc)
{
    if (m_frame == nullptr || (m_canOpen && !m_canOpen()))
        return nullptr;
    // The frame paints once, with the new window in place: the tab row and the frame's layout would
    // otherwise paint the whole frame at once on the way, with the window still empty.
    wxWindowUpdateLocker hold(m_frame);
    auto* child = new Child(m_frame, &doc, m_owner);
    auto* view = new View(child, &doc, m_site);
    child->SetView(view, view);
    view->OnInitialUpdate();
    Activate(child);
    return child;
}

CChildFrame* CDocumentWindows::OpenSummaryWindow(CDocSummary& doc)
{
    return OpenWindowOf<CChildFrame, CViewSummary>(doc);
}

CChildFrame* CDocumentWindows::OpenHistoryWindow(CDocHistory& doc)
{
    return OpenWindowOf<CChildFrameHistory, CViewHistory>(doc);
}

void CDocumentWindows::RefreshWindowTabs()
{
    if (wxAuiNotebook* book = m_frame != nullptr ? m_frame->GetNotebook() : nullptr)
        book->Refresh();
}

void CDocumentWindows::ActivateWindow(const CDocumentBase& doc)
{
    if (CChildFrame* child = FindWindow(doc); child != nullptr && !child->IsClosing())
        Activate(child);
}

void CDocumentWindows::CloseWindow(const CDocumentBase& doc)
{
    CChildFrame* child = FindWindow(doc);
    if (child == nullptr)
        return;
    child->BeginClose();
    DeleteWhenSafe(child);
}

void CDocumentWindows::DeleteWhenSafe(CChildFrame* child)
{
    // Deleted from the outermost loop: a nested loop (a page's call, a question, the web view's own) may
    // have code of this window below it on the stack. (The web view drops answers that come after it has
    // gone, so nothing waits for the page.) Windows closed together go together, with the frame's painting
    // held back until the last has gone: each tab taken out would otherwise lay out and paint the tab row
    // again, at once.
    m_going->windows.emplace_back(child);
    if (m_going->windows.size() > 1)
        return;
    std::weak_ptr<Going> weak = m_going;
    NsSafePoint::RunWhenSafe([weak] {
        if (auto going = weak.lock())
            going->DeleteAll();
    });
}

void CDocumentWindows::Going::DeleteAll()
{
    std::vector<wxWeakRef<CChildFrame>> now;
    now.swap(windows);
    if (now.empty())
        return;
    wxWindowUpdateLocker hold(frame);
    auto* parent = dynamic_cast<wxAuiMDIParentFrame*>(frame);
    wxAuiNotebook* book = parent != nullptr ? parent->GetNotebook() : nullptr;
    // When every tab goes, the tab row goes out of sight first: nothing is shown on the way.
    const bool all = book != nullptr && book->GetPageCount() <= now.size();
    if (all)
        book->Hide();
    // The current window last: taking out the current tab makes another one current (and shown) each time.
    wxWindow* active = parent != nullptr ? parent->GetActiveChild() : nullptr;
    // The later tabs first: a tab taken out moves none before it.
    if (book != nullptr) {
        std::stable_sort(now.begin(), now.end(), [book](const wxWeakRef<CChildFrame>& a, const wxWeakRef<CChildFrame>& b) {
            return book->GetPageIndex(a.get()) > book->GetPageIndex(b.get());
        });
    }
    wxWeakRef<CChildFrame> last;
    for (const wxWeakRef<CChildFrame>& going : now) {
        CChildFrame* child = going.get();
        if (child == nullptr)
            continue;
        if (child == active)
            last = child;
        else
            delete child;
    }
    delete last.get();
    if (all)
        book->Show();
}

bool CDocumentWindows::CanDeleteAll() const
{
    for (CChildFrame* child : GetChildFrames()) {
        if (!child->CanGoNow())
            return false;
    }
    return true;
}

void CDocumentWindows::DeleteAll()
{
    wxAuiNotebook* book = m_frame != nullptr ? m_frame->GetNotebook() : nullptr;
    if (book == nullptr)
        return;
    // Every child window of the tabs, the program's and any other, goes while the frame is whole.
    while (book->GetPageCount() > 0) {
        const size_t last = book->GetPageCount() - 1;
        wxWindow* page = book->GetPage(last);
        if (auto* child = dynamic_cast<CChildFrame*>(page))
            child->BeginClose();
        wxPendingDelete.DeleteObject(page);
        delete page;
        if (book->GetPageCount() > last)
            book->RemovePage(last);  // a page that did not take itself out of the tabs
    }
}
