// The main frame's history list: its operations forward to the list, which owns the entries and writes
// every change, and reach the documents' windows through the document host.
#include <wx/ribbon/bar.h>

#include "documents/document_host.h"
#include "documents/history_filter.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "panes/pane_history.h"
#include "shell/main_frame.h"

namespace {

// How often the frame looks whether a new day began.
constexpr int kDayCheckMs = 60 * 1000;

}  // namespace

int CMainFrame::OnHistoryInit()
{
    LoadHistory();
    m_historyLoaded = true;
    // The history pane's first fill (the recent days and weeks) gives the start of the oldest week it
    // shows, where the ribbon's date range begins.
    DATE start = NsGlobal::OleDateToday(0, 0, 0);
    if (m_paneHistory != nullptr)
        start = m_paneHistory->SetModeInit();
    else
        NsGlobal::OleDateWeekStart(NsGlobal::OleDateNow() - 21, start);
    m_ui.SetDateRange(start, NsGlobal::OleDateToday(23, 59, 59));
    // The range's end follows the days while the program runs.
    m_dayTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &CMainFrame::OnDayTimer, this, m_dayTimer.GetId());
    m_dayTimer.Start(kDayCheckMs);
    return 1;
}

void CMainFrame::OnDayTimer(wxTimerEvent&)
{
    m_ui.FollowToday(NsGlobal::OleDateToday(23, 59, 59));
}

int CMainFrame::LoadHistory()
{
    return m_historyList.Load();
}

int CMainFrame::SaveHistory()
{
    return m_historyList.Save();
}

CHistoryFile* CMainFrame::AddToHistory(CSummary& summary, const std::wstring& text)
{
    CHistoryFile* entry = m_historyList.Add(std::make_unique<CHistoryFile>(summary, text));
    if (entry != nullptr && m_paneHistory != nullptr)
        m_paneHistory->OnFileNew(entry);
    return entry;
}

bool CMainFrame::UpdateInHistory(const CHistoryFile& fresh)
{
    if (!m_historyLoaded)
        return false;
    CHistoryFile* entry = m_historyList.Overwrite(fresh);
    if (entry == nullptr)
        return false;
    HistoryDocUpdate(entry);
    return true;
}

bool CMainFrame::GetColHistory(std::vector<CHistoryFile*>& out, DATE from, DATE to, bool useConcept,
                               const std::wstring& concept, bool useNamedEntity,
                               const std::wstring& namedEntity) const
{
    CHistoryFilter filter;
    filter.SetRange(from, to);
    filter.SetConcept(useConcept, concept);
    filter.SetNamedEntity(useNamedEntity, namedEntity);
    m_historyList.Query(filter, out);
    return true;
}

bool CMainFrame::UseColHistory(std::vector<CHistoryFile*>& out, const std::vector<CHistoryFile*>& loaded)
{
    return m_historyList.Merge(loaded, out);
}

bool CMainFrame::HistoryDocDelete(const std::vector<CHistoryFile*>& entries, const CHistoryList::ReleaseEntries& release)
{
    std::set<int> idents;
    for (const CHistoryFile* entry : entries) {
        if (!m_historyList.Contains(entry)) {
            NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocDelete", "MainFrm");
            continue;
        }
        idents.insert(entry->GetIdent());
    }
    return RemoveFromHistory(idents, release);
}

bool CMainFrame::HistoryDocDeleteOne(CHistoryFile* entry, const CHistoryList::ReleaseEntries& release)
{
    if (!m_historyList.Contains(entry)) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocDeleteOne", "MainFrm");
        return false;
    }
    return RemoveFromHistory({entry->GetIdent()}, release);
}

bool CMainFrame::RemoveFromHistory(const std::set<int>& idents, const CHistoryList::ReleaseEntries& release)
{
    return m_historyList.Delete(idents, [&](const std::vector<CHistoryFile*>& entries) {
        if (m_documentHost != nullptr) {
            for (CHistoryFile* entry : entries)
                m_documentHost->HistoryDocClose(entry);
            m_documentHost->OnHistoryDocDelete(idents);
        }
        if (release)
            release(entries);
    });
}

void CMainFrame::HistoryDocOpen(CHistoryFile* entry)
{
    if (m_documentHost != nullptr && entry != nullptr)
        m_documentHost->HistoryDocOpen(entry);
}

void CMainFrame::HistoryDocUpdate(CHistoryFile* entry)
{
    if (m_documentHost != nullptr && entry != nullptr)
        m_documentHost->HistoryDocUpdate(entry);
}

int CMainFrame::OnHistoryReloadItem(int ident)
{
    if (!m_historyLoaded)
        return 0;
    if (ident == m_historyList.GetCurrentIdent())
        return 1;
    // The file as it is now, read apart from the list's own store.
    std::vector<CHistoryFile*> read;
    std::string err;
    CHistoryStore store(m_historyList.GetPath());
    if (store.Load(read, err) != 0)
        GetLog()->Error(err);
    std::unique_ptr<CHistoryFile> fresh;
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
    CHistoryFile* entry = m_historyList.Reload(std::move(fresh), added);
    if (m_paneHistory != nullptr) {
        if (added)
            m_paneHistory->OnFileNew(entry);
        else
            m_paneHistory->OnFileUpdate(entry);
    }
    if (!added)
        HistoryDocUpdate(entry);
    return 1;
}

bool CMainFrame::HistoryDocRename(CHistoryFile* entry, const std::wstring& title)
{
    if (!m_historyList.Contains(entry)) {
        NsGlobal::Assert(false, __LINE__, "CMainFrame::HistoryDocRename", "MainFrm");
        return false;
    }
    if (!m_historyList.Rename(entry->GetIdent(), title))
        return false;
    if (m_documentHost != nullptr && m_documentHost->FindHistoryDoc(entry) != nullptr) {
        m_documentHost->HistoryDocUpdate(entry);
        if (m_ribbon != nullptr)
            m_ribbon->Refresh();
    }
    return true;
}
