/*
 * Passes web and mailto: addresses on to other programs, checking them here before anything
 * starts. An address that fails its check is refused; one that passes goes to a replacement
 * launcher if a setter has stored one, else to the desktop. The two launchers are function-local
 * statics, so a replacement takes effect from the next opening on.
 */
#include "platform/wx/browser.h"

#include <chrono>

#include <gio/gio.h>

#include <wx/utils.h>

#include "foundation/log.h"
#include "foundation/web_address.h"
#include "platform/wx/wx_text.h"

namespace NsLink {

namespace {

std::function<bool(const wxString&)>& Launcher()
{
    static std::function<bool(const wxString&)> launcher;
    return launcher;
}

std::function<bool(const std::string&)>& MailLauncher()
{
    static std::function<bool(const std::string&)> launcher;
    return launcher;
}

bool DesktopHasMailHandler()
{
    GAppInfo* info = g_app_info_get_default_for_uri_scheme("mailto");
    if (info == nullptr)
        return false;
    // The lookup hands over a reference of its own, which would leak if it were not released once
    // existence is known.
    g_object_unref(info);
    return true;
}

bool LaunchDesktopMail(const std::string& mailto)
{
    if (!DesktopHasMailHandler()) {
        GetLog()->Error("No mail program is set up for mailto: addresses.");
        return false;
    }
    GError* error = nullptr;
    const bool started = g_app_info_launch_default_for_uri(mailto.c_str(), nullptr, &error) != FALSE;
    if (!started) {
        GetLog()->Error(std::string("The mail program could not be started: ") +
                        (error != nullptr && error->message != nullptr ? error->message : "unknown error"));
    }
    if (error != nullptr)
        g_error_free(error);
    return started;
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

bool OpenMail(const std::string& mailto)
{
    // Only a mailto: address with nothing in it that could be read as a second argument or a line.
    if (mailto.compare(0, 7, "mailto:") != 0)
        return false;
    // Read as unsigned, a UTF-8 byte such as 0xC3 is 195 and fails the upper bound; "mailto:a b"
    // fails at its blank, 0x20.
    for (const unsigned char c : mailto) {
        if (c <= ' ' || c >= 0x7F)
            return false;
    }
    if (MailLauncher())
        return MailLauncher()(mailto);
    return LaunchDesktopMail(mailto);
}

bool HasMailHandler()
{
    if (MailLauncher())
        return true;
    // Asked from update handlers many times a second: the desktop's answer is kept for a little while.
    using Clock = std::chrono::steady_clock;
    static Clock::time_point asked;
    static bool known = false;
    static bool answer = false;
    const Clock::time_point now = Clock::now();
    // An answer exactly five seconds old is still used. The known flag forces the first lookup,
    // when asked holds no real time yet.
    if (!known || now - asked > std::chrono::seconds(5)) {
        answer = DesktopHasMailHandler();
        asked = now;
        known = true;
    }
    return answer;
}

void SetMailLauncher(std::function<bool(const std::string&)> launcher)
{
    MailLauncher() = std::move(launcher);
}

}  // namespace NsLink
