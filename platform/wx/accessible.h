// What screen readers learn of the program's own drawn windows. GTK describes its native widgets itself; a
// window that draws its elements (the ribbon's buttons, the tab row's tabs, the trees' rows) gets a provider
// that names the window and its elements, gives their roles, states and places, and runs them. GTK's
// accessibility layer (ATK, and through it AT-SPI) then shows each element as an object of its own that an
// assistive technology finds by name and role and activates.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace NsAccessible {

enum class Role { Panel, ToolBar, PushButton, ToggleButton, CheckBox, PageTab, PageTabList, Tree, TreeItem,
                  StatusBar, Label, Alert };

// One element drawn by a window.
struct Item {
    wxString name;
    Role role = Role::PushButton;
    bool enabled = true;
    bool checked = false;
    bool mixed = false;       // partly checked: neither checked nor unchecked
    bool selected = false;
    bool focused = false;     // the element the keyboard is on (its window has the focus)
    bool expandable = false;
    bool expanded = false;
    bool toggles = false;     // it has a check of its own, which its "toggle" action changes
    int level = -1;           // the depth of a tree's row (0 for the top), -1 for none
    std::uintptr_t key = 0;   // what the element is, the same while it stays (0: its place in the list is)
    wxRect screenRect;        // where it stands on the screen; empty while it is not shown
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
    // All of them at once (as GetItem gives them one by one).
    virtual std::vector<Item> GetItems() const
    {
        std::vector<Item> items;
        for (size_t i = 0; i < GetItemCount(); ++i)
            items.push_back(GetItem(i));
        return items;
    }
    // Does what a click on the element does; false when it cannot now. Called from the event loop, never
    // from inside an assistive technology's request, so it may show a modal dialog.
    virtual bool ActivateItem(size_t index)
    {
        (void)index;
        return false;
    }
    // Changes the element's own check as the user's key does (elements that toggle); false when it cannot.
    // Called from the event loop as ActivateItem is.
    virtual bool ToggleItem(size_t index)
    {
        (void)index;
        return false;
    }
};

// The window is described by the provider from now on, until the window goes (then the provider is
// released). A second call replaces the provider.
void Attach(wxWindow* window, std::shared_ptr<IProvider> provider);
bool IsAttached(const wxWindow* window);
// The window's elements changed (added, removed, renamed, checked, selected, focused): screen readers are told
// what changed, element by element (an element known by its key keeps its object), and nothing that did not.
// The telling happens once the current event is handled, however often it is asked for meanwhile.
void ItemsChanged(wxWindow* window);

// Names a window that GTK describes itself (a native control, a scrolled window and the window in it; of a
// top-level window, which keeps its title as its name, the window inside it), and with a role names the
// window itself (also a top-level one) and gives it the role; the window keeps them for its life.
void Name(wxWindow* window, const wxString& name);
void Describe(wxWindow* window, const wxString& name, Role role);
// Describes a window of wx's own by a name asked for each time a screen reader reads it (a title that
// changes), in the role.
void DescribeLive(wxWindow* window, std::function<wxString()> name, Role role);
// Names the scroll bars of a window that scrolls ("Vertical", "Horizontal").
void NameScrollBars(wxWindow* window);

// Describes the tabs of a tab row of wx's notebooks (wxAuiTabCtrl), the row by the name given: each page's tab
// by its caption, selected while its page is the active one; activating a tab selects its page. Once per tab
// row; later calls only tell of tabs that came or went.
void DescribeNotebookTabs(wxWindow* tabRow, const wxString& name);

}  // namespace NsAccessible
