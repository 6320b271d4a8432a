// The main frame's panes on a real frame: one docked tab group whose tabs the user's clicks pair with the
// ribbon's categories, the View commands that show and hide tabs, checks that reach the frame, and the
// history pane over the frame's history list (its groupings, filter, open, rename and delete).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/uiaction.h>
#include <wx/dnd.h>
#include <wx/timer.h>
#include <wx/modalhook.h>
#include <wx/ribbon/bar.h>
#include <wx/webview.h>

#include "documents/doc_history.h"
#include "foundation/notices.h"
#include "foundation/onl_sum_config.h"
#include "foundation/strings.h"
#include "model/topics.h"
#include "panes/pane_concepts.h"
#include "panes/pane_history.h"
#include "panes/pane_named_entities.h"
#include "panes/pane_topics.h"
#include "platform/wx/registry_profile.h"
#include "res/command_ids.h"
#include "res/window_messages.h"
#include "panes/dlg_rename.h"
#include "shell/main_frame.h"
#include "shell/ribbon_layout.h"
#include "shell/pane_group.h"
#include "tests/foundation/temp_folder.h"
#include "tests/model/summary_fixture.h"
#include "tests/panes/history_fixture.h"
#include "tests/panes/pane_fixture.h"
#include "tests/ui/pane_ui_support.h"
#include "tests/ui/ui_input.h"
#include "tests/ui/recording_frame.h"
#include "tests/ui/screen_pictures.h"

namespace {

using PaneFixture::FindText;
using PaneFixture::Texts;
using NsRibbon::Category;

// The web view among a window's descendants, or null.
wxWindow* FindPage(wxWindow* window)
{
    if (window == nullptr || dynamic_cast<wxWebView*>(window) != nullptr)
        return window;
    for (wxWindow* child : window->GetChildren()) {
        if (wxWindow* page = FindPage(child))
            return page;
    }
    return nullptr;
}

// Types a new name into the rename dialog and confirms it.
class RenameHook : public wxModalDialogHook {
public:
    explicit RenameHook(const wxString& name) : m_name(name) { Register(); }
    ~RenameHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* rename = dynamic_cast<CDlgRename*>(dialog);
        if (rename == nullptr)
            return wxID_NONE;
        shown = rename->GetEdit()->GetValue();
        rename->GetEdit()->SetValue(m_name);
        rename->OnOK();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    wxString shown;

private:
    wxString m_name;
};

// Keeps the frame's desktop alerts and the documents it would summarize for the test; the test's own notices
// answer its questions.
class AlertFrame : public UiTest::RecordingFrame {
public:
    AlertFrame(OnlSumConfig* config, CRegistryProfile* profile, const std::string& historyPath)
        : RecordingFrame(config, profile, historyPath, false)
    {
    }
    void ShowAlert(const wxString& text, int) override { shownAlerts.push_back(text); }
    std::vector<wxString> shownAlerts;
};

// A window that, pressed, drags a file as the desktop's file manager does, and lets the real pointer (moved
// and released through the display server while the drag runs) carry it to a point on the screen.
class FileDragSource : public wxWindow {
public:
    FileDragSource(wxWindow* parent, const wxString& file, const wxPoint& target)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(60, 60)), m_file(file), m_target(target)
    {
        SetBackgroundColour(*wxRED);
        Bind(wxEVT_LEFT_DOWN, &FileDragSource::OnLeftDown, this);
        m_steps.Bind(wxEVT_TIMER, &FileDragSource::OnStep, this);
    }
    wxDragResult result = wxDragNone;
    bool done = false;

private:
    void OnLeftDown(wxMouseEvent&)
    {
        wxFileDataObject data;
        data.AddFile(m_file);
        wxDropSource source(data, this);
        m_steps.Start(80);
        result = source.DoDragDrop(wxDrag_CopyOnly);
        m_steps.Stop();
        done = true;
    }
    // The pointer's path during the drag: off the source, over the target, a little further, released. The
    // steps come from a timer inside the drag's own loop, which holds the pointer: they go straight to the
    // display, as nothing here may wait.
    void OnStep(wxTimerEvent&)
    {
        wxUIActionSimulator sim;
        const wxPoint start = ClientToScreen(wxPoint(30, 30));
        switch (m_step++) {
        case 0:
            sim.MouseMove(start + wxPoint(20, 20));
            break;
        case 1:
        case 2:
        case 3:
            sim.MouseMove(m_target + wxPoint(m_step, m_step));
            break;
        default:
            sim.MouseUp();
            m_steps.Stop();
            break;
        }
    }

    wxString m_file;
    wxPoint m_target;
    wxTimer m_steps;
    int m_step = 0;
};

class FramePanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Entries over several months and two years; "today" is now.
        const DATE now = NsGlobal::OleDateNow();
        CHistoryList list(m_folder.File("quillet_history.bin"));
        const std::pair<const wchar_t*, double> entries[] = {
            {L"today entry", 0}, {L"last month", 35}, {L"two months", 70}, {L"last year", 400}};
        for (const auto& [title, back] : entries) {
            auto entry = std::make_unique<CHistoryFile>(0, title, title, L"", nullptr, now - back);
            entry->SetContent(L"text", back > 30 ? L"wind, solar" : L"coal", L"");
            list.Add(std::move(entry));
        }
        std::string err;
        ASSERT_EQ(m_config.Load(m_folder.File("quillet.cfg"), err), 0) << err;
        m_profile.Open(wxString::FromUTF8(m_folder.File("config").c_str()));
        m_frame = new AlertFrame(&m_config, &m_profile, m_folder.File("quillet_history.bin"));
        ASSERT_TRUE(m_frame->CreateFrame());
        m_frame->Bind(EVT_QUILLET_MESSAGE, [this](QuilletMessageEvent& event) {
            m_messages.push_back({event.GetMessage(), event.GetWParam(), event.GetLParam()});
            event.Skip();
        });
        m_frame->Show();
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->IsShownOnScreen() && m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
        UiTest::Flush();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        UiTest::Flush();
    }
    std::vector<PaneUi::Posted> Of(unsigned message) const
    {
        std::vector<PaneUi::Posted> out;
        for (const PaneUi::Posted& p : m_messages) {
            if (p.message == message)
                out.push_back(p);
        }
        return out;
    }
    Category ActiveCategory() const { return m_frame->GetRibbonLayout()->GetActiveCategory(); }
    wxWindow* SelectedTab() const
    {
        wxAuiNotebook* group = m_frame->GetPanes().GetNotebook();
        return group->GetSelection() == wxNOT_FOUND ? nullptr : group->GetPage(group->GetSelection());
    }
    // A real click on the tab of a pane.
    void ClickTab(wxWindow* pane)
    {
        wxAuiNotebook* group = m_frame->GetPanes().GetNotebook();
        wxAuiTabCtrl* tabs = group->GetActiveTabCtrl();
        ASSERT_NE(tabs, nullptr);
        const int index = tabs->GetIdxFromWindow(pane);
        ASSERT_NE(index, wxNOT_FOUND);
        ASSERT_TRUE(PaneUi::Click(tabs, PaneUi::Centre(tabs->GetPage(static_cast<std::size_t>(index)).rect)));
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
    }
    bool Checked(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
        return event.GetChecked();
    }
    void ClickLabel(CTreeCtrlFX* tree, TreeItem item)
    {
        tree->EnsureVisible(item);
        UiTest::Flush();
        wxRect label;
        ASSERT_TRUE(tree->GetItemRect(item, label, true));
        ASSERT_TRUE(PaneUi::Click(tree, PaneUi::Centre(label)));
    }
    // The centre of an item's label, scrolled into sight (wxDefaultPosition when it has none).
    wxPoint LabelCentre(CTreeCtrlFX* tree, TreeItem item)
    {
        tree->EnsureVisible(item);
        UiTest::Flush();
        wxRect label;
        return tree->GetItemRect(item, label, true) ? PaneUi::Centre(label) : wxDefaultPosition;
    }
    // The history pane shown, every entry by date, every group open.
    void ShowHistoryByDate(CTreeCtrlFX* tree)
    {
        m_frame->GetPanes().ShowPane(QPane::ID_PANE_HISTORY, true, true);
        m_frame->SetHistoryMode(HistoryModeDate, Everything(), false);
        tree->ExpandAll(TreeItemNone);
        for (TreeItem top : tree->GetModel().GetChildren(TreeItemNone))
            tree->ExpandAll(top);
        UiTest::Flush();
    }
    CHistoryFilter Everything() const
    {
        CHistoryFilter filter;
        filter.SetRange(NsGlobal::OleDateNow() - 1000, NsGlobal::OleDateToday(23, 59, 59));
        return filter;
    }
    std::vector<std::wstring> TitlesOnDisk() const
    {
        CHistoryList list(m_folder.File("quillet_history.bin"));
        list.Load();
        std::vector<std::wstring> titles;
        for (const CHistoryFile* entry : list.GetEntries())
            titles.push_back(entry->GetTitle());
        return titles;
    }

    TestFiles::TempFolder m_folder;
    OnlSumConfig m_config;
    CRegistryProfile m_profile;
    AlertFrame* m_frame = nullptr;
    std::vector<PaneUi::Posted> m_messages;
};

TEST_F(FramePanes, TheUsersTabChangeActivatesThePanesCategory)
{
    EXPECT_EQ(SelectedTab(), m_frame->GetPanes().GetPaneTopics());
    struct Case {
        wxWindow* pane;
        Category category;
    };
    const Case cases[] = {
        {m_frame->GetPanes().GetPaneHistory(), Category::History},
        {m_frame->GetPanes().GetPaneNamedEntities(), Category::NamedEntities},
        {m_frame->GetPanes().GetPaneConcepts(), Category::Concepts},
        {m_frame->GetPanes().GetPaneTopics(), Category::Summary},
    };
    for (const Case& c : cases) {
        ClickTab(c.pane);
        ASSERT_TRUE(UiTest::WaitFor([&] { return SelectedTab() == c.pane; })) << c.pane->GetName();
        EXPECT_TRUE(UiTest::WaitFor([&] { return ActiveCategory() == c.category; })) << c.pane->GetName();
    }
}

// At the group's default width no pane's name shows cut short: a tab shows its whole name, or its icon alone
// with the name as the tip the pointer brings up.
TEST_F(FramePanes, EachPaneTabShowsItsWholeNameOrItsIconWithTheNameAsTip)
{
    wxAuiNotebook* group = m_frame->GetPanes().GetNotebook();
    wxAuiTabCtrl* tabs = group->GetActiveTabCtrl();
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([&] { return UiInput::IsOnScreen(tabs) && tabs->GetPage(0).rect.width > 0; }));
    UiInput::SaveScreenshot(UiInput::PhotographScreen(tabs->GetScreenRect()), "pane_tabs");
    wxAuiGenericTabArt plain;
    wxClientDC dc(tabs);
    for (std::size_t i = 0; i < tabs->GetPageCount(); ++i) {
        const wxAuiNotebookPage& page = tabs->GetPage(i);
        SCOPED_TRACE(page.caption.ToStdString());
        int extent = 0;
        const int whole = plain.GetTabSize(dc, tabs, page.caption, page.bitmap, page.active, wxAUI_BUTTON_STATE_HIDDEN, &extent).x;
        const int icon = plain.GetTabSize(dc, tabs, wxString(), page.bitmap, page.active, wxAUI_BUTTON_STATE_HIDDEN, &extent).x;
        EXPECT_TRUE(std::abs(page.rect.width - whole) <= 1 || std::abs(page.rect.width - icon) <= 1)
            << page.rect.width << " whole " << whole << " icon " << icon;
        // The pointer over the tab brings up the pane's name (a move alone: the tab is on the screen, and the
        // wait for the tip is the wait for the move).
        wxUIActionSimulator input;
        input.MouseMove(tabs->ClientToScreen(PaneUi::Centre(page.rect)));
        EXPECT_TRUE(UiTest::WaitFor([&] { return tabs->GetToolTipText() == page.caption; })) << tabs->GetToolTipText();
    }
}

TEST_F(FramePanes, ACategoryShowsAndSelectsItsPaneAndViewCommandsHideAndShowTabs)
{
    wxAuiNotebook* group = m_frame->GetPanes().GetNotebook();
    // The ribbon's category changes: its pane's tab is selected, and no category change follows from it.
    m_frame->GetRibbonLayout()->SetActiveCategory(Category::NamedEntities);
    wxRibbonBarEvent changed(wxEVT_RIBBONBAR_PAGE_CHANGED, m_frame->GetRibbonLayout()->GetBar()->GetId());
    changed.SetEventObject(m_frame->GetRibbonLayout()->GetBar());
    m_frame->GetRibbonLayout()->GetBar()->ProcessWindowEvent(changed);
    EXPECT_EQ(SelectedTab(), m_frame->GetPanes().GetPaneNamedEntities());
    UiTest::Flush();
    EXPECT_EQ(ActiveCategory(), Category::NamedEntities);

    struct Case {
        int command;
        int pane;
    };
    for (const Case& c : {Case{QCmd::ID_VIEW_CONCEPT_PANE, QPane::ID_PANE_CONCEPTS},
                          Case{QCmd::ID_VIEW_NE_PANE, QPane::ID_PANE_NAMED_ENTITIES},
                          Case{QCmd::ID_VIEW_HISTORY_PANE, QPane::ID_PANE_HISTORY}}) {
        wxWindow* pane = m_frame->GetPanes().GetPane(c.pane);
        EXPECT_TRUE(Checked(c.command)) << c.command;
        Command(c.command);
        EXPECT_EQ(group->GetPageIndex(pane), wxNOT_FOUND) << c.command;
        EXPECT_FALSE(Checked(c.command)) << c.command;
        EXPECT_FALSE(m_frame->GetPanes().IsPaneVisible(c.pane));
    }
    EXPECT_EQ(group->GetPageCount(), 1u);  // the topics remain
    // Shown again in their own places, each selected as it comes back.
    for (const Case& c : {Case{QCmd::ID_VIEW_HISTORY_PANE, QPane::ID_PANE_HISTORY},
                          Case{QCmd::ID_VIEW_CONCEPT_PANE, QPane::ID_PANE_CONCEPTS},
                          Case{QCmd::ID_VIEW_NE_PANE, QPane::ID_PANE_NAMED_ENTITIES}}) {
        Command(c.command);
        EXPECT_TRUE(Checked(c.command));
        EXPECT_EQ(SelectedTab(), m_frame->GetPanes().GetPane(c.pane));
    }
    for (std::size_t i = 0; i < group->GetPageCount(); ++i)
        EXPECT_EQ(group->GetPage(i), m_frame->GetPanes().GetPane(std::vector<int>{281, 137, 168, 122}[i]));
    // The tab changes the frame made itself switched no category.
    EXPECT_EQ(ActiveCategory(), Category::NamedEntities);
    // The category of a hidden pane brings it back.
    Command(QCmd::ID_VIEW_HISTORY_PANE);
    m_frame->GetRibbonLayout()->SetActiveCategory(Category::History);
    m_frame->GetRibbonLayout()->GetBar()->ProcessWindowEvent(changed);
    EXPECT_TRUE(m_frame->GetPanes().IsPaneVisible(QPane::ID_PANE_HISTORY));
    EXPECT_EQ(SelectedTab(), m_frame->GetPanes().GetPaneHistory());
}

TEST_F(FramePanes, AClickOnACheckBoxInTheFrameChangesTheSummaryAndReachesTheFrame)
{
    auto summary = SummaryFixture::MakeSummary();
    CPaneConcepts* pane = m_frame->GetPanes().GetPaneConcepts();
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_CONCEPTS, true, true);
    pane->SetSortMode(3);
    pane->AttachSummary(summary.get(), true);
    UiTest::Flush();
    CTreeCtrlFX* tree = pane->GetTree();
    const TreeItem zurich = FindText(tree->GetModel(), L"Z\u00fcrich (0.50)");
    wxRect box;
    ASSERT_TRUE(tree->GetStateIconRect(zurich, box));
    ASSERT_TRUE(PaneUi::Click(tree, PaneUi::Centre(box)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !Of(QMsg::WM_CONCEPTCHECKSCHANGED).empty(); }));
    EXPECT_EQ(Of(QMsg::WM_CONCEPTCHECKSCHANGED).back().lParam, 1);
    EXPECT_TRUE(summary->IsStatusConceptsChanged());
    // The click in the pane asked for the pane's category, and got it.
    EXPECT_TRUE(UiTest::WaitFor([&] { return ActiveCategory() == Category::Concepts; }));
    PaneUi::SaveScreenshot(m_frame, "frame_concepts");

    // The same through the named-entity pane.
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_NAMED_ENTITIES, true, true);
    m_frame->GetPanes().GetPaneNamedEntities()->AttachSummary(summary.get());
    UiTest::Flush();
    CTreeCtrlFX* entities = m_frame->GetPanes().GetPaneNamedEntities()->GetTree();
    const TreeItem cern = FindText(entities->GetModel(), L"CERN (0.70)");
    ASSERT_TRUE(entities->GetStateIconRect(cern, box));
    ASSERT_TRUE(PaneUi::Click(entities, PaneUi::Centre(box)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !Of(QMsg::WM_NECHECKSCHANGED).empty(); }));
    EXPECT_TRUE(summary->IsStatusNEsChanged());
    EXPECT_TRUE(UiTest::WaitFor([&] { return ActiveCategory() == Category::NamedEntities; }));
    PaneUi::SaveScreenshot(m_frame, "frame_named_entities");

    m_frame->GetPanes().ShowPane(QPane::ID_PANE_TOPICS, true, true);
    m_frame->GetPanes().GetPaneTopics()->SelectItem(25, true);
    PaneUi::SaveScreenshot(m_frame, "frame_topics");
    // The frame binds no summary it does not own past this test.
    pane->AttachSummary(nullptr, false);
    m_frame->GetPanes().GetPaneNamedEntities()->AttachSummary(nullptr);
}

TEST_F(FramePanes, TheRibbonStateSortsTrimsAndFiltersThePanes)
{
    MainFrameUI& ui = m_frame->GetMainFrameUI();
    CPaneConcepts* concepts = m_frame->GetPanes().GetPaneConcepts();
    CPaneNamedEntities* entities = m_frame->GetPanes().GetPaneNamedEntities();
    // A new summary as the summarize road binds it: the ribbon's types, then the ribbon and the panes.
    ui.ResetNETypes();
    auto summary = PaneFixture::MakeSummary();
    summary->SetNETypeCheckState(ui.GetShownTypes());
    ui.AttachSummary(summary.get());
    concepts->AttachSummary(summary.get(), true);
    entities->AttachSummary(summary.get());
    ui.SortConceptsByWeight();
    const CCheckTreeModel& conceptTree = concepts->GetTree()->GetModel();
    const CCheckTreeModel& entityTree = entities->GetTree()->GetModel();
    EXPECT_EQ(Texts(conceptTree, TreeItemNone),
              (std::vector<std::wstring>{L"alpha (0.90)", L"beta (0.70)", L"gamma (0.20)"}));
    EXPECT_EQ(Texts(entityTree, TreeItemNone), (std::vector<std::wstring>{L"Person", L"Organization"}));
    // The pane wrote the types present into the ribbon state: the Age type box can be chosen, and so can
    // the Date box, whose entity carries no details; a type the reply lacks cannot.
    EXPECT_TRUE(ui.GetPresentTypes()[5]);
    EXPECT_TRUE(ui.GetPresentTypes()[6]);
    EXPECT_FALSE(ui.GetPresentTypes()[7]);
    // The summary's topic is checked in the topic pane.
    EXPECT_EQ(m_frame->GetPanes().GetPaneTopics()->GetTree()->GetCheckState(m_frame->GetPanes().GetPaneTopics()->FindTopicItem(38)),
              TreeCheckChecked);

    // The ribbon's sort buttons.
    Command(QCmd::ID_CONCEPTS_SORT_ALPHA);
    EXPECT_EQ(Texts(conceptTree, TreeItemNone),
              (std::vector<std::wstring>{L"alpha (0.90)", L"beta (0.70)", L"gamma (0.20)"}));
    Command(QCmd::ID_CONCEPTS_SORT_ALPHA);  // descending
    EXPECT_EQ(Texts(conceptTree, TreeItemNone),
              (std::vector<std::wstring>{L"gamma (0.20)", L"beta (0.70)", L"alpha (0.90)"}));
    Command(QCmd::ID_NE_SORT_WEIGHT);  // from 2 (heaviest first) to 3 (lightest first)
    EXPECT_EQ(Texts(entityTree, FindText(entityTree, L"Organization")),
              (std::vector<std::wstring>{L"CERN (0.70)", L"ACME (0.90)"}));

    // The ribbon's lengths trim the trees.
    m_frame->GetRibbonLayout()->SetEditText(QCmd::ID_CONCEPTS_COUNT, "2");
    m_frame->GetRibbonLayout()->SetEditText(QCmd::ID_NE_COUNT, "1");
    summary->SetCountConcepts(ui.GetCountNodes());
    summary->SetCountNamedEntities(ui.GetCountNENodes());
    concepts->AttachSummary(summary.get(), true);
    entities->AttachSummary(summary.get());
    EXPECT_EQ(Texts(conceptTree, TreeItemNone), (std::vector<std::wstring>{L"beta (0.70)", L"alpha (0.90)"}));
    EXPECT_EQ(conceptTree.GetChildren(FindText(conceptTree, L"alpha (0.90)")).size(), 2u);
    EXPECT_EQ(entityTree.GetChildren(FindText(entityTree, L"Organization")).size(), 1u);

    // A type box of the ribbon: the pane reads the ribbon state's shown types when it filters.
    Command(QCmd::ID_NE_TYPE_FIRST + 5);
    EXPECT_TRUE(ui.GetShownTypes()[5]);
    EXPECT_TRUE(entities->UpdateTypeFilter());
    EXPECT_EQ(Texts(entityTree, TreeItemNone), (std::vector<std::wstring>{L"Person", L"Organization", L"Age"}));

    // A check by hand in the named-entity pane enables its category's Rearrange command.
    const TreeItem cern = FindText(entityTree, L"CERN (0.70)");
    wxRect box;
    ASSERT_TRUE(entities->GetTree()->GetStateIconRect(cern, box));
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_NAMED_ENTITIES, true, true);
    UiTest::Flush();
    ASSERT_TRUE(entities->GetTree()->GetStateIconRect(cern, box));
    ASSERT_TRUE(PaneUi::Click(entities->GetTree(), PaneUi::Centre(box)));
    EXPECT_TRUE(UiTest::WaitFor([&] { return ui.IsRearrangeEnabled(true); }));
    // A topic checked by hand switches automatic topics off.
    ui.SelectAutotopicRecognition(true);
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_TOPICS, true, true);
    UiTest::Flush();
    ASSERT_TRUE(m_frame->GetPanes().GetPaneTopics()->GetTree()->GetStateIconRect(m_frame->GetPanes().GetPaneTopics()->FindCategoryItem(L"Health"), box));
    ASSERT_TRUE(PaneUi::Click(m_frame->GetPanes().GetPaneTopics()->GetTree(), PaneUi::Centre(box)));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !ui.IsAutoTopicRecognition(); }));
    EXPECT_TRUE(TopicFlags::flags[8]);

    ui.Detach();
    concepts->AttachSummary(nullptr, false);
    entities->AttachSummary(nullptr);
}

TEST_F(FramePanes, AFileDroppedOnAPanesTreeReachesTheFrame)
{
    m_frame->GetController().GetRoads().SetInputReady();
    const std::string path = m_folder.File("dropped.txt");
    TestFiles::WriteFile(path, "Some words to summarize.");
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_CONCEPTS, true, true);
    CTreeCtrlFX* tree = m_frame->GetPanes().GetPaneConcepts()->GetTree();
    UiTest::Flush();
    const wxPoint target = tree->ClientToScreen(PaneUi::Centre(wxRect(wxPoint(0, 0), tree->GetClientSize())));
    auto* source = new FileDragSource(m_frame->GetClientWindow(), wxString::FromUTF8(path.c_str()), target);
    source->Raise();
    UiTest::Flush();
    ASSERT_TRUE(UiInput::PressAt(source, wxPoint(30, 30)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return source->done; }, std::chrono::seconds(10)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_frame->requests.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(m_frame->requests.front().first, 1);
    EXPECT_EQ(m_frame->requests.front().second, wxString::FromUTF8(path.c_str()));
    EXPECT_EQ(source->result, wxDragCopy);
    source->Destroy();
}

TEST_F(FramePanes, TheHistoryPaneShowsTheFramesListInEachGrouping)
{
    CPaneHistory* pane = m_frame->GetPanes().GetPaneHistory();
    const CCheckTreeModel& tree = pane->GetTree()->GetModel();
    // The first fill: recent days and weeks; older entries are not shown.
    EXPECT_EQ(pane->GetMode(), HistoryModeRecent);
    ASSERT_NE(FindText(tree, L"Today"), TreeItemNone);
    EXPECT_EQ(Texts(tree, FindText(tree, L"Today")), std::vector<std::wstring>{L"today entry"});
    EXPECT_EQ(FindText(tree, L"last month"), TreeItemNone);

    PaneFixture::AnsweringNotices notices;
    m_frame->SetHistoryMode(HistoryModeDate, Everything(), true);
    // One item per year the entries were stored in, each with its months.
    std::set<std::wstring> years;
    for (const double back : {0.0, 35.0, 70.0, 400.0}) {
        std::wstring year;
        NsGlobal::FormatOleDate(NsGlobal::OleDateNow() - back, L"%Y", year);
        years.insert(year);
    }
    const std::vector<std::wstring> shownYears = Texts(tree, TreeItemNone);
    EXPECT_EQ(std::set<std::wstring>(shownYears.begin(), shownYears.end()), years);
    for (const wchar_t* title : {L"today entry", L"last month", L"two months", L"last year"})
        EXPECT_NE(FindText(tree, title), TreeItemNone) << NsGlobal::ToStdString(title);
    m_frame->SetHistoryMode(HistoryModeType, Everything(), true);
    EXPECT_EQ(Texts(tree, TreeItemNone), std::vector<std::wstring>{L"Generic"});
    EXPECT_EQ(Texts(tree, tree.GetRootItem()),
              (std::vector<std::wstring>{L"last month", L"last year", L"today entry", L"two months"}));
    CHistoryFilter wind = Everything();
    wind.SetConcept(true, L"wind");
    m_frame->SetHistoryMode(HistoryModeDate, wind, true);
    EXPECT_EQ(FindText(tree, L"today entry"), TreeItemNone);
    EXPECT_NE(FindText(tree, L"two months"), TreeItemNone);
    EXPECT_TRUE(m_frame->shownAlerts.empty());
    CHistoryFilter none = Everything();
    none.SetConcept(true, L"tidal");
    m_frame->SetHistoryMode(HistoryModeType, none, true);
    EXPECT_EQ(tree.GetCount(), 1u);  // the type group, empty
    EXPECT_EQ(m_frame->shownAlerts, std::vector<wxString>{"No summaries found."});
    PaneUi::SaveScreenshot(m_frame, "frame_history_none");
}

TEST_F(FramePanes, HistoryEntriesOpenRenameAndDeleteByRealInput)
{
    PaneFixture::AnsweringNotices notices;
    CPaneHistory* pane = m_frame->GetPanes().GetPaneHistory();
    CTreeCtrlFX* tree = pane->GetTree();
    ShowHistoryByDate(tree);
    PaneUi::SaveScreenshot(m_frame, "frame_history");

    // A double click on an entry opens it.
    const TreeItem today = FindText(tree->GetModel(), L"today entry");
    const wxPoint label = LabelCentre(tree, today);
    ASSERT_NE(label, wxDefaultPosition);
    ASSERT_TRUE(PaneUi::DoubleClick(tree, label));
    ASSERT_TRUE(UiTest::WaitFor([&] {
        const auto* doc = dynamic_cast<CDocHistory*>(m_frame->GetActiveChildDocument());
        return doc != nullptr && doc->GetHistoryFile() != nullptr && doc->GetHistoryFile()->GetTitle() == L"today entry";
    }));

    // Rename, as the context menu's command does.
    {
        RenameHook hook("renamed entry");
        NsMessage::SendMessage(pane, QMsg::WM_HISTORYRENAMEITEM);
        EXPECT_EQ(hook.shown, "today entry");
    }
    EXPECT_EQ(tree->GetModel().GetItemText(today), L"renamed entry");
    const std::vector<std::wstring> renamed = TitlesOnDisk();
    EXPECT_NE(std::find(renamed.begin(), renamed.end(), L"renamed entry"), renamed.end());

    // Select "last year" and press Delete: the question names it, and it leaves the tree and the file.
    const TreeItem lastYear = FindText(tree->GetModel(), L"last year");
    ClickLabel(tree, lastYear);
    ASSERT_TRUE(UiTest::WaitFor([&] { return tree->GetSelection() == lastYear; }));
    ASSERT_TRUE(UiInput::PressKey(WXK_DELETE));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !tree->GetModel().Exists(lastYear); }));
    EXPECT_EQ(notices.questions.back(), "Are you sure you want to delete from History:\nlast year?");
    EXPECT_EQ(TitlesOnDisk().size(), 3u);

    // A check box clicked: the frame hears that something is checked; the checked entries then go.
    const TreeItem month = tree->GetModel().GetParent(tree->GetModel().GetParent(FindText(tree->GetModel(), L"two months")));
    wxRect box;
    ASSERT_TRUE(tree->GetStateIconRect(month, box));
    ASSERT_TRUE(PaneUi::Click(tree, PaneUi::Centre(box)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return !Of(QMsg::WM_HISTORYCHECKEDCHANGED).empty(); }));
    EXPECT_EQ(Of(QMsg::WM_HISTORYCHECKEDCHANGED).back().lParam, 1);
    std::vector<int> deleted;
    ASSERT_TRUE(pane->DeleteCheckedFiles(&deleted));
    EXPECT_EQ(deleted.size(), 1u);
    EXPECT_EQ(FindText(tree->GetModel(), L"two months"), TreeItemNone);
    EXPECT_EQ(TitlesOnDisk(), (std::vector<std::wstring>{L"renamed entry", L"last month"}));
    // As the frame's Delete Selected ends: everything unchecked, and the frame hears nothing is checked.
    pane->UncheckAll();
    ASSERT_TRUE(UiTest::WaitFor([&] { return Of(QMsg::WM_HISTORYCHECKEDCHANGED).back().lParam == 0; }));
}

// The user's rename: a right click on a kept summary in the history pane, Rename from its menu, a new name
// typed and Return. The dialog, opened by the pane under the entry, stands partly over the page beside the
// pane; once it has gone, the screen shows the page as before.
TEST_F(FramePanes, RenamingAnEntryFromItsMenuLeavesThePageBesideThePaneWhole)
{
    using ScreenPictures::Same;
    CPaneHistory* pane = m_frame->GetPanes().GetPaneHistory();
    CTreeCtrlFX* tree = pane->GetTree();
    ShowHistoryByDate(tree);

    // The entry opened, and its page drawn whole: its text on the screen, and two pictures in a row agree.
    const TreeItem today = FindText(tree->GetModel(), L"today entry");
    const wxPoint label = LabelCentre(tree, today);
    ASSERT_NE(label, wxDefaultPosition);
    ASSERT_TRUE(PaneUi::DoubleClick(tree, label));
    wxWindow* page = nullptr;
    ASSERT_TRUE(UiTest::WaitFor([&] {
        page = FindPage(m_frame->GetActiveChild());
        return page != nullptr && page->IsShownOnScreen();
    }));
    const wxRect area(page->GetScreenPosition(), page->GetSize());
    ASSERT_TRUE(UiTest::WaitFor([&] { return ScreenPictures::DarkPixels(UiInput::PhotographScreen(area)) > 200; }));
    wxImage before = UiInput::PhotographScreen(area);
    ASSERT_TRUE(UiTest::WaitFor([&] {
        const wxImage now = UiInput::PhotographScreen(area);
        const bool same = Same(now, before);
        before = now;
        return same;
    }));

    // From when the dialog is on the screen, the page's drawings of the whole of itself (not only of the part
    // the display reports uncovered, which does not always reach the page's own drawing).
    struct WholeDraws {
        bool counting = false;
        int count = 0;
    } whole;
    auto onDraw = +[](GtkWidget* widget, cairo_t* cr, WholeDraws* draws) -> gboolean {
        GdkRectangle clip;
        if (draws->counting && gdk_cairo_get_clip_rectangle(cr, &clip) &&
            clip.width >= gtk_widget_get_allocated_width(widget) && clip.height >= gtk_widget_get_allocated_height(widget))
            ++draws->count;
        return FALSE;
    };
    struct DrawWatch {
        GtkWidget* widget;
        gulong handler;
        ~DrawWatch() { g_signal_handler_disconnect(widget, handler); }
    } watch{page->GetHandle(), g_signal_connect(page->GetHandle(), "draw", G_CALLBACK(onDraw), &whole)};

    // The right click, and Rename, the menu's first item, by its keys once the menu is on the screen.
    bool menuShown = false;
    auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        if (menuShown || event.GetMenu() == nullptr || event.GetMenu()->GetParent() != nullptr)
            return;
        menuShown = true;
        pane->CallAfter([menu = event.GetMenu()] {
            if (!UiInput::WaitForMenuOnScreen(menu))
                return;
            EXPECT_TRUE(UiInput::PressKey(WXK_DOWN));
            EXPECT_TRUE(UiInput::PressKey(WXK_RETURN));
        });
    };
    pane->Bind(wxEVT_MENU_OPEN, onOpen);
    bool overPage = false;
    {
        UiInput::ModalDriver driver([](wxDialog* d) { return dynamic_cast<CDlgRename*>(d) != nullptr; },
                                    [&](wxDialog* d) {
                                        overPage = d->GetScreenRect().Intersects(area);
                                        whole.counting = true;
                                        EXPECT_TRUE(UiInput::Activate(d));
                                        EXPECT_TRUE(UiInput::TypeText("renamed entry"));
                                        EXPECT_TRUE(UiInput::PressKey(WXK_RETURN));
                                    });
        ASSERT_TRUE(PaneUi::Click(tree, label, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(UiTest::WaitFor([&] { return tree->GetModel().GetItemText(today) == L"renamed entry"; }));
        EXPECT_TRUE(driver.Acted());
        EXPECT_FALSE(driver.TimedOut());
    }
    pane->Unbind(wxEVT_MENU_OPEN, onOpen);
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(overPage);

    EXPECT_TRUE(UiTest::WaitFor([&] { return whole.count > 0; }))
        << "the page did not draw itself again once the dialog had gone";
    const bool same = UiTest::WaitFor([&] { return Same(UiInput::PhotographScreen(area), before); });
    const wxImage after = UiInput::PhotographScreen(area);
    UiInput::SaveScreenshot(UiInput::PhotographScreen(m_frame->GetScreenRect()), "history_rename_page_after");
    EXPECT_TRUE(same) << ScreenPictures::Differing(after, before) << " pixels of the page differ";
}

}  // namespace
