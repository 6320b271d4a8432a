// The progress dialog and its animated picture, for real under the virtual display.
#include "tests/ui/ui_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <functional>
#include <string>


#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include "panes/animated_picture.h"
#include "panes/logic/gif_reader.h"
#include "platform/wx/window_message.h"
#include "res/resources.h"
#include "shell/dlg_progress.h"

namespace {

// Runs the progress dialog and its picture control with real windows and a real animation thread,
// and judges them by the shown text, the canvas pixels and the number of live threads. Repaints,
// posted messages and desktop input arrive through the event loop, so the dialog tests wait for a
// condition before they check it. The picture tests share a fixture that loads the dialog's own
// animation as raw bytes. The thread count is not tied to one control, so each test has to end its
// animation before the next one counts.
bool SameImage(const wxImage& a, const wxImage& b)
{
    // The order matters: the sizes are compared first because std::equal reads width * height * 3
    // bytes, one each for red, green and blue, from both images. For 48 by 48 pixels that is 6912
    // bytes, too many for a smaller second image.
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize()
           && std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Counts the Esc presses a window has handled (its toolkit's "event-after", which follows every handler).
void CountEscape(GtkWidget*, GdkEvent* event, gpointer count)
{
    // A key stroke brings a press and a release; counting only the press makes one stroke count
    // once.
    if (event->type == GDK_KEY_PRESS && event->key.keyval == GDK_KEY_Escape)
        ++*static_cast<int*>(count);
}

TEST(ProgressDialog, AnimatesAndClosesCleanly)
{
    auto* dlg = new CProgressDlg(nullptr);
    ASSERT_TRUE(dlg->Create(nullptr));
    dlg->Show();
    CPictureEx* picture = dlg->GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetId(), CProgressDlg::IDC_PICTURE);
    EXPECT_EQ(dlg->GetText(), "Processing ...");
    EXPECT_TRUE(picture->IsAnimatedGIF());
    EXPECT_TRUE(picture->IsPlaying());
    EXPECT_EQ(CAnimationPlayer::GetLiveThreadCount(), 1);

    // The picture changes from frame to frame, and the thread asks the window to repaint each time.
    ASSERT_TRUE(UiTest::WaitFor([&] { return picture->GetRepaintRequests() >= 1; }));
    // A repaint request alone does not prove a new frame, so the pixels are compared with this
    // first picture.
    const wxImage first = picture->GetCanvasImage();
    ASSERT_TRUE(UiTest::WaitFor([&] { return !SameImage(first, picture->GetCanvasImage()); }));

    // Enter and Esc do not close it.
    for (int code : {WXK_ESCAPE, WXK_RETURN}) {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        dlg->GetEventHandler()->ProcessEvent(key);
        // Besides the raw key, the button command that such a key commonly turns into is sent:
        // cancel for Esc, OK for Enter.
        wxCommandEvent cancel(wxEVT_BUTTON, code == WXK_ESCAPE ? wxID_CANCEL : wxID_OK);
        dlg->GetEventHandler()->ProcessEvent(cancel);
        UiTest::Flush();
        EXPECT_TRUE(dlg->IsShown());
    }

    // The count is read before any flush, so Destroy itself has to stop the thread and not leave
    // that to the later deletion of the window.
    dlg->Destroy();
    EXPECT_EQ(CAnimationPlayer::GetLiveThreadCount(), 0) << "the animation ends before the window goes";
    UiTest::Flush();
}

TEST(ProgressDialog, ItsCancelButtonEscAndTheDesktopsCloseAskTheRequestToStopOnce)
{
    struct Way {
        const char* name;
        std::function<void(CProgressDlg*)> act;
    };
    const Way ways[] = {
        {"the Cancel button clicked", [](CProgressDlg* dlg) { UiInput::ClickCentre(dlg->FindWindow(wxID_CANCEL)); }},
        {"Esc pressed",
         [](CProgressDlg* dlg) {
             // A failed ASSERT leaves only this lambda; the test body goes on and then fails at
             // its wait for the request.
             ASSERT_TRUE(UiInput::Activate(dlg));
             ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
         }},
        {"the window manager's close", [](CProgressDlg* dlg) { UiInput::RequestClose(dlg); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto* dlg = new CProgressDlg(nullptr);
        ASSERT_TRUE(dlg->Create(nullptr));
        int asked = 0;
        // Counts the calls instead of setting a flag, so that a second request to stop would show.
        dlg->SetCancelHandler([&] { ++asked; });
        dlg->Show();
        ASSERT_TRUE(UiTest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
        if (&way == &ways[0])
            UiInput::SaveScreenshot(dlg, "progress_dialog");
        way.act(dlg);
        EXPECT_TRUE(UiTest::WaitFor([&] { return asked == 1; }));
        EXPECT_TRUE(dlg->IsCancelled());
        // The dialog stays until its request has ended; asking again changes nothing. What the dialog made of
        // the desktop's close and of Esc is known once it has handled each: the close reaches the test's
        // handler first (bound last) and the dialog's own after it; the window tells when it is done with a
        // key, whoever took it.
        EXPECT_TRUE(dlg->IsShown());
        EXPECT_FALSE(dlg->FindWindow(wxID_CANCEL)->IsEnabled());
        int closes = 0;
        dlg->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
            ++closes;
            // Without Skip the event would end in this handler and the dialog's own close handling
            // would not be tested.
            event.Skip();
        });
        int escapes = 0;
        g_signal_connect(dlg->GetHandle(), "event-after", G_CALLBACK(CountEscape), &escapes);
        UiInput::RequestClose(dlg);
        ASSERT_TRUE(UiTest::WaitFor([&] { return closes == 1; })) << "the desktop's close reached the dialog";
        EXPECT_TRUE(UiInput::PressKey(WXK_ESCAPE));
        ASSERT_TRUE(UiTest::WaitFor([&] { return escapes == 1; })) << "the dialog handled Esc";
        // The signal holds the address of a local variable, so it is disconnected before that goes
        // out of scope. Function and data must both match those given when connecting.
        g_signal_handlers_disconnect_by_func(dlg->GetHandle(), reinterpret_cast<gpointer>(CountEscape), &escapes);
        // The next checks are about something that must not happen, so the queue has to run dry
        // first; otherwise a late second request would go unnoticed.
        ASSERT_TRUE(UiTest::Settle()) << "what the close and Esc left queued ran";
        EXPECT_EQ(1, asked);
        EXPECT_TRUE(dlg->IsShown());
        dlg->Destroy();
        UiTest::Flush();
    }
}

TEST(ProgressDialog, BusyNoticeShowsItsTextsInTurn)
{
    ProgramTimings timings;
    // The step between the texts is set to 150 ms for this test; the scoped object must live until
    // the last text has been seen.
    timings.progressNoticeMs = 150;
    UiTest::ScopedTimings quickNotice(timings);
    auto* dlg = new CProgressDlg(nullptr);
    ASSERT_TRUE(dlg->Create(nullptr));
    dlg->Show();
    NsMessage::PostMessage(dlg, QMsg::WM_PROGRESSBUSY);
    EXPECT_TRUE(UiTest::WaitFor([&] { return dlg->GetText() == "Zaderudiri is busy"; }));
    EXPECT_TRUE(UiTest::WaitFor([&] { return dlg->GetText() == "Please try again later"; }));
    // The notice ends on a text with three leading blanks, which differs from the "Processing ..."
    // the dialog starts with, so the comparison must match it exactly.
    EXPECT_TRUE(UiTest::WaitFor([&] { return dlg->GetText() == "   Processing..."; }));
    dlg->Destroy();
    UiTest::Flush();
}

TEST(ProgressDialog, CloseEndsItWithCancel)
{
    auto* dlg = new CProgressDlg(nullptr);
    ASSERT_TRUE(dlg->Create(nullptr));
    dlg->Show();
    // No cancel handler is set here, and Close hides the dialog at once with the cancel code. In
    // the test above, where a handler is set, a close request leaves the dialog on the screen.
    dlg->Close();
    EXPECT_FALSE(dlg->IsShown());
    EXPECT_EQ(dlg->GetReturnCode(), wxID_CANCEL);
    dlg->Destroy();
    UiTest::Flush();
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "picture");
        picture = new CPictureEx(frame, 1107);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with an
        // empty gif.
        ASSERT_TRUE(QuilletRes::Find(CProgressDlg::kAnimationResource, gif));
    }
    void TearDown() override
    {
        // The frame is the picture's parent and takes it along, so the picture is not deleted
        // separately.
        frame->Destroy();
        UiTest::Flush();
    }
    wxFrame* frame = nullptr;
    CPictureEx* picture = nullptr;
    std::string gif;
};

TEST_F(PictureTest, AnimatedGifDecodesEveryFrame)
{
    ASSERT_TRUE(picture->Load(gif.data(), gif.size()));
    EXPECT_TRUE(picture->IsGIF());
    EXPECT_TRUE(picture->IsAnimatedGIF());
    EXPECT_EQ(picture->GetFrameCount(), 8u);
    EXPECT_EQ(picture->GetPictureSize(), wxSize(48, 48));
    EXPECT_EQ(picture->GetSize(), wxSize(48, 48)) << "the control takes the picture's size";
    EXPECT_FALSE(picture->IsPlaying());
    // For an animation Draw returns false and yet starts the playing, so false does not mean
    // failure here; IsPlaying tells the two apart.
    EXPECT_FALSE(picture->Draw()) << "an animation is not a still picture";
    EXPECT_TRUE(picture->IsPlaying());
    EXPECT_FALSE(picture->Draw());
    EXPECT_EQ(CAnimationPlayer::GetLiveThreadCount(), 1) << "a second start while playing does nothing";
    // The thread has ended by the time Stop returns: the count is already 0 with no waiting.
    picture->Stop();
    EXPECT_FALSE(picture->IsPlaying());
    EXPECT_EQ(CAnimationPlayer::GetLiveThreadCount(), 0);
    picture->UnLoad();
    EXPECT_FALSE(picture->IsGIF());
    EXPECT_EQ(picture->GetBkColor(), wxColour(255, 255, 255));
}

TEST_F(PictureTest, OneFrameGifIsAStillPictureWithoutThread)
{
    // Each split frame is a complete GIF of its own, so the first one serves as a GIF with a
    // single frame.
    const auto frames = NsGif::SplitFrames(reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size());
    ASSERT_FALSE(frames.empty());
    ASSERT_TRUE(picture->Load(frames[0].gif.data(), frames[0].gif.size()));
    EXPECT_TRUE(picture->IsGIF());
    EXPECT_FALSE(picture->IsAnimatedGIF());
    // A still GIF reports 0 frames, not 1: the count covers only the frames of an animation.
    EXPECT_EQ(picture->GetFrameCount(), 0u);
    EXPECT_TRUE(picture->Draw());
    EXPECT_FALSE(picture->IsPlaying());
    EXPECT_EQ(CAnimationPlayer::GetLiveThreadCount(), 0);
}

TEST_F(PictureTest, PngIsAStillPictureAndBrokenDataFails)
{
    std::string png;
    ASSERT_TRUE(QuilletRes::Find("images/alert_icons.png", png));
    ASSERT_TRUE(picture->Load(png.data(), png.size()));
    EXPECT_FALSE(picture->IsGIF());
    EXPECT_EQ(picture->GetPictureSize(), wxSize(96, 32));
    EXPECT_TRUE(picture->Draw());
    EXPECT_EQ(picture->GetCanvasImage().GetRed(40, 0), 255) << "the still picture is in the canvas";

    // Forty bytes keep the GIF signature and screen size but cut off the rest, so a check of the
    // signature alone would let this through.
    const std::string cut = gif.substr(0, 40);
    EXPECT_FALSE(picture->Load(cut.data(), cut.size()));
    EXPECT_FALSE(picture->IsGIF());
    const std::string noise(100, 'x');
    EXPECT_FALSE(picture->Load(noise.data(), noise.size()));
    EXPECT_FALSE(picture->Load("images/no-such.gif", "GIF"));
    // The PNG loaded above could be drawn, so the failed loads since then have dropped it: a
    // failed Load leaves the control empty and does not keep the earlier picture.
    EXPECT_FALSE(picture->Draw()) << "nothing loaded, nothing drawn";
}

TEST_F(PictureTest, LoadsFromAFile)
{
    const wxString path = wxFileName::CreateTempFileName("quillet-gif");
    {
        // The inner block closes the file, so all its bytes are written out before Load opens it.
        wxFFile out(path, "wb");
        ASSERT_TRUE(out.IsOpened());
        ASSERT_EQ(out.Write(gif.data(), gif.size()), gif.size());
    }
    EXPECT_TRUE(picture->Load(path));
    EXPECT_TRUE(picture->IsAnimatedGIF());
    wxRemoveFile(path);
    // The animation from the first load is dropped as well, which the next check shows.
    EXPECT_FALSE(picture->Load(path)) << "a missing file";
    EXPECT_FALSE(picture->IsGIF());
    EXPECT_FALSE(picture->Load(wxString())) << "no path";
}

TEST_F(PictureTest, BackgroundColourOnlyAfterALoad)
{
    // With no picture loaded the colour is ignored and stays white; the same call after Load takes
    // effect.
    picture->SetBkColor(*wxRED);
    EXPECT_EQ(picture->GetBkColor(), wxColour(255, 255, 255));
    ASSERT_TRUE(picture->Load(gif.data(), gif.size()));
    picture->SetBkColor(*wxRED);
    EXPECT_EQ(picture->GetBkColor(), *wxRED);
    EXPECT_EQ(picture->GetCanvasImage().GetRed(0, 0), 255);
}

}  // namespace
