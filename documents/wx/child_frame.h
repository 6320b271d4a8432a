// The tabbed child windows of the main frame's document area: a summary window (CChildFrame) and a history
// window (CChildFrameHistory). Each shows one document, which its owner (the summary controller) keeps, and
// holds its view. Commands reach the window from the main frame, which offers every command to the active
// child first; the window offers it to its view first and then handles the document's own commands (Save to
// History, Export, Send Mail) itself.
//
// The window never destroys itself: its close asks the owner, which closes it (BeginClose, then the window
// is deleted from the outermost event loop). When it is gone it tells the owner.
#pragma once

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>

#include "documents/document_base.h"

class CDocHistory;
class CDocSummary;

// What a child window asks of the view that fills it.
class IChildView {
public:
    virtual ~IChildView() = default;
    // The window became the active one (true) or another did (false).
    virtual void OnActivateView(bool activate) = 0;
    // The window begins to close: from now on the view takes no page event, queued call or message, and a
    // page still loading stops.
    virtual void BeginClose() = 0;
    // False while the window must not be deleted yet (its page still owes an answer).
    virtual bool CanGoNow() const { return true; }
};

class CChildFrame : public wxAuiMDIChildFrame, public IDocumentFrame {
public:
    // A summary window over the document; the owner keeps the document and hears of the window's life.
    CChildFrame(wxAuiMDIParentFrame* parent, CDocSummary* doc, IDocumentOwner* owner);
    ~CChildFrame() override;

    // The view filling the window; the window gives it the whole client area, its commands first and
    // its activation.
    void SetView(wxWindow* window, IChildView* view);
    wxWindow* GetView() const { return m_view; }

    CDocSummary* GetSummaryDocument() const { return m_summaryDoc; }
    virtual CDocHistory* GetHistoryDocument() const { return nullptr; }
    virtual CDocumentBase* GetDocument() const;
    // History windows are read-only; summary windows are not.
    virtual bool IsReadOnly() const { return false; }
    // Whether the window's document counts as modified (the tab's marker).
    bool IsDocumentModified() const;
    // The order in which the windows were opened.
    unsigned GetSerial() const { return m_serial; }

    void OnDocumentTitle(const std::wstring& title) override;

#ifdef __WXGTK__
    // A tabbed child is a plain child window on GTK, though its class derives from the top-level frame:
    // realized as a top-level window, it would be taken for a GtkWindow, which it is not.
    void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif

    // The view hears that the window is active, and the owner then.
    void ReportActivated();
    // The window begins to close: its view stops and nothing reaches the view or the document any more.
    void BeginClose();
    bool IsClosing() const { return m_closing; }
    // Whether the window may be deleted now (see IChildView::CanGoNow).
    bool CanGoNow() const { return m_childView == nullptr || m_childView->CanGoNow(); }

protected:
    // A window whose document the derived class names.
    CChildFrame(wxAuiMDIParentFrame* parent, IDocumentOwner* owner);
    bool TryBefore(wxEvent& event) override;
    bool TryAfter(wxEvent& event) override;
    // The derived class's destructor tells the owner first (its document is what the owner knows).
    void ReportDestroyed();

private:
    void Init();
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnSaveToHistory(wxCommandEvent& event);
    void OnExport(wxCommandEvent& event);
    void OnSendMail(wxCommandEvent& event);
    void OnUpdateSendMail(wxUpdateUIEvent& event);
    // Whether the event comes from the window (or the view) itself or from within it.
    bool IsFrom(const wxEvent& event, const wxWindow* window) const;
    bool IsFromView(const wxEvent& event) const { return IsFrom(event, m_view); }

    CDocSummary* m_summaryDoc = nullptr;
    IDocumentOwner* m_owner = nullptr;
    wxWindow* m_view = nullptr;
    IChildView* m_childView = nullptr;
    unsigned m_serial = 0;
    bool m_closing = false;
    bool m_reported = false;
};

class CChildFrameHistory : public CChildFrame {
public:
    // A history window over the document.
    CChildFrameHistory(wxAuiMDIParentFrame* parent, CDocHistory* doc, IDocumentOwner* owner);
    ~CChildFrameHistory() override;

    CDocHistory* GetHistoryDocument() const override { return m_historyDoc; }
    CDocumentBase* GetDocument() const override;
    bool IsReadOnly() const override { return true; }

private:
    CDocHistory* m_historyDoc = nullptr;
};
