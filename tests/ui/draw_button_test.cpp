// The glyph button drawn for real, and its mouse loop and hover tracking driven by real input through the
// display.
#include "panes/draw_button.h"

#include "panes/draw_tools.h"
#include "panes/logic/colour.h"
#include "tests/foundation/captured_log.h"
#include "tests/panes/hex_colour.h"
#include "tests/ui/pointer_support.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

using namespace NsDrawButton;

using UiTest::PixelAt;

namespace {

// Sum of the three channel differences, from 0 for equal colours to 765 between black and white.
// The casts come before the subtraction so that a darker first colour cannot wrap around as an
// unsigned number.
int Distance(COLORREF a, COLORREF b)
{
    return std::abs(static_cast<int>(ColorRefRed(a)) - static_cast<int>(ColorRefRed(b))) +
           std::abs(static_cast<int>(ColorRefGreen(a)) - static_cast<int>(ColorRefGreen(b))) +
           std::abs(static_cast<int>(ColorRefBlue(a)) - static_cast<int>(ColorRefBlue(b)));
}

// One row of the sheet. Its glyph bits are joined by OR with the flags of a StateColumn, and the
// two names together tell which cell a failed check belongs to.
struct GlyphRow {
    const char* name;
    std::uint16_t glyph;
};

struct StateColumn {
    const char* name;
    std::uint16_t flags;
};

const GlyphRow kGlyphs[] = {
    {"up", kGlyphUp}, {"down", kGlyphDown}, {"spin", kGlyphSpin},
    {"ellipsis", kGlyphEllipsis}, {"cross", kGlyphCross}, {"none", kGlyphNone},
};

// Position in this table is the column on the sheet. The spin treats kPressed and kLowerPressed as
// separate halves, while for the other glyphs the checks take either one as pressed.
const StateColumn kStates[] = {
    {"classic", 0},
    {"classic pressed", kPressed},
    {"classic lower pressed", kLowerPressed},
    {"classic disabled", kDisabled},
    {"classic edge", kTopLeftEdge},
    {"flat", kFlat},
    {"flat hovered", kFlat | kHovered},
    {"flat pressed", kFlat | kHovered | kPressed},
    {"flat lower pressed", kFlat | kHovered | kLowerPressed},
    {"flat disabled", kFlat | kDisabled},
    {"flat bare", kFlat | kFlatNoBackground},
};

constexpr int kCellWidth = 40;
constexpr int kCellHeight = 32;
// The button leaves 8 pixels free on the left and right of its 40 x 32 cell and 6 above and below,
// so nothing drawn at an edge touches the next cell.
const wxRect kButtonInCell(8, 6, 24, 20);
// The checks recognise unpainted places by this colour, so it has to differ from what a button
// paints there.
constexpr COLORREF kSheetBackground = MakeColorRef(200, 220, 200);

// Drawing and checking both take their positions from here. Row 1, column 2 gives x = 8 + 2 * 40 =
// 88 and y = 6 + 32 = 38.
wxRect ButtonRect(int row, int column)
{
    wxRect rect = kButtonInCell;
    rect.Offset(column * kCellWidth, row * kCellHeight);
    return rect;
}

}  // namespace

TEST(DrawButtonGlyphs, EachGlyphInEachStateShowsItsColourAgainstItsBackground)
{
    const int columns = static_cast<int>(std::size(kStates));
    const int rows = static_cast<int>(std::size(kGlyphs));
    wxBitmap sheet(columns * kCellWidth, rows * kCellHeight, 24);
    {
        wxMemoryDC dc(sheet);
        dc.SetBackground(wxBrush(NsDraw::ToColour(kSheetBackground)));
        dc.Clear();
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                CDrawButton button(static_cast<std::uint16_t>(kGlyphs[r].glyph | kStates[c].flags),
                                   ButtonRect(r, c));
                button.Draw(&dc);
            }
        }
        // The bitmap has to be released from the drawing context before it is converted to an
        // image below.
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = sheet.ConvertToImage();
    // Expected colours are taken from the running system, so the test does not depend on one
    // theme.
    const SystemColours colours = CurrentSystemColours();

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::uint16_t flags = static_cast<std::uint16_t>(kGlyphs[r].glyph | kStates[c].flags);
            const std::string where = std::string(kGlyphs[r].name) + " / " + kStates[c].name;
            wxRect shown = ButtonRect(r, c);
            const bool flat = (flags & kFlat) != 0;
            if (!flat && (flags & kTopLeftEdge) != 0) {
                // The edge in the face colour, its top right end in the dark shadow; the button below it.
                EXPECT_EQ(Hex(PixelAt(image, shown.x + 5, shown.y)), Hex(colours.face)) << where;
                EXPECT_EQ(Hex(PixelAt(image, shown.x, shown.y + 5)), Hex(colours.face)) << where;
                EXPECT_EQ(Hex(PixelAt(image, shown.GetRight(), shown.y)), Hex(colours.darkShadow)) << where;
                // The edge uses up the top line and the left column: the 24 x 20 button becomes 23
                // x 19 with its right and bottom sides unmoved. All later probes are placed in
                // this smaller rectangle.
                shown.x += 1;
                shown.y += 1;
                shown.width -= 1;
                shown.height -= 1;
            }
            const Rect area = ToRect(shown);
            const bool pressed = (flags & (kPressed | kLowerPressed)) != 0;

            if (flat) {
                // A spin's halves each take their own pressed state: the corner probe lies in the lower
                // half, the edge probe in the upper one.
                const bool spin = kGlyphs[r].glyph == kGlyphSpin;
                const bool lowerPart = spin ? (flags & kLowerPressed) != 0 : pressed;
                const bool upperPart = spin ? (flags & kPressed) != 0 : pressed;
                const FlatBackground back = FlatLookBackground(flags, lowerPart, colours);
                // GetBottom is the last line inside the rectangle, so this point lies one pixel in
                // from the outline, at the bottom left, and must show the fill.
                const COLORREF corner = PixelAt(image, shown.x + 1, shown.GetBottom() - 1);
                if (back.paint) {
                    EXPECT_EQ(Hex(corner), Hex(back.fill)) << where;
                    EXPECT_EQ(Hex(PixelAt(image, shown.x, shown.y + 3)),
                              Hex(FlatLookBackground(flags, upperPart, colours).outline)) << where;
                } else {
                    // A bare flat button paints no background, so the sheet itself must still be
                    // visible.
                    EXPECT_EQ(Hex(corner), Hex(kSheetBackground)) << where;
                }
            } else {
                // The native push button covers its rectangle: the sheet does not show through the middle.
                EXPECT_NE(Hex(PixelAt(image, shown.x + 2, shown.y + shown.height / 2)), Hex(kSheetBackground)) << where;
            }

            // The glyph's own pixels, and a pixel beside them that must not be the glyph's colour.
            struct Probe {
                Point glyph;
                Point beside;
                // The state of the part this glyph belongs to. The two arrows of a spin can
                // differ, so one value for the whole button would give the wrong colour.
                bool partPressed;
            };
            std::vector<Probe> probes;
            // Only the classic look moves its glyph when pressed, so the probes have to move with
            // it. The flat look shows the press by its colours alone.
            const bool shift = !flat && pressed;
            switch (kGlyphs[r].glyph) {
            case kGlyphUp: {
                const auto lines = ArrowLines(area, true, 4, shift);
                // The first line is paired with a point two pixels above it, and the last line
                // with one two pixels to the left of its start. Together they catch an arrow that
                // is too tall, too wide or out of place.
                probes.push_back({Point{lines[0].x1, lines[0].y}, Point{lines[0].x1, lines[0].y - 2}, pressed});
                probes.push_back({Point{lines[3].x1, lines[3].y}, Point{lines[3].x1 - 2, lines[3].y}, pressed});
                break;
            }
            case kGlyphDown: {
                const auto lines = ArrowLines(area, false, 4, shift);
                probes.push_back({Point{lines[3].x1, lines[3].y}, Point{lines[3].x1, lines[3].y + 2}, pressed});
                break;
            }
            case kGlyphSpin: {
                const bool upper = (flags & kPressed) != 0, lower = (flags & kLowerPressed) != 0;
                // Each half has a smaller arrow of three lines and its own shift. Using the common
                // shift would expect both arrows to move when only one half is pressed.
                const auto up = ArrowLines(UpperHalf(area), true, 3, !flat && upper);
                const auto down = ArrowLines(LowerHalf(area), false, 3, !flat && lower);
                probes.push_back({Point{up[0].x1, up[0].y}, Point{up[0].x1, up[0].y - 2}, upper});
                probes.push_back({Point{down[2].x1, down[2].y}, Point{down[2].x1, down[2].y + 2}, lower});
                break;
            }
            case kGlyphCross: {
                // CrossSegments takes no shift, so the cross is looked for at the same place
                // whether pressed or not.
                const auto strokes = CrossSegments(area);
                probes.push_back({Point{strokes[0].x1, strokes[0].y1}, Point{strokes[0].x1, strokes[0].y1 - 2}, pressed});
                probes.push_back({Point{strokes[3].x1, strokes[3].y1}, Point{strokes[3].x1 + 2, strokes[3].y1}, pressed});
                break;
            }
            default:
                break;
            }
            for (const Probe& p : probes) {
                const COLORREF glyph = GlyphColour(flags, p.partPressed, colours);
                EXPECT_EQ(Hex(PixelAt(image, p.glyph.x, p.glyph.y)), Hex(glyph)) << where;
                EXPECT_NE(Hex(PixelAt(image, p.beside.x, p.beside.y)), Hex(glyph)) << where;
            }

            if (kGlyphs[r].glyph == kGlyphEllipsis) {
                // Smoothed text at the bottom: some pixel there is nearer the glyph colour than the
                // button's own colour beside it (sampled at the top right, away from the text).
                const COLORREF glyph = GlyphColour(flags, pressed, colours);
                const COLORREF back = PixelAt(image, shown.GetRight() - 3, shown.y + 3);
                bool textSeen = false;
                for (int y = shown.y + shown.height / 2; y < shown.GetBottom(); ++y)
                    for (int x = shown.x + 1; x < shown.x + shown.width / 2; ++x) {
                        const COLORREF p = PixelAt(image, x, y);
                        // A pixel counts only if it is less than half as far from the glyph colour
                        // as from the background. With black on a grey of 192, a grey pixel has to
                        // be darker than 64, so faint smoothing alone does not pass as text.
                        textSeen = textSeen || Distance(p, glyph) * 2 < Distance(p, back);
                    }
                EXPECT_TRUE(textSeen) << where;
                // Nothing of it in the upper half.
                for (int x = shown.x + 3; x < shown.GetRight() - 3; ++x)
                    EXPECT_EQ(Hex(PixelAt(image, x, shown.y + 4)), Hex(PixelAt(image, shown.x + 3, shown.y + 4))) << where;
            }
            // The bare flat look is left out because it has no fill to compare with.
            if (kGlyphs[r].glyph == kGlyphNone && flat && (flags & kFlatNoBackground) == 0) {
                // No glyph: the middle is the fill.
                EXPECT_EQ(Hex(PixelAt(image, shown.x + shown.width / 2, shown.y + shown.height / 2)),
                          Hex(FlatLookBackground(flags, pressed, colours).fill)) << where;
            }
        }
    }

    // A look at the sheet for the developer, enlarged.
    UiInput::SaveScreenshot(image.Scale(image.GetWidth() * 4, image.GetHeight() * 4, wxIMAGE_QUALITY_NEAREST),
                            "glyph_sheet");
}

TEST(DrawButtonGlyphs, ANullContextIsAFailedCheck)
{
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    CDrawButton button(kGlyphUp, wxRect(0, 0, 10, 10));
    button.Draw(nullptr);
    // Matches only at the start of the log and leaves out the line number, so moving code within
    // the source does not break the check.
    EXPECT_EQ(log.Messages().rfind("|ERROR| Error in 'Draw' file, fn 'CDrawButton::Draw', line '", 0), 0u)
        << log.Messages();
}

namespace {

// A button that notes the flags of every drawing.
class RecordingButton : public CDrawButton {
public:
    using CDrawButton::CDrawButton;
    // The value -2 stands for the button's own flags, so it is resolved before it is noted. The
    // default is repeated because C++ takes a default argument from the static type of the call,
    // not from the overridden method.
    void Draw(wxDC* dc, int flags = -2) override
    {
        drawn.push_back(static_cast<std::uint16_t>(flags == -2 ? GetFlags() : flags));
        CDrawButton::Draw(dc, flags);
    }
    // False before the first drawing, and true for either half of a spin.
    bool LastDrawnPressed() const { return !drawn.empty() && (drawn.back() & (kPressed | kLowerPressed)) != 0; }
    std::vector<std::uint16_t> drawn;
};

// A window that shows one button, presses it on a left click and tracks the pointer over it.
class ButtonHost : public wxWindow {
public:
    // The button covers x 60 to 99 and y 40 to 69 of a 200 x 120 window. The fixed points in the
    // tests depend on this: 70, 50 is on it, 80, 62 in its lower half and 150, 100 off it but
    // still in the window.
    ButtonHost(wxWindow* parent, std::uint16_t flags, std::uint32_t repeatIds)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(200, 120)), button(flags, wxRect(60, 40, 40, 30)),
          m_repeatIds(repeatIds)
    {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            button.Draw(&dc);
        });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            ++presses;
            // Click runs its own mouse loop and returns when the press is over. Until then result
            // stays empty, which is how the tests tell that a press is still going on.
            result = button.Click(this, event.GetPosition(), m_repeatIds);
        });
        Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
            // Comparing the flag before and after TrackHover finds the one move that ended the
            // hovering, and its position is kept for the test of leaving the window.
            const bool wasHovered = (button.GetFlags() & kHovered) != 0;
            button.TrackHover(this, event.GetPosition());
            if (wasHovered && (button.GetFlags() & kHovered) == 0)
                unhoveredAt = event.GetPosition();
            // Set after TrackHover, so a test that sees a new position here knows that the
            // tracking of that move is already done.
            lastMotion = event.GetPosition();
        });
    }
    wxPoint ButtonCentre() const { return ClientToScreen(button.GetRect().GetPosition() + button.GetRect().GetSize() / 2); }

    RecordingButton button;
    std::optional<int> result;
    int presses = 0;
    std::optional<wxPoint> unhoveredAt;
    std::optional<wxPoint> lastMotion;

private:
    std::uint32_t m_repeatIds;
};

// Plays input steps from a timer, each once the previous step's condition holds. The steps run inside
// the button's own mouse loop, so nothing here may wait in place: the moves, the release and the Escape go
// straight to the display, the button holding the pointer by then. A step that waits too long ends the
// press (release and Escape) so the loop cannot hang the test.
class InputScript : public wxTimer {
public:
    // act runs once when the step begins, and until is then polled on each timer tick. The attempt
    // number lets a repeated move aim at a slightly different point, since moving to the same
    // place may cause no event.
    struct Step {
        std::function<void(int attempt)> act;
        std::function<bool()> until;
        bool retry = false;  // act again (attempt 1, 2, ...) every 200 ms while the condition waits
    };
    explicit InputScript(std::vector<Step> steps) : m_steps(std::move(steps)) {}

    void Begin() { Start(10); }
    // True only once the last step's condition has held, not merely when its action has run. A
    // timeout makes it true as well so that waiting tests go on, which is why they check TimedOut
    // separately.
    bool Finished() const { return m_next == m_steps.size() && !m_waiting; }
    bool TimedOut() const { return m_timedOut; }

    void Notify() override
    {
        if (m_waiting) {
            // m_next was already advanced when the step was started, so the one being waited for
            // is one before it.
            const Step& step = m_steps[m_next - 1];
            if (!step.until()) {
                const auto now = std::chrono::steady_clock::now();
                if (step.retry && now > m_lastAct + std::chrono::milliseconds(200)) {
                    step.act(++m_attempt);
                    m_lastAct = now;
                }
                // The ten seconds run from the step's first action; repeating the action does not
                // extend them.
                if (now > m_deadline) {
                    m_timedOut = true;
                    m_waiting = false;
                    // Skips the remaining steps, whose actions would make no sense once the press
                    // has been broken off.
                    m_next = m_steps.size();
                    Stop();
                    wxUIActionSimulator sim;
                    sim.MouseUp();
                    sim.Char(WXK_ESCAPE);
                }
                return;
            }
            // A fulfilled step does not return here: the next one starts within the same tick.
            m_waiting = false;
        }
        if (m_next == m_steps.size()) {
            Stop();
            return;
        }
        m_attempt = 0;
        m_steps[m_next].act(m_attempt);
        ++m_next;
        m_waiting = true;
        m_lastAct = std::chrono::steady_clock::now();
        // The limit is set anew for each step, so a long script does not run short of time because
        // of its length.
        m_deadline = m_lastAct + std::chrono::seconds(10);
    }

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_waiting = false;
    bool m_timedOut = false;
    int m_attempt = 0;
    std::chrono::steady_clock::time_point m_lastAct;
    std::chrono::steady_clock::time_point m_deadline;
};

class DrawButtonInputTest : public ::testing::Test {
protected:
    // Called by each test and not from SetUp, because the flags and repeat codes differ. The
    // repeat events reach the frame by travelling up from the host window, whose id is used to
    // pick them out.
    void Open(std::uint16_t flags, std::uint32_t repeatIds = 0)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "draw button", wxPoint(50, 50), wxSize(300, 200));
        m_host = new ButtonHost(m_frame, flags, repeatIds);
        m_frame->Bind(EVT_DRAWBUTTON_REPEAT, [this](wxCommandEvent& event) {
            if (event.GetId() == m_host->GetId())
                m_repeats.push_back(event.GetInt());
        });
        m_frame->Show();
        // Waiting for a first drawing as well means that drawn is not empty when a test looks at
        // its last entry.
        ASSERT_TRUE(UiTest::WaitFor([this] { return UiInput::IsOnScreen(m_host) && !m_host->button.drawn.empty(); }));
        // The Escape key is sent to the window that has the focus.
        m_host->SetFocus();
    }
    void TearDown() override
    {
        // The frame is missing if a test ended before calling Open.
        if (m_frame != nullptr)
            m_frame->Destroy();
        UiTest::Flush();
    }
    bool MoveTo(const wxPoint& point) { return UiTest::MoveTo(m_sim, point); }
    bool MoveUntil(const wxPoint& point, const std::function<bool()>& condition)
    {
        return UiTest::MoveUntil(m_sim, point, condition);
    }
    // Off the button but still inside the host window, so moves to it are ordinary moves in that
    // window.
    wxPoint Outside() const { return m_host->ClientToScreen(wxPoint(150, 100)); }

    wxUIActionSimulator m_sim;
    wxFrame* m_frame = nullptr;
    ButtonHost* m_host = nullptr;
    std::vector<int> m_repeats;
};

}  // namespace

TEST_F(DrawButtonInputTest, PressMoveOutMoveInReleaseIsAClick)
{
    Open(kGlyphEllipsis);
    const wxPoint centre = m_host->ButtonCentre();
    ButtonHost* host = m_host;
    // The script waits for the pressed look, moves out, moves back in and releases. Each retry
    // shifts the target by n % 2, so 0 or 1 pixel, to make sure that the pointer really moves.
    InputScript script({
        {[](int) {}, [host] { return host->button.LastDrawnPressed(); }},
        {[&](int n) { m_sim.MouseMove(Outside() + wxPoint(n % 2, 0)); }, [host] { return !host->button.LastDrawnPressed(); },
         true},
        {[&](int n) { m_sim.MouseMove(centre + wxPoint(n % 2, 0)); }, [host] { return host->button.LastDrawnPressed(); },
         true},
        {[&](int) { m_sim.MouseUp(); }, [host] { return host->result.has_value(); }},
    });
    // The timer has to run before the press: once the button's mouse loop has started, only the
    // script can move the pointer and release.
    script.Begin();
    ASSERT_TRUE(UiInput::PressAt(m_host, m_host->ScreenToClient(centre)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_host->result.has_value() && script.Finished(); }));
    EXPECT_FALSE(script.TimedOut());
    // The result names the glyph together with the half that was clicked, with kPressed for a
    // button that has only one part.
    EXPECT_EQ(*m_host->result, kGlyphEllipsis | kPressed);
    EXPECT_EQ(m_host->presses, 1);
    // Drawn pressed, normal while outside, pressed again, and normal at the end.
    std::vector<bool> looks;
    // Repaints can add the same look several times over, so equal neighbours are merged: normal,
    // normal, pressed, pressed becomes false, true.
    for (std::uint16_t f : m_host->button.drawn)
        if (looks.empty() || looks.back() != ((f & kPressed) != 0))
            looks.push_back((f & kPressed) != 0);
    EXPECT_EQ(looks, (std::vector<bool>{false, true, false, true, false}));
    // The pressed bit must not stay behind in the button's own flags once the loop has ended.
    EXPECT_EQ(m_host->button.GetFlags(), kGlyphEllipsis);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(DrawButtonInputTest, EscapeEndsThePressWithoutAClick)
{
    Open(kGlyphDown);
    const wxPoint centre = m_host->ButtonCentre();
    ButtonHost* host = m_host;
    // No step releases the mouse, so the mouse button is still held down when Escape ends the
    // loop.
    InputScript script({
        {[](int) {}, [host] { return host->button.LastDrawnPressed(); }},
        {[&](int) { m_sim.Char(WXK_ESCAPE); }, [host] { return host->result.has_value(); }},
    });
    script.Begin();
    ASSERT_TRUE(UiInput::PressAt(m_host, m_host->ScreenToClient(centre)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_host->result.has_value() && script.Finished(); }));
    EXPECT_FALSE(script.TimedOut());
    // The value -2 means that no click took place.
    EXPECT_EQ(*m_host->result, -2);
    EXPECT_FALSE(m_host->button.LastDrawnPressed());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    // The release that follows, still over the button, is no click either.
    m_host->result.reset();
    // Lets go of the mouse for the next test too. The result was cleared just before, so a click
    // made by this late release would show up as a new value.
    UiInput::ReleaseButton();
    UiTest::Flush();
    EXPECT_FALSE(m_host->result.has_value());
    EXPECT_EQ(m_host->presses, 1);
}

TEST_F(DrawButtonInputTest, AHeldSpinHalfRepeatsItsCode)
{
    // The upper 16 bits carry the code for the lower half, here 0xBB, so a repeat of 0xAA would
    // mean the wrong half was used.
    Open(kGlyphSpin, 0x00BB00AAu);
    // The lower half of the spin.
    const wxPoint lower(80, 62);
    ButtonHost* host = m_host;
    std::vector<int>* repeats = &m_repeats;
    InputScript script({
        {[](int) {}, [repeats] { return repeats->size() >= 2; }},
        {[&](int) { m_sim.MouseUp(); }, [host] { return host->result.has_value(); }},
    });
    script.Begin();
    ASSERT_TRUE(UiInput::PressAt(m_host, lower));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_host->result.has_value() && script.Finished(); }));
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(*m_host->result, kGlyphSpin | kLowerPressed);
    // At least two, since one event would not prove repeating and more may arrive before the
    // release takes effect.
    ASSERT_GE(m_repeats.size(), 2u);
    for (int code : m_repeats)
        EXPECT_EQ(code, 0xBB);
    // Only the lower half was drawn pressed.
    for (std::uint16_t f : m_host->button.drawn)
        EXPECT_EQ(f & kPressed, 0);
}

TEST_F(DrawButtonInputTest, APressWhileAnotherWindowHoldsTheMouseIsRefused)
{
    Open(kGlyphUp);
    auto* other = new wxWindow(m_frame, wxID_ANY, wxPoint(210, 0), wxSize(20, 20));
    // wxWidgets expects a window that captures the mouse to handle losing it, so an empty handler
    // is bound.
    other->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    ASSERT_TRUE(UiTest::WaitFor([other] { return other->IsShownOnScreen(); }));
    other->CaptureMouse();
    const std::size_t drawings = m_host->button.drawn.size();
    // Called directly, because real input would go to the capturing window. The point lies on an
    // enabled button, so the foreign capture is the only ground for refusal.
    EXPECT_EQ(m_host->button.Click(m_host, wxPoint(70, 50)), -2);
    EXPECT_EQ(m_host->button.drawn.size(), drawings);  // nothing drawn
    // The capture has to be gone before the next check, so that only the disabled flag can explain
    // the second refusal.
    other->ReleaseMouse();

    CDrawButton disabled(kGlyphUp | kDisabled, wxRect(60, 40, 40, 30));
    EXPECT_EQ(disabled.Click(m_host, wxPoint(70, 50)), -2);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

TEST_F(DrawButtonInputTest, TheFlatLookFollowsThePointerAndNoticesItLeavingTheWindow)
{
    Open(kGlyphCross | kFlat);
    // Starting beside the button but inside the window makes the next move a real entry onto the
    // button.
    ASSERT_TRUE(MoveTo(m_host->ClientToScreen(wxPoint(10, 10))));
    ASSERT_TRUE(MoveUntil(m_host->ButtonCentre(), [&] { return (m_host->button.GetFlags() & kHovered) != 0; }));
    EXPECT_NE(m_host->button.drawn.back() & kHovered, 0);

    // Straight out of the window: no move reaches it, the hover timer notices and sends one.
    ASSERT_TRUE(MoveTo(m_frame->GetScreenRect().GetBottomRight() + wxPoint(40, 40)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return (m_host->button.GetFlags() & kHovered) == 0; }));
    ASSERT_TRUE(m_host->unhoveredAt.has_value());
    // A position outside the client area shows that the hover ended through the move sent by the
    // timer, and not through an ordinary move while the pointer was still crossing the window.
    EXPECT_FALSE(wxRect(m_host->GetClientSize()).Contains(*m_host->unhoveredAt));

    // The classic look does not track.
    m_host->button.SetFlags(kGlyphCross);
    const wxRect buttonRect = m_host->button.GetRect();
    // No hover flag is expected now, so the arrival of the move itself is awaited. The last
    // position was outside the window, so only a new move can fulfil this.
    ASSERT_TRUE(MoveUntil(m_host->ButtonCentre(), [&] {
        return m_host->lastMotion.has_value() && buttonRect.Contains(*m_host->lastMotion);
    }));
    EXPECT_EQ(m_host->button.GetFlags() & kHovered, 0);
}
