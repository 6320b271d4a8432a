// What the summary and history views share: a panel filling its child window with one page of the page
// layer and the layout controller over it, the page's help key, the process-wide zoom (stepped by
// Ctrl+wheel, applied again when a page completes and when the view is activated), the page's context menu,
// printing, and the find bar over the page (the Find command, Ctrl+F in the page; Ctrl+G and F3 find again,
// with Shift backwards). From the moment its window begins to close, the view takes no page event, queued
// call or message any more, and its page stops loading.
#pragma once

#include <memory>
#include <string>

#include <wx/panel.h>

#include "documents/wx/child_frame.h"
#include "views/html_layout.h"
#include "views/override_menu.h"

class CFindBar;
class CPageBridge;
class IViewSite;
struct PageEvent;

class CDocumentView : public wxPanel, public IChildView {
public:
    ~CDocumentView() override;

    CHTMLLayout& GetLayout() { return m_layout; }
    const std::shared_ptr<CPageBridge>& GetPage() const { return m_page; }
    // True once a page has completed and been filled, until the next load starts (or the page process ends).
    bool IsPageFilled() const;
    // IChildView: the window begins to close.
    void BeginClose() override;
    bool IsClosing() const { return m_closing; }
    // Always true: the web view may go while the page still owes the answer of a script.
    bool CanGoNow() const override;

    // The page's markup as the page holds it now, edits included; false while no page is loaded.
    bool GetPageHtml(std::wstring& html);
    // Applies the process's zoom level to the page.
    void ApplyZoom();
    // Whether the page's right click shows a menu of the program's now.
    bool HasContextMenu() const { return m_contextMenu.IsInstalled(); }

    // Gives the page the keyboard (WM_FOCUSDOCUMENT, Ctrl+4 and the keys that go round the window's parts):
    // its caret stands where it last was, else at the start of the summary.
    void FocusPage();

    // Opens the find bar over the page (a short selection of the page becomes its phrase); the bar, null
    // until it was first opened.
    void OpenFind();
    CFindBar* GetFindBar() const { return m_findBar; }

protected:
    // Makes the view's page (reported under func when none could be made); the site outlives the view.
    CDocumentView(CChildFrame* frame, IViewSite* site, const char* func, const char* sourceFile);
    // The page's events, after the call in progress has returned; F1, the find keys, Ctrl+wheel and the
    // right click have been handled.
    virtual void OnPageEvent(const PageEvent& event) = 0;
    // A template page has completed: the zoom is applied to it and its context menu is the menu of that id,
    // whose commands go to the site's command window.
    void OnPageCompleted(int menuId);

    std::shared_ptr<CPageBridge> m_page;
    CHTMLLayout m_layout;
    IViewSite* m_site;
    bool m_filled = false;
    bool m_closing = false;
    unsigned m_filledSerial = 0;  // the page load the view filled last

private:
    void OnSize(wxSizeEvent& event);
    // The find bar (when shown) above the page, the page below it.
    void LayoutPage();
    // The find bar, made when first needed (null while no page is ready).
    CFindBar* FindBar();
    void OnPrint(wxCommandEvent& event);
    // Ctrl+plus, Ctrl+minus and Ctrl+0: the zoom a step up, a step down, back to the page's own size.
    void OnZoomKey(wxCommandEvent& event);
    void OnUpdatePrint(wxUpdateUIEvent& event);

    COverrideMenu m_contextMenu;
    CFindBar* m_findBar = nullptr;  // a child of the view
};
