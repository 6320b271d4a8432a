// Opening a web address in the user's browser: the program's one way to hand an address to another
// program (the home page, the API-key page, the links of dialogs and pages).
#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

namespace NsLink {

// Opens the address in the user's default browser when NsLink::IsBrowsableAddress accepts it (http or https
// with a valid host, no blanks or control characters); the browser gets the address as one argument of its
// own and no shell sees it. Anything else is refused: false, and nothing starts.
bool OpenInBrowser(const wxString& url);

// Replaces the browser start (tests); an empty function goes back to the user's browser. The address check
// runs before it either way.
void SetBrowserLauncher(std::function<bool(const wxString&)> launcher);

// Hands a mailto: address to the desktop's mail program (its handler for "x-scheme-handler/mailto"), which
// starts with the address as one argument of its own: no shell sees it. Anything that is no mailto: address
// is refused. False when there is no handler or it could not be started (logged).
bool OpenMail(const std::string& mailto);
// Whether the desktop has a mail program for mailto: addresses (looked up again after a few seconds).
bool HasMailHandler();

// Replaces the mail program (tests): while one is set, it counts as the desktop's handler. An empty function
// goes back to the desktop's.
void SetMailLauncher(std::function<bool(const std::string&)> launcher);

}  // namespace NsLink
