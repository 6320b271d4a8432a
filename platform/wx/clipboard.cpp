/*
 * Reads text from the system clipboard, which a scoped locker holds open while its formats and
 * data are asked for and closes again on return.
 */
#include "platform/wx/clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

int NsGlobal::GetClipboardText(wxString& text, wxString& err)
{
    wxClipboardLocker locker;
    if (!locker) {
        err = "Cannot open the clipboard";
        return -1;
    }
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)) {
        err = "The clipboard holds no text";
        return -1;
    }
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) {
        err = "Cannot read the clipboard's text";
        return -1;
    }
    // Reached on success only: the failing paths above set err and leave text untouched.
    text = data.GetText();
    return 0;
}

bool NsGlobal::IsClipboardTextAvailable()
{
    wxClipboardLocker locker;
    if (!locker)
        return false;
    return (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT));
}
