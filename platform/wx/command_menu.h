// A popup menu of the program's commands. wx accepts menu item ids below 32767 only, and many command ids
// lie above that, so each item carries an id of its own and the menu turns a chosen item back into its
// command: the frame receives wxEVT_MENU with the command id (a check item's new state in IsChecked()).
//
// The item ids are reserved from wx once and kept in a pool shared by every command menu: an item takes one
// when it is added and the menu gives its ids back when it is destroyed. Menus built on every click (the
// application button, the tab row's buttons, a page's context menu) therefore hold only as many ids as are
// open at one time, however often they are built.
#pragma once

#include <cstddef>
#include <map>

#include <wx/bitmap.h>
#include <wx/menu.h>
#include <wx/string.h>

class wxEvtHandler;
class wxWindow;

namespace NsCommand {

// Sends the command to the window's top-level frame as a wxEVT_MENU event: queued (delayed) or handled now;
// checked, when not negative, is the event's int (a check item's new state).
void SendCommand(wxWindow* from, int id, bool delayed, int checked = -1);

// The window id for a command: the command id when wx accepts that as a window id (below 32767), else a new
// id; the command id itself always travels in the commands and messages.
int WindowIdFor(int commandId);

}  // namespace NsCommand

class CCommandMenu : public wxMenu {
public:
    // The state source (normally the frame) is asked for each command's enable and check state with a
    // wxEVT_UPDATE_UI event of the command id when its item is added; null asks nobody.
    explicit CCommandMenu(wxEvtHandler* stateSource = nullptr);
    ~CCommandMenu() override;
    CCommandMenu(const CCommandMenu&) = delete;
    CCommandMenu& operator=(const CCommandMenu&) = delete;

    // A picture, when given, is set before the item joins the menu: GTK shows a picture only on an item made
    // for one (and warns when one is set later).
    wxMenuItem* AppendCommand(int commandId, const wxString& text, const wxString& help = wxString(),
                              wxItemKind kind = wxITEM_NORMAL, const wxBitmap& bitmap = wxNullBitmap);
    // A disabled item that is no command (such as "(empty)").
    wxMenuItem* AppendInactive(const wxString& text);
    // A sub-menu of commands, appended under the text and owned by this menu; its items ask the same state
    // source and report to the same frame.
    CCommandMenu* AppendCommandSubMenu(const wxString& text, const wxString& help = wxString());

    // The command of an item of this menu, -1 for an item that is no command or not of this menu.
    int GetCommandId(int itemId) const;

    // The ids the command menus hold from wx, and how many of them open menus use now.
    static std::size_t GetReservedIdCount();
    static std::size_t GetIdsInUse();

private:
    int TakeItemId(int commandId);
    void OnMenu(wxCommandEvent& event);

    std::map<int, int> m_commands;  // item id -> command id (-1: no command)
    wxEvtHandler* m_stateSource;
};
