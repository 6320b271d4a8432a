/*
 * Hands an address to the user's default browser only after checking its scheme, the start of its
 * host and its characters.
 */
#include "shell/app_browser.h"

#include <wx/utils.h>

bool IsBrowsableAddress(const wxString& url)
{
    wxString rest;
    const wxString lower = url.Lower();
    if (lower.StartsWith("http://", &rest) || lower.StartsWith("https://", &rest)) {
        if (rest.empty() || rest[0] == '/' || rest[0] == ':' || rest[0] == '?' || rest[0] == '#')
            return false;
        for (wxUniChar c : url) {
            if (c < 0x21 || c == 0x7F)
                return false;  // no blanks or control characters in an address handed on
        }
        return true;
    }
    return false;
}

bool OpenInBrowser(const wxString& url)
{
    if (!IsBrowsableAddress(url))
        return false;
    return wxLaunchDefaultBrowser(url);
}
