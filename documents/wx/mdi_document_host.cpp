/*
 * Makes summary and history windows and finds them again by walking the notebook's tabs. The host
 * keeps no list of its own, so each lookup reflects the tabs as they stand at that moment. Opening
 * goes in a fixed order: document, window, view, initial update, activation. A history entry is
 * identified by its pointer, and opening one that already has a window brings that window forward.
 */
#include "documents/wx/mdi_document_host.h"

#include <algorithm>
#include <memory>

#include <wx/aui/auibook.h>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/wx/child_frame.h"
#include "foundation/errors.h"
#include "views/view_history.h"
#include "views/view_summary.h"

namespace {
const char kSourceFile[] = "Quillet";
}  // namespace

CMdiDocumentHost::CMdiDocumentHost(wxAuiMDIParentFrame* frame, ISummaryDocumentSite* site)
    : m_frame(frame), m_site(site)
{
}

std::vector<CChildFrame*> CMdiDocumentHost::GetChildFrames() const
{
    std::vector<CChildFrame*> frames;
    wxAuiNotebook* book = m_frame != nullptr ? m_frame->GetNotebook() : nullptr;
    if (book == nullptr)
        return frames;
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        if (auto* child = dynamic_cast<CChildFrame*>(book->GetPage(i)))
            frames.push_back(child);
    }
    // The notebook gives its pages in tab order, which need not be the opening order; the serials
    // restore it.
    std::sort(frames.begin(), frames.end(),
              [](const CChildFrame* a, const CChildFrame* b) { return a->GetSerial() < b->GetSerial(); });
    return frames;
}

CDocSummary* CMdiDocumentHost::NewSummaryDocument()
{
    if (m_frame == nullptr)
        return nullptr;
    auto owned = std::make_unique<CDocSummary>(m_site);
    // Taken before the move below, after which owned no longer serves to reach the document.
    CDocSummary* doc = owned.get();
    auto* child = new CChildFrame(m_frame, std::move(owned));
    auto* view = new CViewSummary(child, doc);
    child->SetView(view, view);
    view->OnInitialUpdate();
    child->Activate();
    view->OnActivateView(true);
    return doc;
}

CChildFrame* CMdiDocumentHost::FindHistoryFrame(const CHistoryFile* entry) const
{
    for (CChildFrame* child : GetChildFrames()) {
        CDocHistory* doc = child->GetHistoryDocument();
        // Summary windows answer null for the history document, so they are passed over here. The
        // comparison is of addresses: an equal copy of the entry would not be found.
        if (doc != nullptr && doc->GetHistoryFile() == entry)
            return child;
    }
    return nullptr;
}

CDocHistory* CMdiDocumentHost::FindHistoryDoc(const CHistoryFile* entry)
{
    CChildFrame* child = FindHistoryFrame(entry);
    return child != nullptr ? child->GetHistoryDocument() : nullptr;
}

bool CMdiDocumentHost::ActivateDocumentFrame(const CDocumentBase* doc)
{
    for (CChildFrame* child : GetChildFrames()) {
        // A window without a view does not count as found. HistoryDocOpen then gets false and goes
        // on to make a new window.
        if (child->GetDocument() == doc && child->GetView() != nullptr) {
            child->Activate();
            return true;
        }
    }
    return false;
}

void CMdiDocumentHost::HistoryDocOpen(CHistoryFile* entry)
{
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::HistoryDocOpen", kSourceFile);
        return;
    }
    if (CDocHistory* open = FindHistoryDoc(entry); open != nullptr && ActivateDocumentFrame(open))
        return;
    if (m_frame == nullptr)
        return;
    auto owned = std::make_unique<CDocHistory>();
    CDocHistory* doc = owned.get();
    auto* child = new CChildFrameHistory(m_frame, std::move(owned));
    auto* view = new CViewHistory(child, doc);
    child->SetView(view, view);
    // Attached before the initial update, so that the view's first update already finds the
    // document with its entry.
    doc->Attach(entry);
    view->OnInitialUpdate();
    child->Activate();
    view->OnActivateView(true);
}

void CMdiDocumentHost::HistoryDocUpdate(CHistoryFile* entry)
{
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::HistoryDocUpdate", kSourceFile);
        return;
    }
    // The window shows the entry as it is now: its title (it may have been renamed) and its page.
    if (CDocHistory* doc = FindHistoryDoc(entry)) {
        doc->TitleChange();
        doc->RefreshViews();
    }
}

void CMdiDocumentHost::HistoryDocClose(CHistoryFile* entry)
{
    // The forced close sends a close event that handlers cannot veto. An entry without a window
    // needs nothing done.
    if (CChildFrame* child = FindHistoryFrame(entry))
        child->Close(true);
}

void CMdiDocumentHost::OnHistoryDocDelete(const std::set<int>& idents)
{
    // Each summary document gets the whole set of idents; the loop runs over a list gathered
    // beforehand.
    for (CDocSummary* doc : GetSummaryDocuments())
        doc->DetachDeletedHistory(idents);
}

std::vector<CDocSummary*> CMdiDocumentHost::GetSummaryDocuments() const
{
    std::vector<CDocSummary*> docs;
    for (CChildFrame* child : GetChildFrames()) {
        if (CDocSummary* doc = child->GetSummaryDocument())
            docs.push_back(doc);
    }
    return docs;
}
