// What the screen shows of a window, for tests that look at pixels and for the developer's screenshots.
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

namespace UiTest {

inline wxBitmap CaptureBitmap(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    wxBitmap shot(rect.width, rect.height);
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    return shot;
}

inline wxImage Capture(wxWindow* window)
{
    return CaptureBitmap(window).ConvertToImage();
}

// Saves what the screen shows of the window as a PNG file.
inline bool SaveScreenshot(wxWindow* window, const wxString& path)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    return CaptureBitmap(window).SaveFile(path, wxBITMAP_TYPE_PNG);
}

}  // namespace UiTest
