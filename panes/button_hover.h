// CHoverButton: a push button drawn from a strip of three equal frames (normal, pressed, hovered) that
// follows the pointer, with an optional tooltip. A click sends wxEVT_BUTTON, as any button does.
// Kept unused on purpose: part of the drawing library the program carries for its controls; nothing calls it yet.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

class CHoverButton : public wxControl {
public:
    // The frames of the strip, left to right.
    enum Frame { kFrameNormal = 0, kFramePressed = 1, kFrameHovered = 2 };

    CHoverButton() = default;
    CHoverButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Takes the strip (its path below res/, or a bitmap), mapping its standard greys to the system's 3-D
    // colours; a frame is a third of its width and its whole height, and the button takes a frame's size.
    // False, with the frames unchanged, when the strip cannot be had or is narrower than three pixels.
    bool LoadFrames(const char* resourceName);
    bool LoadFrames(const wxBitmap& strip);

    // Sets the tooltip's text (creating the tooltip on first use) and shows or hides it.
    void SetTipText(const wxString& text, bool activate = true);
    // Shows or hides a tooltip that has been given a text.
    void ActivateTip(bool activate);
    wxString GetTipText() const { return m_tipText; }
    bool IsTipActive() const { return m_tipActive; }

    bool IsHovered() const { return m_hovered != 0; }
    bool IsPressed() const { return m_pressed; }
    // The frame a paint shows now.
    Frame GetShownFrame() const;
    wxSize GetFrameSize() const { return wxSize(m_frameWidth, m_frameHeight); }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    int m_hovered = 0;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    wxBitmap m_frames;
    bool m_tracking = false;
    bool m_pressed = false;
    bool m_tipCreated = false;
    bool m_tipActive = false;
    wxString m_tipText;
};
