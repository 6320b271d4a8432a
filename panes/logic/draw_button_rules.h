// The rules of the owner-drawn glyph button that need no window: its flags, the colours of each look and
// state, where its glyphs lie, and the mouse loop that turns a press into a click.
// Kept unused on purpose: part of the drawing library the program carries for its controls; nothing calls it yet.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/colour_ref.h"

namespace NsDrawButton {

// The button's flags: a glyph in the low byte and its states above.
enum : std::uint16_t {
    kGlyphMask = 0x00FF,
    kGlyphNone = 0,
    kGlyphUp = 1,
    kGlyphDown = 2,
    kGlyphSpin = 5,      // an up half above a down half
    kGlyphEllipsis = 7,  // "..."
    kGlyphCross = 8,
    kDisabled = 0x0100,
    kTopLeftEdge = 0x0200,  // an edge along the top and left side (classic look)
    kNonClient = 0x0400,    // the rectangle is in window coordinates
    kFlat = 0x0800,         // flat look: highlight colours and hover tracking
    kPressed = 0x1000,      // pressed; for a spin the upper half
    kLowerPressed = 0x2000, // the lower half of a spin pressed
    kHovered = 0x4000,
    kFlatNoBackground = 0x8000,
};

inline int Glyph(std::uint16_t flags) { return flags & kGlyphMask; }

struct Point {
    int x = 0;
    int y = 0;
};

// Right and bottom are outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const Rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The two halves of a spin: the upper one gets the smaller share of an odd height.
Rect UpperHalf(const Rect& rect);
Rect LowerHalf(const Rect& rect);

// The system colours the button is drawn in.
struct SystemColours {
    COLORREF highlight = 0;
    COLORREF face = 0;
    COLORREF window = 0;
    COLORREF shadow = 0;
    COLORREF grayText = 0;
    COLORREF btnText = 0;
    COLORREF darkShadow = 0;
};

// How the flat look paints the background of the button (or of one half of a spin).
struct FlatBackground {
    bool paint = false;  // false: the background is left as it is
    COLORREF fill = 0;
    COLORREF outline = 0;
};

// The flat background for the flags; pressed tells whether this part is pressed.
FlatBackground FlatLookBackground(std::uint16_t flags, bool pressed, const SystemColours& colours);

// The glyph colour for the flags; pressed tells whether the glyph's part is pressed.
COLORREF GlyphColour(std::uint16_t flags, bool pressed, const SystemColours& colours);

// A horizontal run of pixels from x1 up to (not including) x2 on row y.
struct HLine {
    int x1 = 0;
    int x2 = 0;
    int y = 0;
    bool operator==(const HLine& o) const { return x1 == o.x1 && x2 == o.x2 && y == o.y; }
};

// A filled triangle of the given number of rows, centred in the rectangle, pointing up or down; shift moves
// it one pixel right and down.
std::vector<HLine> ArrowLines(const Rect& rect, bool up, int rows, bool shift);

// A straight line from (x1, y1) up to (not including) (x2, y2).
struct Segment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// The cross: two diagonals between the thirds of the rectangle, each two pixels wide.
std::vector<Segment> CrossSegments(const Rect& rect);

// The pixels of a line, its start included and its end left out.
std::vector<Point> SegmentPixels(const Segment& segment);

// The left edge of the ellipsis text: 1 pixel in, 2 when pressed or in the flat look.
int EllipsisLeft(const Rect& rect, std::uint16_t flags);

// What reaches the mouse loop of a press.
enum class ClickInput {
    Move,         // the pointer moved (point given)
    LeftUp,       // the left button was released (point given)
    RightDown,
    CancelMode,
    Escape,
    OtherKey,
    RepeatTimer,
    CaptureLost,
    Other,
};

// What the loop does with one input.
struct ClickStep {
    bool dispatch = false;    // hand the input on to its window as usual
    bool redraw = false;      // the pressed look changed: draw the button again
    bool sendRepeat = false;  // send the auto-repeat command
    bool ended = false;
};

// The mouse loop of one press, without the windows: which part of the button is pressed, whether the
// pointer is over it, when it repeats and how it ends.
class CButtonClickTracker {
public:
    // A press at the point on a button with these flags and rectangle. For a spin the half under the point
    // becomes the active part; the auto-repeat code is the low 16 bits of repeatIds for it, the high 16 bits
    // for a spin's lower half (0: no repeat).
    CButtonClickTracker(std::uint16_t flags, const Rect& rect, Point point, std::uint32_t repeatIds);

    ClickStep Feed(ClickInput input, Point point = Point());

    const Rect& Active() const { return m_active; }
    std::uint16_t PressedBit() const { return m_pressedBit; }
    std::uint16_t RepeatCode() const { return m_repeatCode; }
    bool IsInside() const { return m_inside; }
    bool IsEnded() const { return m_ended; }
    // The flags to draw with now: the button's own, with the active part pressed while the pointer is on it.
    std::uint16_t DrawFlags() const;
    // The glyph with the pressed bit after a click, else -2.
    int Result() const;

private:
    std::uint16_t m_flags;
    Rect m_active;
    std::uint16_t m_pressedBit = kPressed;
    std::uint16_t m_repeatCode = 0;
    bool m_inside = true;
    bool m_ended = false;
    bool m_clicked = false;
};

}  // namespace NsDrawButton
