// Helpers for tests that drive real windows: wx is started once by the test main.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "foundation/program_timings.h"
#include "panes/draw_tools.h"
#include "platform/wx/safe_point.h"

namespace UiTest {

// Runs the event loop until the condition holds or the time limit passes; true when it held. The limit only
// bounds a wait that fails: on a machine whose every core is busy, a page process can take many seconds to start.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        if (wxTheApp != nullptr) {
            wxTheApp->ProcessPendingEvents();
            wxEventLoopBase* loop = wxEventLoopBase::GetActive();
            if (loop != nullptr) {
                while (loop->Pending())
                    loop->Dispatch();
            }
        }
        wxYield();
        wxMilliSleep(5);  // the loop above has drained; give the X server and threads a moment
    }
    return true;
}

// Waits until the work queued so far has run: a marker queued now behind it, first as a queued call and then
// as work for the outermost loop (NsSafePoint), has come out; false when it did not within the limit. The
// positive sign that a moment has passed, after which a test may look for what did not happen.
inline bool Settle(std::chrono::milliseconds limit = std::chrono::seconds(30))
{
    auto settled = std::make_shared<bool>(false);
    wxTheApp->CallAfter([settled] { NsSafePoint::RunWhenSafe([settled] { *settled = true; }); });
    return WaitFor([&] { return *settled; }, limit);
}

// Lets everything already queued run once.
inline void Flush()
{
    for (int i = 0; i < 5; ++i)
        wxYield();
}

// What the screen shows of the window now, read from the X server through the program's own screen copier.
inline wxImage Capture(wxWindow* window)
{
    const wxBitmap shot = CopyScreenToBitmap(window->GetScreenRect());
    return shot.IsOk() ? shot.ConvertToImage() : wxImage();
}

// The colour of one pixel of a picture.
inline COLORREF PixelAt(const wxImage& image, int x, int y)
{
    return MakeColorRef(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Shortens the program's long waits for the length of a test, so that it need not wait them out.
class ScopedTimings {
public:
    explicit ScopedTimings(const ProgramTimings& timings) : m_saved(GetProgramTimings()) { SetProgramTimings(timings); }
    ~ScopedTimings() { SetProgramTimings(m_saved); }
    ScopedTimings(const ScopedTimings&) = delete;
    ScopedTimings& operator=(const ScopedTimings&) = delete;

private:
    ProgramTimings m_saved;
};

}  // namespace UiTest
