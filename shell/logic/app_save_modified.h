// The decisions of closing the program with modified summaries, over a small view of a document.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What closing needs from a summary document.
class ISummaryCloseDocument {
public:
    virtual ~ISummaryCloseDocument() = default;
    // True while the summary has changes that are neither stored nor discarded.
    virtual bool IsModified() const = 0;
    // Asks whether to store this summary in the history and does what the user chose; false when the
    // user cancelled.
    virtual bool SaveAndContinue() = 0;
    // Stores the summary in the history.
    virtual void SaveToHistory() = 0;
    // The summary then closes without asking.
    virtual void SetDiscardChanges() = 0;
    virtual std::wstring GetSummaryTitle() const = 0;
};

// Answers of the save-all question (the ids of its buttons).
enum SaveAllButton : int {
    SAVEALL_CANCEL = 2,
    SAVEALL_YES = 6,
    SAVEALL_NO = 7,
    SAVEALL_NO_TO_ALL = 1018,
    SAVEALL_YES_TO_ALL = 1048,
};

// Asks the save-all question for one document title and gives the answer.
using SaveAllQuestion = std::function<int(const std::wstring& title)>;

// Decides whether the program may close. One modified document is asked about on its own; several go
// one by one through the save-all question. appClosing is set while summaries are stored on exit and
// cleared again when the program stays open. A document the user chose to store that is still
// modified afterwards (storing failed) stays open and keeps the program open.
bool DecideSaveAllModified(const std::vector<ISummaryCloseDocument*>& modified, const SaveAllQuestion& ask,
                           bool& appClosing);
