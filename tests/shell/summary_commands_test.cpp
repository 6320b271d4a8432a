// The commands on the active summary without a window: rearranging in place sends the summary's own checks
// and keeps its window, and stops where the summary cannot be replaced; rearranging into a new window sends
// the ribbon's terms and keeps them checked there; the update reads the reply into the same summary or opens
// a new window as the ribbon says; a request the road observer takes away sends nothing.
#include "tests/shell/summary_fixture.h"

namespace {

using namespace SummaryTest;

// ---- rearranging in place ----

// The first concept and the first entity type that have terms below them get their first term checked.
void CheckFirstTerms(CSummary& summary)
{
    for (CSummaryTree* tree : {summary.GetConceptTree(), summary.GetNETree()}) {
        ASSERT_NE(tree, nullptr);
        for (CSummaryNode* node : *tree->GetRootItem()->GetNodes()) {
            if (node != nullptr && node->GetNodesCount() > 0) {
                (*node->GetNodes())[0]->SetChecked(true);
                break;
            }
        }
    }
}

struct InPlaceVariant {
    const char* name;
    bool namedEntities;
    void (CSummaryCommands::*run)();
    const char* func;
};

const InPlaceVariant kInPlaceVariants[] = {
    {"concepts", false, &CSummaryCommands::OnRearrangeConceptTree, "CMainFrame::OnRearrangeConceptTree'"},
    {"named entities", true, &CSummaryCommands::OnRearrangeNETree, "CMainFrame::OnRearrangeNETree'"},
};

TEST_F(SummaryController, RearrangingInPlaceSendsTheSummarysOwnChecksAndKeepsThemInTheSameWindow)
{
    for (const InPlaceVariant& variant : kInPlaceVariants) {
        SCOPED_TRACE(variant.name);
        CDocSummary* doc = OpenSummary();
        ASSERT_NE(doc, nullptr);
        CSummary* summary = doc->GetSummary();
        CheckFirstTerms(*summary);
        ReorderTermList concepts;
        ReorderTermList entities;
        summary->GetReorderConcepts(concepts);
        summary->GetReorderNamedEntities(entities);
        ASSERT_FALSE(concepts.empty());
        ASSERT_FALSE(entities.empty());

        const std::size_t windows = Windows();
        const int fills = m_host.paneFills;
        const int exchanges = m_host.exchanges;
        const std::size_t logged = m_log.Messages().size();
        m_notices.questions.clear();
        m_notices.answers = {NsNotice::IDNO};  // the new summary is not stored yet: let it go
        (m_controller->GetCommands().*variant.run)();
        m_host.Pump();

        ASSERT_EQ(m_notices.questions.size(), 1u);
        EXPECT_EQ(m_notices.questions[0], L"Save '" + m_file + L"' document to history?");
        ASSERT_EQ(m_host.exchanges, exchanges + 1);
        // The concept variant sends both lists, the entity variant the entities alone.
        EXPECT_EQ(m_host.lastJob.reorderConcepts, variant.namedEntities ? ReorderTermList() : concepts);
        EXPECT_EQ(m_host.lastJob.reorderNamedEntities, entities);
        // The same window and the same summary, its content read anew, the terms sent checked again.
        EXPECT_EQ(Windows(), windows);
        EXPECT_EQ(Active(), doc);
        EXPECT_EQ(doc->GetSummary(), summary);
        EXPECT_EQ(m_ui.GetAttachedSummary(), summary);
        ReorderTermList after;
        if (variant.namedEntities) {
            summary->GetReorderNamedEntities(after);
            EXPECT_EQ(after, entities);
        } else {
            summary->GetReorderConcepts(after);
            EXPECT_EQ(after, concepts);
        }
        EXPECT_EQ(m_host.panes, summary);
        EXPECT_EQ(m_host.paneFills, fills + 1);
        EXPECT_FALSE(m_host.progressShown);
        EXPECT_GT(m_host.busyShows, 0);
        EXPECT_EQ(m_host.busyDepth, 0) << "the wait cursor goes with the operation";
        EXPECT_FALSE(FailedChecks(logged)) << m_log.Text();
    }
}

TEST_F(SummaryController, RearrangingInPlaceStopsWhereTheSummaryCannotBeReplaced)
{
    for (const InPlaceVariant& variant : kInPlaceVariants) {
        SCOPED_TRACE(variant.name);
        // Nothing attached: a failed check under the handler's name, and nothing sent.
        std::size_t logged = m_log.Messages().size();
        (m_controller->GetCommands().*variant.run)();
        EXPECT_NE(m_log.Messages().find(variant.func, logged), std::string::npos) << m_log.Text();
        EXPECT_EQ(m_host.exchanges, 0);

        CDocSummary* doc = OpenSummary();
        ASSERT_NE(doc, nullptr);
        CSummary* summary = doc->GetSummary();
        const int exchanges = m_host.exchanges;
        const int fills = m_host.paneFills;

        // Cancel to the question of storing the changed summary: nothing is sent.
        m_notices.answers = {NsNotice::IDCANCEL};
        (m_controller->GetCommands().*variant.run)();
        m_host.Pump();
        EXPECT_EQ(m_host.exchanges, exchanges);

        // The service fails: the error line and the error text itself, the summary shown as it was.
        const std::wstring title = doc->GetSummaryTitle();
        m_service.AnswerWithStatus(500, "Internal Server Error");
        m_notices.questions.clear();
        m_notices.answers = {NsNotice::IDNO, NsNotice::IDOK};
        logged = m_log.Messages().size();
        (m_controller->GetCommands().*variant.run)();
        m_host.Pump();
        EXPECT_EQ(m_host.exchanges, exchanges + 1);
        ASSERT_EQ(m_notices.questions.size(), 2u);
        const std::string log = m_log.Messages().substr(logged);
        const std::string prefix = "|ERROR| Cannot summarize (rearrange) file:  ";
        const std::size_t line = log.find(prefix);
        ASSERT_NE(line, std::string::npos) << log;
        const std::size_t from = line + prefix.size();
        EXPECT_EQ(log.substr(from, log.find('\n', from) - from), NsGlobal::ToStdString(m_notices.questions[1]));
        EXPECT_EQ(doc->GetSummary(), summary);
        EXPECT_EQ(doc->GetSummaryTitle(), title);
        EXPECT_EQ(m_host.paneFills, fills);
        EXPECT_EQ(m_host.busyDepth, 0);

        // A reply that is no summary: the summary shown keeps its content.
        m_service.AnswerNormally();
        m_service.AnswerWithBody("<?xml version=\"1.0\"?><other/>");
        m_notices.questions.clear();
        m_notices.answers = {NsNotice::IDNO, NsNotice::IDOK};
        (m_controller->GetCommands().*variant.run)();
        m_host.Pump();
        ASSERT_EQ(m_notices.questions.size(), 2u);
        EXPECT_EQ(m_notices.questions[1].rfind(L"Creating summary error: ", 0), 0u) << m_notices.questions[1];
        EXPECT_EQ(doc->GetSummary(), summary);
        EXPECT_EQ(doc->GetSummaryTitle(), title);
        EXPECT_EQ(m_host.paneFills, fills);
        m_service.AnswerNormally();

        // Without an active summary window (the ribbon still attached): a failed check, nothing sent.
        m_notices.answers = {NsNotice::IDNO};
        ASSERT_TRUE(m_host.UserCloses(*doc));
        m_ui.AttachSummary(summary);
        logged = m_log.Messages().size();
        const int before = m_host.exchanges;
        (m_controller->GetCommands().*variant.run)();
        EXPECT_NE(m_log.Messages().find(variant.func, logged), std::string::npos) << m_log.Text();
        EXPECT_EQ(m_host.exchanges, before);
        m_ui.Detach();
        m_host.Pump();
        m_host.exchanges = 0;
    }
}

// ---- into a new window, the update, and the road observer ----

TEST_F(SummaryController, RearrangingIntoANewWindowSendsTheRibbonsTermsAndKeepsThemCheckedThere)
{
    CDocSummary* doc = OpenSummary();
    ASSERT_NE(doc, nullptr);
    CSummary* summary = doc->GetSummary();
    CheckFirstTerms(*summary);
    UISummarizeOptions snapshot;
    m_ui.GetOptionsFromUI(snapshot);
    summary->GetReorderConcepts(snapshot.conceptReorder);
    summary->GetReorderNamedEntities(snapshot.namedEntityReorder);
    ASSERT_FALSE(snapshot.conceptReorder.empty());
    ASSERT_FALSE(snapshot.namedEntityReorder.empty());

    const std::size_t windows = Windows();
    const int exchanges = m_host.exchanges;
    m_notices.questions.clear();
    EXPECT_EQ(m_controller->GetCommands().RearrangeInNewWindow(snapshot), 0);
    m_host.Pump();

    ASSERT_EQ(m_host.exchanges, exchanges + 1);
    EXPECT_EQ(m_host.lastJob.reorderConcepts, snapshot.conceptReorder);
    EXPECT_EQ(m_host.lastJob.reorderNamedEntities, snapshot.namedEntityReorder);
    ASSERT_EQ(Windows(), windows + 1);
    CDocSummary* fresh = Active();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh, doc);
    ASSERT_NE(fresh->GetSummary(), nullptr);
    EXPECT_EQ(m_ui.GetAttachedSummary(), fresh->GetSummary());
    EXPECT_EQ(m_host.panes, fresh->GetSummary());
    ReorderTermList concepts;
    ReorderTermList entities;
    fresh->GetSummary()->GetReorderConcepts(concepts);
    fresh->GetSummary()->GetReorderNamedEntities(entities);
    EXPECT_EQ(concepts, snapshot.conceptReorder);
    EXPECT_EQ(entities, snapshot.namedEntityReorder);
    // The summary it was made from stays in its own window.
    EXPECT_EQ(doc->GetSummary(), summary);
    EXPECT_TRUE(m_notices.questions.empty());
}

TEST_F(SummaryController, TheUpdateReadsTheReplyIntoTheSameSummaryOrOpensANewWindowAsTheRibbonSays)
{
    m_ui.OnSummarizeWhere(QCmd::ID_SUMMARIZE_HERE);
    CDocSummary* doc = OpenSummary();
    ASSERT_NE(doc, nullptr);
    CSummary* summary = doc->GetSummary();
    const std::size_t windows = Windows();
    const int exchanges = m_host.exchanges;
    const int fills = m_host.paneFills;
    const std::size_t logged = m_log.Messages().size();
    m_notices.questions.clear();
    m_notices.answers = {NsNotice::IDNO};
    m_controller->GetCommands().OnSummaryUpdate();
    m_host.Pump();

    ASSERT_EQ(m_notices.questions.size(), 1u);
    EXPECT_EQ(m_notices.questions[0], L"Save '" + m_file + L"' document to history?");
    ASSERT_EQ(m_host.exchanges, exchanges + 1);
    EXPECT_TRUE(m_host.lastJob.reorderConcepts.empty());
    EXPECT_TRUE(m_host.lastJob.reorderNamedEntities.empty());
    EXPECT_NE(m_host.lastJob.file, nullptr) << "the file is read anew";
    EXPECT_EQ(Windows(), windows);
    EXPECT_EQ(Active(), doc);
    EXPECT_EQ(doc->GetSummary(), summary);
    EXPECT_EQ(m_ui.GetAttachedSummary(), summary);
    EXPECT_EQ(m_host.paneFills, fills + 1);
    EXPECT_FALSE(m_host.progressShown);
    EXPECT_FALSE(FailedChecks(logged)) << m_log.Text();

    // In a new window: the source's road, without the question.
    m_ui.OnSummarizeWhere(QCmd::ID_SUMMARIZE_NEW_WINDOW);
    m_notices.questions.clear();
    m_controller->GetCommands().OnSummaryUpdate();
    m_host.Pump();
    EXPECT_TRUE(m_notices.questions.empty());
    EXPECT_EQ(m_host.exchanges, exchanges + 2);
    ASSERT_EQ(Windows(), windows + 1);
    EXPECT_NE(Active(), doc);
    EXPECT_EQ(doc->GetSummary(), summary);
}

TEST_F(SummaryController, ACommandsRequestThatTheRoadObserverTakesAwaySendsNothing)
{
    m_ui.OnSummarizeWhere(QCmd::ID_SUMMARIZE_HERE);
    CDocSummary* doc = OpenSummary();
    ASSERT_NE(doc, nullptr);
    CSummary* summary = doc->GetSummary();
    std::vector<std::string> requested;
    m_controller->GetRoads().SetRoadObserver([&](Moment moment, int, const std::wstring& source) {
        if (moment != Moment::Requested)
            return true;
        requested.push_back(NsGlobal::ToStdString(source));
        return false;
    });
    struct Case {
        const char* name;
        void (*run)(CSummaryCommands&);
    };
    const Case cases[] = {
        {"the update in place", [](CSummaryCommands& c) { c.OnSummaryUpdate(); }},
        {"rearranging the concepts in place", [](CSummaryCommands& c) { c.OnRearrangeConceptTree(); }},
        {"rearranging the entities in place", [](CSummaryCommands& c) { c.OnRearrangeNETree(); }},
        {"rearranging into a new window", [](CSummaryCommands& c) { c.OnRearrange(false); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        requested.clear();
        m_notices.answers = {NsNotice::IDNO};
        test.run(m_controller->GetCommands());
        m_host.Pump();
        EXPECT_EQ(requested, std::vector<std::string>{NsGlobal::ToStdString(m_file)});
        EXPECT_EQ(m_host.exchanges, 1) << "only the first window's request was sent";
        EXPECT_EQ(Windows(), 1u);
        EXPECT_EQ(Active(), doc);
        EXPECT_EQ(doc->GetSummary(), summary);
        EXPECT_EQ(m_host.progressShows, 1);
        EXPECT_EQ(m_host.busyDepth, 0);
    }
}

}  // namespace
