// The processed bitmap, the tool-bar picture loader and the three-frame hover button, on real bitmaps and
// windows, the hover and press states driven by real input.
#include "panes/draw_bitmap.h"

#include "panes/button_hover.h"
#include "panes/draw_tools.h"
#include "panes/logic/colour.h"
#include "tests/foundation/captured_log.h"
#include "tests/panes/hex_colour.h"
#include "tests/ui/pointer_support.h"
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

namespace {

using UiTest::PixelAt;

// Overloads the image version brought in by the using declaration. Each call converts the whole
// bitmap, so code that reads many pixels does better to convert once and use the image version.
COLORREF PixelAt(const wxBitmap& bitmap, int x, int y)
{
    return PixelAt(bitmap.ConvertToImage(), x, y);
}

// This has to equal 255, 0, 255: the mask test draws the pixel with this constant but names the
// mask colour by those three numbers, and the tool-bar tests do the same through wxColour.
constexpr COLORREF kMagenta = NsDraw::kStripBackground;

// A picture of one row of colours.
wxImage Row(std::initializer_list<COLORREF> colours)
{
    // One column for each colour and a single line, so the position in the list is the x to probe.
    wxImage image(static_cast<int>(colours.size()), 1);
    int x = 0;
    for (COLORREF c : colours)
        image.SetRGB(x++, 0, ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
    return image;
}

// The screen's colour at a point of a window, once the window shows it.
COLORREF ScreenPixel(wxWindow* window, const wxPoint& at)
{
    // The pixel is copied from the screen and not from the window's own drawing, so it shows what
    // was really painted, and also whatever else covers that point.
    const wxBitmap copy = CopyScreenToBitmap(wxRect(window->ClientToScreen(at), wxSize(1, 1)));
    // A COLORREF made of three channels leaves its top byte zero, so the all-ones value equals no
    // real colour. A wait that compares colours therefore goes on trying after a failed copy.
    return copy.IsOk() ? PixelAt(copy, 0, 0) : 0xFFFFFFFFu;
}

// A look at the window for the developer, enlarged three times.
void SaveEnlargedShot(wxWindow* window, const char* name)
{
    // A failed copy is passed over in silence, because no check depends on the picture.
    const wxBitmap shot = CopyScreenToBitmap(window->GetScreenRect());
    if (shot.IsOk())
        UiInput::SaveScreenshot(
            shot.ConvertToImage().Scale(shot.GetWidth() * 3, shot.GetHeight() * 3, wxIMAGE_QUALITY_NEAREST), name);
}

}  // namespace

TEST(EnBitmap, ThePresetsGreyAndLightenAllButTheBackground)
{
    const wxImage picture = Row({MakeColorRef(255, 0, 0), kMagenta, MakeColorRef(10, 20, 30), MakeColorRef(0, 0, 0)});

    CEnBitmap grey(wxBitmap(picture), kMagenta);
    ASSERT_TRUE(grey.MakeGray(kMagenta));
    // The expected greys fit weights of 0.3, 0.6 and 0.1 with the fraction dropped: red 255 gives
    // 76.5, so 76, and 10, 20, 30 gives 3 + 12 + 3 = 18.
    EXPECT_EQ(Hex(PixelAt(grey, 0, 0)), Hex(MakeColorRef(76, 76, 76)));
    EXPECT_EQ(Hex(PixelAt(grey, 1, 0)), Hex(kMagenta));
    EXPECT_EQ(Hex(PixelAt(grey, 2, 0)), Hex(MakeColorRef(18, 18, 18)));

    CEnBitmap disabled(wxBitmap(picture), kMagenta);
    ASSERT_TRUE(disabled.MakeDisabledLook(kMagenta));
    // The disabled look lies 60 above the plain grey in both probes: 76 becomes 136 here, and
    // black 0 becomes 60 below.
    EXPECT_EQ(Hex(PixelAt(disabled, 0, 0)), Hex(MakeColorRef(136, 136, 136)));
    EXPECT_EQ(Hex(PixelAt(disabled, 1, 0)), Hex(kMagenta));
    EXPECT_EQ(Hex(PixelAt(disabled, 3, 0)), Hex(MakeColorRef(60, 60, 60)));

    CEnBitmap lighter(wxBitmap(picture), kMagenta);
    ASSERT_TRUE(lighter.MakeLighter(kMagenta));
    // Two passes of 0.04: black 0 -> 10 -> 20; red keeps its hue and brightens.
    EXPECT_EQ(Hex(PixelAt(lighter, 3, 0)), Hex(MakeColorRef(20, 20, 20)));
    const COLORREF red = PixelAt(lighter, 0, 0);
    // One step of slack for rounding. Green and blue must stay equal to each other, or the hue
    // would have moved away from red.
    EXPECT_GE(ColorRefRed(red), 254u) << Hex(red);
    EXPECT_EQ(ColorRefGreen(red), ColorRefBlue(red)) << Hex(red);
    EXPECT_GT(ColorRefGreen(red), 0u) << Hex(red);
    EXPECT_EQ(Hex(PixelAt(lighter, 1, 0)), Hex(kMagenta));

    // Another background colour is greyed like any other.
    CEnBitmap other(wxBitmap(picture), kMagenta);
    // The colour given to MakeGray decides which pixels are left alone, not the one given to the
    // constructor. Magenta is now an ordinary colour: 0.3 * 255 + 0.1 * 255 = 102.
    ASSERT_TRUE(other.MakeGray(MakeColorRef(1, 2, 3)));
    EXPECT_EQ(Hex(PixelAt(other, 1, 0)), Hex(MakeColorRef(102, 102, 102)));
}

TEST(EnBitmap, KeepsTheMaskAndTheAlphaOfThePicture)
{
    wxImage masked = Row({MakeColorRef(255, 0, 0), kMagenta});
    masked.SetMaskColour(255, 0, 255);
    // Braces are needed here: with round brackets the line would declare a function that takes a
    // wxBitmap named masked.
    CEnBitmap withMask{wxBitmap(masked)};
    ASSERT_TRUE(withMask.MakeGray(kMagenta));
    const wxImage maskedOut = withMask.ConvertToImage();
    EXPECT_TRUE(maskedOut.HasMask());
    EXPECT_TRUE(maskedOut.IsTransparent(1, 0));
    EXPECT_FALSE(maskedOut.IsTransparent(0, 0));

    wxImage translucent = Row({MakeColorRef(255, 0, 0), MakeColorRef(0, 255, 0)});
    // The call without arguments gives the image its alpha channel, which must exist before single
    // pixels can be set.
    translucent.SetAlpha();
    translucent.SetAlpha(0, 0, 40);
    translucent.SetAlpha(1, 0, 255);
    CEnBitmap withAlpha{wxBitmap(translucent)};
    ASSERT_TRUE(withAlpha.MakeGray(kMagenta));
    const wxImage alphaOut = withAlpha.ConvertToImage();
    ASSERT_TRUE(alphaOut.HasAlpha());
    // A value between the extremes shows that the alpha is carried over exactly and not rounded to
    // clear or opaque. The colour is checked on the opaque pixel only: green 0.6 * 255 = 153.
    EXPECT_EQ(alphaOut.GetAlpha(0, 0), 40);
    EXPECT_EQ(alphaOut.GetAlpha(1, 0), 255);
    EXPECT_EQ(Hex(PixelAt(alphaOut, 1, 0)), Hex(MakeColorRef(153, 153, 153)));
}

namespace {

// A processing step that reports failure and leaves both images alone, used to break a chain after
// a step that worked.
class Failing : public C32BitImageProcessor {
public:
    bool ProcessPixels(const CPixelImage&, CPixelImage&) override { return false; }
};

}  // namespace

TEST(EnBitmap, WithoutAPictureOrWhenAStepFailsNothingChanges)
{
    // The capture has to be in place before the failing call, whose log line is checked below.
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    CEnBitmap empty;
    CImageGrayer grayer;
    EXPECT_FALSE(empty.ProcessImage({&grayer}));
    EXPECT_FALSE(empty.IsOk());
    // Searching backwards from position 0 can only match at the very start, so this is a "begins
    // with" test. The text stops before the line number, which may change with the source.
    EXPECT_EQ(log.Messages().rfind("|ERROR| Error in 'EnBitmap' file, fn 'CEnBitmap::ProcessImage', line '", 0), 0u)
        << log.Messages();

    const wxImage picture = Row({MakeColorRef(255, 0, 0), MakeColorRef(0, 0, 255)});
    CEnBitmap bitmap{wxBitmap(picture)};
    Failing failing;
    // The grey step succeeds before the second one fails, yet the pixel is still red afterwards.
    // The bitmap may therefore take over a result only when the whole chain has succeeded.
    EXPECT_FALSE(bitmap.ProcessImage({&grayer, &failing}));
    EXPECT_EQ(Hex(PixelAt(bitmap, 0, 0)), Hex(MakeColorRef(255, 0, 0)));
    // An empty chain counts as a success and leaves the picture as it is.
    EXPECT_TRUE(bitmap.ProcessImage({}));
    EXPECT_EQ(Hex(PixelAt(bitmap, 1, 0)), Hex(MakeColorRef(0, 0, 255)));
}

namespace {

// Three 16 x 16 pictures on magenta, each with a coloured 8 x 8 middle.
const COLORREF kToolColours[] = {MakeColorRef(200, 0, 0), MakeColorRef(0, 150, 0), MakeColorRef(0, 0, 200)};

wxImage ToolStrip()
{
    // In tool i the coloured square covers x from i * 16 + 4 to i * 16 + 11 and y from 4 to 11.
    // The tests rely on this: point 8, 8 of each tool is coloured and point 1, 1 is background.
    wxImage strip(48, 16);
    strip.SetRGB(wxRect(0, 0, 48, 16), 255, 0, 255);
    for (int i = 0; i < 3; ++i) {
        const COLORREF c = kToolColours[i];
        strip.SetRGB(wxRect(i * 16 + 4, 4, 8, 8), ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
    }
    return strip;
}

// Expected colours come from running a single pixel through CEnBitmap itself. The tool-bar test
// thus checks which look each state gets, while the numbers of the looks are checked in the
// EnBitmap tests.
COLORREF Lighter(COLORREF c)
{
    CEnBitmap b{wxBitmap(Row({c}))};
    b.MakeLighter(kMagenta);
    return PixelAt(b, 0, 0);
}

// As above for the disabled look. A mistake in MakeDisabledLook would change both sides of a
// comparison alike, so it shows only in the preset test.
COLORREF Disabled(COLORREF c)
{
    CEnBitmap b{wxBitmap(Row({c}))};
    b.MakeDisabledLook(kMagenta);
    return PixelAt(b, 0, 0);
}

}  // namespace

TEST(ToolBarImages, EachToolGetsItsLighterNormalGreyDisabledAndPlainHotPicture)
{
    // wxWidgets windows live on the heap: Destroy on the frame takes the panel and the bar with
    // it.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tool bar", wxPoint(60, 60), wxSize(300, 120));
    auto* panel = new wxPanel(frame);
    auto* bar = new wxAuiToolBar(panel, wxID_ANY, wxPoint(0, 0), wxSize(300, 40));
    const wxBitmap placeholder(16, 16);
    bar->AddTool(101, "one", placeholder);
    // The separator takes no picture from the strip. Were it counted, tool 102 would get the third
    // picture instead of the second and fail the loop below.
    bar->AddSeparator();
    bar->AddTool(102, "two", placeholder);
    bar->AddTool(103, "three", placeholder);
    bar->Realize();

    ASSERT_TRUE(LoadToolBarImageLists(bar, ToolStrip(), wxColour(255, 0, 255)));
    const int ids[] = {101, 102, 103};
    for (int i = 0; i < 3; ++i) {
        const wxAuiToolBarItem* tool = bar->FindTool(ids[i]);
        ASSERT_NE(tool, nullptr);
        // Asking for exactly 16 x 16 keeps the strip's own pixels, so the probe points of
        // ToolStrip hold without scaling.
        const wxBitmap normal = tool->GetBitmapBundle().GetBitmap(wxSize(16, 16));
        const wxBitmap disabled = tool->GetDisabledBitmapBundle().GetBitmap(wxSize(16, 16));
        const wxBitmap hot = tool->GetHoverBitmapBundle().GetBitmap(wxSize(16, 16));
        EXPECT_EQ(Hex(PixelAt(normal, 8, 8)), Hex(Lighter(kToolColours[i]))) << i;
        EXPECT_EQ(Hex(PixelAt(disabled, 8, 8)), Hex(Disabled(kToolColours[i]))) << i;
        EXPECT_EQ(Hex(PixelAt(hot, 8, 8)), Hex(kToolColours[i])) << i;
        // The magenta around the picture is masked in all three.
        for (const wxBitmap* b : {&normal, &disabled, &hot}) {
            const wxImage image = b->ConvertToImage();
            EXPECT_TRUE(image.IsTransparent(1, 1)) << i;
            EXPECT_FALSE(image.IsTransparent(8, 8)) << i;
        }
    }

    // On screen: the first tool shows its lighter picture, and its plain one while the pointer is on it.
    frame->Show();
    ASSERT_TRUE(UiTest::WaitFor([&] { return bar->IsShownOnScreen(); }));
    const wxRect toolRect = bar->GetToolRect(101);
    const wxPoint middle(toolRect.x + toolRect.width / 2, toolRect.y + toolRect.height / 2);
    // Painting follows some time after showing, so the colour is awaited and not read once.
    ASSERT_TRUE(UiTest::WaitFor([&] { return ScreenPixel(bar, middle) == Lighter(kToolColours[0]); }))
        << Hex(ScreenPixel(bar, middle));
    wxUIActionSimulator sim;
    ASSERT_TRUE(UiTest::MoveUntil(sim, bar->ClientToScreen(middle), [&] {
        return ScreenPixel(bar, middle) == kToolColours[0];
    })) << Hex(ScreenPixel(bar, middle));
    SaveEnlargedShot(bar, "toolbar_hot");
    // A point 30 pixels beyond the frame's corner takes the pointer off the tool and the whole
    // window, so the hot picture has to give way again.
    ASSERT_TRUE(UiTest::MoveUntil(sim, frame->GetScreenRect().GetBottomRight() + wxPoint(30, 30), [&] {
        return ScreenPixel(bar, middle) == Lighter(kToolColours[0]);
    })) << Hex(ScreenPixel(bar, middle));

    // A disabled tool shows its grey picture.
    bar->EnableTool(101, false);
    // The new state needs a repaint to become visible, and the wait below lasts until that paint
    // has reached the screen.
    bar->Refresh();
    ASSERT_TRUE(UiTest::WaitFor([&] { return ScreenPixel(bar, middle) == Disabled(kToolColours[0]); }))
        << Hex(ScreenPixel(bar, middle));
    SaveEnlargedShot(bar, "toolbar_disabled");
    frame->Destroy();
    // Deleting a top-level window is put off until pending events are done, so events are flushed
    // before the next test opens its own.
    UiTest::Flush();
}

TEST(ToolBarImages, LoadsFromTheProgramsPicturesAndRefusesWhatIsNotThere)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "tool bar");
    auto* bar = new wxAuiToolBar(frame, wxID_ANY);
    bar->AddTool(101, "one", wxBitmap(16, 16));
    bar->Realize();
    EXPECT_TRUE(LoadToolBarImageLists(bar, "images/alert_icons.png", wxColour(255, 0, 255)));
    // A successful load also gives the bar the program's own art provider.
    EXPECT_NE(dynamic_cast<CHotImageToolBarArt*>(bar->GetArtProvider()), nullptr);
    EXPECT_FALSE(LoadToolBarImageLists(bar, "images/no_such_strip.png", wxColour(255, 0, 255)));
    EXPECT_FALSE(LoadToolBarImageLists(bar, wxImage(8, 8), wxColour(255, 0, 255)));  // narrower than a tool
    frame->Destroy();
    UiTest::Flush();
}

namespace {

// The order must match the strip and the button's frame numbers, because ShownOnScreen returns an
// index into this array that the tests compare with kFrameNormal, kFramePressed and kFrameHovered.
// The three colours must also differ from each other.
const COLORREF kFrameColours[] = {MakeColorRef(220, 40, 40), MakeColorRef(40, 160, 40), MakeColorRef(40, 40, 220)};

// Three 20 x 14 frames, normal, pressed and hovered; the normal one has a light grey corner.
wxBitmap FrameStrip()
{
    wxImage strip(60, 14);
    for (int i = 0; i < 3; ++i) {
        const COLORREF c = kFrameColours[i];
        strip.SetRGB(wxRect(i * 20, 0, 20, 14), ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
    }
    // The grey corner covers 0 to 3 both ways, well clear of the probed middle at 10, 7, so it
    // does not disturb ShownOnScreen. Only the test of the mapped greys looks at it.
    strip.SetRGB(wxRect(0, 0, 4, 4), 192, 192, 192);
    return wxBitmap(strip);
}

class HoverButtonTest : public ::testing::Test {
protected:
    const wxPoint kMiddle {10, 7};  // the middle of the button, in its own coordinates
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "hover button", wxPoint(80, 80), wxSize(200, 120));
        auto* panel = new wxPanel(m_frame);
        // No size is given, because the button takes the size of one frame when the strip is
        // loaded.
        m_button = new CHoverButton(panel, 777, wxPoint(40, 30));
        ASSERT_TRUE(m_button->LoadFrames(FrameStrip()));
        // Command events travel up from the button to its parent, so the panel can count the
        // clicks; the id keeps out any other button's events.
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == 777)
                ++m_clicks;
        });
        m_frame->Show();
        ASSERT_TRUE(UiInput::WaitOnScreen(m_button));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        UiTest::Flush();
    }
    // The frame the screen shows, by the colour of its middle; -1 for none.
    int ShownOnScreen() const
    {
        const COLORREF c = ScreenPixel(m_button, kMiddle);
        for (int i = 0; i < 3; ++i)
            if (c == kFrameColours[i])
                return i;
        // Also the answer while the window is not yet painted or the screen copy failed, so
        // callers ask again inside a wait.
        return -1;
    }
    wxPoint Middle() const { return m_button->ClientToScreen(kMiddle); }
    // Outside the whole frame and not merely beside the button, so no window of the test is under
    // the pointer.
    wxPoint Away() const { return m_frame->GetScreenRect().GetBottomRight() + wxPoint(30, 30); }

    wxFrame* m_frame = nullptr;
    CHoverButton* m_button = nullptr;
    int m_clicks = 0;
    wxUIActionSimulator m_sim;
};

}  // namespace

TEST_F(HoverButtonTest, TakesOneFramesSizeAndMapsTheStandardGreys)
{
    EXPECT_EQ(m_button->GetFrameSize(), wxSize(20, 14));
    EXPECT_EQ(m_button->GetSize(), wxSize(20, 14));
    // Waiting for the normal frame first makes sure the button has been painted before its corner
    // is read once, without a wait.
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownOnScreen() == CHoverButton::kFrameNormal; }));
    EXPECT_EQ(Hex(ScreenPixel(m_button, wxPoint(1, 1))), Hex(NsDraw::SystemColorRef(wxSYS_COLOUR_BTNFACE)));

    // The program's own strip of three 32 x 32 pictures.
    EXPECT_TRUE(m_button->LoadFrames("images/alert_icons.png"));
    EXPECT_EQ(m_button->GetFrameSize(), wxSize(32, 32));
    // Point 31, 31 lies beyond the old 20 x 14 button, so a colour there that differs from the
    // bare panel shows that the button has grown and drawn the new strip.
    ASSERT_TRUE(UiTest::WaitFor([&] { return ScreenPixel(m_button, wxPoint(31, 31)) != ScreenPixel(m_frame, wxPoint(5, 5)); }));
    SaveEnlargedShot(m_frame, "hover_button_icons");
    // A strip that cannot be had leaves the frames as they were.
    EXPECT_FALSE(m_button->LoadFrames("images/no_such_strip.png"));
    EXPECT_FALSE(m_button->LoadFrames(wxBitmap()));
    // Three frames cannot fit into a width of 2: 2 / 3 gives frames 0 pixels wide.
    EXPECT_FALSE(m_button->LoadFrames(wxBitmap(2, 10)));
    EXPECT_EQ(m_button->GetFrameSize(), wxSize(32, 32));
}

TEST_F(HoverButtonTest, ShowsTheHoveredAndPressedFramesAndClicksOnARelease)
{
    // The pointer may still rest where an earlier test left it, perhaps right over the new button,
    // so it is moved off before the normal frame is expected.
    ASSERT_TRUE(UiTest::MoveTo(m_sim, Away()));
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownOnScreen() == CHoverButton::kFrameNormal; }));
    ASSERT_TRUE(UiTest::MoveUntil(m_sim, Middle(), [&] { return m_button->IsHovered(); }));
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownOnScreen() == CHoverButton::kFrameHovered; }));
    SaveEnlargedShot(m_frame, "hover_button_hovered");

    ASSERT_TRUE(UiInput::PressAt(m_button, kMiddle));
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownOnScreen() == CHoverButton::kFramePressed; }));
    // The press alone must not count: the click belongs to the release.
    EXPECT_EQ(m_clicks, 0);
    UiInput::ReleaseButton();
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_clicks == 1; }));
    // The pointer has not moved since the press, so the button goes back to its hovered frame and
    // not to the normal one.
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownOnScreen() == CHoverButton::kFrameHovered; }));

    ASSERT_TRUE(UiTest::MoveUntil(m_sim, Away(), [&] { return !m_button->IsHovered(); }));
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownOnScreen() == CHoverButton::kFrameNormal; }));
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(HoverButtonTest, AReleaseOffTheButtonIsNoClick)
{
    ASSERT_TRUE(UiTest::MoveUntil(m_sim, Middle(), [&] { return m_button->IsHovered(); }));
    ASSERT_TRUE(UiInput::PressAt(m_button, kMiddle));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_button->IsPressed(); }));
    // Moving off with the mouse button still down has to end the pressed state, so that the
    // release out there finds nothing to click.
    ASSERT_TRUE(UiTest::MoveUntil(m_sim, Away(), [&] { return !m_button->IsPressed(); }));
    UiInput::ReleaseButton();
    // The mouse capture must be given up even without a click, or later mouse input would keep
    // going to this button.
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_button->HasCapture(); }));
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownOnScreen() == CHoverButton::kFrameNormal; }));
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(HoverButtonTest, TheTooltipIsMadeOnFirstUseAndSwitchedOnAndOff)
{
    m_button->ActivateTip(true);  // no text given yet: nothing to show
    EXPECT_EQ(m_button->GetToolTip(), nullptr);
    m_button->SetTipText("Open the picture", true);
    ASSERT_NE(m_button->GetToolTip(), nullptr);
    EXPECT_EQ(m_button->GetToolTip()->GetTip(), "Open the picture");
    // Switching off removes the tip from the window but keeps its text, which is why switching on
    // again below needs no new text.
    m_button->ActivateTip(false);
    EXPECT_EQ(m_button->GetToolTip(), nullptr);
    EXPECT_FALSE(m_button->IsTipActive());
    m_button->ActivateTip(true);
    ASSERT_NE(m_button->GetToolTip(), nullptr);
    EXPECT_EQ(m_button->GetToolTip()->GetTip(), "Open the picture");
    // The new text is stored although the tip is off: the window shows none, but GetTipText
    // already returns it.
    m_button->SetTipText("Other", false);
    EXPECT_EQ(m_button->GetToolTip(), nullptr);
    EXPECT_EQ(m_button->GetTipText(), "Other");
}
