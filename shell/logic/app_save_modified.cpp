/*
 * Goes through the modified summaries at closing and answers whether the program may close. A lone
 * document asks its own question; several are asked about in order until an answer covers the rest
 * or stops the closing. Whether storing worked is judged by IsModified afterwards, since
 * SaveToHistory returns nothing.
 */
#include "shell/logic/app_save_modified.h"

#include "foundation/errors.h"

namespace {

// Stores each document and tells whether every one of them is stored now.
bool StoreAll(const std::vector<ISummaryCloseDocument*>& docs, std::size_t from)
{
    bool allStored = true;
    // A failure does not end the loop: the documents after it are still stored.
    for (std::size_t i = from; i < docs.size(); ++i) {
        docs[i]->SaveToHistory();
        if (docs[i]->IsModified())
            allStored = false;
    }
    return allStored;
}

void DiscardAll(const std::vector<ISummaryCloseDocument*>& docs, std::size_t from)
{
    for (std::size_t i = from; i < docs.size(); ++i)
        docs[i]->SetDiscardChanges();
}

}  // namespace

bool DecideSaveAllModified(const std::vector<ISummaryCloseDocument*>& modified, const SaveAllQuestion& ask,
                           bool& appClosing)
{
    if (modified.empty())
        return true;
    if (modified.size() == 1) {
        appClosing = true;
        if (!modified[0]->SaveAndContinue() || modified[0]->IsModified()) {
            appClosing = false;
            return false;
        }
        return true;
    }
    for (std::size_t i = 0; i < modified.size(); ++i) {
        ISummaryCloseDocument* doc = modified[i];
        switch (ask(doc->GetSummaryTitle())) {
        case SAVEALL_YES:
            doc->SaveToHistory();
            if (doc->IsModified())
                return false;
            break;
        case SAVEALL_NO:
            doc->SetDiscardChanges();
            break;
        case SAVEALL_YES_TO_ALL:
            appClosing = true;
            // Starts at i, the document just asked about, and leaves earlier answers alone: of
            // three documents, this answer at the second stores indexes 1 and 2.
            if (!StoreAll(modified, i)) {
                appClosing = false;
                return false;
            }
            return true;
        case SAVEALL_NO_TO_ALL:
            DiscardAll(modified, i);
            return true;
        case SAVEALL_CANCEL:
            // Documents stored or discarded in earlier rounds stay so.
            return false;
        default:
            NsGlobal::Assert(false, __LINE__, "CQuilletApp::SaveAllModified", "Quillet");
            return false;
        }
    }
    return true;
}
