// The scoped selectors, the off-screen buffer and the screen copier, on real device contexts.
#include "panes/draw_tools.h"

#include "tests/panes/hex_colour.h"
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/utils.h>
#include <wx/window.h>

using UiTest::PixelAt;

namespace {

// Draws with known colours and reads single pixels back, to check that the screen copier returns
// what a window shows, that pen, brush, font and weight selections end with their scope, and that
// a buffer's drawing has landed in its target once the buffer is gone. The screen test shows a
// real window and polls, since painting and display happen in their own time; the other tests draw
// on a memory bitmap. There the inner braces matter: the checks after a closing brace rely on the
// selector or buffer having been destroyed.
const wxColour kRed(255, 0, 0), kGreen(0, 160, 0), kBlue(0, 0, 255), kYellow(255, 255, 0), kWhite(255, 255, 255);

// A window painted in four quadrants: red, green / blue, yellow.
class QuadrantWindow : public wxWindow {
public:
    explicit QuadrantWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(10, 10), wxSize(80, 60))
    {
        // The paint handler covers the whole client area, so wx is told not to erase the
        // background first.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            ++paints;
            // With a visible pen each rectangle would get an outline, and the probes at the
            // quadrants' corners would read the pen's colour.
            dc.SetPen(*wxTRANSPARENT_PEN);
            const wxColour colours[] = {first, kGreen, kBlue, kYellow};
            for (int i = 0; i < 4; ++i) {
                dc.SetBrush(wxBrush(colours[i]));
                // The remainder picks the column and the quotient the row: i = 2 gives (0, 30) for
                // blue, i = 3 gives (40, 30) for yellow. The 80 by 60 window is filled exactly.
                dc.DrawRectangle((i % 2) * 40, (i / 2) * 30, 40, 30);
            }
        });
    }
    int paints = 0;
    // Read again at each paint, so a new value shows in the top left quadrant after the next
    // Refresh().
    wxColour first = kRed;
};

}  // namespace

TEST(ScreenCopy, CopiesThePartOfTheScreenAKnownWindowShows)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "screen copy", wxPoint(100, 100), wxSize(200, 150));
    // On a panel, so the frame does not stretch the window over its whole area.
    auto* window = new QuadrantWindow(new wxPanel(frame));
    frame->Show();
    ASSERT_TRUE(UiTest::WaitFor([&] { return window->IsShownOnScreen(); }));
    // The copier takes screen coordinates, so the client area's corner is converted; the size
    // stays that of the client area.
    const wxRect rect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    wxImage shot;
    // The server shows the window once it has been painted.
    ASSERT_TRUE(UiTest::WaitFor([&] { return window->paints > 0; }));
    // The server draws the window in its own time: copy until the copy shows it.
    ASSERT_TRUE(UiTest::WaitFor([&] {
        const wxBitmap copy = CopyScreenToBitmap(rect);
        if (!copy.IsOk())
            return false;
        shot = copy.ConvertToImage();
        // These are the middles of the last and the first quadrant painted. The copy that passes
        // stays in shot for the checks below.
        return PixelAt(shot, 60, 45) == NsDraw::ToColorRef(kYellow) && PixelAt(shot, 20, 15) == NsDraw::ToColorRef(kRed);
    }));
    EXPECT_EQ(shot.GetWidth(), 80);
    EXPECT_EQ(shot.GetHeight(), 60);
    // Two opposite corners of each quadrant. Pixels on both sides of the borders, x = 39 and 40, y
    // = 29 and 30, make a shift by a single pixel show up.
    const struct {
        wxPoint at;
        wxColour colour;
    } probes[] = {{{0, 0}, kRed}, {{39, 29}, kRed}, {{40, 0}, kGreen}, {{79, 29}, kGreen},
                  {{0, 30}, kBlue}, {{39, 59}, kBlue}, {{40, 30}, kYellow}, {{79, 59}, kYellow}};
    for (const auto& p : probes)
        EXPECT_EQ(Hex(PixelAt(shot, p.at.x, p.at.y)), Hex(NsDraw::ToColorRef(p.colour))) << p.at.x << "," << p.at.y;

    // A part of it, offset: the copy starts at the rectangle's corner.
    const wxBitmap part = CopyScreenToBitmap(wxRect(rect.x + 30, rect.y + 20, 20, 20));
    ASSERT_TRUE(part.IsOk());
    const wxImage partImage = part.ConvertToImage();
    // Pixel (0, 0) of the part is (30, 20) in the window, still red; pixel (19, 19) is (49, 39),
    // past both borders and so yellow.
    EXPECT_EQ(Hex(PixelAt(partImage, 0, 0)), Hex(NsDraw::ToColorRef(kRed)));
    EXPECT_EQ(Hex(PixelAt(partImage, 19, 19)), Hex(NsDraw::ToColorRef(kYellow)));

    // A later copy shows the screen as it is then, not as an earlier copy found it.
    window->first = kBlue;
    window->Refresh();
    // Refresh() only marks the window for painting; the handler runs later from the event loop, so
    // this count is from before the new paint.
    const int paints = window->paints;
    ASSERT_TRUE(UiTest::WaitFor([&] { return window->paints > paints; }));
    ASSERT_TRUE(UiTest::WaitFor([&] {
        const wxBitmap copy = CopyScreenToBitmap(rect);
        return copy.IsOk() && PixelAt(copy.ConvertToImage(), 20, 15) == NsDraw::ToColorRef(kBlue);
    }));

    // Beyond the screen's edge the copy is black; nothing is read from outside the screen.
    const wxSize screen = wxGetDisplaySize();
    // The rectangle starts 5 pixels inside the bottom right corner, so its pixels 5 to 9 in each
    // direction lie off the screen, and (9, 9) is one of them.
    const wxBitmap edge = CopyScreenToBitmap(wxRect(screen.x - 5, screen.y - 5, 10, 10));
    ASSERT_TRUE(edge.IsOk());
    EXPECT_EQ(edge.GetSize(), wxSize(10, 10));
    EXPECT_EQ(Hex(PixelAt(edge.ConvertToImage(), 9, 9)), Hex(0));
    EXPECT_TRUE(CopyScreenToBitmap(wxRect(screen.x + 10, 0, 10, 10)).IsOk());

    // Unlike a rectangle wholly off the screen, one without width gives no valid bitmap.
    EXPECT_FALSE(CopyScreenToBitmap(wxRect(rect.x, rect.y, 0, 10)).IsOk());
    frame->Destroy();
    UiTest::Flush();
}

namespace {

// A memory bitmap to draw on, read back after.
class Canvas {
public:
    Canvas(int width = 100, int height = 80) : m_bitmap(width, height, 24), m_dc(m_bitmap)
    {
        // A new bitmap's content is undefined; the white fill gives the tests a known colour for
        // untouched pixels.
        m_dc.SetBackground(*wxWHITE_BRUSH);
        m_dc.Clear();
    }
    wxMemoryDC& dc() { return m_dc; }
    wxImage Image()
    {
        // The bitmap is taken out of the device context before it is read, and selected again so
        // that drawing can go on.
        m_dc.SelectObject(wxNullBitmap);
        wxImage image = m_bitmap.ConvertToImage();
        m_dc.SelectObject(m_bitmap);
        return image;
    }

private:
    // Must stay declared before m_dc, which is constructed with this bitmap selected and is
    // destroyed first.
    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
};

}  // namespace

TEST(DrawSelections, PenAndBrushAreReplacedAndPutBack)
{
    Canvas canvas;
    wxMemoryDC& dc = canvas.dc();
    // Colour, width and style all differ from the solid pen of width 1 that the selection sets, so
    // a pen not put back would be noticed.
    const wxPen original(*wxBLACK, 3, wxPENSTYLE_DOT);
    const wxBrush originalBrush(kYellow);
    dc.SetPen(original);
    dc.SetBrush(originalBrush);
    {
        CPenSelection pen(dc, kRed);
        EXPECT_EQ(pen.GetColor(), kRed);
        EXPECT_EQ(dc.GetPen().GetColour(), kRed);
        EXPECT_EQ(dc.GetPen().GetWidth(), 1);
        EXPECT_EQ(dc.GetPen().GetStyle(), wxPENSTYLE_SOLID);
        pen.SetColor(kBlue);
        EXPECT_EQ(pen.GetColor(), kBlue);
        EXPECT_EQ(dc.GetPen().GetColour(), kBlue);

        CBrushSelection none(dc, wxNullColour);
        dc.DrawRectangle(10, 10, 30, 30);  // an outline only: the inside stays white
        none.SetColor(kGreen);
        EXPECT_EQ(none.GetColor(), kGreen);
        dc.DrawRectangle(50, 10, 30, 30);
    }
    EXPECT_EQ(dc.GetPen().GetColour(), *wxBLACK);
    EXPECT_EQ(dc.GetPen().GetWidth(), 3);
    EXPECT_EQ(dc.GetBrush().GetColour(), kYellow);
    const wxImage image = canvas.Image();
    // (25, 25) is inside the first rectangle, (65, 25) inside the second, and (10, 25) on the
    // first one's left edge, blue because the pen was recoloured before drawing.
    EXPECT_EQ(Hex(PixelAt(image, 25, 25)), Hex(NsDraw::ToColorRef(kWhite)));
    EXPECT_EQ(Hex(PixelAt(image, 65, 25)), Hex(NsDraw::ToColorRef(kGreen)));
    EXPECT_EQ(Hex(PixelAt(image, 10, 25)), Hex(NsDraw::ToColorRef(kBlue)));
}

TEST(DrawSelections, FontFaceTextColourAndStockFontArePutBack)
{
    Canvas canvas;
    wxMemoryDC& dc = canvas.dc();
    const wxFont original(wxFontInfo(11).FaceName("DejaVu Sans"));
    dc.SetFont(original);
    dc.SetTextForeground(kGreen);
    {
        // The same face in other letters changes nothing, and no colour given keeps the text colour.
        CFontSelection same(dc, wxString("dejavu sans"));
        EXPECT_TRUE(dc.GetFont() == original);
        EXPECT_EQ(same.GetTextColor(), kGreen);
        EXPECT_EQ(same.GetFaceName(), "DejaVu Sans");
    }
    {
        CFontSelection other(dc, wxString("DejaVu Serif"), kRed);
        EXPECT_EQ(other.GetFaceName(), "DejaVu Serif");
        EXPECT_EQ(dc.GetFont().GetPointSize(), 11);  // a copy of the current font, with the new face
        EXPECT_EQ(dc.GetTextForeground(), kRed);
        other.SetTextColor(kBlue);
        EXPECT_EQ(other.GetTextColor(), kBlue);
    }
    EXPECT_TRUE(dc.GetFont() == original);
    EXPECT_EQ(dc.GetTextForeground(), kGreen);
    {
        CFontSelection stock(dc, wxSYS_ANSI_FIXED_FONT);
        EXPECT_TRUE(dc.GetFont() == wxSystemSettings::GetFont(wxSYS_ANSI_FIXED_FONT));
        const wxFont given(wxFontInfo(20).FaceName("DejaVu Sans Mono"));
        // A font set midway replaces the stock font, yet the scope's end must still bring back the
        // font from before the selection.
        stock.SetFont(given);
        EXPECT_TRUE(dc.GetFont() == given);
    }
    EXPECT_TRUE(dc.GetFont() == original);
}

TEST(DrawSelections, BoldGoesToSevenHundredAndBackToFourHundredOnlyFromSevenHundred)
{
    struct Case {
        int weight;
        bool bold;
        int during;
    };
    // Asking for bold gives 700 even from 900, so it can also lighten a font. Asking for not bold
    // changes 700 alone: 600 and 300 stay as they are.
    const Case cases[] = {
        {400, true, 700}, {600, true, 700}, {700, true, 700}, {900, true, 700},
        {700, false, 400}, {400, false, 400}, {600, false, 600}, {300, false, 300},
    };
    Canvas canvas;
    wxMemoryDC& dc = canvas.dc();
    for (const Case& c : cases) {
        wxFont font(wxFontInfo(10).FaceName("DejaVu Sans"));
        font.SetNumericWeight(c.weight);
        dc.SetFont(font);
        {
            CBoldSelection bold(dc, c.bold);
            EXPECT_EQ(dc.GetFont().GetNumericWeight(), c.during) << c.weight << " " << c.bold;
            EXPECT_EQ(dc.GetFont().GetPointSize(), 10);
        }
        EXPECT_EQ(dc.GetFont().GetNumericWeight(), c.weight) << c.weight << " " << c.bold;
    }
}

TEST(BufferDC, DrawsInTheTargetsCoordinatesAndLandsOnlyInItsRectangle)
{
    Canvas canvas;
    wxMemoryDC& target = canvas.dc();
    const wxRect rect(20, 10, 30, 25);
    {
        CBufferDC buffer(target, rect);
        EXPECT_EQ(buffer.GetBufferRect(), rect);
        buffer.SetPen(*wxTRANSPARENT_PEN);
        buffer.SetBrush(wxBrush(kRed));
        buffer.DrawRectangle(0, 0, 100, 80);  // the whole target's area, in its coordinates
        buffer.SetBrush(wxBrush(kBlue));
        // Were these coordinates counted from the buffer's own corner, the square would land at
        // (60, 30), outside the rectangle, and (41, 21) would stay red.
        buffer.DrawRectangle(40, 20, 4, 4);
    }
    const wxImage image = canvas.Image();
    const COLORREF red = NsDraw::ToColorRef(kRed), white = NsDraw::ToColorRef(kWhite);
    // The rectangle's last column is 20 + 30 - 1 = 49 and its last row 10 + 25 - 1 = 34. The white
    // probes below lie one pixel beyond each of the four sides.
    EXPECT_EQ(Hex(PixelAt(image, 20, 10)), Hex(red));
    EXPECT_EQ(Hex(PixelAt(image, 49, 34)), Hex(red));
    EXPECT_EQ(Hex(PixelAt(image, 41, 21)), Hex(NsDraw::ToColorRef(kBlue)));
    EXPECT_EQ(Hex(PixelAt(image, 19, 10)), Hex(white));
    EXPECT_EQ(Hex(PixelAt(image, 20, 9)), Hex(white));
    EXPECT_EQ(Hex(PixelAt(image, 50, 34)), Hex(white));
    EXPECT_EQ(Hex(PixelAt(image, 49, 35)), Hex(white));
    EXPECT_EQ(Hex(PixelAt(image, 0, 0)), Hex(white));
}

TEST(BufferDC, AnEmptyRectangleMeansTheTargetsClippingBox)
{
    Canvas canvas;
    wxMemoryDC& target = canvas.dc();
    {
        // A buffer starts with no picture of its own: what it lands is what was drawn into it.
        CBufferDC whole(target);
        // No clipping region is set yet, so the box is the whole canvas.
        EXPECT_EQ(whole.GetBufferRect(), wxRect(0, 0, 100, 80));
        whole.SetBackground(*wxWHITE_BRUSH);
        whole.Clear();
    }
    target.SetClippingRegion(wxRect(10, 15, 20, 25));
    {
        CBufferDC clipped(target, wxRect());
        EXPECT_EQ(clipped.GetBufferRect(), wxRect(10, 15, 20, 25));
        clipped.SetBackground(wxBrush(kGreen));
        clipped.Clear();
    }
    target.DestroyClippingRegion();
    const wxImage image = canvas.Image();
    EXPECT_EQ(Hex(PixelAt(image, 10, 15)), Hex(NsDraw::ToColorRef(kGreen)));
    // The last clipped pixel is (10 + 20 - 1, 15 + 25 - 1) = (29, 39); its right neighbour keeps
    // the white landed by the first buffer.
    EXPECT_EQ(Hex(PixelAt(image, 29, 39)), Hex(NsDraw::ToColorRef(kGreen)));
    EXPECT_EQ(Hex(PixelAt(image, 30, 39)), Hex(NsDraw::ToColorRef(kWhite)));
}
