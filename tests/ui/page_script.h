// Runs a script in a live page as the page's own script would (outside the bridge's operations), and waits for
// it to have run.
#pragma once

#include <wx/webview.h>

#include "tests/ui/ui_support.h"

namespace UiTest {

// True when the script ran within the time limit; its value, as text, goes to result when given.
inline bool RunInPage(wxWebView* view, const wxString& script, wxString* result = nullptr)
{
    bool done = false;
    auto onResult = [&](wxWebViewEvent& event) {
        if (event.GetClientData() != &done) {
            event.Skip();
            return;
        }
        done = true;
        if (result != nullptr)
            *result = event.GetString();
    };
    view->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, onResult);
    view->RunScriptAsync(script, &done);
    const bool ran = WaitFor([&] { return done; });
    view->Unbind(wxEVT_WEBVIEW_SCRIPT_RESULT, onResult);
    return ran;
}

}  // namespace UiTest
