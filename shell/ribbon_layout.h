// The main frame's ribbon: its categories, panels and elements with their command ids, texts, tips and
// pictures, the stand-ins for the application button, the quick-access toolbar and the tab row's Style and
// Help buttons, and lookups by command id for the ribbon-state code.
//
// Every element reports its command to the frame (the ribbon's top-level parent) as a wxEVT_MENU command
// event with the element's command id (check boxes carry their new state in IsChecked()). Number and text
// boxes also post WM_RIBBONEDITFOCUS and WM_RIBBONEDITENTER (shell/messages.h) with their command id. While
// the program is idle the ribbon asks the frame for each element's state with wxEVT_UPDATE_UI events of the
// element's id, so the frame enables and checks elements as its update handlers decide.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/datetime.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;
class wxRibbonBar;
class wxRibbonPage;
class wxRibbonButtonBar;
class wxRect;
class wxFileHistory;
class wxMenu;
class CCommandMenu;
class wxEvtHandler;
class CMFCRibbonBrmNumber;
class CMFCRibbonBrmEdit;
class CMFCRibbonBrmDateCtrl;
struct RibbonElementHandle;

namespace NsRibbon {

enum class Category { Summary = 0, Concepts, NamedEntities, History, View, Count };

// The kinds of element the layout uses.
enum class ElementKind { Button, CheckBox, Number, TextBox, Date, Label, MenuItem, TabButton, QuickAccess,
                         CategoryTab };

// What the ribbon shows for one command id (for lookups and tests).
struct ElementInfo {
    int id = -1;
    ElementKind kind = ElementKind::Button;
    wxString text;          // as shown (ampersands resolved, key tips cut off)
    wxString tip;           // the screen tip ("" when none)
    wxString description;   // the description below the screen tip ("" when none)
    int smallImage = -1;
    int largeImage = -1;
};

// One element the keyboard and assistive technology reach: a category's tab, a button of the tab row or an
// element of a category, with the name it goes by and its key tip.
struct Target {
    ElementKind kind = ElementKind::Button;
    int id = -1;             // command id (-1 for the application and Style buttons and the category tabs)
    wxString name;           // its text, or for a box the label beside it
    wxString keyTip;         // the key (upper case) that runs it while the key tips show
    int category = -1;       // the category (tab or element of it); -1 for the tab row's buttons
    wxWindow* window = nullptr;                // check boxes, boxes, date fields, tab-row buttons
    wxRibbonButtonBar* buttonBar = nullptr;    // buttons of panels
};

}  // namespace NsRibbon

class CRibbonKeyTips;

class CRibbonLayout {
public:
    struct Options {
        // The recent-file list the application menu shows under "Recent Documents" (may be null).
        wxFileHistory* recentFiles = nullptr;
        // Build the Summary category with the topic-group panel in place of the document-structure panel.
        bool topicGroupPanel = false;
    };

    CRibbonLayout();
    ~CRibbonLayout();
    CRibbonLayout(const CRibbonLayout&) = delete;
    CRibbonLayout& operator=(const CRibbonLayout&) = delete;

    // Builds the ribbon as a child of the frame (visible, at the top) and returns it. The frame
    // places it (sizer or docking manager). Call once; the layout object must live as long as the bar.
    wxRibbonBar* Build(wxWindow* parent, const Options& options);
    wxRibbonBar* Build(wxWindow* parent);
    wxRibbonBar* GetBar() const { return m_bar; }

    // The five categories, as the frame remembers them.
    wxRibbonPage* GetCategory(NsRibbon::Category category) const;
    NsRibbon::Category GetActiveCategory() const;
    // The program's own choice of category (a pane taking the user's click follows with its category).
    void SetActiveCategory(NsRibbon::Category category);
    // The user's choice of category from the keyboard (a key tip, the focus ring): the category shows and the
    // frame hears of the change as of a click on its tab (wxEVT_RIBBONBAR_PAGE_CHANGED).
    void ChooseCategory(NsRibbon::Category category);

    // Every command id the ribbon holds (categories, application menu, tab row, quick-access toolbar), sorted.
    std::vector<int> GetCommandIds() const;
    bool HasCommand(int id) const;
    // What the ribbon shows for the id; false when it holds no element with that id. With several elements of
    // one id (a command on the application menu and in a category) the category's element is described.
    bool GetElementInfo(int id, NsRibbon::ElementInfo& info) const;

    // State of the elements with the id (every element that carries it); false when there is none.
    bool EnableCommand(int id, bool enable);
    bool CheckCommand(int id, bool check);
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    // A button's small and large picture (indexes into the small and large picture lists).
    bool SetButtonImage(int id, int imageIndex);
    bool SetButtonText(int id, const wxString& text);

    // Number, text and date boxes by command id (null when there is none).
    CMFCRibbonBrmNumber* FindNumber(int id) const;
    CMFCRibbonBrmEdit* FindEdit(int id) const;
    CMFCRibbonBrmDateCtrl* FindDate(int id) const;
    // The window of a check box, box, date field or tab-row button (null for buttons in panels and menu items).
    // Command ids from 32767 up are no valid wx window ids: such windows carry another window id.
    wxWindow* FindElementWindow(int id) const;
    // The text of a number or text box; false when the id has no box.
    bool GetEditText(int id, wxString& text) const;
    bool SetEditText(int id, const wxString& text);
    // Gives the keyboard focus to the inner edit of a number or text box; false when the id has no box.
    bool FocusBox(int id);
    // The command id of this ribbon's number or text box whose inner edit has the keyboard focus; -1 when
    // none has. Found by the box's command id, never by a window id.
    int GetFocusedCommandId() const;

    // What the keyboard reaches: the tab row (application button, quick-access buttons, the category tabs, Style,
    // Help) in the order they stand, and a category's elements in the order of its panels. Every target carries
    // a key tip of its own within its list.
    std::vector<NsRibbon::Target> GetTabRowTargets() const;
    std::vector<NsRibbon::Target> GetCategoryTargets(NsRibbon::Category category) const;
    // Where the target stands on the screen (empty while it is not shown).
    wxRect GetTargetScreenRect(const NsRibbon::Target& target) const;
    bool IsTargetEnabled(const NsRibbon::Target& target) const;
    // True when the target is a check box or a toggle button that is checked.
    bool IsTargetChecked(const NsRibbon::Target& target) const;
    // Does what a click on the target does: a button sends its command or opens its menu, a check box toggles,
    // a number or text box takes the keyboard focus, a date field opens its calendar, a tab shows its category.
    // False when the target is disabled.
    bool RunTarget(const NsRibbon::Target& target);
    // The key tips over the bar (Alt or F10 show them); null before Build.
    CRibbonKeyTips* GetKeyTips() const { return m_keyTips.get(); }

    // Asks the handler (normally the frame) for every element's enable and check state once.
    void UpdateCommandUI(wxEvtHandler* handler);

    // The menus of the application button and of the tab row's Style and Help buttons (built on demand;
    // the caller owns the result). Their items ask the frame for their state with wxEVT_UPDATE_UI of the
    // command id when built, and a chosen item reaches the frame as wxEVT_MENU with its command id.
    CCommandMenu* CreateApplicationMenu() const;
    static CCommandMenu* CreateStyleMenu(wxEvtHandler* stateSource = nullptr);
    static CCommandMenu* CreateHelpMenu(wxEvtHandler* stateSource = nullptr);

    struct Impl;

private:
    Impl* m_impl;
    std::shared_ptr<bool> m_alive;
    wxRibbonBar* m_bar = nullptr;
    std::unique_ptr<CRibbonKeyTips> m_keyTips;
};
