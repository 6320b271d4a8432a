/*
 * Computes geometry, colours and click state for a glyph button as plain values, without touching
 * a window. The drawing rules are free functions of a rectangle, flags and colours, and keep no
 * state between calls. CButtonClickTracker holds the state of one press: its constructor picks the
 * active part using the same halves the drawing rules offer, Feed then takes one input at a time
 * until the press ends, and DrawFlags and Result turn the state back into button flags.
 */
#include "panes/logic/draw_button_rules.h"

#include <cstdlib>

#include "panes/logic/colour.h"

namespace NsDrawButton {

namespace {

constexpr COLORREF kPressedGlyph = 0xF0F0F0;
constexpr COLORREF kBlack = 0;

}  // namespace

// Both halves split at top + Height() / 2, so they meet without gap or overlap: 17 rows from 0
// give 0..7 above and 8..16 below. Change the two functions together, or a point near the split
// could hit neither half or both.
Rect UpperHalf(const Rect& rect)
{
    Rect half = rect;
    half.bottom = rect.top + rect.Height() / 2;
    return half;
}

Rect LowerHalf(const Rect& rect)
{
    Rect half = rect;
    half.top = rect.top + rect.Height() / 2;
    return half;
}

// A disabled button ignores both hover and pressed here and falls through to the plain look.
FlatBackground FlatLookBackground(std::uint16_t flags, bool pressed, const SystemColours& colours)
{
    FlatBackground background;
    const bool enabled = (flags & kDisabled) == 0;
    // A pressed part takes the pressed fill even without the hover bit: its glyph is drawn near white,
    // which the plain face would hide.
    if (enabled && (pressed || (flags & kHovered) != 0)) {
        background.paint = true;
        background.fill = pressed ? ColorAdjust(colours.highlight, 50, -50) : ColorAdjust(colours.highlight, 70, -57);
        background.outline = colours.highlight;
        return background;
    }
    // Tested after the hot state, so a hovered or pressed button still gets its highlight fill
    // with this flag set.
    if ((flags & kFlatNoBackground) != 0)
        return background;
    background.paint = true;
    background.fill = colours.face;
    background.outline = (flags & kTopLeftEdge) != 0 ? colours.shadow : colours.window;
    return background;
}

COLORREF GlyphColour(std::uint16_t flags, bool pressed, const SystemColours& colours)
{
    const bool disabled = (flags & kDisabled) != 0;
    // Without the flat look the pressed state has no say in the colour.
    if ((flags & kFlat) == 0)
        return disabled ? colours.grayText : colours.btnText;
    if (pressed)
        return kPressedGlyph;
    if (disabled)
        return colours.grayText;
    return (flags & kHovered) != 0 ? kBlack : colours.btnText;
}

std::vector<HLine> ArrowLines(const Rect& rect, bool up, int rows, bool shift)
{
    std::vector<HLine> lines;
    if (rows <= 0)
        return lines;
    const int centre = rect.left + rect.Width() / 2 + (shift ? 1 : 0);
    const int top = rect.top + (rect.Height() - rows) / 2 + (shift ? 1 : 0);
    for (int row = 0; row < rows; ++row) {
        // Each row reaches half pixels to both sides of the centre, so widths are odd: three rows
        // pointing up give 1, 3 and 5 pixels, pointing down 5, 3 and 1.
        const int half = up ? row : rows - 1 - row;
        lines.push_back(HLine{centre - half, centre + half + 1, top + row});
    }
    return lines;
}

// In a 12 by 12 rectangle at the origin the thirds lie at 4 and 8. The doubled strokes then cover
// columns 4, 5 and 7, 8 in both the first row (4) and the last (7). The rising pair starts at x2 -
// 1 and x2 because end points are left out, which keeps the cross symmetric.
std::vector<Segment> CrossSegments(const Rect& rect)
{
    const int x1 = rect.left + rect.Width() / 3;
    const int x2 = rect.left + rect.Width() * 2 / 3;
    const int y1 = rect.top + rect.Height() / 3;
    const int y2 = rect.top + rect.Height() * 2 / 3;
    return {
        Segment{x1, y1, x2, y2},
        Segment{x1 + 1, y1, x2 + 1, y2},
        Segment{x2 - 1, y1, x1 - 1, y2},
        Segment{x2, y1, x1, y2},
    };
}

// Bresenham's integer line walk: error weighs the x steps still owed against the y steps. From
// (0,0) to (3,1) it yields (0,0), (1,0), (2,1). A segment whose ends coincide yields nothing.
std::vector<Point> SegmentPixels(const Segment& segment)
{
    std::vector<Point> pixels;
    const int dx = std::abs(segment.x2 - segment.x1);
    const int dy = std::abs(segment.y2 - segment.y1);
    const int sx = segment.x1 < segment.x2 ? 1 : -1;
    const int sy = segment.y1 < segment.y2 ? 1 : -1;
    int x = segment.x1, y = segment.y1;
    int error = dx - dy;
    while (x != segment.x2 || y != segment.y2) {
        pixels.push_back(Point{x, y});
        // Both tests must use the error from before either step, hence the saved copy; when both
        // pass, the step is diagonal.
        const int twice = 2 * error;
        if (twice > -dy) {
            error -= dy;
            x += sx;
        }
        if (twice < dx) {
            error += dx;
            y += sy;
        }
    }
    return pixels;
}

int EllipsisLeft(const Rect& rect, std::uint16_t flags)
{
    return rect.left + ((flags & (kPressed | kFlat)) != 0 ? 2 : 1);
}

// The pressed bits are stripped from the stored flags so that DrawFlags can add the right one back
// just while the pointer is inside. For a spin, repeatIds 0x00020001 gives code 1 to the upper
// half and 2 to the lower. A point outside the lower half selects the upper one, even if it lies
// outside the button.
CButtonClickTracker::CButtonClickTracker(std::uint16_t flags, const Rect& rect, Point point, std::uint32_t repeatIds)
    : m_flags(static_cast<std::uint16_t>(flags & ~(kPressed | kLowerPressed))), m_active(rect)
{
    m_repeatCode = static_cast<std::uint16_t>(repeatIds & 0xFFFFu);
    if (Glyph(flags) == kGlyphSpin) {
        const Rect lower = LowerHalf(rect);
        if (lower.Contains(point)) {
            m_active = lower;
            m_pressedBit = kLowerPressed;
            m_repeatCode = static_cast<std::uint16_t>(repeatIds >> 16);
        } else {
            m_active = UpperHalf(rect);
        }
    }
    m_inside = m_active.Contains(point);
}

ClickStep CButtonClickTracker::Feed(ClickInput input, Point point)
{
    ClickStep step;
    // Input after the end changes nothing and yields a step with all flags false, ended included;
    // IsEnded still reports the end.
    if (m_ended)
        return step;
    switch (input) {
    case ClickInput::Move: {
        const bool inside = m_active.Contains(point);
        // Redraw is asked for just when the pointer crosses the border of the active part, not on
        // each move.
        step.redraw = inside != m_inside;
        m_inside = inside;
        step.dispatch = true;
        break;
    }
    case ClickInput::LeftUp:
        // The release point is tested afresh, as it may differ from the last move seen.
        m_inside = m_active.Contains(point);
        m_clicked = m_inside;
        m_ended = true;
        break;
    case ClickInput::RightDown:
    case ClickInput::CancelMode:
    case ClickInput::Escape:
        m_ended = true;
        break;
    case ClickInput::OtherKey:
        break;
    case ClickInput::RepeatTimer:
        // The timer goes on while the pointer is outside, but sends nothing until it returns.
        step.sendRepeat = m_inside && m_repeatCode != 0;
        break;
    case ClickInput::CaptureLost:
        step.dispatch = true;
        m_ended = true;
        break;
    case ClickInput::Other:
        step.dispatch = true;
        break;
    }
    step.ended = m_ended;
    return step;
}

std::uint16_t CButtonClickTracker::DrawFlags() const
{
    return m_inside && !m_ended ? static_cast<std::uint16_t>(m_flags | m_pressedBit) : m_flags;
}

int CButtonClickTracker::Result() const
{
    // A click on the lower half of a spin gives 5 | 0x2000 = 0x2005. The value is -2 before the
    // end and after a cancelled press too.
    return m_clicked ? (Glyph(m_flags) | m_pressedBit) : -2;
}

}  // namespace NsDrawButton
