// The frame's command table: one row for each command id, and each row reaches what it names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "res/command_ids.h"
#include "shell/logic/frame_commands.h"
#include "shell/logic/main_frame_ui.h"
#include "shell/logic/summary_controller.h"
#include "tests/foundation/temp_folder.h"
#include "tests/model/summary_fixture.h"
#include "tests/shell/fake_summary_host.h"
#include "tests/shell/main_frame_ui_fakes.h"

namespace {

// Stands in for the main frame and writes down each call, with its argument where there is one, so
// a test can compare what a command reached as a list of strings.
class RecordingFrame : public IFrameCommands {
public:
    void OnServerAddress() override { calls.push_back("server address"); }
    void OnCredentials() override { calls.push_back("credentials"); }
    void OnKeepOnTop() override { calls.push_back("keep on top"); }
    void OnHomePage() override { calls.push_back("home page"); }
    void OnHelp() override { calls.push_back("help"); }
    void OnAppAbout() override { calls.push_back("about"); }
    void OnApplicationLook(int look) override { calls.push_back("look " + std::to_string(look)); }
    void OnSummaryWindows() override { calls.push_back("windows"); }
    void OnAppExit() override { calls.push_back("exit"); }
    void OnRecentFile(int index) override { calls.push_back("recent " + std::to_string(index)); }
    void OnFocusDocument() override { calls.push_back("focus document"); }
    void OnViewStatusBar() override { calls.push_back("status bar"); }
    void OnArrangeWindows(int id) override { calls.push_back("arrange " + std::to_string(id)); }
    // Notes the call before it runs the work, so anything the work asked of the frame would follow
    // "busy" in the list. The work really runs, and has ended when this returns.
    void RunBusy(const std::function<void()>& work) override
    {
        calls.push_back("busy");
        work();
    }

    std::vector<std::string> calls;
};

TEST(FrameCommands, EveryCommandIdHasOneRowThatHandlesOrUpdatesIt)
{
    for (const FrameCommand* row = NsFrameCommands::Begin(); row != NsFrameCommands::End(); ++row) {
        EXPECT_LE(row->first, row->last) << row->first;
        EXPECT_TRUE(row->run != nullptr || row->update != nullptr) << row->first;
        // Comparing with the earlier rows only is enough to meet each pair once.
        for (const FrameCommand* other = NsFrameCommands::Begin(); other != row; ++other) {
            // Two ranges are apart when one ends before the other begins. A shared id would make
            // the row that Find returns depend on the order of the table.
            EXPECT_TRUE(row->last < other->first || row->first > other->last)
                << "rows " << other->first << ".." << other->last << " and " << row->first << ".." << row->last
                << " share ids";
        }
    }
    EXPECT_EQ(NsFrameCommands::Find(QCmd::ID_FILE_PRINT), nullptr);  // a view's command
    // One row may serve a whole range: the fourth id of the topic group has to lead to the row
    // that starts at the first. This check stops the test on null, as the next line reads through
    // the pointer.
    ASSERT_NE(NsFrameCommands::Find(QCmd::ID_TOPIC_GROUP_FIRST + 3), nullptr);
    EXPECT_EQ(NsFrameCommands::Find(QCmd::ID_TOPIC_GROUP_FIRST + 3)->first, QCmd::ID_TOPIC_GROUP_FIRST);
}

// Joins the real command table, ribbon record and controller to fakes for the frame, the panes and
// the windows. The order of the members matters: they are destroyed from the last to the first, so
// the controller goes before the host, record and configuration it was given.
class FrameCommandRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string err;
        ASSERT_EQ(0, m_config.Load(m_folder.File("quillet.cfg"), err)) << err;
        m_host.config = &m_config;
        // Built here and not as a plain member, because the configuration has to be loaded first.
        m_controller = std::make_unique<CSummaryController>(SummaryHosts::Of(m_host), m_ui, &m_config, m_folder.File("history.xml"));
        // The host and the controller need each other. The fake calls back through this pointer as
        // soon as a window opens, so it must be set before a command runs.
        m_host.controller = m_controller.get();
    }
    // What the frame was asked (the panes' calls go to m_frameUI.calls).
    std::vector<std::string> Run(int commandId)
    {
        m_frame.calls.clear();
        const FrameCommand* row = NsFrameCommands::Find(commandId);
        // An ASSERT cannot be used in a function that returns a value, so a missing row is
        // reported here and then skipped by the test below.
        EXPECT_NE(row, nullptr) << commandId;
        // A row may have an update and no run. Such a command gives an empty list, just like one
        // that asks nothing of the frame.
        if (row != nullptr && row->run != nullptr)
            row->run(FrameCommandTargets{m_ui, m_controller->GetRoads(), m_controller->GetCommands(), m_frame,
                                         m_frameUI},
                     commandId);
        return m_frame.calls;
    }
    // Starts from a fresh state and requires setChecked, so that a false answer means "not
    // checked" and not that the update left the mark alone.
    bool Checked(int commandId)
    {
        UICommandState state;
        EXPECT_TRUE(NsFrameCommands::Update(m_ui, m_frameUI, commandId, state)) << commandId;
        EXPECT_TRUE(state.setChecked) << commandId;
        return state.checked;
    }

    TestFiles::TempFolder m_folder;
    OnlSumConfig m_config;
    MainFrameUIFakes::FakeRibbon m_ribbon;
    MainFrameUIFakes::FakeHost m_frameUI;
    MainFrameUI m_ui{&m_frameUI, &m_ribbon};
    ControllerTest::FakeSummaryHost m_host;
    std::unique_ptr<CSummaryController> m_controller;
    RecordingFrame m_frame;
};

TEST_F(FrameCommandRoutes, TheFramesOwnCommandsReachTheFrameWithTheirArgument)
{
    // The cases share one fixture and run from top to bottom. A ranged command hands on its offset
    // or its id: ID_FILE_MRU_FIRST + 3 arrives as index 3, while the look and arrange commands
    // arrive with the id itself.
    const struct {
        int id;
        std::vector<std::string> calls;
    } cases[] = {
        {QCmd::ID_SERVER_ADDRESS, {"server address"}},
        {QCmd::ID_SERVER_ADDRESS_CONTEXT, {"server address"}},
        {QCmd::ID_CREDENTIALS, {"credentials"}},
        {QCmd::ID_KEEP_ON_TOP, {"keep on top"}},
        {QCmd::ID_HOME_PAGE, {"home page"}},
        {QCmd::ID_HELP, {"help"}},
        {QCmd::ID_APP_ABOUT, {"about"}},
        {QCmd::ID_VIEW_APPLOOK_OFF_2007_SILVER, {"look " + std::to_string(QCmd::ID_VIEW_APPLOOK_OFF_2007_SILVER)}},
        {QCmd::ID_SUMMARY_WINDOWS, {"windows"}},
        {QCmd::ID_APP_EXIT, {"exit"}},
        {QCmd::ID_FILE_MRU_FIRST, {"recent 0"}},
        {QCmd::ID_FILE_MRU_FIRST + 3, {"recent 3"}},
        {QCmd::ID_FOCUS_DOCUMENT, {"focus document"}},
        {QCmd::ID_VIEW_STATUS_BAR, {"status bar"}},
        {QCmd::ID_WINDOW_TILE_HORZ, {"arrange " + std::to_string(QCmd::ID_WINDOW_TILE_HORZ)}},
        // Refilling a pane shows the wait cursor.
        {QCmd::ID_CONCEPTS_UPDATE_TREE, {"busy"}},
        {QCmd::ID_NE_UPDATE_TREE, {"busy"}},
        {QCmd::ID_NE_TYPE_SET, {"busy"}},
        // The ribbon record's commands stay with it.
        {QCmd::ID_HISTORY_GROUP_DATE, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.id), c.calls) << c.id;
    // The last case left no call on the frame, so its effect is looked for in the ribbon record.
    EXPECT_EQ(m_ui.GetHistoryGrouping(), 2);
}

TEST_F(FrameCommandRoutes, TheHistoryAndViewCommandsReachThePanes)
{
    // The order counts: the concept pane's command stands here twice because it toggles, so the
    // first run shows the pane and the second hides it.
    const struct {
        int id;
        std::vector<std::string> calls;
    } cases[] = {
        {QCmd::ID_HISTORY_SELECT_ALL, {"check all"}},
        {QCmd::ID_HISTORY_CLEAR_ALL, {"uncheck all"}},
        // Whether or not the pane deleted anything, nothing stays checked.
        {QCmd::ID_HISTORY_DELETE_SELECTED, {"delete checked", "uncheck all"}},
        {QCmd::ID_VIEW_CONCEPT_PANE, {"show pane 137 on"}},
        {QCmd::ID_VIEW_CONCEPT_PANE, {"show pane 137 off"}},
        {QCmd::ID_VIEW_NE_PANE, {"show pane 168 on"}},
        {QCmd::ID_VIEW_HISTORY_PANE, {"show pane 122 on"}},
    };
    for (const auto& c : cases) {
        // Run clears only the frame's list, so the panes' list is emptied here; otherwise calls of
        // earlier cases would be compared again.
        m_frameUI.calls.clear();
        EXPECT_EQ(Run(c.id), std::vector<std::string>()) << c.id;
        EXPECT_EQ(m_frameUI.calls, c.calls) << c.id;
    }
    // Each View button is checked while its pane shows.
    EXPECT_FALSE(Checked(QCmd::ID_VIEW_CONCEPT_PANE));
    // Follows from the cases above: this pane and the history pane were toggled once, the concept
    // pane twice.
    EXPECT_TRUE(Checked(QCmd::ID_VIEW_NE_PANE));
    EXPECT_TRUE(Checked(QCmd::ID_VIEW_HISTORY_PANE));
}

TEST_F(FrameCommandRoutes, EnterInARibbonBoxPostsItsCommandWhileASummaryIsAttached)
{
    auto summary = SummaryFixture::MakeSummary();
    const struct {
        int box;
        int attached;     // the command posted with a summary attached
        int notAttached;  // and without one
    } cases[] = {
        {QCmd::ID_SIZE_PERCENT_VALUE, QCmd::ID_SUMMARY_REARRANGE, 0},
        {QCmd::ID_SIZE_SENTENCES_VALUE, QCmd::ID_SUMMARY_REARRANGE, 0},
        {QCmd::ID_CONCEPTS_COUNT, QCmd::ID_CONCEPTS_UPDATE_TREE, 0},
        {QCmd::ID_NE_COUNT, QCmd::ID_NE_UPDATE_TREE, 0},
        // The history boxes search at once (MainFrameUITest.SearchIsEnabledWhileTheEditedFilterDiffersFromTheApplied).
        {QCmd::ID_HISTORY_CONCEPT_TEXT, 0, 0},
        {QCmd::ID_HISTORY_SEARCH, 0, 0},  // no box
    };
    for (const auto& c : cases) {
        // Each round begins without a summary, since the round before left one attached.
        m_ui.Detach();
        // The answer is the id of the command to post, and 0 stands for nothing to post.
        EXPECT_EQ(NsFrameCommands::OnRibbonEditEnter(m_ui, c.box), c.notAttached) << c.box;
        m_ui.AttachSummary(summary.get());
        EXPECT_EQ(NsFrameCommands::OnRibbonEditEnter(m_ui, c.box), c.attached) << c.box;
    }
    // The record belongs to the fixture and outlives the local summary, so it must let go of the
    // pointer before the summary is destroyed.
    m_ui.Detach();
}

TEST_F(FrameCommandRoutes, TheStyleInUseIsTheCheckedOne)
{
    m_frameUI.applicationLook = QCmd::ID_VIEW_APPLOOK_OFF_2007_BLACK;
    // Walks the style ids as one unbroken range, so that the styles not in use are seen to be
    // unchecked too.
    for (int id = QCmd::ID_VIEW_APPLOOK_OFF_2007_BLUE; id <= QCmd::ID_VIEW_APPLOOK_OFF_2007_AQUA; ++id) {
        UICommandState state;
        ASSERT_TRUE(NsFrameCommands::Update(m_ui, m_frameUI, id, state)) << id;
        EXPECT_TRUE(state.setChecked);
        EXPECT_EQ(state.checked, id == QCmd::ID_VIEW_APPLOOK_OFF_2007_BLACK) << id;
    }
}

}  // namespace
