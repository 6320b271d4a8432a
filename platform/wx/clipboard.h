// The system clipboard's text.
#pragma once

#include <wx/string.h>

namespace NsGlobal {

// 0 with the clipboard's text; -1 with a failure text when the clipboard cannot be opened or holds
// no text.
int GetClipboardText(wxString& text, wxString& err);

// Whether the clipboard offers text now.
bool IsClipboardTextAvailable();

}  // namespace NsGlobal
