// Saving modified summaries before they go: the exit question of the application and the windows dialog's
// closing both run this one loop over the one document interface.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What the save questions need from a summary document.
class ISummaryCloseDocument {
public:
    virtual ~ISummaryCloseDocument() = default;
    // True while the summary has changes that are neither stored nor discarded.
    virtual bool IsModified() const = 0;
    // Asks whether to store this summary in the history and does what the user chose (Yes stores; after No
    // the summary is still modified); false when the user cancelled or the summary could not be stored.
    virtual bool SaveAndContinue() = 0;
    // Stores the summary in the history; true when it was stored.
    virtual bool SaveToHistory() = 0;
    // The summary then closes without asking.
    virtual void SetDiscardChanges() = 0;
    virtual std::wstring GetSummaryTitle() const = 0;
};

// Answers of the save-all question ("Save %1 to History?"): the ids of its buttons.
enum SaveAllButton : int {
    SAVEALL_CANCEL = 2,
    SAVEALL_YES = 6,
    SAVEALL_NO = 7,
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
    std::function<void(ISummaryCloseDocument*)> decided;
    // The program's closing flag, set while summaries are stored on exit (desktop alerts stay silent) and
    // cleared again when the program stays open; null when the program is not closing.
    bool* appClosing = nullptr;
    // The function and source file a failed check names (an answer the question does not have).
    const char* func = "";
    const char* file = "";
};

// Stores or discards the modified documents as the user answers. One document is asked about on its own
// (SaveAndContinue); several go one by one through the save-all question, where Yes to All and No to All
// decide for the rest. True when every document was stored or discarded. False when the user cancelled,
// when an answer is unknown, or when a summary the user chose to store could not be stored: that one stays
// modified (and its window open), Yes stops there, Yes to All still stores the others.
bool DecideSaveAllModified(const std::vector<ISummaryCloseDocument*>& documents, const SaveAllCaller& caller);
