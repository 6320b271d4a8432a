// What the page benchmarks share: the wait for the page's paint and the program that runs the benchmarks
// inside a wx application's main loop, on a real web view (start them under scripts/with-display).
#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/webview.h>

#include "tests/ui/ui_support.h"

namespace PageBench {

// Waits until the page has drawn a frame: two animation frames after this call, the page has painted
// everything sent to it before. The view needs the script message handler "bench".
inline void WaitForPaint(wxWebView* view)
{
    bool painted = false;
    auto onMessage = [&](wxWebViewEvent& event) {
        if (event.GetString() == "painted")
            painted = true;
        else
            event.Skip();
    };
    view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, onMessage);
    view->RunScriptAsync("requestAnimationFrame(function () { requestAnimationFrame(function () { "
                         "window.webkit.messageHandlers.bench.postMessage('painted'); }); }); 0");
    UiTest::WaitFor([&] { return painted; }, std::chrono::seconds(60));
    view->Unbind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, onMessage);
}

// Runs the work (which makes its windows, runs the benchmarks and destroys its windows) at the first turn
// of the application's main loop, then ends the loop.
class App : public wxApp {
public:
    explicit App(std::function<void()> work) : m_work(std::move(work)) {}
    bool OnInit() override { return true; }
    int OnRun() override
    {
        CallAfter([this] {
            m_work();
            ExitMainLoop();
        });
        return wxApp::OnRun();
    }

private:
    std::function<void()> m_work;
};

// Runs the application's main loop as wx's own main would (the application's OnRun starts the work); 2 when
// wx could not start, else 0.
inline int RunApp(wxApp* app, int argc, char** argv)
{
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    wxTheApp->OnRun();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

// The benchmark program's main: the work runs inside the application (see App).
inline int Main(int argc, char** argv, std::function<void()> work)
{
    benchmark::Initialize(&argc, argv);
    const int result = RunApp(new App(std::move(work)), argc, argv);
    benchmark::Shutdown();
    return result;
}

}  // namespace PageBench
