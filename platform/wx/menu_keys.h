// A popup menu opened from the keyboard (the Menu key, Shift+F10, a key tip) opens with its first item
// highlighted, as the desktop's own menus do, so that the arrows, Return and Escape act on it at once. A menu
// opened by the mouse opens with nothing highlighted.
#pragma once

#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

namespace NsMenuKeys {

// Shows the menu at the point (the window's client coordinates) until it is chosen from or dismissed; with
// byKey its first item is highlighted as it opens. Answers what wxWindow::PopupMenu answers.
bool PopupMenu(wxWindow* window, wxMenu& menu, const wxPoint& point, bool byKey);

}  // namespace NsMenuKeys
