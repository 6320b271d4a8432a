// The main frame brought forward (a second start, a drop) while it is not the active window asks for the
// user's attention, and what that request started ends with the frame: a frame ended at once leaves nothing
// of it running in the main loop.
#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include <wx/weakref.h>

#include "shell/app_instance.h"
#include "tests/ui/recording_frame.h"

namespace {

using UiTest::RecordingFrame;

class MainFrameAttention : public UiTest::FrameFilesFixture {
protected:
    void TearDown() override { CloseFrameAndFiles(nullptr); }

    // The main frame as the program builds it, on the screen and taking requests, but not the active window.
    RecordingFrame* OpenInactive()
    {
        auto* frame = new RecordingFrame(&m_config, &m_profile, m_dir + "/quillet_history.bin");
        if (!frame->CreateFrame()) {
            frame->Destroy();
            return nullptr;
        }
        frame->Show();
        frame->GetController().GetRoads().SetInputReady();
        if (!UiInput::WaitOnScreen(frame) || frame->IsActive()) {
            ADD_FAILURE() << "the frame did not come up inactive";
            End(frame);
            return nullptr;
        }
        return frame;
    }
    // A second start that brings nothing: it only brings the window forward.
    static void SecondStart() { RelayCopyData({}); }
    static bool AsksForAttention(wxTopLevelWindow* frame)
    {
        return gtk_window_get_urgency_hint(GTK_WINDOW(frame->GetHandle())) != FALSE;
    }
    // Counts the times the window's hint is set, however soon it is taken away again.
    struct HintCount {
        explicit HintCount(wxTopLevelWindow* frame) : widget(frame->GetHandle())
        {
            signal = g_signal_connect(widget, "notify::urgency-hint", G_CALLBACK(&HintCount::OnNotify), this);
        }
        ~HintCount() { g_signal_handler_disconnect(widget, signal); }
        static void OnNotify(GtkWidget* widget, GParamSpec*, HintCount* self)
        {
            if (gtk_window_get_urgency_hint(GTK_WINDOW(widget)))
                ++self->set;
        }
        GtkWidget* widget;
        gulong signal = 0;
        int set = 0;
    };
    // Ends the frame as the program does and waits until it is gone.
    static bool End(wxWindow* frame)
    {
        wxWeakRef<wxWindow> going(frame);
        frame->Destroy();
        return UiTest::WaitFor([&] { return !going; });
    }
    // Whether a source of the main loop (a timeout, an idle call) still holds the address as its data.
    static bool LoopHolds(const void* address)
    {
        return g_main_context_find_source_by_user_data(g_main_context_default(), const_cast<void*>(address)) != nullptr;
    }
};

TEST_F(MainFrameAttention, AFrameEndedRightAfterComingForwardLeavesNothingRunningOnIt)
{
    UiInput::KeyboardHeldElsewhere elsewhere;
    ASSERT_TRUE(elsewhere.Held());
    std::vector<int> leftRunning;
    for (int round = 0; round < 12; ++round) {
        RecordingFrame* frame = OpenInactive();
        ASSERT_NE(frame, nullptr) << "round " << round;
        {
            HintCount hints(frame);
            SecondStart();
            ASSERT_TRUE(UiTest::WaitFor([&] { return hints.set == 1; })) << "round " << round;
        }
        const void* address = frame;
        ASSERT_TRUE(End(frame)) << "round " << round;
        if (LoopHolds(address))
            leftRunning.push_back(round);
    }
    EXPECT_TRUE(leftRunning.empty()) << leftRunning.size()
                                     << " ended frames left a timer of theirs in the main loop, first in round "
                                     << leftRunning.front();
}

TEST_F(MainFrameAttention, TheRequestEndsWhenItsTimePassesOrTheFrameBecomesActive)
{
    ProgramTimings timings = GetProgramTimings();
    timings.attentionMs = 100;
    auto wait = std::make_unique<UiTest::ScopedTimings>(timings);
    auto elsewhere = std::make_unique<UiInput::KeyboardHeldElsewhere>();
    ASSERT_TRUE(elsewhere->Held());
    RecordingFrame* frame = OpenInactive();
    ASSERT_NE(frame, nullptr);
    {
        HintCount hints(frame);
        SecondStart();
        ASSERT_TRUE(UiTest::WaitFor([&] { return hints.set == 1; }));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !AsksForAttention(frame); })) << "the time passed";
    }

    timings.attentionMs = 600000;  // far longer than the rest of the test
    wait.reset();
    wait = std::make_unique<UiTest::ScopedTimings>(timings);
    SecondStart();
    ASSERT_TRUE(UiTest::WaitFor([&] { return AsksForAttention(frame); }));
    elsewhere.reset();
    ASSERT_TRUE(UiInput::Activate(frame));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !AsksForAttention(frame); })) << "the frame became active";
    ASSERT_TRUE(End(frame));
}

}  // namespace
