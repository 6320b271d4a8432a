/*
 * Checks the exit decision over modified summaries, using fakes that count questions and stores. A
 * test adds summaries with Add, scripts the replies and calls Decide, which hands plain pointers,
 * an answering callback and the closing flag to DecideSaveAllModified. The test then looks at the
 * result, the flag or the state left in the fakes. A lone summary is answered through its own
 * m_singleAnswer, two or more through the scripted replies.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "shell/logic/app_save_modified.h"

namespace {

// A summary whose storing may fail; it records what closing did with it.
class FakeSummary : public ISummaryCloseDocument {
public:
    explicit FakeSummary(std::wstring title, bool storeFails = false) : m_title(std::move(title)), m_storeFails(storeFails) {}
    bool IsModified() const override { return m_modified && !m_discarded; }
    // False comes back for Cancel alone. A failed store still gives true, so the caller can notice
    // it only by IsModified staying true.
    bool SaveAndContinue() override
    {
        ++m_asked;
        if (m_singleAnswer == SAVEALL_CANCEL)
            return false;
        if (m_singleAnswer == SAVEALL_NO)
            SetDiscardChanges();
        else
            SaveToHistory();
        return true;
    }
    void SaveToHistory() override
    {
        ++m_stored;
        if (!m_storeFails)
            m_modified = false;
    }
    void SetDiscardChanges() override { m_discarded = true; }
    std::wstring GetSummaryTitle() const override { return m_title; }

    int m_singleAnswer = SAVEALL_YES;
    int m_asked = 0;
    int m_stored = 0;
    bool m_discarded = false;

private:
    std::wstring m_title;
    bool m_storeFails;
    bool m_modified = true;
};

// Googletest builds a new fixture for each test, so summaries, titles and the flag start fresh.
class SaveOnExit : public ::testing::Test {
protected:
    FakeSummary* Add(const wchar_t* title, bool storeFails = false)
    {
        // Held by unique_ptr so that the returned pointer stays valid when later calls make the
        // vector grow.
        m_docs.push_back(std::make_unique<FakeSummary>(title, storeFails));
        return m_docs.back().get();
    }
    bool Decide(std::deque<int> answers)
    {
        std::vector<ISummaryCloseDocument*> list;
        for (auto& d : m_docs)
            list.push_back(d.get());
        return DecideSaveAllModified(list,
                                     [&](const std::wstring& title) {
                                         m_titles.push_back(title);
                                         // An answer must be left for each question, as front() on
                                         // an empty deque is undefined; Decide({}) fits only runs
                                         // that expect no save-all question.
                                         const int a = answers.front();
                                         answers.pop_front();
                                         return a;
                                     },
                                     m_closing);
    }
    std::vector<std::unique_ptr<FakeSummary>> m_docs;
    std::vector<std::wstring> m_titles;
    bool m_closing = false;
};

TEST_F(SaveOnExit, NothingModifiedCloses)
{
    EXPECT_TRUE(Decide({}));
    // With nothing to decide the flag keeps its initial false, even though closing is allowed.
    EXPECT_FALSE(m_closing);
}

TEST_F(SaveOnExit, OneSummaryStoredCloses)
{
    FakeSummary* doc = Add(L"One");
    EXPECT_TRUE(Decide({}));
    EXPECT_EQ(doc->m_asked, 1);
    EXPECT_EQ(doc->m_stored, 1);
    EXPECT_TRUE(m_closing);
    EXPECT_TRUE(m_titles.empty());  // a single summary gets its own question, not the save-all one
}

TEST_F(SaveOnExit, OneSummaryCancelledStaysOpenAndAlertsShowAgain)
{
    Add(L"One")->m_singleAnswer = SAVEALL_CANCEL;
    EXPECT_FALSE(Decide({}));
    EXPECT_FALSE(m_closing);
}

TEST_F(SaveOnExit, OneSummaryWhoseStoringFailsKeepsTheProgramOpen)
{
    Add(L"One", true);
    EXPECT_FALSE(Decide({}));
    EXPECT_FALSE(m_closing);
}

TEST_F(SaveOnExit, NoThenYesDiscardsFirstStoresSecond)
{
    FakeSummary* a = Add(L"A");
    FakeSummary* b = Add(L"B");
    EXPECT_TRUE(Decide({SAVEALL_NO, SAVEALL_YES}));
    EXPECT_TRUE(a->m_discarded);
    EXPECT_EQ(a->m_stored, 0);
    EXPECT_EQ(b->m_stored, 1);
    EXPECT_EQ(m_titles, (std::vector<std::wstring>{L"A", L"B"}));
}

TEST_F(SaveOnExit, YesToAllStoresThisAndLater)
{
    FakeSummary* a = Add(L"A");
    FakeSummary* b = Add(L"B");
    FakeSummary* c = Add(L"C");
    EXPECT_TRUE(Decide({SAVEALL_NO, SAVEALL_YES_TO_ALL}));
    EXPECT_TRUE(a->m_discarded);
    EXPECT_EQ(b->m_stored, 1);
    EXPECT_EQ(c->m_stored, 1);
    EXPECT_TRUE(m_closing);
    // Yes to all answers for B and C at once, so C's title does not reach the callback.
    EXPECT_EQ(m_titles.size(), 2u);
}

TEST_F(SaveOnExit, NoToAllDiscardsThisAndLater)
{
    FakeSummary* a = Add(L"A");
    FakeSummary* b = Add(L"B");
    EXPECT_TRUE(Decide({SAVEALL_NO_TO_ALL}));
    EXPECT_TRUE(a->m_discarded);
    EXPECT_TRUE(b->m_discarded);
    EXPECT_FALSE(m_closing);
}

TEST_F(SaveOnExit, CancelAndUnknownAnswersKeepTheProgramOpen)
{
    Add(L"A");
    Add(L"B");
    EXPECT_FALSE(Decide({SAVEALL_CANCEL}));
    // Relies on Cancel having decided nothing: the same two summaries must still be modified for
    // this run to ask again.
    EXPECT_FALSE(Decide({12345}));
}

TEST_F(SaveOnExit, YesWhoseStoringFailsStopsClosing)
{
    FakeSummary* a = Add(L"A", true);
    FakeSummary* b = Add(L"B");
    // The second Yes stays unused, because the failed store of A ends the run before B comes up.
    EXPECT_FALSE(Decide({SAVEALL_YES, SAVEALL_YES}));
    EXPECT_TRUE(a->IsModified());
    EXPECT_EQ(b->m_stored, 0);  // not asked about once the program stays open
}

TEST_F(SaveOnExit, YesToAllWithAFailedStoreStaysOpen)
{
    Add(L"A");
    FakeSummary* b = Add(L"B", true);
    EXPECT_FALSE(Decide({SAVEALL_YES_TO_ALL}));
    EXPECT_TRUE(b->IsModified());
    // One failed store is enough to keep the flag false, while YesToAllStoresThisAndLater, where
    // the stores succeed, expects true.
    EXPECT_FALSE(m_closing);
}

}  // namespace
