// CPictureEx: a control that shows a picture, animating a GIF of several frames on a thread of its own.
// The thread composes frames into an off-screen canvas under a lock and asks the user-interface thread to
// repaint; only the user-interface thread paints.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

#include "panes/logic/animated_picture_player.h"

class CPictureEx : public wxWindow {
public:
    CPictureEx();
    CPictureEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);
    ~CPictureEx() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Loads a picture from bytes (copied as needed; they stay the caller's). Any earlier picture is unloaded.
    bool Load(const void* data, std::size_t size);
    // Loads the file at the path.
    bool Load(const wxString& path);
    // Loads an embedded resource: its name below res/ ("images/progress.gif") and its type ("GIF").
    bool Load(const char* resourceName, const char* resourceType);

    // Starts the animation of an animated GIF, or draws the still picture; true when a still picture was drawn.
    bool Draw();
    // Ends the animation; the thread gets at most 5000 ms.
    void Stop();
    void UnLoad();

    wxSize GetPictureSize() const { return m_pictureSize; }
    bool IsGIF() const { return m_isGif; }
    bool IsAnimatedGIF() const { return m_isGif && m_player.GetFrameCount() > 1; }
    bool IsPlaying() const { return m_player.IsPlaying(); }
    std::size_t GetFrameCount() const { return IsAnimatedGIF() ? m_player.GetFrameCount() : 0; }
    wxColour GetBkColor() const;
    void SetBkColor(const wxColour& colour);
    wxRect GetPaintRect() const { return m_paintRect; }
    void SetPaintRect(const wxRect& rect) { m_paintRect = rect; }

    // The composed picture as the window paints it (for checks and for painting).
    wxImage GetCanvasImage() const;
    // How many times the window was asked to repaint by the animation.
    unsigned long GetRepaintRequests() const { return m_repaintRequests; }

private:
    bool LoadStill(const void* data, std::size_t size);
    bool PrepareCanvas(const wxSize& size);
    void OnPaint(wxPaintEvent& event);
    void OnDestroyWindow(wxWindowDestroyEvent& event);
    wxSize DoGetBestSize() const override;

    CAnimationPlayer m_player;
    CAnimFrame m_still;
    bool m_hasStill = false;
    bool m_isGif = false;
    wxSize m_pictureSize;
    wxRect m_paintRect;
    unsigned long m_repaintRequests = 0;
    // The animation thread reaches the window only through a weak handle to this, checked on the UI thread.
    std::shared_ptr<CPictureEx*> m_self;
};

// Turns an image into a frame's pixels (its mask or alpha 0 becomes transparent).
CAnimFrame ImageToFrame(const wxImage& image);
// Decodes one stand-alone GIF (or any picture wx reads) from bytes; false when it cannot.
bool DecodePicture(const void* data, std::size_t size, wxImage& image);
