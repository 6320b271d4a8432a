// The whole summarize road on a real frame against the in-process stand-in service: every road ends in a
// summary window with its panes filled; the ribbon's buttons work by real clicks; rearranging by checked
// concepts and entities sends them and opens a new window; the update works in a new window and in place;
// failures leave what is shown as it was; and the ribbon, the panes and the status bar follow the active
// window.
#include "tests/ui/request_frame_fixture.h"

#include <algorithm>

#include <wx/clipbrd.h>
#include <wx/statusbr.h>
#include <wx/webview.h>

#include "documents/doc_history.h"
#include "documents/history_file.h"
#include "documents/wx/child_frame.h"
#include "foundation/strings.h"
#include "model/named_entity_types.h"
#include "model/summary.h"
#include "model/topics.h"
#include "panes/pane_concepts.h"
#include "panes/pane_history.h"
#include "panes/pane_named_entities.h"
#include "panes/pane_topics.h"
#include "panes/tree_ctrl_fx.h"
#include "shell/main_frame_drop.h"
#include "shell/ribbon_layout.h"
#include "shell/status_bar_panes.h"
#include "shell/pane_group.h"
#include "tests/panes/history_fixture.h"
#include "tests/panes/pane_fixture.h"
#include "tests/support/stand_in_summary.h"
#include "tests/ui/page_script.h"
#include "tests/ui/pane_ui_support.h"
#include "tests/ui/ui_input.h"
#include "views/page_bridge.h"
#include "views/view_summary.h"

namespace {

using namespace RequestUi;
using NsRibbon::Category;

// A document with concepts and named entities the stand-in finds: people, an organisation, frequent words.
const char kDocument[] =
    "Marie Curie studied radium with Pierre Curie in a shed. The radium samples glowed in the dark shed. "
    "Researchers at CERN measured radium decay much later. The radium work of Marie Curie won two prizes. "
    "Radium heats every glass tube it fills, and the radium glow fades slowly.";

std::size_t TopLevelItems(CPaneAbstract* pane)
{
    return pane->GetTree()->GetModel().GetChildren(TreeItemNone).size();
}

class SummaryRoads : public MainFrameRequest {
protected:
    void SetUp() override
    {
        MainFrameRequest::SetUp();
        m_frame->SetSize(1200, 820);
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->IsShownOnScreen() && m_frame->GetController().GetHistory().IsHistoryLoaded(); }));
        m_file = m_dir + "/curie report.txt";
        std::ofstream(m_file) << kDocument;
        m_service.SetPage(m_address, kDocument);
    }

    std::size_t Windows() const { return m_host->GetSummaryDocuments().size(); }
    CRibbonLayout& Ribbon() { return *m_frame->GetRibbonLayout(); }
    CDocSummary* ActiveDoc() { return m_frame->GetController().GetWindows().GetActiveSummaryDocument(); }
    CSummary* ActiveSummary()
    {
        CDocSummary* doc = ActiveDoc();
        return doc != nullptr ? doc->GetSummary() : nullptr;
    }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        m_frame->GetEventHandler()->ProcessEvent(command);
    }
    bool Enabled(int id)
    {
        Ribbon().UpdateCommandUI(m_frame);
        return Ribbon().IsCommandEnabled(id);
    }
    wxString Status(int pane) { return NsStatusBar::GetPaneText(m_frame->GetStatusBar(), pane); }

    // Waits until a new window shows its summary: its page is filled, the ribbon holds it and both panes are
    // filled from it.
    bool WaitForWindow(std::size_t windows)
    {
        return UiTest::WaitFor([&] {
            if (Windows() != windows || m_frame->GetController().GetRoads().IsRequestRunning() || ActiveSummary() == nullptr)
                return false;
            auto* view = dynamic_cast<CViewSummary*>(ActiveDoc()->GetView());
            return view != nullptr && view->IsPageFilled() &&
                   m_frame->GetMainFrameUI().GetAttachedSummary() == ActiveSummary() &&
                   TopLevelItems(m_frame->GetPanes().GetPaneConcepts()) > 0 && TopLevelItems(m_frame->GetPanes().GetPaneNamedEntities()) > 0;
        }, std::chrono::seconds(30));
    }
    // Opens a summary of the document by the command line's road and waits for its window.
    CSummary* OpenSummary()
    {
        const std::size_t before = Windows();
        NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(m_file.c_str()));
        EXPECT_TRUE(WaitForWindow(before + 1)) << m_log.Text();
        return ActiveSummary();
    }
    // The reorder lists the stand-in got with its last request.
    StandIn::SummaryRequest LastOptions() const
    {
        StandIn::SummaryRequest request;
        const std::vector<StandIn::RecordedRequest> requests = m_service.GetRequests();
        if (!requests.empty() && requests.back().HasQuery("options")) {
            EXPECT_TRUE(StandIn::ParseRequestOptions(requests.back().Query("options"), request));
        }
        return request;
    }
    // A real click on the check box of the pane's first item whose text starts with the text.
    std::wstring ClickCheckBox(CPaneAbstract* pane, int paneId)
    {
        m_frame->GetPanes().ShowPane(paneId, true, true);
        UiTest::Flush();
        CTreeCtrlFX* tree = pane->GetTree();
        const CCheckTreeModel& model = tree->GetModel();
        // The first item with no children of its own: a concept, or an entity under its type.
        TreeItem item = TreeItemNone;
        for (TreeItem at = model.GetRootItem(); at != TreeItemNone; at = model.GetNextItemPreorder(at)) {
            if (model.GetChildren(at).empty()) {
                item = at;
                break;
            }
        }
        EXPECT_NE(item, TreeItemNone);
        tree->EnsureVisible(item);
        UiTest::Flush();
        wxRect box;
        EXPECT_TRUE(tree->GetStateIconRect(item, box));
        EXPECT_TRUE(PaneUi::Click(tree, PaneUi::Centre(box)));
        return model.GetItemText(item);
    }
    void SaveShot(const std::string& name) { UiInput::SaveScreenshot(m_frame, name); }

    std::string m_file;
    const std::string m_address = "http://example.com/curie";
};

TEST_F(SummaryRoads, EveryRoadOpensASummaryWindowWithItsPanesFilled)
{
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        const bool clipboard = std::string(road.name).find("clipboard") != std::string::npos;
        const std::size_t before = Windows();
        m_frame->messages.clear();
        road.start(*m_frame, m_file, m_address);
        ASSERT_TRUE(WaitForWindow(before + 1)) << m_log.Text();
        EXPECT_TRUE(m_frame->messages.empty()) << m_frame->messages[0];
        CSummary* summary = ActiveSummary();
        EXPECT_EQ(summary->GetTypeSource(), road.address ? SOURCE_URL : clipboard ? SOURCE_CLIPBOARD : SOURCE_FILE);
        if (!clipboard) {
            EXPECT_EQ(summary->GetSourcePath(), NsGlobal::ToCString(road.address ? m_address : m_file));
        }
        EXPECT_FALSE(summary->GetItems().empty());
        // The new window is the active one, its page filled.
        auto* view = dynamic_cast<CViewSummary*>(ActiveDoc()->GetView());
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(UiTest::WaitFor([&] { return view->IsPageFilled(); }));
        EXPECT_TRUE(UiTest::WaitFor([&] {
            return Status(QCmd::ID_STATUS_READ_ONLY) == "Editable" &&
                   Status(QCmd::ID_STATUS_HISTORY) == "Not Saved in History";
        }));
    }
    EXPECT_EQ(m_service.GetRequestCount(), Roads().size());
    SaveShot("summary_roads");
}

TEST_F(SummaryRoads, TheRibbonsSummarizeButtonsWorkByRealClicks)
{
    m_frame->fileAnswer = wxString::FromUTF8(m_file.c_str());
    m_frame->urlAnswer = m_address;
    {
        wxClipboardLocker locker;
        wxTheClipboard->SetData(new wxTextDataObject(kDocument));
    }
    ASSERT_TRUE(UiTest::WaitFor([&] { return Enabled(QCmd::ID_SUMMARIZE_CLIPBOARD); }));
    const struct {
        const char* name;
        int command;
        int kind;
    } buttons[] = {
        {"File", QCmd::ID_SUMMARIZE_FILE, SOURCE_FILE},
        {"URL", QCmd::ID_SUMMARIZE_URL, SOURCE_URL},
        {"Clipboard", QCmd::ID_SUMMARIZE_CLIPBOARD, SOURCE_CLIPBOARD},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        const std::size_t before = Windows();
        ASSERT_TRUE(UiInput::Activate(m_frame));
        ASSERT_TRUE(UiInput::ClickRibbonButton(Ribbon(), Category::Summary, button.command));
        ASSERT_TRUE(WaitForWindow(before + 1)) << m_log.Text();
        EXPECT_EQ(ActiveSummary()->GetTypeSource(), button.kind);
    }
    EXPECT_TRUE(m_frame->messages.empty());
    // The whole program with its last summary and the filled concept pane.
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_CONCEPTS, true, true);
    SaveShot("program_concepts");
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_NAMED_ENTITIES, true, true);
    SaveShot("program_named_entities");
}

// A fresh summary shows what the service selected, highlighted at once with nothing ticked by the user: the
// main concepts in the concept colour, the top entities of the shown types in their type's colour; its topics
// are ticked in the topic pane.
TEST_F(SummaryRoads, AFreshSummaryShowsTheServicesSelectionAndTopicsUntouched)
{
    std::ofstream(m_file) << kDocument << " The hospital doctor sent the radium samples by railway and by train.";
    CSummary* summary = OpenSummary();
    ASSERT_NE(summary, nullptr);
    auto* view = dynamic_cast<CViewSummary*>(ActiveDoc()->GetView());
    ASSERT_NE(view, nullptr);
    int concepts = 0;
    int people = 0;
    ASSERT_TRUE(UiTest::WaitFor([&] {
        concepts = people = 0;
        for (const CHTMLLayout::HighlightInfo& hit : view->GetLayout().GetHighlights()) {
            if (hit.section != CHTMLLayout::SummaryId)
                continue;
            concepts += hit.background == L"#1cccff";
            people += hit.underline && hit.textColor == NamedEntityHelper::GetTypeColor(L"NE-person");
        }
        return concepts > 0 && people > 0;
    })) << concepts << " concept and " << people << " person highlights";
    std::vector<std::wstring> selected;
    summary->FillPhrasesSelected(selected);
    EXPECT_NE(std::find(selected.begin(), selected.end(), L"radium"), selected.end());
    // The selection is the service's: nothing differs from it, nothing to rearrange.
    EXPECT_FALSE(summary->IsStatusConceptsChanged());
    EXPECT_FALSE(summary->IsStatusNEsChanged());
    EXPECT_FALSE(Enabled(QCmd::ID_CONCEPTS_REARRANGE));
    EXPECT_FALSE(Enabled(QCmd::ID_NE_REARRANGE));

    // The reply's topics are the table's keys, ticked in the topic pane.
    int rail = -1;
    ASSERT_EQ(NsGlobal::FindTopicIndex("Transport.rail_transport", rail, false), 0);
    EXPECT_NE(std::find(summary->GetTopicsRef().begin(), summary->GetTopicsRef().end(), "Transport.rail_transport"),
              summary->GetTopicsRef().end());
    CPaneTopics* topics = m_frame->GetPanes().GetPaneTopics();
    EXPECT_EQ(topics->GetTree()->GetCheckState(topics->FindTopicItem(rail)), TreeCheckChecked);
    EXPECT_EQ(topics->GetTree()->GetCheckState(topics->FindCategoryItem(L"Transport")), TreeCheckPartly);
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_TOPICS, true, true);
    SaveShot("fresh_summary_topics");
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_CONCEPTS, true, true);
    SaveShot("fresh_summary_concepts");

    // A structure chosen on the ribbon goes with the next request, and the service answers with it.
    MainFrameUI& ui = m_frame->GetMainFrameUI();
    Command(QCmd::ID_DOC_STRUCTURE_FIRST + 3);  // News Article
    EXPECT_FALSE(ui.IsAutoStructure());
    ASSERT_NE(OpenSummary(), nullptr);
    EXPECT_EQ(LastOptions().structure, "NewsArticle");
    EXPECT_EQ(ActiveSummary()->GetStructure(), "NewsArticle");
    EXPECT_EQ(ui.GetStructure(), QCmd::ID_DOC_STRUCTURE_FIRST + 3);
    // Automatic recognition again: no structure is sent.
    Command(QCmd::ID_AUTO_STRUCTURE);
    ASSERT_TRUE(ui.IsAutoStructure());
    ASSERT_NE(OpenSummary(), nullptr);
    EXPECT_EQ(LastOptions().structure, "");
    EXPECT_TRUE(m_frame->messages.empty()) << m_frame->messages[0];
}

// A file dropped on a pane and a link dropped on a summary's page reach the frame as drops on it do.
TEST_F(SummaryRoads, FilesAndLinksDroppedOnAPaneOrAPageOpenSummaryWindows)
{
    ASSERT_NE(OpenSummary(), nullptr);

    std::size_t before = Windows();
    const std::string list = "file://" + m_file + "\r\n";
    auto* paneTarget = static_cast<CDropTarget*>(m_frame->GetPanes().GetPaneConcepts()->GetDropTarget());
    ASSERT_NE(paneTarget, nullptr);
    EXPECT_TRUE(paneTarget->HandleDrop("text/uri-list", list.data(), list.size()));
    ASSERT_TRUE(WaitForWindow(before + 1)) << m_log.Text();
    EXPECT_EQ(m_service.GetRequests().back().Path(), "/summarizeFileContent");

    // The page hears the drop itself: a drop event with the link, as the engine fires it.
    before = Windows();
    auto* view = dynamic_cast<CViewSummary*>(ActiveDoc()->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(UiTest::RunInPage(view->GetPage()->GetWebView(),
                                  "var t = new DataTransfer(); t.setData('text/uri-list', 'http://example.com/dropped');"
                                  "document.body.dispatchEvent(new DragEvent('drop', {dataTransfer: t, bubbles: true,"
                                  " cancelable: true})); 0"));
    ASSERT_TRUE(WaitForWindow(before + 1)) << m_log.Text();
    EXPECT_EQ(m_service.GetRequests().back().Path(), "/summarize");
    EXPECT_EQ(m_service.GetRequests().back().Query("url"), "http://example.com/dropped");
}

TEST_F(SummaryRoads, RearrangingSendsTheCheckedTermsAndOpensANewWindow)
{
    const CSummary* first = OpenSummary();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(Enabled(QCmd::ID_CONCEPTS_REARRANGE));
    EXPECT_FALSE(Enabled(QCmd::ID_NE_REARRANGE));
    MainFrameUI& ui = m_frame->GetMainFrameUI();
    const struct {
        const char* name;
        CPaneAbstract* pane;
        int paneId;
        Category category;
        int command;
        bool concepts;
    } rows[] = {
        {"concepts", m_frame->GetPanes().GetPaneConcepts(), QPane::ID_PANE_CONCEPTS, Category::Concepts,
         QCmd::ID_CONCEPTS_REARRANGE, true},
        {"named entities", m_frame->GetPanes().GetPaneNamedEntities(), QPane::ID_PANE_NAMED_ENTITIES, Category::NamedEntities,
         QCmd::ID_NE_REARRANGE, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CSummary* shown = ActiveSummary();
        ClickCheckBox(row.pane, row.paneId);
        ASSERT_TRUE(UiTest::WaitFor([&] {
            return (row.concepts ? ui.IsRearrangeEnabled(false) : ui.IsRearrangeEnabled(true)) && Enabled(row.command);
        }));
        ReorderTermList checked;
        row.concepts ? shown->GetReorderConcepts(checked) : shown->GetReorderNamedEntities(checked);
        ASSERT_FALSE(checked.empty()) << "the click checked a term of the summary";

        const std::size_t before = Windows();
        const std::size_t requests = m_service.GetRequestCount();
        ASSERT_TRUE(UiInput::Activate(m_frame));
        ASSERT_TRUE(UiInput::ClickRibbonButton(Ribbon(), row.category, row.command));
        ASSERT_TRUE(WaitForWindow(before + 1)) << m_log.Text();
        EXPECT_EQ(m_service.GetRequestCount(), requests + 1);
        // The service got the source again with the checked terms of the category, and only those.
        EXPECT_EQ(m_service.GetRequests().back().Path(), "/summarizeFileContent");
        const StandIn::SummaryRequest sent = LastOptions();
        EXPECT_EQ(row.concepts ? sent.reorderConcepts : sent.reorderNamedEntities, checked);
        EXPECT_TRUE((row.concepts ? sent.reorderNamedEntities : sent.reorderConcepts).empty());
        // The new window's summary keeps those terms checked; the window it came from stays as it was.
        CSummary* rearranged = ActiveSummary();
        EXPECT_NE(rearranged, shown);
        ReorderTermList kept;
        row.concepts ? rearranged->GetReorderConcepts(kept) : rearranged->GetReorderNamedEntities(kept);
        EXPECT_EQ(kept, checked);
    }
    EXPECT_TRUE(m_frame->messages.empty());
}

TEST_F(SummaryRoads, TheUpdateWorksInANewWindowOrInPlace)
{
    CSummary* first = OpenSummary();
    ASSERT_NE(first, nullptr);
    const std::size_t firstItems = first->GetItems().size();
    MainFrameUI& ui = m_frame->GetMainFrameUI();
    ui.OnSizeCommand(QCmd::ID_SIZE_SENTENCES);
    Ribbon().SetEditText(QCmd::ID_SIZE_SENTENCES_VALUE, "2");

    // "In New Window" (the default): a new window with the new size; the first stays as it was.
    ASSERT_TRUE(ui.IsSummarizeInNewWindow());
    const std::size_t windows = Windows() + 1;
    ASSERT_TRUE(UiInput::Activate(m_frame));
    ASSERT_TRUE(UiInput::ClickRibbonButton(Ribbon(), Category::Summary, QCmd::ID_SUMMARY_REARRANGE));
    ASSERT_TRUE(WaitForWindow(windows)) << m_log.Text();
    const StandIn::RecordedRequest sent = m_service.GetRequests().back();
    EXPECT_EQ(sent.Query("summaryRestriction"), "2");
    EXPECT_FALSE(sent.HasQuery("usePercentRestriction"));
    EXPECT_TRUE(LastOptions().reorderConcepts.empty() && LastOptions().reorderNamedEntities.empty()) << "no reorder list";
    CSummary* second = ActiveSummary();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetItems().size(), 2u);
    EXPECT_EQ(first->GetItems().size(), firstItems);

    // In place: a changed summary is offered for the history first; Cancel leaves everything.
    Ribbon().SetEditText(QCmd::ID_SIZE_SENTENCES_VALUE, "3");
    std::size_t requests = m_service.GetRequestCount();
    m_frame->answers = {wxID_CANCEL};
    Command(QCmd::ID_SUMMARIZE_HERE);  // "In Active Window" updates at once
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_frame->messages.empty(); }));
    EXPECT_EQ(m_frame->messages.back(), wxString::FromUTF8(("Save '" + m_file + "' document to history?").c_str()));
    UiTest::Flush();
    EXPECT_FALSE(ui.IsSummarizeInNewWindow());
    EXPECT_EQ(m_service.GetRequestCount(), requests);
    EXPECT_EQ(second->GetItems().size(), 2u);

    // No: the window's own summary takes the reply.
    const struct {
        int answer;
        const char* size;
        std::size_t history;  // entries kept afterwards
    } steps[] = {{wxID_NO, "3", 0}, {wxID_YES, "1", 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.size);
        // A checked concept offers Rearrange; the new content has no such check, and the offer goes with it.
        ClickCheckBox(m_frame->GetPanes().GetPaneConcepts(), QPane::ID_PANE_CONCEPTS);
        ASSERT_TRUE(UiTest::WaitFor([&] { return ui.IsRearrangeEnabled(false); }));
        Ribbon().SetEditText(QCmd::ID_SIZE_SENTENCES_VALUE, step.size);
        requests = m_service.GetRequestCount();
        m_frame->messages.clear();
        m_frame->answers = {step.answer};
        Command(QCmd::ID_SUMMARY_REARRANGE);
        const std::size_t items = static_cast<std::size_t>(std::stoi(step.size));
        ASSERT_TRUE(UiTest::WaitFor([&] {
            return m_service.GetRequestCount() == requests + 1 && !m_frame->GetController().GetRoads().IsRequestRunning() &&
                   second->GetItems().size() == items;
        })) << m_log.Text();
        EXPECT_EQ(ActiveSummary(), second);
        EXPECT_EQ(Windows(), windows);
        EXPECT_EQ(second->GetSummarySize(), static_cast<int>(items));
        EXPECT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetCount(), step.history);
        ASSERT_EQ(m_frame->messages.size(), 1u) << "only the question";
        // The page shows the new summary.
        EXPECT_TRUE(UiTest::WaitFor([&] { return ActiveDoc()->GetSummaryText() == second->GetSummaryText(); }));
        EXPECT_FALSE(second->IsStatusConceptsChanged());
        EXPECT_FALSE(ui.IsRearrangeEnabled(false));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !Enabled(QCmd::ID_CONCEPTS_REARRANGE); }));
    }
}

TEST_F(SummaryRoads, FailuresLeaveTheShownSummaryAsItWas)
{
    CSummary* shown = OpenSummary();
    ASSERT_NE(shown, nullptr);
    const std::wstring text = shown->GetSummaryText();
    const std::size_t concepts = TopLevelItems(m_frame->GetPanes().GetPaneConcepts());
    const std::size_t windows = Windows();
    MainFrameUI& ui = m_frame->GetMainFrameUI();
    const NETypeCheckState presentTypes = ui.GetPresentTypes();
    const NETypeCheckState shownTypes = ui.GetShownTypes();
    ASSERT_NE(std::count(presentTypes.begin(), presentTypes.end(), true), 0) << "the summary has entities";
    const std::string notASummary = "<?xml version=\"1.0\"?><other/>";
    const struct {
        const char* name;
        bool newWindow;
        int command;  // the update, or a rearrangement by the checked concepts
        std::function<void()> arrange;
        wxString message;
    } cases[] = {
        {"in place, a reply that is no summary", false, QCmd::ID_SUMMARY_REARRANGE, [&] { m_service.AnswerWithBody(notASummary); },
         "Creating summary error: CSummary::CreateTree error: 'summaryResult' expected, 'other' received"},
        {"in place, status 500", false, QCmd::ID_SUMMARY_REARRANGE, [&] { m_service.AnswerWithStatus(500, "Internal Server Error"); },
         "Cannot summarize file: try later or contact support service"},
        {"in a new window, no window can be made", true, QCmd::ID_SUMMARY_REARRANGE,
         [&] {
             m_service.AnswerNormally();
             m_frame->refuseWindows = true;
         },
         "Cannot open a window for the summary."},
        {"in a new window, a reply that is no summary", true, QCmd::ID_SUMMARY_REARRANGE,
         [&] {
             m_frame->refuseWindows = false;
             m_service.AnswerWithBody(notASummary);
         },
         "CSummary::CreateTree error: 'summaryResult' expected, 'other' received"},
        {"rearranging by concepts, status 500", true, QCmd::ID_CONCEPTS_REARRANGE,
         [&] {
             m_service.AnswerWithStatus(500, "Internal Server Error");
             ClickCheckBox(m_frame->GetPanes().GetPaneConcepts(), QPane::ID_PANE_CONCEPTS);
             ASSERT_TRUE(UiTest::WaitFor([&] { return ui.IsRearrangeEnabled(false); }));
         },
         "Cannot summarize bin data: uploadcontent: try later or contact support service"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (ui.IsSummarizeInNewWindow() != c.newWindow)
            Command(QCmd::ID_NEW_WINDOW_TOGGLE);
        c.arrange();
        m_frame->messages.clear();
        m_frame->answers = {wxID_NO};  // the in-place question: not stored
        const std::size_t requests = m_service.GetRequestCount();
        Command(c.command);
        // In place the question comes first; the failure's message last.
        const std::size_t messages = c.newWindow ? 1 : 2;
        ASSERT_TRUE(UiTest::WaitFor([&] {
            return m_service.GetRequestCount() == requests + 1 && !m_frame->GetController().GetRoads().IsRequestRunning() &&
                   m_frame->messages.size() == messages;
        })) << m_log.Text();
        UiTest::Flush();
        EXPECT_EQ(m_frame->messages.back(), c.message);
        // The summary, its window, the ribbon and the panes as they were.
        EXPECT_EQ(Windows(), windows);
        EXPECT_EQ(ActiveSummary(), shown);
        EXPECT_EQ(ui.GetAttachedSummary(), shown);
        EXPECT_EQ(shown->GetSummaryText(), text);
        EXPECT_EQ(TopLevelItems(m_frame->GetPanes().GetPaneConcepts()), concepts);
        EXPECT_EQ(ui.GetPresentTypes(), presentTypes);
        EXPECT_EQ(ui.GetShownTypes(), shownTypes);
    }
}

TEST_F(SummaryRoads, TheRibbonThePanesAndTheStatusBarFollowTheActiveWindow)
{
    MainFrameUI& ui = m_frame->GetMainFrameUI();
    const int summaryCommands[] = {QCmd::ID_SUMMARY_REARRANGE, QCmd::ID_CONCEPTS_UPDATE_TREE, QCmd::ID_NE_UPDATE_TREE,
                                   QCmd::ID_CONCEPTS_COUNT, QCmd::ID_NE_COUNT};
    const auto summaryCommandsEnabled = [&](bool enabled) {
        bool all = true;
        for (int id : summaryCommands) {
            if (Enabled(id) != enabled) {
                ADD_FAILURE() << "command " << id << (enabled ? " off" : " on");
                all = false;
            }
        }
        return all;
    };
    // No window.
    EXPECT_TRUE(summaryCommandsEnabled(false));
    EXPECT_FALSE(Enabled(QCmd::ID_SUMMARY_WINDOWS));

    // A summary window: its commands, its status, its panes.
    CSummary* summary = OpenSummary();
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(summaryCommandsEnabled(true));
    EXPECT_TRUE(Enabled(QCmd::ID_SUMMARY_WINDOWS));
    EXPECT_TRUE(Enabled(QCmd::ID_SAVE_TO_HISTORY)) << "a new summary is not in the history";

    // Kept in the history, and its entry opened in a history window: read-only, no summary commands.
    CDocSummary* doc = ActiveDoc();
    ASSERT_TRUE(doc->SaveToHistory());
    EXPECT_TRUE(UiTest::WaitFor([&] { return Status(QCmd::ID_STATUS_HISTORY) == "Saved in History"; }));
    EXPECT_FALSE(Enabled(QCmd::ID_SAVE_TO_HISTORY));
    CHistoryFile* entry = doc->GetHistoryEntry();
    m_frame->HistoryDocOpen(entry);
    ASSERT_TRUE(UiTest::WaitFor([&] {
        return ui.GetAttachedHistory() == entry && Status(QCmd::ID_STATUS_READ_ONLY) == "Read-only" &&
               Status(QCmd::ID_STATUS_HISTORY) == "History";
    }));
    EXPECT_EQ(ui.GetAttachedSummary(), nullptr);
    EXPECT_TRUE(summaryCommandsEnabled(false));
    EXPECT_EQ(TopLevelItems(m_frame->GetPanes().GetPaneConcepts()), 0u);
    EXPECT_EQ(TopLevelItems(m_frame->GetPanes().GetPaneNamedEntities()), 0u);

    // Ctrl+Tab, pressed as a user does, goes to the next window and back.
    for (const bool toSummary : {true, false}) {
        SCOPED_TRACE(toSummary ? "to the summary" : "to the history entry");
        ASSERT_TRUE(UiInput::Activate(m_frame));
        ASSERT_TRUE(UiInput::PressKey(WXK_TAB, wxMOD_CONTROL));
        ASSERT_TRUE(UiTest::WaitFor([&] {
            return toSummary ? ui.GetAttachedSummary() == summary && Status(QCmd::ID_STATUS_READ_ONLY) == "Editable" &&
                                   TopLevelItems(m_frame->GetPanes().GetPaneConcepts()) > 0
                             : ui.GetAttachedHistory() == entry && Status(QCmd::ID_STATUS_READ_ONLY) == "Read-only";
        }));
        EXPECT_TRUE(summaryCommandsEnabled(toSummary));
    }

    // The last window closes: no summary, empty panes and status texts, the commands off; rearranging and
    // updating send nothing.
    for (CChildFrame* child : m_host->GetChildFrames())
        child->Close(true);
    ASSERT_TRUE(UiTest::WaitFor([&] {
        return m_frame->GetChildCount() == 0 && ui.GetAttachedSummary() == nullptr && ui.GetAttachedHistory() == nullptr &&
               Status(QCmd::ID_STATUS_READ_ONLY).empty() && Status(QCmd::ID_STATUS_HISTORY).empty();
    }));
    EXPECT_EQ(TopLevelItems(m_frame->GetPanes().GetPaneConcepts()), 0u);
    EXPECT_EQ(TopLevelItems(m_frame->GetPanes().GetPaneNamedEntities()), 0u);
    EXPECT_TRUE(summaryCommandsEnabled(false));
    EXPECT_FALSE(Enabled(QCmd::ID_CONCEPTS_REARRANGE));
    EXPECT_FALSE(Enabled(QCmd::ID_SUMMARY_WINDOWS));
    const std::size_t requests = m_service.GetRequestCount();
    m_frame->messages.clear();
    ui.SetRearrangeEnabled(false, true);  // as a late report from a pane would leave it
    for (int id : {QCmd::ID_CONCEPTS_REARRANGE, QCmd::ID_NE_REARRANGE, QCmd::ID_SUMMARY_REARRANGE})
        Command(id);
    UiTest::Flush();
    EXPECT_FALSE(Enabled(QCmd::ID_CONCEPTS_REARRANGE)) << "no summary to send again";
    EXPECT_EQ(m_service.GetRequestCount(), requests);
    EXPECT_TRUE(m_frame->messages.empty());
}

TEST_F(SummaryRoads, TheNumbersAndTypesShownFollowTheRibbon)
{
    CSummary* summary = OpenSummary();
    ASSERT_NE(summary, nullptr);
    CPaneAbstract* concepts = m_frame->GetPanes().GetPaneConcepts();
    ASSERT_GE(TopLevelItems(concepts), 2u);

    // A count typed into its box and confirmed with Enter, as a user does: the summary takes it, and the concept
    // pane shows that many concepts.
    const struct {
        Category category;
        int box;
        std::function<int()> count;
    } counts[] = {
        {Category::Concepts, QCmd::ID_CONCEPTS_COUNT, [&] { return summary->GetCountConcepts(); }},
        {Category::NamedEntities, QCmd::ID_NE_COUNT, [&] { return summary->GetCountNamedEntities(); }},
    };
    for (const auto& row : counts) {
        SCOPED_TRACE(row.box);
        Ribbon().SetActiveCategory(row.category);
        UiTest::Flush();
        Ribbon().SetEditText(row.box, "");
        ASSERT_TRUE(Ribbon().FocusBox(row.box));
        ASSERT_TRUE(UiTest::WaitFor([&] { return Ribbon().GetFocusedCommandId() == row.box; }));
        ASSERT_TRUE(UiInput::TypeText("1"));
        ASSERT_TRUE(UiInput::PressKey(WXK_RETURN));
        ASSERT_TRUE(UiTest::WaitFor([&] { return row.count() == 1; }));
    }
    EXPECT_EQ(TopLevelItems(concepts), 1u);

    // A named-entity type switched off: the pane's tree and the summary's flags follow.
    const int organization = 1;
    const auto types = [&] {
        return PaneFixture::Texts(m_frame->GetPanes().GetPaneNamedEntities()->GetTree()->GetModel(), TreeItemNone);
    };
    ASSERT_NE(std::find(types().begin(), types().end(), L"Organization"), types().end());
    Command(QCmd::ID_NE_TYPE_FIRST + organization);
    ASSERT_TRUE(UiTest::WaitFor([&] { return !summary->GetNETypeCheckState()[organization]; }));
    EXPECT_TRUE(UiTest::WaitFor([&] {
        const std::vector<std::wstring> now = types();
        return std::find(now.begin(), now.end(), L"Organization") == now.end();
    }));
}

TEST_F(SummaryRoads, KeptSummariesAreAddedOverwrittenRenamedAndDeletedInTheHistoryFile)
{
    PaneFixture::AnsweringNotices notices;  // the history pane's delete question: Yes
    const char* const names[] = {"first.txt", "second.txt", "third.txt"};
    std::vector<CDocSummary*> docs;
    for (const char* name : names) {
        std::ofstream(m_dir + "/" + name) << kDocument;
        const std::size_t before = Windows();
        NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8((m_dir + "/" + name).c_str()));
        ASSERT_TRUE(WaitForWindow(before + 1)) << m_log.Text();
        docs.push_back(ActiveDoc());
        ASSERT_TRUE(docs.back()->SaveToHistory()) << "added";
    }
    ASSERT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetCount(), 3u);

    // The first, active again, is updated in place to two sentences and kept again: its entry is overwritten.
    ASSERT_TRUE(m_host->ActivateDocumentFrame(docs[0]));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetMainFrameUI().GetAttachedSummary() == docs[0]->GetSummary(); }));
    m_frame->GetMainFrameUI().OnSizeCommand(QCmd::ID_SIZE_SENTENCES);
    Ribbon().SetEditText(QCmd::ID_SIZE_SENTENCES_VALUE, "2");
    Command(QCmd::ID_SUMMARIZE_HERE);
    ASSERT_TRUE(UiTest::WaitFor([&] { return docs[0]->GetSummary()->GetItems().size() == 2 && docs[0]->IsModified(); }))
        << m_log.Text();
    ASSERT_TRUE(docs[0]->SaveToHistory());
    const std::wstring overwritten = docs[0]->GetSummary()->GetStatistic();
    ASSERT_NE(overwritten.find(L"2 sentences"), std::wstring::npos) << NsGlobal::ToStdString(overwritten);

    // The second renamed, as the history pane's Rename does.
    ASSERT_TRUE(m_frame->HistoryDocRename(docs[1]->GetHistoryEntry(), L"Curie, renamed"));

    // The third deleted from the history pane: its entry selected by a click, and the pane's Delete.
    m_frame->GetPanes().ShowPane(QPane::ID_PANE_HISTORY, true, true);
    CPaneHistory* pane = m_frame->GetPanes().GetPaneHistory();
    CTreeCtrlFX* tree = pane->GetTree();
    tree->ExpandAll(TreeItemNone);
    UiTest::Flush();
    const TreeItem third = PaneFixture::FindText(tree->GetModel(), L"third.txt");
    ASSERT_NE(third, TreeItemNone);
    tree->EnsureVisible(third);
    UiTest::Flush();
    wxRect label;
    ASSERT_TRUE(tree->GetItemRect(third, label, true));
    ASSERT_TRUE(PaneUi::Click(tree, PaneUi::Centre(label)));
    ASSERT_TRUE(UiTest::WaitFor([&] { return tree->GetSelection() == third; }));
    NsMessage::SendMessage(pane, QMsg::WM_HISTORYDELETEITEM);
    ASSERT_EQ(m_frame->GetController().GetHistory().GetHistoryList().GetCount(), 2u);
    EXPECT_EQ(docs[2]->GetHistoryEntry(), nullptr) << "its summary forgot the deleted entry";

    // After the program, the file holds what the user did, as the next start reads it.
    m_frame->Destroy();
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_frame; }));
    CHistoryList restarted(m_dir + "/quillet_history.bin");
    restarted.Load();
    ASSERT_EQ(restarted.GetCount(), 2u);
    const CHistoryFile* first = restarted.GetEntries()[0];
    const CHistoryFile* second = restarted.GetEntries()[1];
    EXPECT_EQ(first->GetTitle(), L"first.txt");
    EXPECT_EQ(first->GetStatistic(), overwritten);
    EXPECT_EQ(first->GetSummarySize(), 2);
    EXPECT_EQ(second->GetTitle(), L"Curie, renamed");
    EXPECT_EQ(second->GetName(), L"second.txt");
}

}  // namespace

namespace {

TEST_F(SummaryRoads, AnOrdinarySessionLogsNoFailedCheck)
{
    // Three documents summarized, concepts and an entity ticked in each pane by real clicks, windows changed,
    // the windows closed: nothing in the log is a failed check.
    for (int i = 0; i < 3; ++i) {
        const std::string path = m_dir + "/session " + std::to_string(i) + ".txt";
        std::ofstream(path) << kDocument;
        const std::size_t before = Windows();
        NsMessage::PostTextMessage(m_frame, QMsg::WM_SUMMARIZEFILE, wxString::FromUTF8(path.c_str()));
        ASSERT_TRUE(WaitForWindow(before + 1)) << m_log.Text();
        ClickCheckBox(m_frame->GetPanes().GetPaneConcepts(), QPane::ID_PANE_CONCEPTS);
        ClickCheckBox(m_frame->GetPanes().GetPaneNamedEntities(), QPane::ID_PANE_NAMED_ENTITIES);
        ASSERT_TRUE(UiTest::WaitFor([&] { return m_frame->GetMainFrameUI().IsRearrangeEnabled(true); }));
    }
    for (CChildFrame* child : m_host->GetChildFrames()) {
        child->Activate();
        UiTest::Flush();
    }
    m_frame->answers = {wxID_NO, wxID_NO, wxID_NO};
    for (CDocSummary* doc : m_host->GetSummaryDocuments())
        m_frame->GetController().GetWindows().CloseWindowNow(*doc);
    ASSERT_TRUE(UiTest::WaitFor([&] { return Windows() == 0 && m_frame->GetNotebook()->GetPageCount() == 0; }));
    EXPECT_EQ(m_log.Messages().find("|ERROR| Error in '"), std::string::npos) << m_log.Text();
}

}  // namespace
