// The page's own context menu from a real right click (its items, its commands and its ids given back), the
// lifetime of its handler from page to page, and the text size of real pages stepped by a real Ctrl+wheel.
#include "tests/ui/page_harness.h"
#include "tests/ui/ui_input.h"

#include <string>
#include <vector>


#include "res/command_ids.h"
#include "platform/wx/command_menu.h"
#include "views/override_menu.h"
#include "views/page_zoom.h"

namespace {

using UiTest::PageHarness;
using UiTest::WaitFor;

// One item of a shown menu: its text (blank for a separator), its command and how deep it sits.
struct SeenItem {
    std::string text;
    int command;
    int depth;
    bool operator==(const SeenItem& other) const
    {
        return text == other.text && command == other.command && depth == other.depth;
    }
};

void Describe(const CCommandMenu& menu, int depth, std::vector<SeenItem>& out)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            out.push_back({"", -1, depth});
            continue;
        }
        out.push_back({item->GetItemLabelText().ToStdString(), menu.GetCommandId(item->GetId()), depth});
        if (auto* sub = dynamic_cast<CCommandMenu*>(item->GetSubMenu()))
            Describe(*sub, depth + 1, out);
    }
}

// The summary page's menu as the user sees it.
const std::vector<SeenItem> kSummaryMenu = {
    {"Cut", QCmd::ID_EDIT_CUT, 0},
    {"Copy", QCmd::ID_EDIT_COPY, 0},
    {"Paste", QCmd::ID_EDIT_PASTE, 0},
    {"Select All", QCmd::ID_SUMMARY_SELECT_ALL, 0},
    {"", -1, 0},
    {"Find...", QCmd::ID_EDIT_FIND, 0},
    {"", -1, 0},
    {"Summary", -1, 0},
    {"Save to History", QCmd::ID_SAVE_TO_HISTORY, 1},
    {"", -1, 1},
    {"Export to...", QCmd::ID_FILE_EXPORT, 1},
    {"Print...", QCmd::ID_FILE_PRINT, 1},
    {"Send by e-mail...", QCmd::ID_FILE_SEND_MAIL, 1},
    {"Server Address", QCmd::ID_SERVER_ADDRESS_CONTEXT, 1},
};

class PageContextMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.page);
        ASSERT_TRUE(harness.Load());
        harness.layout.SetSummaryText(L"The plan holds. The budget grows.");
        harness.page->SetEventSink([this](const PageEvent& event) {
            harness.events.push_back(event);
            if (event.kind == PageEvent::ContextMenu)
                shown += override.ShowContextMenu(event.point) ? 1 : 0;
        });
        harness.frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
        ASSERT_TRUE(UiInput::Activate(harness.frame));
    }

    // Right-clicks into the summary; once the menu is up, notes its items, photographs it when a name is
    // given, and types the keys.
    void RightClickAndType(const std::vector<int>& keys, const char* screenshot = nullptr)
    {
        bool opened = false;
        auto onOpen = [&, keys, screenshot](wxMenuEvent& event) {
            if (opened || event.GetMenu() == nullptr || event.GetMenu()->GetParent() != nullptr)
                return;
            opened = true;
            if (auto* menu = dynamic_cast<CCommandMenu*>(event.GetMenu()))
                Describe(*menu, 0, seen);
            idsWhileOpen = CCommandMenu::GetIdsInUse();
            harness.frame->CallAfter([keys, screenshot, point = clickPoint, menu = event.GetMenu()] {
                // The keys go to the menu once it is on the screen and holds the keyboard.
                if (!UiInput::WaitForMenuOnScreen(menu))
                    return;
                if (screenshot != nullptr)
                    UiInput::SaveScreenRect(wxRect(point - wxPoint(40, 40), wxSize(360, 360)), screenshot);
                for (int key : keys)
                    EXPECT_TRUE(UiInput::PressKey(key));
            });
        };
        harness.frame->Bind(wxEVT_MENU_OPEN, onOpen);
        clickPoint = harness.ScreenPoint(CHTMLLayout::SummaryId, 30, 8);
        EXPECT_TRUE(UiInput::ClickOnScreen(clickPoint, wxMOUSE_BTN_RIGHT));
        WaitFor([&] { return opened && shown > 0; }, std::chrono::seconds(10));
        harness.frame->Unbind(wxEVT_MENU_OPEN, onOpen);
    }

    PageHarness harness;
    COverrideMenu override;
    int shown = 0;
    wxPoint clickPoint;
    std::vector<SeenItem> seen;
    std::size_t idsWhileOpen = 0;
    std::vector<int> commands;
};

TEST_F(PageContextMenu, ARightClickShowsTheProgramsMenuAndGivesItsIdsBackWhenItCloses)
{
    override.Attach(harness.page, harness.frame, NsContextMenu::kSummaryMenu);
    const std::size_t idsBefore = CCommandMenu::GetIdsInUse();
    RightClickAndType({WXK_ESCAPE}, "page_context_menu");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(seen, kSummaryMenu);
    EXPECT_EQ(idsWhileOpen, idsBefore + 11);  // ten commands and the item that holds the sub-menu
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(CCommandMenu::GetIdsInUse(), idsBefore);

    // Chosen with the keys, the second item reaches the owner as its command.
    RightClickAndType({WXK_DOWN, WXK_DOWN, WXK_RETURN});
    ASSERT_TRUE(WaitFor([&] { return !commands.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(commands, std::vector<int>{QCmd::ID_EDIT_COPY});
    EXPECT_EQ(CCommandMenu::GetIdsInUse(), idsBefore);
}

TEST_F(PageContextMenu, APageWithoutAnOwnedMenuShowsNothing)
{
    // A history page: no owner and no menu. The right click reaches the program and nothing opens.
    override.Attach(harness.page, nullptr, NsContextMenu::kNoMenu);
    const std::size_t before = harness.Count(PageEvent::ContextMenu);
    const wxPoint point = harness.ScreenPoint(CHTMLLayout::SummaryId, 30, 8);
    ASSERT_TRUE(UiInput::ClickOnScreen(point, wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(WaitFor([&] { return harness.Count(PageEvent::ContextMenu) > before; }));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(commands.empty());
    // An owner with a menu id the program has no menu for shows nothing either.
    override.Install(true, harness.frame, 999);
    EXPECT_FALSE(override.ShowContextMenu(point));
}

TEST(PageContextMenuHandler, EachPageGetsANewHandlerAfterTheOldOneIsReleased)
{
    PageHarness harness;
    ASSERT_TRUE(harness.Load());
    const int before = CDocHostUI::GetLiveCount();
    {
        COverrideMenu override;
        for (int load = 0; load < 3; ++load) {
            ASSERT_TRUE(harness.Load());
            override.Attach(harness.page, harness.frame, NsContextMenu::kSummaryMenu);
            EXPECT_EQ(CDocHostUI::GetLiveCount(), before + 1) << load;
        }
        override.Detach();
        EXPECT_FALSE(override.IsInstalled());
        EXPECT_EQ(CDocHostUI::GetLiveCount(), before);
        override.Detach();  // twice releases once
        EXPECT_EQ(CDocHostUI::GetLiveCount(), before);
        // A page without its web view takes no handler.
        override.Attach(nullptr, harness.frame, NsContextMenu::kSummaryMenu);
        EXPECT_FALSE(override.IsInstalled());
        override.Attach(harness.page, harness.frame, NsContextMenu::kSummaryMenu);
    }
    EXPECT_EQ(CDocHostUI::GetLiveCount(), before);  // the override's end releases its handler
}

// The box of the summary's text as the page lays it out.
int SummaryHeight(PageHarness& harness)
{
    CHTMLLayout::cHtmlElement summary = harness.layout.GetDocument().GetElementById(CHTMLLayout::SummaryId);
    JsonValue box;
    harness.page->Call("rect", {JsonValue(summary.GetObject().handle)}, box);
    return NsPageValue::IntOf(NsPageValue::Member(box, "height"));
}

TEST(PageZoom, ARealCtrlWheelStepsTheTextSizeAndTheLevelCarriesToAnotherPage)
{
    PageHarness left(wxSize(600, 500), wxPoint(20, 20));
    PageHarness right(wxSize(600, 500), wxPoint(640, 20));
    ASSERT_TRUE(left.Load());
    ASSERT_TRUE(right.Load());
    CAlgZoom zoom;
    for (PageHarness* harness : {&left, &right}) {
        harness->layout.SetSummaryText(L"The plan holds.\nThe budget grows.\nThe year ends.");
        harness->page->SetEventSink([harness, &zoom](const PageEvent& event) {
            harness->events.push_back(event);
            CPageZoom page(harness->page);
            if (event.kind == PageEvent::Wheel)
                zoom.OnWheel(event.number, page);
        });
    }
    CPageZoom leftPage(left.page);
    CPageZoom rightPage(right.page);
    zoom.ApplyZoom(leftPage);
    ASSERT_TRUE(zoom.IsInitialised());
    EXPECT_EQ(zoom.GetCurrent(), 2);  // the page's own size
    const int ownHeight = SummaryHeight(left);

    // Without Ctrl the wheel only scrolls: the page reports the turn with Ctrl that follows it, and that one
    // alone.
    ASSERT_TRUE(UiInput::Activate(left.frame));
    ASSERT_TRUE(UiInput::WheelAt(left.page->GetWebView(), left.ScreenPoint(CHTMLLayout::SummaryId, 30, 8), -1, false));

    // Rolled towards the user with Ctrl: one step up, and the text grows.
    ASSERT_TRUE(UiInput::WheelAt(left.page->GetWebView(), left.ScreenPoint(CHTMLLayout::SummaryId, 30, 8), -1, true));
    ASSERT_TRUE(WaitFor([&] { return left.Count(PageEvent::Wheel) > 0; }));
    EXPECT_EQ(left.Count(PageEvent::Wheel), 1u);
    ASSERT_TRUE(WaitFor([&] { return zoom.GetCurrent() == 3; }));
    EXPECT_EQ(left.page->GetTextZoom(), CPageZoom::TextFactor(3));
    EXPECT_TRUE(WaitFor([&] { return SummaryHeight(left) > ownHeight; })) << ownHeight;

    // The other page takes the same level when it is applied to.
    EXPECT_EQ(right.page->GetTextZoom(), 1.0f);
    zoom.ApplyZoom(rightPage);
    EXPECT_EQ(right.page->GetTextZoom(), CPageZoom::TextFactor(3));

    // Rolled away twice on that page: two steps down, which the first page takes on its next apply.
    ASSERT_TRUE(UiInput::Activate(right.frame));
    ASSERT_TRUE(UiInput::WheelAt(right.page->GetWebView(), right.ScreenPoint(CHTMLLayout::SummaryId, 30, 8), 1, true));
    ASSERT_TRUE(WaitFor([&] { return zoom.GetCurrent() == 2; }));
    ASSERT_TRUE(UiInput::WheelAt(right.page->GetWebView(), right.ScreenPoint(CHTMLLayout::SummaryId, 30, 8), 1, true));
    ASSERT_TRUE(WaitFor([&] { return zoom.GetCurrent() == 1; }));
    EXPECT_EQ(right.page->GetTextZoom(), CPageZoom::TextFactor(1));
    EXPECT_EQ(left.page->GetTextZoom(), CPageZoom::TextFactor(3));
    zoom.ApplyZoom(leftPage);
    EXPECT_EQ(left.page->GetTextZoom(), CPageZoom::TextFactor(1));
    EXPECT_TRUE(WaitFor([&] { return SummaryHeight(left) < ownHeight; })) << ownHeight;

    // A touchpad's Ctrl+wheel: small moves back, a third of a notch each, step once the third has come. (The
    // engine gives its wheel events no way in from outside but the display; these come from the page.)
    const std::size_t wheels = left.Count(PageEvent::Wheel);
    for (int i = 0; i < 3; ++i) {
        left.page->GetWebView()->RunScriptAsync(
            "document.getElementById('summaryDIV').dispatchEvent(new WheelEvent('wheel', "
            "{bubbles: true, cancelable: true, ctrlKey: true, deltaY: 13, wheelDeltaY: -40}))");
        ASSERT_TRUE(WaitFor([&] { return left.Count(PageEvent::Wheel) == wheels + i + 1; }));
        EXPECT_EQ(zoom.GetCurrent(), i < 2 ? 1 : 2) << i;
    }
    EXPECT_EQ(left.page->GetTextZoom(), CPageZoom::TextFactor(2));
}

TEST(PageZoom, TextLevelsAndTheirSizes)
{
    for (int level = 0; level < CPageZoom::kTextLevels; ++level)
        EXPECT_EQ(CPageZoom::TextLevel(CPageZoom::TextFactor(level)), level);
    EXPECT_EQ(CPageZoom::TextFactor(2), 1.0f);
    EXPECT_EQ(CPageZoom::TextFactor(-3), CPageZoom::TextFactor(0));
    EXPECT_EQ(CPageZoom::TextFactor(9), CPageZoom::TextFactor(4));
    EXPECT_EQ(CPageZoom::TextLevel(3.0f), 4);
    EXPECT_EQ(CPageZoom::TextLevel(0.1f), 0);

    // A page whose window is gone answers nothing, so the zoom tries the next one.
    CPageZoom none(nullptr);
    int level = -1;
    EXPECT_FALSE(none.GetZoom(NsZoom::Kind::TextSize, level));
    EXPECT_FALSE(none.SetZoom(NsZoom::Kind::TextSize, 2));
    CAlgZoom zoom;
    zoom.ApplyZoom(none);
    EXPECT_FALSE(zoom.IsInitialised());
}

}  // namespace
