// The document windows of the tabbed main frame: a summary or history window with its view is made for a
// document (the document template's part), found again by its document, activated and closed. A window
// that closes stops at once and is deleted from the outermost event loop, never while code of its own (or a
// nested loop of its web view) is on the stack. The documents belong to their owner.
#pragma once

#include <memory>
#include <vector>

#include <wx/weakref.h>

#include "documents/wx/child_frame.h"

class CDocHistory;
class CDocSummary;
class CDocumentBase;
class IDocumentOwner;
class IViewSite;
class wxAuiMDIParentFrame;

class CDocumentWindows {
public:
    // The frame, the owner and the site outlive the windows.
    CDocumentWindows(wxAuiMDIParentFrame* frame, IDocumentOwner* owner, IViewSite* site);

    // A new window with its view for the document, made the active one; null when none could be made.
    CChildFrame* OpenSummaryWindow(CDocSummary& doc);
    CChildFrame* OpenHistoryWindow(CDocHistory& doc);
    // The window showing the document, or null.
    CChildFrame* FindWindow(const CDocumentBase& doc) const;
    // Makes the document's window the active one.
    void ActivateWindow(const CDocumentBase& doc);
    // The window begins to close now and is deleted as soon as no window code is on the stack.
    void CloseWindow(const CDocumentBase& doc);
    // The document windows, in the order they were opened.
    std::vector<CChildFrame*> GetChildFrames() const;
    // Whether every document window may be deleted now (no page owes an answer).
    bool CanDeleteAll() const;
    // Deletes every document window at once (the frame goes).
    void DeleteAll();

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
    std::shared_ptr<Going> m_going;
};
