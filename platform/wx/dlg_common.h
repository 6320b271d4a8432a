// What the program's dialogs share: ending a dialog whether or not it runs modally, the message box
// they show (replaceable, so that tests never block on one), the centred message box and the wait
// cursor that counts itself process-wide.
#pragma once

#include <functional>

#include <wx/dialog.h>
#include <wx/string.h>

namespace NsDlg {

// The caption of the program's message boxes and dialogs.
wxString ProgramTitle();

// Lays out a dialog: its content above a row of OK (default, with its own text) and Cancel on the
// right, with the usual margins, and fits the dialog to it.
void LayOutDialog(wxDialog* dialog, wxSizer* content, const wxString& okText = "OK");
void LayOutDialog(wxDialog* dialog, wxWindow* content, const wxString& okText = "OK");

// Makes the label the field's label for the toolkit: its mnemonic moves the focus to the field, and the
// field is known by the label's text (to screen readers too).
void LabelField(wxWindow* label, wxWindow* field);

// Ends a dialog with the result: EndModal while it runs modally, else it keeps the result and hides.
void EndDialog(wxDialog* dialog, int result);

// Shows a message box (wx style flags) and answers its result; the window it stood over is drawn again at
// once. A hook, when set, answers instead.
using MessageHook = std::function<int(wxWindow* parent, const wxString& text, const wxString& caption, long style)>;
int ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style);
void SetMessageHook(MessageHook hook);

// Draws the top-level window of the window again, its pages among its children: a modal box that stood over
// a page may otherwise stay on the screen where the page does not draw itself again at once.
void RedrawBelow(wxWindow* window);

// Whether a dialog of the program runs modally now (its own, a message box or a file dialog).
bool AnyModalDialogOpen();
// Ends every modal dialog with Cancel, native message boxes included, so that the program can end
// without waiting for answers.
void EndModalDialogs();
// Ends every modal dialog as EndModalDialogs does, and from now on answers Cancel to every dialog that would
// run modally, without showing it: the program is ending and waits for no answer.
void EndModalDialogsForGood();

}  // namespace NsDlg

// A message box centred on the window in front (the active top-level window), or on the owner.
int MessageBoxCentered(wxWindow* owner, const wxString& text, const wxString& caption, long style);

// Shows the busy cursor while any instance lives.
class CPersistentWaitCursor {
public:
    CPersistentWaitCursor();
    ~CPersistentWaitCursor();
    CPersistentWaitCursor(const CPersistentWaitCursor&) = delete;
    CPersistentWaitCursor& operator=(const CPersistentWaitCursor&) = delete;

    static bool IsWaitCursorActive();
};
