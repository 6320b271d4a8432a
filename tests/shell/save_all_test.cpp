// The save-all loop as both of its callers run it: the exit question (the program may close, the closing
// flag) and the windows dialog (each window closes once its summary is stored or discarded).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "shell/logic/save_all.h"
#include "tests/foundation/captured_log.h"

namespace {

using Log = std::vector<std::string>;

// A summary whose storing may fail; it writes what is done with it to the shared log.
class FakeSummary : public ISummaryCloseDocument {
public:
    // Each fake starts out modified, and its index becomes its title, so "store:1" in the log
    // means the second summary.
    FakeSummary(int index, bool storeFails, int ownAnswer, Log& log)
        : m_name(std::to_string(index)), m_storeFails(storeFails), m_ownAnswer(ownAnswer), m_log(log)
    {
    }
    bool IsModified() const override { return m_modified && !m_discarded; }
    // As the summary document answers its own question: No leaves it modified, a failed store gives false.
    bool SaveAndContinue() override
    {
        m_log.push_back("ask1:" + m_name);
        if (m_ownAnswer == SAVEALL_CANCEL)
            return false;
        // True means go on, not that the summary is settled: it is still modified and the caller
        // has to discard it, which the "discard:0" after "ask1:0" in ExitOneSummaryDiscarded
        // checks.
        if (m_ownAnswer == SAVEALL_NO)
            return true;
        return SaveToHistory();
    }
    bool SaveToHistory() override
    {
        // Logged before the outcome is known, so a failed attempt leaves a "store:" entry too.
        m_log.push_back("store:" + m_name);
        if (!m_storeFails)
            m_modified = false;
        return !m_storeFails;
    }
    void SetDiscardChanges() override
    {
        m_log.push_back("discard:" + m_name);
        m_discarded = true;
    }
    std::wstring GetSummaryTitle() const override { return std::wstring(m_name.begin(), m_name.end()); }

private:
    std::string m_name;
    bool m_storeFails;
    int m_ownAnswer;
    // Shared with the test body, so questions, stores, discards and closes land in one list in the
    // order they happen.
    Log& m_log;
    bool m_modified = true;
    bool m_discarded = false;
};

enum Caller { Exit, WindowsDialog };

struct SaveAllCase {
    const char* name;
    Caller caller;
    // Its length sets how many summaries are created: {} none, {F} one that asks its own question,
    // {F, T} two that go through the save-all question, the second failing to store.
    std::vector<bool> storeFails;  // one per modified summary
    int ownAnswer;                 // a single summary's own question
    // Plain ints, so that a row can also give a value outside the SAVEALL_ answers, such as 12345.
    std::vector<int> answers;      // the save-all question's answers, in turn
    bool result;
    Log log;                       // "ask:<title>" is the save-all question, "close:" the dialog closing a window
    bool closing;                  // the program's closing flag afterwards (the exit question only)
    // Whether an error naming the caller's file and function must be logged; the rows with the
    // answers 12345 and 77 expect it.
    bool failedCheck;
};

// The case's name stands for it wherever a case is printed (test names included).
void PrintTo(const SaveAllCase& c, std::ostream* os)
{
    *os << c.name;
}

const bool F = false;
const bool T = true;

// In ExitYesToAllStoresThisAndLater, No discards summary 0, then Yes to all stores 1 and also 2
// without asking, hence no "ask:2". A failed store after a plain Yes ends the loop. After Yes to
// all the later summaries are still stored and the result turns false, as in
// WindowsASummaryThatCannotBeStoredStaysOpen, where "close:1" is missing.
const SaveAllCase kCases[] = {
    // The exit question.
    {"ExitNothingModified", Exit, {}, SAVEALL_YES, {}, true, {}, false, false},
    {"ExitOneSummaryStored", Exit, {F}, SAVEALL_YES, {}, true, {"ask1:0", "store:0"}, true, false},
    {"ExitOneSummaryDiscarded", Exit, {F}, SAVEALL_NO, {}, true, {"ask1:0", "discard:0"}, true, false},
    {"ExitOneSummaryCancelledStaysOpenAndAlertsShowAgain", Exit, {F}, SAVEALL_CANCEL, {}, false, {"ask1:0"}, false,
     false},
    {"ExitOneSummaryWhoseStoringFailsStaysOpen", Exit, {T}, SAVEALL_YES, {}, false, {"ask1:0", "store:0"}, false,
     false},
    {"ExitNoThenYes", Exit, {F, F}, SAVEALL_YES, {SAVEALL_NO, SAVEALL_YES}, true,
     {"ask:0", "discard:0", "ask:1", "store:1"}, false, false},
    {"ExitYesToAllStoresThisAndLater", Exit, {F, F, F}, SAVEALL_YES, {SAVEALL_NO, SAVEALL_YES_TO_ALL}, true,
     {"ask:0", "discard:0", "ask:1", "store:1", "store:2"}, true, false},
    {"ExitNoToAllDiscardsThisAndLater", Exit, {F, F}, SAVEALL_YES, {SAVEALL_NO_TO_ALL}, true,
     {"ask:0", "discard:0", "discard:1"}, false, false},
    {"ExitCancelStaysOpen", Exit, {F, F}, SAVEALL_YES, {SAVEALL_CANCEL}, false, {"ask:0"}, false, false},
    {"ExitUnknownAnswerStaysOpen", Exit, {F, F}, SAVEALL_YES, {12345}, false, {"ask:0"}, false, true},
    {"ExitYesWhoseStoringFailsStopsThere", Exit, {T, F}, SAVEALL_YES, {SAVEALL_YES, SAVEALL_YES}, false,
     {"ask:0", "store:0"}, false, false},
    {"ExitYesToAllWithAFailedStoreStaysOpen", Exit, {F, T}, SAVEALL_YES, {SAVEALL_YES_TO_ALL}, false,
     {"ask:0", "store:0", "store:1"}, false, false},
    // The windows dialog closing the selected windows.
    {"WindowsNoDocuments", WindowsDialog, {}, SAVEALL_YES, {}, true, {}, false, false},
    {"WindowsOneSummaryStoredCloses", WindowsDialog, {F}, SAVEALL_YES, {}, true, {"ask1:0", "store:0", "close:0"},
     false, false},
    {"WindowsOneSummaryCancelledStaysOpen", WindowsDialog, {F}, SAVEALL_CANCEL, {}, false, {"ask1:0"}, false, false},
    {"WindowsOneSummaryWhoseStoringFailsStaysOpen", WindowsDialog, {T}, SAVEALL_YES, {}, false,
     {"ask1:0", "store:0"}, false, false},
    {"WindowsNoToAllClosesAllThreeUnsaved", WindowsDialog, {F, F, F}, SAVEALL_YES, {SAVEALL_NO_TO_ALL}, true,
     {"ask:0", "discard:0", "close:0", "discard:1", "close:1", "discard:2", "close:2"}, false, false},
    {"WindowsYesToAllStoresAndClosesTheRest", WindowsDialog, {F, F, F}, SAVEALL_YES,
     {SAVEALL_NO, SAVEALL_YES_TO_ALL}, true,
     {"ask:0", "discard:0", "close:0", "ask:1", "store:1", "close:1", "store:2", "close:2"}, false, false},
    {"WindowsYesThenCancelKeepsTheOthersOpen", WindowsDialog, {F, F, F}, SAVEALL_YES, {SAVEALL_YES, SAVEALL_CANCEL},
     false, {"ask:0", "store:0", "close:0", "ask:1"}, false, false},
    {"WindowsUnknownAnswerStops", WindowsDialog, {F, F, F}, SAVEALL_YES, {SAVEALL_NO, 77}, false,
     {"ask:0", "discard:0", "close:0", "ask:1"}, false, true},
    {"WindowsASummaryThatCannotBeStoredStaysOpen", WindowsDialog, {F, T, F}, SAVEALL_YES, {SAVEALL_YES_TO_ALL}, false,
     {"ask:0", "store:0", "close:0", "store:1", "store:2", "close:2"}, false, false},
    {"WindowsYesWhoseStoringFailsStopsThere", WindowsDialog, {T, F}, SAVEALL_YES, {SAVEALL_YES, SAVEALL_YES}, false,
     {"ask:0", "store:0"}, false, false},
};

class SaveAll : public ::testing::TestWithParam<SaveAllCase> {};

TEST_P(SaveAll, StoresDiscardsAndClosesAsTheUserAnswers)
{
    const SaveAllCase& c = GetParam();
    TestFiles::CapturedLog captured;
    // Declared before the summaries because they keep a reference to it, so it has to outlive
    // them.
    Log log;
    std::vector<std::unique_ptr<FakeSummary>> summaries;
    std::vector<ISummaryCloseDocument*> documents;
    for (std::size_t i = 0; i < c.storeFails.size(); ++i) {
        summaries.push_back(std::make_unique<FakeSummary>(static_cast<int>(i), c.storeFails[i], c.ownAnswer, log));
        // The raw pointers stay valid while summaries grows, since a reallocation moves the
        // unique_ptrs and not the objects they own.
        documents.push_back(summaries.back().get());
    }
    std::size_t asked = 0;
    bool closing = false;
    SaveAllCaller caller;
    caller.ask = [&](const std::wstring& title) {
        log.push_back("ask:" + std::string(title.begin(), title.end()));
        // Once the listed answers run out the reply is Cancel, so a question too many shows up as
        // an extra "ask:" entry instead of reading past the vector.
        return asked < c.answers.size() ? c.answers[asked++] : SAVEALL_CANCEL;
    };
    if (c.caller == Exit) {
        // The exit question alone hands over the flag; for the dialog closing stays false, as its
        // rows expect.
        caller.appClosing = &closing;
        caller.func = "CQuilletApp::SaveAllModified";
        caller.file = "Quillet";
    } else {
        caller.decided = [&](ISummaryCloseDocument* document) {
            for (std::size_t i = 0; i < documents.size(); ++i) {
                // The position found by pointer equals the summary's title, so "close:1" and
                // "store:1" speak of the same summary.
                if (documents[i] == document)
                    log.push_back("close:" + std::to_string(i));
            }
        };
        caller.func = "CBrmWindowsManagerDialog::DocumentsSave";
        caller.file = "BrmWindowsManagerDialog";
    }

    EXPECT_EQ(DecideSaveAllModified(documents, caller), c.result);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(closing, c.closing);
    // The text stops right after the function name, so the test does not depend on the rest of the
    // message.
    const std::string failedCheck = std::string("|ERROR| Error in '") + caller.file + "' file, fn '" + caller.func;
    EXPECT_EQ(captured.Messages().find(failedCheck) != std::string::npos, c.failedCheck) << captured.Messages();
    // A summary is either still modified or was stored or discarded: none is lost on the way.
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const std::string name = std::to_string(i);
        const bool decided = std::find(log.begin(), log.end(), "discard:" + name) != log.end() ||
                             (std::find(log.begin(), log.end(), "store:" + name) != log.end() && !c.storeFails[i]);
        // EXPECT_NE on two bools demands opposites: a decided summary must no longer be modified
        // and an undecided one must still be. A failed store does not count as decided, so summary
        // 0 of ExitYesWhoseStoringFailsStopsThere has to stay modified.
        EXPECT_NE(documents[i]->IsModified(), decided) << name;
    }
}

// Googletest needs each of these names to be unique and made of letters, digits and underscores,
// so a new row in the table has to keep to that.
INSTANTIATE_TEST_SUITE_P(Table, SaveAll, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SaveAllCase>& info) { return std::string(info.param.name); });

}  // namespace
