// The history pane on its own under a real display: its context menu, keys and the text that takes the
// tree's place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "documents/history_file.h"
#include "panes/pane_history.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "tests/foundation/temp_folder.h"
#include "tests/panes/history_fixture.h"
#include "tests/panes/pane_fixture.h"
#include "tests/ui/pane_ui_support.h"

namespace {

using PaneFixture::FindText;

// The pane with its context menu recorded instead of shown.
class MenuRecordingPane : public CPaneHistory {
public:
    using CPaneHistory::CPaneHistory;
    // Id and label of each item of the menu opened last, in menu order. They are copied out, so
    // nothing here depends on how long the menu itself lives.
    std::vector<std::pair<int, wxString>> items;
    wxPoint point;
    int menus = 0;
    bool openedByKey = false;

protected:
    // The base is not called, so no menu appears on the screen. A menu on display would hold the
    // test until somebody dismissed it; the tests send its commands to the pane themselves.
    void PopupContextMenu(wxMenu& menu, const wxPoint& at, bool byKey) override
    {
        ++menus;
        point = at;
        openedByKey = byKey;
        items.clear();
        for (const wxMenuItem* item : menu.GetMenuItems())
            items.emplace_back(item->GetId(), item->GetItemLabelText());
    }
};

class HistoryPaneUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One reading of the clock serves the entries and the filter. The unit is a day, so 0.01
        // puts beta 14.4 minutes before alpha, and both lie inside the range that starts ten days
        // back.
        const DATE now = NsGlobal::OleDateNow();
        for (const auto& [title, back] : std::vector<std::pair<std::wstring, double>>{{L"alpha", 0}, {L"beta", 0.01}})
            host.list.Add(std::make_unique<CHistoryFile>(0, title, title, L"", nullptr, now - back));
        m_host = new PaneUi::HostFrame();
        m_pane = new MenuRecordingPane(m_host);
        m_pane->SetMessageTarget(&m_frame);
        m_pane->SetHost(&host);
        m_host->Hold(m_pane);
        ASSERT_TRUE(m_host->ShowAndWait());
        CHistoryFilter everything;
        everything.SetRange(now - 10, NsGlobal::OleDateToday(23, 59, 59));
        ASSERT_TRUE(m_pane->SetMode(HistoryModeDate, everything));
        m_pane->GetTree()->ExpandAll(m_pane->GetTree()->GetModel().GetRootItem());
        UiTest::Flush();
    }
    void TearDown() override
    {
        // Destroy only marks a top-level window for deletion; the flush gives that its turn, and
        // the pane goes with it as its child. The pane was given pointers to host and m_frame,
        // which are still alive here because members are destroyed after TearDown.
        m_host->Destroy();
        UiTest::Flush();
    }
    TreeItem Item(const std::wstring& text) const { return FindText(m_pane->GetTree()->GetModel(), text); }
    wxPoint LabelCentre(TreeItem item)
    {
        wxRect label;
        EXPECT_TRUE(m_pane->GetTree()->GetItemRect(item, label, true));
        return PaneUi::Centre(label);
    }

    // Declared before host, whose file path comes from it: members are built in this order and
    // destroyed in the reverse one.
    TestFiles::TempFolder folder;
    PaneFixture::AnsweringNotices notices;
    PaneFixture::ListHost host{folder.File("quillet_history.bin")};
    PaneUi::HostFrame* m_host = nullptr;
    MenuRecordingPane* m_pane = nullptr;
    PaneUi::MessageRecorder m_frame;
};

TEST_F(HistoryPaneUi, ARightClickOnAnEntrySelectsItAndOpensRenameAndDelete)
{
    const TreeItem beta = Item(L"beta");
    ASSERT_TRUE(PaneUi::Click(m_pane->GetTree(), LabelCentre(beta), wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pane->menus == 1; }));
    EXPECT_EQ(m_pane->GetTree()->GetSelection(), beta);
    EXPECT_EQ(m_pane->items, (std::vector<std::pair<int, wxString>>{{QCmd::ID_HISTORY_RENAME, "Rename"},
                                                                     {QCmd::ID_HISTORY_DELETE, "Delete"}}));
    // Opened at the cursor: the click's point, in the pane.
    const wxPoint click = m_pane->ScreenToClient(m_pane->GetTree()->ClientToScreen(LabelCentre(beta)));
    // The label's centre goes from the tree through the screen into the pane's coordinates, the
    // ones the menu is opened in. Two pixels of difference are allowed.
    EXPECT_LE(std::abs(m_pane->point.x - click.x), 2);
    EXPECT_LE(std::abs(m_pane->point.y - click.y), 2);

    // The menu's Delete asks and deletes.
    wxCommandEvent remove(wxEVT_MENU, QCmd::ID_HISTORY_DELETE);
    // Nothing can be chosen from a recorded menu, so its command goes straight to the pane. The
    // handler has finished when this returns, and nothing needs waiting for.
    m_pane->ProcessWindowEvent(remove);
    EXPECT_EQ(notices.questions.back(), "Are you sure you want to delete from History:\nbeta?");
    EXPECT_EQ(Item(L"beta"), TreeItemNone);
    EXPECT_EQ(host.list.GetCount(), 1u);

    // A right click on a group selects it but opens no menu; the menu key on a day (below the top) does,
    // and its commands do nothing for a group.
    const TreeItem day = m_pane->GetTree()->GetModel().GetParent(Item(L"alpha"));
    ASSERT_TRUE(PaneUi::Click(m_pane->GetTree(), LabelCentre(day), wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pane->GetTree()->GetSelection() == day; }));
    // A menu opened by mistake could come after the selection; the flush gives it time to be
    // counted.
    UiTest::Flush();
    EXPECT_EQ(m_pane->menus, 1);
    ASSERT_TRUE(UiInput::PressKey(WXK_MENU));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pane->menus == 2; }));
    // The day is still selected, so the same command must neither ask nor delete. The question
    // about beta is already in this count.
    const std::size_t questions = notices.questions.size();
    m_pane->ProcessWindowEvent(remove);
    EXPECT_EQ(notices.questions.size(), questions);
    EXPECT_EQ(host.list.GetCount(), 1u);
    // The menu key on a year (the top level) opens nothing.
    m_pane->GetTree()->SelectItem(m_pane->GetTree()->GetModel().GetRootItem());
    ASSERT_TRUE(UiInput::PressKey(WXK_MENU));
    UiTest::Flush();
    EXPECT_EQ(NsMessage::SendMessage(m_pane, QMsg::WM_HISTORYCONTEXTMENU), 0);
    EXPECT_EQ(m_pane->menus, 2);
}

TEST_F(HistoryPaneUi, EnterOpensTheSelectedEntryAndTheDeleteKeyDeletesIt)
{
    const TreeItem alpha = Item(L"alpha");
    ASSERT_TRUE(PaneUi::Click(m_pane->GetTree(), LabelCentre(alpha)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pane->GetTree()->GetSelection() == alpha; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_RETURN));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !host.opened.empty(); }));
    EXPECT_EQ(host.opened.front(), m_pane->GetContent().GetEntry(alpha)->GetIdent());
    // With No as the answer, the key gets as far as the question and the entry has to stay.
    // Nothing was asked earlier in this test, so a question in the list comes from this key.
    notices.answer = NsNotice::IDNO;
    ASSERT_TRUE(UiInput::PressKey(WXK_DELETE));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !notices.questions.empty(); }));
    EXPECT_TRUE(m_pane->GetTree()->GetModel().Exists(alpha));
    // Enter on a group opens nothing.
    m_pane->GetTree()->SelectItem(m_pane->GetTree()->GetModel().GetRootItem());
    ASSERT_TRUE(UiInput::PressKey(WXK_RETURN));
    UiTest::Flush();
    EXPECT_EQ(host.opened.size(), 1u);
}

TEST_F(HistoryPaneUi, AnOpenErrorShowsItsTextInTheTreesPlace)
{
    m_pane->ShowOpenError();
    ASSERT_NE(m_pane->GetErrorView(), nullptr);
    EXPECT_FALSE(m_pane->GetTree()->IsShown());
    EXPECT_EQ(m_pane->GetErrorView()->GetText(), "Error occur while opening History database.");
    EXPECT_EQ(m_pane->GetErrorView()->GetSize(), m_pane->GetClientSize());
    // The frame shrinks from the 320 by 480 it started with, so equal sizes afterwards show that
    // the error view follows the pane and was not fitted just once.
    m_host->SetSize(wxSize(200, 300));
    UiTest::Flush();
    EXPECT_EQ(m_pane->GetErrorView()->GetSize(), m_pane->GetClientSize());
    PaneUi::SaveScreenshot(m_host, "history_pane_error");
}

}  // namespace
