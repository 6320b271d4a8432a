/*
 * Recolours bitmaps through chains of pixel processors and uses the results to dress a toolbar
 * from a single strip. A picture travels from wxImage to a pixel array, through the processors and
 * back, with alpha and mask restored from the source image. The toolbar loader derives a lighter
 * and a greyed strip from the original, cuts all three into tool pictures and assigns them as
 * normal, disabled and hover bitmaps. The art provider then draws the hover bitmap for pressed
 * tools as well as hovered ones.
 */
#include "panes/draw_bitmap.h"

#include <string>

#include <wx/aui/framemanager.h>
#include <wx/imaglist.h>

#include "foundation/errors.h"
#include "panes/animated_picture.h"
#include "res/resources.h"

namespace {

constexpr const char* kSource = "EnBitmap";
constexpr int kToolImageSize = 16;

// Separators, spacers, labels and embedded controls are toolbar items too, but take no picture
// from the strip.
bool IsTool(const wxAuiToolBarItem* item)
{
    if (item == nullptr)
        return false;
    const int kind = item->GetKind();
    return kind == wxITEM_NORMAL || kind == wxITEM_CHECK || kind == wxITEM_RADIO;
}

// The strip cut into 16 x 16 pictures, masked where it shows the mask colour.
bool AddStrip(wxImageList& list, const wxBitmap& strip, const wxColour& mask)
{
    if (!strip.IsOk() || strip.GetHeight() < kToolImageSize || strip.GetWidth() < kToolImageSize)
        return false;
    // A remainder narrower than 16 is ignored: a strip 40 wide gives pictures at x = 0 and x = 16.
    // Of a taller strip, the top 16 rows are used.
    for (int x = 0; x + kToolImageSize <= strip.GetWidth(); x += kToolImageSize) {
        const wxBitmap picture = strip.GetSubBitmap(wxRect(x, 0, kToolImageSize, kToolImageSize));
        if (list.Add(picture, mask) < 0)
            return false;
    }
    return true;
}

}  // namespace

namespace NsDraw {

bool LoadResourceImage(const char* resourceName, wxImage& image)
{
    std::string bytes;
    if (resourceName == nullptr || !QuilletRes::Find(resourceName, bytes))
        return false;
    return DecodePicture(bytes.data(), bytes.size(), image);
}

// Carries colour alone. Alpha and mask stay behind in the image, which is why PixelsToImage asks
// for the source again.
CPixelImage ImageToPixels(const wxImage& image)
{
    CPixelImage pixels(image.GetWidth(), image.GetHeight());
    const unsigned char* rgb = image.GetData();
    for (std::size_t i = 0; i < pixels.pixels.size(); ++i, rgb += 3)
        pixels.pixels[i] = PixelFromColorRef(MakeColorRef(rgb[0], rgb[1], rgb[2]));
    return pixels;
}

wxImage PixelsToImage(const CPixelImage& pixels, const wxImage& source)
{
    wxImage image(pixels.size.cx, pixels.size.cy, false);
    unsigned char* rgb = image.GetData();
    for (const PixelBGRX pixel : pixels.pixels) {
        const COLORREF colour = ColorRefFromPixel(pixel);
        *rgb++ = static_cast<unsigned char>(ColorRefRed(colour));
        *rgb++ = static_cast<unsigned char>(ColorRefGreen(colour));
        *rgb++ = static_cast<unsigned char>(ColorRefBlue(colour));
    }
    // Alpha and mask are copied position by position, so they apply only if the processors kept
    // the picture's size. Otherwise the plain colours are returned.
    const bool sameSize = source.IsOk() && source.GetWidth() == pixels.size.cx && source.GetHeight() == pixels.size.cy;
    if (!sameSize)
        return image;
    if (source.HasAlpha()) {
        // Allocates the alpha plane first; GetAlpha has no buffer to copy into before that.
        image.SetAlpha();
        std::copy(source.GetAlpha(), source.GetAlpha() + static_cast<std::size_t>(pixels.size.cx) * pixels.size.cy,
                  image.GetAlpha());
    }
    if (source.HasMask()) {
        // The processors may have changed the mask colour's pixels like any others: the masked pixels are
        // marked again, in a colour the new picture does not use.
        unsigned char r = 0, g = 0, b = 0;
        if (image.FindFirstUnusedColour(&r, &g, &b)) {
            for (int y = 0; y < pixels.size.cy; ++y)
                for (int x = 0; x < pixels.size.cx; ++x)
                    if (source.IsTransparent(x, y))
                        image.SetRGB(x, y, r, g, b);
            image.SetMaskColour(r, g, b);
        }
    }
    return image;
}

}  // namespace NsDraw

CEnBitmap::CEnBitmap(COLORREF background) : m_background(background) {}

CEnBitmap::CEnBitmap(const wxBitmap& bitmap, COLORREF background) : wxBitmap(bitmap), m_background(background) {}

// Works on a copy and replaces the bitmap in the last step, so a failure on the way leaves the
// picture as it was. An empty list counts as success and changes nothing.
bool CEnBitmap::ProcessImage(const std::vector<C32BitImageProcessor*>& processors)
{
    NsGlobal::Assert(IsOk(), __LINE__, "CEnBitmap::ProcessImage", kSource);
    if (!IsOk())
        return false;
    if (processors.empty())
        return true;
    const wxImage source = ConvertToImage();
    if (!source.IsOk())
        return false;
    CPixelImage pixels = NsDraw::ImageToPixels(source);
    if (!RunImageProcessors(pixels, processors, m_background))
        return false;
    const wxBitmap result(NsDraw::PixelsToImage(pixels, source));
    if (!result.IsOk())
        return false;
    // Assigns the wxBitmap part alone, so m_background stays. Other wxBitmap objects that shared
    // the old picture keep it, which lets several variants start from one bitmap.
    wxBitmap::operator=(result);
    return true;
}

bool CEnBitmap::MakeGray(COLORREF background)
{
    CImageGrayer grayer;
    grayer.SetExcludedColor(background);
    // The list holds plain pointers to local processors, which is enough because ProcessImage
    // finishes with them before it returns.
    return ProcessImage({&grayer});
}

bool CEnBitmap::MakeDisabledLook(COLORREF background)
{
    CImageGrayer grayer;
    CImageHigh lighter1(0.08f), lighter2(0.08f), lighter3(0.08f);
    std::vector<C32BitImageProcessor*> chain{&grayer, &lighter1, &lighter2, &lighter3};
    // The excluded colour is held by each processor separately, so setting it on the grayer alone
    // would not cover the three lighteners.
    for (C32BitImageProcessor* processor : chain)
        processor->SetExcludedColor(background);
    return ProcessImage(chain);
}

bool CEnBitmap::MakeLighter(COLORREF background)
{
    CImageHigh lighter1(0.04f), lighter2(0.04f);
    lighter1.SetExcludedColor(background);
    lighter2.SetExcludedColor(background);
    return ProcessImage({&lighter1, &lighter2});
}

void CHotImageToolBarArt::DrawButton(wxDC& dc, wxWindow* wnd, const wxAuiToolBarItem& item, const wxRect& rect)
{
    const bool hot = (item.GetState() & (wxAUI_BUTTON_STATE_HOVER | wxAUI_BUTTON_STATE_PRESSED)) != 0;
    const bool disabled = (item.GetState() & wxAUI_BUTTON_STATE_DISABLED) != 0;
    // The default drawing already handles the normal and disabled looks, and it also serves a tool
    // without a hover bitmap.
    if (!hot || disabled || !item.GetHoverBitmapBundle().IsOk()) {
        wxAuiDefaultToolBarArt::DrawButton(dc, wnd, item, rect);
        return;
    }
    // The item belongs to the toolbar and is const here, so the bitmap is swapped in a copy. The
    // copy keeps the state, so the default art still draws the hover or pressed background.
    wxAuiToolBarItem shown(item);
    shown.SetBitmap(item.GetHoverBitmapBundle());
    wxAuiDefaultToolBarArt::DrawButton(dc, wnd, shown, rect);
}

bool LoadToolBarImageLists(wxAuiToolBar* toolBar, const char* resourceName, const wxColour& mask)
{
    wxImage strip;
    if (!NsDraw::LoadResourceImage(resourceName, strip))
        return false;
    return LoadToolBarImageLists(toolBar, strip, mask);
}

bool LoadToolBarImageLists(wxAuiToolBar* toolBar, const wxImage& strip, const wxColour& mask)
{
    NsGlobal::Assert(static_cast<const void*>(toolBar), __LINE__, "LoadToolBarImageLists", kSource);
    if (toolBar == nullptr || !strip.IsOk())
        return false;
    // The untouched strip becomes the hover picture and the lightened one the normal picture, so a
    // tool gains full colour under the pointer.
    const wxBitmap plain(strip);
    CEnBitmap disabled(plain, NsDraw::kStripBackground);
    CEnBitmap lighter(plain, NsDraw::kStripBackground);
    if (!disabled.MakeDisabledLook(NsDraw::kStripBackground) || !lighter.MakeLighter(NsDraw::kStripBackground))
        return false;
    wxImageList hot(kToolImageSize, kToolImageSize, true);
    wxImageList disabledList(kToolImageSize, kToolImageSize, true);
    wxImageList normal(kToolImageSize, kToolImageSize, true);
    // All three lists must be complete before a tool is touched; a failure up to here leaves the
    // toolbar unchanged.
    if (!AddStrip(hot, plain, mask) || !AddStrip(disabledList, disabled, mask) || !AddStrip(normal, lighter, mask))
        return false;

    int image = 0;
    // The picture number advances only on real tools: for button, separator, button the two
    // buttons get pictures 0 and 1. Tools beyond the last picture keep their bitmaps, and surplus
    // pictures go unused.
    for (std::size_t i = 0; i < toolBar->GetToolCount() && image < normal.GetImageCount(); ++i) {
        wxAuiToolBarItem* tool = toolBar->FindToolByIndex(static_cast<int>(i));
        if (!IsTool(tool))
            continue;
        tool->SetBitmap(normal.GetBitmap(image));
        tool->SetDisabledBitmap(disabledList.GetBitmap(image));
        tool->SetHoverBitmap(hot.GetBitmap(image));
        ++image;
    }
    // The check avoids replacing the art provider when another strip is loaded later. The toolbar
    // owns the provider it is given and deletes it.
    if (dynamic_cast<CHotImageToolBarArt*>(toolBar->GetArtProvider()) == nullptr)
        toolBar->SetArtProvider(new CHotImageToolBarArt);
    // Realize computes the layout again, which the new bitmaps need before the repaint.
    toolBar->Realize();
    toolBar->Refresh();
    return true;
}
