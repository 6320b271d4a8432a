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
#include <wx/string.h>

class wxWindow;
class wxRibbonBar;
class wxRibbonPage;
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
enum class ElementKind { Button, CheckBox, Number, TextBox, Date, Label, MenuItem, TabButton, QuickAccess };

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

}  // namespace NsRibbon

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
    void SetActiveCategory(NsRibbon::Category category);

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
};
