// The main frame's state outside the documents on a real frame: the window's place and the pane group's side
// and tabs come back at the next start from the profile, a place no screen shows is not taken, and the
// Summarize Clipboard command follows what the clipboard offers without reading it from its update handler.
#include "tests/ui/frame_files_fixture.h"
#include "tests/ui/ui_input.h"

#include <wx/aui/auibook.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/weakref.h>

#include "panes/pane_abstract.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/ribbon_layout.h"
#include "shell/pane_group.h"

namespace {

std::vector<int> TabIds(CMainFrame* frame)
{
    std::vector<int> ids;
    wxAuiNotebook* group = frame->GetPanes().GetNotebook();
    for (std::size_t i = 0; i < group->GetPageCount(); ++i)
        ids.push_back(static_cast<CPaneAbstract*>(group->GetPage(i))->GetPaneId());
    return ids;
}

int SelectedPane(CMainFrame* frame)
{
    wxAuiNotebook* group = frame->GetPanes().GetNotebook();
    return static_cast<CPaneAbstract*>(group->GetPage(static_cast<std::size_t>(group->GetSelection())))->GetPaneId();
}

class FrameWorkspace : public UiTest::FrameFilesFixture {
protected:
    void TearDown() override { CloseFrameAndFiles(m_frame); }

    CMainFrame* MakeFrame()
    {
        auto* frame = new CMainFrame(&m_config, &m_profile, m_dir + "/quillet_history.bin");
        EXPECT_TRUE(frame->CreateFrame());
        frame->Show();
        EXPECT_TRUE(UiTest::WaitFor([&] { return frame->IsShownOnScreen() && frame->GetController().GetHistory().IsHistoryLoaded(); }));
        return frame;
    }
    // Closes the frame as the user does (its close runs), and waits until it is gone.
    void CloseByUser()
    {
        m_frame->Close(false);
        ASSERT_TRUE(UiTest::WaitFor([&] { return !m_frame; }));
    }

    wxWeakRef<CMainFrame> m_frame;
};

TEST_F(FrameWorkspace, ThePlaceOfTheWindowAndThePaneGroupComeBackAtTheNextStart)
{
    // The last run ended with the window at a place of its own, not maximised.
    const wxRect stored(60, 40, 1010, 680);
    m_profile.WriteProfileInt("Workspace", "WindowLeft", stored.x);
    m_profile.WriteProfileInt("Workspace", "WindowTop", stored.y);
    m_profile.WriteProfileInt("Workspace", "WindowWidth", stored.width);
    m_profile.WriteProfileInt("Workspace", "WindowHeight", stored.height);
    m_profile.WriteProfileInt("Workspace", "WindowMaximized", 0);
    m_frame = MakeFrame();
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_frame->GetRect() == stored; }));
    EXPECT_FALSE(m_frame->IsMaximized());

    // The user moves and sizes it.
    const wxRect placed(130, 90, 1040, 700);
    m_frame->SetSize(placed);
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetRect() == placed; })) << "the display moved the window";
    // The pane group moves to the right side without the Named Entity Tree, with History chosen.
    wxAuiManager& aui = m_frame->GetAuiManager();
    aui.GetPane(m_frame->GetPanes().GetNotebook()).Right();
    aui.Update();
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_NAMED_ENTITIES, false, false);
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_HISTORY, true, true);
    CloseByUser();

    m_frame = MakeFrame();
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_frame->GetRect() == placed; }))
        << m_frame->GetRect().x << "," << m_frame->GetRect().y << " " << m_frame->GetRect().width << "x"
        << m_frame->GetRect().height;
    EXPECT_FALSE(m_frame->IsMaximized());
    const wxAuiPaneInfo& group = m_frame->GetAuiManager().GetPane(m_frame->GetPanes().GetNotebook());
    EXPECT_EQ(group.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_TRUE(group.IsShown());
    EXPECT_EQ(TabIds(m_frame), (std::vector<int>{QPane::ID_PANE_TOPICS, QPane::ID_PANE_CONCEPTS, QPane::ID_PANE_HISTORY}));
    EXPECT_EQ(SelectedPane(m_frame), QPane::ID_PANE_HISTORY);
    EXPECT_FALSE(m_frame->GetPanes().IsPaneVisible(QPane::ID_PANE_NAMED_ENTITIES));
    // The group sits right of the documents.
    EXPECT_GT(m_frame->GetPanes().GetNotebook()->GetScreenPosition().x, m_frame->GetClientWindow()->GetScreenPosition().x);
    // The pane the tabs lack comes back through the View command, at its place.
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_NAMED_ENTITIES, true, false);
    EXPECT_EQ(TabIds(m_frame), (std::vector<int>{QPane::ID_PANE_TOPICS, QPane::ID_PANE_CONCEPTS,
                                                 QPane::ID_PANE_NAMED_ENTITIES, QPane::ID_PANE_HISTORY}));
    UiInput::SaveScreenshot(m_frame, "main_frame_workspace");
}

TEST_F(FrameWorkspace, APlaceNoScreenShowsOrADamagedLayoutIsNotTaken)
{
    m_profile.WriteProfileInt("Workspace", "WindowLeft", 9000);
    m_profile.WriteProfileInt("Workspace", "WindowTop", 9000);
    m_profile.WriteProfileInt("Workspace", "WindowWidth", 900);
    m_profile.WriteProfileInt("Workspace", "WindowHeight", 700);
    m_profile.WriteProfileInt("Workspace", "WindowMaximized", 0);
    m_profile.WriteProfileString("Workspace", "PaneTabs", "999,abc,,");
    m_profile.WriteProfileString("Workspace", "PaneGroup", "name=documents;dir=5;state=0");
    m_frame = MakeFrame();
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(screen.Intersects(m_frame->GetRect())) << "the window stays where it can be seen";
    EXPECT_EQ(TabIds(m_frame), (std::vector<int>{QPane::ID_PANE_TOPICS, QPane::ID_PANE_CONCEPTS,
                                                 QPane::ID_PANE_NAMED_ENTITIES, QPane::ID_PANE_HISTORY}));
    const wxAuiPaneInfo& group = m_frame->GetAuiManager().GetPane(m_frame->GetPanes().GetNotebook());
    EXPECT_EQ(group.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_TRUE(group.IsShown());
}

TEST_F(FrameWorkspace, TheClipboardCommandFollowsWhatTheClipboardOffers)
{
    m_frame = MakeFrame();
    CRibbonLayout* ribbon = m_frame->GetRibbonLayout();
    const auto commandEnabled = [&] {
        ribbon->UpdateCommandUI(m_frame);
        return ribbon->IsCommandEnabled(QCmd::ID_SUMMARIZE_CLIPBOARD);
    };
    {
        wxClipboardLocker locker;
        ASSERT_FALSE(!locker);
        wxTheClipboard->SetData(new wxTextDataObject("Text to summarize. It has two sentences."));
    }
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_frame->IsClipboardTextAvailable() && commandEnabled(); }));
    {
        wxClipboardLocker locker;
        wxTheClipboard->Clear();
    }
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_frame->IsClipboardTextAvailable() && !commandEnabled(); }));
}

}  // namespace
