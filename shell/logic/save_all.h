// Saving modified summaries before they go: the exit question of the program and the windows dialog's
// closing both run this one loop over the summary documents.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "documents/doc_summary.h"
#include "foundation/notices.h"

// Set while the program stores its modified summaries on exit: desktop alerts stay silent meanwhile.
extern bool g_bAppClosing;

// Answers of the save-all question ("Save %1 to History?"): the ids of its buttons, a message box's answers
// with the two of its own.
enum SaveAllButton : int {
    SAVEALL_CANCEL = NsNotice::IDCANCEL,
    SAVEALL_YES = NsNotice::IDYES,
    SAVEALL_NO = NsNotice::IDNO,
    SAVEALL_NO_TO_ALL = 1018,
    SAVEALL_YES_TO_ALL = 1048,
};

// Asks the save-all question for one document title and gives the answer (a SaveAllButton).
using SaveAllQuestion = std::function<int(const std::wstring& title)>;

// What differs between the callers of the loop.
struct SaveAllCaller {
    SaveAllQuestion ask;
    // Called for each document as soon as it is stored or discarded (the windows dialog closes its window
    // then); may be empty.
    std::function<void(CDocSummary*)> decided;
    // The program's closing flag, set while summaries are stored on exit (desktop alerts stay silent) and
    // cleared again when the program stays open; null when the program is not closing.
    bool* appClosing = nullptr;
    // The function and source file a failed check names (an answer the question does not have).
    const char* func = "";
    const char* file = "";
};

// Stores or discards the modified documents as the user answers. One document is asked about on its own
// (CDocSummary::SaveAndContinue: Yes stores, No goes on with its changes unstored); several go one by one
// through the save-all question, where Yes to All and No to All decide for the rest. True when every
// document was stored or discarded. False when the user cancelled, when an answer is unknown, or when a
// summary the user chose to store could not be stored: that one stays modified (and its window open), Yes
// stops there, Yes to All still stores the others.
bool DecideSaveAllModified(const std::vector<CDocSummary*>& documents, const SaveAllCaller& caller);
