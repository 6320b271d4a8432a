// The two text panes of the main frame's status bar: read-only (ID_STATUS_READ_ONLY) and not-saved-in-history
// (ID_STATUS_HISTORY), at its right end after the frame's message pane.
#pragma once

#include <wx/string.h>

class wxStatusBar;

namespace NsStatusBar {

// Gives the frame's status bar its message pane and the two text panes, each sized for its sample text
// ("Read-only ##", "Not Saved in History ##"), empty and left-aligned.
void AddPanes(wxStatusBar* statusBar);
// The field of a pane id (ID_STATUS_READ_ONLY or ID_STATUS_HISTORY), -1 for any other id.
int FieldOfPane(int paneId);
bool SetPaneText(wxStatusBar* statusBar, int paneId, const wxString& text);
wxString GetPaneText(wxStatusBar* statusBar, int paneId);

}  // namespace NsStatusBar
