/*
 * Checks how CMouseMgr tracks the mouse entering and leaving a window, by its return values, its
 * hover state and the repaints it asks for. The fixture shows a real frame with two child windows
 * that count their Refresh calls, one serving as the manager's owner and the other as a foreign
 * window. Each test makes its own manager, feeds it moves and outs by hand with no real pointer,
 * then compares the counters.
 */
#include "platform/wx/mouse_mgr.h"

#include "tests/foundation/captured_log.h"
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/frame.h>
#include <wx/window.h>

namespace {

// A window that counts the repaints asked of it.
class CountingWindow : public wxWindow {
public:
    explicit CountingWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY) {}

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        // The conditional picks one of the two counters itself, so the increment lands in the
        // field: Refresh() adds to m_erasing, Refresh(false) to m_plain.
        ++(eraseBackground ? m_erasing : m_plain);
        wxWindow::Refresh(eraseBackground, rect);
    }

    int m_plain = 0;
    int m_erasing = 0;
};

class MouseMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "mouse");
        m_owner = new CountingWindow(m_frame);
        m_other = new CountingWindow(m_frame);
        m_frame->Show();
        // A fatal failure here skips the test's body, but TearDown still runs and destroys the
        // frame.
        ASSERT_TRUE(UiTest::WaitFor([this] { return m_frame->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        // The frame owns both child windows and deletes them with itself, so neither is deleted
        // here.
        m_frame->Destroy();
        UiTest::Flush();
    }

    wxFrame* m_frame = nullptr;
    CountingWindow* m_owner = nullptr;
    CountingWindow* m_other = nullptr;
};

}  // namespace

TEST_F(MouseMgrTest, EnteringOnceReportsOnceAndLeavingOnlyFromTheTrackedWindow)
{
    CMouseMgr mgr;
    EXPECT_FALSE(mgr.IsHover());
    mgr.Init(m_owner, CMouseMgr::kRepaintOnHover);

    EXPECT_TRUE(mgr.OnMouseMove(m_owner));
    EXPECT_TRUE(mgr.IsHover());
    EXPECT_FALSE(mgr.OnMouseMove(m_owner));
    EXPECT_FALSE(mgr.OnMouseOut(m_other));
    EXPECT_TRUE(mgr.IsHover());
    // Two moves over the owner and a refused out have cost one repaint, the one for entering.
    EXPECT_EQ(m_owner->m_plain, 1);

    EXPECT_TRUE(mgr.OnMouseOut(m_owner));
    EXPECT_FALSE(mgr.IsHover());
    EXPECT_EQ(m_owner->m_plain, 2);
    EXPECT_FALSE(mgr.OnMouseOut(m_owner));  // already out: no change
    EXPECT_EQ(m_owner->m_plain, 2);
    EXPECT_EQ(m_owner->m_erasing, 0);
}

TEST_F(MouseMgrTest, ANullWindowMeansTheOwner)
{
    CMouseMgr mgr;
    mgr.Init(m_owner, 0);
    EXPECT_TRUE(mgr.OnMouseMove());
    EXPECT_FALSE(mgr.OnMouseOut(m_other));
    EXPECT_TRUE(mgr.OnMouseOut(m_owner));
    EXPECT_TRUE(mgr.OnMouseMove(m_owner));
    EXPECT_TRUE(mgr.OnMouseOut());
    // Without options nothing is repainted.
    EXPECT_EQ(m_owner->m_plain + m_owner->m_erasing, 0);
}

TEST_F(MouseMgrTest, MovingToAnotherWindowTracksThatOne)
{
    CMouseMgr mgr;
    mgr.Init(m_owner, CMouseMgr::kRepaintOnHover | CMouseMgr::kRedrawFrameOnHover);
    EXPECT_TRUE(mgr.OnMouseMove(m_owner));
    // False because the hover state stays on, yet the tracked window changes: the owner's out is
    // then refused and the other window's accepted.
    EXPECT_FALSE(mgr.OnMouseMove(m_other));
    EXPECT_FALSE(mgr.OnMouseOut(m_owner));
    EXPECT_TRUE(mgr.IsHover());
    EXPECT_TRUE(mgr.OnMouseOut(m_other));
    // Both options repaint the owner, never the window the mouse was over.
    EXPECT_EQ(m_owner->m_plain, 2);
    // Entering and leaving each give one plain and one erasing repaint, hence 2 and 2.
    EXPECT_EQ(m_owner->m_erasing, 2);
    EXPECT_EQ(m_other->m_plain + m_other->m_erasing, 0);
}

TEST_F(MouseMgrTest, WithoutAnOwnerTheCheckFailsAndNoWindowIsTouched)
{
    TestFiles::CapturedLog log;
    ASSERT_TRUE(log.Opened());
    CMouseMgr mgr;
    EXPECT_FALSE(mgr.OnMouseMove(m_other));
    EXPECT_FALSE(mgr.IsHover());
    EXPECT_FALSE(mgr.OnMouseOut(m_other));
    mgr.Init(nullptr, CMouseMgr::kRepaintOnHover);
    EXPECT_FALSE(mgr.OnMouseMove());
    EXPECT_EQ(m_other->m_plain + m_other->m_erasing, 0);
    const std::string messages = log.Messages();
    const std::string move = "|ERROR| Error in 'mouse_mgr.cpp' file, fn 'CMouseMgr::OnMouseMove', line '";
    const std::string out = "|ERROR| Error in 'mouse_mgr.cpp' file, fn 'CMouseMgr::OnMouseOut', line '";
    // rfind from position 0 matches only at the very start, so the failed move must be the first
    // message.
    EXPECT_EQ(messages.rfind(move, 0), 0u) << messages;
    EXPECT_NE(messages.find(out), std::string::npos) << messages;
    // One line for each failing call: the move, the out, and the move after Init with null.
    // IsHover adds none.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 3);
}
