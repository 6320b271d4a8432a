// The three parts of the main window that the keyboard goes round: the ribbon, the active document's page and
// the shown pane. Tab and F6 move the keyboard on to the next part (ribbon, document, pane, ribbon again),
// Shift+Tab and Shift+F6 back; a part that cannot take it (no document open, no pane shown) is passed over.
//
// Each part shows where the keyboard is: the ribbon shows its key tips with the focus ring on the active
// category's tab (the arrows, Return and the tips' letters work from there, and Tab moves the ring on and, past
// the last target, out to the next part); the page takes the keyboard with its caret where it last was; the
// pane's tree shows its selected row, or a focus frame on the row Down will select.
//
// F6 works wherever the keyboard is in the window. Tab works so from the page, the panes and the ribbon's key
// tips; inside the ribbon's boxes and in dialogs it keeps its ordinary meaning.
#pragma once

#include <functional>

class CMainFrame;
class CRibbonLayout;
class wxTopLevelWindow;
class wxWindow;

namespace NsKeyboardRegions {

struct Parts {
    CRibbonLayout* ribbon = nullptr;
    // The window of the active document (null while none is open), the request to give its page the
    // keyboard, and the window that holds the documents with their tabs.
    std::function<wxWindow*()> document;
    std::function<void()> focusDocument;
    std::function<wxWindow*()> documentArea;
    // The pane that shows now, to take the keyboard (null while no pane shows), and the window that holds
    // the panes with their tabs.
    std::function<wxWindow*()> pane;
    std::function<wxWindow*()> paneArea;
};

// From now on, for the window's life.
void Attach(wxTopLevelWindow* frame, Parts parts);
// The main window's parts: its ribbon, the active document window and the document area, the pane group's
// shown pane and the group.
void AttachToMainFrame(CMainFrame& frame);

}  // namespace NsKeyboardRegions
