/*
 * Draws the panes' small pictures with vector calls at run time, so no image files are loaded.
 * Each drawing function hands a lambda to Picture, which supplies a transparent bitmap and a
 * graphics context. The list builders add the results in a fixed order, because the trees refer to
 * a picture by its index.
 */
#include "panes/pane_images.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "model/named_entity_types.h"
#include "res/command_ids.h"

namespace {

constexpr int kSize = 16;

wxColour TypeColour(int type)
{
    // A COLORREF holds red in the lowest byte and blue in the third: 0x204080 gives red 0x80,
    // green 0x40 and blue 0x20.
    const COLORREF c = NamedEntityHelper::GetTypeColorRef(type);
    return wxColour(static_cast<unsigned char>(c & 0xFF), static_cast<unsigned char>((c >> 8) & 0xFF),
                    static_cast<unsigned char>((c >> 16) & 0xFF));
}

// A transparent 16 x 16 picture drawn by the function.
template <class Draw>
wxBitmap Picture(Draw draw)
{
    wxImage image(kSize, kSize);
    image.InitAlpha();
    // An alpha of zero everywhere makes the picture start out fully transparent, so only what is
    // drawn shows.
    std::fill(image.GetAlpha(), image.GetAlpha() + kSize * kSize, 0);
    wxBitmap bitmap(image);
    {
        // The block ends the drawing before the bitmap is returned: the graphics context goes
        // first, finishing its output, then the memory DC lets go of the bitmap.
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc)
            draw(*gc);
    }
    return bitmap;
}

wxBitmap Folder()
{
    return Picture([](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(160, 120, 30)));
        gc.SetBrush(wxBrush(wxColour(240, 200, 90)));
        // The half coordinates put the one-pixel outline in the middle of a pixel. At 1.5 it fills
        // exactly pixel 1, where a whole number would blur it over two.
        gc.DrawRectangle(1.5, 3.5, 6, 3);
        gc.DrawRectangle(1.5, 5.5, 13, 9);
    });
}

wxBitmap Page()
{
    return Picture([](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(110, 110, 110)));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(3.5, 1.5, 9, 13);
        gc.SetPen(wxPen(wxColour(150, 170, 200)));
        // Four lines of writing, at 4.5, 7, 9.5 and 12.
        for (double y = 4.5; y < 13; y += 2.5)
            gc.StrokeLine(5, y, 11, y);
    });
}

wxBitmap Entity(bool details)
{
    return Picture([details](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(90, 90, 90)));
        gc.SetBrush(wxBrush(wxColour(200, 200, 200)));
        gc.DrawEllipse(2.5, 4.5, 7, 7);
        if (details) {
            gc.SetPen(wxPen(wxColour(60, 60, 60)));
            // Three detail lines beside the circle, at 4.5, 7.5 and 10.5.
            for (double y = 4.5; y < 13; y += 3)
                gc.StrokeLine(11, y, 15, y);
        }
    });
}

wxBitmap TypePicture(int type)
{
    return Picture([type](wxGraphicsContext& gc) {
        const wxColour colour = TypeColour(type);
        gc.SetPen(wxPen(colour.ChangeLightness(70)));
        gc.SetBrush(wxBrush(colour));
        gc.DrawRoundedRectangle(1.5, 1.5, 13, 13, 3);
        const std::wstring name = NamedEntityHelper::GetTypeName(NamedEntityHelper::GetTypeId(type));
        gc.SetFont(wxFont(wxFontInfo(7).Bold()), *wxWHITE);
        // A type without a name shows a question mark. The letter is centred by its measured size:
        // 6 pixels wide, it starts at (16 - 6) / 2 = 5.
        const wxString letter = name.empty() ? wxString("?") : wxString(name.substr(0, 1));
        double w = 0;
        double h = 0;
        gc.GetTextExtent(letter, &w, &h);
        gc.DrawText(letter, (kSize - w) / 2, (kSize - h) / 2);
    });
}

wxBitmap Clock()
{
    return Picture([](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(60, 90, 140)));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawEllipse(1.5, 1.5, 13, 13);
        gc.StrokeLine(8, 8, 8, 4);
        gc.StrokeLine(8, 8, 11, 9);
    });
}

wxBitmap Tags()
{
    return Picture([](wxGraphicsContext& gc) {
        gc.SetPen(wxPen(wxColour(40, 110, 60)));
        gc.SetBrush(wxBrush(wxColour(120, 200, 130)));
        wxGraphicsPath path = gc.CreatePath();
        path.MoveToPoint(1.5, 5.5);
        path.AddLineToPoint(8.5, 5.5);
        path.AddLineToPoint(14.5, 10);
        path.AddLineToPoint(8.5, 14.5);
        path.AddLineToPoint(1.5, 14.5);
        path.CloseSubpath();
        gc.DrawPath(path);
        gc.DrawEllipse(3.5, 8.5, 2, 2);
    });
}

}  // namespace

namespace NsPaneImages {

std::unique_ptr<wxImageList> ConceptImages()
{
    auto images = std::make_unique<wxImageList>(kSize, kSize, true, 2);
    images->Add(Folder());
    images->Add(Page());
    return images;
}

std::unique_ptr<wxImageList> NamedEntityImages()
{
    auto images = std::make_unique<wxImageList>(kSize, kSize, true, 10);
    images->Add(Entity(false));
    images->Add(Entity(true));
    for (int index = 2; index <= 9; ++index) {
        // The types are searched for the one that uses this index, and the last match wins. With
        // no match a picture for NoNamedEntityType is still added, since a gap would move all
        // later pictures to a wrong index.
        int type = NoNamedEntityType;
        for (int t = 0; t < NamedEntityTypeCount; ++t) {
            if (NamedEntityHelper::GetTypeImage(t) == index)
                type = t;
        }
        images->Add(TypePicture(type));
    }
    return images;
}

wxBitmap PaneIcon(int paneId)
{
    switch (paneId) {
    case QPane::ID_PANE_HISTORY:
        return Clock();
    case QPane::ID_PANE_CONCEPTS:
        return Folder();
    case QPane::ID_PANE_NAMED_ENTITIES:
        return TypePicture(0);
    case QPane::ID_PANE_TOPICS:
        return Tags();
    default:
        return wxBitmap();
    }
}

}  // namespace NsPaneImages
