#include "documents/doc_summary.h"

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/documents/doc_test_support.h"
#include "tests/model/summary_fixture.h"

namespace {

using DocTest::RecordingSite;
using DocTest::RecordingView;
using DocTest::ScriptedNotices;

// The title without the star that marks a modified document; tests append the star themselves. The
// quoted name has to match the source of the fixture's summary, because titles are compared whole.
const std::wstring kTitle = L"Summary of \"report.txt\"";
// Asked while the document has no history entry. Once an entry exists, an edited document gets the
// overwrite question instead.
const std::wstring kSaveQuestion = L"Save Summary of \"report.txt\" to History?";
const std::wstring kOverwriteQuestion =
    L"You made changes to the summary saved in History.\nOverwrite Summary of \"report.txt\"?";

// Where a document stands when it is asked to close.
enum class State { New, Stored, StoredEdited, NewDiscarded };

// Gives each test a document with a freshly attached, not yet stored summary and a view whose page
// already shows that summary's text.
class DocSummaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.SetView(&view);
        doc.AttachSummary(SummaryFixture::MakeSummary());
        // Storing reads the text back from the page, so the page has to start with the document's
        // text; otherwise Store() would write an empty summary.
        view.pageText = doc.GetSummaryText();
    }
    // Stores the document (answering nothing: storing asks nothing) and forgets the calls so far.
    void Store()
    {
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on with
        // the log not cleared.
        ASSERT_TRUE(doc.SaveToHistory());
        ASSERT_FALSE(doc.IsModified());
        // Later checks compare the whole log, so calls made while storing must not remain in it.
        view.calls.clear();
    }
    // The user types into the summary.
    void Edit(const std::wstring& text)
    {
        // The page text is set first because SetSummaryChanged carries no text: the document has
        // to find the new text whenever it reads the page.
        view.pageText = text;
        doc.SetSummaryChanged();
    }
    // Expects the fresh document of SetUp. Both stored states add one history entry, which the
    // expected counts of the close table include.
    void Reach(State state)
    {
        switch (state) {
        case State::New:
            break;
        case State::Stored:
            Store();
            break;
        case State::StoredEdited:
            Store();
            Edit(L"Edited by hand.");
            break;
        case State::NewDiscarded:
            // Discarding removes the question but not the modified flag: the matching table row
            // closes silently and still expects the star.
            doc.SetDiscardChanges();
            break;
        }
    }

    // The order of these members matters. The notices register themselves globally before the
    // document exists, and the document, declared last, is destroyed first, while the site and
    // view it points to are still alive.
    ScriptedNotices notices;
    RecordingSite site;
    RecordingView view;
    CDocSummary doc{&site};
};

TEST_F(DocSummaryTest, ANewSummaryCountsAsModifiedAndCarriesTheStar)
{
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetTitle(), kTitle + L"*");
    // The one report comes from attaching the summary in SetUp. The store below adds the second,
    // so the frame hears of the flag going on and of it going off.
    EXPECT_EQ(site.modifiedReports, 1);
    // Modified and edited are different things: a new summary is modified because it is not in the
    // history, though no one has typed into it.
    EXPECT_FALSE(doc.IsEdited());

    Store();
    EXPECT_EQ(doc.GetTitle(), kTitle);
    EXPECT_EQ(site.modifiedReports, 2);
    EXPECT_TRUE(doc.GetSummary()->IsInHistory());
}

// The close question of a window (SaveModified) and of the program's exit or the windows dialog
// (SaveAndContinue): what is asked, what is stored, and whether the window may go.
struct CloseCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    State state;
    bool exitRoad;  // SaveAndContinue instead of SaveModified
    // Queued in every row, also where no question is due; there it simply stays in the queue.
    int answer;
    // Takes effect after the state has been reached, so the preparing store still succeeds.
    bool failWrites;
    bool mayClose;
    const std::wstring* question;  // null: nothing is asked
    // Includes the store that prepared the state. StoredEdited answered with Yes gives one entry
    // added plus one overwritten, so 2; with a failed overwrite it stays at 1.
    int stores;                    // entries written (added or overwritten)
    bool modifiedAfter;
    // True just for a Yes that was stored through SaveModified. The same answer through
    // SaveAndContinue leaves the document not closing.
    bool closingAfter;
};

class DocSummaryClose : public DocSummaryTest, public ::testing::WithParamInterface<CloseCase> {};

// An answer of No lets the window go but leaves the document modified, so those rows pair mayClose
// true with modifiedAfter true. A failed store acts like Cancel: the window stays and the flag
// remains.
const CloseCase kCloseCases[] = {
    {"NewCancelKeepsTheWindow", State::New, false, NsNotice::IDCANCEL, false, false, &kSaveQuestion, 0, true, false},
    {"NewNoClosesWithoutStoring", State::New, false, NsNotice::IDNO, false, true, &kSaveQuestion, 0, true, false},
    {"NewYesStoresAndCloses", State::New, false, NsNotice::IDYES, false, true, &kSaveQuestion, 1, false, true},
    {"NewYesWithAFailedStoreKeepsTheWindow", State::New, false, NsNotice::IDYES, true, false, &kSaveQuestion, 0, true,
     false},
    {"StoredUnchangedClosesWithoutAQuestion", State::Stored, false, NsNotice::IDCANCEL, false, true, nullptr, 1,
     false, false},
    {"StoredEditedYesOverwrites", State::StoredEdited, false, NsNotice::IDYES, false, true, &kOverwriteQuestion, 2,
     false, true},
    {"StoredEditedYesWithAFailedStoreKeepsTheWindow", State::StoredEdited, false, NsNotice::IDYES, true, false,
     &kOverwriteQuestion, 1, true, false},
    {"StoredEditedNoClosesAndKeepsTheOldEntry", State::StoredEdited, false, NsNotice::IDNO, false, true,
     &kOverwriteQuestion, 1, true, false},
    {"DiscardedClosesWithoutAQuestion", State::NewDiscarded, false, NsNotice::IDYES, false, true, nullptr, 0, true,
     false},
    {"ExitCancelKeepsTheProgram", State::New, true, NsNotice::IDCANCEL, false, false, &kSaveQuestion, 0, true, false},
    {"ExitYesStores", State::New, true, NsNotice::IDYES, false, true, &kSaveQuestion, 1, false, false},
    {"ExitYesWithAFailedStoreKeepsTheProgram", State::New, true, NsNotice::IDYES, true, false, &kSaveQuestion, 0,
     true, false},
    {"ExitNoGoesOn", State::New, true, NsNotice::IDNO, false, true, &kSaveQuestion, 0, true, false},
    {"ExitOnAStoredSummaryAsksNothing", State::Stored, true, NsNotice::IDCANCEL, false, true, nullptr, 1, false,
     false},
};

TEST_P(DocSummaryClose, AsksStoresAndAnswers)
{
    const CloseCase& c = GetParam();
    Reach(c.state);
    // Has to follow Reach, whose own store would otherwise be refused and leave the wrong starting
    // state.
    site.failWrites = c.failWrites;
    notices.answers.push_back(c.answer);

    const bool mayClose = c.exitRoad ? doc.SaveAndContinue() : doc.SaveModified();

    EXPECT_EQ(mayClose, c.mayClose);
    if (c.question == nullptr) {
        EXPECT_TRUE(notices.questions.empty());
    } else {
        // Fatal, because the lines below index the first question, style and caption.
        ASSERT_EQ(notices.questions.size(), 1u);
        EXPECT_EQ(notices.questions[0], *c.question);
        EXPECT_EQ(notices.styles[0], NsNotice::MB_YESNOCANCEL | NsNotice::MB_ICONQUESTION);
        EXPECT_EQ(notices.captions[0], L"Quillet");
    }
    // An added entry lands in entries, while an overwrite changes that entry in place and leaves a
    // copy in written. The sum is therefore the number of successful writes.
    EXPECT_EQ(static_cast<int>(site.entries.size() + site.written.size()), c.stores);
    EXPECT_EQ(doc.IsModified(), c.modifiedAfter);
    EXPECT_EQ(doc.GetTitle(), kTitle + (c.modifiedAfter ? L"*" : L""));
    EXPECT_EQ(doc.IsClosing(), c.closingAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocSummaryClose, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(DocSummaryTest, StoringAgainOverwritesTheEntryWithTheEditsAndTheSummarysOwnNumbers)
{
    Store();
    CHistoryFile* entry = doc.GetHistoryEntry();
    ASSERT_NE(entry, nullptr);
    // Copied by value, since the overwrite below changes this very entry.
    const std::wstring structure = entry->GetStructure();
    // Renames the entry behind the document's back. The overwrite has to carry this title over
    // instead of going back to the name of the source.
    entry->SetTitle(L"My title");
    Edit(L"Edited by hand.");
    ASSERT_TRUE(doc.IsModified());

    // "Save to History" on a changed summary overwrites at once, without a question.
    doc.OnSaveToHistory();

    EXPECT_TRUE(notices.questions.empty());
    ASSERT_EQ(site.updateCalls, 1);
    ASSERT_EQ(site.written.size(), 1u);
    const CHistoryFile& fresh = *site.written[0];
    EXPECT_EQ(fresh.GetIdent(), entry->GetIdent());
    EXPECT_EQ(fresh.GetTitle(), L"My title");
    EXPECT_EQ(fresh.GetText(), L"Edited by hand.");
    // Size and item total come from the summary, not from the text: replacing the text by one
    // short sentence leaves 5 and 20 as they were.
    EXPECT_EQ(fresh.GetSummarySize(), 5);
    EXPECT_EQ(fresh.GetTotalItemsCount(), 20);
    // The document's entry took the new content and kept its structure.
    EXPECT_EQ(site.entries.size(), 1u);
    // The site assigns the new content to the existing entry, so the document's pointer to it
    // stays valid.
    EXPECT_EQ(doc.GetHistoryEntry(), entry);
    EXPECT_EQ(entry->GetText(), L"Edited by hand.");
    EXPECT_EQ(entry->GetSummarySize(), 5);
    EXPECT_EQ(entry->GetTotalItemsCount(), 20);
    EXPECT_EQ(entry->GetStructure(), structure);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.IsEdited());

    // Unchanged now: storing again does nothing.
    doc.OnSaveToHistory();
    EXPECT_EQ(site.updateCalls, 1);
}

TEST_F(DocSummaryTest, AFailedStoreLeavesTheDocumentAsItWas)
{
    site.failWrites = true;
    EXPECT_FALSE(doc.SaveToHistory());
    // The attempt did reach the site and was refused there; the document must not keep an entry or
    // mark the summary as stored.
    EXPECT_EQ(site.addCalls, 1);
    EXPECT_EQ(doc.GetHistoryEntry(), nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.GetSummary()->IsInHistory());

    // The next try, with the history writable again, is a first store.
    site.failWrites = false;
    EXPECT_TRUE(doc.SaveToHistory());
    EXPECT_EQ(site.entries.size(), 1u);
    // The failed try left no entry behind, so the second one adds and does not overwrite.
    EXPECT_EQ(site.updateCalls, 0);
}

TEST_F(DocSummaryTest, StoringBeforeThePageIsLoadedKeepsTheDocumentsText)
{
    // The view now returns false and leaves the caller's text untouched, so the document has to
    // fall back on its own.
    view.loaded = false;
    ASSERT_TRUE(doc.SaveToHistory());
    ASSERT_EQ(site.entries.size(), 1u);
    EXPECT_EQ(site.entries[0]->GetText(), doc.GetSummary()->GetSummaryText());
    // Keeps the comparison above from passing with two empty texts.
    EXPECT_FALSE(site.entries[0]->GetText().empty());
}

TEST_F(DocSummaryTest, AYesInsideRearrangingLeavesLaterChangesReported)
{
    Reach(State::StoredEdited);
    notices.answers.push_back(NsNotice::IDYES);
    ASSERT_TRUE(doc.RearrangeSummary());
    EXPECT_EQ(notices.questions.size(), 1u);
    EXPECT_EQ(site.written.size(), 1u);
    // A stored Yes in SaveModified leaves the document closing. Here the document lives on, so the
    // flag must be off.
    EXPECT_FALSE(doc.IsClosing());
    // The refreshed summary is modified again, and the frame hears of it, as of every later change.
    EXPECT_TRUE(doc.IsModified());
    // Counting starts here: taking the star off by storing is one more report, and the edit that
    // puts it back is the next.
    const int reports = site.modifiedReports;
    EXPECT_EQ(view.calls, std::vector<std::wstring>{L"update 0"});
    Store();
    EXPECT_EQ(site.modifiedReports, reports + 1);
    Edit(L"Edited again.");
    EXPECT_EQ(site.modifiedReports, reports + 2);
}

TEST_F(DocSummaryTest, CancellingTheQuestionOfRearrangingChangesNothing)
{
    Reach(State::StoredEdited);
    notices.answers.push_back(NsNotice::IDCANCEL);
    EXPECT_FALSE(doc.RearrangeSummary());
    // The store inside Reach cleared the log, so an empty log means that the cancelled call did
    // not touch the page.
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(doc.IsEdited());
}

// A summary whose two concepts weigh the same and whose entity types come in reply order: once a pane
// has put the cached top-level nodes in another order, dropping the cache changes both list texts.
const char kTiedReply[] = R"(<summaryResult>
  <structure>NewsArticle</structure>
  <topics/>
  <items><item><text>Alpha meets Beta in Oslo.</text><weight>1</weight></item></items>
  <totalItemsCount>1</totalItemsCount>
  <conceptTree><children>
    <node><text>alpha</text><w>0.5</w><mp>true</mp></node>
    <node><text>beta</text><w>0.5</w><mp>false</mp></node>
  </children></conceptTree>
  <namedEntityTree><children>
    <node><text>NE-person</text><w>0.5</w><mp>false</mp><children><node><text>Alpha</text><w>0.5</w><mp>true</mp></node></children></node>
    <node><text>NE-loc</text><w>0.5</w><mp>false</mp><children><node><text>Oslo</text><w>0.5</w><mp>true</mp></node></children></node>
  </children></namedEntityTree>
</summaryResult>)";

// New numbers of concepts and entities shown, on a stored summary: a changed list text rewrites its own row
// and marks the document; an unchanged one only highlights again.
struct CountCase {
    const char* name;
    bool namedEntities;
    bool reorderedByAPane;
    int count;
    // Tells whether the new count was taken, not whether the document changed: the rows that only
    // highlight also expect true.
    bool result;
    std::vector<std::wstring> viewCalls;
    bool modified;
};

class DocSummaryCounts : public ::testing::TestWithParam<CountCase> {};

// The rows with 10 pass the count already in force, so they return false even though the nodes
// were reordered. The hint in the update call names the row to rewrite, 1 for concepts and 2 for
// entities.
const CountCase kCountCases[] = {
    {"ConceptListChangedRewritesTheConceptRow", false, true, 2, true, {L"update 1"}, true},
    {"ConceptListAsItWasOnlyHighlights", false, false, 2, true, {L"highlight"}, false},
    {"TheSameConceptCountDoesNothing", false, true, 10, false, {}, false},
    {"EntityListChangedRewritesTheEntityRow", true, true, 1, true, {L"update 2"}, true},
    {"EntityListAsItWasOnlyHighlights", true, false, 1, true, {L"highlight"}, false},
    {"TheSameEntityCountDoesNothing", true, true, 10, false, {}, false},
};

TEST_P(DocSummaryCounts, RewriteOrHighlight)
{
    const CountCase& c = GetParam();
    ScriptedNotices notices;
    RecordingSite site;
    RecordingView view;
    CDocSummary doc(&site);
    doc.SetView(&view);
    auto summary = std::make_unique<CSummary>();
    ASSERT_EQ(0, summary->Create(L"/docs/tied.txt", SOURCE_FILE, 1, false));
    std::string error;
    ASSERT_EQ(0, summary->AttachXMLString(kTiedReply, error)) << error;
    doc.AttachSummary(std::move(summary));
    view.pageText = L"Typed before storing.";
    ASSERT_TRUE(doc.SaveToHistory());
    CSummary& stored = *doc.GetSummary();
    if (c.reorderedByAPane) {
        // Must be a reference: reversing a copy would leave the cached order, and with it the list
        // text, unchanged.
        CSummaryNodeList& nodes = *(c.namedEntities ? stored.GetNETree() : stored.GetConceptTree())->GetNodes();
        std::reverse(nodes.begin(), nodes.end());
    }
    // Read after the store, so the reports of attaching and storing are left out.
    const int reports = site.modifiedReports;
    // Changes the page without telling the document, so the text it holds at the end shows whether
    // it read the page back.
    view.pageText = L"Typed after storing.";

    const bool result = c.namedEntities ? doc.SetCountNamedEntities(c.count) : doc.SetCountConcepts(c.count);

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(view.calls, c.viewCalls);
    EXPECT_EQ(doc.IsModified(), c.modified);
    EXPECT_EQ(site.modifiedReports, reports + (c.modified ? 1 : 0));
    EXPECT_EQ(doc.GetTitle(), L"Summary of \"tied.txt\"" + std::wstring(c.modified ? L"*" : L""));
    // Before a row is rewritten the typed text is taken from the page, so it is not lost.
    // Highlighting alone leaves the page unread, and the text from the store remains.
    EXPECT_EQ(doc.GetSummaryText(), c.modified ? L"Typed after storing." : L"Typed before storing.");
}

INSTANTIATE_TEST_SUITE_P(Cases, DocSummaryCounts, ::testing::ValuesIn(kCountCases),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST_F(DocSummaryTest, DeletingTheStoredEntryMakesTheSummaryNewAgain)
{
    Store();
    const int ident = doc.GetHistoryEntry()->GetIdent();

    // Idents are compared, so the deletion of another entry leaves this document stored.
    doc.DetachDeletedHistory({ident + 1});
    EXPECT_NE(doc.GetHistoryEntry(), nullptr);
    EXPECT_FALSE(doc.IsModified());

    doc.DetachDeletedHistory({ident});
    EXPECT_EQ(doc.GetHistoryEntry(), nullptr);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.GetSummary()->IsInHistory());
    notices.answers.push_back(NsNotice::IDNO);
    EXPECT_TRUE(doc.SaveModified());
    ASSERT_EQ(notices.questions.size(), 1u);
    // With its entry gone the document asks the question of a new summary, not the overwrite
    // question.
    EXPECT_EQ(notices.questions[0], kSaveQuestion);
}

TEST_F(DocSummaryTest, ACheckChangeHighlightsTheNewChecksWithoutReadingThePageBack)
{
    const std::vector<std::wstring> before = doc.GetHighlightWords();
    CSummaryNode* first = (*doc.GetSummary()->GetConceptTree()->GetNodes())[0];
    // The node is flipped directly, which the document does not notice by itself; its cached words
    // stay until OnConceptsCheckChanged.
    first->SetChecked(!first->IsChecked());
    // Cached until the pane reports the change.
    EXPECT_EQ(doc.GetHighlightWords(), before);

    // The page's edits came in as they were made; the page's text now is not read for a tick.
    doc.SetSummaryText(L"Reported text.");
    view.pageText = L"Typed text.";
    doc.OnConceptsCheckChanged();
    EXPECT_EQ(view.calls, std::vector<std::wstring>{L"highlight"});
    EXPECT_EQ(doc.GetSummaryText(), L"Reported text.");
    EXPECT_NE(doc.GetHighlightWords(), before);
}

TEST(DocSummaryTitle, AWebAddressIsNamedWithItsEscapesDecoded)
{
    RecordingSite site;
    CDocSummary doc(&site);
    auto summary = std::make_unique<CSummary>();
    // The two escapes C3 and A9 are the UTF-8 bytes of one letter, so they have to be decoded
    // together; 20 is the space.
    ASSERT_EQ(0, summary->Create(L"http://example.com/caf%C3%A9%20menu", SOURCE_URL, 5, false));
    doc.AttachSummary(std::move(summary));
    EXPECT_EQ(doc.GetSummaryTitle(), L"Summary of \"http://example.com/caf\u00e9 menu\"");
    EXPECT_EQ(doc.GetTitle(), L"Summary of \"http://example.com/caf\u00e9 menu\"*");
}

TEST(DocSummaryWithoutSummary, AnswersNeutrallyAndClosesQuietly)
{
    // Without a script a question would be answered with Cancel, so the true results below cannot
    // come from an answer.
    ScriptedNotices notices;
    RecordingSite site;
    CDocSummary doc(&site);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(doc.SaveAndContinue());
    EXPECT_TRUE(doc.GetHighlightWords().empty());
    EXPECT_TRUE(doc.GetHighlightNEWordsExt().empty());
    EXPECT_FALSE(doc.SetCountConcepts(3));
    EXPECT_FALSE(doc.RearrangeSummary());
    EXPECT_TRUE(notices.questions.empty());
    EXPECT_EQ(site.modifiedReports, 0);
}

}  // namespace
