// The history documents: the entries kept, overwritten, deleted, renamed and taken in from the file, and
// their windows and pane items kept in step with them.
#include "shell/logic/summary_history.h"

#include <memory>

#include "documents/doc_history.h"
#include "documents/doc_summary.h"
#include "documents/history_file.h"
#include "documents/history_filter.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "model/summary.h"
#include "shell/logic/summary_ending.h"
#include "shell/logic/summary_windows.h"

namespace {
// Failed checks are reported under one of these two names: the delete and rename checks use the
// first, the open and update checks the second.
const char kPlaceFile[] = "MainFrm";
const char kAppFile[] = "Quillet";
}  // namespace

CSummaryHistory::CSummaryHistory(const std::string& historyPath, ISummaryPanesHost& panes, ISummaryBarsHost& bars,
                                 CSummaryWindows& windows, const CSummaryEnding& ending)
    : m_panes(panes), m_bars(bars), m_windows(windows), m_end(ending), m_history(historyPath)
{
    // The handler stays installed after Detach, so the flag is tested on each call; from then on
    // an entry from outside touches neither pane nor window.
    m_history.SetOutsideEntryHandler([this](CHistoryFile* entry, bool added) {
        if (!m_detached)
            ShowReloadedHistoryEntry(entry, added);
    });
}

void CSummaryHistory::StartLoadingHistory(CHistoryList::Loaded loaded)
{
    // This leaves m_historyLoaded false: until LoadHistory has run, UpdateInHistory and
    // ReloadHistoryItem still refuse.
    m_history.LoadInBackground(std::move(loaded));
}

int CSummaryHistory::LoadHistory()
{
    const int rc = m_history.Load();
    // Set whatever code Load returned, so a failed read also opens the way for updates and
    // reloads.
    m_historyLoaded = true;
    return rc;
}

CHistoryFile* CSummaryHistory::AddToHistory(CSummary& summary, const std::wstring& text)
{
    // The list takes ownership; the pointer handed back is only borrowed, and null means there is
    // nothing for the pane to show.
    CHistoryFile* entry = m_history.Add(std::make_unique<CHistoryFile>(summary, text));
    if (entry != nullptr)
        m_panes.ShowNewHistoryEntry(entry);
    return entry;
}

bool CSummaryHistory::UpdateInHistory(const CHistoryFile& fresh)
{
    if (!m_historyLoaded)
        return false;
    // Windows are looked up by the address of the list's entry, so the redraw needs the pointer
    // returned here; the caller's copy would match no window.
    CHistoryFile* entry = m_history.Overwrite(fresh);
    if (entry == nullptr)
        return false;
    HistoryDocUpdate(entry);
    return true;
}

bool CSummaryHistory::HistoryDocDelete(const std::vector<CHistoryFile*>& entries,
                                       const CHistoryList::ReleaseEntries& release)
{
    // A set, so an entry named twice is deleted once: idents 4, 4 and 9 become {4, 9}.
    std::set<int> idents;
    for (const CHistoryFile* entry : entries) {
        // Membership is checked before the entry is read, because a pointer the list no longer
        // holds may be dangling. Such an entry is skipped and the others still go.
        if (!m_history.Contains(entry)) {
            NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocDelete", kPlaceFile);
            continue;
        }
        idents.insert(entry->GetIdent());
    }
    return RemoveFromHistory(idents, release);
}

bool CSummaryHistory::HistoryDocDeleteOne(CHistoryFile* entry, const CHistoryList::ReleaseEntries& release)
{
    if (!m_history.Contains(entry)) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocDeleteOne", kPlaceFile);
        return false;
    }
    return RemoveFromHistory({entry->GetIdent()}, release);
}

bool CSummaryHistory::RemoveFromHistory(const std::set<int>& idents, const CHistoryList::ReleaseEntries& release)
{
    // The work on windows and documents sits in the callback because the entries are still alive
    // there; after Delete returns, these pointers must not be used.
    return m_history.Delete(idents, [&](const std::vector<CHistoryFile*>& entries) {
        // The entries' windows close and nothing keeps them: they are deleted once this returns.
        for (CHistoryFile* entry : entries)
            HistoryDocClose(entry);
        for (CDocSummary* doc : m_windows.GetSummaryDocuments())
            doc->DetachDeletedHistory(idents);
        // The default argument is an empty function, and calling one would throw.
        if (release)
            release(entries);
    });
}

CDocHistory* CSummaryHistory::FindHistoryDoc(const CHistoryFile* entry) const
{
    return m_windows.FindHistoryDoc(entry);
}

void CSummaryHistory::HistoryDocOpen(CHistoryFile* entry)
{
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::HistoryDocOpen", kAppFile);
        return;
    }
    // Refusing to open during the program's end is expected, so it is not reported as a failure.
    if (m_end.IsEnding())
        return;
    if (!m_windows.OpenHistory(entry))
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::HistoryDocOpen", kAppFile);
}

void CSummaryHistory::HistoryDocUpdate(CHistoryFile* entry)
{
    if (entry == nullptr) {
        NsGlobal::Assert(false, __LINE__, "CQuilletApp::HistoryDocUpdate", kAppFile);
        return;
    }
    // The window shows the entry as it is now: its title (it may have been renamed) and its page.
    if (CDocHistory* doc = m_windows.FindHistoryDoc(entry)) {
        doc->TitleChange();
        doc->RefreshViews();
    }
}

void CSummaryHistory::HistoryDocClose(CHistoryFile* entry)
{
    m_windows.CloseHistoryWindows(entry);
}

bool CSummaryHistory::HistoryDocRename(CHistoryFile* entry, const std::wstring& title)
{
    if (!m_history.Contains(entry)) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocRename", kPlaceFile);
        return false;
    }
    // The title is changed through the list by ident; when that fails, window and ribbon are left
    // as they were.
    if (!m_history.Rename(entry->GetIdent(), title))
        return false;
    if (m_windows.FindHistoryDoc(entry) != nullptr) {
        HistoryDocUpdate(entry);
        m_bars.RepaintRibbon();
    }
    return true;
}

int CSummaryHistory::ReloadHistoryItem(int ident)
{
    if (!m_historyLoaded)
        return 0;
    if (ident == m_history.GetCurrentIdent())
        return 1;
    // The file as it is now, read apart from the list's own store.
    std::vector<CHistoryFile*> read;
    std::string err;
    CHistoryStore store(m_history.GetPath());
    // A failed load is only logged: the search below runs on whatever was read, and finding
    // nothing ends in 0.
    if (store.Load(read, err) != 0)
        GetLog()->Error(err);
    std::unique_ptr<CHistoryFile> fresh;
    // The entries read are owned here, so each one is either kept or deleted. For ident 7 and a
    // file holding 3, 7, 7, the first 7 is kept; the 3 and the second 7 are deleted.
    for (CHistoryFile* entry : read) {
        if (entry->GetIdent() == ident && !fresh)
            fresh.reset(entry);
        else
            delete entry;
    }
    if (!fresh) {
        GetLog()->Error("Cannot reload history item '" + std::to_string(ident) + "': the history file holds none.");
        return 0;
    }
    bool added = false;
    // The move leaves fresh empty, so only the returned entry may be shown.
    CHistoryFile* entry = m_history.Reload(std::move(fresh), added);
    ShowReloadedHistoryEntry(entry, added);
    return 1;
}

void CSummaryHistory::ShowReloadedHistoryEntry(CHistoryFile* entry, bool added)
{
    if (added) {
        m_panes.ShowNewHistoryEntry(entry);
    } else {
        m_panes.ShowUpdatedHistoryEntry(entry);
        // Does nothing when the entry has no open window.
        HistoryDocUpdate(entry);
    }
}
