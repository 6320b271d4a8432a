#include "shell/logic/save_all.h"

#include "foundation/errors.h"

bool g_bAppClosing = false;

namespace {

// Stores the summary; true when it is stored, and then the caller hears of it.
bool Store(CDocSummary* document, const SaveAllCaller& caller)
{
    if (!document->SaveToHistory() || document->IsModified())
        return false;
    if (caller.decided)
        caller.decided(document);
    return true;
}

void Discard(CDocSummary* document, const SaveAllCaller& caller)
{
    document->SetDiscardChanges();
    if (caller.decided)
        caller.decided(document);
}

void SetClosing(const SaveAllCaller& caller, bool closing)
{
    if (caller.appClosing != nullptr)
        *caller.appClosing = closing;
}

// The result for the program's closing flag: a false one clears it again.
bool Finish(const SaveAllCaller& caller, bool allDecided)
{
    if (!allDecided)
        SetClosing(caller, false);
    return allDecided;
}

}  // namespace

bool DecideSaveAllModified(const std::vector<CDocSummary*>& documents, const SaveAllCaller& caller)
{
    if (documents.empty())
        return true;
    if (documents.size() == 1) {
        CDocSummary* document = documents.front();
        SetClosing(caller, true);
        // False for Cancel and for a store that failed.
        if (!document->SaveAndContinue())
            return Finish(caller, false);
        // Still modified: the user answered No, and the summary goes without being asked again.
        if (document->IsModified())
            document->SetDiscardChanges();
        if (caller.decided)
            caller.decided(document);
        return true;
    }
    for (std::size_t i = 0; i < documents.size(); ++i) {
        CDocSummary* document = documents[i];
        const int answer = caller.ask ? caller.ask(document->GetSummaryTitle()) : SAVEALL_CANCEL;
        switch (answer) {
        case SAVEALL_YES:
            if (!Store(document, caller))
                return Finish(caller, false);
            break;
        case SAVEALL_NO:
            Discard(document, caller);
            break;
        case SAVEALL_YES_TO_ALL: {
            SetClosing(caller, true);
            bool allStored = true;
            for (std::size_t rest = i; rest < documents.size(); ++rest)
                allStored = Store(documents[rest], caller) && allStored;
            return Finish(caller, allStored);
        }
        case SAVEALL_NO_TO_ALL:
            for (std::size_t rest = i; rest < documents.size(); ++rest)
                Discard(documents[rest], caller);
            return true;
        case SAVEALL_CANCEL:
            return Finish(caller, false);
        default:
            NsGlobal::Assert(false, __LINE__, caller.func, caller.file);
            return Finish(caller, false);
        }
    }
    return true;
}
