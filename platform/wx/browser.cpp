#include "platform/wx/browser.h"

#include <dlfcn.h>

#include <chrono>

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

// The few GIO calls the mail hand-over needs, found in the library the toolkit has already loaded.
struct GioError {
    unsigned domain;
    int code;
    char* message;
};
using DefaultForSchemeFn = void* (*)(const char* scheme);
using LaunchDefaultForUriFn = int (*)(const char* uri, void* context, GioError** error);
using UnrefFn = void (*)(void* object);
using ErrorFreeFn = void (*)(GioError* error);

template <class Fn>
Fn Gio(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

bool DesktopHasMailHandler()
{
    static const auto defaultFor = Gio<DefaultForSchemeFn>("g_app_info_get_default_for_uri_scheme");
    static const auto unref = Gio<UnrefFn>("g_object_unref");
    if (defaultFor == nullptr || unref == nullptr)
        return false;
    void* info = defaultFor("mailto");
    if (info == nullptr)
        return false;
    unref(info);
    return true;
}

bool LaunchDesktopMail(const std::string& mailto)
{
    static const auto launch = Gio<LaunchDefaultForUriFn>("g_app_info_launch_default_for_uri");
    static const auto errorFree = Gio<ErrorFreeFn>("g_error_free");
    if (launch == nullptr || !DesktopHasMailHandler()) {
        GetLog()->Error("No mail program is set up for mailto: addresses.");
        return false;
    }
    GioError* error = nullptr;
    const bool started = launch(mailto.c_str(), nullptr, &error) != 0;
    if (!started) {
        GetLog()->Error(std::string("The mail program could not be started: ") +
                        (error != nullptr && error->message != nullptr ? error->message : "unknown error"));
    }
    if (error != nullptr && errorFree != nullptr)
        errorFree(error);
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
