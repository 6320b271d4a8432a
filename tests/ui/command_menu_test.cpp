// The command menu: a chosen item reaches the frame as its command, with real keys through the display, and
// menus built and destroyed over and over hold no more ids than one menu needs.
#include "tests/ui/ui_input.h"
#include "tests/ui/ui_support.h"

#include "res/command_ids.h"
#include "platform/wx/command_menu.h"
#include "shell/ribbon_layout.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/filehistory.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

namespace {

class CommandMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Quillet menus", wxPoint(50, 50), wxSize(400, 300));
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
        frame->Show();
        ASSERT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen(); }));
        frame->Raise();
        UiTest::Flush();
    }
    void TearDown() override
    {
        frame->Destroy();
        UiTest::Flush();
    }

    wxFrame* frame = nullptr;
    std::vector<int> commands;
};

// Builds a menu of a dozen commands with a sub-menu, as the application menu is.
std::unique_ptr<CCommandMenu> BuildMenu(int round)
{
    auto menu = std::make_unique<CCommandMenu>();
    for (int i = 0; i < 12; ++i)
        menu->AppendCommand(QCmd::ID_SUMMARIZE_FILE + i, wxString::Format("Command %d.%d", round, i));
    menu->AppendSeparator();
    CCommandMenu* sub = menu->AppendCommandSubMenu("More");
    for (int i = 0; i < 3; ++i)
        sub->AppendCommand(QCmd::ID_FILE_MRU_FIRST + i, wxString::Format("File %d", i));
    sub->AppendInactive("(none)");
    return menu;
}

TEST_F(CommandMenuTest, AnItemChosenWithTheKeyboardReachesTheFrameAsItsCommand)
{
    CCommandMenu menu(frame);
    menu.AppendCommand(QCmd::ID_SUMMARIZE_FILE, "Summarize File");   // above 32767: no valid wx item id
    menu.AppendCommand(QCmd::ID_APP_ABOUT, "About");                 // above 32767 too
    menu.AppendCommand(QCmd::ID_SERVER_ADDRESS, "Server Address");   // below 32767

    // Once the menu is up, the user presses Down twice and Enter: the second item.
    bool typed = false;
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent&) {
        if (typed)
            return;
        typed = true;
        frame->CallAfter([&menu] {
            // The open menu holds the keyboard: the keys go to it.
            if (!UiInput::WaitForMenuOnScreen(&menu))
                return;
            EXPECT_TRUE(UiInput::PressKey(WXK_DOWN));
            EXPECT_TRUE(UiInput::PressKey(WXK_DOWN));
            EXPECT_TRUE(UiInput::PressKey(WXK_RETURN));
        });
    });
    // Should the keys never arrive, the menu is closed after a while so that the test ends.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&menu](wxTimerEvent&) {
        if (menu.m_menu != nullptr)
            gtk_menu_popdown(GTK_MENU(menu.m_menu));
    });
    guard.StartOnce(10000);
    frame->PopupMenu(&menu, wxPoint(20, 20));
    guard.Stop();

    ASSERT_TRUE(UiTest::WaitFor([&] { return !commands.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(commands, std::vector<int>{QCmd::ID_APP_ABOUT});
}

TEST_F(CommandMenuTest, BuildingAndDestroyingManyMenusHoldsNoMoreIdsThanOneMenuNeeds)
{
    const std::size_t inUse = CCommandMenu::GetIdsInUse();
    BuildMenu(0);  // the first one may reserve what the pool lacks
    const std::size_t reserved = CCommandMenu::GetReservedIdCount();
    const int firstFree = wxWindow::NewControlId();
    for (int round = 1; round <= 5000; ++round) {
        std::unique_ptr<CCommandMenu> menu = BuildMenu(round);
        ASSERT_EQ(CCommandMenu::GetIdsInUse(), inUse + 17) << round;  // 12 + the sub-menu's item + 3 + 1
    }
    EXPECT_EQ(CCommandMenu::GetIdsInUse(), inUse);
    EXPECT_EQ(CCommandMenu::GetReservedIdCount(), reserved);
    // wx handed out no further ids meanwhile: the next one follows the one taken before the loop.
    EXPECT_EQ(wxWindow::NewControlId(), firstFree - 1);

    // Two menus open at once never share an id.
    std::unique_ptr<CCommandMenu> a = BuildMenu(1);
    std::unique_ptr<CCommandMenu> b = BuildMenu(2);
    for (wxMenuItem* item : a->GetMenuItems()) {
        if (!item->IsSeparator()) {
            EXPECT_EQ(b->FindItem(item->GetId()), nullptr) << item->GetId();
        }
    }
}

TEST_F(CommandMenuTest, TheRibbonsMenusGiveTheirIdsBack)
{
    wxFileHistory files(10, QCmd::ID_FILE_MRU_FIRST);
    files.AddFileToHistory("/tmp/first.txt");
    CRibbonLayout layout;
    CRibbonLayout::Options options;
    options.recentFiles = &files;
    layout.Build(frame, options);
    const std::size_t inUse = CCommandMenu::GetIdsInUse();
    std::unique_ptr<CCommandMenu>(layout.CreateApplicationMenu());
    const std::size_t reserved = CCommandMenu::GetReservedIdCount();
    for (int round = 0; round < 1000; ++round) {
        std::unique_ptr<CCommandMenu> app(layout.CreateApplicationMenu());
        std::unique_ptr<CCommandMenu> style(CRibbonLayout::CreateStyleMenu(frame));
        std::unique_ptr<CCommandMenu> help(CRibbonLayout::CreateHelpMenu(frame));
    }
    EXPECT_EQ(CCommandMenu::GetIdsInUse(), inUse);
    EXPECT_LE(CCommandMenu::GetReservedIdCount(), reserved + 9);  // the Style and Help menus beside it
    frame->DestroyChildren();
}

}  // namespace
