// The tabbed child windows of the main frame's document area: a summary window (CChildFrame) and a history
// window (CChildFrameHistory). Each owns its document and holds its view. Commands reach the window from
// the main frame, which offers every command to the active child first; the window offers it to its view
// first and then handles the document's own commands (Save to History) itself.
#pragma once

#include <memory>

#include <wx/aui/aui.h>
#include <wx/aui/tabmdi.h>

#include "documents/document_base.h"
#include "shell/logic/save_all.h"

class CDocHistory;
class CDocSummary;

// What a child window asks of the view that fills it.
class IChildView {
public:
    virtual ~IChildView() = default;
    // The window became the active one (true) or another did (false).
    virtual void OnActivateView(bool activate) = 0;
    // The window is about to be destroyed: the view finishes what it has under way.
    virtual void OnCloseView() = 0;
};

// A summary document as the save questions of the program's exit and of the windows dialog see it.
class CSummaryCloseDocument : public ISummaryCloseDocument {
public:
    explicit CSummaryCloseDocument(CDocSummary& doc) : m_doc(doc) {}
    bool IsModified() const override;
    bool SaveAndContinue() override;
    bool SaveToHistory() override;
    void SetDiscardChanges() override;
    std::wstring GetSummaryTitle() const override;

private:
    CDocSummary& m_doc;
};

class CChildFrame : public wxAuiMDIChildFrame, public IDocumentFrame {
public:
    // A summary window over the document, which it owns from now on.
    CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CDocSummary> doc);
    ~CChildFrame() override;

    // The view filling the window; the window gives it the whole client area, its commands first and
    // its activation.
    void SetView(wxWindow* window, IChildView* view);
    wxWindow* GetView() const { return m_view; }

    CDocSummary* GetSummaryDocument() const { return m_summaryDoc.get(); }
    // The summary document for the save questions; null in a history window.
    ISummaryCloseDocument* GetCloseDocument() const { return m_closeDoc.get(); }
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

protected:
    // A window whose document the derived class owns.
    explicit CChildFrame(wxAuiMDIParentFrame* parent);
    bool TryBefore(wxEvent& event) override;
    bool TryAfter(wxEvent& event) override;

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

    std::unique_ptr<CDocSummary> m_summaryDoc;
    std::unique_ptr<CSummaryCloseDocument> m_closeDoc;
    wxWindow* m_view = nullptr;
    IChildView* m_childView = nullptr;
    unsigned m_serial = 0;
};

class CChildFrameHistory : public CChildFrame {
public:
    // A history window over the document, which it owns from now on.
    CChildFrameHistory(wxAuiMDIParentFrame* parent, std::unique_ptr<CDocHistory> doc);
    ~CChildFrameHistory() override;

    CDocHistory* GetHistoryDocument() const override { return m_historyDoc.get(); }
    CDocumentBase* GetDocument() const override;
    bool IsReadOnly() const override { return true; }

private:
    std::unique_ptr<CDocHistory> m_historyDoc;
};
