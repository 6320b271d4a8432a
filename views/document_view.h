// What the summary and history views share: a panel filling its child window with one page of the page
// layer and the layout controller over it, counted among the main frame's views while it lives, and the
// page's help key.
#pragma once

#include <memory>

#include <wx/panel.h>

#include "documents/wx/child_frame.h"
#include "views/html_layout.h"

class CPageBridge;
struct PageEvent;

class CDocumentView : public wxPanel, public IChildView {
public:
    ~CDocumentView() override;

    CHTMLLayout& GetLayout() { return m_layout; }
    const std::shared_ptr<CPageBridge>& GetPage() const { return m_page; }
    // True once a page has completed and been filled, until the next load starts.
    bool IsPageFilled() const { return m_filled; }
    // Waits until the page has answered everything sent to it: the web view must not go while an answer
    // is on its way to it.
    void OnCloseView() override;

protected:
    // Counts the view into the main frame's views and makes its page (reported under func when none
    // could be made).
    CDocumentView(CChildFrame* frame, const char* func, const char* sourceFile);
    // The page's events, after the call in progress has returned; F1 has been handled.
    virtual void OnPageEvent(const PageEvent& event) = 0;

    std::shared_ptr<CPageBridge> m_page;
    CHTMLLayout m_layout;
    bool m_filled = false;

private:
    void OnSize(wxSizeEvent& event);
};
