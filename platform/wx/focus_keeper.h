// Keys for a top-level window that holds no keyboard focus inside it. GTK hands a key only to the focused
// widget of the active window, and wx sees keys (its accelerators among them) only through its windows'
// widgets: a key pressed while nothing inside the window has the focus (right after the window shows, or
// once the focused child has gone with its window) reaches no wx window and is lost.
//
// The keeper gives the window a focus before such a key goes on: the window the owner names (a child that
// can take the keys), else the first child that takes the focus. The key then travels from there as any key
// does, so the window's accelerators answer it. User-interface thread only.
#pragma once

#include <functional>

class wxTopLevelWindow;
class wxWindow;

namespace NsFocusKeeper {

// From now on, for the window's life. focusTarget names the child to focus (null: none of its choice); it
// is asked at each such key.
void KeepKeys(wxTopLevelWindow* window, std::function<wxWindow*()> focusTarget);

}  // namespace NsFocusKeeper
