/*
 * Drives NsWindowsDialog::DocumentsSave with a scripted steps object and compares the exact order
 * of the calls and the number of documents closed. A single document is settled by
 * SaveAndContinue. With several, AskSaveToHistory is called for one after another until an answer
 * covers the rest or stops the run, and a document is closed only after it was stored or its
 * changes were discarded.
 */
#include "shell/ribbon_windows_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each step as a short word and answers from a script.
class FakeSteps : public IDocumentsSaveSteps {
public:
    std::vector<int> answers;       // one per question asked
    bool saveAndContinue = true;
    // Documents past the end of this list are stored without failure, so an empty list means that
    // every save succeeds.
    std::vector<bool> storeFails;   // by document
    std::vector<std::string> log;

    bool SaveAndContinue(std::size_t i) override
    {
        log.push_back("ask1:" + std::to_string(i));
        return saveAndContinue;
    }
    int AskSaveToHistory(std::size_t i) override
    {
        log.push_back("ask:" + std::to_string(i));
        // Once the script is used up the answer is cancel, so one question too many ends the run
        // and shows as an extra "ask" in the log.
        return m_asked < answers.size() ? answers[m_asked++] : SaveAllCancel;
    }
    bool SaveToHistory(std::size_t i) override
    {
        log.push_back("save:" + std::to_string(i));
        return i >= storeFails.size() || !storeFails[i];
    }
    void SetDiscardChanges(std::size_t i) override { log.push_back("discard:" + std::to_string(i)); }
    void CloseDocument(std::size_t i) override { log.push_back("close:" + std::to_string(i)); }

private:
    // Never reset, so each case needs a FakeSteps of its own.
    std::size_t m_asked = 0;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(RibbonWindowsSave, OneDocumentGoesThroughSaveAndContinue)
{
    FakeSteps yes;
    EXPECT_EQ(NsWindowsDialog::DocumentsSave(1, yes), 1u);
    EXPECT_EQ(yes.log, (Log{"ask1:0", "close:0"}));

    FakeSteps cancel;
    cancel.saveAndContinue = false;
    EXPECT_EQ(NsWindowsDialog::DocumentsSave(1, cancel), 0u);
    EXPECT_EQ(cancel.log, (Log{"ask1:0"}));
}

TEST(RibbonWindowsSave, SeveralDocumentsFollowTheAnswers)
{
    // In the second case document 0 is discarded and closed, document 1 is asked about and gets
    // yes to all, and document 2 is saved without a question. The value 77 is none of the SaveAll
    // answers used here and must act like cancel, leaving documents 1 and 2 open.
    struct Case {
        const char* name;
        std::vector<int> answers;
        Log expected;
        std::size_t closed;
    } cases[] = {
        {"no to all closes all three unsaved", {SaveAllNoToAll},
         {"ask:0", "discard:0", "close:0", "discard:1", "close:1", "discard:2", "close:2"}, 3},
        {"yes to all stores and closes the rest", {SaveAllNo, SaveAllYesToAll},
         {"ask:0", "discard:0", "close:0", "ask:1", "save:1", "close:1", "save:2", "close:2"}, 3},
        {"yes, then cancel keeps the others open", {SaveAllYes, SaveAllCancel},
         {"ask:0", "save:0", "close:0", "ask:1"}, 1},
        {"an unknown answer stops", {SaveAllNo, 77}, {"ask:0", "discard:0", "close:0", "ask:1"}, 1},
    };
    for (const Case& c : cases) {
        FakeSteps steps;
        steps.answers = c.answers;
        EXPECT_EQ(NsWindowsDialog::DocumentsSave(3, steps), c.closed) << c.name;
        EXPECT_EQ(steps.log, c.expected) << c.name;
    }
}

TEST(RibbonWindowsSave, ASummaryThatCannotBeStoredStaysOpen)
{
    FakeSteps steps;
    steps.answers = {SaveAllYesToAll};
    // Only document 1 fails: "save:1" is logged without a "close:1", the run goes on to document
    // 2, and the result counts the two that were closed.
    steps.storeFails = {false, true, false};
    EXPECT_EQ(NsWindowsDialog::DocumentsSave(3, steps), 2u);
    EXPECT_EQ(steps.log, (Log{"ask:0", "save:0", "close:0", "save:1", "save:2", "close:2"}));
}

TEST(RibbonWindowsSave, NoDocumentsDoesNothing)
{
    FakeSteps steps;
    // With no documents not even the single-document question may be asked.
    EXPECT_EQ(NsWindowsDialog::DocumentsSave(0, steps), 0u);
    EXPECT_TRUE(steps.log.empty());
}
