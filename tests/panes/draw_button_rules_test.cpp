/*
 * Pins down how a button looks, where its glyphs go and how a mouse click on it is followed,
 * without a window or a device context. The look and geometry tests call free functions that turn
 * flag bits and rectangles into colours, rows, segments and points, and compare them with literal
 * values. The click tests build a CButtonClickTracker from the flags, the rectangle, the press
 * point and a pair of repeat codes, then feed it inputs one at a time. Each Feed answers with a
 * ClickStep of requests, while the tracker holds the state that DrawFlags, IsEnded and Result
 * report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panes/logic/colour.h"
#include "panes/logic/draw_button_rules.h"

using namespace NsDrawButton;

namespace {

// The seven colours all differ, so a rule that picks the wrong one shows up as a mismatch. btnText
// is 10, 10, 10 and not plain black because the hovered flat glyph is expected to be exactly 0.
SystemColours Colours()
{
    SystemColours c;
    c.highlight = MakeColorRef(0, 120, 215);
    c.face = MakeColorRef(240, 240, 240);
    c.window = MakeColorRef(255, 255, 255);
    c.shadow = MakeColorRef(160, 160, 160);
    c.grayText = MakeColorRef(109, 109, 109);
    c.btnText = MakeColorRef(10, 10, 10);
    c.darkShadow = MakeColorRef(105, 105, 105);
    return c;
}

}  // namespace

TEST(DrawButtonLook, FlatBackgroundByState)
{
    const SystemColours c = Colours();
    // Both fills come from the same ColorAdjust the rules can use, so the table tests which fill
    // is chosen for a state; the luminance checks at the end test how the fills relate.
    const COLORREF hoverFill = ColorAdjust(c.highlight, 70, -57);
    const COLORREF pressedFill = ColorAdjust(c.highlight, 50, -50);
    struct Case {
        const char* name;
        std::uint16_t flags;
        // The pressed state is passed beside the flags, and in these rows it always agrees with
        // the kPressed bit.
        bool pressed;
        bool paint;
        COLORREF fill;
        COLORREF outline;
    };
    // The rows fix the priorities: disabled beats hovered, pressed beats hovered and also works
    // without it, and hovering brings back a background that kFlatNoBackground would otherwise
    // leave out. On a plain button kTopLeftEdge changes the outline from window to shadow and
    // leaves the fill alone.
    const Case cases[] = {
        {"plain", kFlat, false, true, c.face, c.window},
        {"plain with edge", kFlat | kTopLeftEdge, false, true, c.face, c.shadow},
        {"hovered", kFlat | kHovered, false, true, hoverFill, c.highlight},
        {"hovered and pressed", kFlat | kHovered | kPressed, true, true, pressedFill, c.highlight},
        {"pressed without hover", kFlat | kPressed, true, true, pressedFill, c.highlight},
        {"hovered but disabled", kFlat | kHovered | kDisabled, false, true, c.face, c.window},
        {"no background", kFlat | kFlatNoBackground, false, false, 0, 0},
        {"no background but hovered", kFlat | kFlatNoBackground | kHovered, false, true, hoverFill, c.highlight},
    };
    for (const Case& t : cases) {
        const FlatBackground b = FlatLookBackground(t.flags, t.pressed, c);
        EXPECT_EQ(b.paint, t.paint) << t.name;
        // When nothing is to be painted the colours carry no meaning, so the zeros in the "no
        // background" row are fillers and are not compared.
        if (t.paint) {
            EXPECT_EQ(b.fill, t.fill) << t.name;
            EXPECT_EQ(b.outline, t.outline) << t.name;
        }
    }
    // The two fills are lighter and paler than the highlight itself, the pressed one the darker of them.
    EXPECT_GT(ColorRGBToHLS(hoverFill) & 0xFF00u, ColorRGBToHLS(pressedFill) & 0xFF00u);
    // The mask keeps the second byte of the HLS value, the luminance; comparing the whole number
    // would let the saturation in the byte above decide.
    EXPECT_GT(ColorRGBToHLS(pressedFill) & 0xFF00u, ColorRGBToHLS(c.highlight) & 0xFF00u);
}

TEST(DrawButtonLook, GlyphColourByLookAndState)
{
    const SystemColours c = Colours();
    struct Case {
        const char* name;
        std::uint16_t flags;
        bool pressed;
        COLORREF expected;
    };
    // Disabled wins over hovered here too. The classic look keeps btnText while pressed, whereas
    // the flat look has separate glyph colours for hovered and pressed.
    const Case cases[] = {
        {"classic", kGlyphUp, false, c.btnText},
        {"classic pressed", kGlyphUp | kPressed, true, c.btnText},
        {"classic disabled", kGlyphUp | kDisabled, false, c.grayText},
        {"flat", kFlat, false, c.btnText},
        {"flat hovered", kFlat | kHovered, false, 0},
        {"flat pressed", kFlat | kHovered | kPressed, true, 0xF0F0F0},
        {"flat disabled", kFlat | kDisabled, false, c.grayText},
        {"flat disabled hovered", kFlat | kDisabled | kHovered, false, c.grayText},
    };
    for (const Case& t : cases)
        EXPECT_EQ(GlyphColour(t.flags, t.pressed, c), t.expected) << t.name;
}

TEST(DrawButtonGeometry, ArrowsAreCentredTrianglesOfRows)
{
    // In this 15 by 15 square the middle column is 15 / 2 = 7 and four rows start at (15 - 4) / 2
    // = 5. Each HLine is left x, right x and y, and the distance between the two x values grows 1,
    // 3, 5, 7.
    const Rect r{0, 0, 15, 15};
    EXPECT_EQ(ArrowLines(r, true, 4, false),
              (std::vector<HLine>{{7, 8, 5}, {6, 9, 6}, {5, 10, 7}, {4, 11, 8}}));
    // Pointing down uses the same four rows with the widths in reverse order, so the triangle does
    // not shift when its direction changes.
    EXPECT_EQ(ArrowLines(r, false, 4, false),
              (std::vector<HLine>{{4, 11, 5}, {5, 10, 6}, {6, 9, 7}, {7, 8, 8}}));
    // Pressed in the classic look: one pixel right and down.
    EXPECT_EQ(ArrowLines(r, true, 4, true),
              (std::vector<HLine>{{8, 9, 6}, {7, 10, 7}, {6, 11, 8}, {5, 12, 9}}));
    // The halves of a spin, three rows each, centred in their half.
    const Rect spin{10, 20, 26, 40};
    // The halves share the edge y = 30, which ends the upper one and starts the lower one. With
    // ten rows in each, a three-row arrow starts (10 - 3) / 2 = 3 below the top of its half, at 23
    // and 33.
    EXPECT_EQ(UpperHalf(spin), (Rect{10, 20, 26, 30}));
    EXPECT_EQ(LowerHalf(spin), (Rect{10, 30, 26, 40}));
    EXPECT_EQ(ArrowLines(UpperHalf(spin), true, 3, false),
              (std::vector<HLine>{{18, 19, 23}, {17, 20, 24}, {16, 21, 25}}));
    EXPECT_EQ(ArrowLines(LowerHalf(spin), false, 3, false),
              (std::vector<HLine>{{16, 21, 33}, {17, 20, 34}, {18, 19, 35}}));
    // An odd height cannot be split evenly; the sum shows that the middle row is neither lost nor
    // counted twice, whichever half gets it.
    const Rect odd{0, 0, 10, 9};
    EXPECT_EQ(UpperHalf(odd).Height() + LowerHalf(odd).Height(), 9);
}

TEST(DrawButtonGeometry, CrossAndEllipsisPlaces)
{
    // The thirds of 15 by 12 are 5 and 4, so the first stroke goes from (5, 4) to (10, 8).
    // Segments 0 and 1 lean right going down, 2 and 3 lean left.
    const std::vector<Segment> cross = CrossSegments(Rect{0, 0, 15, 12});
    ASSERT_EQ(cross.size(), 4u);
    // Two strokes per diagonal, side by side, between the thirds.
    EXPECT_EQ(cross[0].x1, 5);
    EXPECT_EQ(cross[0].y1, 4);
    EXPECT_EQ(cross[0].x2, 10);
    EXPECT_EQ(cross[0].y2, 8);
    EXPECT_EQ(cross[1].x1, 6);
    EXPECT_EQ(cross[2].x1, 9);
    EXPECT_EQ(cross[2].x2, 4);
    EXPECT_EQ(cross[3].x1, 10);
    EXPECT_EQ(cross[3].x2, 5);

    // Each stroke runs from its start up to its end, one pixel a row.
    const std::vector<Point> stroke = SegmentPixels(cross[0]);
    // The end point is left out, as when GDI draws a line. Five columns across against four rows
    // down give five pixels, and the last row reached is 7, not 8.
    ASSERT_EQ(stroke.size(), 5u);
    EXPECT_EQ(stroke.front().x, 5);
    EXPECT_EQ(stroke.front().y, 4);
    EXPECT_EQ(stroke.back().y, 7);
    const std::vector<Point> back = SegmentPixels(cross[3]);
    // Drawn leftwards from 10 to 5, the stroke still drops its end point, so it stops at x = 6.
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back.front().x, 10);
    EXPECT_EQ(back.back().x, 6);
    EXPECT_EQ(back.back().y, 7);
    // A segment that starts where it ends has no pixels, because its single point is the excluded
    // end.
    EXPECT_TRUE(SegmentPixels(Segment{3, 3, 3, 3}).empty());
    const std::vector<Point> across = SegmentPixels(Segment{0, 2, 4, 2});
    ASSERT_EQ(across.size(), 4u);
    EXPECT_EQ(across.back().x, 3);

    const Rect r{10, 0, 30, 12};
    // Pressed and flat each move the dots one pixel right of the classic resting place at 11; the
    // two together are not covered here.
    EXPECT_EQ(EllipsisLeft(r, kGlyphEllipsis), 11);
    EXPECT_EQ(EllipsisLeft(r, kGlyphEllipsis | kPressed), 12);
    EXPECT_EQ(EllipsisLeft(r, kGlyphEllipsis | kFlat), 12);
}

namespace {

// One scripted click: where the button went down, what arrives afterwards, and the totals of the
// requests the steps made.
struct LoopCase {
    const char* name;
    std::uint16_t flags;
    Point press;
    // Two 16-bit codes in one number: the low word serves the upper half or an undivided button,
    // the high word the lower half. A zero word means that part does not repeat.
    std::uint32_t repeatIds;
    std::vector<std::pair<ClickInput, Point>> inputs;
    // A completed click gives the glyph flag with the bit of the pressed part; -2 means the click
    // was abandoned.
    int result;
    int redraws;
    int repeats;
    // Counts inputs handed on for normal handling. In these rows that is moves, lost capture and
    // Other, while keys, timer ticks, the release and cancel mode are kept back.
    int dispatched;
};

}  // namespace

TEST(DrawButtonClick, TheLoopEndsAsTheInputSays)
{
    const Rect rect{0, 0, 20, 20};
    const Point in{5, 5}, out{40, 5}, lowIn{5, 15};
    // A redraw is requested when the pointer crosses the edge of the pressed part, so moving out
    // twice and back in gives 2, not 3. For a spin that part is one half: sliding from lower to
    // upper releases it without pressing the other, stops the repeats and makes the release count
    // as outside. The escape row feeds a further release to show that it cannot revive the click.
    const LoopCase cases[] = {
        {"press and release", kGlyphDown, in, 0, {{ClickInput::LeftUp, in}}, kGlyphDown | kPressed, 0, 0, 0},
        {"out and back in", kGlyphEllipsis, in, 0,
         {{ClickInput::Move, out}, {ClickInput::Move, out}, {ClickInput::Move, in}, {ClickInput::LeftUp, in}},
         kGlyphEllipsis | kPressed, 2, 0, 3},
        {"released outside", kGlyphUp, in, 0, {{ClickInput::Move, out}, {ClickInput::LeftUp, out}}, -2, 1, 0, 1},
        {"escape", kGlyphUp, in, 0, {{ClickInput::Escape, in}, {ClickInput::LeftUp, in}}, -2, 0, 0, 0},
        {"right button", kGlyphUp, in, 0, {{ClickInput::RightDown, in}}, -2, 0, 0, 0},
        {"cancel mode", kGlyphUp, in, 0, {{ClickInput::CancelMode, in}}, -2, 0, 0, 0},
        {"capture lost", kGlyphUp, in, 0, {{ClickInput::CaptureLost, in}}, -2, 0, 0, 1},
        {"keys swallowed", kGlyphCross, in, 0,
         {{ClickInput::OtherKey, in}, {ClickInput::Other, in}, {ClickInput::LeftUp, in}}, kGlyphCross | kPressed, 0, 0, 1},
        {"spin upper repeats", kGlyphSpin, in, 0x00220011,
         {{ClickInput::RepeatTimer, in}, {ClickInput::RepeatTimer, in}, {ClickInput::LeftUp, in}},
         kGlyphSpin | kPressed, 0, 2, 0},
        {"spin lower", kGlyphSpin, lowIn, 0x00220011,
         {{ClickInput::RepeatTimer, lowIn}, {ClickInput::LeftUp, lowIn}}, kGlyphSpin | kLowerPressed, 0, 1, 0},
        {"spin leaves its half", kGlyphSpin, lowIn, 0x00220011,
         {{ClickInput::Move, in}, {ClickInput::RepeatTimer, in}, {ClickInput::LeftUp, in}}, -2, 1, 0, 1},
        {"no repeat code", kGlyphSpin, lowIn, 0x00000011, {{ClickInput::RepeatTimer, lowIn}, {ClickInput::LeftUp, lowIn}},
         kGlyphSpin | kLowerPressed, 0, 0, 0},
    };
    for (const LoopCase& c : cases) {
        CButtonClickTracker loop(c.flags, rect, c.press, c.repeatIds);
        int redraws = 0, repeats = 0, dispatched = 0;
        for (const auto& input : c.inputs) {
            const ClickStep step = loop.Feed(input.first, input.second);
            // The step's flags are booleans, so adding them counts the steps that asked for each
            // action.
            redraws += step.redraw;
            repeats += step.sendRepeat;
            dispatched += step.dispatch;
        }
        EXPECT_TRUE(loop.IsEnded()) << c.name;
        EXPECT_EQ(loop.Result(), c.result) << c.name;
        EXPECT_EQ(redraws, c.redraws) << c.name;
        EXPECT_EQ(repeats, c.repeats) << c.name;
        EXPECT_EQ(dispatched, c.dispatched) << c.name;
        EXPECT_EQ(loop.DrawFlags() & (kPressed | kLowerPressed), 0) << c.name;  // drawn normal at the end
    }
}

TEST(DrawButtonClick, ThePressedPartAndItsRepeatCode)
{
    const Rect rect{0, 0, 20, 20};
    CButtonClickTracker upper(kGlyphSpin | kFlat, rect, Point{3, 2}, 0xBEEF1234);
    EXPECT_EQ(upper.Active(), (Rect{0, 0, 20, 10}));
    EXPECT_EQ(upper.PressedBit(), kPressed);
    EXPECT_EQ(upper.RepeatCode(), 0x1234);
    EXPECT_EQ(upper.DrawFlags(), kGlyphSpin | kFlat | kPressed);

    // y = 10 is the first row of the lower half, so a rectangle includes its top edge and excludes
    // its bottom one. The move to y = 9 below is therefore already outside.
    CButtonClickTracker lower(kGlyphSpin, rect, Point{3, 10}, 0xBEEF1234);
    EXPECT_EQ(lower.Active(), (Rect{0, 10, 20, 20}));
    EXPECT_EQ(lower.PressedBit(), kLowerPressed);
    EXPECT_EQ(lower.RepeatCode(), 0xBEEF);
    lower.Feed(ClickInput::Move, Point{3, 9});
    EXPECT_EQ(lower.DrawFlags(), kGlyphSpin);

    // A plain button is pressed whole; its own pressed bits do not survive into the loop.
    CButtonClickTracker plain(kGlyphUp | kPressed | kLowerPressed, rect, Point{19, 19}, 0x00050007);
    EXPECT_EQ(plain.Active(), rect);
    EXPECT_EQ(plain.RepeatCode(), 7);
    EXPECT_EQ(plain.DrawFlags(), kGlyphUp | kPressed);
    // Nothing more happens after the end.
    plain.Feed(ClickInput::Escape);
    // The point lies inside the button, so this release would have completed the click had Escape
    // not ended it first.
    const ClickStep after = plain.Feed(ClickInput::LeftUp, Point{1, 1});
    EXPECT_FALSE(after.dispatch);
    EXPECT_EQ(plain.Result(), -2);
}
