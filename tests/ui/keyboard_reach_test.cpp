// The main window with the keyboard alone, through real keys on the display: Ctrl+4 puts the keyboard into the
// summary page with its caret, where every page key works; Tab, Shift+Tab, F6 and Shift+F6 go round the
// ribbon, the page and the pane, each showing where the keyboard is; Alt from the page shows the key tips; a
// category opened by its key tip brings its pane forward; a menu opened by a key opens on its first item; F2
// renames the selected history entry.
#include "tests/ui/summary_window_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "panes/pane_abstract.h"
#include "panes/pane_history.h"
#include "panes/tree_ctrl_fx.h"
#include "shell/pane_group.h"
#include "shell/ribbon_key_tips.h"
#include "shell/ribbon_layout.h"
#include "views/find_bar.h"

namespace {

using Level = CRibbonKeyTips::Level;

// The parts of the main window the keyboard goes round.
enum class Region { None, Ribbon, Document, Pane };

bool IsWithin(const wxWindow* window, const wxWindow* ancestor)
{
    for (; window != nullptr && ancestor != nullptr; window = window->GetParent()) {
        if (window == ancestor)
            return true;
    }
    return false;
}

class KeyboardReach : public UiTest::SummaryWindowTest {
public:
    void SetUp() override
    {
        UiTest::SummaryWindowTest::SetUp();
    }

    // A summary window, its page filled and on the screen, the main window holding the keyboard.
    CViewSummary* OpenWithKeyboard()
    {
        CViewSummary* view = Open();
        if (view == nullptr || !UiInput::Activate(m_frame))
            return nullptr;
        m_view = view;
        return view;
    }
    wxWebView* Web() const { return m_view->GetPage()->GetWebView(); }
    // Where the keyboard is: the ribbon while its key tips show or it holds the focus, the page of the active
    // window, the pane group.
    Region Where() const
    {
        if (Tips().GetLevel() != Level::Hidden)
            return Region::Ribbon;
        const wxWindow* focus = wxWindow::FindFocus();
        if (IsWithin(focus, m_frame->GetRibbonLayout()->GetBar()))
            return Region::Ribbon;
        CChildFrame* child = m_frame->GetActiveChildFrame();
        if (child != nullptr && IsWithin(focus, child->GetView()))
            return Region::Document;
        if (IsWithin(focus, m_frame->GetPanes().GetNotebook()))
            return Region::Pane;
        return Region::None;
    }
    CRibbonKeyTips& Tips() const { return *m_frame->GetRibbonLayout()->GetKeyTips(); }

    // Whether the page has the keyboard with a caret in it: the page's document has the focus and holds a
    // collapsed selection (the caret) in the summary, or the selection the user made.
    bool PageHasCaret() const
    {
        wxString answer;
        return UiTest::RunInPage(Web(),
                                 "String(document.hasFocus() && getSelection().rangeCount === 1 && "
                                 "document.getElementById('summaryDIV').contains(getSelection().focusNode))",
                                 &answer) &&
               answer == "true";
    }
    std::wstring Summary() { return SectionText(m_view->GetLayout(), L"summaryDIV"); }
    // The summary wears its focus frame on the screen.
    bool PageShowsFocusFrame() const
    {
        const wxImage shot = UiTest::Capture(Web());
        int framePixels = 0;
        for (int y = 0; shot.IsOk() && y < shot.GetHeight(); ++y) {
            if (shot.GetRed(shot.GetWidth() / 2, y) == 0x14 && shot.GetGreen(shot.GetWidth() / 2, y) == 0x50 &&
                shot.GetBlue(shot.GetWidth() / 2, y) == 0xC8)
                ++framePixels;
        }
        return framePixels >= 2;
    }

    // The pane whose tab is chosen in the pane group.
    CPaneAbstract* ShownPane() const
    {
        wxAuiNotebook* group = m_frame->GetPanes().GetNotebook();
        const int selection = group->GetSelection();
        return selection == wxNOT_FOUND ? nullptr
                                        : dynamic_cast<CPaneAbstract*>(group->GetPage(static_cast<size_t>(selection)));
    }
    // Whether the shown pane's tree has the keyboard and shows the row it is on.
    bool PaneTreeShowsFocus() const
    {
        CPaneAbstract* pane = ShownPane();
        if (pane == nullptr || pane->GetTree() == nullptr || !pane->GetTree()->HasFocus())
            return false;
        // The row the keyboard is on is drawn with the focus frame (no row selected yet) or selected.
        const TreeItem first = pane->GetTree()->GetModel().GetRootItem();
        wxRect label;
        if (first == TreeItemNone || !pane->GetTree()->GetItemRect(first, label, true))
            return false;
        const wxImage shot = UiInput::Photograph(pane->GetTree());
        const wxColour frame = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        int framePixels = 0;
        for (int x = label.GetLeft(); x <= label.GetRight() && x < shot.GetWidth(); ++x) {
            for (int y = std::max(label.GetTop(), 0); y <= label.GetTop() + 2 && y < shot.GetHeight(); ++y) {
                if (std::abs(shot.GetRed(x, y) - frame.Red()) < 8 && std::abs(shot.GetGreen(x, y) - frame.Green()) < 8 &&
                    std::abs(shot.GetBlue(x, y) - frame.Blue()) < 8) {
                    ++framePixels;
                    break;
                }
            }
        }
        return framePixels > label.GetWidth() / 4;
    }
    // Whether the key tips show with their focus ring drawn on the screen.
    bool RibbonShowsRing() const
    {
        const int focus = Tips().GetFocusIndex();
        if (Tips().GetLevel() == Level::Hidden || focus < 0)
            return false;
        wxRect element =
            m_frame->GetRibbonLayout()->GetTargetScreenRect(Tips().GetShownTargets()[static_cast<size_t>(focus)]);
        // The ring's bottom side, about the element's bottom edge (a tab at the screen's top edge has its top
        // side off the screen).
        const wxRect ring = element.Inflate(2);
        const wxImage shot = UiInput::PhotographScreen(wxRect(ring.x, ring.GetBottom() - 5, ring.width, 8));
        int ringPixels = 0;
        for (int x = 0; shot.IsOk() && x < shot.GetWidth(); ++x) {
            for (int y = 0; y < shot.GetHeight(); ++y) {
                if (shot.GetRed(x, y) == 20 && shot.GetGreen(x, y) == 80 && shot.GetBlue(x, y) == 200) {
                    ++ringPixels;
                    break;
                }
            }
        }
        m_lastRing = wxString::Format("ring %d of %d at %d,%d %dx%d", ringPixels, shot.IsOk() ? shot.GetWidth() : -1,
                                      element.x, element.y, element.width, element.height);
        return ringPixels > shot.GetWidth() / 2;
    }
    bool ShowsItsFocus(Region region) const
    {
        switch (region) {
        case Region::Document:
            return PageHasCaret() && PageShowsFocusFrame();
        case Region::Pane:
            return PaneTreeShowsFocus();
        case Region::Ribbon:
            return RibbonShowsRing();
        default:
            return false;
        }
    }

    wxWindow* Frame() const { return m_frame; }
    // Presses the key until the keyboard is in the part, each press once the one before has moved it (within
    // the ribbon a press moves the ring from target to target; past the last it goes on); false when a press
    // moved nothing or the part was not reached.
    bool PressUntil(Region target, int key, int modifiers)
    {
        for (int presses = 0; presses < 40 && Where() != target; ++presses) {
            const Region before = Where();
            const int ring = Tips().GetFocusIndex();
            if (!UiInput::PressKey(key, modifiers) ||
                !UiTest::WaitFor([&] { return Where() != before || Tips().GetFocusIndex() != ring; }))
                return false;
        }
        return Where() == target;
    }
    // Shift+End from the caret at the summary's start selects its first line.
    bool SelectFirstLine()
    {
        if (!UiInput::PressKey(WXK_END, wxMOD_SHIFT))
            return false;
        return UiTest::WaitFor([&] {
            wxString selected;
            return UiTest::RunInPage(Web(), "getSelection().toString()", &selected) &&
                   selected.StartsWith("The sun heats");
        });
    }
    // Presses the key that opens a menu of the owner; once the menu is on the screen it is photographed and
    // the keys go to it. False when the menu did not open.
    bool PressForMenu(wxWindow* owner, int key, int modifiers, const std::vector<int>& keysInMenu,
                      const std::string& screenshot)
    {
        bool opened = false;
        auto onOpen = [&, keysInMenu, screenshot](wxMenuEvent& event) {
            event.Skip();
            if (opened || event.GetMenu() == nullptr || event.GetMenu()->GetParent() != nullptr)
                return;
            opened = true;
            owner->CallAfter([keysInMenu, screenshot, menu = event.GetMenu(), frame = m_frame] {
                if (!UiInput::WaitForMenuOnScreen(menu))
                    return;
                UiInput::SaveScreenRect(frame->GetScreenRect(), screenshot);
                for (int inMenu : keysInMenu)
                    EXPECT_TRUE(UiInput::PressKey(inMenu));
            });
        };
        owner->Bind(wxEVT_MENU_OPEN, onOpen);
        const bool pressed = UiInput::PressKey(key, modifiers);
        const bool shown = pressed && UiTest::WaitFor([&] { return opened; }, std::chrono::seconds(10));
        owner->Unbind(wxEVT_MENU_OPEN, onOpen);
        return shown;
    }

    CViewSummary* m_view = nullptr;
    mutable wxString m_lastRing;
};

const char* NameOf(Region region)
{
    switch (region) {
    case Region::Ribbon:
        return "ribbon";
    case Region::Document:
        return "document";
    case Region::Pane:
        return "pane";
    default:
        return "none";
    }
}

// Ctrl+4 from the pane puts the keyboard into the page with its caret; each of the page's keys then works
// with no click at all.
struct PageKey {
    const char* name;
    std::function<bool(KeyboardReach&)> press;
    std::function<bool(KeyboardReach&)> done;
};

class PageKeys : public KeyboardReach, public ::testing::WithParamInterface<PageKey> {
public:
    // The key is pressed only once the page has the keyboard: what it does is then the page's.
    bool InPage() { return UiTest::WaitFor([&] { return PageHasCaret(); }); }
};

const PageKey kPageKeys[] = {
    {"Typing", [](KeyboardReach&) { return UiInput::TypeText("xyz"); },
     [](KeyboardReach& t) { return t.Summary().rfind(L"xyz", 0) == 0; }},
    {"CtrlA_SelectsThePage", [](KeyboardReach&) { return UiInput::PressKey('A', wxMOD_CONTROL); },
     [](KeyboardReach& t) {
         wxString selected;
         return UiTest::RunInPage(t.Web(), "String(getSelection().toString().indexOf('Oceans absorb heat') >= 0)",
                                  &selected) &&
                selected == "true";
     }},
    {"CtrlF_OpensTheFindBar", [](KeyboardReach&) { return UiInput::PressKey('F', wxMOD_CONTROL); },
     [](KeyboardReach& t) { return t.m_view->GetFindBar() != nullptr && t.m_view->GetFindBar()->IsShown(); }},
    {"F3_FindsOrOpensTheFindBar", [](KeyboardReach&) { return UiInput::PressKey(WXK_F3); },
     [](KeyboardReach& t) { return t.m_view->GetFindBar() != nullptr && t.m_view->GetFindBar()->IsShown(); }},
    // The menu opens on its first item: Return runs it.
    // The menu opens on its first item, Cut: Return cuts the line selected with Shift+End.
    {"MenuKey_OpensThePagesMenuOnItsFirstItem",
     [](KeyboardReach& t) {
         return t.SelectFirstLine() &&
                t.PressForMenu(t.Frame(), WXK_MENU, wxMOD_NONE, {WXK_RETURN}, "page_menu_by_menu_key");
     },
     [](KeyboardReach& t) { return t.Summary().rfind(L"The sun heats", 0) != 0; }},
    {"ShiftF10_OpensThePagesMenuOnItsFirstItem",
     [](KeyboardReach& t) {
         return t.SelectFirstLine() &&
                t.PressForMenu(t.Frame(), WXK_F10, wxMOD_SHIFT, {WXK_RETURN}, "page_menu_by_shift_f10");
     },
     [](KeyboardReach& t) { return t.Summary().rfind(L"The sun heats", 0) != 0; }},
};

TEST_P(PageKeys, WorkAfterCtrl4WithNoClick)
{
    ASSERT_NE(OpenWithKeyboard(), nullptr);
    // The keyboard goes to the pane by its key, then back into the page by Ctrl+4.
    ASSERT_TRUE(UiTest::WaitFor([&] { return Where() == Region::Document; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_F6));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Where() == Region::Pane; }));
    ASSERT_TRUE(UiInput::PressKey('4', wxMOD_CONTROL));
    ASSERT_TRUE(InPage());
    ASSERT_TRUE(GetParam().press(*this)) << GetParam().name;
    EXPECT_TRUE(UiTest::WaitFor([&] { return GetParam().done(*this); }, std::chrono::seconds(15))) << GetParam().name;
    UiInput::SaveScreenRect(m_frame->GetScreenRect(), std::string("page_key_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(EveryPageKey, PageKeys, ::testing::ValuesIn(kPageKeys),
                         [](const ::testing::TestParamInfo<PageKey>& info) { return std::string(info.param.name); });

// The caret comes back where the user left it.
TEST_F(KeyboardReach, TheCaretComesBackWhereItWas)
{
    ASSERT_NE(OpenWithKeyboard(), nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return PageHasCaret(); }));
    // The caret moves to the end of the summary's first line, then the keyboard leaves and comes back.
    ASSERT_TRUE(UiInput::PressKey(WXK_END));
    ASSERT_TRUE(UiInput::PressKey(WXK_F6));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Where() == Region::Pane; }));
    ASSERT_TRUE(UiInput::PressKey('4', wxMOD_CONTROL));
    ASSERT_TRUE(UiTest::WaitFor([&] { return PageHasCaret(); }));
    ASSERT_TRUE(UiInput::TypeText("!"));
    EXPECT_TRUE(UiTest::WaitFor([&] { return Summary().rfind(L"The sun heats Z\u00fcrich.!", 0) == 0; })) << Summary();
}

// Tab, Shift+Tab, F6 and Shift+F6 go round the ribbon, the page and the pane; each stop shows where the
// keyboard is, and the page's stop takes typing.
struct RoundKey {
    const char* name;
    int key;
    int modifiers;
};

class RoundKeys : public KeyboardReach, public ::testing::WithParamInterface<RoundKey> {};

const RoundKey kRoundKeys[] = {
    {"Tab", WXK_TAB, wxMOD_NONE},
    {"ShiftTab", WXK_TAB, wxMOD_SHIFT},
    {"F6", WXK_F6, wxMOD_NONE},
    {"ShiftF6", WXK_F6, wxMOD_SHIFT},
};

TEST_P(RoundKeys, GoRoundRibbonPageAndPaneShowingEachStop)
{
    const RoundKey& key = GetParam();
    const bool forward = (key.modifiers & wxMOD_SHIFT) == 0;
    ASSERT_NE(OpenWithKeyboard(), nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return Where() == Region::Document; }));
    const Region order[] = {Region::Ribbon, Region::Document, Region::Pane};
    int at = 1;
    for (int stop = 0; stop < 4; ++stop) {
        const Region next = order[(at + (forward ? 1 : 2)) % 3];
        ASSERT_TRUE(PressUntil(next, key.key, key.modifiers)) << key.name << " to " << NameOf(next);
        EXPECT_TRUE(UiTest::WaitFor([&] { return ShowsItsFocus(next); })) << key.name << " to " << NameOf(next) << " "
                                                                         << m_lastRing;
        UiInput::SaveScreenRect(m_frame->GetScreenRect(), std::string("keyboard_stop_") + key.name + "_" +
                                                               std::to_string(stop) + "_" + NameOf(next));
        at = (at + (forward ? 1 : 2)) % 3;
    }
    // Back in the page by the round, typing lands there.
    ASSERT_TRUE(PressUntil(Region::Document, key.key, key.modifiers)) << key.name;
    ASSERT_TRUE(UiTest::WaitFor([&] { return PageHasCaret(); }));
    ASSERT_TRUE(UiInput::TypeText("q"));
    EXPECT_TRUE(UiTest::WaitFor([&] { return Summary().find(L'q') != std::wstring::npos; })) << Summary();
}

INSTANTIATE_TEST_SUITE_P(EveryRoundKey, RoundKeys, ::testing::ValuesIn(kRoundKeys),
                         [](const ::testing::TestParamInfo<RoundKey>& info) { return std::string(info.param.name); });

// Alt pressed and released alone shows the key tips while the page has the keyboard (taken by a click), as it
// does anywhere else; Escape gives the keyboard back to the page.
TEST_F(KeyboardReach, AltShowsTheKeyTipsFromThePage)
{
    ASSERT_NE(OpenWithKeyboard(), nullptr);
    // The page takes the keyboard by a click on the summary's first line.
    wxString top;
    ASSERT_TRUE(UiTest::RunInPage(Web(), "String(Math.round(document.getElementById('summaryDIV').getBoundingClientRect().top))",
                                  &top));
    long y = 0;
    ASSERT_TRUE(top.ToLong(&y)) << top;
    ASSERT_TRUE(UiInput::ClickAt(Web(), wxPoint(12, static_cast<int>(y) + 6)));
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(UiTest::WaitFor([&] { return PageHasCaret(); })) << round;
        ASSERT_TRUE(UiInput::PressKey(WXK_ALT));
        ASSERT_TRUE(UiTest::WaitFor([&] { return Tips().GetLevel() == Level::TabRow; })) << round;
        ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
        ASSERT_TRUE(UiTest::WaitFor([&] { return Tips().GetLevel() == Level::Hidden; })) << round;
    }
    ASSERT_TRUE(UiTest::WaitFor([&] { return PageHasCaret(); }));
    ASSERT_TRUE(UiInput::TypeText("z"));
    EXPECT_TRUE(UiTest::WaitFor([&] { return Summary().rfind(L"z", 0) == 0; })) << Summary();
}

// A category opened by its key tip brings its pane forward, as a click on the category's tab does.
struct CategoryKey {
    const char* name;
    char key;
    NsRibbon::Category category;
    int pane;
};

class CategoryKeys : public KeyboardReach, public ::testing::WithParamInterface<CategoryKey> {};

const CategoryKey kCategoryKeys[] = {
    {"Concepts", 'C', NsRibbon::Category::Concepts, QPane::ID_PANE_CONCEPTS},
    {"NamedEntities", 'N', NsRibbon::Category::NamedEntities, QPane::ID_PANE_NAMED_ENTITIES},
    {"History", 'H', NsRibbon::Category::History, QPane::ID_PANE_HISTORY},
};

TEST_P(CategoryKeys, BringItsPaneForward)
{
    const CategoryKey& row = GetParam();
    ASSERT_NE(OpenWithKeyboard(), nullptr);
    ASSERT_NE(ShownPane(), nullptr);
    ASSERT_EQ(ShownPane()->GetPaneId(), QPane::ID_PANE_TOPICS);
    ASSERT_TRUE(UiInput::PressKey(WXK_F10));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tips().GetLevel() == Level::TabRow; }));
    ASSERT_TRUE(UiInput::PressKey(static_cast<int>(wxTolower(row.key))));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tips().GetLevel() == Level::Category; }));
    EXPECT_EQ(m_frame->GetRibbonLayout()->GetActiveCategory(), row.category);
    EXPECT_TRUE(UiTest::WaitFor([&] { return ShownPane() != nullptr && ShownPane()->GetPaneId() == row.pane; }))
        << row.name;
    // Back to the Summary category by its tip: the topic pane comes forward again.
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tips().GetLevel() == Level::TabRow; }));
    ASSERT_TRUE(UiInput::PressKey('s'));
    EXPECT_TRUE(UiTest::WaitFor([&] { return ShownPane() != nullptr && ShownPane()->GetPaneId() == QPane::ID_PANE_TOPICS; }));
    UiInput::SaveScreenRect(m_frame->GetScreenRect(), std::string("category_key_") + row.name);
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tips().GetLevel() == Level::Hidden; }));
}

INSTANTIATE_TEST_SUITE_P(EveryPaneCategory, CategoryKeys, ::testing::ValuesIn(kCategoryKeys),
                         [](const ::testing::TestParamInfo<CategoryKey>& info) { return std::string(info.param.name); });

// The history pane by keyboard alone: a kept summary is renamed with F2, and the Menu key opens the pane's menu
// on its first item, Rename.
TEST_F(KeyboardReach, TheHistoryPanesKeysRenameAndOpenItsMenuOnItsFirstItem)
{
    ASSERT_NE(OpenWithKeyboard(), nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return PageHasCaret(); }));
    // Kept in the history by its key.
    ASSERT_TRUE(UiInput::PressKey('S', wxMOD_CONTROL));
    CPaneHistory* pane = m_frame->GetPanes().GetPaneHistory();
    ASSERT_TRUE(UiTest::WaitFor([&] { return pane->GetTree()->GetModel().GetCount() >= 2; }));
    // The History category by its key tip brings the pane forward; F6 twice takes the keyboard there.
    ASSERT_TRUE(UiInput::PressKey(WXK_ALT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Tips().GetLevel() == Level::TabRow; }));
    ASSERT_TRUE(UiInput::PressKey('h'));
    ASSERT_TRUE(UiTest::WaitFor([&] { return ShownPane() == pane; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(UiInput::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Where() == Region::Document; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_F6));
    ASSERT_TRUE(UiTest::WaitFor([&] { return Where() == Region::Pane && pane->GetTree()->HasFocus(); }));
    // Down to the kept summary: "Today", opened with Right, then its entry.
    const CCheckTreeModel& model = pane->GetTree()->GetModel();
    CTreeCtrlFX* tree = pane->GetTree();
    for (int presses = 0; presses < 6 && (tree->GetSelection() == TreeItemNone ||
                                          model.GetParent(tree->GetSelection()) == TreeItemNone);
         ++presses) {
        const TreeItem before = tree->GetSelection();
        const bool open = before == TreeItemNone || !model.ItemHasChildren(before) || model.IsExpanded(before);
        ASSERT_TRUE(UiInput::PressKey(open ? WXK_DOWN : WXK_RIGHT));
        ASSERT_TRUE(UiTest::WaitFor([&] { return tree->GetSelection() != before || (!open && model.IsExpanded(before)); }));
    }
    const TreeItem entry = pane->GetTree()->GetSelection();
    ASSERT_NE(model.GetParent(entry), TreeItemNone);
    const std::wstring title = model.GetItemText(entry);

    // F2: the rename dialog, with the title; a new name typed and Return.
    wxString asked;
    {
        UiInput::ModalDriver driver([](wxDialog* d) { return d->GetTitle() == "Rename"; },
                                    [&](wxDialog* d) {
                                        EXPECT_TRUE(UiInput::Activate(d));
                                        if (auto* edit = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()))
                                            asked = edit->GetValue();
                                        EXPECT_TRUE(UiInput::TypeText("Renamed by key"));
                                        EXPECT_TRUE(UiInput::PressKey(WXK_RETURN));
                                    });
        ASSERT_TRUE(UiInput::PressKey(WXK_F2));
        EXPECT_TRUE(UiTest::WaitFor([&] { return driver.Acted(); }));
        EXPECT_FALSE(driver.TimedOut());
    }
    EXPECT_EQ(asked.ToStdWstring(), title);
    EXPECT_TRUE(UiTest::WaitFor([&] { return model.GetItemText(entry) == L"Renamed by key"; }))
        << NsGlobal::ToStdString(model.GetItemText(entry));

    // The Menu key: the pane's menu on its first item, Rename, which Return runs; Escape leaves the dialog.
    // (The display has no window manager to give the main window back the keyboard when the dialog goes.)
    ASSERT_TRUE(UiInput::Activate(m_frame));
    ASSERT_TRUE(UiTest::WaitFor([&] { return pane->GetTree()->HasFocus(); }));
    {
        bool renameAsked = false;
        UiInput::ModalDriver driver([](wxDialog* d) { return d->GetTitle() == "Rename"; },
                                    [&](wxDialog* d) {
                                        renameAsked = true;
                                        EXPECT_TRUE(UiInput::Activate(d));
                                        EXPECT_TRUE(UiInput::PressKey(WXK_ESCAPE));
                                    });
        ASSERT_TRUE(PressForMenu(pane, WXK_MENU, wxMOD_NONE, {WXK_RETURN}, "history_menu_by_menu_key"));
        EXPECT_TRUE(UiTest::WaitFor([&] { return driver.Acted(); }));
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_TRUE(renameAsked);
    }
    EXPECT_EQ(model.GetItemText(entry), L"Renamed by key");
}

}  // namespace
