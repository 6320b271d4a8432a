/*
 * Draws the ribbon's pictures from vector shapes and hands them out as cached bitmaps. A request
 * by index is mapped by one of three lookup functions to a Glyph, and Cached returns the stored
 * bitmap or has Render make it at the wanted pixel size. Render scales a 16 x 16 unit grid to that
 * size, and DrawGlyph paints on the grid through Painter. One set of coordinates therefore serves
 * 16, 24 and 32 pixels alike. Pen and brush are state kept in the graphics context, so the order
 * of calls inside a glyph decides both its colours and what covers what.
 */
#include "shell/ribbon_images.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace {

// None must stay first: a table entry left out is zero-initialised and so becomes None, which
// draws nothing. The order of the others is free, because the index tables name their glyphs. A
// new glyph also needs a case in DrawGlyph, or its picture stays transparent.
enum class Glyph {
    None, Document, Globe, Clipboard, Save, Export, Print, Diamond, Windows, Paste, Refresh, Tree, RefreshList,
    Search, Exit, ToggleOff, ToggleOn, Pin, Undo, Redo, Cut, Copy, Key, Server, SortAlpha, SortAlphaUp,
    SortAlphaDown, SortWeight, SortWeightDown, SortWeightUp, Calendar, Tags, CheckAll, ClearAll, Delete,
    Help, Layout, Ruler, Funnel, Palette, Eye, Logo, DropArrow
};

// One palette for every picture.
const wxColour kInk(45, 55, 72);
const wxColour kPaper(255, 255, 255);
const wxColour kBlue(43, 108, 176);
const wxColour kLightBlue(144, 205, 244);
const wxColour kGreen(47, 133, 90);
const wxColour kRed(197, 48, 48);
const wxColour kOrange(221, 107, 32);
const wxColour kYellow(214, 158, 46);
const wxColour kGrey(160, 174, 192);

// A thin layer over the graphics context that takes coordinates in grid units, with y growing
// downwards. Pen and brush stay set from one call to the next, and several of the helpers below
// change them, so a glyph sets its own again after using one.
class Painter {
public:
    explicit Painter(wxGraphicsContext* gc) : m_gc(gc) {}

    // The width is in grid units and grows with the picture: 1.6 becomes 3.2 pixels at size 32.
    // Round caps and joins keep the ends and corners of short strokes soft at small sizes.
    void Pen(const wxColour& colour, double width = 1.0)
    {
        m_gc->SetPen(m_gc->CreatePen(wxGraphicsPenInfo(colour).Width(width).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND)));
    }
    void NoPen() { m_gc->SetPen(*wxTRANSPARENT_PEN); }
    void Brush(const wxColour& colour) { m_gc->SetBrush(wxBrush(colour)); }
    void NoBrush() { m_gc->SetBrush(*wxTRANSPARENT_BRUSH); }
    void Rect(double x, double y, double w, double h, double r = 0)
    {
        if (r > 0)
            m_gc->DrawRoundedRectangle(x, y, w, h, r);
        else
            m_gc->DrawRectangle(x, y, w, h);
    }
    void Circle(double cx, double cy, double r) { m_gc->DrawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
    void Ellipse(double x, double y, double w, double h) { m_gc->DrawEllipse(x, y, w, h); }
    void Line(double x1, double y1, double x2, double y2) { m_gc->StrokeLine(x1, y1, x2, y2); }
    // With fill, the path is closed first, so the outline also runs from the last point back to
    // the first. Without fill it stays an open stroke, as the tick marks need, and the brush plays
    // no part. The outline uses the current pen, so a shape without a border needs NoPen first.
    void Poly(std::initializer_list<wxPoint2DDouble> points, bool fill)
    {
        wxGraphicsPath path = m_gc->CreatePath();
        bool first = true;
        for (const auto& p : points) {
            if (first)
                path.MoveToPoint(p);
            else
                path.AddLineToPoint(p);
            first = false;
        }
        if (fill) {
            path.CloseSubpath();
            m_gc->FillPath(path);
        }
        m_gc->StrokePath(path);
    }
    // An arc of the circle from angle a1 to a2 (degrees, clockwise from 3 o'clock), with an arrow head at a2.
    void ArcArrow(double cx, double cy, double r, double a1, double a2, const wxColour& colour)
    {
        Pen(colour, 1.6);
        wxGraphicsPath path = m_gc->CreatePath();
        const double d1 = a1 * M_PI / 180.0;
        const double d2 = a2 * M_PI / 180.0;
        // Angles grow clockwise because y points down, so the order of the angles picks the
        // direction. An end angle may pass 360 to keep it larger than the start: 180 to 430 sweeps
        // 250 degrees clockwise, whereas 180 to 70 would run 110 degrees the other way.
        path.AddArc(cx, cy, r, d1, d2, a2 > a1);
        m_gc->StrokePath(path);
        // The end point of the arc, where the head sits. For centre (7, 9.5), radius 5 and a2 =
        // 350 it is about (11.9, 8.6).
        const double ex = cx + r * std::cos(d2);
        const double ey = cy + r * std::sin(d2);
        const double dir = a2 > a1 ? 1.0 : -1.0;
        const double tx = -std::sin(d2) * dir;   // tangent in the drawing direction
        const double ty = std::cos(d2) * dir;
        Brush(colour);
        // The head is filled without an outline, which would make it larger. The pen stays
        // transparent after the call, so a caller that goes on drawing lines must set one.
        NoPen();
        // The tip lies 3 units along the tangent, the two base corners 2.5 units to either side of
        // the arc's end. With (tx, ty) as the tangent, (-ty, tx) is the direction at right angles
        // to it.
        Poly({{ex + tx * 3, ey + ty * 3}, {ex - ty * 2.5, ey + tx * 2.5}, {ex + ty * 2.5, ey - tx * 2.5}}, true);
    }
    // The two points must differ, since the direction is found by dividing by their distance. Like
    // ArcArrow, it leaves the pen transparent and the brush in the arrow's colour.
    void Arrow(double x1, double y1, double x2, double y2, const wxColour& colour)
    {
        Pen(colour, 1.6);
        Line(x1, y1, x2, y2);
        const double len = std::hypot(x2 - x1, y2 - y1);
        const double ux = (x2 - x1) / len;
        const double uy = (y2 - y1) / len;
        Brush(colour);
        NoPen();
        // The tip reaches 1.5 units past the end point and the base lies 2 units before it. An
        // arrow from (7, 10.5) to (14, 10.5) gets its tip at (15.5, 10.5) and its base corners at
        // (12, 13) and (12, 8), so an end point needs 1.5 units of room before the grid's edge at
        // 16.
        Poly({{x2 + ux * 1.5, y2 + uy * 1.5}, {x2 - ux * 2 - uy * 2.5, y2 - uy * 2 + ux * 2.5},
              {x2 - ux * 2 + uy * 2.5, y2 - uy * 2 - ux * 2.5}}, true);
    }
    void Text(const wxString& text, double x, double y, double size, const wxColour& colour, bool bold = true)
    {
        wxFont font(wxFontInfo(size).Family(wxFONTFAMILY_SWISS).Bold(bold));
        // Sets the size again as a fraction, as the glyphs ask for sizes such as 6.5 and 8.5.
        font.SetFractionalPointSize(size);
        m_gc->SetFont(font, colour);
        m_gc->DrawText(text, x, y);
    }
    // A sheet with its top right corner cut off by 3 units, so w and h must be larger than that.
    void Page(double x, double y, double w, double h)
    {
        Pen(kInk, 1);
        Brush(kPaper);
        Poly({{x, y}, {x + w - 3, y}, {x + w, y + 3}, {x + w, y + h}, {x, y + h}}, true);
    }
    // The lines lie 2.2 units apart, the first one at y itself: four lines from 5.5 end at 12.1,
    // inside a page that reaches down to 14.5.
    void PageLines(double x, double y, double w, int count)
    {
        Pen(kGrey, 1);
        for (int i = 0; i < count; ++i)
            Line(x, y + 2.2 * i, x + w, y + 2.2 * i);
    }
    // The clip is centred on the top edge and starts 1 unit above y, so y must leave that room.
    // The brush is grey afterwards.
    void Board(double x, double y, double w, double h)
    {
        Pen(kInk, 1);
        Brush(kYellow);
        Rect(x, y, w, h, 1.2);
        Brush(kGrey);
        Rect(x + w / 2 - 2.5, y - 1, 5, 2.5, 0.8);
    }
    wxGraphicsContext* Gc() { return m_gc; }

private:
    wxGraphicsContext* m_gc;
};

// Paints one glyph on the 16 x 16 grid. Shapes drawn later cover earlier ones, so backgrounds come
// first and details last. White parts are painted with kPaper and are opaque; only what no shape
// touches stays transparent.
void DrawGlyph(Painter& p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::None:
        break;
    case Glyph::Document:
        p.Page(3, 1.5, 10, 13);
        p.PageLines(5, 5.5, 6, 4);
        break;
    case Glyph::Globe:
        p.Pen(kBlue, 1.1);
        p.Brush(kLightBlue);
        p.Circle(8, 8, 6.3);
        p.NoBrush();
        p.Ellipse(5, 1.7, 6, 12.6);
        // The three lines are cut to fit the circle: the middle one spans 8 - 6.3 to 8 + 6.3, and
        // those 3.2 units above and below it stop at 2.8 and 13.2, just inside the rim.
        p.Line(1.7, 8, 14.3, 8);
        p.Line(2.8, 4.8, 13.2, 4.8);
        p.Line(2.8, 11.2, 13.2, 11.2);
        break;
    case Glyph::Clipboard:
        p.Board(2.5, 2, 11, 13);
        p.Pen(kInk, 1);
        p.Brush(kPaper);
        p.Rect(4.5, 4.5, 7, 8.5);
        p.PageLines(5.8, 6.8, 4.4, 3);
        break;
    case Glyph::Save:
        p.Pen(kInk, 1);
        p.Brush(kBlue);
        p.Poly({{2, 2}, {12, 2}, {14, 4}, {14, 14}, {2, 14}}, true);
        p.Brush(kPaper);
        p.Rect(4.5, 2, 6.5, 4.5);
        p.Rect(4, 9, 8, 5);
        break;
    case Glyph::Export:
        p.Page(2, 1.5, 9, 13);
        p.PageLines(4, 5.5, 5, 3);
        p.Arrow(7, 10.5, 14, 10.5, kGreen);
        break;
    case Glyph::Print:
        p.Pen(kInk, 1);
        p.Brush(kPaper);
        p.Rect(4.5, 1.5, 7, 5);
        p.Brush(kGrey);
        p.Rect(1.5, 6, 13, 6, 1.5);
        p.Brush(kPaper);
        p.Rect(4.5, 10, 7, 4.5);
        p.Brush(kGreen);
        p.NoPen();
        p.Circle(12.3, 8, 0.8);
        break;
    case Glyph::Diamond:
        p.Pen(kBlue, 1);
        p.Brush(kLightBlue);
        p.Poly({{8, 2}, {14, 8}, {8, 14}, {2, 8}}, true);
        break;
    case Glyph::Windows:
        p.Pen(kInk, 1);
        p.Brush(kPaper);
        p.Rect(1.5, 1.5, 9, 8);
        p.Brush(kBlue);
        p.Rect(1.5, 1.5, 9, 2);
        p.Brush(kPaper);
        p.Rect(5.5, 6, 9, 8);
        p.Brush(kBlue);
        p.Rect(5.5, 6, 9, 2);
        break;
    case Glyph::Paste:
        p.Board(1.5, 2, 10, 12);
        p.Page(6.5, 6, 8, 9);
        p.PageLines(8, 9, 4.5, 3);
        break;
    case Glyph::Refresh:
        // Two arcs of 150 degrees, both clockwise. The gaps of 30 degrees between them leave room
        // for the arrow heads.
        p.ArcArrow(8, 8, 5, 200, 350, kBlue);
        p.ArcArrow(8, 8, 5, 20, 170, kGreen);
        break;
    case Glyph::Tree:
        p.Pen(kInk, 1);
        // The connecting lines come first so that the boxes cover their ends.
        p.Line(4, 4, 4, 12.5);
        p.Line(4, 8, 8, 8);
        p.Line(4, 12.5, 8, 12.5);
        p.Brush(kGreen);
        p.Rect(1.5, 1.5, 5, 4, 1);
        p.Brush(kLightBlue);
        p.Rect(8, 6, 6.5, 4, 1);
        p.Rect(8, 10.5, 6.5, 4, 1);
        break;
    case Glyph::RefreshList:
        p.Pen(kInk, 1.2);
        for (int i = 0; i < 3; ++i)
            p.Line(1.5, 3 + 3.5 * i, 7, 3 + 3.5 * i);
        p.ArcArrow(11, 8.5, 3.8, 180, 430, kOrange);
        break;
    case Glyph::Search:
        p.Pen(kInk, 1.3);
        p.Brush(kLightBlue);
        p.Circle(6.5, 6.5, 4.5);
        p.Pen(kInk, 2.4);
        p.Line(10, 10, 14, 14);
        break;
    case Glyph::Exit:
        p.Pen(kInk, 1);
        p.Brush(kOrange);
        p.Rect(2, 1.5, 7.5, 13);
        p.Brush(kPaper);
        p.NoPen();
        p.Circle(7.7, 8, 0.8);
        p.Arrow(8, 8, 14.5, 8, kRed);
        break;
    case Glyph::ToggleOff:
        p.Pen(kGrey, 1.4);
        p.Brush(kPaper);
        p.Circle(8, 8, 6);
        p.Pen(kGrey, 1.6);
        p.Line(5.5, 5.5, 10.5, 10.5);
        break;
    case Glyph::ToggleOn:
        p.Pen(kGreen, 1);
        p.Brush(kGreen);
        p.Circle(8, 8, 6.3);
        p.Pen(kPaper, 1.8);
        p.NoBrush();
        p.Poly({{5, 8.2}, {7.2, 10.5}, {11.3, 5.6}}, false);
        break;
    case Glyph::Pin:
        p.Pen(kInk, 1);
        p.Brush(kRed);
        p.Poly({{6, 1.5}, {10, 1.5}, {9.5, 7}, {12, 9.5}, {4, 9.5}, {6.5, 7}}, true);
        p.Pen(kInk, 1.3);
        p.Line(8, 9.5, 8, 15);
        break;
    case Glyph::Undo:
        // The start angle is the larger one, so this arc runs anticlockwise over the top and its
        // head ends on the left. Redo is its mirror image.
        p.ArcArrow(9, 9.5, 5, 330, 190, kBlue);
        break;
    case Glyph::Redo:
        p.ArcArrow(7, 9.5, 5, 210, 350, kBlue);
        break;
    case Glyph::Cut:
        p.Pen(kInk, 1.2);
        p.Line(5, 1.5, 10.5, 10);
        p.Line(11, 1.5, 5.5, 10);
        p.Pen(kRed, 1.3);
        p.NoBrush();
        p.Circle(4.5, 12, 2.3);
        p.Circle(11.5, 12, 2.3);
        break;
    case Glyph::Copy:
        p.Page(1.5, 1.5, 8, 10);
        p.Page(6, 5, 8.5, 10);
        p.PageLines(7.5, 8.5, 5, 3);
        break;
    case Glyph::Key:
        p.Pen(kInk, 1);
        p.Brush(kYellow);
        p.Circle(5, 8, 3.5);
        p.Pen(kInk, 1.6);
        p.Line(8.5, 8, 14.5, 8);
        p.Line(12.5, 8, 12.5, 11);
        p.Line(14.5, 8, 14.5, 10.5);
        p.Brush(kPaper);
        p.Pen(kInk, 0.8);
        p.Circle(4.3, 8, 1.1);
        break;
    case Glyph::Server:
        p.Pen(kInk, 1);
        for (int i = 0; i < 3; ++i) {
            p.Brush(kGrey);
            p.Rect(2.5, 1.5 + 4.5 * i, 11, 3.8, 0.8);
            p.Brush(kGreen);
            p.Circle(11, 3.4 + 4.5 * i, 0.8);
        }
        break;
    case Glyph::SortAlpha:
    case Glyph::SortAlphaUp:
    case Glyph::SortAlphaDown:
        // The letters give the order, Z above A only for SortAlphaDown. The arrow points down in
        // both directed cases and differs in colour alone; the undirected glyph has a plain grey
        // line in its place.
        p.Text(glyph == Glyph::SortAlphaDown ? "Z" : "A", 1, 0, 6.5, kBlue);
        p.Text(glyph == Glyph::SortAlphaDown ? "A" : "Z", 1, 7.5, 6.5, kInk);
        if (glyph == Glyph::SortAlpha) {
            p.Pen(kGrey, 1.4);
            p.Line(12, 3, 12, 13);
        } else {
            p.Arrow(12, 2.5, 12, 12.5, glyph == Glyph::SortAlphaUp ? kGreen : kOrange);
        }
        break;
    case Glyph::SortWeight:
    case Glyph::SortWeightDown:
    // The braces are needed because the case declares a variable, and a jump to a later label may
    // not pass its initialisation.
    case Glyph::SortWeightUp: {
        p.NoPen();
        const bool down = glyph == Glyph::SortWeightDown;
        for (int i = 0; i < 3; ++i) {
            p.Brush(glyph == Glyph::SortWeight ? kGrey : kBlue);
            // Bar heights run 11, 7.5, 4 for down and 4, 7.5, 11 otherwise. Subtracting the height
            // from 14.5 puts all the bars on one base line.
            const double h = down ? 11 - 3.5 * i : 4 + 3.5 * i;
            p.Rect(1.5 + 3.3 * i, 14.5 - h, 2.6, h);
        }
        if (glyph == Glyph::SortWeight) {
            p.Pen(kGrey, 1.4);
            p.Line(13, 3, 13, 13);
        } else {
            p.Arrow(13, 2.5, 13, 12.5, down ? kOrange : kGreen);
        }
        break;
    }
    case Glyph::Calendar:
        p.Pen(kInk, 1);
        p.Brush(kPaper);
        p.Rect(1.5, 2.5, 13, 12, 1);
        p.Brush(kRed);
        p.Rect(1.5, 2.5, 13, 3.5, 1);
        p.NoPen();
        p.Brush(kInk);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.Rect(3.5 + 3.5 * c, 8 + 3 * r, 2, 1.8);
        break;
    case Glyph::Tags:
        p.Pen(kInk, 1);
        p.Brush(kLightBlue);
        p.Poly({{1.5, 4}, {8, 4}, {11.5, 7.5}, {8, 11}, {1.5, 11}}, true);
        p.Brush(kYellow);
        p.Poly({{5, 7}, {10.5, 7}, {14.5, 10.8}, {10.5, 14.5}, {5, 14.5}}, true);
        break;
    case Glyph::CheckAll:
    case Glyph::ClearAll:
        // Both glyphs show two boxes with a line beside each, the second row 6.5 units lower; only
        // CheckAll adds the ticks.
        for (int i = 0; i < 2; ++i) {
            p.Pen(kInk, 1);
            p.Brush(kPaper);
            p.Rect(2, 2 + 6.5 * i, 5, 5, 0.8);
            p.Pen(kGrey, 1.2);
            p.Line(9, 4.5 + 6.5 * i, 14.5, 4.5 + 6.5 * i);
            if (glyph == Glyph::CheckAll) {
                p.Pen(kGreen, 1.5);
                p.NoBrush();
                p.Poly({{3, 4.5 + 6.5 * i}, {4.3, 6 + 6.5 * i}, {6.6, 2.8 + 6.5 * i}}, false);
            }
        }
        break;
    case Glyph::Delete:
        p.Pen(kRed, 2.4);
        p.Line(3.5, 3.5, 12.5, 12.5);
        p.Line(12.5, 3.5, 3.5, 12.5);
        break;
    case Glyph::Help:
        p.Pen(kBlue, 1);
        p.Brush(kBlue);
        p.Circle(8, 8, 6.5);
        p.Text("?", 5.2, 1.6, 8.5, kPaper);
        break;
    case Glyph::Layout:
        p.Pen(kInk, 1);
        p.Brush(kPaper);
        p.Rect(1.5, 1.5, 13, 13);
        p.Brush(kLightBlue);
        p.Rect(1.5, 1.5, 13, 3.5);
        p.Rect(1.5, 5, 4.5, 9.5);
        break;
    case Glyph::Ruler:
        p.Pen(kInk, 1);
        p.Brush(kYellow);
        p.Rect(1, 5, 14, 6, 0.8);
        // Six marks at x = 3, 5 and so on to 13, alternately long (down to 8.5) and short (down to
        // 7).
        for (int i = 0; i < 6; ++i)
            p.Line(3 + 2 * i, 5, 3 + 2 * i, i % 2 == 0 ? 8.5 : 7);
        break;
    case Glyph::Funnel:
        p.Pen(kInk, 1);
        p.Brush(kLightBlue);
        p.Poly({{1.5, 2}, {14.5, 2}, {9.5, 8}, {9.5, 14}, {6.5, 12.5}, {6.5, 8}}, true);
        break;
    case Glyph::Palette:
        p.Pen(kInk, 1);
        p.Brush(kYellow);
        p.Ellipse(1.5, 2.5, 13, 11);
        p.NoPen();
        p.Brush(kRed);
        p.Circle(5, 6, 1.3);
        p.Brush(kBlue);
        p.Circle(8.5, 5, 1.3);
        p.Brush(kGreen);
        p.Circle(11.5, 7, 1.3);
        p.Brush(kPaper);
        p.Circle(6, 10.5, 1.6);
        break;
    case Glyph::Eye:
        p.Pen(kInk, 1);
        p.Brush(kPaper);
        p.Poly({{1, 8}, {4, 4.5}, {8, 3.5}, {12, 4.5}, {15, 8}, {12, 11.5}, {8, 12.5}, {4, 11.5}}, true);
        p.Brush(kBlue);
        p.Circle(8, 8, 2.6);
        break;
    case Glyph::DropArrow:
        p.NoPen();
        p.Brush(kInk);
        p.Poly({{4, 6}, {12, 6}, {8, 11}}, true);
        break;
    case Glyph::Logo:
        p.NoPen();
        p.Brush(kBlue);
        // The square's rounded corners remain transparent, so the logo can lie on any ground.
        p.Rect(0.5, 0.5, 15, 15, 3.5);
        p.Pen(kPaper, 1.8);
        p.NoBrush();
        p.Circle(7.6, 7.4, 4);
        p.Line(9.6, 9.6, 12.6, 12.6);
        break;
    }
}

// The small list (IDB_RIBBON_SMALL): one picture per index, shared meaning with the large list where both exist.
Glyph SmallGlyph(int index)
{
    // The position in the table is the picture's public index, so entries must not be moved or
    // inserted in the middle. Raising kSmallCount without adding an entry gives None for the new
    // index, and too many entries do not compile.
    static const Glyph kGlyphs[NsRibbonImages::kSmallCount] = {
        Glyph::Document, Glyph::Globe, Glyph::Clipboard, Glyph::Save, Glyph::Export, Glyph::Print,
        Glyph::Diamond, Glyph::Windows, Glyph::Paste, Glyph::Refresh, Glyph::Tree, Glyph::RefreshList,
        Glyph::Search, Glyph::Exit, Glyph::ToggleOff, Glyph::ToggleOn, Glyph::Pin, Glyph::Diamond,
        Glyph::Diamond, Glyph::Undo, Glyph::Redo, Glyph::Cut, Glyph::Copy, Glyph::SortAlpha,
        Glyph::SortAlphaUp, Glyph::SortAlphaDown, Glyph::SortWeight, Glyph::SortWeightDown, Glyph::SortWeightUp,
        Glyph::Calendar, Glyph::Tags, Glyph::CheckAll, Glyph::ClearAll, Glyph::Delete, Glyph::Key, Glyph::Server};
    // The range check comes before the table is read, so a negative or too large index gives None
    // and in the end a transparent bitmap.
    return index >= 0 && index < NsRibbonImages::kSmallCount ? kGlyphs[index] : Glyph::None;
}

// Indexes 0 to 20 show the same glyphs as the small list. 21 and 22 differ: there the small list
// has Cut and Copy, while its own Key and Server stand at 34 and 35. These two must therefore be
// tested before the shared lookup.
Glyph LargeGlyph(int index)
{
    if (index == 21)
        return Glyph::Key;
    if (index == 22)
        return Glyph::Server;
    return index >= 0 && index < NsRibbonImages::kLargeCount ? SmallGlyph(index) : Glyph::None;
}

// The panel icons have a numbering of their own, unrelated to the small list: index 0 is Help here
// and Document there.
Glyph PanelGlyph(int index)
{
    static const Glyph kGlyphs[NsRibbonImages::kPanelCount] = {
        Glyph::Help, Glyph::Document, Glyph::Layout, Glyph::Ruler, Glyph::Refresh, Glyph::SortAlpha,
        Glyph::Ruler, Glyph::RefreshList, Glyph::Calendar, Glyph::Delete, Glyph::Funnel, Glyph::Diamond,
        Glyph::Diamond, Glyph::Undo, Glyph::Clipboard, Glyph::Palette, Glyph::Eye, Glyph::Windows};
    return index >= 0 && index < NsRibbonImages::kPanelCount ? kGlyphs[index] : Glyph::None;
}

// Returns a square bitmap of size x size pixels; size must be positive. If no graphics context can
// be created, the result is a fully transparent bitmap, not an invalid one.
wxBitmap Render(Glyph glyph, int size)
{
    wxImage image(size, size);
    image.InitAlpha();
    // A new alpha channel starts out opaque, so it is cleared to make the ground transparent. The
    // cast comes before the multiplication, so the product is computed as std::size_t.
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(size) * size);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            // Maps the 16-unit grid onto the bitmap: the factor is 1 for 16 pixels, 1.5 for 24 and
            // 2 for 32.
            gc->Scale(size / 16.0, size / 16.0);
            Painter painter(gc.get());
            DrawGlyph(painter, glyph);
        }
    }   // the context writes the picture back into the image when it ends
    return wxBitmap(image);
}

// The caches live until the process ends, after wx itself, so they are never destroyed.
wxBitmap Cached(std::map<int, wxBitmap>& cache, int key, Glyph glyph, int size)
{
    // Only the key is compared, so within one cache it must settle both glyph and size. That is
    // why each public function keeps its own map: index 0 means Document in the small list and
    // Help in the panel list. The maps have no lock, so calls belong on one thread.
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, Render(glyph, size)).first;
    return it->second;
}

}  // namespace

namespace NsRibbonImages {

wxBitmap Small(int index)
{
    static auto* cache = new std::map<int, wxBitmap>;
    return Cached(*cache, index, SmallGlyph(index), 16);
}

wxBitmap Large(int index)
{
    static auto* cache = new std::map<int, wxBitmap>;
    return Cached(*cache, index, LargeGlyph(index), 32);
}

wxBitmap Panel(int index)
{
    static auto* cache = new std::map<int, wxBitmap>;
    return Cached(*cache, index, PanelGlyph(index), 16);
}

wxBitmap AppButton()
{
    // Shares the logo cache, so a later ProgramLogo(24) gets the same picture without drawing it
    // again.
    return ProgramLogo(24);
}

wxBitmap DropArrow()
{
    static auto* cache = new std::map<int, wxBitmap>;
    // There is only one picture here, so a constant key is enough.
    return Cached(*cache, 0, Glyph::DropArrow, 16);
}

wxBitmap ProgramLogo(int size)
{
    static auto* cache = new std::map<int, wxBitmap>;
    // The glyph is fixed and the size varies, so the size is the key. Each size asked for is drawn
    // afresh from the shapes, not stretched from another bitmap, and stays in memory until the
    // process ends.
    return Cached(*cache, size, Glyph::Logo, size);
}

}  // namespace NsRibbonImages
