#include "documents/wx/document_windows.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/weakref.h>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/wx/child_frame.h"
#include "platform/wx/safe_point.h"
#include "views/view_history.h"
#include "views/view_summary.h"

namespace {
// How many turns of the safe-point runner (about 10 ms each) a closing page gets to answer its scripts.
constexpr int kAnswerTries = 500;
}  // namespace

CDocumentWindows::CDocumentWindows(wxAuiMDIParentFrame* frame, IDocumentOwner* owner, IViewSite* site)
    : m_frame(frame), m_owner(owner), m_site(site)
{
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

CChildFrame* CDocumentWindows::OpenSummaryWindow(CDocSummary& doc)
{
    if (m_frame == nullptr)
        return nullptr;
    auto* child = new CChildFrame(m_frame, &doc, m_owner);
    auto* view = new CViewSummary(child, &doc, m_site);
    child->SetView(view, view);
    view->OnInitialUpdate();
    Activate(child);
    return child;
}

CChildFrame* CDocumentWindows::OpenHistoryWindow(CDocHistory& doc)
{
    if (m_frame == nullptr)
        return nullptr;
    auto* child = new CChildFrameHistory(m_frame, &doc, m_owner);
    auto* view = new CViewHistory(child, &doc, m_site);
    child->SetView(view, view);
    view->OnInitialUpdate();
    Activate(child);
    return child;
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
    DeleteWhenSafe(child, 0);
}

void CDocumentWindows::DeleteWhenSafe(CChildFrame* child, int tries)
{
    // Deleted from the outermost loop: a nested loop (a page's call, a question, the web view's own) may
    // have code of this window below it on the stack. A page that still owes the answer of a script gets
    // time for it (a web view deleted before it answers takes the answer's receiver with it).
    wxWeakRef<CChildFrame> weak(child);
    NsSafePoint::RunWhenSafe([weak, tries] {
        CChildFrame* going = weak.get();
        if (going == nullptr)
            return;
        if (!going->CanGoNow() && tries < kAnswerTries) {
            DeleteWhenSafe(going, tries + 1);
            return;
        }
        delete going;
    });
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
