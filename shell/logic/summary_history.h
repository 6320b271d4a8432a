// CSummaryHistory: the history documents. It keeps the history list and its file, stores a summary as a new
// entry or over its own (ISummaryDocumentSite's part), deletes and renames entries once the file holds the
// change, opens an entry's window and keeps that window and the history pane in step with the entry, and
// takes in the entries another program wrote.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "documents/history_list.h"
#include "shell/logic/summary_host.h"

class CDocHistory;
class CHistoryFile;
class CSummary;
class CSummaryEnding;
class CSummaryWindows;

class CSummaryHistory {
public:
    // The history file is read by LoadHistory. The host, the windows and the ending outlive the history; the
    // windows' documents go before it.
    CSummaryHistory(const std::string& historyPath, ISummaryPanesHost& panes, ISummaryBarsHost& bars,
                    CSummaryWindows& windows, const CSummaryEnding& ending);
    CSummaryHistory(const CSummaryHistory&) = delete;
    CSummaryHistory& operator=(const CSummaryHistory&) = delete;

    CHistoryList& GetHistoryList() { return m_history; }
    // Starts reading the history file on a thread of its own once the frame runs; loaded is called on that
    // thread when the read is over, with the entries read (CHistoryList::LoadInBackground). Storing a summary
    // meanwhile waits for the read.
    void StartLoadingHistory(CHistoryList::Loaded loaded);
    // The history as read (waiting for the read while it runs): loaded from now on.
    int LoadHistory();
    bool IsHistoryLoaded() const { return m_historyLoaded; }
    // The program ends: a read that runs stops at once (nothing more is stored).
    void StopLoadingHistory() { m_history.StopLoading(); }

    // Makes, numbers and writes a new entry from the summary and its text; the pane shows it. Null when it
    // could not be stored (the user has been told why).
    CHistoryFile* AddToHistory(CSummary& summary, const std::wstring& text);
    // Copies fresh over the entry carrying its ident and redraws the entry's window; false when the history is
    // not loaded yet, there is no such entry, or it could not be written.
    bool UpdateInHistory(const CHistoryFile& fresh);

    // Deletes the entries from the file; once the file has lost them, their windows close, the summaries
    // kept as them are modified again, and release is told which entries go (they are deleted after it).
    bool HistoryDocDelete(const std::vector<CHistoryFile*>& entries,
                          const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    bool HistoryDocDeleteOne(CHistoryFile* entry,
                             const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    bool RemoveFromHistory(const std::set<int>& idents,
                           const CHistoryList::ReleaseEntries& release = CHistoryList::ReleaseEntries());
    // Opens or brings forward the entry's history window; redraws it; closes it.
    void HistoryDocOpen(CHistoryFile* entry);
    void HistoryDocUpdate(CHistoryFile* entry);
    void HistoryDocClose(CHistoryFile* entry);
    CDocHistory* FindHistoryDoc(const CHistoryFile* entry) const;
    bool HistoryDocRename(CHistoryFile* entry, const std::wstring& title);
    // Another program wrote the entry with the ident into the history file: the entry as the file holds it
    // now replaces the list's entry, whose pane item and open history window show it again, or joins the
    // list and the pane. 0 before the history is loaded and when the file holds no such entry; 1 otherwise,
    // and at once for the ident of the entry this program stored last.
    int ReloadHistoryItem(int ident);

    // The frame goes: entries another program writes from now on reach no pane or window, and a read of the
    // history file that runs stops.
    void Detach()
    {
        m_detached = true;
        m_history.StopLoading();
    }

private:
    // Shows an entry of the history file that another program wrote: new in the pane, or changed there and
    // in its window.
    void ShowReloadedHistoryEntry(CHistoryFile* entry, bool added);

    ISummaryPanesHost& m_panes;
    ISummaryBarsHost& m_bars;
    CSummaryWindows& m_windows;
    const CSummaryEnding& m_end;
    CHistoryList m_history;
    bool m_historyLoaded = false;
    bool m_detached = false;
};
