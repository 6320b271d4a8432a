// What screen readers learn of the program's own drawn windows. GTK describes its native widgets itself; a
// window that draws its elements (the ribbon's buttons, the tab row's tabs, the trees' rows) gets a provider
// that names the window and its elements, gives their roles, states and places, and runs them. GTK's
// accessibility layer (ATK, and through it AT-SPI) then shows each element as an object of its own that an
// assistive technology finds by name and role and activates.
#pragma once

#include <memory>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace NsAccessible {

enum class Role { Panel, ToolBar, PushButton, ToggleButton, CheckBox, PageTab, PageTabList, Tree, TreeItem };

// One element drawn by a window.
struct Item {
    wxString name;
    Role role = Role::PushButton;
    bool enabled = true;
    bool checked = false;
    bool selected = false;
    bool expandable = false;
    bool expanded = false;
    wxRect screenRect;   // where it stands on the screen; empty while it is not shown
};

class IProvider {
public:
    virtual ~IProvider() = default;
    // The window's own name and role; false leaves GTK's description of it.
    virtual bool Describe(wxString& name, Role& role) const
    {
        (void)name;
        (void)role;
        return false;
    }
    // True when the window itself can be run (a button drawn as a window of its own).
    virtual bool CanActivateSelf() const { return false; }
    virtual bool ActivateSelf() { return false; }
    // The elements the window draws, in reading order.
    virtual size_t GetItemCount() const { return 0; }
    virtual Item GetItem(size_t index) const
    {
        (void)index;
        return Item();
    }
    // Does what a click on the element does; false when it cannot now. Called from the event loop, never
    // from inside an assistive technology's request, so it may show a modal dialog.
    virtual bool ActivateItem(size_t index)
    {
        (void)index;
        return false;
    }
};

// The window is described by the provider from now on, until the window goes (then the provider is
// released). A second call replaces the provider.
void Attach(wxWindow* window, std::shared_ptr<IProvider> provider);
bool IsAttached(const wxWindow* window);
// The window's elements changed (added, removed, renamed): screen readers are told.
void ItemsChanged(wxWindow* window);

// Describes the tabs of a tab row of wx's notebooks (wxAuiTabCtrl): each page's tab by its caption, selected
// while its page is the active one; activating a tab selects its page. Once per tab row; later calls do
// nothing.
void DescribeNotebookTabs(wxWindow* tabRow);

}  // namespace NsAccessible
