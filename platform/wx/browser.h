// Opening a web address in the user's browser: the program's one way to hand an address to another
// program (the home page, the API-key page, the links of dialogs and pages).
#pragma once

#include <functional>

#include <wx/string.h>

namespace NsLink {

// Opens the address in the user's default browser when NsLink::IsBrowsableAddress accepts it (http or https
// with a valid host, no blanks or control characters); the browser gets the address as one argument of its
// own and no shell sees it. Anything else is refused: false, and nothing starts.
bool OpenInBrowser(const wxString& url);

// Replaces the browser start (tests); an empty function goes back to the user's browser. The address check
// runs before it either way.
void SetBrowserLauncher(std::function<bool(const wxString&)> launcher);

}  // namespace NsLink
