// The save-all loop as both of its callers run it, on real summary documents: the exit question (the program
// may close, the closing flag) and the windows dialog (each window closes once its summary is stored or
// discarded). "No" at a single summary's own question goes on with the summary unstored, as the real document
// answers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "shell/logic/save_all.h"
#include "tests/documents/doc_test_support.h"
#include "tests/foundation/captured_log.h"

namespace {

using DocTest::LoggingNotices;
using DocTest::LoggingSite;
using Log = std::vector<std::string>;

enum Caller { Exit, WindowsDialog };

struct SaveAllCase {
    const char* name;
    Caller caller;
    std::vector<bool> storeFails;  // one per modified summary
    int ownAnswer;                 // a single summary's own question
    std::vector<int> answers;      // the save-all question's answers, in turn
    bool result;
    Log log;                       // "ask:" is the save-all question, "close:" the dialog closing a window
    bool closing;                  // the program's closing flag afterwards (the exit question only)
    bool failedCheck;
};

// The case's name stands for it wherever a case is printed (test names included).
void PrintTo(const SaveAllCase& c, std::ostream* os)
{
    *os << c.name;
}

const bool F = false;
const bool T = true;

const SaveAllCase kCases[] = {
    // The exit question.
    {"ExitNothingModified", Exit, {}, SAVEALL_YES, {}, true, {}, false, false},
    {"ExitOneSummaryStored", Exit, {F}, SAVEALL_YES, {}, true, {"ask1:0", "store:0"}, true, false},
    {"ExitOneSummaryNoGoesOnUnstored", Exit, {F}, SAVEALL_NO, {}, true, {"ask1:0"}, true, false},
    {"ExitOneSummaryCancelledStaysOpenAndAlertsShowAgain", Exit, {F}, SAVEALL_CANCEL, {}, false, {"ask1:0"}, false,
     false},
    {"ExitOneSummaryWhoseStoringFailsStaysOpen", Exit, {T}, SAVEALL_YES, {}, false, {"ask1:0", "store:0"}, false,
     false},
    {"ExitNoThenYes", Exit, {F, F}, SAVEALL_YES, {SAVEALL_NO, SAVEALL_YES}, true,
     {"ask:0", "ask:1", "store:1"}, false, false},
    {"ExitYesToAllStoresThisAndLater", Exit, {F, F, F}, SAVEALL_YES, {SAVEALL_NO, SAVEALL_YES_TO_ALL}, true,
     {"ask:0", "ask:1", "store:1", "store:2"}, true, false},
    {"ExitNoToAllDiscardsThisAndLater", Exit, {F, F}, SAVEALL_YES, {SAVEALL_NO_TO_ALL}, true,
     {"ask:0"}, false, false},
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
     {"ask:0", "close:0", "close:1", "close:2"}, false, false},
    {"WindowsYesToAllStoresAndClosesTheRest", WindowsDialog, {F, F, F}, SAVEALL_YES,
     {SAVEALL_NO, SAVEALL_YES_TO_ALL}, true,
     {"ask:0", "close:0", "ask:1", "store:1", "close:1", "store:2", "close:2"}, false, false},
    {"WindowsYesThenCancelKeepsTheOthersOpen", WindowsDialog, {F, F, F}, SAVEALL_YES, {SAVEALL_YES, SAVEALL_CANCEL},
     false, {"ask:0", "store:0", "close:0", "ask:1"}, false, false},
    {"WindowsUnknownAnswerStops", WindowsDialog, {F, F, F}, SAVEALL_YES, {SAVEALL_NO, 77}, false,
     {"ask:0", "close:0", "ask:1"}, false, true},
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
    Log log;
    std::vector<std::unique_ptr<LoggingSite>> sites;
    std::vector<std::unique_ptr<CDocSummary>> summaries;
    std::vector<CDocSummary*> documents;
    LoggingNotices notices(summaries, log);
    for (std::size_t i = 0; i < c.storeFails.size(); ++i) {
        sites.push_back(std::make_unique<LoggingSite>(static_cast<int>(i), c.storeFails[i], log));
        summaries.push_back(DocTest::MakeModifiedDocument(static_cast<int>(i), sites.back().get()));
        ASSERT_NE(summaries.back()->GetSummary(), nullptr);
        documents.push_back(summaries.back().get());
    }
    notices.answers.push_back(c.ownAnswer);
    std::size_t asked = 0;
    bool closing = false;
    SaveAllCaller caller;
    caller.ask = [&](const std::wstring& title) {
        for (std::size_t i = 0; i < documents.size(); ++i) {
            if (documents[i]->GetSummaryTitle() == title)
                log.push_back("ask:" + std::to_string(i));
        }
        return asked < c.answers.size() ? c.answers[asked++] : SAVEALL_CANCEL;
    };
    if (c.caller == Exit) {
        caller.appClosing = &closing;
        caller.func = "CQuilletApp::SaveAllModified";
        caller.file = "Quillet";
    } else {
        caller.decided = [&](CDocSummary* document) {
            for (std::size_t i = 0; i < documents.size(); ++i) {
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
    const std::string failedCheck = std::string("|ERROR| Error in '") + caller.file + "' file, fn '" + caller.func;
    EXPECT_EQ(captured.Messages().find(failedCheck) != std::string::npos, c.failedCheck) << captured.Messages();
    // A summary is stored only when its store worked, and then it is no longer modified; one the user let go
    // unstored keeps its changes (its window closes without storing them): none is lost on the way.
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const bool stored = std::find(log.begin(), log.end(), "store:" + std::to_string(i)) != log.end() &&
                            !c.storeFails[i];
        EXPECT_NE(documents[i]->IsModified(), stored) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SaveAll, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SaveAllCase>& info) { return std::string(info.param.name); });

}  // namespace
