// CEnBitmap: a bitmap that runs chains of pixel processors over itself (grey, disabled look, lighter), and
// the loader that gives a tool bar its normal, disabled and hot pictures from one picture strip.
// Kept unused on purpose: part of the drawing library the program carries for its controls; nothing calls it yet.
#pragma once

#include <vector>

#include <wx/aui/auibar.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "foundation/colour_ref.h"
#include "panes/logic/image_processors.h"

namespace NsDraw {

// The magenta that marks the background of the program's picture strips.
constexpr COLORREF kStripBackground = MakeColorRef(255, 0, 255);

// A picture from the program's resources (its path below res/), decoded; false when there is none.
bool LoadResourceImage(const char* resourceName, wxImage& image);

// The picture as top-down pixels, and back. Back keeps the alpha and the mask of the source picture when
// the size is unchanged.
CPixelImage ImageToPixels(const wxImage& image);
wxImage PixelsToImage(const CPixelImage& pixels, const wxImage& source);

}  // namespace NsDraw

class CEnBitmap : public wxBitmap {
public:
    // The background colour fills whatever part of a new picture a processor leaves unwritten.
    explicit CEnBitmap(COLORREF background = 0);
    explicit CEnBitmap(const wxBitmap& bitmap, COLORREF background = 0);

    COLORREF GetBackground() const { return m_background; }

    // Runs the processors in turn over the bitmap; the result replaces it. An empty list succeeds without
    // change; with no bitmap, or when a step fails, false and the bitmap stays as it was.
    bool ProcessImage(const std::vector<C32BitImageProcessor*>& processors);

    // Each leaves pixels of the given background colour as they are.
    bool MakeGray(COLORREF background);
    bool MakeDisabledLook(COLORREF background);  // grey, then three times 0.08 lighter
    bool MakeLighter(COLORREF background);       // two times 0.04 lighter

private:
    COLORREF m_background;
};

// Draws a tool's hot picture (its hover bitmap) while the pointer is over it or it is pressed.
class CHotImageToolBarArt : public wxAuiDefaultToolBarArt {
public:
    wxAuiToolBarArt* Clone() override { return new CHotImageToolBarArt(*this); }
    void DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect) override;
};

// Loads the picture strip three times into 16 x 16 masked image lists (the mask colour marks the
// background) and gives the tools of the bar, in order, their pictures: the strip as it is for the hot
// pictures, its disabled look for the disabled ones and a lighter copy for the normal ones. The bar draws
// with CHotImageToolBarArt from then on. False when the strip cannot be loaded.
bool LoadToolBarImageLists(wxAuiToolBar* toolBar, const char* resourceName, const wxColour& mask);
bool LoadToolBarImageLists(wxAuiToolBar* toolBar, const wxImage& strip, const wxColour& mask);
