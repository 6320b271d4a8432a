/*
 * Checks that a plain wxFrame gets onto the screen and can be destroyed again afterwards.
 */
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

TEST(UiSmoke, FrameShowsAndCloses)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Quillet test");
    frame->Show();
    EXPECT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen(); }));
    frame->Destroy();
    UiTest::Flush();
}
