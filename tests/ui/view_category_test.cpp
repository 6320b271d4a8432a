// The ribbon's View category as a user meets it, with real clicks: the Status Bar check box follows the
// status bar and shows or hides it; Tile Vertically and Tile Horizontally show the summary windows at
// once, side by side or one above the other; Cascade brings them back into one tab group.
#include "tests/ui/summary_window_support.h"
#include "tests/ui/ui_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/statusbr.h>

#include "shell/ribbon_layout.h"

namespace {

using NsRibbon::Category;
using UiTest::SummaryWindowTest;
using UiTest::WaitFor;

class ViewCategory : public SummaryWindowTest {
protected:
    CRibbonLayout& Ribbon() { return *m_frame->GetRibbonLayout(); }
    bool ClickButton(int id) { return UiInput::ClickRibbonButton(Ribbon(), Category::View, id); }
    // The document windows' places on the screen, in tab order.
    std::vector<wxRect> WindowRects()
    {
        std::vector<wxRect> rects;
        for (size_t i = 0; i < Tabs()->GetPageCount(); ++i)
            rects.push_back(Tabs()->GetPage(i)->GetScreenRect());
        return rects;
    }
    bool AllShown()
    {
        for (size_t i = 0; i < Tabs()->GetPageCount(); ++i) {
            if (!Tabs()->GetPage(i)->IsShownOnScreen())
                return false;
        }
        return true;
    }
    // Whether the window shows its filled page on the screen now.
    static bool PageShown(CViewSummary* view) { return WaitShown(view); }
    wxAuiTabCtrl* Group(size_t page)
    {
        wxAuiTabCtrl* group = nullptr;
        int index = 0;
        Tabs()->FindTab(Tabs()->GetPage(page), &group, &index);
        return group;
    }
};

TEST_F(ViewCategory, TheStatusBarBoxFollowsTheBarAndShowsOrHidesIt)
{
    ASSERT_TRUE(UiInput::Activate(m_frame));
    Ribbon().SetActiveCategory(Category::View);
    auto* box = dynamic_cast<wxCheckBox*>(Ribbon().FindElementWindow(QCmd::ID_VIEW_STATUS_BAR));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(WaitFor([&] { return box->IsShownOnScreen(); }));
    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    // The bar shows at the start, and the box says so.
    ASSERT_TRUE(status->IsShown());
    EXPECT_TRUE(WaitFor([&] { return box->GetValue(); }));
    const int documentsBottom = Tabs()->GetScreenRect().GetBottom();

    // A click hides the bar; the documents take the room it leaves.
    EXPECT_TRUE(UiInput::ClickCentre(box));
    ASSERT_TRUE(WaitFor([&] { return !status->IsShown(); }));
    EXPECT_TRUE(WaitFor([&] { return !box->GetValue(); }));
    EXPECT_TRUE(WaitFor([&] { return Tabs()->GetScreenRect().GetBottom() > documentsBottom; }));
    UiInput::SaveScreenshot(m_frame, "status_bar_hidden");

    // Another shows it again.
    EXPECT_TRUE(UiInput::ClickCentre(box));
    ASSERT_TRUE(WaitFor([&] { return status->IsShown(); }));
    EXPECT_TRUE(WaitFor([&] { return box->GetValue(); }));
    EXPECT_TRUE(WaitFor([&] { return Tabs()->GetScreenRect().GetBottom() == documentsBottom; }));
    EXPECT_TRUE(status->IsShownOnScreen());
}

TEST_F(ViewCategory, TilingShowsTheSummaryWindowsAtOnceAndCascadeGathersThem)
{
    ASSERT_TRUE(UiInput::Activate(m_frame));
    CViewSummary* first = Open();
    CViewSummary* second = Open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(AllShown());  // two tabs of one group: one shows

    // Tile Vertically: side by side, left to right in their order, each half the area, both pages drawn.
    ASSERT_TRUE(ClickButton(QCmd::ID_WINDOW_TILE_VERT));
    ASSERT_TRUE(WaitFor([&] { return AllShown(); }));
    std::vector<wxRect> rects = WindowRects();
    EXPECT_LT(rects[0].GetRight(), rects[1].GetLeft());
    EXPECT_EQ(rects[0].GetTop(), rects[1].GetTop());
    EXPECT_NEAR(rects[0].GetWidth(), rects[1].GetWidth(), 12);
    EXPECT_GT(rects[0].GetWidth(), Tabs()->GetClientSize().x / 3);
    EXPECT_NE(Group(0), Group(1));
    EXPECT_TRUE(PageShown(first));
    EXPECT_TRUE(PageShown(second));
    // The active window is still the one that was.
    EXPECT_EQ(m_frame->GetActiveChild(), Tabs()->GetPage(1));
    UiInput::SaveScreenshot(m_frame, "tiled_vertically");

    // Tile Horizontally: one above the other.
    ASSERT_TRUE(ClickButton(QCmd::ID_WINDOW_TILE_HORZ));
    ASSERT_TRUE(WaitFor([&] {
        const std::vector<wxRect> now = WindowRects();
        return AllShown() && now[0].GetBottom() < now[1].GetTop();
    }));
    rects = WindowRects();
    EXPECT_EQ(rects[0].GetLeft(), rects[1].GetLeft());
    EXPECT_NEAR(rects[0].GetHeight(), rects[1].GetHeight(), 12);
    EXPECT_TRUE(PageShown(first));
    EXPECT_TRUE(PageShown(second));
    UiInput::SaveScreenshot(m_frame, "tiled_horizontally");

    // Cascade: back into one group, the active window in front.
    ASSERT_TRUE(ClickButton(QCmd::ID_WINDOW_CASCADE));
    ASSERT_TRUE(WaitFor([&] { return Group(0) == Group(1); }));
    EXPECT_EQ(Tabs()->GetPageCount(), 2u);
    EXPECT_EQ(m_frame->GetActiveChild(), Tabs()->GetPage(1));
    EXPECT_TRUE(WaitFor([&] { return !Tabs()->GetPage(0)->IsShownOnScreen(); }));
    EXPECT_TRUE(PageShown(second));

    // Three windows share the width evenly, in their order.
    CViewSummary* third = Open();
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(ClickButton(QCmd::ID_WINDOW_TILE_VERT));
    ASSERT_TRUE(WaitFor([&] { return AllShown(); }));
    rects = WindowRects();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_LT(rects[0].GetRight(), rects[1].GetLeft());
    EXPECT_LT(rects[1].GetRight(), rects[2].GetLeft());
    EXPECT_NEAR(rects[0].GetWidth(), rects[1].GetWidth(), 12);
    EXPECT_NEAR(rects[1].GetWidth(), rects[2].GetWidth(), 12);
    EXPECT_TRUE(PageShown(third));
    UiInput::SaveScreenshot(m_frame, "tiled_three");

    // Gathered from the right-hand window, the one group fills the document area again.
    EXPECT_TRUE(UiInput::ClickCentre(third->GetPage()->GetWebView()));
    ASSERT_TRUE(WaitFor([&] { return m_frame->GetActiveChild() == Tabs()->GetPage(2); }));
    ASSERT_TRUE(ClickButton(QCmd::ID_WINDOW_CASCADE));
    ASSERT_TRUE(WaitFor([&] { return Group(0) == Group(1) && Group(1) == Group(2); }));
    EXPECT_EQ(m_frame->GetActiveChild(), Tabs()->GetPage(2));
    EXPECT_TRUE(WaitFor([&] { return Tabs()->GetPage(2)->GetSize().x > Tabs()->GetClientSize().x - 12; }));
    EXPECT_TRUE(PageShown(third));
}

// With many windows the active window's tab stays in sight however the window became active: opened, chosen
// by Ctrl+Tab, gathered back after tiling.
TEST_F(ViewCategory, ManyWindowsKeepTheActiveTabInSight)
{
    ASSERT_TRUE(UiInput::Activate(m_frame));
    constexpr size_t kWindows = 11;
    const auto activeTabShown = [&] {
        wxWindow* active = m_frame->GetActiveChild();
        wxAuiTabCtrl* group = nullptr;
        int index = 0;
        if (active == nullptr || !Tabs()->FindTab(active, &group, &index))
            return false;
        wxClientDC dc(group);
        return group->IsTabVisible(index, group->GetTabOffset(), &dc, group);
    };
    for (size_t i = 0; i < kWindows; ++i) {
        ASSERT_NE(Open(), nullptr);
        EXPECT_TRUE(WaitFor(activeTabShown)) << "opened " << i;
    }
    UiInput::SaveScreenshot(m_frame, "many_windows_opened");
    // Ctrl+Tab through every window and round again to the first.
    for (size_t i = 0; i < kWindows + 1; ++i) {
        wxWindow* before = m_frame->GetActiveChild();
        ASSERT_TRUE(UiInput::PressKey(WXK_TAB, wxMOD_CONTROL)) << i;
        ASSERT_TRUE(WaitFor([&] { return m_frame->GetActiveChild() != before; })) << i;
        EXPECT_TRUE(WaitFor(activeTabShown)) << "Ctrl+Tab " << i;
    }
    // Tiled and gathered again: the active window's tab is in sight.
    ASSERT_TRUE(ClickButton(QCmd::ID_WINDOW_TILE_VERT));
    ASSERT_TRUE(WaitFor([&] { return Group(0) != Group(kWindows - 1); }));
    ASSERT_TRUE(ClickButton(QCmd::ID_WINDOW_CASCADE));
    ASSERT_TRUE(WaitFor([&] { return Group(0) == Group(kWindows - 1); }));
    EXPECT_TRUE(WaitFor(activeTabShown)) << "gathered";
}

// Eleven windows tiled either way: every window gets an even share of the document area, and the screen
// shows nothing of a page outside the windows (no paint of a page left where another window now lies).
TEST_F(ViewCategory, ManyTiledWindowsShareTheAreaEvenlyAndLeaveNothingBehind)
{
    ASSERT_TRUE(UiInput::Activate(m_frame));
    constexpr size_t kWindows = 11;
    CViewSummary* last = nullptr;
    for (size_t i = 0; i < kWindows; ++i) {
        last = Open();
        ASSERT_NE(last, nullptr);
    }
    const wxColour pageColour(wxString(NsSummaryLayout::SchemeOfLayout(last->GetCurrentLayout()).namedEntities));
    struct Case {
        int command;
        bool sideBySide;
        const char* screenshot;
    };
    for (const Case& c : {Case{QCmd::ID_WINDOW_TILE_HORZ, false, "tiled_eleven_horizontally"},
                          Case{QCmd::ID_WINDOW_TILE_VERT, true, "tiled_eleven_vertically"},
                          Case{QCmd::ID_WINDOW_TILE_HORZ, false, "tiled_eleven_horizontally_again"}}) {
        SCOPED_TRACE(c.screenshot);
        ASSERT_TRUE(ClickButton(c.command));
        const auto laidOut = [&] {
            const std::vector<wxRect> rects = WindowRects();
            if (!AllShown() || Group(0) == Group(kWindows - 1))
                return false;
            for (size_t i = 1; i < rects.size(); ++i) {
                if (c.sideBySide ? rects[i - 1].GetRight() >= rects[i].GetLeft()
                                 : rects[i - 1].GetBottom() >= rects[i].GetTop())
                    return false;
            }
            return true;
        };
        ASSERT_TRUE(WaitFor(laidOut));
        const std::vector<wxRect> rects = WindowRects();
        std::vector<int> shares;
        for (const wxRect& rect : rects)
            shares.push_back(c.sideBySide ? rect.GetWidth() : rect.GetHeight());
        const auto [smallest, largest] = std::minmax_element(shares.begin(), shares.end());
        EXPECT_GT(*smallest, 0);
        // The area left over by an even division goes to one window: less than a pixel per window.
        EXPECT_LE(*largest - *smallest, static_cast<int>(kWindows)) << *smallest << ".." << *largest;
        // The groups fill the area, one after another.
        const wxRect area = Tabs()->GetScreenRect();
        EXPECT_GT(c.sideBySide ? rects.back().GetRight() : rects.back().GetBottom(),
                  (c.sideBySide ? area.GetRight() : area.GetBottom()) - 12);

        // Outside the windows the document area shows no page's colours: no fragment of a page remains.
        const auto fragments = [&] {
            const wxImage shot = UiInput::PhotographScreen(area);
            int count = 0;
            for (int y = 0; y < shot.GetHeight(); ++y) {
                for (int x = 0; x < shot.GetWidth(); ++x) {
                    const wxPoint point = area.GetTopLeft() + wxPoint(x, y);
                    if (std::any_of(rects.begin(), rects.end(), [&](const wxRect& r) { return r.Contains(point); }))
                        continue;
                    if (shot.GetRed(x, y) == pageColour.Red() && shot.GetGreen(x, y) == pageColour.Green() &&
                        shot.GetBlue(x, y) == pageColour.Blue())
                        ++count;
                }
            }
            return count;
        };
        EXPECT_TRUE(WaitFor([&] { return fragments() == 0; })) << fragments();
        // Each window shows a page of its own: its area is not blank.
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(WaitFor([&] {
                const wxImage shot = UiInput::PhotographScreen(rects[i]);
                const unsigned char* data = shot.GetData();
                for (long k = 3; k < static_cast<long>(shot.GetWidth()) * shot.GetHeight() * 3; k += 3) {
                    if (data[k] != data[0] || data[k + 1] != data[1] || data[k + 2] != data[2])
                        return true;
                }
                return false;
            })) << "window " << i;
        }
        UiInput::SaveScreenshot(m_frame, c.screenshot);
    }
}

}  // namespace
