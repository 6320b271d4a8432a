// The view of a history document: one kept summary as a read-only page of the page layer, from the
// built-in history template in fixed colours, with the header, the concept, named-entity and topic rows
// and the summary text. No colour schemes, no highlighting, no edit marks, no drops of its own.
#pragma once

#include "documents/doc_history.h"
#include "views/document_view.h"

class CViewHistory : public CDocumentView, public IHistoryView {
public:
    // A view filling the history window of the document; the site outlives the view.
    CViewHistory(CChildFrame* frame, CDocHistory* doc, IViewSite* site);
    ~CViewHistory() override;

    // Starts loading the history page; it is filled when it has completed.
    void OnInitialUpdate();

    // IHistoryView.
    void OnUpdate(int hint) override;
    bool GetPageHtml(std::wstring& html) override { return CDocumentView::GetPageHtml(html); }
    // IChildView.
    void OnActivateView(bool activate) override;

    CDocHistory* GetDocument() const { return m_doc; }

private:
    void OnPageEvent(const PageEvent& event) override;
    void OnDocumentCompleteInner();
    void OnEditCommand(wxCommandEvent& event);

    CDocHistory* m_doc;
};
