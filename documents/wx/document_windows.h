// The document windows of the tabbed main frame: a summary or history window with its view is made for a
// document (the document template's part), found again by its document, activated and closed; the owner of
// the documents has them made so (ISummaryWindowHost). A window that closes stops at once and is deleted from
// the outermost event loop, never while code of its own (or a nested loop of its web view) is on the stack.
// The documents belong to their owner.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/weakref.h>

#include "documents/document_base.h"
#include "documents/wx/child_frame.h"

class CDocHistory;
class CDocSummary;
class IViewSite;
class wxAuiMDIParentFrame;

class CDocumentWindows : public ISummaryWindowHost {
public:
    // The frame, the owner and the site outlive the windows. The owner may be given later (SetOwner), before
    // the first window is made.
    CDocumentWindows(wxAuiMDIParentFrame* frame, IDocumentOwner* owner, IViewSite* site);
    void SetOwner(IDocumentOwner* owner) { m_owner = owner; }

    // ISummaryWindowHost: a window made for the document reports to the owner.
    bool OpenWindow(CDocSummary& doc) override { return OpenSummaryWindow(doc) != nullptr; }
    bool OpenWindow(CDocHistory& doc) override { return OpenHistoryWindow(doc) != nullptr; }
    // The windows' tabs are drawn again (each shows whether its document is modified).
    void RefreshWindowTabs() override;

    // A new window with its view for the document, made the active one; null when none could be made.
    CChildFrame* OpenSummaryWindow(CDocSummary& doc);
    CChildFrame* OpenHistoryWindow(CDocHistory& doc);
    // The window showing the document, or null.
    CChildFrame* FindWindow(const CDocumentBase& doc) const;
    // Makes the document's window the active one.
    void ActivateWindow(const CDocumentBase& doc) override;
    // The window begins to close now and is deleted as soon as no window code is on the stack.
    void CloseWindow(const CDocumentBase& doc) override;
    // The document windows, in the order they were opened.
    std::vector<CChildFrame*> GetChildFrames() const;
    // Whether every document window may be deleted now (no page owes an answer).
    bool CanDeleteAll() const;
    // Deletes every document window at once (the frame goes).
    void DeleteAll();

    // Whether a window may be made now (asked before each): a test's stand-in for a window the system cannot
    // make. Every window may be made unless one is given.
    void SetOpenCheck(std::function<bool()> canOpen) { m_canOpen = std::move(canOpen); }

private:
    // The window of the kind with its view of the kind for the document, made the active one.
    template <class Child, class View, class Doc>
    CChildFrame* OpenWindowOf(Doc& doc);
    // The view hears that its new window is active, and the owner then.
    static void Activate(CChildFrame* child);
    void DeleteWhenSafe(CChildFrame* child);

    // The windows closed and not deleted yet.
    struct Going {
        wxWindow* frame = nullptr;
        std::vector<wxWeakRef<CChildFrame>> windows;
        void DeleteAll();
    };

    wxAuiMDIParentFrame* m_frame;
    IDocumentOwner* m_owner;
    IViewSite* m_site;
    std::function<bool()> m_canOpen;
    std::shared_ptr<Going> m_going;
};
