// CPaneAbstract: the base of the four panes. A pane is a window that holds one check-box tree filling it
// (less a one-pixel frame for the framed panes), dispatches the window messages it receives in one handler,
// and sends its own messages to the main frame (its message target). A left click anywhere in a pane that
// pairs with a ribbon category asks the frame to show that category.
#pragma once

#include <cstdint>

#include <wx/panel.h>

#include "panes/tree_ctrl_fx.h"

class QuilletMessageEvent;

class CPaneAbstract : public wxPanel {
public:
    // activatesCategory: a left click posts WM_ACTIVATEPANECATEGORY (pane id, 0) to the frame.
    CPaneAbstract(wxWindow* parent, int paneId, const wxString& title, bool framed, bool activatesCategory);

    int GetPaneId() const { return m_paneId; }
    const wxString& GetPaneTitle() const { return m_title; }
    CTreeCtrlFX* GetTree() const { return m_tree; }
    // Where the pane's messages to the main frame go (the frame; a test's window in tests).
    void SetMessageTarget(wxEvtHandler* target) { m_target = target; }
    wxEvtHandler* GetMessageTarget() const { return m_target; }

    // Places the tree (or what stands in its place) in the client area and repaints the pane.
    virtual void AdjustLayout();

protected:
    // Creates the tree with its id, check boxes on.
    CTreeCtrlFX* CreateTree(wxWindowID id);
    bool PostToFrame(unsigned message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
    // The pane's message map.
    virtual void OnPaneMessage(QuilletMessageEvent& event) = 0;
    // The rectangle the tree takes.
    wxRect GetTreeRect() const;

private:
    void OnMessage(QuilletMessageEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    int m_paneId;
    wxString m_title;
    bool m_framed;
    bool m_activatesCategory;
    CTreeCtrlFX* m_tree = nullptr;
    wxEvtHandler* m_target = nullptr;
};
