// Opening a web address in the user's browser.
#pragma once

#include <wx/string.h>

// True for an http or https address with a host (scheme compared without regard to case).
bool IsBrowsableAddress(const wxString& url);

// Opens an http or https address in the user's default browser, never through a shell; anything else
// is refused (false).
bool OpenInBrowser(const wxString& url);
