// The document host of the tabbed main frame: it opens summary and history documents in child windows of
// the frame's document area (a window, its view and its document made together: the document template's
// part), finds them again through those windows, and closes them. The program's application uses one; a
// window test can use one over its own frame and history.
#pragma once

#include <set>
#include <vector>

#include "documents/document_host.h"

class CChildFrame;
class CDocumentBase;
class CDocSummary;
class ISummaryDocumentSite;
class wxAuiMDIParentFrame;

class CMdiDocumentHost : public IDocumentHost {
public:
    // The frame and the site outlive the host.
    CMdiDocumentHost(wxAuiMDIParentFrame* frame, ISummaryDocumentSite* site);

    CDocSummary* NewSummaryDocument() override;
    CDocHistory* FindHistoryDoc(const CHistoryFile* entry) override;
    void HistoryDocOpen(CHistoryFile* entry) override;
    void HistoryDocUpdate(CHistoryFile* entry) override;
    void HistoryDocClose(CHistoryFile* entry) override;
    void OnHistoryDocDelete(const std::set<int>& idents) override;
    std::vector<CDocSummary*> GetSummaryDocuments() const override;

    // Makes the window of the document the active one; false when it has no window.
    bool ActivateDocumentFrame(const CDocumentBase* doc);
    // The document windows, in the order they were opened.
    std::vector<CChildFrame*> GetChildFrames() const;

private:
    CChildFrame* FindHistoryFrame(const CHistoryFile* entry) const;

    wxAuiMDIParentFrame* m_frame;
    ISummaryDocumentSite* m_site;
};
