#include "platform/wx/browser.h"

#include <wx/utils.h>

#include "foundation/web_address.h"
#include "platform/wx/wx_text.h"

namespace NsLink {

namespace {

std::function<bool(const wxString&)>& Launcher()
{
    static std::function<bool(const wxString&)> launcher;
    return launcher;
}

}  // namespace

bool OpenInBrowser(const wxString& url)
{
    if (!IsBrowsableAddress(NsWxText::ToWide(url)))
        return false;
    if (Launcher())
        return Launcher()(url);
    return wxLaunchDefaultBrowser(url);
}

void SetBrowserLauncher(std::function<bool(const wxString&)> launcher)
{
    Launcher() = std::move(launcher);
}

}  // namespace NsLink
