// Helpers for tests that drive real windows: wx is started once by the test main.
#pragma once

#include <chrono>
#include <functional>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "foundation/program_timings.h"

namespace UiTest {

// Runs the event loop until the condition holds or the time limit passes; true when it held.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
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

// Lets everything already queued run once.
inline void Flush()
{
    for (int i = 0; i < 5; ++i)
        wxYield();
}

// Saves what the screen shows in the rectangle as a PNG file (a look for the developer); false on failure.
inline bool SaveScreenRect(const wxRect& rect, const wxString& path)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxBitmap shot(rect.width, rect.height);
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return shot.SaveFile(path, wxBITMAP_TYPE_PNG);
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
