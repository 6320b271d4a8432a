// The web engine starts behind the main window's first drawing: not before the window has been drawn, not
// while the window is disabled (a request under its progress window, a box), and then at its idle moments,
// hidden view and page process both, without a page asking for it.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include <wx/frame.h>
#include <wx/weakref.h>

#include "tests/support/process_list.h"
#include "tests/ui/ui_support.h"
#include "views/page_bridge.h"
#include "views/webkit_view.h"

namespace {

using UiTest::WaitFor;

// Whether a page process of the engine runs as a child of this process.
bool PageProcessRuns()
{
    for (const ProcessList::Entry& entry : ProcessList::All()) {
        if (entry.parent == getpid() && entry.name.rfind("WebKitWebProc", 0) == 0)
            return true;
    }
    return false;
}

gboolean CountDraw(GtkWidget*, cairo_t*, gpointer count)
{
    ++*static_cast<int*>(count);
    return FALSE;
}

TEST(EngineStart, WaitsForTheWindowsFirstDrawingAndForItToTakeInput)
{
    // Each test runs in a process of its own: nothing has started the engine yet.
    ASSERT_FALSE(CWebKitView::IsWarm());
    ASSERT_FALSE(PageProcessRuns());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Engine start", wxPoint(0, 0), wxSize(400, 300));
    wxWeakRef<wxFrame> alive(frame);
    int draws = 0;
    int idles = 0;
    g_signal_connect_after(frame->GetHandle(), "draw", G_CALLBACK(&CountDraw), &draws);
    frame->Bind(wxEVT_IDLE, [&idles](wxIdleEvent& event) {
        event.Skip();
        ++idles;
    });
    CPageBridge::WarmUpAfterFirstDraw(frame);

    // Idle moments of a window not drawn yet start nothing.
    ASSERT_TRUE(WaitFor([&] {
        wxWakeUpIdle();
        return idles >= 3;
    }));
    EXPECT_FALSE(CWebKitView::IsWarm());

    // Drawn, but disabled as under a request's progress window: idle moments still start nothing.
    frame->Disable();
    frame->Show();
    ASSERT_TRUE(WaitFor([&] { return draws > 0; }));
    const int drawnAt = idles;
    ASSERT_TRUE(WaitFor([&] {
        wxWakeUpIdle();
        return idles >= drawnAt + 3;
    }));
    EXPECT_FALSE(CWebKitView::IsWarm());
    EXPECT_FALSE(PageProcessRuns());

    // Taking input again, the window's idle moments start the engine and its page process.
    frame->Enable();
    EXPECT_TRUE(WaitFor([&] {
        wxWakeUpIdle();
        return CWebKitView::IsWarm() && PageProcessRuns();
    }, std::chrono::seconds(60)));

    frame->Destroy();
    EXPECT_TRUE(WaitFor([&] { return alive.get() == nullptr; })) << "the test's window did not go";
}

}  // namespace
