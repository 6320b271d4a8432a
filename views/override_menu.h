// The program's own context menu of a page, in place of the engine's (which the page layer never shows).
//
// A view attaches an override to each page that completes: the override releases the handler it held for
// the page before and installs a new one, with the window that owns the menu and the menu's id. A right click
// in the page then shows that menu at the mouse, built as a command menu (platform/wx/command_menu.h) over the
// owner, so the chosen command reaches the owner (the main frame, which offers it to the active window
// first) and the menu's item ids go back to the pool when it closes. A handler without an owner, or with a
// menu id the program does not know, shows nothing.
#pragma once

#include <memory>

#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

class CCommandMenu;
class CPageBridge;

namespace NsContextMenu {
// The menu of a summary page; no menu at all.
constexpr int kSummaryMenu = 131;
constexpr int kNoMenu = 0;
// Appends the items of the menu with that id; false (nothing appended) for an id without a menu.
bool Fill(int menuId, CCommandMenu& menu);
}  // namespace NsContextMenu

class CDocHostUI {
public:
    CDocHostUI(wxWindow* owner, int menuId);
    ~CDocHostUI();
    CDocHostUI(const CDocHostUI&) = delete;
    CDocHostUI& operator=(const CDocHostUI&) = delete;

    // Shows the menu at the point (screen coordinates), owned by the owner, until the user has chosen or
    // dismissed it (its first item highlighted when a key asked for it); false when there was nothing to show.
    bool ShowContextMenu(const wxPoint& screenPoint, bool byKey = false);
    int GetMenuId() const { return m_menuId; }
    wxWindow* GetOwner() const { return m_owner.get(); }

    // The handlers alive in the process.
    static int GetLiveCount();

private:
    wxWeakRef<wxWindow> m_owner;
    int m_menuId;
};

class COverrideMenu {
public:
    COverrideMenu() = default;
    ~COverrideMenu() { Detach(); }
    COverrideMenu(const COverrideMenu&) = delete;
    COverrideMenu& operator=(const COverrideMenu&) = delete;

    // Takes over the context menu of the page that has just completed: the handler of the page before is
    // released first. A page without a web view is reported and changes nothing.
    void Attach(const std::shared_ptr<CPageBridge>& page, wxWindow* owner, int menuId);
    // On: a new handler with the owner and menu id replaces the one held (which is released first). Off:
    // the handler held, if any, is released.
    void Install(bool on, wxWindow* owner, int menuId);
    void Detach() { Install(false, nullptr, NsContextMenu::kNoMenu); }

    bool IsInstalled() const { return m_handler != nullptr; }
    // A right click (or the menu key) in the page at the point (screen coordinates): the handler's menu, if
    // any. False when nothing was shown.
    bool ShowContextMenu(const wxPoint& screenPoint, bool byKey = false);

private:
    // Shared with a showing in progress, which a new page may replace it during.
    std::shared_ptr<CDocHostUI> m_handler;
};
